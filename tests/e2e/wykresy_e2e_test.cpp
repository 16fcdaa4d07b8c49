// The charts' records of a simulated vehicle-day over loopback: their count and values equal the
// simulation's events of the period, and the route summary of the whole list and of the first
// drive equal the day's ground truth.
#include "costs/WykresyLogika.h"

#include "e2e/ServerE2eSupport.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/Text.h"
#include "server/NWPomocniczeSrv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace LMWykresy;

namespace {

class WykresyE2e : public velmo::test::LoggedInServerTest
{
};

TEST_F(WykresyE2e, RecordsAndRouteSummaryFollowTheSimulation)
{
    // a truck's working day with a refuel and no fuel loss
    int vi = -1, day = 0;
    // Looks back from yesterday over 14 days. The break leaves only the vehicle loop; `vi < 0`
    // then ends the search by day.
    for (int d = kDay - 1; d > kDay - 15 && vi < 0; --d)
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            const fleetsim::DayTruth t = server->fleet().truth(v.index, d);
            if (v.kind == fleetsim::VehicleKind::Truck && t.working && !t.night
                && !t.refuels.empty() && t.fuelLosses.empty() && t.abroadTown.empty()) {
                vi = v.index;
                day = d;
                break;
            }
        }
    ASSERT_GE(vi, 0) << "no truck day with a refuel";
    const fleetsim::VehicleSpec &v = vehicle(vi);
    const fleetsim::DayTruth truth = server->fleet().truth(vi, day);
    // The period ends at 23:59:00, which is 1439/1440 of the day.
    const double od = day, do_ = day + (23 * 60 + 59) / 1440.0;

    TRekordy rekordy;
    NWPomocniczeSrv::PobierzZdarzeniaBin7(v.id, od, do_, rekordy);
    std::vector<fleetsim::EventRecord> ev;
    // The same vehicle and period as the request above, so record i and event i describe the same
    // moment once the counts agree.
    server->fleet().events(vi, od, do_, kNow, ev);
    ASSERT_GT(ev.size(), 10u);
    ASSERT_EQ(rekordy.size(), ev.size());
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const fleetsim::EventRecord &e = ev[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(PobierzYLiczba(rekordy, 0, i), e.Czas, 1e-9);
        EXPECT_DOUBLE_EQ(PobierzYLiczba(rekordy, 8, i), e.Paliwo);
        // The expected speed is limited to 0..255, so 300 would be read back as 255.
        EXPECT_EQ(PobierzY(rekordy, 5, i).toInt(), std::clamp(e.Predkosc, 0, 255));
        EXPECT_DOUBLE_EQ(PobierzYLiczba(rekordy, 6, i), e.NapiecieVM);
        EXPECT_EQ(PobierzY(rekordy, 12, i).toInt(), e.Licznik2);
        EXPECT_EQ(DanaRekordu(rekordy[i], 38), fleetsim::engineSeconds(v, e));
        EXPECT_EQ(PobierzY(rekordy, 40, i).toInt(), fleetsim::engineLoadPercent(e));
        EXPECT_EQ(PobierzY(rekordy, 41, i).toInt(), fleetsim::pedalPercent(e));
        // Integer division drops the last digit: a counter of 1239 is expected as 123.
        EXPECT_EQ(PobierzY(rekordy, 19, i).toInt(), e.LicznikPaliwa / 10);
        EXPECT_EQ(PobierzY(rekordy, 14, i).toInt(), fleetsim::analogueFuelReading(v, e, 1));
        // Only the low 16 bits of the driver's number are compared: 70000 would appear as 4464.
        EXPECT_EQ(PobierzY(rekordy, 3, i).toInt(), e.Id[0] & 0xFFFF) << "driver 1";
        EXPECT_EQ(BitJazdy(rekordy[i]), (e.Wejscia & 1) != 0);
    }

    // the whole list
    const TRouteInfo r = GetRouteInfo(rekordy, 0, -1, {}, kNow);
    // The counter is in metres and the division cuts: 12999 m gives 12 km. The comparison with the
    // truth below therefore allows a whole kilometre.
    EXPECT_EQ(r.Dystans, (ev.back().Licznik2 - ev.front().Licznik2) / 1000);
    EXPECT_NEAR(double(r.Dystans), double(truth.distanceM) / 1000.0, 1.0);
    EXPECT_EQ(r.LiczbaTankowan, int(truth.refuels.size()));
    double litry = 0;
    for (const fleetsim::RefuelTruth &f : truth.refuels)
        litry += f.litres;
    // One litre of tolerance for each refuel.
    EXPECT_NEAR(r.Zatankowano, litry, 1.0 * double(truth.refuels.size()) + 0.01);
    EXPECT_NEAR(r.Zuzycie, truth.fuelUsedL, 2.0);
    // Drive time is in days, so it is turned into seconds. Only a lower bound is checked, less one
    // second.
    EXPECT_GE(r.CzasJazdy * 86400, double(truth.drivingSeconds) - 1);

    // the first drive marked as the range
    const fleetsim::DriveTruth &jazda = truth.drives.front();
    // Index of the first event at or after t, with half a second of slack so that a time rounded
    // slightly below t is still found. The events must be in time order. When none is left it
    // returns the size of the list, which the check on b rules out.
    const auto indeks = [&](double t) {
        return int(std::lower_bound(
                           ev.begin(), ev.end(), t - fleetsim::kSecond / 2,
                           [](const fleetsim::EventRecord &e, double x) { return e.Czas < x; })
                   - ev.begin());
    };
    const int a = indeks(jazda.start), b = indeks(jazda.end);
    ASSERT_LT(a, b);
    ASSERT_LT(b, int(ev.size()));
    const TRouteInfo s = GetRouteInfo(rekordy, a, b, {}, kNow);
    EXPECT_NEAR(double(s.Dystans), double(jazda.distanceM) / 1000.0, 1.0);
    // Each end may be a second off, so the length may differ by two.
    EXPECT_NEAR(s.CzasJazdy, jazda.end - jazda.start, 2 * fleetsim::kSecond);
    EXPECT_NEAR(s.CzasPoczatku, jazda.start, fleetsim::kSecond);
    EXPECT_NEAR(s.CzasKonca, jazda.end, fleetsim::kSecond);
    // Here the tenths are kept, unlike in field 19 above: counters 45120 and 45370 give 25.0.
    EXPECT_NEAR(s.ZuzycieCAN,
                (ev[std::size_t(b)].LicznikPaliwa - ev[std::size_t(a)].LicznikPaliwa) / 10.0, 1e-9);
}

} // namespace
