// The main map window's options dialog: the captions of the limits, "Obszary" enabling "Strefy",
// the colour samples writing "kolorymxm.cfg", the boxes and numbers copied to and from the
// window's records, and the highlight rules with their file and templates.
#include "reporting/MXGlowneMapa.h"
#include "reporting/MXGlowneMapa_Opcje.h"
#include "reporting/ui/MXGlowneMapa_Opcje.h"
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

// Drives the options dialog through its public widgets and checks three places it writes to: the
// window's records in `dane`, the colours file and the rules file. The dialog works on `dane`
// itself, so a test may change a record after building the dialog and see it at the next FormShow.
// Boxes and numbers reach the records through Przejmij, while a colour click and a rule edit write
// their file straight away. Pickers, editors and name prompts are replaced by callbacks, and
// yes/no questions take their answers from the queue in `ui`. Each test gets its own program
// folder.
class MapOptions : public ::testing::Test
{
protected:
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOMXGlowneMapaDane dane;

    // Colours count up from 0x10 in list order, so the second rule gets 0x11, and a mixed-up order
    // or a lost colour shows in the comparison.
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
    // Decodes what is on disk rather than reading `dane`, so a test can tell a saved change from
    // one made only in memory.
    std::vector<TRegulaWyroznienia> zPliku() const
    {
        return MXGlowneMapa::RegulyZBajtow(dir.read(QStringLiteral("MXWyrWeKol.bin")));
    }
};

TEST_F(MapOptions, LimitCaptionsWithAndWithoutALimit)
{
    struct
    {
        std::int32_t maxv, maxrpm;
        const char *predkosc, *rpm;
    } const przypadki[] = {
            {0, 0, "Przekroczenie prędkości", "Przekroczenie RPM"},
            {90, 2500, "Przekroczenie prędkości (90km/h)", "Przekroczenie RPM (2500)"},
            {-5, -1, "Przekroczenie prędkości", "Przekroczenie RPM"},
    };
    // One dialog serves the whole table: the limits change after it is built, so the captions have
    // to be worked out again by FormShow. The last row also shows that "(90km/h)" does not linger
    // once the limit is gone.
    TOMXGlowneMapa_Opcje d(dane, nullptr);
    for (const auto &p : przypadki) {
        dane.MAXV = p.maxv;
        dane.MAXRPM = p.maxrpm;
        d.FormShow();
        EXPECT_EQ(d.Label17->text(), QString::fromUtf8(p.predkosc));
        EXPECT_EQ(d.Label16->text(), QString::fromUtf8(p.rpm));
    }
}

TEST_F(MapOptions, ObszaryEnablesStrefyAndTheBoxesGoBackToTheRecords)
{
    dane.Opcje.Obszary = false;
    // The sign carries the animation box and the magnitude the time: -15 leaves the box unchecked
    // and still shows 15 minutes.
    dane.Konfiguracja.Otoczenie = -15;
    TOMXGlowneMapa_Opcje d(dane, nullptr);
    EXPECT_FALSE(d.cbStrefy->isEnabled());
    EXPECT_FALSE(d.cbOtoczenieAnim->isChecked());
    EXPECT_EQ(d.eOtoczM->text(), QStringLiteral("15"));
    // Nothing set this limit, so the 25 is the value a fresh record starts with.
    EXPECT_EQ(d.Edit[0]->text(), QStringLiteral("25"));
    d.cbObszary->setChecked(true);
    EXPECT_TRUE(d.cbStrefy->isEnabled());
    d.cbStrefy->setChecked(true);
    d.cbNOS[2]->setChecked(true);
    d.cbOtoczenieAnim->setChecked(true);
    d.eOtoczD->setText(QStringLiteral("1"));
    d.eOtoczH->setText(QStringLiteral("2"));
    d.eOtoczM->setText(QStringLiteral("3"));
    d.Edit[3]->setText(QStringLiteral("110"));
    d.RadioButton2->setChecked(true);
    d.Przejmij();
    EXPECT_TRUE(dane.Opcje.Obszary);
    EXPECT_TRUE(dane.Opcje.Strefy);
    EXPECT_TRUE(dane.Opcje.NOS[2]);
    // Days, hours and minutes are joined into minutes: 1 * 1440 + 2 * 60 + 3 = 1563. The result is
    // positive because the animation box is now checked.
    EXPECT_EQ(dane.Konfiguracja.Otoczenie, 1440 + 120 + 3);
    EXPECT_EQ(dane.Konfiguracja.Limity[3], 110);
    EXPECT_EQ(dane.Konfiguracja.TrybTrasy, 0);
    d.cbObszary->setChecked(false);
    EXPECT_FALSE(d.cbStrefy->isEnabled());
}

TEST_F(MapOptions, AColourSampleWritesTheColoursFileEvenWhenCancelled)
{
    TOMXGlowneMapa_Opcje d(dane, nullptr);
    const auto przed = dane.KoloryTrasy;
    // An empty optional stands for a cancelled colour picker.
    d.WyborKoloru = [](const QColor &) { return std::nullopt; };
    // The file must be absent first, otherwise finding it after the cancelled click would not
    // prove that the click wrote it.
    ASSERT_FALSE(dir.exists(QStringLiteral("kolorymxm.cfg")));
    d.Image[2]->click();
    EXPECT_EQ(dane.KoloryTrasy, przed);
    EXPECT_EQ(MXGlowneMapa::KoloryTrasyZTekstu(dir.read(QStringLiteral("kolorymxm.cfg"))), przed);

    d.WyborKoloru = [](const QColor &) { return QColor(1, 2, 3); };
    d.Image[2]->click();
    EXPECT_EQ(dane.KoloryTrasy[2], velmo::kolorRGB(1, 2, 3));
    EXPECT_EQ(MXGlowneMapa::KoloryTrasyZTekstu(dir.read(QStringLiteral("kolorymxm.cfg")))[2],
              velmo::kolorRGB(1, 2, 3));
}

TEST_F(MapOptions, RuleRecordsAre120BytesWithZeroWorkingFields)
{
    auto r = reguly({"Wejście 1 + Drzwi", "Chłodnia"});
    const QByteArray b = MXGlowneMapa::RegulyNaBajty(r);
    ASSERT_EQ(b.size(), 240);
    EXPECT_EQ(static_cast<std::uint8_t>(b[0]), 17);
    // The text is stored in cp1250, where "ś" is the single byte 9C, so the length byte counts 17
    // characters as 17 bytes. The literal is split because the "c" that follows would otherwise be
    // read as another hex digit of the escape.
    EXPECT_EQ(b.mid(1, 17), QByteArray("Wej\x9C" "cie 1 + Drzwi"));
    // The colour starts at offset 104 with its low byte first, and the twelve bytes from 108 fill
    // the record up to 120.
    EXPECT_EQ(static_cast<std::uint8_t>(b[104]), 0x10);
    EXPECT_EQ(b.mid(108, 12), QByteArray(12, '\0'));
    // a tail shorter than a record is no rule
    const auto z = MXGlowneMapa::RegulyZBajtow(b + QByteArray(50, 'x'));
    // 240 + 50 bytes hold two whole records of 120, and the remaining 50 bytes are dropped.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].Tekst, QStringLiteral("Chłodnia"));
    EXPECT_EQ(z[1].Kolor, TColor(0x11));
}

TEST_F(MapOptions, AddingEditingAndDeletingRulesSavesTheFileAndCutsLongTexts)
{
    TOMXGlowneMapa_Opcje d(dane, nullptr);
    d.FormShow();
    EXPECT_FALSE(d.Button6->isEnabled()); // no rule editor yet
    d.EdytorReguly = [](const TOMXGlowneMapa_Opcje::Regula *) {
        // 130 characters exceed the 100 that a rule keeps, so both the record and the file must
        // show the cut.
        return TOMXGlowneMapa_Opcje::Regula{QString(130, u'a'), 0x00FF00};
    };
    d.FormShow();
    ASSERT_TRUE(d.Button6->isEnabled());
    d.Button6->click();
    // The rule is in the records and in the file without a call to Przejmij.
    ASSERT_EQ(dane.RegulyWyroznienia.size(), 1u);
    EXPECT_EQ(dane.RegulyWyroznienia[0].Tekst.size(), 100);
    ASSERT_EQ(zPliku().size(), 1u);
    EXPECT_EQ(zPliku()[0].Tekst, QString(100, u'a'));

    d.EdytorReguly = [](const TOMXGlowneMapa_Opcje::Regula *przed) {
        EXPECT_TRUE(przed && przed->Kolor == 0x00FF00);
        return TOMXGlowneMapa_Opcje::Regula{QStringLiteral("Wejście 3"), 0x0000FF};
    };
    // Editing acts on the grid's current row, so a row has to be selected before the click.
    d.eKolorsWe->setCurrentCell(0, 0);
    d.Button7->click();
    EXPECT_EQ(wiersze(d), QStringList{QStringLiteral("Wejście 3")});
    EXPECT_EQ(zPliku()[0].Kolor, TColor(0x0000FF));

    // Deleting asks first: "no" must leave the file's rule in place, and the second click with
    // "yes" removes it.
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
    // The rules are saved before the dialog is built, because its constructor is what loads them;
    // FormShow is not called here.
    ASSERT_TRUE(MXGlowneMapa::ZapiszWyroznienia(QString(), reguly({"A", "B"})));
    TOMXGlowneMapa_Opcje d(dane, nullptr);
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
    // The screen shows three rules while the file still holds the two from the start: loading a
    // template does not save.
    EXPECT_EQ(zPliku().size(), 2u);
    ui->queueYesNo(true);
    d.eKolorsWe->setCurrentCell(1, 0);
    d.Button8->click();
    const auto teraz = zPliku();
    // The count is 2 again, but now it is X, Y, Z less the deleted Y, so only the texts tell this
    // list from the old A and B.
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
