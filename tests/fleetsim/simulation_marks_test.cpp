// The further marks of the simulated events, each against the day's truth: halts inside drives,
// fuel losses at night with a level that runs on continuously, measurement points, the messages
// the terminals send at customers and the trailer changes of the fleet's first truck.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace fleetsim;

namespace {

// DriveStated says that the report states a drive state at all, and Driving says which one. Both
// bits have to be set, so the test compares with the full mask: DriveStated alone is the end of a
// drive.
constexpr std::uint32_t kDriveBegin = flag1::DriveStated | flag1::Driving;
const int kDay0 = FleetModel::kStartDay + 400;

bool driveBegin(const EventRecord &e)
{
    return (e.Flagi1 & kDriveBegin) == kDriveBegin;
}

int secondOfDay(double t)
{
    // The fraction of the day in seconds, rounded, so 0.25 gives 21600, which is six o'clock. A
    // time less than half a second before midnight gives 86400, not 0.
    return static_cast<int>(std::llround((t - std::floor(t)) * 86400.0));
}

} // namespace

TEST(SimulationMarks, HaltsLieInsideDrivesAsDriveStatesOfTheirOwn)
{
    const FleetModel fleet(7, 12);
    int halts = 0;
    for (const VehicleSpec &v : fleet.vehicles())
        for (int d = kDay0; d < kDay0 + 14; ++d) {
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            const auto day = fleet.day(v.index, d);
            const DayTruth &t = day->truth;
            const auto &ev = day->events;
            std::size_t marked = 0;
            for (const EventRecord &e : ev)
                marked += (e.Flagi3 & flag3::Halt) != 0;
            // Counting the marks over the whole day finds stray ones too, which the search from
            // each halt of the truth below would not meet.
            EXPECT_EQ(marked, t.halts.size());
            if (!v.halts) {
                EXPECT_TRUE(t.halts.empty());
                continue;
            }
            for (const HaltTruth &h : t.halts) {
                ++halts;
                // within one drive of the truth, which the halt does not split
                const bool inside = std::any_of(t.drives.begin(), t.drives.end(), [&](auto &dr) {
                    // Strict on both sides: a halt must not touch the start or the end of its
                    // drive, since there it would be a stop between drives.
                    return dr.start < h.start && h.end < dr.end;
                });
                EXPECT_TRUE(inside) << h.start;
                // Halts of one to three minutes, with a second to spare at each end for times kept
                // as fractions of a day.
                EXPECT_GE(h.end - h.start, 59 * kSecond);
                EXPECT_LE(h.end - h.start, 181 * kSecond);
                // its first event opens a drive state marked as a halt, standing; the next drive
                // state is the driving on at its end, from the same place
                std::size_t i = 0;
                // Events are in order of time, so this finds the first one that is not more than
                // half a second before the halt. The check after the loop shows that it is also
                // not later than that.
                while (i < ev.size() && ev[i].Czas < h.start - kSecond / 2)
                    ++i;
                ASSERT_LT(i, ev.size());
                const EventRecord &at = ev[i];
                EXPECT_NEAR(at.Czas, h.start, kSecond / 2);
                EXPECT_TRUE(driveBegin(at));
                EXPECT_TRUE(at.Flagi3 & flag3::Halt);
                EXPECT_EQ(at.Predkosc, 0);
                EXPECT_TRUE(at.Wejscia & 1) << "the engine runs";
                std::size_t k = i + 1;
                // Runs over the reports sent during the halt up to the next stated drive state,
                // whatever that is. What it has to be is checked after the loop.
                while (k < ev.size() && !(ev[k].Flagi1 & flag1::DriveStated)) {
                    EXPECT_EQ(ev[k].Predkosc, 0);
                    EXPECT_EQ(ev[k].Licznik2, at.Licznik2) << "standing still";
                    ++k;
                }
                // The driving on has to be among the same day's events, so a halt may not reach
                // past midnight.
                ASSERT_LT(k, ev.size());
                EXPECT_NEAR(ev[k].Czas, h.end, kSecond / 2);
                EXPECT_TRUE(driveBegin(ev[k]));
                EXPECT_FALSE(ev[k].Flagi3 & flag3::Halt);
                // Compared with the halt's first event and not with the one just before, so that a
                // slow creep over several reports cannot pass.
                EXPECT_EQ(ev[k].Licznik2, at.Licznik2);
                EXPECT_DOUBLE_EQ(ev[k].Szerokosc, at.Szerokosc);
            }
        }
    EXPECT_GT(halts, 5);
}

TEST(SimulationMarks, AFuelLossLowersTheLevelUntilTheNextRefuelFillsTheTank)
{
    const FleetModel fleet(7, 12);
    const VehicleSpec *van = nullptr;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.fuelLosses) {
            EXPECT_EQ(van, nullptr) << "one vehicle loses fuel";
            van = &v;
        }
    }
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->kind, VehicleKind::Van);
    int losses = 0, refuelsAfterLoss = 0;
    bool lost = false;
    const EventRecord *prev = nullptr;
    // Keeps the previous day alive. The pointer prev still refers to its last event when the next
    // day's first event is compared with it.
    std::shared_ptr<const VehicleDay> prevDay;
    for (int d = kDay0; d < kDay0 + 60; ++d) {
        SCOPED_TRACE(d);
        const auto day = fleet.day(van->index, d);
        const DayTruth &t = day->truth;
        if (prevDay) {
            // The first day has nothing to compare with. From then on each day has to start at the
            // very level at which the last one ended.
            EXPECT_DOUBLE_EQ(t.fuelLevelStartL, prevDay->truth.fuelLevelEndL) << "across days";
        }
        std::size_t li = 0;
        for (const EventRecord &e : day->events) {
            if (prev) {
                // the level follows the burnt fuel, the refuels and the losses, event to event
                double expected = prev->Paliwo - (e.LicznikPaliwa - prev->LicznikPaliwa) / 10.0;
                if (e.Flagi1 & flag1::Refuel)
                    expected += e.ZmianaPaliwa;
                if (e.Flagi1 & flag1::Drain)
                    expected -= e.ZmianaPaliwa;
                // The tolerance applies to each pair of neighbouring events, and the next step
                // starts from the reported level, so small rounding differences do not add up over
                // the 60 days.
                ASSERT_NEAR(e.Paliwo, expected, 0.21) << e.Czas;
            }
            if (e.Flagi1 & flag1::Drain) {
                ++losses;
                lost = true;
                EXPECT_FALSE(e.Wejscia & 1) << "parked";
                EXPECT_GT(e.ZmianaPaliwa, 0);
                EXPECT_GT(e.Paliwo, 0);
                ASSERT_LT(li, t.fuelLosses.size());
                const FuelLossTruth &l = t.fuelLosses[li++];
                EXPECT_DOUBLE_EQ(l.time, e.Czas);
                EXPECT_DOUBLE_EQ(l.litres, e.ZmianaPaliwa);
                EXPECT_NEAR(l.levelAfterL, e.Paliwo, 0.05);
            }
            // Only the first refuel after a loss has to fill the tank. Several losses before it
            // count as one, because the flag is cleared here and not for each loss.
            if ((e.Flagi1 & flag1::Refuel) && lost) {
                ++refuelsAfterLoss;
                lost = false;
                EXPECT_NEAR(e.Paliwo, van->tankLitres, 0.5) << "filled up";
            }
            prev = &e;
        }
        EXPECT_EQ(li, t.fuelLosses.size());
        // the day's level change: refuels less the losses and the burnt fuel
        double refuelled = 0, drained = 0;
        for (const RefuelTruth &r : t.refuels)
            refuelled += r.litres;
        for (const FuelLossTruth &l : t.fuelLosses)
            drained += l.litres;
        // The same balance over the whole day, from the truth alone. With 60 litres refuelled, 10
        // lost and 35 burnt the level has to end 15 above its start.
        EXPECT_NEAR(t.fuelLevelEndL - t.fuelLevelStartL, refuelled - drained - t.fuelUsedL, 0.25);
        prevDay = day;
    }
    EXPECT_GE(losses, 2);
    EXPECT_GE(refuelsAfterLoss, 1);
    // no other vehicle drains
    for (const VehicleSpec &v : fleet.vehicles())
        if (&v != van) {
            for (int d = kDay0; d < kDay0 + 7; ++d)
                EXPECT_TRUE(fleet.day(v.index, d)->truth.fuelLosses.empty());
        }
}

TEST(SimulationMarks, MeasurementsAndTerminalMessagesAtTheirPlaces)
{
    const FleetModel fleet(7, 9);
    int messages = 0, measurements = 0, businessMessages = 0;
    for (const VehicleSpec &v : fleet.vehicles())
        for (int d = kDay0; d < kDay0 + 7; ++d) {
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            const auto day = fleet.day(v.index, d);
            const DayTruth &t = day->truth;
            // Positions in the truth's lists of measurements and messages. They move on with each
            // matching event, so the lists have to be in the order of the events, and the checks
            // after the loop show that nothing in them is left over.
            std::size_t mi = 0, si = 0;
            for (const EventRecord &e : day->events) {
                if (e.Flagi1 & flag1::Measurement) {
                    ++measurements;
                    // a parked periodic report at six, twelve or eighteen o'clock
                    EXPECT_TRUE(e.Flagi1 & flag1::Periodic);
                    EXPECT_FALSE(e.Wejscia & 1);
                    const int sec = secondOfDay(e.Czas);
                    EXPECT_TRUE(sec == 6 * 3600 || sec == 12 * 3600 || sec == 18 * 3600) << sec;
                    ASSERT_LT(mi, t.measurements.size());
                    EXPECT_DOUBLE_EQ(t.measurements[mi++], e.Czas);
                }
                // The coded reports are sorted out by their code, and each branch leaves the
                // loop's pass. What reaches the last branch has to be a message from a customer,
                // with code 101.
                if ((e.Flagi1 & flag1::Coded) && e.KodZdarzenia == kStatusMessageCode) {
                    // a terminal truck's status change: checked by its own test, named in the truth
                    EXPECT_TRUE(v.terminal && v.kind == VehicleKind::Truck);
                    ASSERT_LT(si, t.messages.size());
                    EXPECT_DOUBLE_EQ(t.messages[si].time, e.Czas);
                    EXPECT_EQ(t.messages[si].code, kStatusMessageCode);
                    EXPECT_EQ(t.messages[si].text, fromCp1250(e.TekstZdarzenia));
                    ++si;
                    continue;
                }
                if ((e.Flagi1 & flag1::Coded)
                    && (e.KodZdarzenia == kCardStateCode || e.KodZdarzenia == kLoadStateCode
                        || e.KodZdarzenia == kDriveStatusCode)) {
                    // the road card's reports and the drives' status: checked by their own
                    // tests, named in the truth
                    EXPECT_TRUE(v.terminal);
                    ASSERT_LT(si, t.messages.size());
                    EXPECT_DOUBLE_EQ(t.messages[si].time, e.Czas);
                    EXPECT_EQ(t.messages[si].code, e.KodZdarzenia);
                    ++si;
                    continue;
                }
                // The position in the truth's messages stays where it is, because these reports
                // are not listed there. Moving it would shift every later comparison.
                if ((e.Flagi1 & flag1::Coded) && e.KodZdarzenia == kActivityCode) {
                    // a driver's activity on a tour abroad: checked by its own test, in the
                    // truth's activities
                    continue;
                }
                if (e.Flagi1 & flag1::Coded) {
                    ++messages;
                    EXPECT_TRUE(v.terminal);
                    EXPECT_EQ(e.KodZdarzenia, 101);
                    // every second customer's message names the drive a business one
                    const std::string text = fromCp1250(e.TekstZdarzenia);
                    EXPECT_TRUE(text == "Jestem na miejscu u klienta"
                                || text == kBusinessMessageText)
                            << text;
                    businessMessages += text == kBusinessMessageText;
                    // within five minutes of the end of the drive it names
                    EXPECT_TRUE(std::any_of(t.drives.begin(), t.drives.end(), [&](auto &dr) {
                        // Times are in days, so 5.0 / 1440 is five minutes.
                        return dr.end < e.Czas && e.Czas - dr.end < 5.0 / 1440;
                    })) << e.Czas;
                    // sent half a minute after the engine stopped at a customer
                    const auto stop = std::find_if(t.stops.begin(), t.stops.end(), [&](auto &s) {
                        return s.start < e.Czas && e.Czas < s.end;
                    });
                    // An assertion that ends the test, because the stop is read through the
                    // iterator on the next line.
                    ASSERT_NE(stop, t.stops.end()) << e.Czas;
                    EXPECT_EQ(stop->kind, StopKind::Customer);
                    EXPECT_FALSE(e.Wejscia & 1);
                    ASSERT_LT(si, t.messages.size());
                    EXPECT_DOUBLE_EQ(t.messages[si].time, e.Czas);
                    EXPECT_EQ(t.messages[si].code, 101);
                    EXPECT_EQ(t.messages[si].business, text == kBusinessMessageText);
                    ++si;
                }
            }
            EXPECT_EQ(mi, t.measurements.size());
            EXPECT_EQ(si, t.messages.size());
            if (v.terminal && t.working && !t.night) {
                std::size_t customers = 0;
                for (const StopTruth &s : t.stops)
                    customers += s.kind == StopKind::Customer;
                // Messages of all kinds listed in the truth count here, a status or card report as
                // well as one from a customer. A day without customers asks for nothing.
                EXPECT_GE(t.messages.size(), customers > 0 ? 1u : 0u);
            }
        }
    EXPECT_GT(measurements, 20);
    EXPECT_GT(messages, 5);
    EXPECT_GT(businessMessages, 0);
    // Fewer than all, so together with the check above both texts have to occur.
    EXPECT_LT(businessMessages, messages);
}

// The terminal trucks' drivers send their status from the cab: the loading at the start place
// before the day's first ignition, the unloading at each customer, each break on the road and the
// end of the day's work at its last stop, always with the ignition off.
TEST(SimulationMarks, TerminalTrucksReportTheirStatusAtTheirStops)
{
    const FleetModel fleet(7, 9);
    std::map<std::string, int> seen;
    for (const VehicleSpec &v : fleet.vehicles())
        for (int d = kDay0; d < kDay0 + 7; ++d) {
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            const auto day = fleet.day(v.index, d);
            const DayTruth &t = day->truth;
            int statuses = 0, ends = 0, loads = 0;
            for (const EventRecord &e : day->events) {
                if (!(e.Flagi1 & flag1::Coded) || e.KodZdarzenia != kStatusMessageCode)
                    continue;
                ++statuses;
                EXPECT_TRUE(v.terminal && v.kind == VehicleKind::Truck);
                EXPECT_FALSE(e.Wejscia & 1) << "sent while parked";
                const std::string text = fromCp1250(e.TekstZdarzenia);
                ++seen[text];
                // The stop whose time holds the report, with both ends left out. The end iterator
                // means that it was sent outside all the stops, which is right for two of the four
                // texts and wrong for the others.
                const auto stop = std::find_if(t.stops.begin(), t.stops.end(), [&](auto &s) {
                    return s.start < e.Czas && e.Czas < s.end;
                });
                if (text == kStatusEndOfWork || text == kStatusLoading) {
                    ++(text == kStatusLoading ? loads : ends);
                    EXPECT_EQ(stop, t.stops.end()) << text;
                    // One comparison serves both texts: a loading has to come before the start of
                    // each stop, and the end of work before none of them. With the check above,
                    // that puts the end of work after the last stop.
                    for (const StopTruth &s : t.stops)
                        EXPECT_EQ(text == kStatusLoading, e.Czas < s.start) << text;
                    if (text == kStatusLoading) {
                        EXPECT_LT(e.Czas, t.firstIgnition);
                    }
                    // Has to leave here, because the check that follows requires a stop around the
                    // report.
                    continue;
                }
                ASSERT_NE(stop, t.stops.end()) << text << " " << e.Czas;
                // Any text but the break is expected at a customer. The line after it then allows
                // only the unloading, so an unknown text cannot pass as one.
                EXPECT_EQ(stop->kind, text == kStatusBreak ? StopKind::Break : StopKind::Customer)
                        << text;
                EXPECT_TRUE(text == kStatusBreak || text == kStatusUnloading) << text;
            }
            EXPECT_LE(ends, 1);
            EXPECT_LE(loads, 1);
            if (!(v.terminal && v.kind == VehicleKind::Truck)) {
                EXPECT_EQ(statuses, 0);
            }
        }
    // A text that was never seen is added to the map with 0 and fails the check, so each of the
    // four has to occur at least once in the fleet's week.
    for (const char *text : {kStatusLoading, kStatusUnloading, kStatusBreak, kStatusEndOfWork})
        EXPECT_GT(seen[text], 0) << text;
}

TEST(SimulationMarks, TheFirstTruckCouplesAnotherTrailerEveryWeek)
{
    const FleetModel fleet(7, 12);
    const VehicleSpec *truck = nullptr;
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.trailerChanges) {
            EXPECT_EQ(truck, nullptr);
            truck = &v;
        }
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->kind, VehicleKind::Truck);
    // Collected over all the days, since neighbouring changes lie in different weeks and can only
    // be compared after the loop.
    std::vector<ComponentTruth> changes;
    for (int d = kDay0; d < kDay0 + 35; ++d) {
        const auto day = fleet.day(truck->index, d);
        std::size_t ci = 0;
        for (const EventRecord &e : day->events) {
            if (!(e.Flagi3 & flag3::Components))
                continue;
            SCOPED_TRACE(d);
            // at the ignition of the week's first working day: the trailer, the list ended by 0
            EXPECT_TRUE(e.Wejscia & 1);
            EXPECT_GE(e.Komponent[0], 7001);
            EXPECT_LE(e.Komponent[0], 7003);
            for (std::size_t k = 1; k < e.Komponent.size(); ++k)
                EXPECT_EQ(e.Komponent[k], 0);
            ASSERT_LT(ci, day->truth.componentChanges.size());
            const ComponentTruth &c = day->truth.componentChanges[ci++];
            EXPECT_DOUBLE_EQ(c.time, e.Czas);
            // The truth names just the trailer, without the zeros that fill the rest of the
            // event's list.
            EXPECT_EQ(c.ids, std::vector<std::int32_t>{e.Komponent[0]});
            changes.push_back(c);
        }
        EXPECT_EQ(ci, day->truth.componentChanges.size());
    }
    // The 35 days are five weeks. Four changes are enough, which leaves room for a week without
    // one, and they give the loop below three pairs to compare.
    ASSERT_GE(changes.size(), 4u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_NE(changes[i].ids, changes[i - 1].ids) << "another trailer";
        // The distance in days is not fixed at 7, because the change falls on the first working
        // day. From a Monday to the Thursday of the next week it is about 10, still below the
        // upper limit of 12.
        EXPECT_GT(changes[i].time - changes[i - 1].time, 3.0) << "once a week";
        EXPECT_LT(changes[i].time - changes[i - 1].time, 12.0);
    }
    // only that truck changes components
    for (const VehicleSpec &v : fleet.vehicles())
        if (&v != truck) {
            for (int d = kDay0; d < kDay0 + 7; ++d)
                EXPECT_TRUE(fleet.day(v.index, d)->truth.componentChanges.empty());
        }
}
