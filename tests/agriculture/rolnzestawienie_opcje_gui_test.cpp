// "Opcje" of the fields-and-machines summary as the user works it: the enabling of both "Ustal"
// buttons and the average price, the disabled width box, the price entry, "OK" saving and every
// close loading the files again, so that "Anuluj" drops what "Ustal" changed.
#include "agriculture/ui/CenyPaliwaRolnicze.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Relative to the program folder; the options record and the per-field minutes both lie here.
const QString kRzgCfg = QStringLiteral("raporty/Roln_OknoZestawienia/cfg/");

struct RzgOptions
{
    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    TOQarn_EV_RolnZestawienie_Opcje d;
    RzgOptions()
    {
        // The paths are set before the load, which reads from them. Neither file exists yet, so
        // the dialog starts from an all-zero record.
        d.UstawPliki(dir.file(kRzgCfg + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlik)),
                     dir.file(kRzgCfg
                              + QString::fromLatin1(Qarn_EV_RolnZestawienieOpcje::kPlikObszarow)));
        d.Wczytaj();
    }
    // Controls are found by name; a name that is not in the map gives a null pointer, so a
    // misspelt one crashes the test.
    QCheckBox *cb(const char *n) { return d.Przelaczniki.value(QString::fromLatin1(n)); }
    QRadioButton *rb(const char *n) { return d.Radia.value(QString::fromLatin1(n)); }
    // Reads the bytes on disk, so a test can tell what was saved from what the controls show.
    QByteArray plik(const char *n) const { return dir.read(kRzgCfg + QString::fromLatin1(n)); }
};

} // namespace

TEST(FarmSummaryOptionsDialog, EnablingFollowsTheChoicesAndDokladnieSurvivesAReopen)
{
    RzgOptions o;
    o.d.show();
    // a fresh start: "Średnia:" shown as chosen, the price list's "Ustal" off
    EXPECT_TRUE(o.rb("rbSredniaCenaPaliwa")->isChecked());
    EXPECT_TRUE(o.d.eSredniaCenaPaliwa->isEnabled());
    EXPECT_FALSE(o.d.btnCenaPaliwa->isEnabled());
    EXPECT_FALSE(o.d.bUstal->isEnabled());
    EXPECT_FALSE(o.d.cbLiczSzerokosciaPrzyrzadu->isEnabled());
    // This switch alone governs "Ustal" for the minimum stays; the price choice governs the other
    // one.
    o.cb("cbMinTObs1")->setChecked(true);
    EXPECT_TRUE(o.d.bUstal->isEnabled());

    o.rb("rbDokladnaCenaPaliwa")->setChecked(true);
    EXPECT_TRUE(o.d.btnCenaPaliwa->isEnabled());
    EXPECT_FALSE(o.d.eSredniaCenaPaliwa->isEnabled());
    QTest::mouseClick(o.d.bOK, Qt::LeftButton);
    EXPECT_EQ(o.d.Zaakceptowano(), 1);
    // Byte 18 of the record holds the exact-price choice.
    EXPECT_EQ(o.plik("Zestawienia_Opcje.cfg").at(18), 1);

    // The same dialog again: closing it has loaded the files, so the states below come from what
    // "OK" saved, the minimum-stay switch included.
    o.d.show();
    EXPECT_TRUE(o.rb("rbDokladnaCenaPaliwa")->isChecked());
    EXPECT_TRUE(o.d.btnCenaPaliwa->isEnabled());
    EXPECT_FALSE(o.d.eSredniaCenaPaliwa->isEnabled());
    EXPECT_TRUE(o.d.bUstal->isEnabled());
    int shown = 0;
    // Replaced by a counter, so the click opens no price list window that would wait for the user.
    o.d.PokazCennik = [&shown](QWidget *) { ++shown; };
    QTest::mouseClick(o.d.btnCenaPaliwa, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    o.d.close();
}

TEST(FarmSummaryOptionsDialog, AveragePriceEntryTakesOneSeparator)
{
    RzgOptions o;
    o.d.show();
    o.d.eSredniaCenaPaliwa->clear();
    o.d.eSredniaCenaPaliwa->setFocus();
    // The comma is turned into a dot, the letter is dropped, and so is the second separator:
    // "3,5a.7" becomes "3.57".
    QTest::keyClicks(o.d.eSredniaCenaPaliwa, QStringLiteral("3,5a.7"));
    EXPECT_EQ(o.d.eSredniaCenaPaliwa->text(), QStringLiteral("3.57"));
    QTest::mouseClick(o.d.bOK, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(o.d.Rekord().sredniaCena(), 3.57);
    // No radio button was clicked: "OK" saves the choice that was merely shown, so from now on the
    // average price really applies.
    EXPECT_EQ(o.d.Rekord().zrodloCeny(), TRekOpcjeZestawienia::ZrodloCeny::Srednia);
}

TEST(FarmSummaryOptionsDialog, AnulujAfterUstalLeavesTheFileAndTheMinutes)
{
    RzgOptions o;
    // The fixture has already loaded once without this file, hence the second load below.
    ASSERT_TRUE(o.dir.write(kRzgCfg + QStringLiteral("Zestawienia_Opcje_Obszary.cfg"),
                            "21;40;\r\n"));
    o.d.Wczytaj();
    // Field 21 has 40 minutes in the file and field 23 has no entry, so both a changed and an
    // added value are tried.
    o.d.ZrodloObszarow = [] {
        return std::vector<velmo::AreaName>{{21, QStringLiteral("Pole Zachodnie")},
                                            {23, QStringLiteral("Pole przy lesie")}};
    };
    o.d.show();
    // Without this the "Ustal" button stays disabled and the click below would do nothing.
    o.cb("cbMinTObs1")->setChecked(true);
    // Set up before the click, because the modal dialog holds the test inside mouseClick until
    // this handler closes it with "OK".
    whenModalOpens<TOEV_ROgol_Opcje_MinTObs>([](TOEV_ROgol_Opcje_MinTObs *m) {
        for (int i = 0; i < m->Lista.Liczba(); ++i)
            m->Lista.UstawTekst(i, QStringLiteral("15"));
        QTest::mouseClick(m->bOK, Qt::LeftButton);
    });
    QTest::mouseClick(o.d.bUstal, Qt::LeftButton);
    // The new minutes already count in memory although nothing has been written to the file.
    EXPECT_EQ(o.d.MinimalnyCzasPobytu(23), 15);
    QTest::mouseClick(o.d.bAnuluj, Qt::LeftButton);
    EXPECT_EQ(o.plik("Zestawienia_Opcje_Obszary.cfg"), QByteArray("21;40;\r\n"));
    // Cancelling loads the file again: 21 goes from 15 back to 40, and 23 loses its entry and
    // reads as 0.
    EXPECT_EQ(o.d.MinimalnyCzasPobytu(21), 40);
    EXPECT_EQ(o.d.MinimalnyCzasPobytu(23), 0);
    EXPECT_FALSE(o.cb("cbMinTObs1")->isChecked());
}
