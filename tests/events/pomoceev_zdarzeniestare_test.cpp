// The older event record's other forms: the archive record read into it, the tracking and the
// tachograph records, the date words, the packing of the analog tags, positions and distances.
#include "events/PomoceEVZdarzenieStare.h"

#include "core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using R = TRekZdarzenieStare;

// Every byte not zero and each unlike its neighbours, so that a shifted or missed copy shows.
PomoceEV::TRekArchiwum archiveFixture()
{
    PomoceEV::TRekArchiwum a;
    // Byte i holds i % 251 + 1, so the values run from 1 to 251 and repeat only 251 bytes apart:
    // byte 250 holds 251 and byte 251 holds 1 again.
    for (std::size_t i = 0; i < a.bajty.size(); ++i)
        a.bajty[i] = static_cast<std::uint8_t>(i % 251 + 1);
    return a;
}

TDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    velmo::DateTimeParts p;
    p.year = y;
    p.month = mo;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    p.second = s;
    TDateTime t = 0;
    EXPECT_TRUE(velmo::tryEncodeDateTime(p, t));
    return t;
}

} // namespace

TEST(OlderRecordForms, TheArchiveRecordFieldByField)
{
    // archive offset, record offset, bytes: the table of the archive download, written out here
    struct Map
    {
        std::size_t from, to, size;
    };
    // The distance between the two offsets keeps changing, from 8 less at the start to 16 more at
    // archive byte 72 and 48 more at 256, so no single block copy can replace the table.
    const Map map[] = {
            {8, 0, 8},     {16, 8, 8},    {24, 16, 4},   {28, 20, 4},   {32, 24, 1},
            {34, 26, 10},  {44, 36, 7},   {52, 44, 4},   {56, 48, 4},   {60, 52, 4},
            {64, 56, 4},   {68, 60, 4},   {72, 88, 14},  {88, 104, 4},  {92, 108, 1},
            {93, 109, 1},  {96, 112, 68}, {164, 180, 4}, {168, 188, 4}, {172, 192, 4},
            {176, 200, 4}, {180, 204, 4}, {184, 208, 4}, {188, 212, 4}, {192, 216, 4},
            {196, 220, 4}, {200, 224, 4}, {204, 228, 4}, {208, 232, 1}, {209, 233, 1},
            {212, 236, 4}, {216, 240, 4}, {220, 244, 4}, {224, 248, 4}, {228, 252, 4},
            {232, 256, 4}, {236, 260, 4}, {240, 264, 4}, {244, 268, 4}, {248, 293, 1},
            {249, 294, 1}, {250, 295, 1}, {251, 296, 1}, {252, 297, 1}, {256, 304, 4},
            {260, 308, 4}, {264, 312, 2}, {266, 314, 1}, {267, 315, 1}, {268, 316, 1},
    };
    const PomoceEV::TRekArchiwum a = archiveFixture();
    R r;
    r.bajty.fill(0xEE); // what was there before goes
    // Both optional blocks are given a value first, as only then do the checks at the end show
    // that reading an archive record clears them.
    r.BlokStanow = TBlokStanow{};
    r.BlokDanych = TBlokDanych{};
    PomoceEV::ZArchiwum(a, r);
    // Collects each record byte that the table accounts for; the loop further down expects zero in
    // the rest, where the 0xEE fill would show through if the record were not cleared.
    std::set<std::size_t> mapped;
    for (const Map &m : map) {
        for (std::size_t k = 0; k < m.size; ++k) {
            EXPECT_EQ(r.bajty[m.to + k], a.bajty[m.from + k]) << "record byte " << m.to + k;
            mapped.insert(m.to + k);
        }
    }
    for (std::size_t i = 0; i < R::kRozmiar; ++i) {
        if (!mapped.count(i)) {
            EXPECT_EQ(r.bajty[i], 0) << "unmapped record byte " << i;
        }
    }
    EXPECT_FALSE(r.BlokStanow.has_value());
    EXPECT_FALSE(r.BlokDanych.has_value());
    EXPECT_TRUE(r.NazwaZBloku().isEmpty());
}

TEST(OlderRecordForms, DateAndTimeWords)
{
    struct Case
    {
        const char *name;
        TDateTime time;
        std::uint32_t date, clock;
    };
    // Both words hold their values from the highest byte down and leave the lowest byte zero. 11
    // March 2025 is 0x19 (25, the year less 2000), 0x03, 0x0B, and 10:20:30 is 0x0A, 0x14, 0x1E. A
    // time of zero, one before 2000 and one that is not a number all give 0x01010100 in both
    // words.
    const Case cases[] = {
            {"a moment", at(2025, 3, 11, 10, 20, 30), 0x19030B00u, 0x0A141E00u},
            {"the first day of 2000", at(2000, 1, 1, 0, 0, 0), 0x00010100u, 0u},
            {"the last second of a day", at(2024, 2, 29, 23, 59, 59), 0x18021D00u, 0x173B3B00u},
            {"no time", 0, 0x01010100u, 0x01010100u},
            {"before 2000", at(1999, 12, 31, 12, 0, 0), 0x01010100u, 0x01010100u},
            {"not a number", std::numeric_limits<double>::quiet_NaN(), 0x01010100u, 0x01010100u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 7, which no case expects, shows that both results are written even for a
        // time that cannot be expressed.
        std::uint32_t d = 7, t = 7;
        PomoceEV::DataCzasNaBajty(c.time, d, t);
        EXPECT_EQ(d, c.date);
        EXPECT_EQ(t, c.clock);
    }
}

TEST(OlderRecordForms, TheTrackingRecordOfAStateLeavesTheStateAlone)
{
    using M = PomoceEV::TRekStanMapyZew;
    // The 152 bytes of the map layer, then the byte of Stan3 and three zero bytes.
    static_assert(M::kRozmiar == 156);
    R r;
    r.UstawCzas(at(2025, 3, 11, 10, 20, 30));
    r.UstawSzerokoscDDMM(5213);
    r.UstawSzerokoscUlamek(4073);
    r.UstawDlugoscDDMM(2100);
    r.UstawDlugoscUlamek(-12);
    r.UstawKurs(271);
    r.UstawPredkosc(88);
    // Bit 2 (0x04) must come out alone as a 1 in byte 40 of the tracking record; bit 1 is set
    // beside it to show that it does not leak in.
    r.UstawStan(0x04 | 0x02);
    r.UstawStan2(0x05);
    r.UstawStanJazdy(1);
    r.UstawStan3(0x03);
    r.UstawStan4(0x44);
    r.UstawWejscia(0x10203);
    r.UstawWyjscia(0x0F);
    r.UstawStan5(0x55);
    r.UstawAK(-7);
    r.UstawIDD(123456);
    // The packed tags count up from 0x60 and the analog area from 0x80, so a byte found in the
    // result tells which area and which place it came from.
    for (std::size_t i = 0; i < R::kRozmiarAnalogiSpakowane; ++i)
        r.setU8(R::kOffsetAnalogiSpakowane + i, static_cast<std::uint8_t>(0x60 + i));
    for (std::size_t i = 0; i < R::kRozmiarAnalogi; ++i)
        r.setU8(R::kOffsetAnalogi + i, static_cast<std::uint8_t>(0x80 + i));
    r.UstawWartosc188(188188);
    r.UstawWartosc192(192192);
    r.UstawLL(31000);
    r.UstawNapiecieVM(150);
    r.UstawNapiecieVR(41);
    r.UstawZIM(0xABCDEF);
    r.UstawOP(-3);

    // an older device: everything copied as it is
    r.UstawWersjaUrz(30);
    // A copy taken before the call, since the conversion must only read the state.
    const R before = r;
    M s;
    s.bajty.fill(0xEE);
    PomoceEV::NaStanMapyZew(r, s);
    EXPECT_TRUE(r == before);
    EXPECT_EQ(s.czytaj<std::int16_t>(0), 5213);
    EXPECT_EQ(s.czytaj<std::int16_t>(2), 4073);
    EXPECT_EQ(s.czytaj<std::int16_t>(4), 2100);
    EXPECT_EQ(s.czytaj<std::int16_t>(6), -12);
    EXPECT_EQ(s.czytaj<std::int16_t>(8), 271);
    EXPECT_EQ(s.bajty[10], 88);
    EXPECT_EQ(s.bajty[11], 0x05);
    EXPECT_EQ(s.bajty[12], 1);
    // The same words that DataCzasNaBajty gives for this moment in the test above.
    EXPECT_EQ(s.czytaj<std::uint32_t>(16), 0x19030B00u);
    EXPECT_EQ(s.czytaj<std::uint32_t>(20), 0x0A141E00u);
    EXPECT_EQ(s.bajty[24], 0);
    EXPECT_EQ(s.bajty[25], 0x44);
    EXPECT_EQ(s.czytaj<std::int32_t>(28), 0x10203);
    EXPECT_EQ(s.bajty[32], 0x0F);
    EXPECT_EQ(s.bajty[33], 0x55);
    EXPECT_EQ(s.czytaj<std::int32_t>(36), -7);
    EXPECT_EQ(s.bajty[40], 1) << "bit 2 of Stan";
    EXPECT_EQ(s.czytaj<std::int32_t>(44), 123456);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(s.bajty[48 + i], 0x60 + i) << i;
    for (std::size_t i = 0; i < 68; ++i)
        EXPECT_EQ(s.bajty[64 + i], 0x80 + i) << i;
    EXPECT_EQ(s.czytaj<std::int32_t>(132), 188188);
    EXPECT_EQ(s.czytaj<std::int32_t>(136), 192192);
    EXPECT_EQ(s.czytaj<std::int32_t>(140), 31000);
    EXPECT_EQ(s.bajty[144], 150);
    EXPECT_EQ(s.bajty[145], 41);
    // The 24-bit value 0xABCDEF is laid down in three bytes, lowest first.
    EXPECT_EQ(s.bajty[146], 0xEF);
    EXPECT_EQ(s.bajty[147], 0xCD);
    EXPECT_EQ(s.bajty[148], 0xAB);
    EXPECT_EQ(s.bajty[149], 0x80 + 64) << "the version byte of the analog area (176)";
    EXPECT_EQ(s.czytaj<std::int16_t>(150), -3);
    EXPECT_EQ(s.bajty[152], 0x03) << "Stan3 just past the 152 bytes of the map layer";
    EXPECT_EQ(s.bajty[153] | s.bajty[154] | s.bajty[155], 0);
    EXPECT_EQ(s.DlaMapy().size(), 152u);
    // The bytes between the fields must be written as zero, or the 0xEE put there before the call
    // would remain.
    const std::set<std::size_t> gaps = {13, 14, 15, 24, 26, 27, 41, 42, 43, 62, 63};
    for (std::size_t i : gaps)
        EXPECT_EQ(s.bajty[i], 0) << i;

    // a newer device: LST into the packed copy, the flags of Stan3 into its SS2 byte
    struct Flags
    {
        std::uint8_t stan3, ss2;
    };
    // Bit 0 of Stan3 sets 0x08 and bit 1 sets 0x04 on top of what the packed byte already holds.
    // That byte is 0x6B from the fill above (0x60 + 11), so Stan3 = 0x02 gives 0x6F.
    for (const Flags &f : {Flags{0x00, 0x6B}, Flags{0x01, 0x6B | 0x08}, Flags{0x02, 0x6B | 0x04},
                           Flags{0x03, 0x6B | 0x0C}}) {
        SCOPED_TRACE(int(f.stan3));
        r.UstawWersjaUrz(120);
        r.UstawStan3(f.stan3);
        const R newer = r;
        PomoceEV::NaStanMapyZew(r, s);
        EXPECT_TRUE(r == newer) << "the state's own packed block is not touched";
        EXPECT_EQ(r.u8(99), 0x6B);
        // The packed copy starts at byte 48, so bytes 58 and 59 are its places 10 and 11. Only the
        // copy takes the new values; byte 99 of the state keeps 0x6B.
        EXPECT_EQ(s.bajty[58], r.u8(R::kOffsetLST));
        EXPECT_EQ(s.bajty[59], f.ss2);
    }
}

TEST(OlderRecordForms, TheTachographStateOfAnEvent)
{
    R r;
    r.UstawIdZdarzenia(77);
    r.UstawCzas(46000.25);
    r.UstawWejscia(0x123456);
    r.UstawLL(4321);
    r.zapisz(R::kOffsetS, std::uint16_t(40001));
    r.zapisz(R::kOffset166, std::uint16_t(20003));
    r.setU8(168, 0xFE);
    r.setU8(169, 0x07);
    r.zapisz(R::kOffsetLE10, std::uint32_t(0x44332211));
    PomoceEV::TRekStanTacho t;
    t.bajty.fill(0xEE);
    PomoceEV::NaStanTacho(r, t);
    EXPECT_EQ(t.IdZdarzenia(), 77);
    EXPECT_DOUBLE_EQ(t.Czas(), 46000.25);
    // Only the low 16 bits of the inputs fit, so 0x123456 loses its 0x12.
    EXPECT_EQ(t.Wejscia(), 0x3456);
    EXPECT_EQ(t.LL(), 4321);
    EXPECT_EQ(t.Kierowca1(), 40001);
    EXPECT_EQ(t.Kierowca2(), 20003);
    // The expected values are the low two bits of each source byte: 0xFE gives 2 and 0x07 gives 3.
    EXPECT_EQ(t.bajty[28], 0x02);
    EXPECT_EQ(t.bajty[29], 0x03);
    // From the lowest up the word's bytes are 0x11, 0x22, 0x33, 0x44; the middle two change places
    // on the way.
    EXPECT_EQ(t.bajty[30], 0x11);
    EXPECT_EQ(t.bajty[31], 0x33);
    EXPECT_EQ(t.bajty[32], 0x22);
    EXPECT_EQ(t.bajty[33], 0x44);
    for (std::size_t i : {4, 5, 6, 7, 18, 19})
        EXPECT_EQ(t.bajty[i], 0) << i;
}

TEST(OlderRecordForms, PackingTheAnalogTags)
{
    std::array<std::uint8_t, 14> block{};
    std::uint8_t out = 0;
    // The tags go in from the last to the first, each with its low byte ahead. Of the first value
    // the lowest byte, 0xA3, goes to the separate output, the next two end the block, and the top
    // byte is left out.
    PomoceEV::SpakujAnalogi(block, out, 0x00C1B2A3u, 0x22222201u, 0x33333302u, 0x44444403u);
    const std::array<std::uint8_t, 14> expected
            = {0x03, 0x44, 0x44, 0x44, 0x02, 0x33, 0x33, 0x33, 0x01, 0x22, 0x22, 0x22, 0xB2, 0xC1};
    EXPECT_EQ(block, expected);
    EXPECT_EQ(out, 0xA3);
}

TEST(OlderRecordForms, PositionsAndDistances)
{
    R a, b;
    EXPECT_FALSE(PomoceEV::MaPozycje(a));
    // One position field other than zero is enough to count as a position.
    b.UstawDlugoscUlamek(1);
    EXPECT_TRUE(PomoceEV::MaPozycje(b));
    EXPECT_FALSE(PomoceEV::TeSamePolaPozycji(a, b));
    EXPECT_EQ(PomoceEV::OdlegloscZdarzen(a, b), 0) << "no position, no distance";
    EXPECT_EQ(PomoceEV::OdlegloscZdarzen(b, a), 0);

    // one minute of latitude on a sphere of 6367 km
    a.UstawSzerokoscDDMM(5200);
    a.UstawDlugoscDDMM(2100);
    b = a;
    EXPECT_TRUE(PomoceEV::TeSamePolaPozycji(a, b));
    EXPECT_EQ(PomoceEV::OdlegloscZdarzen(a, b), 0);
    b.UstawSzerokoscDDMM(5201);
    // One minute of arc is 6367000 * pi / 10800, about 1852.09 m, returned as a whole number of
    // metres.
    EXPECT_EQ(PomoceEV::OdlegloscZdarzen(a, b), 1852);
    EXPECT_FALSE(PomoceEV::TeSamePolaPozycji(a, b));

    R ignition;
    EXPECT_FALSE(PomoceEV::StanZdarzeniaBit0(ignition));
    ignition.UstawWejscia(0x3);
    EXPECT_TRUE(PomoceEV::StanZdarzeniaBit0(ignition));
    // -1 has every bit set, so bit 0 counts even in a negative value; 2 has only bit 1.
    EXPECT_TRUE(PomoceEV::CzyBitWejscia0(-1));
    EXPECT_FALSE(PomoceEV::CzyBitWejscia0(2));

    std::vector<R> list(3);
    // One of the three records carries a data block, so the release meets records with and without
    // one before it empties the list.
    list[1].BlokDanych = TBlokDanych{};
    PomoceEV::ZwolnijZdarzeniaBDZ(list);
    EXPECT_TRUE(list.empty());
}
