// The period-change flag of the answered events: set on each event of a vehicle with a period
// whose item differs from the one at the vehicle's event before it (the first answered event
// compared with the vehicle's event before the answer), never on other vehicles' events.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/PeriodMarks.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

constexpr std::uint32_t kPcZmianaOkresu = 1u << 13;

// Working hours Monday to Friday 6..17 h; the other hours in no item.
std::string pcOkres(std::int32_t sn)
{
    return "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<NZ>Praca</NZ>\r\n\t<SNP>" + std::to_string(sn)
           + "</SNP>\r\n\t<POZ>\r\n\t\t<PNZ>Praca</PNZ>\r\n\t\t<PKN>0</PKN>\r\n\t\t<PKT>255</PKT>"
             "\r\n\t\t<POG>06111E2936414E596671FF</POG>\r\n\t</POZ>\r\n</OKRES>";
}

} // namespace

TEST(PeriodChanges, TheFlagMarksEachChangeOfTheItemInForce)
{
    Backend b(fstest::options(3));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const VehicleSpec &v = b.fleet().vehicles()[1];
    ASSERT_EQ(b.process(fstest::request(session, "SynchronizacjaOkresyZ") + pcOkres(0)).status, 200);
    const std::string assign = "\r\n<OKRES>\r\n\t<ID>4</ID>\r\n\t<SNP>" + std::to_string(v.sn)
                               + "</SNP>\r\n</OKRES>";
    ASSERT_EQ(b.process(fstest::request(session, "SynchronizacjaPojOkresyZ") + assign).status, 200);

    const double monday = std::floor(dateTimeFrom(2026, 3, 9, 0, 0, 0));
    // the whole day, and the same day answered from its noon on
    for (const double from : {monday, monday + 0.5}) {
        SCOPED_TRACE(from);
        for (int vi : {0, 1}) {
            const auto ev = b.markedEvents("demo", vi, from, monday + 1, fstest::fixedNow());
            ASSERT_FALSE(ev.empty());
            const auto before = b.fleet().currentEvent(vi, ev.front().Czas - 0.5 / 86400);
            std::string previous = vi == 1 && before && before->Czas < ev.front().Czas
                                           && (before->Czas - monday) * 24 >= 6
                                           && (before->Czas - monday) * 24 < 18
                                           && before->Czas >= monday
                                           ? "Praca"
                                           : "";
            int changes = 0;
            for (const EventRecord &e : ev) {
                const bool changed = e.NazwaOkresu != previous;
                EXPECT_EQ((e.Flagi1 & kPcZmianaOkresu) != 0, vi == 1 && changed)
                        << vi << " at " << (e.Czas - monday) * 24;
                changes += (e.Flagi1 & kPcZmianaOkresu) != 0;
                previous = e.NazwaOkresu;
            }
            if (vi == 1 && from == monday) {
                EXPECT_GE(changes, 1);
            }
        }
    }
}
