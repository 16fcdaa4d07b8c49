// The binary and text forms of the 528-byte event record against fixtures written by hand from
// the record table.
#include "FleetsimTestSupport.h"

#include "fleetsim/EventRecord.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fleetsim;

namespace {

// The values are tied to the fixtures: three_records.hex holds all three in this order, and the
// text tests start from the first two. Changing a value here means changing the fixture by hand
// too.
std::vector<EventRecord> threeRecords()
{
    EventRecord a;
    a.SN = 100001;
    a.Czas = dateTimeFrom(2024, 1, 1, 12, 0, 0);
    a.CzasOd = dateTimeFrom(2024, 1, 1, 6, 0, 0);
    a.CzasDo = a.Czas;
    a.Dlugosc = 21.0;
    a.Szerokosc = 52.25;
    a.Kurs = 90;
    a.Id[0] = 20001;
    a.Wejscia = 1;
    a.Obszar[0] = 1000;
    a.NazwaOkresu = "Zmiana 1";
    a.KolorOkresu = 16777215;
    a.VMin = 10;
    a.VMax = 95;
    a.ObrotyMax = 1800;
    a.GPS = 97;
    a.Predkosc = 88;
    // This value and the voltages below are exact binary fractions, so no rounding can blur the
    // comparison of bytes.
    a.Paliwo = 350.5;
    a.NapiecieVM = 27.75;
    a.NapiecieVR = 4.125;
    a.Obroty = 1500;
    a.Temperatura1 = -18;
    a.Licznik1 = 123456;
    a.Licznik2 = 123789;
    a.Licznik3 = 123789;
    a.LicznikPaliwa = 98765;
    a.Flagi1 = flag1::Driving | flag1::HomeCountry;
    a.Temperatura3 = -5;

    EventRecord b;
    b.SN = 100001;
    b.Czas = dateTimeFrom(2024, 1, 1, 18, 0, 0);
    b.CzasOd = dateTimeFrom(2024, 1, 1, 15, 0, 0);
    b.CzasDo = b.Czas;
    b.Dlugosc = 21.0;
    b.Szerokosc = 52.25;
    b.KolorOkresu = 16777215;
    b.Paliwo = 550.5;
    b.ZmianaPaliwa = 200.0;
    b.NapiecieVM = 13.5;
    b.Flagi1 = flag1::Refuel | flag1::HomeCountry;
    b.Flagi2 = 1;
    b.KodZdarzenia = 65121;
    b.TekstZdarzenia = toCp1250("Tankowanie łódź");

    // The third record takes up fields the first two leave alone, with negative numbers and a set
    // top bit to catch a wrong sign or width.
    EventRecord c;
    c.SN = -1;
    c.Flagi3 = 0x40;
    c.Flagi5 = 0x80000000u;
    c.IdKorytarza = -100001;
    c.Motogodziny = 7000;
    c.PrzeciazenieA = -300;
    c.PrzeciazenieB = 300;
    c.KlasyPrzeciazen = 6;
    c.OBE = 7;
    c.CKR = 12;
    c.PrzedzialPredkosci = 3;
    c.KategoriaB = 2;
    // The four bytes of these two neighbours all differ, so swapped bytes or swapped fields would
    // show.
    c.Licznik492 = 0x1234;
    c.Licznik494 = 0x5678;
    c.Komponent[0] = 501;
    c.PoziomAdBlue = 40;
    c.TankowanieAdBlue = -2;
    c.Temperatura6 = 100;
    return {a, b, c};
}

} // namespace

TEST(FleetsimEventRecord, StreamOfThreeRecordsMatchesTheHandWrittenBytes)
{
    const std::string expected = fstest::expandHexRecords(fstest::readFixture("three_records.hex"), kEventRecordSize, 4);
    // Each record carries 4 bytes in front of its 528, so three of them make 3 * 532 = 1596 bytes.
    ASSERT_EQ(expected.size(), 3 * (4 + kEventRecordSize));
    const std::string actual = encodeEventStream(threeRecords());
    ASSERT_EQ(actual.size(), expected.size());
    // Comparing byte by byte lets a failure name the place. Index 540 is record 540 / 532 + 1 = 2
    // at offset 540 % 532 - 4 = 4; offsets -4 to -1 are the bytes in front of the record.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected[i]))
                << "record " << i / 532 + 1 << " offset " << static_cast<long>(i % 532) - 4;
}

TEST(FleetsimEventRecord, TextsAreCutToTheirCapacity)
{
    EventRecord r;
    r.NazwaOkresu = std::string(50, 'a');
    r.TekstZdarzenia = std::string(200, 'b');
    const auto bytes = encodeEventRecord(r);
    // The length byte at 96 is followed by the text in 97 to 136, so the 50 letters are cut to 40.
    // The second text works the same way: its length is at 304 and its 160 letters fill 305 to
    // 464.
    EXPECT_EQ(bytes[96], 40);
    EXPECT_EQ(bytes[136], 'a');
    EXPECT_EQ(bytes[137], 0); // the gap after the text stays zero
    EXPECT_EQ(bytes[304], 160);
    EXPECT_EQ(bytes[464], 'b');
    EXPECT_EQ(bytes[465], 0);
}

TEST(FleetsimEventRecord, EvBlockMatchesTheHandWrittenText)
{
    EventRecord r = threeRecords()[0];
    // The top bit is set, so the field holds a negative number.
    r.Id[3] = static_cast<std::int32_t>(0x81C3C0D0u); // tachograph state: card in, driving
    // Unlike 4.125, 4.1 has no exact binary form, so the text also depends on how evBlock rounds.
    r.NapiecieVR = 4.1;
    r.TekstZdarzenia = toCp1250("Tankowanie łódź");
    r.PrzeciazenieA = -300;
    r.Flagi5 = 0x80000000u;
    EXPECT_EQ(evBlock(r), fstest::readFixture("ev_block.txt"));
}

TEST(FleetsimEventRecord, EvBlockKeepsEveryFieldTheBinaryFormHas)
{
    // every tag of the EV table appears exactly once, in table order
    const std::string block = evBlock(threeRecords()[1]);
    const char *tags[] = {"SN",  "CZ",   "TWO",  "TWD",  "LO",   "LA",  "KR",  "ID1", "ID2", "ID3",
                          "ID4", "SU",   "IN",   "OU",   "OB1",  "OB2", "OB3", "OB4", "OKR", "OKN",
                          "OKT", "VMIN", "VMAX", "RMAX", "ZZ",   "GPS", "VV",  "PAL", "SKP", "VM",
                          "VR",  "RPM",  "T1",   "T2",   "D1",   "D2",  "D3",  "LP",  "TG1", "TG2",
                          "TG3", "TG4",  "TG5",  "KEID", "IDKR", "KET", "MTH", "UA2", "UA3", "DD1",
                          "OBE", "CKR",  "PVS",  "T3",   "T4",   "T5",  "T6"};
    std::size_t pos = 0;
    for (const char *t : tags) {
        // The tab keeps closing tags from matching, and the closing bracket keeps a tag from
        // matching a longer one that starts the same.
        const std::string open = std::string("\t<") + t + ">";
        // Each search starts where the previous tag was found, so a tag out of table order is
        // reported as missing.
        const auto at = block.find(open, pos);
        ASSERT_NE(at, std::string::npos) << t;
        EXPECT_EQ(block.find(open, at + 1), std::string::npos) << t;
        pos = at;
    }
    EXPECT_EQ(fstest::value(block, "SKP"), "200.0");
    EXPECT_EQ(fstest::value(block, "KEID"), "65121");
}
