// A new demo account as a new user meets it: the first area download brings the fleet's town
// zones and depots, the current stays name the areas the vehicles stand in, and the zone alarm
// views find the alarms the account's first rules raise over the simulated days, checked against
// the simulation's ground truth (its refuels, its parked nights).
#include "e2e/ServerE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"
#include "server/ZrodloPojazdow.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <set>

using namespace velmo;
using Strefy_RaportHist::TRekAlarmStrefy;

namespace {

constexpr int kDay = 46091; // 2026-03-10, a Tuesday
constexpr double kMin = 1.0 / 1440, kSek = 1.0 / 86400;
// a parked device reports every half hour: an alarm lands on the first report past its moment
constexpr double kOdstepPostoju = 31 * kMin;

class DemoAccountE2e : public velmo::test::TablesServerTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override
    {
        o.vehicles = 8;
        o.sessionSeed = 7;
        o.demoTables = true;
        o.clock = [this] {
            return simNow.load();
        };
    }
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui);
        velmo::test::ustawPojazdyEmulatora(*server);
        ustawCzyJestPojazdSN(
                [this](std::int32_t sn) { return server->fleet().bySn(sn) != nullptr; });
        names = std::make_unique<TOCacheDanychB>();
    }
    void TearDown() override
    {
        edycja.reset();
        names.reset();
        ustawCzyJestPojazdSN({});
        ustawZrodloPojazdow(nullptr);
        glowny::TabelaObszarow.reset();
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    const fleetsim::VehicleSpec &vehicle(int i) const
    {
        return server->fleet().vehicles()[std::size_t(i)];
    }
    fleetsim::DayTruth truth(int vi, int day) const { return server->fleet().truth(vi, day); }
    void pobierzObszary()
    {
        edycja = std::make_unique<TOEdycjaObszarow>();
        edycja->CzasyTransmisji = {2, 2, 2, 10};
        ui.queueYesNo(true); // the download's confirmation
        ASSERT_TRUE(edycja->PobierzObszaryZSerwera(false));
    }
    // The history window's rows of the vehicle over the days, as "Wyznacz" makes them, with the
    // alarm's text.
    std::vector<std::pair<QString, double>> history(int vi, int from, int to)
    {
        TOStrefy_RaportHist w;
        w.UstawPojazdy({vehicle(vi).id});
        w.UstawOkres(from, to);
        w.Button2Click();
        std::vector<std::pair<QString, double>> out;
        for (int i = 1; i < w.Raport().LiczbaWierszySiatki(); ++i) {
            TKomorkaDruku k;
            w.Raport().Komorka(Strefy_RaportHist::kAlarm, i, k);
            out.emplace_back(k.Tekst, w.Raport().WierszSiatki(i)->Poczatek->Czas);
        }
        return out;
    }
    // A van's or a car's night at its depot between two working days of the first vehicles with
    // zone rules: the vehicle, the end of the evening's last drive and the morning's first
    // ignition.
    bool parkedNight(int &vi, double &evening, double &morning) const
    {
        for (int d = kDay - 1; d > kDay - 15; --d)
            for (vi = 0; vi < fleetsim::kDemoZoneVehicles; ++vi) {
                if (vehicle(vi).kind == fleetsim::VehicleKind::Truck)
                    continue;
                const fleetsim::DayTruth before = truth(vi, d - 1), after = truth(vi, d);
                if (before.working && after.working && !before.night && !before.drives.empty()
                    && after.firstIgnition > 0) {
                    // the standstill from the stop that ended the day's last drive
                    evening = before.drives.back().end;
                    morning = after.firstIgnition;
                    if (morning - evening > 3.0 / 24)
                        return true;
                }
            }
        return false;
    }

    static std::string opis(const std::vector<std::pair<QString, double>> &rows)
    {
        std::string t;
        for (const auto &[text, at] : rows)
            t += text.toStdString() + " " + std::to_string(at) + "; ";
        return t;
    }

    std::atomic<double> simNow{kDay + 15.5 / 24};
    ScriptedUiServices ui;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEdycjaObszarow> edycja;
};

} // namespace

TEST_F(DemoAccountE2e, TheFirstAreaDownloadBringsTheTownZonesAndTheDepots)
{
    pobierzObszary();
    ASSERT_TRUE(edycja->TabelaObszarow);
    const TOBXML_Obszary &t = *edycja->TabelaObszarow;
    // what the simulation marks its events with: every town's zone, every home town's depot
    std::map<std::int32_t, std::pair<QString, fleetsim::LonLat>> expected;
    const auto townList = fleetsim::towns();
    for (std::size_t i = 0; i < townList.size(); ++i)
        expected[fleetsim::simulationZoneAreaId(int(i))]
                = {QStringLiteral("Strefa ") + QString::fromUtf8(townList[i].name),
                   {townList[i].lon, townList[i].lat}};
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        expected[fleetsim::simulationDepotAreaId(v.homeTown)] = {
                QStringLiteral("Baza ") + QString::fromUtf8(townList[std::size_t(v.homeTown)].name),
                {v.depotLon, v.depotLat}};
    EXPECT_EQ(t.LiczbaRekordow(), int(expected.size()));
    for (const auto &[id, e] : expected) {
        SCOPED_TRACE(id);
        const TRekObszary *a = t.ObszarWgIdSerwera(id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->NZ, e.first);
        EXPECT_EQ(a->L1 & 1, 1) << "a server area";
        EXPECT_GE(a->WW.size(), 3u) << "a polygon";
        EXPECT_LT(a->X1, e.second.lon);
        EXPECT_GT(a->X2, e.second.lon);
        EXPECT_LT(a->Y1, e.second.lat);
        EXPECT_GT(a->Y2, e.second.lat);
    }
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), expected.size());
}

TEST_F(DemoAccountE2e, TheZoneViewsFindTheAlarmsOfTheFirstRules)
{
    pobierzObszary();

    // the refuel rule of each of the first vehicles: an alarm at every simulated refuel of its
    // litres, found in the history
    std::optional<std::pair<int, fleetsim::RefuelTruth>> refuel;
    int refuelDay = 0;
    for (int d = kDay - 1; d > kDay - 30 && !refuel; --d)
        for (int vi = 0; vi < fleetsim::kDemoZoneVehicles && !refuel; ++vi)
            for (const fleetsim::RefuelTruth &r : truth(vi, d).refuels)
                if (r.litres >= fleetsim::kDemoRefuelLitres + 1 && !refuel) {
                    refuel = {vi, r};
                    refuelDay = d;
                }
    ASSERT_TRUE(refuel);
    const auto rows = history(refuel->first, refuelDay, refuelDay);
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [&](const auto &r) {
                               return r.first == QStringLiteral("Tankowanie")
                                      && std::abs(r.second - refuel->second.time) < kSek;
                           }),
              rows.end())
            << "the refuel's alarm";

    // the standstill rule: a night parked at the depot in the home town raises the alarm an hour
    // after the evening's switching off, and the current view shows it until the morning
    int vi = 0;
    double evening = 0, morning = 0;
    ASSERT_TRUE(parkedNight(vi, evening, morning));
    const double alarm = evening + fleetsim::kDemoStandstillMinutes * kMin;
    const auto night = history(vi, int(std::floor(evening)), int(std::floor(morning)));
    EXPECT_NE(std::find_if(night.begin(), night.end(),
                           [&](const auto &r) {
                               return r.first == QStringLiteral("Przekroczono czas bezruchu")
                                      && r.second >= alarm - kSek
                                      && r.second <= alarm + kOdstepPostoju;
                           }),
              night.end())
            << "the standstill's alarm an hour after " << evening << ": " << opis(night);

    simNow = morning - 20 * kMin;
    TOStrefy_RaportAkt w;
    auto &l = w.Logika();
    EXPECT_TRUE(l.OdswiezAlarmy());
    bool shown = false;
    for (int r = 1; r <= int(l.Alarmy().size()); ++r)
        if (l.Posortowany(r - 1)->IdPojazdu == vehicle(vi).id
            && l.TekstAlarmu(3, r) == QStringLiteral("Przekroczono czas bezruchu"))
            shown = true;
    EXPECT_TRUE(shown) << "the night's standstill in the current view";

    // the current stays: the vehicle stands in its depot within its town's zone (its position
    // the simulation's, as the last reports give it)
    l.Uslugi.Pozycje = [&](const std::vector<std::int32_t> &ids) {
        std::vector<Strefy_RaportAkt::TStrefyRaportAkt::TPozycja> out;
        for (std::int32_t id : ids)
            if (const auto e
                = server->fleet().currentEvent(server->fleet().byId(id)->index, simNow))
                out.push_back({id, e->Czas, e->Dlugosc, e->Szerokosc});
        return out;
    };
    l.UstawPobyty(std::vector<std::int32_t>{vehicle(vi).id});
    l.OdswiezPobyty();
    ASSERT_EQ(l.Pobyty().size(), 1u);
    const QString town
            = QString::fromUtf8(fleetsim::towns()[std::size_t(vehicle(vi).homeTown)].name);
    EXPECT_TRUE(l.Pobyty()[0].Obszary.contains(QStringLiteral("Baza ") + town))
            << l.Pobyty()[0].Obszary.toStdString();
    EXPECT_TRUE(l.Pobyty()[0].Obszary.contains(QStringLiteral("Strefa ") + town));
}
