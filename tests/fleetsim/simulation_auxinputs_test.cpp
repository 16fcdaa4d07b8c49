// The parking heater (input 3) and the generator (input 4) of some simulated trucks: their runs in
// the day's truth are exactly the events' runs of the lines, and their devices name the lines.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fleetsim;

namespace {

const int kMarch10 = dayNumber(dateTimeFrom(2026, 3, 10));

// The runs of a line from the events: from an event with the line's change mark and the line on
// to the next one with the mark and the line off.
std::vector<InputOnTruth> runsOf(const std::vector<EventRecord> &ev, std::uint32_t bit)
{
    std::vector<InputOnTruth> runs;
    double on = -1;
    bool state = false;
    for (const EventRecord &e : ev) {
        const bool now = (e.Wejscia & bit) != 0;
        if (e.Flagi2 & bit) {
            if (now && on < 0)
                on = e.Czas;
            else if (!now && on >= 0) {
                runs.push_back({on, e.Czas});
                on = -1;
            }
        } else {
            EXPECT_EQ(now, state) << "the line changes only with its mark at " << e.Czas;
        }
        state = now;
    }
    EXPECT_LT(on, 0) << "a run ends within the day";
    return runs;
}

} // namespace

TEST(StatFleetsimWejscia, HeaterAndGeneratorRunsAgreeWithTheTruth)
{
    const FleetModel m(7, 30);
    int heaters = 0, generators = 0, heaterRuns = 0, generatorRuns = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        if (v.kind != VehicleKind::Truck) {
            EXPECT_FALSE(v.webasto || v.generator);
            continue;
        }
        heaters += v.webasto;
        generators += v.generator;
        for (int d = kMarch10 - 7; d < kMarch10; ++d) {
            const auto day = m.day(v.index, d);
            const DayTruth &t = day->truth;
            const auto heater = runsOf(day->events, 4u), generator = runsOf(day->events, 8u);
            ASSERT_EQ(heater.size(), t.webastoOn.size()) << v.index << " " << d;
            ASSERT_EQ(generator.size(), t.generatorOn.size()) << v.index << " " << d;
            for (std::size_t i = 0; i < heater.size(); ++i) {
                EXPECT_DOUBLE_EQ(heater[i].start, t.webastoOn[i].start);
                EXPECT_DOUBLE_EQ(heater[i].end, t.webastoOn[i].end);
                EXPECT_NEAR((heater[i].end - heater[i].start) / kSecond, 35 * 60, 0.5);
            }
            for (std::size_t i = 0; i < generator.size(); ++i) {
                EXPECT_DOUBLE_EQ(generator[i].start, t.generatorOn[i].start);
                EXPECT_DOUBLE_EQ(generator[i].end, t.generatorOn[i].end);
            }
            if (!v.webasto) {
                EXPECT_TRUE(t.webastoOn.empty());
            }
            if (!v.generator) {
                EXPECT_TRUE(t.generatorOn.empty());
            }
            heaterRuns += int(heater.size());
            generatorRuns += int(generator.size());
            // times stay in order
            for (std::size_t i = 1; i < day->events.size(); ++i)
                ASSERT_LT(day->events[i - 1].Czas, day->events[i].Czas) << v.index << " " << d;
        }
    }
    EXPECT_GT(heaters, 0);
    EXPECT_GT(generators, 0);
    EXPECT_GT(heaterRuns, 0);
    EXPECT_GT(generatorRuns, 0);
}
