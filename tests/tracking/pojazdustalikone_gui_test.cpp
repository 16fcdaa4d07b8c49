// "Ustal symbol pojazdu": two zero words, "Anuluj" leaving the caller's words, "OK" packing the
// track bars' colours, and the symbol clipboard carrying a look from one dialog to another.
#include "core/RoboczeUrzadzenia.h"
#include "core/SchowekSymbolu.h"
#include "support/TestSupport.h"
#include "tracking/ui/PojazdUstalIkone.h"

#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

TEST(PojazdUstalIkone, WordsInAndOutAndTheClipboardBetweenTwoDialogs)
{
    TOPojazdUstalIkone a;
    a.show();
    EXPECT_EQ(a.Logika.Cien, 255) << "two zero words: a red shade";
    EXPECT_EQ(a.Logika.KolorSymbolu, velmo::kKolorBialy);
    EXPECT_EQ(a.Logika.Numer, -1);
    EXPECT_EQ(a.findChild<QSlider *>(QStringLiteral("tR"))->value(), 255);

    // cancelled: the words as given, not accepted
    a.findChild<QSlider *>(QStringLiteral("sR"))->setValue(10);
    a.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    EXPECT_FALSE(a.Logika.Zaakceptowane);
    EXPECT_EQ(a.Logika.Slowo1, 0);
    EXPECT_EQ(a.Logika.Slowo2, 0);

    // shown again: the colours of the track bars go out with "OK"
    std::int32_t w1 = 0, w2 = 0;
    Robocze::IkonaPojazduKoduj(velmo::kolorRGB(1, 2, 3), velmo::kolorRGB(4, 5, 6), 7, w1, w2);
    a.Logika.Slowo1 = w1;
    a.Logika.Slowo2 = w2;
    a.show();
    EXPECT_EQ(a.Logika.Numer, 7);
    a.findChild<QSlider *>(QStringLiteral("tR"))->setValue(200);
    a.findChild<QPushButton *>(QStringLiteral("Button3"))->click(); // "Zapamiętaj"
    a.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    ASSERT_TRUE(a.Logika.Zaakceptowane);
    std::uint32_t cien = 0, kolor = 0;
    std::int32_t numer = 0;
    Robocze::IkonaPojazduDekoduj(a.Logika.Slowo1, a.Logika.Slowo2, cien, kolor, numer);
    EXPECT_EQ(cien, std::uint32_t(velmo::kolorRGB(200, 2, 3)));
    EXPECT_EQ(kolor, std::uint32_t(velmo::kolorRGB(4, 5, 6)));
    EXPECT_EQ(numer, 7);

    // another dialog takes the remembered look
    TOPojazdUstalIkone b;
    b.show();
    EXPECT_EQ(b.Logika.Numer, -1);
    b.findChild<QPushButton *>(QStringLiteral("Button4"))->click(); // "Przywróć"
    EXPECT_EQ(b.Logika.Numer, 7);
    EXPECT_EQ(b.Logika.Cien, velmo::kolorRGB(200, 2, 3));
    EXPECT_EQ(b.findChild<QSlider *>(QStringLiteral("tR"))->value(), 200);
    glowny::SchowekSymbolu1 = glowny::SchowekSymbolu2 = 0;
}
