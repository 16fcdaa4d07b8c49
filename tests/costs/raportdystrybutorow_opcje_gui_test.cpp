// "Opcje" of the fuel dispenser report: "OK" writes the controls, the price typed with a comma,
// every closing reloads the file (a colour changed and cancelled is gone), and a failed write
// that keeps the dialog open.
#include "costs/ui/RaportDystrybutorowOpcje.h"

#include "platform/UiServices.h"

#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using velmo::test::TempProgramFolder;

// Collects the message texts, so a test can count what the user was told without a window opening.
struct RdoUi : velmo::HeadlessUiServices
{
    QStringList komunikaty;
    void showMessage(const QString &text, const QString &, velmo::MessageKind) override
    {
        komunikaty << text;
    }
};

// Samples a point inside the colour swatch; the pixmap has to be larger than 5 by 5 pixels.
QRgb rdoPiksel(const QLabel *l)
{
    return l->pixmap().toImage().pixel(5, 5);
}

} // namespace

TEST(RaportDystrybutorowOpcjeOkno, OkWritesThePriceTheDaysAndTheOdometerSwitch)
{
    // Created before the dialog, which reads its options from this folder; an empty one gives the
    // defaults.
    TempProgramFolder dir;
    TOEVRaportDystrybutorow_Opcje d;
    EXPECT_EQ(d.eKosztPal->text(), QStringLiteral("5.87"));
    EXPECT_TRUE(d.cbLKMSystem->isChecked());
    d.show();
    d.eKosztPal->setText(QStringLiteral("6,15"));
    // Index 6 is Sunday, as the weekdays count from Monday at 0.
    d.cb[6]->setChecked(true);
    d.cbLKMSystem->setChecked(false);
    // Takes the place of the colour dialog; an empty optional would mean it was cancelled.
    d.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(0x336699); };
    QTest::mouseClick(d.im[2], Qt::LeftButton); // Wednesday's sample
    EXPECT_EQ(rdoPiksel(d.im[2]), velmo::toQRgb(0x336699));
    d.Button1->click();

    EXPECT_TRUE(d.Potwierdzono());
    EXPECT_FALSE(d.isVisible());
    // Starts from the defaults, so the comparison also shows that nothing besides the four changed
    // settings moved.
    TRekEVRpDystOpcje oczekiwane;
    oczekiwane.Cena = 615;
    oczekiwane.WyrDni[6] = true;
    oczekiwane.KoloryDni[2] = 0x336699;
    oczekiwane.LKMSystem = false;
    EXPECT_EQ(d.Opcje(), oczekiwane);
    TRekEVRpDystOpcje zPliku;
    // Read from disk by a separate record, which proves that the confirmed values were written and
    // not just held by the dialog.
    ASSERT_TRUE(zPliku.Wczytaj());
    EXPECT_EQ(zPliku, oczekiwane);

    // opened again: the price as stored, with a point
    TOEVRaportDystrybutorow_Opcje znowu;
    EXPECT_EQ(znowu.eKosztPal->text(), QStringLiteral("6.15"));
    EXPECT_TRUE(znowu.cb[6]->isChecked());
    EXPECT_EQ(rdoPiksel(znowu.im[6]), velmo::toQRgb(velmo::kolorRGB(255, 0, 0)));

    znowu.show();
    // Text that is no number becomes the price 0, and the field shows the stored value again after
    // closing.
    znowu.eKosztPal->setText(QStringLiteral("litry"));
    znowu.Button1->click();
    EXPECT_EQ(znowu.Opcje().Cena, 0);
    EXPECT_EQ(znowu.eKosztPal->text(), QStringLiteral("0.00"));
}

TEST(RaportDystrybutorowOpcjeOkno, AColourChangedAndCancelledIsGoneNextTime)
{
    TempProgramFolder dir;
    TOEVRaportDystrybutorow_Opcje d;
    const QRgb stary = rdoPiksel(d.im[0]);
    EXPECT_EQ(stary, velmo::toQRgb(velmo::kolorRGB(30, 144, 255)));
    // First closes with the cancel button, then through the window itself; both ways must drop the
    // changes.
    for (const bool przyciskiem : {true, false}) {
        d.show();
        d.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(0x00FF00); };
        d.ImClick(0);
        d.cb[0]->setChecked(true);
        d.eKosztPal->setText(QStringLiteral("9.99"));
        EXPECT_NE(rdoPiksel(d.im[0]), stary);
        if (przyciskiem)
            d.Button2->click();
        else
            d.close();
        EXPECT_FALSE(d.Potwierdzono()) << przyciskiem;
        EXPECT_EQ(rdoPiksel(d.im[0]), stary) << przyciskiem;
        EXPECT_FALSE(d.cb[0]->isChecked()) << przyciskiem;
        EXPECT_EQ(d.eKosztPal->text(), QStringLiteral("5.87")) << przyciskiem;
    }
    // Cancelling writes nothing, so a folder that had no options file still has none.
    EXPECT_FALSE(dir.exists(QStringLiteral("evrpdystopcje.bin")));
    // a colour dialog cancelled changes nothing
    d.show();
    d.WybierzKolor = [](velmo::TColor) { return std::optional<velmo::TColor>(); };
    d.ImClick(0);
    EXPECT_EQ(rdoPiksel(d.im[0]), stary);
    d.close();
}

TEST(RaportDystrybutorowOpcjeOkno, AFailedWriteSaysSoAndKeepsTheDialogOpenWithItsChanges)
{
    TempProgramFolder dir;
    RdoUi ui;
    // The interface is a global pointer to a local object. The inner block destroys the dialog
    // first, and the pointer is cleared before `ui` goes out of scope.
    velmo::setUi(&ui);
    {
        TOEVRaportDystrybutorow_Opcje d;
        d.show();
        d.eKosztPal->setText(QStringLiteral("7.10"));
        {
            // Ten bytes are fewer than the record's 68, so the write must fail. The limit ends
            // with this block, which lets the second click on the same dialog succeed.
            velmo::test::ScopedFileSizeLimit ograniczenie(10);
            ASSERT_TRUE(ograniczenie.active());
            d.Button1->click();
        }
        EXPECT_EQ(ui.komunikaty.size(), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Potwierdzono());
        // The typed price survives the failure, so the user can try again without entering it
        // anew.
        EXPECT_EQ(d.eKosztPal->text(), QStringLiteral("7.10"));
        EXPECT_FALSE(dir.exists(QStringLiteral("evrpdystopcje.bin")));
        d.Button1->click();
        EXPECT_TRUE(d.Potwierdzono());
        EXPECT_EQ(d.Opcje().Cena, 710);
    }
    velmo::setUi(nullptr);
}
