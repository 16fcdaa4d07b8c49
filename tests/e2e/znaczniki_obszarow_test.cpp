// The areas of an account in its downloaded days: an area the area editor exports around a
// simulated customer stop comes back as the events' area mark over the stop, with the change bit
// at the entry and at the exit, in the day file the download queue writes; the visits report over
// those days gives one visit of the stop's times with the driver the simulation logged in.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/FleetServer.h"
#include "maps/EdycjaObszarow.h"
#include "reporting/EV_RpOdwiedzinObs.h"
#include "platform/ScriptedUiServices.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

using namespace velmo;
using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, the emulator's "today"
constexpr double kSec = 1.0 / 86400;

class AreaMarksInDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(
                velmo::test::opcjeEmulatora(3, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.AdresSerwera = dx.AdresXML();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        setUi(&ui);
        areas = std::make_unique<TOEdycjaObszarow>();
        areas->CzasyTransmisji = {2, 2, 2, 10};
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
    }
    void TearDown() override
    {
        queue.reset();
        areas.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
        server->stop();
    }
    // A server area drawn as a polygon through the editor's new-area operation; its server id.
    std::int32_t exportPolygon(const QString &name, const std::vector<MicroPoint> &corners)
    {
        areas->Dialog = [=] {
            TWynikNowegoObszaru d;
            d.Wynik = 1;
            d.Nazwa = name;
            d.Serwerowy = true;
            return d;
        };
        areas->NowyObszar(&corners, 0, 0, 0, 0);
        const TRekObszary *a = areas->TabelaObszarow->ObszarWgNazwy(name);
        return a ? a->IDSRV : 0;
    }
    std::vector<TRekZdarzenie> downloadedDay(std::int32_t sn, int day)
    {
        bool called = false;
        queue->DodajZadanie(
                QByteArray::number(sn), day, day, 0, 0, 0, false, [&] { called = true; },
                QStringLiteral("Wizyty"), 1);
        EXPECT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));
        QFile f(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn, day));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        std::vector<TRekZdarzenie> out(std::size_t(bytes.size()) / TRekZdarzenie().bajty.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            std::memcpy(out[i].bajty.data(), bytes.constData() + i * out[i].bajty.size(),
                        out[i].bajty.size());
        return out;
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    ScriptedUiServices ui;
    std::unique_ptr<TOEdycjaObszarow> areas;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

bool holds(const TRekZdarzenie &e, std::int32_t id)
{
    for (int i = 1; i <= 4; ++i)
        if (e.Obszar(i) == id)
            return true;
    return false;
}

} // namespace

TEST_F(AreaMarksInDays, AnExportedAreaMarksTheStopItSurrounds)
{
    // a customer stop of the simulation on the day before "today"
    const int day = kDay - 1;
    int vi = -1;
    fleetsim::StopTruth stop;
    for (int v = 0; v < 3 && vi < 0; ++v)
        for (const fleetsim::StopTruth &s : server->fleet().truth(v, day).stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * 60 * kSec) {
                vi = v;
                stop = s;
                break;
            }
    ASSERT_GE(vi, 0);
    // a hexagon of about 300 m around it
    const std::int32_t x = std::int32_t(std::lround(stop.lon * 1e6));
    const std::int32_t y = std::int32_t(std::lround(stop.lat * 1e6));
    const std::int32_t id
            = exportPolygon(QStringLiteral("Klient przy postoju"), {{x - 4500, y},
                                                                    {x - 2200, y + 2700},
                                                                    {x + 2200, y + 2700},
                                                                    {x + 4500, y},
                                                                    {x + 2200, y - 2700},
                                                                    {x - 2200, y - 2700}});
    ASSERT_GT(id, 0) << "the export gave the area its server id";

    const std::int32_t sn = server->fleet().vehicles()[std::size_t(vi)].sn;
    const std::vector<TRekZdarzenie> ev = downloadedDay(sn, day);
    ASSERT_GT(ev.size(), 20u);
    int entries = 0, exits = 0;
    double entry = 0, exit = 0;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const TRekZdarzenie &e = ev[i];
        const bool in = holds(e, id);
        if (e.Czas() >= stop.start - kSec / 2 && e.Czas() < stop.end - kSec / 2) {
            EXPECT_TRUE(in) << "every report of the stop holds the area: " << i;
        }
        const bool before = i > 0 && holds(ev[i - 1], id);
        if (in != before) {
            EXPECT_TRUE(e.Flaga1(14)) << "the set changes here: " << i;
            if (in && !entries++)
                entry = e.Czas();
            if (!in && !exits++)
                exit = e.Czas();
        }
    }
    // entered on the way in, left on the way out, within the reports' spacing of the stop
    EXPECT_GE(entries, 1);
    EXPECT_GE(exits, 1);
    EXPECT_LE(entry, stop.start + kSec / 2);
    EXPECT_GT(entry, stop.start - 5 * 60 * kSec);
    EXPECT_GE(exit, stop.end - kSec / 2);
    EXPECT_LT(exit, stop.end + 5 * 60 * kSec);
}

TEST_F(AreaMarksInDays, TheVisitsReportGivesTheStopAsAVisitWithItsDriver)
{
    const int day = kDay - 1;
    int vi = -1;
    fleetsim::StopTruth stop;
    for (int v = 0; v < 3 && vi < 0; ++v)
        for (const fleetsim::StopTruth &s : server->fleet().truth(v, day).stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * 60 * kSec
                && s.start > day + 0.1 && server->fleet().driverAt(v, (s.start + s.end) / 2)) {
                vi = v;
                stop = s;
                break;
            }
    ASSERT_GE(vi, 0);
    const std::int32_t x = std::int32_t(std::lround(stop.lon * 1e6));
    const std::int32_t y = std::int32_t(std::lround(stop.lat * 1e6));
    const std::int32_t id = exportPolygon(QStringLiteral("Klient przy postoju"),
                                          {{x - 4500, y}, {x - 2200, y + 2700}, {x + 2200, y + 2700},
                                           {x + 4500, y}, {x + 2200, y - 2700}, {x - 2200, y - 2700}});
    ASSERT_GT(id, 0);
    const fleetsim::VehicleSpec &veh = server->fleet().vehicles()[std::size_t(vi)];

    // the report's queued download: the period's days and the two before it, queue 1
    const EV_RaportOgolny::TZadanie z = EV_RpOdwiedzinObs::ZbudujZadanie({veh.sn}, day, day, false);
    EXPECT_EQ(z.Kolejka, 1);
    EXPECT_EQ(z.DzienOd, day - 2);
    bool called = false;
    queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu, z.Tryb,
                        z.Przelicz, [&] { called = true; }, z.Opis, z.Kolejka);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));

    EV_RpOdwiedzinObs::TRaportWizyt r;
    r.WejsciaWirtualne = false;
    r.ZrodloLicznika = [] { return 1; };
    r.Teraz = [] { return kDay + 15.5 / 24; };
    r.SNPojazdu = [&veh](std::int32_t) { return veh.sn; };
    r.NazwaPojazdu = [](std::int32_t) { return QStringLiteral("Pojazd"); };
    r.NazwaObszaru = [](std::int32_t a) { return QStringLiteral("Obszar %1").arg(a); };
    // the names of the simulation's drivers by the ids its devices report
    r.NazwaKierowcy = [&veh](std::int32_t, std::int32_t k) {
        for (const fleetsim::DriverSpec &d : veh.drivers)
            if (d.id == k)
                return QString::fromStdString(d.name);
        return QStringLiteral("?%1").arg(k);
    };
    r.WybraneObszary = {id};
    r.Szczegoly = true;
    r.WybranePojazdy = {veh.id};
    r.Od = day;
    r.Do = day + 0.99;
    ASSERT_TRUE(r.bWyznaczClick());
    std::vector<const TRekWizyta *> visits;
    for (const auto &w : r.Wiersze)
        if (w->Rodzaj == TRekWizyta::Wizyta)
            visits.push_back(w.get());
    ASSERT_EQ(visits.size(), 1u);
    const TRekWizyta &v = *visits.front();
    EXPECT_EQ(v.IdObszaru, id);
    EXPECT_FALSE(v.BezWyjazdu);
    EXPECT_LE(v.Wjazd, stop.start + kSec / 2);
    EXPECT_GT(v.Wjazd, stop.start - 5 * 60 * kSec);
    EXPECT_GE(v.Wjazd + v.CzasPobytu, stop.end - kSec / 2);
    EXPECT_LT(v.Wjazd + v.CzasPobytu, stop.end + 5 * 60 * kSec);
    const fleetsim::DriverSpec *d = server->fleet().driverAt(vi, (stop.start + stop.end) / 2);
    ASSERT_TRUE(d);
    EXPECT_TRUE(v.Kierowcy.contains(QString::fromStdString(d->name))) << v.Kierowcy.toStdString();
}
