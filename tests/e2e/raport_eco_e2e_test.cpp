// The eco-driving report against the emulator: ten simulated vehicles over a past calendar month,
// the daily sums downloaded through the queue in the mode requested, the run, its values against
// the simulation's truth, the ranking of calm before aggressive drivers, and a second run for the
// next month reading the first run's scores from the memory.
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "ecodriving/eco/EV_EcoDriv3_OpcjeLogika.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace {

constexpr int kLuty = 46054, kKoniecLutego = 46081; // February 2026 (28 days)

class RaportEcoE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 10; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        // the vehicle list's settings as the emulator sends them
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            d.TP1 = v.kind == fleetsim::VehicleKind::Truck ? 12 : 11;
            d.KSY12 = int(std::lround(v.litresPer100km * 10)) & 0xFFFF;
            const int limit = fleetsim::FleetModel::limits(v).maxKmh;
            d.KSY7 = 50;
            d.KSY32 = (limit * 4 / 5) | (limit << 8);
            d.KSY34 = fleetsim::FleetModel::kStartDay;
            vehicles.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        names = std::make_unique<TOCacheDanychB>();
        OCacheDanychB = names.get();
        opcje = std::make_unique<TOEV_EcoDriv3_OpcjeLogika>();
        dane.CacheDanych = names.get();
        dane.Krok = [] {};
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
            dane.WyborPojazdow.push_back(v.id);
    }
    void TearDown() override
    {
        dane.Wiersze.clear();
        opcje.reset();
        OCacheDanychB = nullptr;
        names.reset();
        RaportEmulatoraTest::TearDown();
    }

    // "Wyznacz" and the callback, as the window does them, with the "Domyślny" templates.
    void run(int first, int last, bool drivers)
    {
        dane.OdbudujWiersze();
        const TZadanieSumEco z = dane.ZadanieSum(first, last, drivers, false);
        bool done = false;
        queue->DodajZadanieSum(z.Calkowite, z.Grupowe, z.Pojazdy, z.DzienOd, z.DzienDo, 0, 0, 0,
                               false, [&] { done = true; }, z.Opis, z.Kolejka);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return done; }, 300000));
        OcenaEco::TUstawieniaOceny u;
        u.Minimum = opcje->MinimalnaLiczba();
        u.Trojki = [this](int a, bool truck) { return opcje->ParametryPojazdu(a, truck); };
        dane.UstawPamiecOcen(u);
        TUstawieniaPrzebieguEco p;
        p.WagaOsob1 = opcje->WagaOsobMaxV();
        p.WagaOsob2 = opcje->WagaOsobPrzedost();
        p.WagaCiez1 = opcje->WagaCiezMaxV();
        p.WagaCiez2 = opcje->WagaCiezPrzedost();
        dane.PoPobraniuSum(p, u);
    }
    const TRekWybPojazd *row(std::int32_t sn) const
    {
        for (const auto &w : dane.Wiersze)
            if (w->SN == sn)
                return w.get();
        return nullptr;
    }

    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOEV_EcoDriv3_OpcjeLogika> opcje;
    TRaportEcoDriving3Dane dane;
};

} // namespace

TEST_F(RaportEcoE2e, AMonthOfTenVehiclesAgainstTheSimulationsTruth)
{
    // the three driving styles in turn over the vehicles' drivers
    const fleetsim::DrivingStyle styles[] = {fleetsim::DrivingStyle::Calm,
                                             fleetsim::DrivingStyle::Normal,
                                             fleetsim::DrivingStyle::Aggressive};
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        for (const fleetsim::DriverSpec &d : v.drivers)
            server->fleet().setDrivingStyle(d.id, styles[v.index % 3]);
    run(kLuty, kKoniecLutego, false);
    int checked = 0;
    ASSERT_EQ(dane.Wiersze.size(), 10u);
    std::map<fleetsim::DrivingStyle, std::vector<int>> places;
    const fleetsim::FleetModel &fleet = server->fleet();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        SCOPED_TRACE(v.name);
        const TRekWybPojazd *r = row(v.sn);
        ASSERT_NE(r, nullptr);
        const fleetsim::EcoTruth t = fleet.ecoTruth(v.index, kLuty, kKoniecLutego);
        if (r->ProcentDanych <= 70 || r->Podsumowanie.Dystans() < 1000) {
            EXPECT_LT(r->Ocena, 0) << r->ProcentDanych << " " << r->Podsumowanie.Dystans();
            continue;
        }
        // (the truth's distance of the truck whose odometer restarts is the counter's raw step)
        if (t.distanceM >= 0) {
            EXPECT_EQ(r->Podsumowanie.Dystans(), t.distanceM);
        }
        // parameter 6: the highest speed against the vehicle's limit (byte 1 of KSY32)
        const int limit = fleetsim::FleetModel::limits(v).maxKmh;
        EXPECT_NEAR(r->Parametr(6).Wartosc, t.maxSpeedKmh * 100.0 / limit, 1e-9);
        // parameter 3: the share of the driving seconds (whole minutes, less the standing time
        // with the ignition on) without accelerating or braking
        const double jazda = r->Podsumowanie.CzasJazdy(), postoj = r->Podsumowanie.CzasPostojuNaZaplonie();
        EXPECT_NEAR(jazda, t.drivingDays, 1e-6);
        const double D = 60.0 * double(Robocze::RoznicaMinut(jazda > postoj ? jazda - postoj : jazda));
        ASSERT_GT(D, 0);
        EXPECT_NEAR(r->Parametr(3).Wartosc,
                    100.0 - double(t.accelerationSeconds + t.brakingSeconds) * 100.0 / D, 1e-9);
        // parameter 9: idle minutes against the whole driving minutes
        EXPECT_NEAR(r->Parametr(9).Wartosc,
                    double(Robocze::RoznicaMinut(t.idleDays)) * 100.0
                            / double(Robocze::RoznicaMinut(t.drivingDays)),
                    1e-9);
        // points by the "Domyślny" triples of the vehicle's road share
        const auto triples = opcje->ParametryPojazdu(r->UdzialDrogowy, r->TP1 == 12);
        for (int k : {3, 6, 9})
            EXPECT_EQ(r->Parametr(k).Punkty,
                      OcenaEco::OcenaParametru(triples[std::size_t(k - 1)], r->Parametr(k).Wartosc));
        ++checked;
        if (r->Ocena >= 0 && !v.drivers.empty())
            places[fleet.drivingStyle(v.drivers.front().id)].push_back(r->Miejsce);
    }
    EXPECT_GE(checked, 6);
    // the calm drivers' vehicles rank above the aggressive ones (on average: the vehicles differ
    // in kind and templates)
    ASSERT_FALSE(places[fleetsim::DrivingStyle::Calm].empty());
    ASSERT_FALSE(places[fleetsim::DrivingStyle::Aggressive].empty());
    auto mean = [](const std::vector<int> &p) {
        return std::accumulate(p.begin(), p.end(), 0.0) / double(p.size());
    };
    EXPECT_LT(mean(places[fleetsim::DrivingStyle::Calm]),
              mean(places[fleetsim::DrivingStyle::Aggressive]));

    // the next month's run reads February's scores from the memory
    std::map<std::int32_t, double> february;
    for (const auto &w : dane.Wiersze)
        february[w->SN] = w->Ocena;
    run(kKoniecLutego + 1, kKoniecLutego + 9, false);
    for (const auto &w : dane.Wiersze) {
        if (february[w->SN] >= 0) {
            EXPECT_NEAR(w->PoprzedniaOcena, february[w->SN], 0.0005) << w->Nazwa.toStdString();
        }
    }
}

TEST_F(RaportEcoE2e, DriverModeGivesDriverRowsWithTheirVehicles)
{
    run(kLuty, kKoniecLutego, true);
    ASSERT_FALSE(dane.Wiersze.empty());
    bool twoVehicles = false;
    for (const auto &w : dane.Wiersze) {
        EXPECT_EQ(w->IdPojazdu, -1);
        EXPECT_EQ(w->TP1, 12);
        EXPECT_GT(w->KluczKierowcy, 0);
        twoVehicles = twoVehicles || w->PojazdyKierowcy.size() == 2;
    }
    EXPECT_TRUE(twoVehicles) << "the relief driver drove two trucks";
    EXPECT_EQ(dane.NazwaGrupy, "kierowców");
}
