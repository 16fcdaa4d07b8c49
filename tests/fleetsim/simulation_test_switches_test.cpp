// The per-vehicle test switches of the simulation, each against the day's truth: counted events
// at the customer stops and a data gap begun with the ignition on after the day's last switching
// off; and a vehicle whose switches are off drives exactly as before.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace fleetsim;

namespace {

const int kDay0 = FleetModel::kStartDay + 400;
constexpr int kDays = 14;

int firstTruck(const FleetModel &fleet)
{
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.kind == VehicleKind::Truck)
            return v.index;
    return -1;
}

} // namespace

TEST(SimulationTestSwitches, EachSwitchAddsWhatItsTruthSays)
{
    FleetModel fleet(7, 12);
    const int vi = firstTruck(fleet);
    ASSERT_GE(vi, 0);
    fleet.setTestSwitches(vi, {.countedEvents = true, .ignitionGaps = true});
    std::size_t counted = 0, gaps = 0;
    for (int d = kDay0; d < kDay0 + kDays; ++d) {
        SCOPED_TRACE(d);
        const auto day = fleet.day(vi, d);
        const DayTruth &t = day->truth;
        const auto &ev = day->events;

        // the counted events: one at each customer stop's first event, its number in brackets
        std::size_t marked = 0;
        for (const EventRecord &e : ev) {
            if (!(e.Flagi1 & flag1::Coded) || e.KodZdarzenia != kCountedEventCode)
                continue;
            ASSERT_LT(marked, t.countedEvents.size());
            const CountedEventTruth &c = t.countedEvents[marked++];
            EXPECT_EQ(e.Czas, c.time);
            EXPECT_EQ(e.TekstZdarzenia,
                      toCp1250("Rozładunek [" + std::to_string(c.number) + "] palet"));
            EXPECT_TRUE(std::any_of(t.stops.begin(), t.stops.end(), [&](const StopTruth &s) {
                return s.kind == StopKind::Customer && std::fabs(s.start - e.Czas) < kSecond;
            }));
        }
        EXPECT_EQ(marked, t.countedEvents.size());
        counted += marked;

        // the gap: switched on 20 minutes after the last switching off, nothing for 40 minutes,
        // then the ignition off without a change of the line
        if (t.ignitionGap == 0) {
            EXPECT_TRUE(!t.working || t.night) << "every plain working day has its gap";
            continue;
        }
        ++gaps;
        EXPECT_NEAR(t.ignitionGap - t.lastIgnitionOff, 20.0 / 1440, kSecond);
        // the switching on counts with the day's others
        std::size_t wlaczenia = 0;
        for (std::size_t j = 0; j < ev.size(); ++j)
            wlaczenia += (ev[j].Flagi2 & 1u) && (ev[j].Wejscia & 1) ? 1 : 0;
        EXPECT_EQ(int(wlaczenia), t.ignitionOnCount);
        std::size_t i = 0;
        while (i < ev.size() && ev[i].Czas < t.ignitionGap - 0.1 * kSecond)
            ++i;
        ASSERT_LT(i + 1, ev.size());
        const EventRecord &on = ev[i], &back = ev[i + 1];
        EXPECT_EQ(on.Wejscia & 1, 1);
        EXPECT_EQ(on.Flagi2 & 1u, 1u);
        EXPECT_EQ(on.Flagi1 & (flag1::GapBegin | flag1::GapEnd), flag1::GapBegin);
        EXPECT_NEAR(back.Czas - on.Czas, 40.0 / 1440, 0.1 * kSecond);
        EXPECT_EQ(back.Wejscia & 1, 0);
        EXPECT_EQ(back.Flagi2 & 1u, 0u);
        EXPECT_EQ(back.Flagi1 & (flag1::GapBegin | flag1::GapEnd), flag1::GapBegin | flag1::GapEnd);
        EXPECT_EQ(t.gaps.back().start, on.Czas);
        EXPECT_EQ(t.gaps.back().end, back.Czas);
        for (std::size_t j = i + 2; j < ev.size(); ++j)
            EXPECT_EQ(ev[j].Wejscia & 1, 0) << "parked until midnight";
        // the last switching off the device reported is still the truth's
        const auto off = std::find_if(ev.rbegin(), ev.rend(), [](const EventRecord &e) {
            return (e.Flagi2 & 1u) && !(e.Wejscia & 1);
        });
        ASSERT_NE(off, ev.rend());
        EXPECT_NEAR(off->Czas, t.lastIgnitionOff, kSecond);
    }
    EXPECT_GT(counted, 5u);
    EXPECT_GT(gaps, 5u);
}

TEST(SimulationTestSwitches, OffTheVehicleDrivesAsWithout)
{
    const FleetModel plain(7, 12);
    FleetModel switched(7, 12);
    const int vi = firstTruck(plain);
    ASSERT_GE(vi, 0);
    // days made with the switches on are made anew when they go off again
    for (int d = kDay0; d < kDay0 + 3; ++d)
        (void)switched.day(vi, d);
    switched.setTestSwitches(vi,
                             {.countedEvents = true, .ignitionGaps = true, .odometerLoss = true});
    EXPECT_FALSE(switched.day(vi, kDay0)->truth.countedEvents.empty()
                 && switched.day(vi, kDay0 + 1)->truth.countedEvents.empty());
    switched.setTestSwitches(vi, {});
    for (int d = kDay0; d < kDay0 + 3; ++d) {
        const auto a = plain.day(vi, d), b = switched.day(vi, d);
        ASSERT_EQ(a->events.size(), b->events.size()) << d;
        for (std::size_t i = 0; i < a->events.size(); ++i)
            ASSERT_EQ(encodeEventRecord(a->events[i]), encodeEventRecord(b->events[i])) << d << " " << i;
        EXPECT_TRUE(b->truth.countedEvents.empty());
        EXPECT_EQ(b->truth.ignitionGap, 0);
    }
}

TEST(SimulationTestSwitches, OdometerLossTakesTheFirstDrivesFirstHalfOffTheOdometer)
{
    FleetModel plain(7, 12), lossy(7, 12);
    const int vi = firstTruck(plain);
    ASSERT_GE(vi, 0);
    TestSwitches sw;
    sw.odometerLoss = true;
    lossy.setTestSwitches(vi, sw);
    int days = 0;
    for (int d = kDay0; d < kDay0 + kDays; ++d) {
        SCOPED_TRACE(d);
        const auto a = plain.day(vi, d);
        const auto b = lossy.day(vi, d);
        ASSERT_EQ(a->events.size(), b->events.size());
        const DayTruth &t = b->truth;
        if (!t.working || t.drives.empty()) {
            EXPECT_EQ(t.odometerLossM, 0);
            continue;
        }
        ++days;
        const DriveTruth &drive = t.drives.front();
        std::int64_t lost = 0;
        for (std::size_t i = 0; i < b->events.size(); ++i) {
            const EventRecord &e = b->events[i];
            if (e.Flagi1 & flag1::OdometerLost) {
                EXPECT_GT(e.Czas, drive.start);
                EXPECT_LE(e.Czas, drive.start + (drive.end - drive.start) / 2 + 1e-9);
                ASSERT_GT(i, 0u);
                EXPECT_EQ(e.DystansNaMagnesie, a->events[i].Licznik2 - a->events[i - 1].Licznik2);
                lost += e.DystansNaMagnesie;
            }
            // the odometer misses exactly what was driven on the magnet so far
            EXPECT_EQ(a->events[i].Licznik2 - e.Licznik2, lost) << i;
        }
        EXPECT_EQ(lost, t.odometerLossM);
        EXPECT_GT(lost, 1000) << "half of a drive";
        // the 528-byte record carries it at 296
        for (const EventRecord &e : b->events)
            if (e.Flagi1 & flag1::OdometerLost) {
                const auto bytes = encodeEventRecord(e);
                std::int32_t at296 = 0;
                std::memcpy(&at296, bytes.data() + 296, 4);
                EXPECT_EQ(at296, e.DystansNaMagnesie);
                break;
            }
    }
    EXPECT_GT(days, 5);
}
