// The download options dialog: its values from the files, the reader choice, "OK", "Anuluj",
// "Sprawdź" and the colour samples.
#include "tacho/ui/PobieranieDDDOpcje.h"

#include "platform/PcscCardReader.h"
#include "platform/ScriptedCardReader.h"
#include "support/TestSupport.h"
#include "tacho/DDD_SMC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString kA = QStringLiteral("Virtual PCD 00 00");
const QString kB = QStringLiteral("Virtual PCD 00 01");

// The options dialog with its reader bridge. The dialog holds a plain pointer to the bridge, so
// smc must stay declared before w to be destroyed after it; the folder comes first and outlives
// both.
struct Dialog
{
    velmo::test::TempProgramFolder folder;
    velmo::ScriptedCardReader *reader = nullptr;
    std::unique_ptr<TODDD_SMC> smc;
    std::unique_ptr<TOPobieranieDDDOpcje> w;

    explicit Dialog(const QStringList &readers = {kA, kB})
    {
        auto r = std::make_unique<velmo::ScriptedCardReader>();
        // Taken before ownership moves into the bridge. It lets a test change readers and cards
        // later and is valid as long as smc lives.
        reader = r.get();
        reader->setReaders(readers);
        smc = std::make_unique<TODDD_SMC>(std::move(r));
        w = std::make_unique<TOPobieranieDDDOpcje>(smc.get());
    }
};

} // namespace

TEST(TOPobieranieDDDOpcje, WithoutFilesTheDefaults)
{
    Dialog d;
    TOPobieranieDDDOpcje &w = *d.w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Opcje"));
    EXPECT_EQ(w.cbCzytnik->count(), 2);
    // Two readers are listed, but with no stored name neither is chosen for the user.
    EXPECT_EQ(w.IndeksCzytnika(), -1);
    EXPECT_TRUE(w.cbRozlaczKartePoUwierz->isChecked());
    EXPECT_EQ(w.eOkresUstawKierowca->text(), QStringLiteral("30"));
    EXPECT_EQ(w.eOkresUstawPojazd->text(), QStringLiteral("30"));
    EXPECT_EQ(w.eDniPrzedUst->text(), QStringLiteral("5"));
    EXPECT_FALSE(w.cbWyrKolPrzedUst->isChecked());
    EXPECT_FALSE(w.cbWyrKolPoUst->isChecked());
    EXPECT_FALSE(w.cbWyrKolPoOkr->isChecked());
    EXPECT_EQ(w.Kolor(0), velmo::kolorRGB(255, 255, 15));
    EXPECT_EQ(w.Kolor(1), velmo::kolorRGB(255, 60, 15));
    EXPECT_EQ(w.Kolor(2), velmo::kolorRGB(202, 0, 14));
    EXPECT_TRUE(w.cbAutoProtokol->isChecked());
    const char *const texts[] = {"Overwiew", "Activities", "Events", "Detail speed", "Tech data"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(w.cbDaneDDD[std::size_t(i)]->isChecked());
        EXPECT_EQ(w.cbDaneDDD[std::size_t(i)]->text(), QString::fromLatin1(texts[i]));
    }
    // the samples show their colours
    const QImage sample = w.ImKol[1]->icon().pixmap(28, 14).toImage();
    // The middle of the 28 by 14 sample, away from any border drawn around the colour.
    EXPECT_EQ(QColor(sample.pixel(14, 7)), QColor(255, 60, 15));
}

TEST(TOPobieranieDDDOpcje, OkStoresWhatTheControlsHold)
{
    Dialog d;
    TOPobieranieDDDOpcje &w = *d.w;
    w.cbCzytnik->setCurrentIndex(1);
    w.cbRozlaczKartePoUwierz->setChecked(false);
    w.eOkresUstawKierowca->setText(QStringLiteral("28"));
    w.eOkresUstawPojazd->setText(QStringLiteral("90"));
    w.cbWyrKolPrzedUst->setChecked(true);
    w.eDniPrzedUst->setText(QStringLiteral("abc")); // letters: 30, not the built-in 5
    w.cbWyrKolPoOkr->setChecked(true);
    w.cbAutoProtokol->setChecked(false);
    w.cbDaneDDD[3]->setChecked(false);
    w.WybierzKolor = [](velmo::TColor) {
        return velmo::kolorRGB(10, 20, 30);
    };
    // Sample 2 belongs to KolPoOkr. Only that colour may change, which is why KolPrzedUst is
    // compared with its default after saving.
    w.ProbkaClick(2);
    w.bOKClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Read back from storage and not from the dialog, so these checks cover the whole way through
    // the file. The switches are read by a separate call.
    const TRekOpcjeDDD o = OpcjeDDD::CzytajOpcje();
    EXPECT_EQ(o.Czytnik, kB);
    EXPECT_FALSE(o.RozlaczPoUwierz);
    EXPECT_EQ(o.OkresUstawKierowca, 28);
    EXPECT_EQ(o.OkresUstawPojazd, 90);
    EXPECT_TRUE(o.WyrKolPrzedUst);
    EXPECT_EQ(o.DniPrzedUst, 30);
    EXPECT_FALSE(o.WyrKolPoUst);
    EXPECT_TRUE(o.WyrKolPoOkr);
    EXPECT_EQ(o.KolPoOkr, velmo::kolorRGB(10, 20, 30));
    EXPECT_EQ(o.KolPrzedUst, velmo::kolorRGB(255, 255, 15));
    const TPrzelacznikiDDD p = OpcjeDDD::CzytajPrzelaczniki();
    EXPECT_FALSE(p.AutoProtokol);
    EXPECT_EQ(p.DaneDDD, (std::array<bool, 5>{true, true, true, false, true}));

    // the next showing selects the stored reader again
    TOPobieranieDDDOpcje again(d.smc.get());
    EXPECT_EQ(again.IndeksCzytnika(), 1);
    EXPECT_EQ(again.eDniPrzedUst->text(), QStringLiteral("30"));
}

TEST(TOPobieranieDDDOpcje, AStoredReaderThatIsGoneLeavesNoSelection)
{
    Dialog d;
    TRekOpcjeDDD o;
    o.Czytnik = QStringLiteral("Czytnik, którego już nie ma");
    ASSERT_TRUE(OpcjeDDD::ZapiszOpcje(o));
    // Selects a reader first, so that the -1 below is the work of UstawCzytniki and not just the
    // state the dialog opened in.
    d.w->cbCzytnik->setCurrentIndex(0);
    d.w->UstawCzytniki();
    EXPECT_EQ(d.w->IndeksCzytnika(), -1);
    EXPECT_EQ(d.w->cbCzytnik->count(), 2);

    // the list follows the bridge's, and the stored name is found in it again
    d.reader->setReaders({kB, QStringLiteral("Czytnik, którego już nie ma")});
    d.w->UstawCzytniki();
    EXPECT_EQ(d.w->IndeksCzytnika(), 1);
}

TEST(TOPobieranieDDDOpcje, CancelDiscardsChanges)
{
    Dialog d;
    TOPobieranieDDDOpcje &w = *d.w;
    w.WybierzKolor = [](velmo::TColor) {
        return velmo::kolorRGB(1, 1, 1);
    };
    // The new colour is visible in the dialog at once but not yet stored. Cancelling reloads the
    // former values into the controls and writes no options file.
    w.ProbkaClick(0);
    EXPECT_EQ(w.Kolor(0), velmo::kolorRGB(1, 1, 1));
    w.eOkresUstawPojazd->setText(QStringLiteral("12"));
    w.cbDaneDDD[0]->setChecked(false);
    w.bAnulujClick();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(w.Kolor(0), velmo::kolorRGB(255, 255, 15));
    EXPECT_EQ(w.eOkresUstawPojazd->text(), QStringLiteral("30"));
    EXPECT_TRUE(w.cbDaneDDD[0]->isChecked());
    EXPECT_FALSE(d.folder.exists(QFileInfo(OpcjeDDD::PlikOpcji()).fileName()));

    // a cancelled colour dialog changes nothing
    w.WybierzKolor = [](velmo::TColor) {
        return std::optional<velmo::TColor>{};
    };
    w.ProbkaClick(1);
    EXPECT_EQ(w.Kolor(1), velmo::kolorRGB(255, 60, 15));
}

TEST(TOPobieranieDDDOpcje, CheckShowsTheProtocolOrAnError)
{
    Dialog d;
    velmo::ScriptedCardReader::Card t0only;
    // This card offers only T0, while the one in kA keeps the defaults. The checks therefore give
    // protocol 0 for kB and 1 for kA.
    t0only.t1 = false;
    d.reader->insertCard(kA);
    d.reader->insertCard(kB, t0only);
    TOPobieranieDDDOpcje &w = *d.w;

    w.cbCzytnik->setCurrentIndex(1);
    w.bSprawdz->click();
    EXPECT_EQ(w.lWynikSprawdzenia->text(), QStringLiteral("OK  protokół: 0"));
    // After the check the bridge reports 255 and not the 0 just shown, so the label can't be
    // worked out again from Protokol() later.
    EXPECT_EQ(d.smc->Protokol(), 255);

    // no selection: the bridge's preferred reader, which the last connection set
    w.cbCzytnik->setCurrentIndex(-1);
    // With the card gone from kB, the check can fail only if it really goes to kB; kA still has a
    // card and would answer. The recorded connect call confirms which reader was tried.
    d.reader->removeCard(kB);
    w.bSprawdz->click();
    EXPECT_EQ(w.lWynikSprawdzenia->text(), QStringLiteral("Błąd"));
    EXPECT_EQ(d.reader->callsOf(QStringLiteral("connect")).last().reader, kB);

    w.cbCzytnik->setCurrentIndex(0);
    w.bSprawdz->click();
    EXPECT_EQ(w.lWynikSprawdzenia->text(), QStringLiteral("OK  protokół: 1"));
}

TEST(TOPobieranieDDDOpcje, NoServiceShowsAnError)
{
    velmo::test::TempProgramFolder folder;
    QTemporaryDir dir;
    // Points the service at a socket that doesn't exist, before the bridge is made. The result is
    // then the same on a machine with a running smart card service.
    velmo::PcscCardReader::setServiceSocket(dir.filePath(QStringLiteral("no-service.comm")));
    TODDD_SMC smc(std::make_unique<velmo::PcscCardReader>());
    EXPECT_TRUE(smc.Czytniki().isEmpty());
    TOPobieranieDDDOpcje w(&smc);
    EXPECT_EQ(w.cbCzytnik->count(), 0);
    // The check button still works with an empty reader list: it reports the error on the label.
    w.bSprawdz->click();
    EXPECT_EQ(w.lWynikSprawdzenia->text(), QStringLiteral("Błąd"));
}
