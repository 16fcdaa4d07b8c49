// The simulated farm machines' implement inputs in the changed-input word: an implement held on
// input 3 or 4 (or the undefined pattern of input 5) marks that input's own bit when it is
// switched on at its session's first event and off at the event after its last, and every farm
// event's changed-input word is exactly the inputs that differ from the event before.
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace fleetsim;

namespace {

constexpr std::uint32_t kFarmInTestSeed = 7;
constexpr int kFarmInTestVehicles = 6;

struct FarmInTestCase
{
    int input;      // 1-based, as the inputs word numbers it (bit input - 1)
    bool undefined; // the pattern no virtual input defines
};

// Whether a session was done with the implement held on `c`'s input.
bool farmInTestSessionOn(const FarmModel &farm, const WorkSessionTruth &w, const FarmInTestCase &c)
{
    const std::int32_t bit = 1 << (c.input - 1);
    if (w.implement < 0)
        return c.undefined && bit == kFarmUndefinedInput;
    const FarmImplement &im = farm.implements()[static_cast<std::size_t>(w.implement)];
    return !c.undefined && !im.rfid && im.inputs == bit;
}

// The index of the event at `t` (-1: none).
int farmInTestAt(const std::vector<EventRecord> &ev, double t)
{
    for (std::size_t i = 0; i < ev.size(); ++i)
        if (ev[i].Czas == t)
            return static_cast<int>(i);
    return -1;
}

class FarmInputBits : public ::testing::Test
{
protected:
    FleetModel fleet{kFarmInTestSeed, kFarmInTestVehicles, true};

    // The work days of the farm machines from April to June.
    std::vector<std::shared_ptr<const VehicleDay>> workDays() const
    {
        std::vector<std::shared_ptr<const VehicleDay>> out;
        const int from = dayNumber(dateTimeFrom(2025, 4, 1)),
                  to = dayNumber(dateTimeFrom(2025, 6, 30));
        for (const VehicleSpec &v : fleet.vehicles())
            if (v.kind == VehicleKind::Farm)
                for (int d = from; d <= to; ++d)
                    if (fleet.truth(v.index, d).working)
                        out.push_back(fleet.day(v.index, d));
        return out;
    }
};

} // namespace

TEST_F(FarmInputBits, AnImplementInputsSwitchesMarkThatInputsOwnBit)
{
    ASSERT_NE(fleet.farm(), nullptr);
    const FarmModel &farm = *fleet.farm();
    const auto days = workDays();
    ASSERT_GT(days.size(), 100u);

    const FarmInTestCase cases[] = {{3, false}, {4, false}, {5, true}};
    for (const FarmInTestCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input);
        const std::uint32_t bit = 1u << (c.input - 1);
        int sessions = 0, ons = 0, offs = 0;
        for (const auto &vd : days) {
            const std::vector<EventRecord> &ev = vd->events;
            for (const EventRecord &e : ev)
                if (e.Flagi2 & bit)
                    ++((e.Wejscia & bit) ? ons : offs);
            for (const WorkSessionTruth &w : vd->truth.workSessions) {
                if (!farmInTestSessionOn(farm, w, c))
                    continue;
                ++sessions;
                SCOPED_TRACE(testing::Message() << "session from " << protocolDate(w.start));
                // switched on at the session's first event ...
                const int a = farmInTestAt(ev, w.start), b = farmInTestAt(ev, w.end);
                ASSERT_GE(a, 0);
                ASSERT_GE(b, a);
                EXPECT_TRUE(ev[size_t(a)].Flagi2 & bit);
                EXPECT_TRUE(ev[size_t(a)].Wejscia & bit);
                // ... held to its last without another switch of the input ...
                for (int i = a + 1; i <= b; ++i) {
                    EXPECT_FALSE(ev[size_t(i)].Flagi2 & bit) << protocolDate(ev[size_t(i)].Czas);
                    EXPECT_TRUE(ev[size_t(i)].Wejscia & bit) << protocolDate(ev[size_t(i)].Czas);
                }
                // ... and switched off at the event after it
                ASSERT_LT(size_t(b) + 1, ev.size());
                EXPECT_TRUE(ev[size_t(b) + 1].Flagi2 & bit);
                EXPECT_FALSE(ev[size_t(b) + 1].Wejscia & bit);
            }
        }
        EXPECT_GT(sessions, 0);
        // no other switch of the input than the sessions' own
        EXPECT_EQ(ons, sessions);
        EXPECT_EQ(offs, sessions);
    }
}

TEST_F(FarmInputBits, TheChangedInputWordIsExactlyTheInputsThatSwitched)
{
    int implementChanges = 0, handOvers = 0;
    for (const auto &vd : workDays()) {
        // a day begins and ends with the machine parked at the yard, every input off
        std::int32_t before = 0;
        for (const EventRecord &e : vd->events) {
            EXPECT_EQ(e.Flagi2, static_cast<std::uint32_t>(e.Wejscia ^ before))
                    << protocolDate(e.Czas);
            // input 2 belongs to no implement
            EXPECT_FALSE(e.Flagi2 & 2u) << protocolDate(e.Czas);
            const std::uint32_t implementBits = e.Flagi2 & ~1u;
            implementChanges += implementBits != 0 ? 1 : 0;
            // one implement handed over to the other inside a stay: both inputs at one event
            handOvers += implementBits == 0x0Cu ? 1 : 0;
            before = e.Wejscia;
        }
        EXPECT_EQ(before, 0);
    }
    EXPECT_GT(implementChanges, 0);
    EXPECT_GT(handOvers, 0);
}
