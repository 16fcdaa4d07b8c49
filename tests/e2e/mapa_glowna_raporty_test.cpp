// The main map window's "Raport eksploatacji" and "Raport przejazdów" for the period in its boxes,
// end to end against the emulator: each report window gets the window's vehicle and period and
// computes it; the operation report's summary holds the simulated day's distance and driving
// time, the trips report one drive row per simulated drive of the day.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/FleetServer.h"
#include "reporting/EV_Przejazdy.h"
#include "reporting/EV_PrzejazdyWiersze.h"
#include "reporting/ui/EV_Przejazdy.h"
#include "reporting/ui/EV_RaportOgolny.h"
#include "reporting/ui/MXGlowneMapa.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kEndOfDay = 86399.0 / 86400.0;

class MapaRaportyZaznaczenia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(4, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            vehicles.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        TOEV_Odczyt::ustawWyborPliku({});
        queue.reset();
        server->stop();
    }
    std::size_t downloads() { return server->log().entriesFor("PrzeslijEventy2").size(); }
    const fleetsim::DayTruth &truth(int vi, int day) { return server->fleet().day(vi, day)->truth; }
    // A vehicle that works on every one of the days, with no night tour running into them.
    int workingOn(int first, int last)
    {
        for (int i = 0; i < 4; ++i) {
            bool all = !truth(i, first - 1).night;
            for (int d = first; d <= last && all; ++d)
                all = truth(i, d).working && !truth(i, d).night;
            if (all)
                return i;
        }
        return -1;
    }
    void compute(TOEV_RaportOgolny &w, int vi, TDateTime od, TDateTime doKonca)
    {
        w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
        w.UstawOkres(od, doKonca);
        w.KasujZakonczono();
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    }

    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

} // namespace

TEST_F(MapaRaportyZaznaczenia, TheOperationReportOfTheBoxesComputesThatPeriod)
{
    int day = kDay - 2, vi = -1;
    while (vi < 0 && --day > kDay - 8)
        vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    TOMXGlowneMapa okno;
    okno.UstawPojazd(v.id);
    // a day in the boxes, wider than what the window loaded
    okno.UstawOkres(day, day + kEndOfDay);
    ASSERT_EQ(ORaportOgolny, nullptr);
    okno.Raporteksploatacji1Click();
    ASSERT_NE(ORaportOgolny, nullptr);
    TOEV_RaportOgolny &w = *ORaportOgolny;
    EXPECT_EQ(w.IdPojazdu(), v.id);
    EXPECT_NEAR(w.Od(), double(day), 1.0 / 1440);
    EXPECT_NEAR(w.Do(), day + kEndOfDay, 1.0 / 1440);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    const fleetsim::DayTruth &t = truth(vi, day);
    const TRekEV_PodsumowanieOgolne &s = w.raport().Podsumowanie;
    EXPECT_NEAR(s.Dystans(), double(t.distanceM), 1000);
    EXPECT_NEAR(s.CzasJazdy() * 86400.0, double(t.drivingSeconds), 2.0 * double(t.drives.size()));
    delete ORaportOgolny;
}

TEST_F(MapaRaportyZaznaczenia, TheTripsReportOfTheBoxesComputesThatPeriodForOneVehicle)
{
    int day = kDay - 2, vi = -1;
    while (vi < 0 && --day > kDay - 8)
        vi = workingOn(day, day);
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    TOMXGlowneMapa okno;
    okno.UstawPojazd(v.id);
    okno.UstawOkres(day, day + kEndOfDay);
    ASSERT_EQ(OEV_Przejazdy, nullptr);
    okno.Raportprzejazdw1Click();
    ASSERT_NE(OEV_Przejazdy, nullptr);
    TOEV_Przejazdy &w = *OEV_Przejazdy;
    EXPECT_FALSE(w.WielePojazdow());
    EXPECT_EQ(w.IdPojazdu(), v.id);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    namespace W = EV_PrzejazdyWiersze;
    // every simulated drive of the day is a drive row of the report, and nothing outside the day
    for (const auto &r : w.Raport().Wiersze)
        EXPECT_GE(r->CzasStartu(), double(day) - 1.0 / 86400);
    for (const fleetsim::DriveTruth &dr : truth(vi, day).drives)
        EXPECT_TRUE(std::any_of(w.Raport().Wiersze.begin(), w.Raport().Wiersze.end(),
                                [&](const auto &r) {
                                    return (r->Rodzaj == W::Jazda || r->Rodzaj == W::Zatrzymanie)
                                           && std::abs(r->CzasStartu() - dr.start) < 1.5 / 86400;
                                }))
                << "drive at " << dr.start;
    delete OEV_Przejazdy;
}
