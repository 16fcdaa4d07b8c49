// The areas of an account in its downloaded days: an area the area editor exports around a
// simulated customer stop comes back as the events' area mark over the stop, with the change bit
// at the entry and at the exit, in the day file the download queue writes; the visits report over
// those days gives one visit of the stop's times with the driver the simulation logged in. Two
// overlapping areas end apart, a stay over midnight starts at the period's first report and a
// stay still open at the end of a historical report ends at the last loaded report. Corridors
// made from a simulated drive and the simulation's toll roads give their own visits through the
// window's queued run, and its boxes leave them out.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/TollRoads.h"
#include "maps/EdycjaObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/areavisits/EV_RpOdwiedzinObs.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Korytarze.h"
#include "tables/TabeleWspolne.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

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

    // The days the report's queued download fetches for a period of one day (queue 1).
    void downloadForReport(std::int32_t sn, int day)
    {
        const EV_RaportOgolny::TZadanie z = EV_RpOdwiedzinObs::ZbudujZadanie({sn}, day, day, false);
        ASSERT_EQ(z.Kolejka, 1);
        bool called = false;
        queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu,
                            z.Tryb, z.Przelicz, [&] { called = true; }, z.Opis, z.Kolejka);
        ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));
    }
    // A run of the report over one day of one vehicle, the moment of computation the emulator's.
    void prepare(EV_RpOdwiedzinObs::TRaportWizyt &r, const fleetsim::VehicleSpec &veh, int day)
    {
        r.WejsciaWirtualne = false;
        r.ZrodloLicznika = [] { return 1; };
        r.Teraz = [] { return kDay + 15.5 / 24; };
        r.SNPojazdu = [&veh](std::int32_t) { return veh.sn; };
        r.NazwaPojazdu = [](std::int32_t) { return QStringLiteral("Pojazd"); };
        r.NazwaObszaru = [](std::int32_t a) { return QStringLiteral("Obszar %1").arg(a); };
        r.Szczegoly = true;
        r.WybranePojazdy = {veh.id};
        r.Od = day;
        r.Do = day + 0.99;
    }
    std::vector<fleetsim::EventRecord> simulatedDay(int vi, int day)
    {
        std::vector<fleetsim::EventRecord> ev;
        server->fleet().events(vi, day, day + 1 - kSec / 2, kDay + 15.5 / 24, ev);
        return ev;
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

std::vector<MicroPoint> box(double lat, double lon, double halfLat, double halfLon)
{
    auto m = [](double d) { return std::int32_t(std::lround(d * 1e6)); };
    return {{m(lon - halfLon), m(lat - halfLat)},
            {m(lon + halfLon), m(lat - halfLat)},
            {m(lon + halfLon), m(lat + halfLat)},
            {m(lon - halfLon), m(lat + halfLat)}};
}

bool inBox(const fleetsim::EventRecord &e, double lat, double lon, double halfLat, double halfLon)
{
    return std::abs(e.Szerokosc - lat) < halfLat && std::abs(e.Dlugosc - lon) < halfLon;
}

// A stay by the simulation's own reports: the time of the report that begins a run of reports
// holding the mark and of the first one after it without (0: the run lasts to the last report).
struct Stay
{
    double entry = 0, exit = 0;
};

template<class In>
std::vector<Stay> staysOf(const std::vector<fleetsim::EventRecord> &ev, In in)
{
    std::vector<Stay> out;
    bool inside = false;
    for (const fleetsim::EventRecord &e : ev) {
        const bool now = in(e);
        if (now && !inside)
            out.push_back({e.Czas, 0});
        if (!now && inside)
            out.back().exit = e.Czas;
        inside = now;
    }
    return out;
}

std::vector<const TRekWizyta *> visitsOf(const WierszeWizyt &rows, std::int32_t id)
{
    std::vector<const TRekWizyta *> out;
    for (const auto &w : rows)
        if (w->Rodzaj == TRekWizyta::Wizyta && w->IdObszaru == id)
            out.push_back(w.get());
    std::sort(out.begin(), out.end(),
              [](const TRekWizyta *a, const TRekWizyta *b) { return a->Wjazd < b->Wjazd; });
    return out;
}

// The report's visits of one area equal the stays of the simulation's reports; the last one
// without an exit ends at `openEnd`.
void expectVisits(const std::vector<const TRekWizyta *> &visits, const std::vector<Stay> &stays,
                  double openEnd)
{
    ASSERT_EQ(visits.size(), stays.size());
    for (std::size_t i = 0; i < stays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(visits[i]->Wjazd, stays[i].entry, 1e-7);
        EXPECT_EQ(visits[i]->BezWyjazdu, stays[i].exit == 0);
        EXPECT_NEAR(visits[i]->Wjazd + visits[i]->CzasPobytu,
                    stays[i].exit == 0 ? openEnd : stays[i].exit, 1e-7);
    }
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

TEST_F(AreaMarksInDays, OverlappingAreasAStayOverMidnightAndAHistoricalStayWithoutExit)
{
    // a Wednesday six days back: the loaded span (the period and the two days after it) ends
    // before the moment of computation, so the report is historical
    const int day = kDay - 6;
    constexpr double hLat = 0.003, hLon = 0.0045;      // the home box, about 330 m each way
    constexpr double bigLat = 0.012, bigLon = 0.018;   // the box around a stop, about 1.3 km
    int vi = -1;
    fleetsim::StopTruth stop;
    std::vector<fleetsim::EventRecord> ev;
    for (int v = 0; v < 3 && vi < 0; ++v) {
        ev = simulatedDay(v, day);
        if (ev.size() < 20)
            continue;
        const fleetsim::EventRecord &first = ev.front();
        // back at the place where it stood at midnight
        if (!inBox(ev.back(), first.Szerokosc, first.Dlugosc, hLat / 2, hLon / 2))
            continue;
        for (const fleetsim::StopTruth &s : server->fleet().truth(v, day).stops)
            if (s.kind == fleetsim::StopKind::Customer && s.end - s.start > 10 * 60 * kSec
                && server->fleet().driverAt(v, (s.start + s.end) / 2)
                && (std::abs(s.lat - first.Szerokosc) > 2 * bigLat
                    || std::abs(s.lon - first.Dlugosc) > 2 * bigLon)) {
                vi = v;
                stop = s;
                break;
            }
    }
    ASSERT_GE(vi, 0) << "a vehicle that comes home after a customer";
    const fleetsim::VehicleSpec &veh = server->fleet().vehicles()[std::size_t(vi)];
    const double homeLat = ev.front().Szerokosc, homeLon = ev.front().Dlugosc;

    const std::int32_t x = std::int32_t(std::lround(stop.lon * 1e6));
    const std::int32_t y = std::int32_t(std::lround(stop.lat * 1e6));
    const std::int32_t customer = exportPolygon(
            QStringLiteral("Klient"), {{x - 4500, y}, {x - 2200, y + 2700}, {x + 2200, y + 2700},
                                      {x + 4500, y}, {x + 2200, y - 2700}, {x - 2200, y - 2700}});
    // a larger area holding the customer's, off centre: entered before it and left after it
    const std::int32_t district = exportPolygon(
            QStringLiteral("Dzielnica"), box(stop.lat + bigLat / 3, stop.lon, bigLat, bigLon));
    const std::int32_t home = exportPolygon(QStringLiteral("Baza"), box(homeLat, homeLon, hLat, hLon));
    ASSERT_GT(customer, 0);
    ASSERT_GT(district, 0);
    ASSERT_GT(home, 0);
    downloadForReport(veh.sn, day);

    EV_RpOdwiedzinObs::TRaportWizyt r;
    prepare(r, veh, day);
    ASSERT_EQ(r.Opcje.Rekord.liczba(TRekOpcjeOdwObs::MinObsT), 0);
    r.WybraneObszary = {customer, district, home};
    ASSERT_TRUE(r.bWyznaczClick());

    // the customer's area: the stop, within the reports' spacing
    const auto atCustomer = visitsOf(r.Wiersze, customer);
    ASSERT_EQ(atCustomer.size(), 1u);
    const TRekWizyta &c = *atCustomer[0];
    EXPECT_LE(c.Wjazd, stop.start + kSec / 2);
    EXPECT_GT(c.Wjazd, stop.start - 5 * 60 * kSec);
    EXPECT_GE(c.Wjazd + c.CzasPobytu, stop.end - kSec / 2);
    EXPECT_LT(c.Wjazd + c.CzasPobytu, stop.end + 5 * 60 * kSec);

    // the overlapping one keeps its own entry and exit, as the reports' positions give them
    const auto inDistrict = visitsOf(r.Wiersze, district);
    {
        SCOPED_TRACE("district");
        expectVisits(inDistrict, staysOf(ev, [&](const fleetsim::EventRecord &e) {
                         return inBox(e, stop.lat + bigLat / 3, stop.lon, bigLat, bigLon);
                     }),
                     ev.back().Czas);
    }
    const auto around = std::find_if(inDistrict.begin(), inDistrict.end(), [&](const TRekWizyta *w) {
        return w->Wjazd <= c.Wjazd && w->Wjazd + w->CzasPobytu >= c.Wjazd + c.CzasPobytu;
    });
    ASSERT_NE(around, inDistrict.end());
    EXPECT_LT((*around)->Wjazd, c.Wjazd);
    EXPECT_GT((*around)->Wjazd + (*around)->CzasPobytu, c.Wjazd + c.CzasPobytu)
            << "the larger area ends after the customer's";

    // home: inside at midnight, so the first visit starts at the period's first report; the
    // return in the evening has no exit among the loaded reports and ends at the last of them,
    // not at the moment of computation six days later
    const auto atHome = visitsOf(r.Wiersze, home);
    const std::vector<Stay> homeStays = staysOf(
            ev, [&](const fleetsim::EventRecord &e) { return inBox(e, homeLat, homeLon, hLat, hLon); });
    ASSERT_GE(homeStays.size(), 2u);
    EXPECT_EQ(homeStays.front().entry, ev.front().Czas);
    EXPECT_EQ(homeStays.back().exit, 0);
    {
        SCOPED_TRACE("home");
        expectVisits(atHome, homeStays, ev.back().Czas);
    }
    ASSERT_FALSE(atHome.empty());
    EXPECT_TRUE(atHome.back()->BezWyjazdu);
    EXPECT_LT(atHome.back()->CzasPobytu, 1.0);
}

TEST_F(AreaMarksInDays, CorridorAndTollRoadVisitsFromTheWindowsQueuedRun)
{
    // a vehicle-day of the simulation with reports on a toll road
    int vi = -1, day = 0;
    std::vector<fleetsim::EventRecord> ev;
    for (int d = kDay - 8; d < kDay && vi < 0; ++d)
        for (int v = 0; v < 3 && vi < 0; ++v) {
            ev = simulatedDay(v, d);
            if (std::any_of(ev.begin(), ev.end(), [](const auto &e) { return e.IdKorytarza < -99999; })) {
                vi = v;
                day = d;
            }
        }
    ASSERT_GE(vi, 0) << "some long leg runs on a toll road";
    const fleetsim::VehicleSpec &veh = server->fleet().vehicles()[std::size_t(vi)];

    // a corridor through the inner reports of a drive of that day off the toll roads
    std::vector<fleetsim::LonLat> line;
    double innerFrom = 0, innerTo = 0;
    for (const fleetsim::DriveTruth &d : server->fleet().truth(vi, day).drives) {
        std::vector<fleetsim::LonLat> inner;
        bool toll = false;
        for (const fleetsim::EventRecord &e : ev) {
            if (e.Czas < d.start || e.Czas > d.end)
                continue;
            toll = toll || e.IdKorytarza != 0;
            if (e.Czas > d.start + 3 * 60 * kSec && e.Czas < d.end - 3 * 60 * kSec)
                inner.push_back({e.Dlugosc, e.Szerokosc});
        }
        if (toll || inner.size() < 6)
            continue;
        for (const fleetsim::EventRecord &e : ev)
            if (e.Czas > d.start + 3 * 60 * kSec && e.Czas < d.end - 3 * 60 * kSec) {
                innerFrom = innerFrom == 0 ? e.Czas : innerFrom;
                innerTo = e.Czas;
            }
        // every report a route point: the line then holds each of them, however the road bends
        line = inner;
        break;
    }
    ASSERT_GE(line.size(), 3u) << "a drive off the toll roads";
    std::int32_t xid = 0;
    {
        TOBXML_Korytarze c;
        auto rec = c.NowyRekord();
        rec->XID = c.NowyIdLokalny();
        rec->NAZWA = QStringLiteral("Trasa do klienta");
        for (const fleetsim::LonLat &p : line)
            rec->Trasa.push_back({std::int32_t(std::lround(p.lon * 1e6)),
                                  std::int32_t(std::lround(p.lat * 1e6))});
        TRekBXML_Korytarz *k = c.Dodaj(std::move(rec));
        ASSERT_EQ(c.WyslijNaSerwer(nullptr), 200);
        xid = k->XID;
        ASSERT_GT(xid, 0);
    }

    // the marks the reports get: the corridor where the emulator's geometry puts them within its
    // 200 m, else the toll road the simulation drove on
    const fleetsim::AreaMarker marker({}, {fleetsim::MarkCorridor{xid, line, 200}});
    auto mark = [&](const fleetsim::EventRecord &e) {
        return marker.corridorAt(e.Szerokosc, e.Dlugosc) == xid ? xid : e.IdKorytarza;
    };
    std::set<std::int32_t> tolls;
    for (const fleetsim::EventRecord &e : ev)
        if (mark(e) < -99999)
            tolls.insert(mark(e));
    ASSERT_FALSE(tolls.empty());

    velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(
            std::vector<velmo::TDanePojazdu>{{veh.id, veh.sn, QStringLiteral("Pojazd")}}));
    std::unique_ptr<TOCacheDanychB> names;
    if (!OCacheDanychB)
        names = std::make_unique<TOCacheDanychB>();
    g.OpcjeZaaw.setBrakCacheEV(true); // the queued "Wyznacz"
    TOCacheUwag notes;
    TOEV_RpOdwiedzinObs w;
    w.Raport().WejsciaWirtualne = false;
    w.Raport().Uwagi = &notes;
    w.Raport().Teraz = [] { return kDay + 15.5 / 24; };
    w.UstawPojazdy({veh.id});
    w.UstawOkres(day, day);
    w.cbSzczeg->setChecked(true);
    ASSERT_TRUE(w.cbKor->isChecked());
    ASSERT_TRUE(w.cbDPlatne->isChecked());

    const std::size_t asked = server->log().entriesFor("PrzeslijEventy2").size();
    w.bSzybkoClick();
    EXPECT_EQ(w.LiczbaZadan(), 1);
    EXPECT_GT(queue->Pracuje(1) + queue->Oczekujace(1), 0) << "the download waits in queue 1";
    EXPECT_EQ(queue->Pracuje(2) + queue->Oczekujace(2), 0);
    EXPECT_FALSE(w.Wyznaczono()) << "computed when the queue calls back, not before";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.Wyznaczono(); }, 60000));
    EXPECT_GT(server->log().entriesFor("PrzeslijEventy2").size(), asked);
    for (int d = day - 2; d <= day; ++d)
        EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(veh.sn, d))) << d;

    {
        SCOPED_TRACE("corridor");
        const auto visits = visitsOf(w.Raport().Wiersze, xid);
        expectVisits(visits, staysOf(ev, [&](const auto &e) { return mark(e) == xid; }),
                     ev.back().Czas);
        // one of them over the drive the corridor was made from: it holds the drive's inner
        // reports (it may begin earlier or end later where the vehicle stood by the route)
        EXPECT_TRUE(std::any_of(visits.begin(), visits.end(), [&](const TRekWizyta *v) {
            return v->Wjazd <= innerFrom + kSec / 2 && v->Wjazd + v->CzasPobytu > innerTo;
        }));
    }
    for (std::int32_t t : tolls) {
        SCOPED_TRACE(t);
        const auto visits = visitsOf(w.Raport().Wiersze, t);
        expectVisits(visits, staysOf(ev, [&](const auto &e) { return mark(e) == t; }), ev.back().Czas);
        const auto road = std::find_if(fleetsim::tollRoads().begin(), fleetsim::tollRoads().end(),
                                       [&](const fleetsim::TollRoad &r) { return r.id == t; });
        ASSERT_NE(road, fleetsim::tollRoads().end());
        for (const TRekWizyta *v : visits)
            EXPECT_EQ(v->NazwaObszaru, QString::fromUtf8(road->name));
    }
    EXPECT_EQ(server->log().entriesFor("DrogiPlatneNazwy").size(), 1u);

    // the boxes: without "Korytarze" no corridor, without "Drogi płatne" no toll road
    auto count = [&](auto pred) {
        int n = 0;
        for (const auto &row : w.Raport().Wiersze)
            n += row->Rodzaj == TRekWizyta::Wizyta && pred(row->IdObszaru);
        return n;
    };
    auto isToll = [](std::int32_t id) { return WizytyObszarow::CzyDrogaPlatna(id); };
    auto isCorridor = [xid](std::int32_t id) { return id == xid; };
    const int corridorVisits = count(isCorridor), tollVisits = count(isToll);
    ASSERT_GT(corridorVisits, 0);
    ASSERT_GT(tollVisits, 0);
    w.cbKor->setChecked(false);
    w.bWyznaczClick();
    EXPECT_EQ(count(isCorridor), 0);
    EXPECT_EQ(count(isToll), tollVisits);
    w.cbKor->setChecked(true);
    w.cbDPlatne->setChecked(false);
    w.bWyznaczClick();
    EXPECT_EQ(count(isCorridor), corridorVisits);
    EXPECT_EQ(count(isToll), 0);
    velmo::ustawZrodloPojazdow(nullptr);
}
