// The national bank's rate folder as the emulator serves it: the bank's index and table names,
// table A on working days only, decimal commas and the factors of HUF and JPY, written out here by
// hand from the bank's file description.
#include "fleetsim/KursyNBP.h"

#include <gtest/gtest.h>

using fleetsim::Dzien;
using fleetsim::KursyNBP;

// Checks first the index text that index() builds for a year up to a given day, then find(), which
// turns a path and a current day into a file or into nothing. The day is passed in, so results
// don't depend on the clock. A last day and a broken table stay set in the object between calls,
// which is why the second test sets them only after its ordinary lookups.
TEST(KursyNBP, TheIndexListsTheTablesOfWorkingDaysByTheBanksNames)
{
    // 2021-01-01 Friday (holiday), 04 Monday, 06 Wednesday (holiday), 07 Thursday
    const std::string idx = KursyNBP::index(2021, Dzien{2021, 1, 7});
    // Numbers count working days, not dates: the 4th is 001, the 5th is 002, and with the 6th a
    // holiday the 7th is 003.
    EXPECT_EQ(idx, "c001z210104\r\nh001z210104\r\na001z210104\r\n"
                   "c002z210105\r\nh002z210105\r\na002z210105\r\n"
                   "c003z210107\r\nh003z210107\r\na003z210107\r\n");
    const std::string week = KursyNBP::index(2021, Dzien{2021, 1, 13});
    // The 13th is the seventh working day. Its b table is still the first, because the Wednesday
    // before was a holiday.
    EXPECT_NE(week.find("a007z210113\r\nb001z210113"), std::string::npos)
            << "b follows on Wednesdays: " << week;
    EXPECT_EQ(week.find("210109"), std::string::npos) << "no table on a Saturday";
}

TEST(KursyNBP, ServesOnlyListedTablesUnderTheFolder)
{
    KursyNBP k;
    const Dzien today{2021, 7, 5};
    auto dir = k.find("/Kursy/xml/dir.txt", today);
    ASSERT_TRUE(dir);
    EXPECT_NE(dir->body.find("a129z210705"), std::string::npos);
    auto old = k.find("/Kursy/xml/dir2020.txt", today);
    ASSERT_TRUE(old);
    EXPECT_NE(old->body.find("a257z201231"), std::string::npos) << "31 December 2020";
    EXPECT_FALSE(k.find("/Kursy/xml/dir2021.txt", today)) << "the current year is dir.txt";
    EXPECT_FALSE(k.find("/Kursy/xml/a129z210706.xml", today)) << "tomorrow";
    // Number and date must belong together: 128 is Friday 2 July, and Monday 5 July is 129.
    EXPECT_FALSE(k.find("/Kursy/xml/a128z210705.xml", today)) << "wrong number";
    EXPECT_FALSE(k.find("/Kursy/xml/../dir.txt", today));

    auto t = k.find("/Kursy/xml/a129z210705.xml", today);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->body.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>", 0), 0u);
    EXPECT_NE(t->body.find("<numer_tabeli>129/A/NBP/2021</numer_tabeli>"), std::string::npos);
    // The factor must stand directly before its currency code, so another currency's 100 can't
    // satisfy the check.
    EXPECT_NE(t->body.find("<przelicznik>100</przelicznik>\r\n      <kod_waluty>HUF</kod_waluty>"),
              std::string::npos);
    EXPECT_NE(t->body.find("<przelicznik>100</przelicznik>\r\n      <kod_waluty>JPY</kod_waluty>"),
              std::string::npos);
    EXPECT_NE(t->body.find("<kurs_sredni>4,"), std::string::npos) << "a decimal comma";
    EXPECT_EQ(t->body.find("XDR"), std::string::npos) << "an odd table has no XDR";
    EXPECT_NE(k.find("/Kursy/xml/a128z210702.xml", today)->body.find("XDR"), std::string::npos);

    // The last day limits the index although the current day is later.
    k.setLastDay(Dzien{2021, 6, 30});
    EXPECT_EQ(k.find("/Kursy/xml/dir.txt", today)->body.find("210701"), std::string::npos);
    k.breakTable("a129z210705");
    // An empty day lifts the limit again; otherwise the table of 5 July could not be found below.
    // The broken table stays marked.
    k.setLastDay(Dzien{});
    auto broken = k.find("/Kursy/xml/a129z210705.xml", today);
    ASSERT_TRUE(broken);
    // Searching from USD and from AUD reaches the same rate only if none stands between the two
    // codes.
    EXPECT_EQ(broken->body.find("<kurs_sredni>", broken->body.find("USD")),
              broken->body.find("<kurs_sredni>", broken->body.find("AUD")))
            << "the second position lacks its rate";
}
