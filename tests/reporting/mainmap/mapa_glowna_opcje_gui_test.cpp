// The main map window's options dialog: the captions of the limits, "Obszary" enabling "Strefy",
// the colour samples writing "kolorymxm.cfg", the boxes and numbers copied to and from the
// window's records, and the highlight rules with their file and templates.
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets its own program folder, so files from one test cannot leak into the next. A
// dialog built over `dane` works on that very record: changes made to it after construction still
// reach the dialog, and the dialog's edits are read back from it.
class MapOptions : public ::testing::Test
{
protected:
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOMXGlowneMapaDane dane;

    // Colours count up from 0x10 in the order of the texts, so the second rule carries 0x11 and a
    // mixed-up order shows in the colour as well as the text.
    static std::vector<TRegulaWyroznienia> reguly(std::initializer_list<const char *> teksty)
    {
        std::vector<TRegulaWyroznienia> r;
        TColor k = 0x10;
        for (const char *t : teksty)
            r.push_back({QString::fromUtf8(t), k++});
        return r;
    }
    static QStringList wiersze(const TOMXGlowneMapa_Opcje &d)
    {
        QStringList out;
        for (int i = 0; i < d.eKolorsWe->rowCount(); ++i)
            out << d.eKolorsWe->item(i, 0)->text();
        return out;
    }
    // Reads the disk anew on every call, so it shows what was really saved, which can differ from
    // the rows on screen.
    std::vector<TRegulaWyroznienia> zPliku() const
    {
        return MXGlowneMapa::RegulyZBajtow(dir.read(QStringLiteral("MXWyrWeKol.bin")));
    }
};

TEST_F(MapOptions, LimitCaptionsWithAndWithoutALimit)
{
    // Zero and negative limits both mean "no limit": the caption then has no parentheses, while 90
    // gives "(90km/h)".
    struct
    {
        std::int32_t maxv, maxrpm;
        const char *predkosc, *rpm;
    } const przypadki[] = {
            {0, 0, "Przekroczenie prędkości", "Przekroczenie RPM"},
            {90, 2500, "Przekroczenie prędkości (90km/h)", "Przekroczenie RPM (2500)"},
            {-5, -1, "Przekroczenie prędkości", "Przekroczenie RPM"},
    };
    TOMXGlowneMapa_Opcje d(dane);
    for (const auto &p : przypadki) {
        dane.MAXV = p.maxv;
        dane.MAXRPM = p.maxrpm;
        // The limits changed after the dialog was built, so the captions must be rebuilt; calling
        // the handler directly does this without opening a window.
        d.FormShow();
        EXPECT_EQ(d.Label17->text(), QString::fromUtf8(p.predkosc));
        EXPECT_EQ(d.Label16->text(), QString::fromUtf8(p.rpm));
    }
}

TEST_F(MapOptions, ObszaryEnablesStrefyAndTheBoxesGoBackToTheRecords)
{
    dane.Opcje.Obszary = false;
    // The sign carries the check box and the magnitude the minutes: -15 shows as an unchecked box
    // with 15 in the minutes field.
    dane.Konfiguracja.Otoczenie = -15;
    TOMXGlowneMapa_Opcje d(dane);
    EXPECT_FALSE(d.cbStrefy->isEnabled());
    EXPECT_FALSE(d.cbOtoczenieAnim->isChecked());
    EXPECT_EQ(d.eOtoczM->text(), QStringLiteral("15"));
    EXPECT_EQ(d.Edit[0]->text(), QStringLiteral("25"));
    d.cbObszary->setChecked(true);
    EXPECT_TRUE(d.cbStrefy->isEnabled());
    d.cbStrefy->setChecked(true);
    d.cbNOS[2]->setChecked(true);
    d.cbOtoczenieAnim->setChecked(true);
    // With the box checked the sum is stored positive: 1 day, 2 hours and 3 minutes give 1440 +
    // 120 + 3 = 1563.
    d.eOtoczD->setText(QStringLiteral("1"));
    d.eOtoczH->setText(QStringLiteral("2"));
    d.eOtoczM->setText(QStringLiteral("3"));
    d.Edit[3]->setText(QStringLiteral("110"));
    d.RadioButton2->setChecked(true);
    // No button is clicked here; these two calls copy the widgets into `dane`, so the records are
    // checked only after both.
    d.PrzejmijPola();
    d.PrzejmijKonfiguracje();
    EXPECT_TRUE(dane.Opcje.Obszary);
    EXPECT_TRUE(dane.Opcje.Strefy);
    EXPECT_TRUE(dane.Opcje.NOS[2]);
    EXPECT_EQ(dane.Konfiguracja.Otoczenie, 1440 + 120 + 3);
    EXPECT_EQ(dane.Konfiguracja.Limity[3], 110);
    EXPECT_EQ(dane.Konfiguracja.TrybTrasy, 0);
    d.cbObszary->setChecked(false);
    EXPECT_FALSE(d.cbStrefy->isEnabled());
}

TEST_F(MapOptions, AColourSampleWritesTheColoursFileEvenWhenCancelled)
{
    TOMXGlowneMapa_Opcje d(dane);
    const auto przed = dane.KoloryTrasy;
    // An empty optional stands for a colour chooser that was cancelled.
    d.WyborKoloru = [](const QColor &) { return std::nullopt; };
    // The file must be absent first, otherwise its presence later would not prove that the
    // cancelled click wrote it.
    ASSERT_FALSE(dir.exists(QStringLiteral("kolorymxm.cfg")));
    d.Image[2]->click();
    EXPECT_EQ(dane.KoloryTrasy, przed);
    EXPECT_EQ(MXGlowneMapa::KoloryTrasyZTekstu(dir.read(QStringLiteral("kolorymxm.cfg"))), przed);

    d.WyborKoloru = [](const QColor &) { return QColor(1, 2, 3); };
    d.Image[2]->click();
    // The sample's index is also the colour's index, both in memory and in the file.
    EXPECT_EQ(dane.KoloryTrasy[2], velmo::kolorRGB(1, 2, 3));
    EXPECT_EQ(MXGlowneMapa::KoloryTrasyZTekstu(dir.read(QStringLiteral("kolorymxm.cfg")))[2],
              velmo::kolorRGB(1, 2, 3));
}

// Two rules give 2 * 120 = 240 bytes. In each record byte 0 is the text length, the text starts at
// byte 1, the colour at byte 104 with its low byte first, and bytes 108 to 119 stay zero.
TEST_F(MapOptions, RuleRecordsAre120BytesWithZeroWorkingFields)
{
    auto r = reguly({"Wejście 1 + Drzwi", "Chłodnia"});
    const QByteArray b = MXGlowneMapa::RegulyNaBajty(r);
    ASSERT_EQ(b.size(), 240);
    // The length counts single-byte characters: "ś" is the one byte 0x9C, so the text takes 17
    // bytes where UTF-8 would need 18.
    EXPECT_EQ(static_cast<std::uint8_t>(b[0]), 17);
    // The literal is split because the "c" after \x9C is a hex digit and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(b.mid(1, 17), QByteArray("Wej\x9C" "cie 1 + Drzwi"));
    EXPECT_EQ(static_cast<std::uint8_t>(b[104]), 0x10);
    EXPECT_EQ(b.mid(108, 12), QByteArray(12, '\0'));
    // a tail shorter than a record is no rule
    const auto z = MXGlowneMapa::RegulyZBajtow(b + QByteArray(50, 'x'));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].Tekst, QStringLiteral("Chłodnia"));
    EXPECT_EQ(z[1].Kolor, TColor(0x11));
}

TEST_F(MapOptions, AddingEditingAndDeletingRulesSavesTheFileAndCutsLongTexts)
{
    TOMXGlowneMapa_Opcje d(dane);
    d.FormShow();
    EXPECT_FALSE(d.Button6->isEnabled()); // no rule editor yet
    d.EdytorReguly = [](const TOMXGlowneMapa_Opcje::Regula *) {
        return TOMXGlowneMapa_Opcje::Regula{QString(130, u'a'), 0x00FF00};
    };
    // The add button's state is refreshed on show, so setting the editor callback takes effect
    // only after this second call.
    d.FormShow();
    ASSERT_TRUE(d.Button6->isEnabled());
    d.Button6->click();
    ASSERT_EQ(dane.RegulyWyroznienia.size(), 1u);
    EXPECT_EQ(dane.RegulyWyroznienia[0].Tekst.size(), 100);
    ASSERT_EQ(zPliku().size(), 1u);
    EXPECT_EQ(zPliku()[0].Tekst, QString(100, u'a'));

    // When editing, the callback receives the existing rule, recognised here by the colour the
    // first editor returned.
    d.EdytorReguly = [](const TOMXGlowneMapa_Opcje::Regula *przed) {
        EXPECT_TRUE(przed && przed->Kolor == 0x00FF00);
        return TOMXGlowneMapa_Opcje::Regula{QStringLiteral("Wejście 3"), 0x0000FF};
    };
    // Edit and delete act on the current row, so one has to be chosen before the click.
    d.eKolorsWe->setCurrentCell(0, 0);
    d.Button7->click();
    EXPECT_EQ(wiersze(d), QStringList{QStringLiteral("Wejście 3")});
    EXPECT_EQ(zPliku()[0].Kolor, TColor(0x0000FF));

    // The answer is queued before the click because the question is asked during it. "No" keeps
    // the rule and "yes" removes it.
    ui->queueYesNo(false);
    d.Button8->click();
    EXPECT_EQ(zPliku().size(), 1u);
    ui->queueYesNo(true);
    d.Button8->click();
    EXPECT_TRUE(zPliku().empty());
    EXPECT_EQ(d.eKolorsWe->rowCount(), 0);
}

TEST_F(MapOptions, ATemplateReplacesTheRulesOnScreenAndTheFileFollowsAtTheNextEdit)
{
    // Written before the dialog is built, since the constructor already loads the rules; FormShow
    // is not needed to see A and B.
    ASSERT_TRUE(MXGlowneMapa::ZapiszWyroznienia(QString(), reguly({"A", "B"})));
    TOMXGlowneMapa_Opcje d(dane);
    EXPECT_EQ(wiersze(d), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // saved as a template, another template written beside it
    d.NazwaSzablonu = [] { return std::optional<QString>(QStringLiteral("Dwa")); };
    d.BitBtn8->click();
    ASSERT_TRUE(MXGlowneMapa::ZapiszWyroznienia(MXGlowneMapa::PlikSzablonu(QStringLiteral("Trzy")),
                                                 reguly({"X", "Y", "Z"})));
    QStringList oferowane;
    d.WyborSzablonu = [&](const QStringList &nazwy) {
        oferowane = nazwy;
        return std::optional<QString>(QStringLiteral("Trzy"));
    };
    d.BitBtn9->click();
    EXPECT_EQ(oferowane, (QStringList{QStringLiteral("Dwa"), QStringLiteral("Trzy")}));
    EXPECT_EQ(wiersze(d), (QStringList{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}));
    // Loading the template changed only the screen: three rows are shown while the file still
    // holds the two old rules.
    EXPECT_EQ(zPliku().size(), 2u);
    ui->queueYesNo(true);
    // Row 1 is "Y". Deleting it saves the rows on screen, so the file becomes X and Z; it again
    // has two rules, which is why the texts are compared too.
    d.eKolorsWe->setCurrentCell(1, 0);
    d.Button8->click();
    const auto teraz = zPliku();
    ASSERT_EQ(teraz.size(), 2u);
    EXPECT_EQ(teraz[0].Tekst, QStringLiteral("X"));
    EXPECT_EQ(teraz[1].Tekst, QStringLiteral("Z"));

    // a template name cannot reach outside the template folder
    d.NazwaSzablonu = [] { return std::optional<QString>(QStringLiteral("../MXWyrWeKol")); };
    d.BitBtn8->click();
    EXPECT_EQ(zPliku().size(), 2u);
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Niepoprawna nazwa szablonu")));
}

} // namespace

#include "maps/Obsl_Obszary.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "shell/WhenModal.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TablesTestSupport.h"

#include <QTest>

namespace {

// The program folder `dir` used below comes from the base fixture, and the dialog is reached
// through the real window instead of being built alone.
class MapOptionsInTheWindow : public velmo::test::TableFolderTest
{
protected:
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(MapOptionsInTheWindow, BoxesStayWhateverTheResultAndNumbersOnlyAfterOk)
{
    TOMXGlowneMapa okno;
    TOMXGlowneMapaDane &d = okno.Dane();
    d.Opcje.Obszary = true;
    d.Opcje.Strefy = false;
    const auto limity = d.Konfiguracja.Limity;
    // Registered before the click handler runs, because the modal dialog blocks that call until a
    // button closes it.
    velmo::test::whenModalOpens<TOMXGlowneMapa_Opcje>([](TOMXGlowneMapa_Opcje *o) {
        o->cbStrefy->setChecked(true);
        o->Edit[0]->setText(QStringLiteral("33"));
        QTest::mouseClick(o->Button4, Qt::LeftButton); // "Anuluj"
    });
    okno.BitBtn1Click();
    // After "Anuluj" the box's new state is still in the record, on the map's areas and in the
    // options file, whereas the limit typed as 33 is dropped.
    EXPECT_TRUE(d.Opcje.Strefy);
    EXPECT_TRUE(okno.Obszary()->PokazStrefy);
    EXPECT_EQ(d.Konfiguracja.Limity, limity);
    TRekOpcjeOknaMapy zPliku;
    ASSERT_TRUE(zPliku.Wczytaj(dir.read(QStringLiteral("opcjeekrrpmapywew.bic"))));
    EXPECT_TRUE(zPliku.Strefy);

    velmo::test::whenModalOpens<TOMXGlowneMapa_Opcje>([](TOMXGlowneMapa_Opcje *o) {
        o->Edit[0]->setText(QStringLiteral("x"));
        o->Edit[1]->setText(QStringLiteral("45"));
        o->eOtoczM->setText(QString());
        QTest::mouseClick(o->Button1, Qt::LeftButton); // "OK"
    });
    okno.BitBtn1Click();
    EXPECT_EQ(d.Konfiguracja.Limity[0], 25); // unreadable: the default
    EXPECT_EQ(d.Konfiguracja.Limity[1], 45);
    // The emptied minutes field ends as 15 minutes, negative because the box is unchecked, and not
    // as 0.
    EXPECT_EQ(d.Konfiguracja.Otoczenie, -15);
    TRekKonfiguracjaTrasy k;
    ASSERT_TRUE(k.Wczytaj(dir.read(QStringLiteral("KonfRMC.bic"))));
    EXPECT_EQ(k.Limity[1], 45);
}

TEST_F(MapOptionsInTheWindow, TheCorridorChoiceKeepsTheMarkedIds)
{
    {
        // The inner scope ends the table object once its records are saved, so the window reads
        // the corridors from the file.
        TOBXML_Korytarze t;
        for (int id : {7, 9}) {
            auto k = t.NowyRekord();
            k->XID = id;
            k->NAZWA = QStringLiteral("Korytarz %1").arg(id);
            t.Dodaj(std::move(k));
        }
        ASSERT_TRUE(t.Zapisz());
    }
    TOMXGlowneMapa okno;
    okno.Rysowanie().WybraneKorytarze = {7};
    QStringList znaczniki;
    // The callback takes the place of the modal list: it sees the prepared marks, changes them and
    // sets the result.
    okno.PokazWyborKorytarzy = [&](TOWyborZListyMulti &w) {
        znaczniki = w.Dane.Znaczniki;
        // Both rows are toggled: 7 was marked ("z") and goes off, 9 was unmarked ("x") and goes
        // on, leaving {9}.
        w.Dane.Przelacz(0);
        w.Dane.Przelacz(1);
        w.Wynik = 1;
    };
    okno.WybierzKorytarze();
    EXPECT_EQ(znaczniki, (QStringList{QStringLiteral("z"), QStringLiteral("x")}));
    EXPECT_EQ(okno.Rysowanie().WybraneKorytarze, std::vector<std::int32_t>{9});
    // a cancelled choice keeps the list
    okno.PokazWyborKorytarzy = [](TOWyborZListyMulti &w) { w.Dane.ZaznaczWszystko(true); };
    okno.WybierzKorytarze();
    EXPECT_EQ(okno.Rysowanie().WybraneKorytarze, std::vector<std::int32_t>{9});
}

} // namespace
