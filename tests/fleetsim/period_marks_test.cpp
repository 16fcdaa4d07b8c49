// The advanced period names the emulator puts into the answered events: the hour hours of the
// week, the items' ranges with a later item winning a shared slot, and the events of a vehicle
// assigned to a period through the two commands the client sends.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/PeriodMarks.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// The lines of an OKRES block: working hours Monday to Friday 6..17 h and a night item over
// Monday 0..5 h and, overlapping the first, Monday 17 h.
std::vector<std::string> periodLines()
{
    return {"\t<ID>3</ID>",
            "\t<NZ>Zmiany</NZ>",
            "\t<SNP>1001</SNP>",
            "\t<POZ>",
            "\t\t<PNZ>Praca</PNZ>",
            "\t\t<PKN>0</PKN>",
            "\t\t<PKT>255</PKT>", // Monday 6-17, Tuesday 30-41, ..., Friday 102-113
            "\t\t<POG>06111E2936414E596671FF</POG>",
            "\t</POZ>",
            "\t<POZ>",
            "\t\t<PNZ>Noc</PNZ>",
            "\t\t<PKN>16777215</PKN>",
            "\t\t<PKT>0</PKT>",
            "\t\t<POG>00051111FF</POG>",
            "\t</POZ>"};
}

} // namespace

TEST(PeriodMarks, SlotsCountHoursFromMondayMidnight)
{
    struct Case
    {
        int h, mi;
        int day; // 2026-03-09 is a Monday
        int slot;
    };
    for (const Case &c : std::vector<Case>{{0, 0, 9, 0},
                                           {5, 59, 9, 5},
                                           {23, 30, 10, 47},
                                           {12, 0, 15, 6 * 24 + 12},
                                           {23, 59, 15, 167}}) {
        EXPECT_EQ(PeriodMarker::slotOf(dateTimeFrom(2026, 3, c.day, c.h, c.mi, 0)), c.slot)
                << c.day << " " << c.h;
    }
}

TEST(PeriodMarks, ItemsByTheirRangesALaterItemWinningASharedSlot)
{
    std::vector<std::int32_t> vehicles;
    const PeriodMarker::Period p = PeriodMarker::parse(periodLines(), vehicles);
    EXPECT_EQ(vehicles, std::vector<std::int32_t>{1001});
    ASSERT_EQ(p.items.size(), 2u);
    EXPECT_EQ(p.items[0].ranges.size(), 5u) << "the list ends at 255";
    EXPECT_EQ(p.hours[0], 1);
    EXPECT_EQ(p.hours[6], 0);
    EXPECT_EQ(p.hours[16], 0);
    EXPECT_EQ(p.hours[17], 1) << "the later item wins";
    EXPECT_EQ(p.hours[18], -1);
    EXPECT_EQ(p.hours[30], 0);
    EXPECT_EQ(p.hours[5 * 24 + 10], -1) << "Saturday";
}

TEST(PeriodMarks, AnsweredEventsCarryTheAssignedPeriodsItemName)
{
    Backend b(fstest::options(3));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    std::string body = "\r\n<OKRES>";
    for (const std::string &l : periodLines())
        if (l.find("SNP") == std::string::npos)
            body += "\r\n" + l;
    body += "\r\n</OKRES>";
    ASSERT_EQ(b.process(fstest::request(session, "SynchronizacjaOkresyZ") + body).status, 200);
    const VehicleSpec &v = b.fleet().vehicles()[1];
    const std::string assign = "\r\n<OKRES>\r\n\t<ID>3</ID>\r\n\t<SNP>" + std::to_string(v.sn)
                               + "</SNP>\r\n</OKRES>";
    ASSERT_EQ(b.process(fstest::request(session, "SynchronizacjaPojOkresyZ") + assign).status, 200);

    const double monday = std::floor(dateTimeFrom(2026, 3, 9, 0, 0, 0));
    for (int vi : {0, 1}) {
        const auto ev = b.markedEvents("demo", vi, monday, monday + 1, fstest::fixedNow());
        ASSERT_FALSE(ev.empty());
        int named = 0;
        for (const EventRecord &e : ev) {
            const int hour = static_cast<int>((e.Czas - monday) * 24 + 1e-9);
            const std::string expected = vi == 0                   ? ""
                                         : hour <= 5 || hour == 17 ? "Noc"
                                         : hour >= 6 && hour <= 16 ? "Praca"
                                                                   : "";
            EXPECT_EQ(e.NazwaOkresu, expected) << vi << " " << hour;
            named += !e.NazwaOkresu.empty();
        }
        if (vi == 1) {
            EXPECT_GT(named, 0);
        }
    }
}
