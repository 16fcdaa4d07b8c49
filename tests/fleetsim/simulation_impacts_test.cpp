// The jolts the simulated accelerometers report: some drives carry one, on a report while
// driving, with readings and strengths that agree, and the day's truth lists each of them.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace fleetsim;

TEST(SimulationImpacts, SomeDrivesCarryAJoltWithItsTruth)
{
    const FleetModel fleet(7, 6);
    const int day0 = FleetModel::kStartDay + 400;
    int drives = 0, jolts = 0;
    for (int v = 0; v < 6; ++v)
        for (int d = day0; d < day0 + 10; ++d) {
            const auto day = fleet.day(v, d);
            drives += static_cast<int>(day->truth.drives.size());
            std::size_t t = 0;
            for (const EventRecord &e : day->events) {
                if (!(e.Flagi1 & flag1::Impact)) {
                    EXPECT_EQ(e.KlasyPrzeciazen, 0);
                    continue;
                }
                ++jolts;
                SCOPED_TRACE(std::to_string(v) + " " + std::to_string(d));
                EXPECT_TRUE(e.Flagi1 & flag1::Driving) << "a jolt while driving";
                // strength by the size of the reading (units of 16 mG)
                auto strength = [](int r) {
                    return r == 0                    ? 0
                           : std::abs(r) * 16 < 500  ? 1
                           : std::abs(r) * 16 < 1000 ? 2
                                                     : 3;
                };
                EXPECT_NE(e.PrzeciazenieA, 0);
                EXPECT_EQ(e.KlasyPrzeciazen & 3, strength(e.PrzeciazenieA));
                EXPECT_EQ((e.KlasyPrzeciazen >> 2) & 3, strength(e.PrzeciazenieB));
                ASSERT_LT(t, day->truth.impacts.size());
                const ImpactTruth &it = day->truth.impacts[t++];
                EXPECT_DOUBLE_EQ(it.time, e.Czas);
                EXPECT_EQ(it.longitudinal, e.PrzeciazenieA);
                EXPECT_EQ(it.lateral, e.PrzeciazenieB);
            }
            EXPECT_EQ(t, day->truth.impacts.size());
        }
    ASSERT_GT(drives, 100);
    EXPECT_GT(jolts, drives / 20);
    EXPECT_LT(jolts, drives / 3);
}
