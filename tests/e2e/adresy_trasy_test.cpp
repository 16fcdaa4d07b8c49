// The addresses of a simulated day's route, from the address store written from the emulated
// world and from the emulator's map server, against the day's ground truth; the last positions of
// the fleet with their addresses and areas.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "e2e/LiveE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeokodowania.h"
#include "maps/MapaWektorowa.h"
#include "maps/ObslugaMapyWekt.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ZapytaniaAdresow.h"
#include "platform/ProgramMapyZewnetrznej.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <iostream>

namespace {

constexpr int kDay = 46091; // 2026-03-10
// Times are whole days with the time of day as the fraction, so 15.5 / 24 puts the simulation's
// present at 15:30 of kDay, and kMinute turns minutes into the same unit.
constexpr double kNow = kDay + 15.5 / 24;
constexpr double kMinute = 1.0 / 1440;

// Joins one emulator to the program's own access classes: dx logs in, cache and access read
// vehicle events, and the process-wide map source points at the emulator's map server. The helpers
// pick a vehicle-day from the ground truth, write an address store around its stops and check
// decoded results against those stops, so both address sources are judged by the same rule.
class AdresyTrasy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first argument has to agree with the vehicle loop in dzien, which indexes vehicles 0
        // to 3.
        fleetsim::Options o = velmo::test::opcjeEmulatora(4, 7, kNow);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // Runs after start() and before the login, because dx and then g.AdresSerwera take their
        // address from the running server.
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.UstawOpcjeZaawDomyslne();
        g.VerBinXML = 1;
        g.DaneRAW = 1;
        velmo::test::ustawPojazdyEmulatora(*server);
        names = std::make_unique<TOCacheDanychB>();
        cache = std::make_unique<TOCacheBDZ>();
        cache->DataModuleCreate();
        // The cache gets the same fixed present as the emulator. With the real clock, the
        // simulated days would lie at some other distance from today than the emulator assumes.
        cache->ustawZegar([] { return kNow; });
        cache->ustawCzasyTransmisji(TCzasyTransmisji{2, 2, 2, 10});
        // access gets only a plain pointer, while the fixture's unique_ptr keeps the ownership.
        access.ustawCache(cache.get());
        velmo::mapy::ustawZrodlo(velmo::test::zrodloMapEmulatora(*server));
        // The geocoding cache keeps its file in this test's temporary folder, so no addresses from
        // another run can answer in place of the map server.
        geokod = std::make_unique<TOCacheGeokodowania>(nullptr, dir.path() + "/cachegeo1.txt");
    }
    void TearDown() override
    {
        // The map source and the vehicle source are process-wide, so they are cleared here to keep
        // later tests from reaching this server. The server is stopped last, after the caches that
        // were filled from it are gone.
        velmo::mapy::ustawZrodlo(std::nullopt);
        geokod.reset();
        cache.reset();
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }
    const fleetsim::DayTruth &truth(int vi, int day) { return server->fleet().day(vi, day)->truth; }
    // A working vehicle-day at home, not through a night, with stops in fleet towns.
    bool dzien(int &vi, int &day)
    {
        // Tries the five days from kDay - 6 to kDay - 2, so the chosen day is complete and lies
        // before yesterday. The first match in day order, then vehicle order, wins, which makes
        // the choice repeatable for the same simulation.
        for (int d = kDay - 6; d < kDay - 1; ++d)
            for (int i = 0; i < 4; ++i) {
                const auto &t = truth(i, d);
                // The night flag of the day before counts too, because a tour begun then would run
                // into this day and its morning would not start at home.
                if (!t.working || t.night || truth(i, d - 1).night || !t.abroadTown.empty())
                    continue;
                int wMiastach = 0;
                // Each comparison adds 0 or 1. A negative town marks a stop outside the fleet's
                // towns, which has no name to look for later.
                for (const auto &s : t.stops)
                    wMiastach += s.town >= 0 && s.kind == fleetsim::StopKind::Customer;
                if (wMiastach >= 2) {
                    // The outputs are written only on success. When no day fits, they keep the
                    // caller's values and the result is false.
                    vi = i;
                    day = d;
                    return true;
                }
            }
        return false;
    }
    // The store of a box around the day's stops.
    std::unique_ptr<TOCacheGeo> magazyn(const fleetsim::DayTruth &t)
    {
        // The box starts inside out, with each minimum at its highest value and each maximum at
        // its lowest, so the first stop sets all four sides. A single stop at longitude 19.0 and
        // latitude 50.0 gives 18.7 to 19.3 and 49.8 to 50.2.
        fleetsim::AddressBox box{180, 90, -180, -90};
        for (const auto &s : t.stops) {
            // The longitude margin is the larger number because a degree of longitude is shorter
            // on the ground: at latitude 52, 0.3 degrees is about 21 km and 0.2 degrees of
            // latitude about 22 km. The one rectangle also covers the land between the stops,
            // where the drives run.
            box.minLon = std::min(box.minLon, s.lon - 0.3);
            box.maxLon = std::max(box.maxLon, s.lon + 0.3);
            box.minLat = std::min(box.minLat, s.lat - 0.2);
            box.maxLat = std::max(box.maxLat, s.lat + 0.2);
        }
        std::string error;
        const QString folder = dir.path() + QStringLiteral("CacheGeo/");
        // An ASSERT needs a function returning void, so a failed write is only recorded here and
        // the caller asserts Wlaczony() before it uses the store.
        EXPECT_TRUE(fleetsim::writeAddressPackage(folder.toStdString(), box, nullptr, &error)) << error;
        return std::make_unique<TOCacheGeo>(folder);
    }
    // Every customer stop in a fleet town has a result while it lasts (or on the way in, when the drive's
    // last address was the same) naming that town.
    void stopyWMiastach(const fleetsim::DayTruth &t, const std::vector<TRekWynikTrasy> &w)
    {
        for (const fleetsim::StopTruth &s : t.stops) {
            if (s.town < 0 || s.kind != fleetsim::StopKind::Customer)
                continue;
            // The index is usable because negative towns were skipped above.
            const QString miasto = QString::fromUtf8(fleetsim::towns()[std::size_t(s.town)].name);
            bool jest = false;
            for (const TRekWynikTrasy &r : w)
                jest = jest
                       || (r.Czas >= s.start - 15 * kMinute && r.Czas <= s.end
                           && r.Adres.PelnyAdres.contains(miasto));
            EXPECT_TRUE(jest) << "stop at " << s.start << ".." << s.end << " in " << miasto.toStdString();
            // Only on a failure, the results from an hour before the stop to half an hour after it
            // are printed, to show which address was found instead.
            if (!jest)
                for (const TRekWynikTrasy &r : w)
                    if (r.Czas >= s.start - 60 * kMinute && r.Czas <= s.end + 30 * kMinute)
                        std::cerr << r.Czas << " " << r.Adres.PelnyAdres.toStdString() << "\n";
        }
    }

    // Members are destroyed in reverse order, so the folder and the scripted UI, declared first,
    // outlive the server and the caches that may use them.
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOCacheDanychB> names;
    std::unique_ptr<TOCacheBDZ> cache;
    std::unique_ptr<TOCacheGeokodowania> geokod;
    TODostepBDZ access;
};

TEST_F(AdresyTrasy, ADaysRouteGetsTheTownsAndStreetsOfTheGroundTruthFromTheStoreAndTheMapServer)
{
    int vi = -1, day = 0;
    ASSERT_TRUE(dzien(vi, day));
    const fleetsim::DayTruth &t = truth(vi, day);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    access.IdPojazdu = v.id;
    access.Od = day;
    // Ends at 23:59:59, one second before midnight, so that no event of the next day joins the
    // route.
    access.Do = day + 1 - 1.0 / 86400;
    access.PobierzZdarzenia(1, true);
    const std::vector<TRekZdarzenieStare> &pozycje = access.Zdarzenia;
    // A day with few positions would let the later checks pass on almost nothing.
    ASSERT_GT(pozycje.size(), 100u);

    std::vector<TDateTime> czasy;
    // The thinning is run here on its own to learn how many points it keeps. That number then
    // bounds the requests of both decoding runs below.
    const std::size_t kept = TOObslugaMapyWekt::Przerzedz(pozycje, czasy).size();

    // through the store
    const std::unique_ptr<TOCacheGeo> store = magazyn(t);
    ASSERT_TRUE(store->Wlaczony());
    TOObslugaMapyWekt zMagazynu;
    // A plain pointer to a local store, which is declared before the decoder and therefore
    // outlives it.
    zMagazynu.CacheGeo = store.get();
    std::vector<TRekWynikTrasy> w1;
    zMagazynu.DekodujAdresyTrasy(pozycje, w1);
    ASSERT_FALSE(w1.empty());
    // Neighbouring points with the same address share one result, so there can be fewer results
    // than points but not more.
    EXPECT_LE(w1.size(), kept);
    std::size_t paczki = 0;
    // The entries of Paczki() are batch sizes, so their sum is the number of points asked for,
    // however they were split into batches.
    for (int n : zMagazynu.Paczki())
        paczki += std::size_t(n);
    EXPECT_EQ(paczki, kept); // one request per stop and per kept drive point
    for (std::size_t i = 1; i < w1.size(); ++i) {
        EXPECT_LT(w1[i - 1].Czas, w1[i].Czas);
        // Two neighbours must differ in the full line, the country or the voivodeship: addresses
        // A, A, B leave A and B. The same address may return later in the day, for instance back
        // at the base, so only neighbours are compared.
        EXPECT_FALSE(w1[i].Adres.PelnyAdres == w1[i - 1].Adres.PelnyAdres && w1[i].Adres.Kraj == w1[i - 1].Adres.Kraj
                     && w1[i].Adres.Wojewodztwo == w1[i - 1].Adres.Wojewodztwo);
    }
    stopyWMiastach(t, w1);

    // through the map server (the store off): the same towns
    QTemporaryDir pusty;
    // The folder is empty and holds no address package, which leaves the map behind zSerwera.Mapa
    // as the source for this run.
    TOCacheGeo wylaczony(pusty.path());
    TOMapaWektorowa mapa;
    mapa.UstawCacheGeokodowania(geokod.get());
    TOObslugaMapyWekt zSerwera;
    zSerwera.CacheGeo = &wylaczony;
    zSerwera.Mapa = &mapa;
    std::vector<TRekWynikTrasy> w2;
    zSerwera.DekodujAdresyTrasy(pozycje, w2);
    ASSERT_FALSE(w2.empty());
    stopyWMiastach(t, w2);
    int punkty = 0;
    // One Degeocode request can carry many points, so the points are added up rather than the
    // requests counted.
    for (const auto &r : server->map().queryLog())
        if (r.name == "Degeocode")
            punkty += r.points;
    // Shows that the map server was really asked, since correct towns alone would not tell where
    // they came from. The upper bound then rules out asking about points that the thinning had
    // dropped.
    EXPECT_GT(punkty, 0);
    EXPECT_LE(std::size_t(punkty), kept);
}

// Takes the fleet's last positions from a live emulator and fills their addresses from three
// sources in turn, each chosen by the option flags and by what is plugged in at that moment. Every
// source is detached before the next one is tried, so a result cannot come from the wrong one.
class OstatnieZgloszeniaE2e : public velmo::test::LiveFleetTest
{
protected:
    void opcjeEmulatora(fleetsim::Options &o) override { o.mapPort = 0; }
    // A record keeps each coordinate in two parts. They are joined into decimal degrees, the unit
    // in which the simulation, the store and the areas are compared.
    static double dl(const TRekZdarzenieStare &s) { return Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek()); }
    static double sz(const TRekZdarzenieStare &s)
    {
        return Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek());
    }
    // X is longitude and Y latitude, with the low corner first. The record is handed over as a
    // unique_ptr because the table takes it.
    static std::unique_ptr<TRekObszary> obszar(int id, const QString &nazwa, double x1, double y1, double x2, double y2)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = nazwa;
        r->X1 = x1;
        r->Y1 = y1;
        r->X2 = x2;
        r->Y2 = y2;
        return r;
    }
    velmo::test::ScopedScriptedUi ui;
};

TEST_F(OstatnieZgloszeniaE2e, TheFleetsLastPositionsWithTheirAddressesByEachSourceAndTheirAreas)
{
    const auto &fleet = server->fleet();
    TOOstatnieZgloszenia o;
    // The list asks for current states through this callback, and each call works with a
    // short-lived access object of its own.
    o.AktualneStany = [](std::vector<TRekZdarzenieStare> &l) {
        TODostepBDZ a;
        a.AktualizujStany(l);
    };
    o.OdswiezPozycje();
    // One entry per vehicle: neither a missing one nor a duplicate would pass.
    ASSERT_EQ(o.Wpisy().size(), fleet.vehicles().size());
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const TOOstatnieZgloszenia::Wpis *w = o.Pozycja(v.id);
        ASSERT_NE(w, nullptr) << v.id;
        const auto e = fleet.currentEvent(v.index, simNow);
        ASSERT_TRUE(e);
        // 2e-4 degrees is about 22 m of latitude, which leaves room for the rounding of the
        // two-part form.
        EXPECT_NEAR(sz(w->Stan), e->Szerokosc, 2e-4) << v.id;
        EXPECT_NEAR(dl(w->Stan), e->Dlugosc, 2e-4) << v.id;
    }

    // the store around the first vehicle, read the fast way
    const TRekZdarzenieStare s0 = o.Pozycja(fleet.vehicles()[0].id)->Stan;
    // The box spans 1 degree by 0.6 around the first vehicle only, so others may lie outside it
    // and have no address. s0 is a copy and stays usable when the entries are read anew further
    // down.
    const fleetsim::AddressBox box{dl(s0) - 0.5, sz(s0) - 0.3, dl(s0) + 0.5, sz(s0) + 0.3};
    std::string blad;
    const QString folder = dir.path() + QStringLiteral("CacheGeo/");
    ASSERT_TRUE(fleetsim::writeAddressPackage(folder.toStdString(), box, nullptr, &blad)) << blad;
    TOCacheGeo store(folder);
    ASSERT_TRUE(store.Wlaczony());
    o.CacheGeo = &store;
    g.OpcjeZaaw.setFastAdr(true);
    o.UzupelnijAdresy();
    int zAdresem = 0;
    for (const TOOstatnieZgloszenia::Wpis &w : o.Wpisy()) {
        const TRekAdresPozycji a = store.AdresZWspolrzednych(dl(w.Stan), sz(w.Stan));
        // An entry keeps at most 200 characters of the full line. For a vehicle outside the box
        // both sides are empty and still have to match.
        EXPECT_EQ(w.Adres, a.PelnyAdres.left(200));
        zAdresem += !a.PelnyAdres.isEmpty();
    }
    // Without this, a store that answered nothing would pass the loop, since empty equals empty.
    EXPECT_GE(zAdresem, 1);

    // the outside program's addresses (the recording stand-in answering from the same store and
    // naming the country in full): the home form "full line (region)"
    auto program = std::make_shared<velmo::ProgramMapyZewnetrznejNagrywajacy>();
    // The callback refers to the local store, so the program has to be unset before the store
    // goes, which happens right after the one call that needs it.
    program->Adres = [&](const velmo::ProgramMapyZewnetrznejNagrywajacy::Obiekt &ob) {
        const TRekAdresPozycji a = store.AdresZWspolrzednych(ob.Dlugosc, ob.Szerokosc);
        const QString kraj = TOCacheGeo::CzyPolska(a.Kraj) ? QStringLiteral("Polska") : a.Kraj;
        return velmo::TWynikAdresuMapy{0, a.PelnyAdres, kraj, a.Wojewodztwo, a.Powiat};
    };
    velmo::ustawProgramMapyZewnetrznej(program);
    // With both flags off, neither the fast reading of the store nor the map server is chosen,
    // which leaves the outside program. The entries still hold the fast way's lines, so the region
    // expected below also shows that they were filled again.
    g.OpcjeZaaw.setFastAdr(false);
    g.OpcjeZaaw.setAdrMC(false);
    o.UzupelnijAdresy();
    velmo::ustawProgramMapyZewnetrznej(nullptr);
    int sprawdzone = 0;
    for (const TOOstatnieZgloszenia::Wpis &w : o.Wpisy()) {
        const TRekAdresPozycji a = store.AdresZWspolrzednych(dl(w.Stan), sz(w.Stan));
        if (a.PelnyAdres.isEmpty())
            continue;
        ++sprawdzone;
        if (TOCacheGeo::CzyPolska(a.Kraj))
            EXPECT_EQ(w.Adres, a.PelnyAdres + QStringLiteral(" (") + a.Wojewodztwo + u')');
        else // the store's line abroad names its country already: not twice
            EXPECT_EQ(w.Adres, a.PelnyAdres);
    }
    EXPECT_GE(sprawdzone, 1);

    // the map server's addresses (the store and the outside program off): one request for the
    // fleet, and every vehicle standing in a fleet town gets that town in the home form
    velmo::mapy::ustawZrodlo(velmo::test::zrodloMapEmulatora(*server));
    velmo::mapy::ustawSesjeMC2({}); // a session of an earlier test's server would be asked again
    // Its file is in this test's own folder, so every position has to be asked of the server,
    // which the count of points below relies on.
    TOCacheGeokodowania geokod(nullptr, dir.path() + QStringLiteral("cachegeo1.txt"));
    TOMapaWektorowa mapa;
    mapa.UstawCacheGeokodowania(&geokod);
    o.Mapa = &mapa;
    g.OpcjeZaaw.setAdrMC(true);
    // The log grows through the whole test, so only entries from this index on belong to the call
    // being measured.
    const std::size_t zapytaniaPrzed = server->map().queryLog().size();
    o.OdswiezPozycje(); // the entries anew, without the outside program's addresses
    o.UzupelnijAdresy();
    // Source and map are detached as soon as the addresses are in. The entries keep their texts
    // and the server keeps its log, so the checks need neither.
    velmo::mapy::ustawZrodlo(std::nullopt);
    o.Mapa = nullptr;
    int punkty = 0, zapytania = 0;
    const auto &log = server->map().queryLog();
    for (std::size_t i = zapytaniaPrzed; i < log.size(); ++i)
        if (log[i].name == "Degeocode") {
            ++zapytania;
            punkty += log[i].points;
        }
    // The fleet must go out as one request holding a point for each entry, not as one request per
    // vehicle.
    EXPECT_EQ(zapytania, 1);
    EXPECT_EQ(std::size_t(punkty), o.Wpisy().size());
    int wMiescie = 0;
    for (const TOOstatnieZgloszenia::Wpis &w : o.Wpisy()) {
        EXPECT_FALSE(w.Adres.isEmpty()) << w.Stan.IdZdarzenia();
        for (std::size_t t = 0; t < fleetsim::towns().size(); ++t) {
            const fleetsim::Town &m = fleetsim::towns()[t];
            // Only positions within half the zone radius must name the town: with a radius of 4
            // km, those up to 2 km from the centre. Nearer the edge, another place name could be
            // just as right.
            if (fleetsim::greatCircleKm(sz(w.Stan), dl(w.Stan), m.lat, m.lon) > 0.5 * fleetsim::townZoneRadiusKm(int(t)))
                continue;
            ++wMiescie;
            EXPECT_TRUE(w.Adres.contains(QString::fromUtf8(m.name))) << w.Adres.toStdString() << " / " << m.name;
        }
    }
    EXPECT_GE(wMiescie, 1);

    // the areas: a small one and a wide one around the first vehicle, one elsewhere
    auto tabela = std::make_shared<TOBXML_Obszary>();
    // The first vehicle's position is the centre of both areas 1 and 2, so both must be listed.
    // Area 3 covers degrees 1 to 2 both ways, where the loop at the end expects no vehicle.
    tabela->Dodaj(obszar(1, QStringLiteral("Baza"), dl(s0) - 0.01, sz(s0) - 0.01, dl(s0) + 0.01, sz(s0) + 0.01));
    tabela->Dodaj(obszar(2, QStringLiteral("Region"), dl(s0) - 1, sz(s0) - 1, dl(s0) + 1, sz(s0) + 1));
    tabela->Dodaj(obszar(3, QStringLiteral("Daleko"), 1, 1, 2, 2));
    glowny::TabelaObszarow = tabela;
    // The table was swapped behind a global pointer, so the area code is told of the change before
    // the areas are filled in.
    velmo::mapy::obszaryZmienione();
    o.UzupelnijObszary();
    // The entries hold the area names as text, so the global table can go before the checks and
    // does not leak into another test.
    glowny::TabelaObszarow.reset();
    EXPECT_EQ(o.Pozycja(fleet.vehicles()[0].id)->Obszary, QStringLiteral("Baza; Region"));
    for (const TOOstatnieZgloszenia::Wpis &w : o.Wpisy())
        EXPECT_FALSE(w.Obszary.contains(QStringLiteral("Daleko")));
}

} // namespace
