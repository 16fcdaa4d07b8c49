#pragma once

// The reports against the emulator: a small simulated fleet on the emulator's "today" (2026-03-10
// at 15:30), the client logged in, the download queue on the same day and the vehicle source
// holding the fleet. Tests of the report windows derive from it.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoWiersze.h"
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/FleetServer.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <memory>
#include <vector>

namespace velmo::test {

class RaportEmulatoraTest : public ::testing::Test
{
protected:
    static constexpr int kDzien = 46091; // 2026-03-10, "today" of the emulator and of the queue

    // The fleet's size; a fixture of more vehicles overrides it.
    virtual int liczbaPojazdow() const { return 4; }
    // What a fixture changes in the emulator's options (the map server stand-in, say).
    virtual void dostosujEmulator(fleetsim::Options &) {}

    void SetUp() override
    {
        fleetsim::Options o = opcjeEmulatora(liczbaPojazdow(), 5, kDzien + 15.5 / 24);
        dostosujEmulator(o);
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDzien); });
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            d.Rejestracja = QString::fromStdString(v.plate);
            vehicles.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        TOEV_Odczyt::ustawWyborPliku({});
        glowny::TabelaObszarow.reset();
        queue.reset();
        server->stop();
    }
    // The event downloads the emulator has answered.
    std::size_t downloads() { return server->log().entriesFor("PrzeslijEventy2").size(); }
    const fleetsim::DayTruth &truth(int vi, int day) { return server->fleet().day(vi, day)->truth; }
    // A vehicle that works on every one of the days, with no night tour running into them; -1
    // when none does.
    int workingOn(int first, int last)
    {
        for (int i = 0; i < liczbaPojazdow(); ++i) {
            bool all = !truth(i, first - 1).night;
            for (int d = first; d <= last && all; ++d)
                all = truth(i, d).working && !truth(i, d).night;
            if (all)
                return i;
        }
        return -1;
    }

    // The operation report window computed for vehicle `vi` over the period, as "Wyznacz" does.
    void compute(TOEV_RaportOgolny &w, int vi, TDateTime od, TDateTime doKonca)
    {
        w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
        w.UstawOkres(od, doKonca);
        w.KasujZakonczono();
        w.bWyznaczClick();
        ASSERT_TRUE(waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    }

    TempProgramFolder dir;
    ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

// The field area rule, written out for the tests: vertices in degrees (rounded to millionths)
// projected with the cosine of their own latitude in extended precision, the shoelace terms
// summed in double, half the absolute sum (m2).
inline double PowierzchniaPolaTestu(const std::vector<fleetsim::LonLat> &v)
{
    if (v.size() < 3)
        return 0;
    const long double k = 111133.14198903813808L;
    const long double r = 3.14159265358979323846264338327950288L / 180;
    double sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::size_t j = (i + 1) % v.size();
        const long double lati = std::llround(v[i].lat * 1e6) / 1000000.0L;
        const long double loni = std::llround(v[i].lon * 1e6) / 1000000.0L;
        const long double latj = std::llround(v[j].lat * 1e6) / 1000000.0L;
        const long double lonj = std::llround(v[j].lon * 1e6) / 1000000.0L;
        const long double xi = loni * k * cosl(lati * r), yi = lati * k;
        const long double xj = lonj * k * cosl(latj * r), yj = latj * k;
        sum += double(xi * yj - xj * yi);
    }
    return std::fabs(sum / 2);
}

// The farm account's emulator: the farm fleet with its tables, and every vehicle of the account
// known to the client; the farm report tests read a week in season from kOkolo.
class FarmEmulatorTest : public RaportEmulatoraTest
{
protected:
    static constexpr int kOkolo = fleetsim::FleetModel::kStartDay + 120; // in season
    static constexpr int kDni = 7;

    void dostosujEmulator(fleetsim::Options &o) override
    {
        o.farm = true;
        o.demoTables = true;
    }
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        if (HasFatalFailure())
            return;
        velmo::ustawCzyJestPojazdSN(
                [this](std::int32_t sn) { return server->fleet().bySn(sn) != nullptr; });
    }
    void TearDown() override
    {
        velmo::ustawCzyJestPojazdSN({});
        RaportEmulatoraTest::TearDown();
    }

    // A machine's days from `od` to `doKonca` downloaded through the queue, as the
    // machine-operation report asks for them; false when the download does not end.
    bool pobierzDniMaszyny(std::int32_t sn, double od, double doKonca)
    {
        const EV_RaportOgolny::TZadanie z
                = Qarn_ROgRol_Odczyt::ZbudujZadanie(sn, od, doKonca, false, true);
        bool done = false;
        queue->DodajZadanie(
                z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu, z.Tryb,
                z.Przelicz, [&] { done = true; }, z.Opis, z.Kolejka);
        return waitPumping([&] { return done; }, 120000);
    }
    // The downloaded days read with the farm passes under `opcje` (no special days, no virtual
    // inputs); the SN the reading gives.
    static std::int32_t wczytajDniMaszyny(TOEV_Odczyt &reader,
                                          const velmo::FarmReportOptions &opcje, std::int32_t id,
                                          std::int32_t sn, double od, double doKonca)
    {
        Qarn_ROgRol_Odczyt::TStanyOdczytuPojazdow stany;
        Qarn_ROgRol_Odczyt::TParametryOdczytu par;
        par.IdPojazdu = id;
        par.Od = od;
        par.Do = doKonca;
        par.SNPojazdu = [sn](std::int32_t) { return sn; };
        par.OznaczDniSpecjalne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {};
        par.PrzetworzWejsciaWirtualne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {};
        return Qarn_ROgRol_Odczyt::WczytajZdarzenia(reader, stany, opcje, par);
    }
    // The report rows of the read events, those of the period from `od` to `doKonca` shown.
    static void wierszeMaszyny(TWierszeSzczegolow &rows, const std::vector<TRekZdarzenie> &events,
                               const velmo::FarmReportOptions &opcje, std::int32_t id,
                               std::int32_t sn, NazwyWierszySzczegolow &names, double od,
                               double doKonca)
    {
        Qarn_ROgRol_Wiersze::TKontekst ctx;
        ctx.Opcje = &opcje.Rekord;
        ctx.IdPojazdu = id;
        ctx.SN = sn;
        ctx.Nazwy = &names;
        Qarn_ROgRol_Wiersze::ZbudujListeSzczegolow(rows, events, ctx);
        Qarn_ROgRol_Wiersze::SzczegolyWOkresie(rows, doKonca, od);
    }
};

} // namespace velmo::test
