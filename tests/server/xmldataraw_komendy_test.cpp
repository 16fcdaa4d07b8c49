// The readers of the other raw-data commands: fixed and length-prefixed records of any size, the
// big-endian logs, the " T" of the working-time states.
#include "core/RoboczeKompresja.h"
#include "server/CzytnikRekordow.h"
#include "server/XMLDataRAW.h"

#include <gtest/gtest.h>

namespace {

// Highest byte first: 20123 is 0x4E9B and becomes 00 00 4E 9B. The unsigned copy makes the shifts
// of negative numbers well defined.
QByteArray be32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    return QByteArray(b, 4);
}

// Lowest byte first, as the length prefixes are written: 3 becomes 03 00 00 00.
QByteArray le32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    return QByteArray(b, 4);
}

} // namespace

TEST(RawRecords, FixedRecordsIgnoreATrailingPart)
{
    QByteArray plain;
    // Three records of 48 bytes, each filled with its own letter, so the last element shows which
    // record landed there.
    for (int i = 0; i < 3; ++i)
        plain += QByteArray(48, char('a' + i));
    plain += "tail";
    std::vector<TRekLicznikiPojazdu> list(1); // appended to
    EXPECT_EQ(velmo::rekordy::dekoduj<velmo::rekordy::CzytnikStaly>(
                      Robocze::KompresujStrumien(plain), list),
              velmo::rekordy::Wynik::OK);
    // One element was there before and three were added; the four bytes of tail are too few for a
    // record and are not an error.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3].bajty[47], 'c');

    // a damaged stream adds nothing; a limit stops the reading with what was read
    EXPECT_EQ(velmo::rekordy::dekoduj<velmo::rekordy::CzytnikStaly>(QByteArray("xyz"), list),
              velmo::rekordy::Wynik::BladZlib);
    EXPECT_EQ(list.size(), 4u);
    std::vector<TRekLicznikiPojazdu> limited;
    // With a limit of 2 the third record turns the result into a read error, yet the first two
    // stay in the list.
    EXPECT_EQ(velmo::rekordy::dekoduj<velmo::rekordy::CzytnikStaly>(
                      Robocze::KompresujStrumien(plain), limited, nullptr, 2),
              velmo::rekordy::Wynik::BladOdczytu);
    EXPECT_EQ(limited.size(), 2u);
}

TEST(RawRecords, LengthPrefixedRecordsOfAnySize)
{
    // shorter: zero-filled; longer: cut and the rest skipped; a huge length never allocates
    QByteArray plain = le32(3) + "abc" + le32(50) + QByteArray(48, 'x') + "yz" + le32(0)
                       + le32(0x7FFFFFFF) + "short";
    std::vector<TRekStanKomponentu> list;
    EXPECT_EQ(velmo::rekordy::dekoduj<velmo::rekordy::CzytnikLP>(Robocze::KompresujStrumien(plain),
                                                                 list),
              velmo::rekordy::Wynik::OK);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].bajty[2], 'c');
    EXPECT_EQ(list[0].bajty[3], 0);
    EXPECT_EQ(list[1].bajty[47], 'x');
    EXPECT_EQ(list[2], TRekStanKomponentu{});

    std::vector<TRekSumaDziennaLite> sums;
    // After one full record of 1120 bytes comes length -1. The well-formed record behind it is not
    // read, and the result is still OK.
    const QByteArray one = le32(1120) + QByteArray(1120, 's') + le32(-1) + le32(5) + "abcde";
    EXPECT_EQ(velmo::rekordy::dekoduj<velmo::rekordy::CzytnikLP>(Robocze::KompresujStrumien(one),
                                                                 sums),
              velmo::rekordy::Wynik::OK);
    EXPECT_EQ(sums.size(), 1u) << "a negative length ends the records";
}

TEST(RawRecords, TheLogsAreBigEndianButTheInputs)
{
    // The 36 bytes are 6 unused by the checks, the serial number, two times of 6 bytes, then
    // identifier and activity twice, and the counter. Each time byte is plain binary: 1a 03 0a 0c
    // 1e 05 is 26, 3, 10, 12, 30, 5.
    QByteArray tacho = QByteArray(6, '\0') + be32(20123) + QByteArray("\x1a\x03\x0a\x0c\x1e\x05", 6)
                       + QByteArray("\x1a\x03\x0a\x0d\x00\x00", 6) + be32(7001) + char(3)
                       + be32(-7002) + char(1) + be32(123456);
    ASSERT_EQ(tacho.size(), 36);
    std::vector<TRekLogTachoKier> t;
    // The 8 bytes of trailing text are less than one record and are dropped.
    TOXMLDataRAW::CzytajLogTachoKier(QByteArray(tacho + tacho + "trailing"), t);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].SN, 20123);
    EXPECT_EQ(t[0].TZ, (TCzas6{26, 3, 10, 12, 30, 5}));
    EXPECT_EQ(t[0].TG, (TCzas6{26, 3, 10, 13, 0, 0}));
    EXPECT_EQ(t[0].ID1, 7001);
    EXPECT_EQ(t[0].Aktywnosc1, 3u);
    EXPECT_EQ(t[0].ID2, -7002);
    EXPECT_EQ(t[0].Aktywnosc2, 1u);
    EXPECT_EQ(t[0].LKM, 123456);

    // Fields have no padding between them, so one changed width would shift all that follow; W41
    // to W54 carry their byte offsets in their names.
    QByteArray pos = QByteArray(6, '\0') + be32(5) + QByteArray(6, '\1') + QByteArray(6, '\2')
                     + QByteArray("\x01\x02", 2) + be32(52123456) + be32(-21000000) + char(200)
                     + be32(1000) + be32(2000) + char(250) + QByteArray("\x01\x02", 2) + be32(-3)
                     + be32(4) + char(5) + char(6) + char(255);
    ASSERT_EQ(pos.size(), 55);
    std::vector<TRekLogPozycji> p;
    TOXMLDataRAW::CzytajLogPozycji(pos, p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].SN, 5);
    EXPECT_EQ(p[0].IN, 513u) << "bytes 01 02 taken as a little-endian low half";
    EXPECT_EQ(p[0].Lat, 52123456);
    EXPECT_EQ(p[0].Lon, -21000000);
    // Bytes above 127 must be read as unsigned: 200 would otherwise come out as -56.
    EXPECT_EQ(p[0].V, 200u);
    EXPECT_EQ(p[0].LKM, 1000);
    EXPECT_EQ(p[0].LPal, 2000);
    EXPECT_EQ(p[0].W41, 250u);
    // The same bytes 01 02 give 0x0102 here but 0x0201 = 513 in IN, which shows that only the
    // inputs are read lowest byte first.
    EXPECT_EQ(p[0].W42, 0x0102u);
    EXPECT_EQ(p[0].W44, -3);
    EXPECT_EQ(p[0].W48, 4);
    EXPECT_EQ(p[0].W52, 5u);
    EXPECT_EQ(p[0].W53, 6u);
    EXPECT_EQ(p[0].W54, 255u);
}

TEST(RawRecords, WorkingTimeStatesGetTheirSuffixWithinTheName)
{
    struct Case
    {
        int length;
        QByteArray ending;
        int after;
    } cases[] = {{5, "e T", 7}, {98, "e T", 100}, {99, "e ", 100}, {100, "ee", 100}};
    for (const Case &c : cases) {
        TRekSumaTacho s;
        s.UstawNazwe(QByteArray(c.length, 'e'));
        // Set after UstawNazwe, so the markers cannot be overwritten by it and any later change is
        // the work of DopiszT.
        s.bajty[105] = 0x5A; // beyond the name: untouched
        s.bajty[3] = 0x11;
        TOXMLDataRAW::DopiszT(s);
        EXPECT_EQ(s.Nazwa().size(), c.after) << c.length;
        EXPECT_TRUE(s.Nazwa().endsWith(c.ending)) << c.length;
        EXPECT_EQ(s.bajty[105], 0x5A);
        EXPECT_EQ(s.bajty[3], 0x11);
    }
}
