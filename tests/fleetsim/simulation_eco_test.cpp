// The eco-driving of the simulated fleet: each driver's style, the acceleration and braking
// seconds, the foot brake, the throttle floored, the cruise control and the ABS on the vehicles
// fitted with them, the engine-speed classes, and the truth of these figures the reports are
// checked against.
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

// 6 May 2024 is a Monday, so the 14 days from it are two whole weeks with two Fridays in them. The
// relief driver's test needs a Friday: without one he never drives the other truck and its
// distance check fails.
const int kEcoFirst = dayNumber(dateTimeFrom(2024, 5, 6));
constexpr int kEcoDays = 14;
// Inputs are numbered from 1 and bits from 0, so input n is bit n - 1. The same mask reads the
// line's state in Wejscia and its change mark in Flagi2.
constexpr std::uint32_t kBrake = 1u << (kFootBrakeInput - 1), kThrottle = 1u << (kThrottleInput - 1),
                        kCruise = 1u << (kCruiseInput - 1), kAbs = 1u << (kAbsInput - 1);

// The runs of an input line in a day's events: from the report that switches it on to the one
// that switches it off.
std::vector<InputOnTruth> runsOf(const std::vector<EventRecord> &ev, std::uint32_t bit)
{
    std::vector<InputOnTruth> out;
    double on = -1;
    for (const EventRecord &e : ev) {
        // Only reports with the line's change mark count. A line seen on without the mark opens no
        // run, so a missing mark shows as a difference from the truth's list.
        if (!(e.Flagi2 & bit))
            continue;
        if (e.Wejscia & bit)
            on = e.Czas;
        else if (on >= 0) {
            // An off report without an open run is ignored, for example when the line went on the
            // day before. In the same way a run still open after the last event is dropped, not
            // closed at midnight.
            out.push_back({on, e.Czas});
            on = -1;
        }
    }
    return out;
}

int seconds(const InputOnTruth &r)
{
    // Times are in days, so the difference is scaled by 86400. It is rounded and not cut off: a
    // press of 12 s may come out of the doubles as 11.9999 and would otherwise count as 11.
    return static_cast<int>(std::llround((r.end - r.start) * 86400.0));
}

} // namespace

TEST(SimulationEco, InputsAreSwitchedAsTheTruthSaysOnTheFittedVehiclesOnly)
{
    const FleetModel m(11, 12);
    int throttles = 0, brakes = 0, abs = 0, cruises = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        EXPECT_TRUE(v.footBrake && v.cruise);
        EXPECT_EQ(v.throttle, v.kind != VehicleKind::Car);
        EXPECT_EQ(v.abs, v.kind != VehicleKind::Car);
        for (int d = kEcoFirst; d < kEcoFirst + kEcoDays; ++d) {
            // The references to events and truth below point into this day, so it has to be held
            // for the whole pass of the loop.
            const auto day = m.day(v.index, d);
            const auto &ev = day->events;
            const DayTruth &t = day->truth;
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            // each line's runs as the truth lists them, none where it is not fitted
            const struct
            {
                // One row for each line, so that all four go through the same comparison. The
                // truth is held by reference and the rows must not outlive the day.
                std::uint32_t bit;
                const std::vector<InputOnTruth> &truth;
                bool fitted;
            } lines[] = {{kBrake, t.footBrakeOn, v.footBrake},
                         {kThrottle, t.throttleOn, v.throttle},
                         {kCruise, t.cruiseOn, v.cruise},
                         {kAbs, t.absOn, v.abs}};
            for (const auto &line : lines) {
                const std::vector<InputOnTruth> runs = runsOf(ev, line.bit);
                // An assertion that stops the test, because the loop below uses the index of the
                // runs for the truth's list too.
                ASSERT_EQ(runs.size(), line.truth.size());
                for (std::size_t k = 0; k < runs.size(); ++k) {
                    EXPECT_DOUBLE_EQ(runs[k].start, line.truth[k].start);
                    EXPECT_DOUBLE_EQ(runs[k].end, line.truth[k].end);
                }
                if (!line.fitted) {
                    EXPECT_TRUE(runs.empty());
                }
            }
            for (const InputOnTruth &r : t.throttleOn) {
                EXPECT_GE(seconds(r), 1);
                EXPECT_LE(seconds(r), 12) << "presses of 1 to 12 s";
            }
            for (const InputOnTruth &r : t.absOn) {
                // The times are compared exactly: an ABS run has to share both its ends with one
                // braking, not merely lie inside it.
                bool withBrake = false;
                for (const InputOnTruth &b : t.footBrakeOn)
                    withBrake = withBrake || (b.start == r.start && b.end == r.end);
                EXPECT_TRUE(withBrake) << "the ABS works on a braking";
            }
            for (const InputOnTruth &r : t.cruiseOn) {
                bool inLongDrive = false;
                // The whole run has to lie within a single drive of at least 40 minutes. A run
                // that reaches over a stop into the next drive fails, even if both drives are
                // long.
                for (const DriveTruth &drive : t.drives)
                    inLongDrive = inLongDrive
                                  || (r.start >= drive.start && r.end <= drive.end
                                      && drive.end - drive.start >= 40 * 60 * kSecond);
                EXPECT_TRUE(inLongDrive) << "cruise control on the long road legs";
            }
            // the inputs only with the ignition on; the acceleration and braking seconds only
            // on driving reports, and within a drive never above two thirds of its length
            bool driving = false;
            std::int64_t counted = 0;
            for (std::size_t i = 0; i < ev.size(); ++i) {
                const EventRecord &e = ev[i];
                if (e.Wejscia & (kBrake | kThrottle | kCruise | kAbs)) {
                    EXPECT_TRUE(e.Wejscia & 1);
                }
                // This is checked before the report's own drive state is taken over below. The
                // seconds on a report belong to the interval that it ends, so the report that
                // closes a drive may still carry some, while the one that opens it may not.
                if (e.Licznik492 || e.Licznik494) {
                    EXPECT_TRUE(driving);
                    counted += e.Licznik492 + e.Licznik494;
                }
                if (e.Flagi1 & flag1::DriveStated)
                    driving = e.Flagi1 & flag1::Driving;
            }
            std::int64_t drivingSeconds = 0;
            for (const DriveTruth &drive : t.drives)
                drivingSeconds += std::llround((drive.end - drive.start) * 86400.0);
            if (!t.night) {
                // Two thirds of the driving time with 20 s to spare, multiplied by 3 to stay in
                // whole numbers. With 600 s of driving the right side is 1260, so up to 420 s may
                // be counted.
                EXPECT_LE(counted * 3, drivingSeconds * 2 + 60);
            }
            EXPECT_EQ(counted, t.eco.accelerationSeconds + t.eco.brakingSeconds);
            throttles += int(t.throttleOn.size());
            brakes += int(t.footBrakeOn.size());
            abs += int(t.absOn.size());
            cruises += int(t.cruiseOn.size());
        }
    }
    // Totals over the whole fleet. Without them the loops above would also pass on days where no
    // input is ever switched, since empty lists agree with each other.
    EXPECT_GT(throttles, 0);
    EXPECT_GT(brakes, throttles);
    EXPECT_GT(abs, 0);
    EXPECT_GT(cruises, 0);
}

TEST(SimulationEco, EngineSpeedClassesFollowTheVehiclesThresholds)
{
    const FleetModel m(11, 12);
    std::map<int, std::int64_t> classes;
    for (const VehicleSpec &v : m.vehicles()) {
        const VehicleLimits lim = FleetModel::limits(v);
        // The limits have to rise strictly, or one of the classes between them could never be
        // reached and the chain of comparisons below would hide it.
        ASSERT_LT(lim.idleRpm, lim.lowRpm);
        ASSERT_LT(lim.lowRpm, lim.highRpm);
        ASSERT_LT(lim.highRpm, lim.maxRpm);
        for (int d = kEcoFirst; d < kEcoFirst + 7; ++d) {
            const auto &ev = m.day(v.index, d)->events;
            for (std::size_t i = 0; i < ev.size(); ++i) {
                const EventRecord &e = ev[i];
                const int rpm = e.Obroty;
                // The first condition that holds decides. With the ignition off the class is 0
                // whatever the engine speed. A speed equal to idleRpm, lowRpm or highRpm stays in
                // the lower class, but one equal to maxRpm is already class 5, as that comparison
                // is strict.
                const int expected = !(e.Wejscia & 1) || rpm <= 0 ? 0
                                     : rpm <= lim.idleRpm         ? 1
                                     : rpm <= lim.lowRpm          ? 2
                                     : rpm <= lim.highRpm         ? 3
                                     : rpm < lim.maxRpm           ? 4
                                                                  : 5;
                ASSERT_EQ(e.KategoriaB, expected) << v.index << " " << e.Czas;
                // The first event of a day has no predecessor in the list, so it must not carry
                // the mark, even if the class differs from the last one of the day before.
                EXPECT_EQ(bool(e.Flagi3 & flag3::RpmCategory),
                          i > 0 && e.KategoriaB != ev[i - 1].KategoriaB)
                        << "marked where the class changes";
                if (e.KategoriaB == 5) {
                    EXPECT_EQ(v.kind, VehicleKind::Truck) << "only the trucks rev so high";
                }
            }
            for (std::size_t c = 0; c < 6; ++c)
                classes[int(c)] += m.day(v.index, d)->truth.eco.rpmClassSeconds[c];
        }
    }
    for (int c : {2, 3, 5})
        EXPECT_GT(classes[c], 0) << c;
}

TEST(SimulationEco, StylesAreDrawnForEachDriverAndSetByATest)
{
    FleetModel m(11, 30);
    std::map<DrivingStyle, int> drawn;
    for (const VehicleSpec &v : m.vehicles())
        for (const DriverSpec &d : v.drivers)
            ++drawn[m.drivingStyle(d.id)];
    // The map's size is the number of different styles met. A driver who is listed on several
    // vehicles is counted more than once, which does not change it.
    EXPECT_EQ(drawn.size(), 3u) << "the fleet has all three styles";
    EXPECT_EQ(FleetModel(11, 30).drivingStyle(m.vehicles()[0].drivers[0].id),
              m.drivingStyle(m.vehicles()[0].drivers[0].id))
            << "the same seed, the same styles";

    // the same vehicle driven by a calm and by an aggressive driver
    int vi = 0;
    // The search stops at the first truck and counts on the fleet having one.
    while (m.vehicles()[std::size_t(vi)].kind != VehicleKind::Truck)
        ++vi;
    const std::int32_t driver = m.vehicles()[std::size_t(vi)].drivers[0].id;
    const int last = kEcoFirst + 27;
    m.setDrivingStyle(driver, DrivingStyle::Calm);
    EXPECT_EQ(m.drivingStyle(driver), DrivingStyle::Calm);
    // The period includes its last day, so this is four weeks. The figures are taken before the
    // style is changed, because later calls work with the new one.
    const EcoTruth calm = m.ecoTruthOfDriver(driver, kEcoFirst, last, vi);
    const std::string calmBytes = encodeEventStream(m.day(vi, kEcoFirst + 1)->events);
    m.setDrivingStyle(driver, DrivingStyle::Aggressive);
    const EcoTruth aggressive = m.ecoTruthOfDriver(driver, kEcoFirst, last, vi);
    // Guards the division in perMinute, which gives seconds per minute of driving: 90 s in 1800 s
    // of driving make 3.
    ASSERT_GT(calm.drivingSeconds, 0);
    // With the distance the same under both styles, the plain totals further down can be compared
    // without scaling them to the length of the drives.
    EXPECT_EQ(calm.distanceM, aggressive.distanceM) << "the same drives";
    const auto perMinute = [](const EcoTruth &t, std::int64_t s) {
        return double(s) * 60 / double(t.drivingSeconds);
    };
    EXPECT_LT(perMinute(calm, calm.accelerationSeconds + calm.brakingSeconds),
              perMinute(aggressive, aggressive.accelerationSeconds + aggressive.brakingSeconds));
    EXPECT_LT(calm.throttleShortPresses + calm.throttleLongPresses,
              aggressive.throttleShortPresses + aggressive.throttleLongPresses);
    EXPECT_GT(calm.cruiseDistanceM, aggressive.cruiseDistanceM);
    EXPECT_LT(calm.bandSeconds[3], aggressive.bandSeconds[3]) << "speeding";
    EXPECT_LT(calm.rpmClassSeconds[4] + calm.rpmClassSeconds[3],
              aggressive.rpmClassSeconds[4] + aggressive.rpmClassSeconds[3]);
    // set back: the days come out as before
    m.setDrivingStyle(driver, DrivingStyle::Calm);
    // Comparing the encoded stream covers the whole day at once. It shows that a day follows from
    // the style now set, not from the styles set in between.
    EXPECT_EQ(encodeEventStream(m.day(vi, kEcoFirst + 1)->events), calmBytes);
}

TEST(SimulationEco, TruthOfAPeriodAddsUpTheDaysAndTheDrivers)
{
    const FleetModel m(11, 12);
    const int truck = m.reliefDriverTruck();
    ASSERT_GE(truck, 0);
    const std::int32_t relief = m.vehicles()[std::size_t(truck)].drivers[0].id;
    const EcoTruth whole = m.ecoTruth(truck, kEcoFirst, kEcoFirst + kEcoDays - 1);
    EcoTruth days;
    std::int64_t drivers = 0;
    for (int d = kEcoFirst; d < kEcoFirst + kEcoDays; ++d) {
        const DayTruth &t = m.day(truck, d)->truth;
        days += t.eco;
        for (const auto &[id, f] : t.ecoByDriver)
            drivers += f.drivingSeconds;
    }
    EXPECT_EQ(whole.drivingSeconds, days.drivingSeconds);
    EXPECT_EQ(whole.brakingSeconds, days.brakingSeconds);
    // The first sum comes from the truck's total and the second from the figures by driver, so
    // driving that is credited to nobody, or to two drivers, shows here.
    EXPECT_EQ(whole.drivingSeconds, drivers) << "every driving interval has its driver";
    // the relief driver: his own truck and, on his Fridays, the one he relieves
    const EcoTruth own = m.ecoTruthOfDriver(relief, kEcoFirst, kEcoFirst + kEcoDays - 1, truck);
    const EcoTruth other = m.ecoTruthOfDriver(relief, kEcoFirst, kEcoFirst + kEcoDays - 1,
                                              m.relievedTruck());
    // Without a vehicle the figures cover all he drives. That they equal the two trucks' sum below
    // also shows that he drives no third one in this period.
    const EcoTruth both = m.ecoTruthOfDriver(relief, kEcoFirst, kEcoFirst + kEcoDays - 1);
    EXPECT_GT(own.distanceM, 0);
    EXPECT_GT(other.distanceM, 0) << "he drives the other truck on Fridays";
    EXPECT_EQ(both.distanceM, own.distanceM + other.distanceM);
    EXPECT_EQ(both.drivingSeconds, own.drivingSeconds + other.drivingSeconds);
}

TEST(SimulationEco, TheCrewOfATruckTakesTurnsAtTheWheel)
{
    FleetModel m(11, 30);
    const int vi = m.crewTruck();
    ASSERT_GE(vi, 0) << "the fleet has a truck with two drivers";
    const VehicleSpec &v = m.vehicles()[std::size_t(vi)];
    ASSERT_EQ(v.kind, VehicleKind::Truck);
    ASSERT_EQ(v.drivers.size(), 2u);
    const std::int32_t driver = v.drivers[0].id, coDriver = v.drivers[1].id;
    const int last = kEcoFirst + kEcoDays - 1;
    int turns = 0, breaks = 0;
    std::int64_t coDriving = 0;
    for (int d = kEcoFirst; d <= last; ++d) {
        const DayTruth plan = m.truth(vi, d);
        SCOPED_TRACE(d);
        if (!plan.working || plan.stops.empty()) {
            EXPECT_TRUE(plan.coDriverTurns.empty());
            continue;
        }
        // the co-driver takes over as the truck sets off after the first break (else after the
        // middle stop) and drives to the day's last switching off
        ASSERT_EQ(plan.coDriverTurns.size(), 1u);
        const WheelTurn &turn = plan.coDriverTurns[0];
        const auto brk = std::find_if(plan.stops.begin(), plan.stops.end(),
                                      [](const StopTruth &s) { return s.kind == StopKind::Break; });
        breaks += brk != plan.stops.end();
        EXPECT_EQ(turn.start,
                  brk != plan.stops.end() ? brk->end : plan.stops[(plan.stops.size() - 1) / 2].end);
        EXPECT_EQ(turn.end, plan.lastIgnitionOff);
        EXPECT_EQ(turn.driver, coDriver);
        ++turns;

        const auto day = m.day(vi, d);
        const DayTruth &t = day->truth;
        std::int64_t seconds = 0;
        bool handedOver = false;
        for (const EventRecord &e : day->events) {
            // the cards stay in their slots: the driver's first, the co-driver's second
            if (e.Id[0] != 0) {
                EXPECT_EQ(e.Id[0], driver);
                EXPECT_EQ(e.Id[1], coDriver);
            }
            const std::int32_t w = driverAtWheel(t, e);
            // this day's turn, or last night's tour's going on past midnight
            bool inTurn = e.Czas >= turn.start && e.Czas <= turn.end;
            // A tour that runs past midnight leaves events on this day that belong to the turn
            // planned the day before, so that day's turns are looked at too.
            for (const WheelTurn &y : m.truth(vi, d - 1).coDriverTurns)
                inTurn = inTurn || (e.Czas >= y.start && e.Czas <= y.end);
            // Both ends of a turn count as the co-driver's. Without a card in the first slot the
            // result has to be 0, even within a turn.
            EXPECT_EQ(w, inTurn && e.Id[0] != 0 ? coDriver : e.Id[0]) << e.Czas;
            handedOver = handedOver || w == coDriver;
        }
        EXPECT_TRUE(handedOver);
        for (const auto &[id, f] : t.ecoByDriver) {
            EXPECT_TRUE(id == driver || id == coDriver) << id;
            seconds += f.drivingSeconds;
            if (id == coDriver)
                coDriving += f.drivingSeconds;
        }
        EXPECT_EQ(seconds, t.eco.drivingSeconds) << "every driving interval has one driver";
        for (const ActivityChange &c : m.activityTimeline(vi, d))
            if (c.driverOn) {
                EXPECT_EQ(c.driver, driver);
                EXPECT_EQ(c.coDriver, coDriver);
            }
    }
    EXPECT_GT(turns, 4);
    EXPECT_GT(breaks, 0);
    EXPECT_GT(coDriving, 0);
    // Days skipped at the top of the loop added nothing to coDriving, so this also requires that
    // the co-driver has no driving on them.
    EXPECT_EQ(m.ecoTruthOfDriver(coDriver, kEcoFirst, last).drivingSeconds, coDriving);
    EXPECT_EQ(m.ecoTruthOfDriver(driver, kEcoFirst, last).drivingSeconds
                      + m.ecoTruthOfDriver(coDriver, kEcoFirst, last).drivingSeconds,
              m.ecoTruth(vi, kEcoFirst, last).drivingSeconds);

    // each one's intervals carry his own style
    const auto perMinute = [](const EcoTruth &e) {
        return double(e.accelerationSeconds + e.brakingSeconds) * 60 / double(e.drivingSeconds);
    };
    // The styles are swapped between the two passes. A difference that came from the share of the
    // route each one drives would stay the same way round and fail one of them.
    for (const bool coDriverCalm : {true, false}) {
        m.setDrivingStyle(driver, coDriverCalm ? DrivingStyle::Aggressive : DrivingStyle::Calm);
        m.setDrivingStyle(coDriver, coDriverCalm ? DrivingStyle::Calm : DrivingStyle::Aggressive);
        const EcoTruth a = m.ecoTruthOfDriver(driver, kEcoFirst, last),
                       b = m.ecoTruthOfDriver(coDriver, kEcoFirst, last);
        ASSERT_GT(a.drivingSeconds, 0);
        ASSERT_GT(b.drivingSeconds, 0);
        EXPECT_EQ(coDriverCalm, perMinute(b) < perMinute(a));
        // The shares of speeding time are compared by cross-multiplying, without a division. With
        // 20 s of 1000 for b and 30 s of 600 for a, 20 * 600 = 12000 is less than 30 * 1000 =
        // 30000, so b has the lower share.
        EXPECT_EQ(coDriverCalm,
                  b.bandSeconds[3] * a.drivingSeconds < a.bandSeconds[3] * b.drivingSeconds)
                << "speeding";
    }
}
