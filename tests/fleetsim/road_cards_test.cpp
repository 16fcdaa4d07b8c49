// The road cards of the vehicles with a terminal: the coded "Start" and "Koniec" at the working
// day's first switching on and last switching off, the load reports, and the cards' truth checked
// against the events themselves (counters, distance, its empty part, drivers); the odometer jump
// between two cards; and no card reports on the vehicles without a terminal.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace fleetsim;

namespace {

const int kDay0 = FleetModel::kStartDay + 400;
constexpr int kDays = 14;

// The events of the card's span, from its day on (a tour through the night ends on the next).
std::vector<EventRecord> cardEvents(const FleetModel &fleet, int vi, const RoadCardTruth &c)
{
    std::vector<EventRecord> out;
    for (int d = c.day; d <= c.day + 1; ++d)
        for (const EventRecord &e : fleet.day(vi, d)->events)
            if (e.Czas >= c.start - kSecond / 2 && e.Czas <= c.end + kSecond / 2)
                out.push_back(e);
    return out;
}

bool coded(const EventRecord &e, std::int32_t code, const char *text)
{
    return (e.Flagi1 & flag1::Coded) && e.KodZdarzenia == code && e.TekstZdarzenia == toCp1250(text);
}

} // namespace

TEST(RoadCards, EachWorkingDayOfATerminalVehicleIsOneCardAsItsEventsShowIt)
{
    FleetModel fleet(7, 12);
    std::size_t cards = 0, withEmpty = 0, vehicles = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        const std::vector<RoadCardTruth> list = fleet.roadCards(v.index, kDay0, kDay0 + kDays - 1);
        if (!v.terminal) {
            EXPECT_TRUE(list.empty());
            for (int d = kDay0; d < kDay0 + kDays; ++d)
                for (const EventRecord &e : fleet.day(v.index, d)->events)
                    EXPECT_FALSE((e.Flagi1 & flag1::Coded)
                                 && (e.KodZdarzenia == kCardStateCode
                                     || e.KodZdarzenia == kLoadStateCode));
            continue;
        }
        ++vehicles;
        int working = 0;
        for (int d = kDay0; d < kDay0 + kDays; ++d)
            working += fleet.truth(v.index, d).working && !fleet.truth(v.index, d).drives.empty();
        EXPECT_EQ(list.size(), std::size_t(working)) << v.sn;
        for (const RoadCardTruth &c : list) {
            SCOPED_TRACE(std::to_string(v.sn) + " day " + std::to_string(c.day));
            const std::vector<EventRecord> ev = cardEvents(fleet, v.index, c);
            ASSERT_FALSE(ev.empty());
            // opened by the first event, closed by the last, each once
            EXPECT_TRUE(coded(ev.front(), kCardStateCode, kCardStart));
            EXPECT_TRUE(coded(ev.back(), kCardStateCode, kCardEnd));
            EXPECT_EQ(std::count_if(ev.begin(), ev.end(),
                                    [](const EventRecord &e) {
                                        return (e.Flagi1 & flag1::Coded)
                                               && e.KodZdarzenia == kCardStateCode;
                                    }),
                      2);
            EXPECT_EQ(ev.front().Licznik2, c.counterStartM);
            EXPECT_EQ(ev.back().Licznik2, c.counterEndM);
            EXPECT_EQ(c.counterEndM - c.counterStartM, c.distanceM);
            // the distance is the day's drives'
            std::int64_t driven = 0;
            for (const DriveTruth &dr : fleet.truth(v.index, c.day).drives)
                driven += dr.distanceM;
            EXPECT_EQ(driven, c.distanceM);
            // loaded until "Rozładowany" (and before any report): the rest is empty
            bool loaded = true;
            std::int64_t empty = 0;
            for (std::size_t i = 1; i < ev.size(); ++i) {
                if (!loaded)
                    empty += ev[i].Licznik2 - ev[i - 1].Licznik2;
                if (coded(ev[i], kLoadStateCode, kUnloaded))
                    loaded = false;
                else if (coded(ev[i], kLoadStateCode, kLoaded))
                    loaded = true;
            }
            EXPECT_EQ(empty, c.emptyM);
            EXPECT_EQ(c.loadedM + c.emptyM, c.distanceM);
            withEmpty += c.emptyM > 0;
            // the drivers are the cards in the slots
            std::set<std::int32_t> ids;
            for (const EventRecord &e : ev)
                for (int s = 0; s < 2; ++s)
                    if (e.Id[s] != 0)
                        ids.insert(e.Id[s]);
            EXPECT_EQ(ids, std::set<std::int32_t>(c.drivers.begin(), c.drivers.end()));
            for (const RefuelTruth &r : c.refuels)
                EXPECT_TRUE(r.time >= c.start && r.time <= c.end);
            ++cards;
        }
    }
    EXPECT_GE(vehicles, 2u);
    EXPECT_GE(cards, 10u);
    EXPECT_GT(withEmpty, cards / 2) << "most cards drive the way back empty";
}

TEST(RoadCards, TheOdometerJumpLiesBetweenTwoCards)
{
    FleetModel fleet(7, 12);
    const auto vehicle = std::find_if(fleet.vehicles().begin(), fleet.vehicles().end(),
                                      [](const VehicleSpec &v) { return v.terminal; });
    ASSERT_NE(vehicle, fleet.vehicles().end());
    const int vi = vehicle->index;
    const std::vector<RoadCardTruth> before = fleet.roadCards(vi, kDay0, kDay0 + kDays - 1);
    ASSERT_GE(before.size(), 3u);
    const int jumpDay = before[1].day;
    TestSwitches sw;
    sw.odometerJumpDay = jumpDay;
    fleet.setTestSwitches(vi, sw);
    const std::vector<RoadCardTruth> after = fleet.roadCards(vi, kDay0, kDay0 + kDays - 1);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0].counterEndM, before[0].counterEndM);
    EXPECT_EQ(after[1].counterStartM - after[0].counterEndM,
              before[1].counterStartM - before[0].counterEndM + sw.odometerJumpM);
    for (std::size_t i = 1; i < after.size(); ++i) {
        EXPECT_EQ(after[i].distanceM, before[i].distanceM);
        const std::vector<EventRecord> ev = cardEvents(fleet, vi, after[i]);
        ASSERT_FALSE(ev.empty());
        EXPECT_EQ(ev.front().Licznik2, after[i].counterStartM);
    }
}
