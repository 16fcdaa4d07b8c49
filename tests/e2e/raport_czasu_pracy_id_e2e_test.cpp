// "Raport czasu pracy (identyfikacja)" against the emulator over loopback, through the program's
// own services: the per-driver daily sums of a month downloaded on the report queue and read from
// the cache, every row's log-in, log-out, work time and distance against what the simulation says
// each driver at the wheel did, and a tour through the night carried over to the next day.
#include "costs/ui/RaportCzasuPracyId.h"

#include "core/DateTime.h"
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PodsumowanieOgolne.h"
#include "fleetsim/Simulation.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

using namespace velmo;

constexpr double kRcpeSecond = 1.0 / 86400;

class RaportCzasuPracyIdE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 6; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        glowny::TabelaKierowcow = std::make_shared<TOBXML_Kierowcy>();
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            for (const fleetsim::DriverSpec &k : v.drivers) {
                if (glowny::TabelaKierowcow->KierowcaWgId(k.id))
                    continue;
                auto r = glowny::TabelaKierowcow->NowyRekord();
                r->I_ID = k.id;
                r->XID = k.id;
                const QStringList n = QString::fromStdString(k.name).split(u' ');
                r->S_NZ = n.value(0);
                r->S_NW = n.value(1);
                glowny::TabelaKierowcow->Dodaj(std::move(r));
            }
        glowny::TabelaKierowcow->Sortuj();
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
    }
    void TearDown() override
    {
        w.reset();
        OCacheDanychB = nullptr;
        names.reset();
        glowny::TabelaKierowcow.reset();
        RaportEmulatoraTest::TearDown();
    }

    // The window with the whole fleet over the days, "Wyznacz" and its download through the
    // program's queue.
    void compute(int first, int last)
    {
        w = std::make_unique<TOEV_RaportDallas2>(nullptr);
        std::vector<std::int32_t> ids;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            ids.push_back(v.id);
        w->UstawPojazdy(ids);
        w->UstawOkres(first, last);
        w->bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([this] { return !w->Zajety(); }, 240000));
    }

    // What each driver at the wheel did in a vehicle on a day, as the simulation says: his first
    // moment (his first event) and his last (the event that ends his last run: the next driver's
    // first, or the day's last), his driving and his distance.
    struct Did
    {
        double first = 0, last = 0, driving = 0;
        std::int64_t metres = 0;
    };
    std::map<std::int32_t, Did> driversOf(int vi, int day)
    {
        const auto d = server->fleet().day(vi, day);
        const auto &ev = d->events;
        std::map<std::int32_t, Did> out;
        for (std::size_t i = 0; i < ev.size();) {
            const std::int32_t id = fleetsim::driverAtWheel(d->truth, ev[i]);
            std::size_t j = i + 1;
            while (j < ev.size() && fleetsim::driverAtWheel(d->truth, ev[j]) == id)
                ++j;
            if (id > 0) {
                const bool seen = out.count(id) > 0;
                Did &x = out[id];
                if (!seen)
                    x.first = ev[i].Czas;
                x.last = ev[std::min(j, ev.size() - 1)].Czas;
            }
            i = j;
        }
        for (const auto &[id, eco] : d->truth.ecoByDriver)
            if (auto it = out.find(id); it != out.end()) {
                it->second.driving = eco.drivingDays;
                it->second.metres = eco.distanceM;
            }
        return out;
    }

    const TRekEkranDallas *row(std::int32_t vehicleId, std::int32_t driver, int day) const
    {
        const TDXGridDataSource_RekEkran &rows = w->Wiersze();
        for (int i = 0; i < rows.Count(); ++i)
            if (rows.Row(i).IdPojazdu == vehicleId && rows.Row(i).Identyfikator == driver
                && rows.Row(i).Dzien == day)
                return &rows.Row(i);
        return nullptr;
    }

    static double timeOfDay(double t) { return t - std::floor(t); }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_RaportDallas2> w;
};

} // namespace

TEST_F(RaportCzasuPracyIdE2e, AMonthOfTheSimulatedDriversGivesEachHisOwnDays)
{
    const int first = kDzien - 30, last = kDzien - 1;
    compute(first, last);
    const fleetsim::FleetModel &fleet = server->fleet();
    std::map<std::tuple<std::int32_t, std::int32_t, int>, Did> want;
    // the driver at the wheel when a tour through the night passes midnight: his log-out of the
    // day and his log-in of the next are the carry-over's (the test below)
    std::set<std::tuple<std::int32_t, std::int32_t, int>> logoutAtMidnight, loginAtMidnight;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        for (int d = first; d <= last; ++d) {
            for (const auto &[id, did] : driversOf(v.index, d))
                want[{v.id, id, d}] = did;
            const auto day = fleet.day(v.index, d);
            if (day->truth.night && !day->events.empty()) {
                const std::int32_t id = fleetsim::driverAtWheel(day->truth, day->events.back());
                logoutAtMidnight.insert({v.id, id, d});
                loginAtMidnight.insert({v.id, id, d + 1});
            }
        }
    ASSERT_GT(want.size(), 60u);
    // a night tour on the period's last day carries its driver over into the next day: a row
    // that logs in at 00:00:00 and has no log-out of its own
    int carriedOut = 0;
    for (const auto &[vehicleId, driver, day] : loginAtMidnight)
        if (!want.count({vehicleId, driver, day})) {
            ++carriedOut;
            const TRekEkranDallas *r = row(vehicleId, driver, day);
            ASSERT_NE(r, nullptr) << "the carry-over row of vehicle " << vehicleId;
            EXPECT_EQ(r->Zalogowanie, 0);
            EXPECT_EQ(r->Wylogowanie, -1);
        }
    // one row per driver, vehicle and day, nothing else
    EXPECT_EQ(w->Wiersze().Count(), int(want.size()) + carriedOut);
    const fleetsim::FleetModel::CounterRestart restart = fleet.counterRestart();
    int crewDays = 0;
    std::map<std::pair<std::int32_t, int>, int> driversPerVehicleDay;
    for (const auto &[key, did] : want) {
        const auto [vehicleId, driver, day] = key;
        const TRekEkranDallas *r = row(vehicleId, driver, day);
        const std::string where = "vehicle " + std::to_string(vehicleId) + " driver "
                                  + std::to_string(driver) + " day " + std::to_string(day);
        ASSERT_NE(r, nullptr) << where;
        SCOPED_TRACE(where);
        ++driversPerVehicleDay[{vehicleId, day}];
        if (!loginAtMidnight.count(key)) {
            EXPECT_NEAR(r->Zalogowanie, timeOfDay(did.first), 0.5 * kRcpeSecond);
        }
        if (!logoutAtMidnight.count(key)) {
            EXPECT_NEAR(r->Wylogowanie, timeOfDay(did.last), 0.5 * kRcpeSecond);
        }
        EXPECT_NEAR(r->CzasPracy, did.driving, kRcpeSecond);
        const fleetsim::VehicleSpec *v = fleet.byId(vehicleId);
        if (!(v && v->index == restart.vehicleIndex && day == restart.day)) {
            EXPECT_EQ(r->Dystans, did.metres);
        }
        EXPECT_EQ(r->NazwaPojazdu, QString::fromStdString(v->name));
        EXPECT_EQ(r->NazwaKierowcy, QString::fromStdString(fleet.driverById(driver)->name));
    }
    for (const auto &[vehicleDay, n] : driversPerVehicleDay)
        crewDays += n > 1;
    // the crew's turns at the wheel give two drivers' rows of one vehicle-day
    EXPECT_GT(crewDays, 8);
}

TEST_F(RaportCzasuPracyIdE2e, ATourThroughTheNightIsCarriedOverToTheNextDay)
{
    const int first = kDzien - 30, last = kDzien - 1;
    const fleetsim::FleetModel &fleet = server->fleet();
    // a tour through the night and the driver at the wheel at midnight
    int vi = -1, day = 0;
    std::int32_t driver = 0;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        for (int d = first; d < last && vi < 0; ++d)
            if (fleet.day(v.index, d)->truth.night) {
                const auto &ev = fleet.day(v.index, d)->events;
                driver = fleetsim::driverAtWheel(fleet.day(v.index, d)->truth, ev.back());
                if (driver > 0) {
                    vi = v.index;
                    day = d;
                }
            }
    ASSERT_GE(vi, 0) << "the month has a tour through the night";
    compute(first, last);
    const std::int32_t vehicleId = fleet.vehicles()[std::size_t(vi)].id;
    const TRekEkranDallas *before = row(vehicleId, driver, day);
    const TRekEkranDallas *after = row(vehicleId, driver, day + 1);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The carry-over needs a daily sum whose last moment lies past midnight: the emulator's sum
    // of a tour through the night ends at the day's last event before midnight, and the next
    // day's sum starts at that day's first event, so the report can show no carry-over yet.
    std::vector<TRekSumaDzienna2> sums;
    const std::int32_t sn = fleet.vehicles()[std::size_t(vi)].sn;
    TOEventyToLocalCache::WczytajSumyDzienne(QByteArray::number(sn), sums, day, day, false, true,
                                             false);
    bool pastMidnight = false;
    for (const TRekSumaDzienna2 &s : sums)
        if (WorkTimeIdIdentifier(s) == driver)
            pastMidnight = dayNumber(s.Podsumowanie.Koniec()) > s.Dzien();
    if (!pastMidnight)
        GTEST_SKIP() << "the emulator's daily sum of the night tour of vehicle " << sn << " on day "
                     << day << " ends before midnight";
    EXPECT_NEAR(before->Wylogowanie, 1 - kRcpeSecond, 0.5 * kRcpeSecond);
    EXPECT_EQ(after->Zalogowanie, 0);
}
