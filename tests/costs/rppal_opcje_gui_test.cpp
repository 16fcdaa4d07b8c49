// "Opcje" of the cost report: "OK" writes the controls into RpPalOpcje.bin, every closing loads
// the file again, the hidden pair groups, and a failed write that keeps the dialog open.
#include "costs/ui/RpPal_Opcje.h"

#include "platform/UiServices.h"
#include "tacho/ui/EV_WykresyCzasuPracy.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using velmo::test::TempProgramFolder;

// Keeps the text of each message, so a test can count how often the dialog spoke. The object must
// outlive every dialog that may report through it.
struct RpoUi : velmo::HeadlessUiServices
{
    QStringList komunikaty;
    void showMessage(const QString &text, const QString &, velmo::MessageKind) override
    {
        komunikaty << text;
    }
};

} // namespace

TEST(RpPalOpcjeOkno, OkWritesTheControlsAndTextsThatAreNoNumbersTakeTheDefaults)
{
    TempProgramFolder dir;
    TORpPal_Opcje d;
    d.show();
    d.cbWyrDni[2]->setChecked(true);
    d.cbKolZuzCan->setChecked(false);
    d.cbPodsAllKoszt->setChecked(false);
    // Neither words nor an empty text parse as a number, so "OK" puts the defaults 180 and 10 into
    // the record and writes them back into the two edits, as the last checks show.
    d.eMinCzasPowTank->setText(QStringLiteral("pół godziny"));
    d.eMaxLPowTank->setText(QString());
    d.ePrcWyr->setText(QStringLiteral("12"));
    // Stands in for the colour picker, which would otherwise wait for a user.
    d.WybierzKolor = [](velmo::TColor) {
        return std::optional<velmo::TColor>(0x336699);
    };
    d.ImKolorWyrDblClick();
    // The colour keeps red in its low byte, so 0x336699 means red 0x99, green 0x66 and blue 0x33.
    // The swatch pixel must go through the same conversion before it can be compared.
    EXPECT_EQ(d.ImKolorWyr->pixmap().toImage().pixel(3, 3), velmo::toQRgb(0x336699));
    d.Button1->click();

    EXPECT_TRUE(d.Potwierdzono());
    EXPECT_FALSE(d.isVisible());
    // Starts from the defaults, so fields not listed here must come back untouched.
    TRekRpPalOpcje oczekiwane;
    oczekiwane.WyrDni[2] = true;
    oczekiwane.KolorWyr = 0x336699;
    oczekiwane.KolZuzCan = false;
    oczekiwane.PodsAllKoszt = false;
    oczekiwane.PrcWyr = 12;
    EXPECT_EQ(d.Opcje(), oczekiwane);
    TRekRpPalOpcje zPliku;
    ASSERT_TRUE(zPliku.Wczytaj());
    EXPECT_EQ(zPliku, oczekiwane);
    EXPECT_EQ(d.eMinCzasPowTank->text(), QStringLiteral("180"));
    EXPECT_EQ(d.eMaxLPowTank->text(), QStringLiteral("10"));
}

TEST(RpPalOpcjeOkno, ClosingWithoutOkDropsTheChangesAndThePairGroupsStayHidden)
{
    TempProgramFolder dir;
    TRekRpPalOpcje zapisane;
    zapisane.WyrDni[6] = true;
    zapisane.MaxLPowTank = 4;
    zapisane.WyrP = true;
    zapisane.WyrP1[1] = true;
    ASSERT_TRUE(zapisane.Zapisz());

    // The constructor itself loads the file, so the record has to be saved before this line.
    TORpPal_Opcje d;
    EXPECT_TRUE(d.cbWyrDni[6]->isChecked());
    EXPECT_EQ(d.eMaxLPowTank->text(), QStringLiteral("4"));
    // The cancel button and the window's own close must behave alike. One dialog serves both
    // rounds, so the second also shows that the first left it usable.
    for (const bool przyciskiem : {true, false}) {
        d.show();
        EXPECT_FALSE(d.gbWyrP->isVisible());
        EXPECT_FALSE(d.gbWyrP->isEnabled());
        EXPECT_FALSE(d.gbWyrPSwieta->isVisible());
        d.cbWyrDni[6]->setChecked(false);
        d.eMaxLPowTank->setText(QStringLiteral("25"));
        d.rbWyrP1[3]->setChecked(true);
        if (przyciskiem)
            d.Button2->click();
        else
            d.close();
        EXPECT_FALSE(d.Potwierdzono()) << przyciskiem;
        EXPECT_TRUE(d.cbWyrDni[6]->isChecked()) << przyciskiem;
        EXPECT_EQ(d.eMaxLPowTank->text(), QStringLiteral("4")) << przyciskiem;
        EXPECT_TRUE(d.rbWyrP1[1]->isChecked()) << przyciskiem;
        EXPECT_FALSE(d.rbWyrP1[3]->isChecked()) << przyciskiem;
        EXPECT_EQ(d.Opcje(), zapisane) << przyciskiem;
    }
    // the kept pair settings go back into the file unchanged with the next "OK"
    d.show();
    d.Button1->click();
    TRekRpPalOpcje zPliku;
    ASSERT_TRUE(zPliku.Wczytaj());
    EXPECT_EQ(zPliku, zapisane);
}

TEST(RpPalOpcjeOkno, AFailedWriteSaysSoAndKeepsTheDialogOpenWithItsChanges)
{
    TempProgramFolder dir;
    RpoUi ui;
    velmo::setUi(&ui);
    {
        // The inner block destroys the dialog before the message sink is taken away.
        TORpPal_Opcje d;
        d.show();
        d.eMinCzasPowTank->setText(QStringLiteral("90"));
        {
            // Ten bytes are fewer than the 60 of the record, so the write breaks off. The block
            // then ends the limit, and the next click on the same dialog can succeed.
            velmo::test::ScopedFileSizeLimit ograniczenie(10);
            ASSERT_TRUE(ograniczenie.active());
            d.Button1->click();
        }
        EXPECT_EQ(ui.komunikaty.size(), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Potwierdzono());
        EXPECT_EQ(d.eMinCzasPowTank->text(), QStringLiteral("90"));
        // No partial file may remain after the failure.
        EXPECT_FALSE(dir.exists(QStringLiteral("RpPalOpcje.bin")));
        d.Button1->click();
        EXPECT_TRUE(d.Potwierdzono());
        EXPECT_EQ(d.Opcje().MinCzasPowTank, 90);
    }
    velmo::setUi(nullptr);
}
