// The vehicle configuration words as the settings dialogs write and show them: KSY12, the KS21
// scale, KSY26, KSY27 and the trailer door alarm's word 39.
#include "fleet/UstawieniaKodowanie.h"

#include <gtest/gtest.h>

namespace {

using namespace UstawieniaKodowanie;

// The word holds the norm times ten in its low 16 bits and the CO2 figure in its high 16 bits.
// Both decimal separators are accepted, and text that is empty or not a number counts as 0.
TEST(UstawieniaKodowanie, KSY12NormInTenthsHalvesToEvenAndCO2InTheHighHalf)
{
    struct Case
    {
        const char *norma, *co2;
        int dziesiate, emisja;
    };
    // The exact halves show the rounding: 8.25 gives 82.5 and goes down to 82, 8.75 gives 87.5 and
    // goes up to 88, and 35,05 gives 350.5 and goes down to 350.
    for (const Case &c :
         {Case{"8,5", "", 85, 0}, Case{"8.5", "120", 85, 120}, Case{"8.25", "x", 82, 0},
          Case{"8.75", "95", 88, 95}, Case{"", "", 0, 0}, Case{"35,05", "65535", 350, 65535}}) {
        const std::int32_t w = KSY12Koduj(c.norma, c.co2);
        EXPECT_EQ(w & 0xFFFF, c.dziesiate) << c.norma;
        // With CO2 at 65535 the word is negative, so it is made unsigned before the shift;
        // otherwise the sign bits would fill the upper half.
        EXPECT_EQ((static_cast<std::uint32_t>(w) >> 16), std::uint32_t(c.emisja)) << c.co2;
    }
    EXPECT_EQ(KSY12NormaTekst(KSY12Koduj("8,5", "120")), QStringLiteral("8.5"));
    EXPECT_EQ(KSY12NormaTekst(0), QStringLiteral("0.0"));
    EXPECT_EQ(KSY12CO2Tekst(KSY12Koduj("8,5", "120")), QStringLiteral("120"));
}

TEST(UstawieniaKodowanie, KS21ScaleInBytesOneToThreeLimitedWithByteZeroKept)
{
    struct Case
    {
        const char *skala;
        std::int32_t bajty;
    };
    // The stored number is the scale times 1,000,000, so 0.01 becomes 10000. Empty text means a
    // scale of 1, negative values become 0, and 20 stops at 16777200, just under the 24-bit limit
    // of 16777216.
    for (const Case &c :
         {Case{"0,01", 10000}, Case{"0.01", 10000}, Case{"20", 16777200}, Case{"", 1000000},
          Case{"16.7772", 16777200}, Case{"-1", 0}, Case{"0.0000005", 0}}) {
        const std::int32_t w = KS21ZSkala(0x000000A5, c.skala);
        EXPECT_EQ(static_cast<std::uint32_t>(w) >> 8, std::uint32_t(c.bajty)) << c.skala;
        EXPECT_EQ(w & 0xFF, 0xA5) << "byte 0 stays";
    }
    EXPECT_EQ(KS21SkalaTekst(10000 << 8), QStringLiteral("0.0100000"));
    EXPECT_EQ(KS21SkalaTekst(0), QStringLiteral("0.0000000"));
}

// The low three bytes hold steps of 0.016, each byte counting from the threshold below it: 0.8,
// 1.6 and 2.4 are 50, 100 and 150 steps and are stored as 50, 50, 50. The top byte has bit 0 for
// ANA2 and bit 1 for ANA3.
TEST(UstawieniaKodowanie, KSY26ThresholdsInSixteenMilligramStepsWithDefaultsAndAxes)
{
    struct Case
    {
        const char *s1, *s2, *s3;
        bool ana2, ana3;
        std::uint32_t word;
    };
    // For 1, 2 and 4 the steps are 62, 125 and 250, so the bytes are 62, 125 - 62 = 63 and 250 -
    // 125 = 125. Each threshold is rounded before the subtraction, which keeps rounding errors
    // from adding up.
    for (const Case &c : {Case{"0.8", "1.6", "2.4", false, false, 0x00323232u},
                          Case{"", "", "", false, false, 0x00323232u},
                          Case{"0,8", "1,6", "2,4", true, true, 0x03323232u},
                          Case{"1", "2", "4", true, false, 0x017D3F3Eu}}) { // 62.5 -> 62
        EXPECT_EQ(static_cast<std::uint32_t>(KSY26Koduj(c.s1, c.s2, c.s3, c.ana2, c.ana3)), c.word)
                << c.s1 << " " << c.s2 << " " << c.s3;
    }
    // Decoding adds the bytes up again, so the three results are thresholds from zero and not the
    // stored differences.
    const TProgiKSY26 p = KSY26Dekoduj(0x02323232);
    EXPECT_EQ(p.slaby, 50);
    EXPECT_EQ(p.sredni, 100);
    EXPECT_EQ(p.silny, 150);
    EXPECT_FALSE(p.osANA2);
    EXPECT_TRUE(p.osANA3);
    EXPECT_EQ(KSY26ProgTekst(50), QStringLiteral("0.80"));
    EXPECT_EQ(KSY26ProgTekst(100), QStringLiteral("1.60"));
    // 63 steps are 1.008, and two decimals of that are shown.
    EXPECT_EQ(KSY26ProgTekst(63), QStringLiteral("1.00"));
}

TEST(UstawieniaKodowanie, KSY27IntervalAndCorrectionInTensCapped)
{
    // The interval divided by ten goes into the low half and the correction divided by ten into
    // the high half. 700000 would give 70000, which does not fit 16 bits, so it is held at 65535
    // and does not spill into the correction.
    const std::int32_t w = KSY27Koduj("700000", "1500");
    EXPECT_EQ(KSY27Przeglad(w), 65535);
    EXPECT_EQ(KSY27Przeglad(w) * 10, 655350) << "shown back";
    EXPECT_EQ(KSY27Korekta(w), 150);
    // The last digit is dropped, not rounded: 30009 gives 3000.
    EXPECT_EQ(KSY27Koduj("30009", "x"), 3000);
    // A full high half makes the word negative, and the correction must still read back as 65535.
    EXPECT_EQ(KSY27Korekta(KSY27Koduj("0", "9999999")), 65535);
}

TEST(UstawieniaKodowanie, Word39HoursInputCodeAndTheTrackBarTexts)
{
    struct Case
    {
        int pozycja;
        const char *tekst;
    };
    // One position of the bar is half a day, so 5 reads 2.5 days and the last position, 20, reads
    // 10 days.
    for (const Case &c : {Case{0, "OFF"}, Case{1, "0.5.d"}, Case{5, "2.5.d"}, Case{20, "10.0.d"}})
        EXPECT_EQ(Slowo39TekstPaska(c.pozycja), QString::fromLatin1(c.tekst)) << c.pozycja;
    // A position is stored as 12 hours each, here 5 * 12 = 60, and list index 2 is stored as code
    // 3, one higher than the index.
    const std::int32_t w = Slowo39Koduj(5, 2); // 60 hours, input "4" (code 3)
    EXPECT_EQ(w, 60 | (3 << 16));
    EXPECT_EQ(Slowo39Pozycja(w), 5);
    EXPECT_EQ(Slowo39IndeksWejscia(w), 2);
    // a code of 0 or above 11 shows input "5"
    EXPECT_EQ(Slowo39IndeksWejscia(0), 3);
    EXPECT_EQ(Slowo39IndeksWejscia(12 << 16), 3);
    EXPECT_EQ(Slowo39IndeksWejscia(11 << 16), 10);
    EXPECT_EQ(Slowo39Pozycja(0), 0);
    // 500 hours would be position 41, past the bar's 240 hours.
    EXPECT_EQ(Slowo39Pozycja(500), 20) << "the bar ends at 20";
}

} // namespace
