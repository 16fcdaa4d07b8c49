// The machine-operation report's "Opcje", its column chooser and "Parametry" as the user works
// them: enabling rules, "Wszystko" and "Nic", money typed with a comma, every close loading the
// files again, "Ustal", templates, and the chooser's "Anuluj" and its logged file errors.
#include "agriculture/ui/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/ui/Qarn_RaportOgParametry.h"
#include "agriculture/ui/Qarn_WyborWyswKolumn.h"
#include "core/Cp1250.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "shell/SzablonyOpcji.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Ends in a slash because file names are appended to it directly; the chooser's fixture also
// passes it on its own as the folder.
const QString kQgCfg = QStringLiteral("raporty/Ekspl_Rolnictwo/cfg/");

// The dialog with both files in the report's configuration folder, loaded as the report does.
struct QgOptions
{
    // Declared before the dialog: members are built in order and destroyed in reverse, so the
    // folder exists before the dialog takes its paths and outlasts it.
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOQarn_EV_ROgol_Opcje d;
    QgOptions()
    {
        // The paths have to be set before Wczytaj. In a fresh folder neither file exists yet, so
        // each test starts from the dialog's defaults.
        d.UstawPliki(dir.file(kQgCfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlik)),
                     dir.file(kQgCfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlikObszarow)));
        d.Wczytaj();
    }
    // An unknown name gives a null pointer, since value() falls back to a default-constructed
    // element. The tests use the result at once, so a misspelt name crashes instead of failing an
    // expectation.
    QCheckBox *cb(const char *n) { return d.Przelaczniki.value(QString::fromLatin1(n)); }
    QLineEdit *ed(const char *n) { return d.Pola.value(QString::fromLatin1(n)); }
    // Reads the saved bytes from disk and not the dialog's own copy, so it shows what was really
    // written.
    QByteArray record() const
    {
        return dir.read(kQgCfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlik));
    }
};

} // namespace

TEST(FarmOptionsDialog, EnablingRulesFollowTheirBoxesAndNicClearsTheMinimumStays)
{
    QgOptions o;
    o.d.show();
    EXPECT_EQ(o.d.windowTitle(), QStringLiteral("Opcje"));
    EXPECT_EQ(o.d.Strony()->count(), 3);
    const struct
    {
        const char *box;
        std::vector<QWidget *> controls;
    } rules[] = {
            {"cbMinTObs1", {o.d.bUstal}},
            {"cbProgiJazd",
             {o.ed("eJazdaProg1"), o.ed("eJazdaProg2"), o.ed("eJazdaProgT1"),
              o.ed("eJazdaProgT2")}},
            {"cbNiedopOkrAutoWykryw", {o.ed("eNiedopOkrMinOkr"), o.ed("eNiedopOkrMaxRozb")}},
    };
    for (const auto &r : rules) {
        // Starting with true alone could change nothing if the box is already on; going off and on
        // again exercises both transitions. It also leaves cbMinTObs1 checked, which the
        // "Wszystko" check below relies on.
        for (const bool on : {true, false, true}) {
            o.cb(r.box)->setChecked(on);
            for (QWidget *w : r.controls)
                EXPECT_EQ(w->isEnabled(), on) << r.box << " " << w->objectName().toStdString();
        }
    }

    o.cb("cbKrajZagr")->setChecked(false);
    QTest::mouseClick(o.d.bWszystko, Qt::LeftButton);
    for (const QString &n : PrzelacznikiAnalizyRolnictwo())
        EXPECT_TRUE(o.d.Przelaczniki.value(n)->isChecked()) << n.toStdString();
    // The loop above left this box on, so "Wszystko" itself has cleared it. It is therefore not
    // among PrzelacznikiAnalizyRolnictwo(), whose boxes were all just found checked, and its
    // button follows it to disabled.
    EXPECT_FALSE(o.cb("cbMinTObs1")->isChecked());
    EXPECT_FALSE(o.d.bUstal->isEnabled());

    // Switched on again because "Wszystko" cleared it; otherwise the check after "Nic" would pass
    // without "Nic" doing anything. cbAutoAdres is set as a box that "Nic" must leave alone.
    o.cb("cbMinTObs1")->setChecked(true);
    o.cb("cbAutoAdres")->setChecked(true);
    QTest::mouseClick(o.d.bNic, Qt::LeftButton);
    for (const QString &n : PrzelacznikiAnalizyRolnictwo())
        EXPECT_FALSE(o.d.Przelaczniki.value(n)->isChecked()) << n.toStdString();
    EXPECT_FALSE(o.cb("cbMinTObs1")->isChecked());
    EXPECT_FALSE(o.d.bUstal->isEnabled());
    EXPECT_TRUE(o.cb("cbAutoAdres")->isChecked()); // not one of "Analizuj:"'s boxes
    EXPECT_TRUE(o.cb("cbNieUwzgledniajKorLKM")->isChecked());
}

TEST(FarmOptionsDialog, OkSavesAFuelPriceTypedWithACommaAndEveryCloseReloads)
{
    QgOptions o;
    o.d.show();
    EXPECT_EQ(o.d.Zaakceptowano(), 0);
    // The price is stored as a whole number of hundredths: "5,4" is read as 5.4, saved as 540 and
    // shown again after the reload as "5.40", with a point.
    o.ed("eKosztPaliwa")->setText(QStringLiteral("5,4"));
    o.d.Radia.value(QStringLiteral("rbLKM1"))->setChecked(true);
    // The getter follows the radio button before anything is saved; the record is checked for the
    // same value only after "OK".
    EXPECT_EQ(o.d.ZrodloLicznika(), 1);
    o.cb("cbKrajZagr")->setChecked(true);
    QTest::mouseClick(o.d.bOK, Qt::LeftButton);
    EXPECT_EQ(o.d.Zaakceptowano(), 1);
    // Kept until the end of the test, where the file must still equal it byte for byte after both
    // ways of closing without "OK".
    const QByteArray b = o.record();
    // An assertion and not an expectation, because the next check reads four bytes at an offset
    // inside this array and must not run on a shorter one.
    ASSERT_EQ(b.size(), 112);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(b.constData() + TRekOpcjeRolnictwo::KosztPaliwa),
              540);
    EXPECT_EQ(o.ed("eKosztPaliwa")->text(), QStringLiteral("5.40"));
    EXPECT_EQ(o.d.Rekord().zrodloLicznika(), 1);

    // "Anuluj" and the window's close both put the saved options back
    o.d.show();
    // It was 1 after "OK", so showing the dialog again resets it.
    EXPECT_EQ(o.d.Zaakceptowano(), 0);
    o.cb("cbKrajZagr")->setChecked(false);
    o.d.Radia.value(QStringLiteral("rbLKM3"))->setChecked(true);
    QTest::mouseClick(o.d.bAnuluj, Qt::LeftButton);
    // Both values come from the saved file: the box was on and the source was 1 at "OK", while the
    // edits just dropped were off and 3.
    EXPECT_TRUE(o.cb("cbKrajZagr")->isChecked());
    EXPECT_EQ(o.d.ZrodloLicznika(), 1);
    o.d.show();
    o.ed("eJazdaProg1")->setText(QStringLiteral("999"));
    o.d.close();
    // This field was not edited before "OK", so the saved value that replaces 999 is the default,
    // 120.
    EXPECT_EQ(o.ed("eJazdaProg1")->text(), QStringLiteral("120"));
    EXPECT_EQ(o.record(), b);
}

TEST(FarmOptionsDialog, UstalListsThePreparedAreasByNameAndMergesTheMinutes)
{
    QgOptions o;
    ASSERT_TRUE(o.dir.write(kQgCfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlikObszarow),
                            "21;40;\r\n"));
    // The fixture loaded before this file existed, so a second load is needed to pick up area 21
    // with its 40 minutes.
    o.d.Wczytaj();
    // Stands in as the list of areas. Only 21 has a line in the file, so 22 and 23 should be
    // listed with 0 minutes.
    o.d.ZrodloObszarow = [] {
        return std::vector<velmo::AreaName>{{21, QStringLiteral("Pole Zachodnie")},
                                            {22, QStringLiteral("Baza")},
                                            {23, QStringLiteral("Pole przy lesie")}};
    };
    o.d.show();
    o.cb("cbMinTObs1")->setChecked(true);
    ASSERT_TRUE(o.d.bUstal->isEnabled());
    std::vector<std::pair<QString, std::int32_t>> listed;
    // Registered before the click, because the click does not return until the modal window has
    // closed. The list is copied out first, before the texts are changed, and compared afterwards.
    whenModalOpens<TOEV_ROgol_Opcje_MinTObs>([&listed](TOEV_ROgol_Opcje_MinTObs *m) {
        for (int i = 0; i < m->Lista.Liczba(); ++i)
            listed.push_back({m->Lista.Pozycja(i).Nazwa, m->Lista.Pozycja(i).Minuty});
        for (int i = 0; i < m->Lista.Liczba(); ++i) {
            // Rows are picked by area id because the list is ordered by name: 21 is in the second
            // row and 23 in the third.
            const std::int32_t id = m->Lista.Pozycja(i).IdObszaru;
            if (id == 21)
                m->Lista.UstawTekst(i, QStringLiteral("0"));
            else if (id == 23)
                m->Lista.UstawTekst(i, QStringLiteral("15"));
        }
        QTest::mouseClick(m->bOK, Qt::LeftButton);
    });
    QTest::mouseClick(o.d.bUstal, Qt::LeftButton);
    // plain character order: capitals before small letters
    EXPECT_EQ(listed, (std::vector<std::pair<QString, std::int32_t>>{
                              {QStringLiteral("Baza"), 0},
                              {QStringLiteral("Pole Zachodnie"), 40},
                              {QStringLiteral("Pole przy lesie"), 0}}));
    QTest::mouseClick(o.d.bOK, Qt::LeftButton);
    // Area 21 keeps its line although its minutes are now 0, area 23 gains a line, and area 22,
    // untouched at 0 and without a line before, gets none.
    EXPECT_EQ(o.dir.read(kQgCfg + QString::fromLatin1(Qarn_EV_ROgol_Opcje::kPlikObszarow)),
              QByteArray("21;0;\r\n23;15;\r\n"));
    ASSERT_EQ(o.d.Opcje.MinCzasy.liczba(), 1); // reloaded: the 0 line is skipped
    EXPECT_EQ(o.d.Opcje.MinCzasy[0]->IdObszaru, 23);
}

TEST(FarmOptionsDialog, ATemplateRoundTripSetsEveryControl)
{
    QgOptions o;
    // every control away from its default
    for (auto it = o.d.Przelaczniki.begin(); it != o.d.Przelaczniki.end(); ++it)
        it.value()->setChecked(!it.value()->isChecked());
    // The fields get 3, 6, 9 and so on, all different, so two fields swapped on the way through
    // the template would show up.
    int n = 1;
    for (auto it = o.d.Pola.begin(); it != o.d.Pola.end(); ++it)
        it.value()->setText(QString::number(n++ * 3));
    o.d.Radia.value(QStringLiteral("rbLKM3"))->setChecked(true);
    // Looked up among the radio buttons despite its cb prefix; the map of check boxes is not the
    // place for it.
    o.d.Radia.value(QStringLiteral("cbWejStandardowe"))->setChecked(true);
    o.d.Radia.value(QStringLiteral("rbOdplatnoscPraca"))->setChecked(true);
    // Taken before the reload below, which overwrites every control changed so far.
    const velmo::OptionForm wanted = o.d.Formularz();

    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportRolniczy, QStringLiteral("Siew"));
    o.d.ZapiszDoSzablonu(t);
    o.d.Wczytaj(); // back to the defaults of the missing files
    // Guards the comparison that follows: if the reload had left the boxes as they were, finding
    // them equal later would prove nothing about the template.
    ASSERT_NE(o.d.Formularz().przelaczniki, wanted.przelaczniki);
    // Nothing has saved the record up to here, as "OK" is not clicked in this test. This call
    // writes it, which the size check at the end confirms.
    o.d.WczytajZSzablonu(t);
    const velmo::OptionForm got = o.d.Formularz();
    EXPECT_EQ(got.przelaczniki, wanted.przelaczniki);
    for (auto it = wanted.teksty.begin(); it != wanted.teksty.end(); ++it) {
        // money comes back with two decimals
        const bool money = it.key() == QStringLiteral("eKosztPaliwa")
                           || it.key() == QStringLiteral("eOdplatnosc");
        EXPECT_EQ(got.tekst(it.key()), money ? it.value() + QStringLiteral(".00") : it.value())
                << it.key().toStdString();
    }
    EXPECT_EQ(o.record().size(), 112); // applied through the files
}

namespace {

struct QgChooser
{
    TempProgramFolder dir;
    TOQarn_WyborWyswKolumn w;
    QgChooser()
    {
        w.UstawPlik(dir.file(kQgCfg), QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"));
        w.FolderLogu = dir.file(QStringLiteral("raporty/Ekspl_Rolnictwo/log/"));
        w.Wyczysc();
        // The fixed column, at index 0. The three added below take 1 to 3 in order, and the
        // configuration file refers to columns by these numbers.
        w.DodajKolumne(QStringLiteral("Czas"), true);
        for (const char *n : {"Czas jazdy", "Czas w kraju", "Dystans"})
            w.DodajKolumne(QString::fromUtf8(n));
        w.ZapamietajNazwy();
    }
    QByteArray log() const
    {
        return dir.read(QStringLiteral("raporty/Ekspl_Rolnictwo/log/Excn.log"));
    }
};

} // namespace

TEST(FarmColumnChooser, AnulujAfterNicRestoresAndOkSaves)
{
    QgChooser c; // a first start: not even the report's folder exists yet
    // A missing file counts as a successful load, not as an error; the empty log at the end of the
    // test confirms it.
    EXPECT_TRUE(c.w.Wczytaj());
    EXPECT_TRUE(c.w.DomyslnieUkryte({QStringLiteral("Czas w kraju")}));
    EXPECT_EQ(c.w.windowTitle(), QStringLiteral("Wybór wyświetlanych kolumn"));

    whenModalOpens<TOQarn_WyborWyswKolumn>([](TOQarn_WyborWyswKolumn *w) {
        EXPECT_FALSE(w->Lista->item(0)->flags() & Qt::ItemIsEnabled); // the fixed column
        // "Nic" unchecks the ordinary columns, but the fixed one stays checked.
        QTest::mouseClick(w->bNic, Qt::LeftButton);
        EXPECT_EQ(w->Lista->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(w->Lista->item(1)->checkState(), Qt::Unchecked);
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    c.w.exec();
    EXPECT_EQ(c.w.Wynik, 0);
    EXPECT_TRUE(c.w.CzyWidocznaNazwa(QStringLiteral("Czas jazdy")));
    EXPECT_FALSE(c.w.CzyWidocznaNazwa(QStringLiteral("Czas w kraju")));
    EXPECT_TRUE(c.w.CzyWidocznaNazwa(QStringLiteral("Dystans")));
    const QByteArray file = c.dir.read(kQgCfg + QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"));
    // One index of a shown column per line, each ended by CR LF. Index 2, "Czas w kraju", is
    // hidden and so absent.
    EXPECT_EQ(file, QByteArray("0\r\n1\r\n3\r\n"));

    whenModalOpens<TOQarn_WyborWyswKolumn>([](TOQarn_WyborWyswKolumn *w) {
        EXPECT_EQ(w->Lista->item(2)->checkState(), Qt::Unchecked); // shown as it was kept
        QTest::mouseClick(w->bNic, Qt::LeftButton);
        w->Lista->item(2)->setCheckState(Qt::Checked);
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    c.w.exec();
    EXPECT_EQ(c.w.Wynik, 1);
    EXPECT_EQ(c.dir.read(kQgCfg + QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg")),
              QByteArray("0\r\n2\r\n"));
    EXPECT_TRUE(c.log().isEmpty());
}

TEST(FarmColumnChooser, FileErrorsGoToTheLogAndToTheCaller)
{
    QgChooser c;
    // a folder where the chooser's file should be: it can be neither read nor replaced
    ASSERT_TRUE(
            QDir().mkpath(c.dir.file(kQgCfg + QStringLiteral("WyswKol_PodsOg_RapRolnictwo.cfg"))));
    EXPECT_FALSE(c.w.Wczytaj());
    // A failed read still leaves the columns shown.
    EXPECT_TRUE(c.w.CzyWidoczna(1));
    // The log is written in code page 1250, so the Polish text has to be converted before the
    // bytes can be compared.
    EXPECT_TRUE(c.log().contains(velmo::toCp1250(QStringLiteral("nie udało się odczytać pliku"))));
    EXPECT_FALSE(c.w.Zapisz());
    EXPECT_TRUE(c.log().contains(velmo::toCp1250(QStringLiteral("nie udało się zapisać pliku"))));
    velmo::OptionTemplates t;
    t.ZnajdzLubDodajSzablon(IdOpcji::RaportRolniczy, QStringLiteral("Kolumny"));
    t.UstawLogiczna(QStringLiteral("Dystans"), true);
    // The result is false because the file still cannot be written, yet the template takes effect
    // in memory: "Dystans" is shown, and "Czas jazdy", which the template does not name, is
    // hidden.
    EXPECT_FALSE(c.w.WczytajZSzablonu(t));
    EXPECT_FALSE(c.w.CzyWidocznaNazwa(QStringLiteral("Czas jazdy")));
    EXPECT_TRUE(c.w.CzyWidocznaNazwa(QStringLiteral("Dystans")));
}

TEST(FarmParameters, HoldsItsControlsAndZamknijCloses)
{
    TOQarn_RaportOgParametry p;
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Parametry"));
    // The captions count from 1 and the array from 0, so the box ticked below, index 2, is "Linia
    // 3".
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p.cbLiniaIn[size_t(i)]->text(), QStringLiteral("Linia %1").arg(i + 1));
    EXPECT_EQ(p.eSzerokosc->text(), QStringLiteral("100"));
    EXPECT_EQ(p.cxWylaczSprawLiniIn->text(), QStringLiteral("Wyłącz sprawdzanie"));
    for (QCheckBox *b : p.cbPrzyblizenie)
        EXPECT_EQ(b->toolTip(),
                  QStringLiteral(
                          "Próbuje wyznaczyć przybliżony raport na podstawie niepełnych danych"));
    whenModalOpens<TOQarn_RaportOgParametry>([](TOQarn_RaportOgParametry *d) {
        d->cbLiniaIn[2]->setChecked(true);
        QTest::mouseClick(d->bZamknij, Qt::LeftButton);
    });
    p.exec();
    EXPECT_FALSE(p.isVisible());
}
