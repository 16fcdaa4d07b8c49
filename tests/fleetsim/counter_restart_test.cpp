// The fleet's one odometer counter restart, the reserve driver who drives nothing, and the
// vehicles a driver was in over a period, all from the simulation's ground truth.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// Checks results of the fleet simulation for fleets of 12 vehicles against its own ground truth.
// The odometer restart is followed from the day's truth to the one flagged event and on into the
// next day. The reserve driver is looked for in the driver stints, the vehicles' driver lists and
// one day's events. The last check goes through the backend: after init and login it compares the
// vehicles answered for a driver and a period with the stints that overlap that period.
TEST(WtGenFleetsim, OneCounterRestartOnASeededWorkingDayOfOneTruck)
{
    for (std::uint32_t seed : {5u, 7u, 11u}) {
        const FleetModel fleet(seed, 12);
        const FleetModel::CounterRestart cr = fleet.counterRestart();
        ASSERT_GE(cr.vehicleIndex, 0) << seed;
        EXPECT_EQ(fleet.vehicles()[std::size_t(cr.vehicleIndex)].kind, VehicleKind::Truck);
        const DayTruth t = fleet.day(cr.vehicleIndex, cr.day)->truth;
        ASSERT_TRUE(t.working);
        ASSERT_GT(t.counterRestart, 0) << seed;
        const auto &ev = fleet.day(cr.vehicleIndex, cr.day)->events;
        int flagged = 0;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            if (!(ev[i].Flagi1 & flag1::CounterRestart))
                continue;
            ++flagged;
            EXPECT_EQ(ev[i].Czas, t.counterRestart);
            EXPECT_EQ(ev[i].Licznik2, 0);
            // The sum below reads the event before this one, so a restart on the day's first event
            // has to stop the test here.
            ASSERT_GT(i, 0u);
            // the counter runs on from 0; the metres since the event before are the lost ones
            const std::int64_t continuous = fleet.odometerAtDayStart(cr.vehicleIndex, cr.day + 1);
            // With 500000 m before the restart, 300 m lost and 42000 m at the day's end, the next
            // day has to start at 542300 m.
            EXPECT_EQ(ev.back().Licznik2 + t.counterRestartLostM + ev[i - 1].Licznik2, continuous);
            EXPECT_GE(t.counterRestartLostM, 0);
        }
        EXPECT_EQ(flagged, 1) << seed;
        // the next day starts from the continuous counter again, and no other day restarts
        const auto &next = fleet.day(cr.vehicleIndex, cr.day + 1)->events;
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next.front().Licznik2, fleet.odometerAtDayStart(cr.vehicleIndex, cr.day + 1));
        for (int vi = 0; vi < 12; ++vi)
            for (int d = cr.day - 2; d <= cr.day + 2; ++d)
                if (vi != cr.vehicleIndex || d != cr.day) {
                    EXPECT_EQ(fleet.day(vi, d)->truth.counterRestart, 0) << vi << " " << d;
                }
    }
}

TEST(WtGenFleetsim, TheReserveDriverIsAssignedButNeverDrives)
{
    const FleetModel fleet(5, 12);
    const DriverSpec &r = fleet.reserveDriver();
    EXPECT_EQ(r.id, FleetModel::kReserveDriverId);
    EXPECT_FALSE(r.name.empty());
    EXPECT_TRUE(fleet.driverStints(r.id, FleetModel::kStartDay, 46091).empty());
    for (const VehicleSpec &v : fleet.vehicles())
        for (const DriverSpec &d : v.drivers)
            EXPECT_NE(d.id, r.id);
    const int day = 46090;
    for (int vi = 0; vi < 12; ++vi)
        for (const EventRecord &e : fleet.day(vi, day)->events)
            for (std::int32_t id : e.Id)
                ASSERT_NE(id, r.id);
}

TEST(WtGenFleetsim, VehiclesOfADriverAreThoseTheTimelineHasHimIn)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const FleetModel &fleet = b.fleet();
    const double now = fstest::fixedNow();
    struct Case
    {
        std::int32_t driver;
        double from, to;
    };
    std::vector<Case> cases;
    for (const VehicleSpec &v : fleet.vehicles())
        for (const DriverSpec &d : v.drivers)
            cases.push_back({d.id, now - 9, now - 1});
    cases.push_back({FleetModel::kReserveDriverId, now - 30, now});
    cases.push_back({fleet.vehicles()[0].drivers[0].id, now + 1, now + 3}); // the future
    for (const Case &c : cases) {
        const Answer a = b.handle(fstest::request(session, "PodajPojazdyIdentyfikatora",
                                                  {{"IDENT", std::to_string(c.driver)},
                                                   {"OKRESOD", protocolDate(c.from)},
                                                   {"OKRESDO", protocolDate(c.to)}}));
        ASSERT_EQ(a.status, 200);
        std::set<std::int32_t> expected;
        // The search starts a day early, so a stint that began before the period and reaches into
        // it is still found. The end is cut at the present, since the answer is not expected to
        // name drives still to come.
        for (const DriverStint &s :
             fleet.driverStints(c.driver, dayNumber(c.from) - 1, dayNumber(std::min(c.to, now))))
            if (s.to >= c.from && s.from <= std::min(c.to, now))
                expected.insert(fleet.vehicles()[std::size_t(s.vehicleIndex)].sn);
        std::set<std::int32_t> got;
        std::size_t pos = 0;
        // Stepping over the four characters of the tag puts pos on the first digit and also keeps
        // the next search from finding the same tag again. The set folds repeated vehicles into
        // one.
        while ((pos = a.body.find("<SN>", pos)) != std::string::npos) {
            pos += 4;
            got.insert(std::stoi(a.body.substr(pos)));
        }
        EXPECT_EQ(got, expected) << c.driver;
    }
}

} // namespace
