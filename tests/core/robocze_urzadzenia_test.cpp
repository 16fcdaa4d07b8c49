#include "core/RoboczeUrzadzenia.h"

#include <gtest/gtest.h>

using namespace Robocze;

TEST(RoboczeUrzadzenia, VoltagesByDeviceVersion)
{
    const struct
    {
        int b, version;
        bool battery, forceOld;
        double volts;
    } cases[] = {
            {150, 100, false, false, 23.4}, // 80..160: (b + 84) / 10
            {15, 100, false, false, 0},     // too low to be a reading
            {12, 100, true, false, 4.2},    // battery: b / 10 + 3
            {16, 100, true, false, 0},      {0, 100, true, false, 0},
            {100, 30, false, false, 14.25}, // other versions: (b and 127) * 0.1425
            {228, 30, false, false, 14.25}, {100, 161, false, false, 14.25},
            {100, 50, false, false, 27.38}, // 40..79
            {100, 100, false, true, 27.38}, // forced old on a newer device
            {100, 30, false, true, 14.25},  // forcing means nothing outside 40..160
    };
    for (const auto &c : cases)
        EXPECT_NEAR(
                NapiecieZBajtu(static_cast<std::uint8_t>(c.b), c.version, c.battery, c.forceOld),
                c.volts, 1e-9)
                << c.b << " v" << c.version;

    EXPECT_NEAR(NapiecieRezerwowe(150, 12, 100), 4.2, 1e-9); // newer: b as the reserve battery
    // older: the main voltage a when above 11 and below the reserve b + 1.3, else the latter
    EXPECT_NEAR(NapiecieRezerwowe(84, 90, 30), 84 * 0.1425, 1e-9);
    EXPECT_NEAR(NapiecieRezerwowe(60, 90, 30), 90 * 0.1425 + 1.3, 1e-9);
    EXPECT_NEAR(NapiecieRezerwowe(100, 60, 30), 60 * 0.1425 + 1.3, 1e-9);
}

TEST(RoboczeUrzadzenia, DeviceGroups)
{
    EXPECT_TRUE(CzyWersjaUrz40_160(40) && CzyWersjaUrz40_160(160) && !CzyWersjaUrz40_160(161));
    EXPECT_TRUE(CzyWersjaUrz80_160(80) && !CzyWersjaUrz80_160(79));
    const struct
    {
        int sn;
        bool ranges, groupB, minutes, sn31;
    } cases[] = {
            {19999, false, false, false, false},  {20000, true, false, false, false},
            {20003, true, true, false, false},    {30000, false, false, false, false},
            {31500, true, false, false, true},    {45000, true, true, false, false},
            {60000, true, true, false, false},    {79999, true, true, false, false},
            {90000, false, false, false, false},  {90001, true, true, false, false},
            {110000, false, false, false, false}, {110001, true, false, true, false},
            {199998, true, false, true, false},   {199999, false, false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CzySNUrzGrupaZakresow(c.sn), c.ranges) << c.sn;
        EXPECT_EQ(CzySNUrzGrupaB(c.sn), c.groupB) << c.sn;
        EXPECT_EQ(CzySN110001_199998(c.sn), c.minutes) << c.sn;
        EXPECT_EQ(CzySN31000_31999(c.sn), c.sn31) << c.sn;
    }
}

TEST(RoboczeUrzadzenia, VehicleIconWords)
{
    std::int32_t w1 = 0, w2 = 0;
    IkonaPojazduKoduj(0x112233, 0xAABBCC, 0x1234, w1, w2);
    EXPECT_EQ(static_cast<std::uint32_t>(w1), 0xCC112233u);
    EXPECT_EQ(static_cast<std::uint32_t>(w2), 0x1234AABBu);
    for (std::int32_t icon = 0; icon <= 32767; icon += 311) {
        for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x0080FFu, 0x123456u}) {
            const std::uint32_t shade = colour ^ 0x5A5A5Au;
            IkonaPojazduKoduj(shade, colour, icon, w1, w2);
            std::uint32_t s = 0, c = 0;
            std::int32_t n = 0;
            IkonaPojazduDekoduj(w1, w2, s, c, n);
            ASSERT_EQ(s, shade);
            ASSERT_EQ(c, colour);
            ASSERT_EQ(n, icon);
        }
    }
    std::uint32_t s = 0, c = 0;
    std::int32_t n = 0;
    IkonaPojazduDekoduj(0, 0, s, c, n);
    EXPECT_EQ(s, 255u);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(c, 16777215u);
}

TEST(RoboczeUrzadzenia, TerminalInfoTexts)
{
    TRekRQInfo_Interp e;
    InterpParsuj("Kursy [3] km [120]", e);
    EXPECT_EQ(e[0].Tekst, "Kursy ");
    EXPECT_EQ(e[0].Rodzaj, 0);
    EXPECT_EQ(e[1].Tekst, "3");
    EXPECT_EQ(e[1].Rodzaj, 1);
    EXPECT_EQ(e[2].Tekst, " km ");
    EXPECT_EQ(e[3].Tekst, "120");
    EXPECT_EQ(e[4].Rodzaj, -1);
    EXPECT_TRUE(InterpMaLiczby(e));
    EXPECT_EQ(InterpTekst(e), "Kursy [3] km [120]");

    TRekRQInfo_Interp sum;
    InterpWyczysc(sum);
    InterpDodaj(sum, e);
    InterpDodaj(sum, e);
    EXPECT_EQ(InterpTekst(sum), "Kursy [6] km [240]");
    TRekRQInfo_Interp other;
    InterpParsuj("Inne [4] x [1] [7]", other);
    InterpDodaj(sum, other); // plain pieces of later texts are ignored; new positions are taken
    EXPECT_EQ(InterpTekst(sum), "Kursy [10] km [241] [7]");

    const struct
    {
        const char *text, *joined;
        bool numbers;
    } cases[] = {
            {"a[x]b[2]", "a[x]b[2]", false}, // a bracket that holds no number ends the cutting
            {"[]", "[]", true},
            {"", "", false},
            {"bez liczb", "bez liczb", false},
            {"a]b[1]", "a]b[1]", true},
            {"[1][2]rest[", "[1][2]rest[", true},
    };
    for (const auto &c : cases) {
        TRekRQInfo_Interp x;
        InterpParsuj(c.text, x);
        EXPECT_EQ(InterpTekst(x), QByteArray(c.joined)) << c.text;
        EXPECT_EQ(InterpMaLiczby(x), c.numbers) << c.text;
    }
    TRekRQInfo_Interp whole;
    InterpParsuj("a[x]b[2]", whole);
    EXPECT_EQ(whole[0].Tekst, "a[x]b[2]");
    EXPECT_EQ(whole[1].Rodzaj, -1);

    // 16 elements at most; the rest of the text is dropped
    QByteArray many;
    for (int i = 0; i < 20; ++i)
        many.append("[1]");
    TRekRQInfo_Interp full;
    InterpParsuj(many, full);
    EXPECT_EQ(full[15].Rodzaj, 1);
    EXPECT_EQ(InterpTekst(full).size(), 16 * 3);
}

TEST(RoboczeUrzadzenia, CardNumbersToIdentifiers)
{
    // reference values worked out separately from the rule: LSB first over (a << 8) | b, 0x9914
    const struct
    {
        std::uint8_t a, b;
        std::uint16_t from, to;
    } steps[] = {
            {0x12, 0x34, 0, 15585},  {1, 0, 0, 25196}, {0, 1, 0, 37935},
            {0xFF, 0xFF, 0xFFFF, 0}, {0, 0, 0, 0},
    };
    for (const auto &s : steps) {
        std::uint16_t acc = s.from;
        CRC16Krok(s.a, s.b, acc);
        EXPECT_EQ(acc, s.to) << int(s.a) << "," << int(s.b);
    }
    const struct
    {
        const char *card;
        std::uint16_t id3, id4;
    } cards[] = {
            {"0", 0, 0},
            {"abc", 0, 0},
            {"", 0, 0},
            {"1", 48781, 48781},
            {"123456", 17262, 15376},
            {"98765432", 31355, 32014},
            {"2147483647", 40641, 14502},
    };
    for (const auto &c : cards) {
        EXPECT_EQ(NumerKartyNaId(c.card, 3), c.id3) << c.card;
        EXPECT_EQ(NumerKartyNaId(c.card, 4), c.id4) << c.card;
    }
}
