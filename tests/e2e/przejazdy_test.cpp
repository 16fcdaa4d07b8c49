// The trips report end to end against the emulator: a vehicle and a past three-day period,
// "Wyznacz"; the queue downloads the days from two before the start, the callback builds the
// rows, whose drives and refuellings agree with the simulation's own record. A second run within
// the cache's validity downloads nothing; three vehicles at once give a heading row each, followed
// by that vehicle's rows. The vehicle that halts inside its drives shows its stops, halts,
// speeding, border crossings, ignition rows and data gaps where the simulation put them.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/FleetServer.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/trips/EV_PrzejazdyWiersze.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;
namespace W = EV_PrzejazdyWiersze;

class Przejazdy : public velmo::test::RaportEmulatoraTest
{
protected:
    bool run(TOEV_Przejazdy &w)
    {
        w.KasujZakonczono();
        w.bWyznacz()->click();
        return velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000);
    }
};

TEST_F(Przejazdy, ThreePastDaysAgreeWithTheSimulation)
{
    const int first = kDay - 6, last = kDay - 4;
    int vi = -1;
    for (int i = 0; i < 4 && vi < 0; ++i)
        if (server->fleet().day(i, first)->truth.working)
            vi = i;
    ASSERT_GE(vi, 0);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];

    TOEV_Przejazdy w;
    w.UstawPojazd(v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    for (int d = first - 2; d <= last; ++d)
        EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(v.sn, d)))
                << d;

    std::vector<const TRekEkran *> drives, refuels;
    for (const auto &r : w.Raport().Wiersze) {
        EXPECT_GE(r->CzasStartu(), first);
        EXPECT_LE(r->CzasStartu(), last + 1);
        if (r->Rodzaj == W::Jazda || r->Rodzaj == W::Zatrzymanie)
            drives.push_back(r.get());
        else if (r->Rodzaj == W::Tankowanie)
            refuels.push_back(r.get());
    }
    const auto near = [](double a, double b) { return std::abs(a - b) < 1.5 * kSecond; };
    std::size_t truthDrives = 0;
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = server->fleet().day(vi, d)->truth;
        for (const fleetsim::DriveTruth &dr : t.drives) {
            ++truthDrives;
            const auto it = std::find_if(drives.begin(), drives.end(), [&](auto *r) {
                return near(r->CzasStartu(), dr.start);
            });
            ASSERT_NE(it, drives.end()) << "drive at " << dr.start;
            ASSERT_TRUE((*it)->MaKoniec());
            EXPECT_TRUE(near((*it)->Koniec.Czas(), dr.end)) << dr.start;
        }
        for (const fleetsim::RefuelTruth &rf : t.refuels)
            EXPECT_TRUE(std::any_of(refuels.begin(), refuels.end(),
                                    [&](auto *r) { return near(r->CzasStartu(), rf.time); }))
                    << "refuel at " << rf.time;
    }
    ASSERT_GT(truthDrives, 2u);
    EXPECT_EQ(drives.size(), truthDrives);
    // the numbers of drives and stops run on without a gap
    int lp = 0;
    for (const auto &r : w.Raport().Wiersze)
        if (r->Lp > 0) {
            EXPECT_EQ(r->Lp, ++lp);
        }

    // a second run downloads nothing and gives the same rows
    const std::size_t rows = w.Raport().Wiersze.size();
    const std::size_t before = downloads();
    ASSERT_GT(before, 0u);
    ASSERT_TRUE(run(w));
    EXPECT_EQ(downloads(), before);
    EXPECT_EQ(w.Raport().Wiersze.size(), rows);
}

TEST_F(Przejazdy, ThreeVehiclesEachUnderItsHeading)
{
    const int first = kDay - 5, last = kDay - 5;
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(server->fleet().vehicles()[std::size_t(i)].id);
    TOEV_Przejazdy w;
    w.UstawWielePojazdow(true);
    w.UstawPojazdy(ids);
    w.UstawOkres(first, last + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();
    std::vector<QString> headings;
    std::int32_t sn = 0;
    for (const auto &r : w.Raport().Wiersze) {
        if (r->Rodzaj == W::NaglowekPojazdu) {
            headings.push_back(r->Uwaga);
            sn = server->fleet().vehicles()[headings.size() - 1].sn;
            continue;
        }
        ASSERT_FALSE(headings.empty()) << "the first row is a heading";
        EXPECT_EQ(r->Start.SN(), sn) << "a row under another vehicle's heading";
    }
    ASSERT_EQ(headings.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(headings[std::size_t(i)],
                  QString::fromStdString(server->fleet().vehicles()[std::size_t(i)].name));
}

// The vehicle that halts inside its drives, over three days with a trip abroad: its stops, halts,
// speeding marks, border crossings, ignition rows and data gaps each as the simulation made them.
TEST_F(Przejazdy, StopsHaltsAlarmsBordersAndInputsAgreeWithTheSimulation)
{
    const int first = kDay - 6, last = kDay - 4, vi = 3;
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    TOEV_Przejazdy w;
    w.UstawPojazd(v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    const auto near = [](double a, double b) { return std::abs(a - b) < 1.5 * kSecond; };
    const auto &rows = w.Raport().Wiersze;
    // the row of a kind that starts at a time (and ends at another, when given)
    const auto has = [&](std::int32_t kind, double start, double end = -1) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto &r) {
            return r->Rodzaj == kind && near(r->CzasStartu(), start)
                   && (end < 0 || (r->MaKoniec() && near(r->Koniec.Czas(), end)));
        });
    };
    const auto count = [&](std::int32_t kind, double from, double to) {
        return std::count_if(rows.begin(), rows.end(), [&](const auto &r) {
            return r->Rodzaj == kind && r->CzasStartu() >= from && r->CzasStartu() < to;
        });
    };
    std::size_t halts = 0, alarms = 0, borders = 0, doors = 0;
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = server->fleet().day(vi, d)->truth;
        for (const fleetsim::StopTruth &st : t.stops)
            EXPECT_TRUE(has(W::Postoj, st.start, st.end)) << "stop at " << st.start;
        for (const fleetsim::HaltTruth &h : t.halts) {
            ++halts;
            EXPECT_TRUE(has(W::Zatrzymanie, h.start, h.end)) << "halt at " << h.start;
        }
        // a drive with a halt is shown in pieces: drive, halt, drive, end to end
        for (const fleetsim::DriveTruth &dr : t.drives) {
            double at = dr.start;
            for (const auto &r : rows)
                if ((r->Rodzaj == W::Jazda || r->Rodzaj == W::Zatrzymanie) && near(r->CzasStartu(), at)
                    && r->MaKoniec() && r->Koniec.Czas() <= dr.end + 1.5 * kSecond)
                    at = r->Koniec.Czas();
            EXPECT_TRUE(near(at, dr.end)) << "drive at " << dr.start << " covered to " << at;
        }
        for (const fleetsim::AlarmTruth &a : t.speedAlarms) {
            ++alarms;
            EXPECT_TRUE(has(W::Predkosc, a.start)) << "speeding at " << a.start;
        }
        for (const fleetsim::BorderTruth &b : t.borders) {
            ++borders;
            EXPECT_TRUE(has(b.leaving ? W::WyjazdZKraju : W::WjazdDoKraju, b.time))
                    << "border at " << b.time;
        }
        for (const fleetsim::GapTruth &g : t.gaps)
            EXPECT_EQ(count(W::BrakDanych, g.start - kSecond, g.end), 1) << "gap at " << g.start;
        // the ignition (input 1) on for each switching on of the day, from the first to the last,
        // and the cargo door (input 2) open for each opening its events report
        const auto inputOn = [&](std::int32_t line) {
            return std::count_if(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::WejscieWl && r->NumerWejscia == line && r->CzasStartu() >= d
                       && r->CzasStartu() < d + 1;
            });
        };
        EXPECT_EQ(inputOn(1), t.ignitionOnCount) << d;
        std::vector<fleetsim::EventRecord> events;
        server->fleet().events(vi, d, d + 1 - kSecond / 2, kDay, events);
        const auto openings = std::count_if(events.begin(), events.end(), [](const auto &e) {
            return (e.Flagi2 & 2u) && (e.Wejscia & 2);
        });
        EXPECT_EQ(inputOn(2), openings) << d;
        doors += std::size_t(openings);
        if (t.working) {
            EXPECT_TRUE(has(W::WejscieWl, t.firstIgnition)) << d;
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto &r) {
                return r->Rodzaj == W::WejscieWl && r->MaKoniec()
                       && near(r->Koniec.Czas(), t.lastIgnitionOff);
            })) << d;
        }
    }
    // the fixture holds every kind it checks
    EXPECT_GT(halts, 0u);
    EXPECT_GT(alarms, 0u);
    EXPECT_GT(borders, 1u);
    EXPECT_GT(doors, 0u);
}

// An area exported around a customer stop: the row of the stay in it covers the stop, within the
// reports' spacing, and names the area the server gave the events (the name cache answers with
// the id here).
TEST_F(Przejazdy, AnAreaAroundAStopGivesItsStay)
{
    const int day = kDay - 5;
    int vi = -1;
    fleetsim::StopTruth stop;
    for (int v = 0; v < 4 && vi < 0; ++v)
        for (const fleetsim::StopTruth &st : server->fleet().truth(v, day).stops)
            if (st.kind == fleetsim::StopKind::Customer && st.end - st.start > 10 * 60 * kSecond) {
                vi = v;
                stop = st;
                break;
            }
    ASSERT_GE(vi, 0);
    g.AdresSerwera = dx.AdresXML();
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    QDir().mkpath(g.KatalogBaz);
    TOEdycjaObszarow areas;
    areas.CzasyTransmisji = {2, 2, 2, 10};
    areas.Dialog = [] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = QStringLiteral("Klient Wola");
        d.Serwerowy = true;
        return d;
    };
    const std::int32_t x = std::int32_t(std::lround(stop.lon * 1e6));
    const std::int32_t y = std::int32_t(std::lround(stop.lat * 1e6));
    const std::vector<velmo::MicroPoint> corners = {{x - 4500, y},        {x - 2200, y + 2700},
                                                    {x + 2200, y + 2700}, {x + 4500, y},
                                                    {x + 2200, y - 2700}, {x - 2200, y - 2700}};
    areas.NowyObszar(&corners, 0, 0, 0, 0);
    const TRekObszary *a = areas.TabelaObszarow->ObszarWgNazwy(QStringLiteral("Klient Wola"));
    ASSERT_TRUE(a && a->IDSRV > 0) << "the export gave the area its server id";

    TOEV_Przejazdy w;
    w.Raport().Uslugi.NazwaObszaru = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    w.UstawPojazd(server->fleet().vehicles()[std::size_t(vi)].id);
    w.UstawOkres(day, day + 86399 * kSecond);
    ASSERT_TRUE(run(w));
    const auto it = std::find_if(w.Raport().Wiersze.begin(), w.Raport().Wiersze.end(),
                                 [](const auto &r) { return r->Rodzaj == W::Obszar; });
    ASSERT_NE(it, w.Raport().Wiersze.end());
    const TRekEkran &r = **it;
    EXPECT_EQ(r.Nazwa, QStringLiteral("Obszar %1").arg(a->IDSRV));
    EXPECT_LE(r.CzasStartu(), stop.start + kSecond / 2);
    EXPECT_GT(r.CzasStartu(), stop.start - 5 * 60 * kSecond);
    ASSERT_TRUE(r.MaKoniec());
    EXPECT_GE(r.Koniec.Czas(), stop.end - kSecond / 2);
    EXPECT_LT(r.Koniec.Czas(), stop.end + 5 * 60 * kSecond);
}

TEST_F(Przejazdy, ChecksStopTheRunWithTheirTexts)
{
    TOEV_Przejazdy w;
    w.UstawOkres(kDay - 5, kDay - 4);
    const std::size_t before = downloads();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !ui->messages().isEmpty(); }, 10000));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Proszę wybrać pojazd")});
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_EQ(downloads(), before) << "nothing asked of the server";
}

} // namespace
