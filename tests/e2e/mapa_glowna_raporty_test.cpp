// The main map window's "Raport eksploatacji" and "Raport przejazdów" for the period in its boxes,
// end to end against the emulator: each report window gets the window's vehicle and period and
// computes it; the operation report's summary holds the simulated day's distance and driving
// time, the trips report one drive row per simulated drive of the day.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/FleetServer.h"
#include "reporting/trips/EV_Przejazdy.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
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

class MapaRaportyZaznaczenia : public velmo::test::RaportEmulatoraTest
{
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
