// Geocoding, reverse geocoding and the text search of the map engine against the emulator's map
// server stand-in, tunnelled and direct: the answers come from the world the address package is
// written from, so the map server and the local store must name a position alike.
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "fleetsim/map/MapData.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeokodowania.h"
#include "maps/MapaWektorowa.h"
#include "maps/ZapytaniaAdresow.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using fleetsim::RoadNetwork;

QString utf8(const std::string &s) { return QString::fromStdString(s); }

// Rounds to a millionth of a degree, about 0.1 m: 52.22968749 becomes 52.229687. lista() sends
// positions rounded this way and punktyWarszawy() builds its keys from the same rounding, so both
// must go through this function or the keys stop matching what is asked.
double zaokraglij6(double v) { return std::round(v * 1e6) / 1e6; }

// Each test gets its own emulator, geocoding cache and engine, and runs once per parameter: true
// sends the map queries through the fleet server, false straight to the map server. The tests
// judge the engine by its return codes, by the records it fills and by the server's log of
// queries.
class Geokodowanie : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(2, 9, 46091.6);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // The map session and the map source are set by free functions and outlive a test, so both
        // are put into a known state here and cleared again in TearDown. A session left by an
        // earlier test would belong to a server that has already stopped.
        velmo::mapy::ustawSesjeMC2({});
        zrodlo(tunel());
        // The engine gets a plain pointer and does not own the cache. Whoever replaces or resets
        // the cache must hand the engine the new pointer, or null, before the engine is used
        // again.
        cache = std::make_unique<TOCacheGeokodowania>(nullptr, folder.path() + "/cachegeo1.txt");
        engine = std::make_unique<TOMapaWektorowa>();
        engine->UstawCacheGeokodowania(cache.get());
    }
    void TearDown() override
    {
        // The engine goes first, while the cache it points to, the map source and the server are
        // all still there.
        engine.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
        velmo::mapy::ustawSesjeMC2({});
        server->stop();
    }
    bool tunel() const { return GetParam(); }
    // Builds the whole source anew from the running emulator on each call, so zrodlo(tunel()) also
    // undoes whatever an earlier call or a test changed. A null address keeps the emulator's own;
    // an empty but non-null one replaces it, which is how a test sets up a source with no map
    // address.
    void zrodlo(bool przezSerwer, QString adresMapy = {}, bool przegladarka = false)
    {
        velmo::mapy::ZrodloMap z = velmo::test::zrodloMapEmulatora(*server);
        if (!adresMapy.isNull())
            z.adresSerweraMapy = adresMapy;
        z.przezSerwer = przezSerwer;
        z.przegladarka = przegladarka;
        velmo::mapy::ustawZrodlo(z);
    }
    // Returns copies of the logged queries of one name, in log order. The log grows from the start
    // of the test until clearQueryLog(), so a count covers all queries since then and not just the
    // last call.
    std::vector<fleetsim::MapQueryRecord> zapytania(const std::string &nazwa)
    {
        std::vector<fleetsim::MapQueryRecord> out;
        for (const auto &r : server->map().queryLog())
            if (r.name == nazwa)
                out.push_back(r);
        return out;
    }
    // Makes request records that hold only a position; the address stays as constructed. Calling
    // it twice with the same points gives two independent lists with equal cache keys.
    static std::vector<TRekZapytanieAdresu> lista(const std::vector<fleetsim::GeoPoint> &punkty)
    {
        std::vector<TRekZapytanieAdresu> l;
        for (const auto &p : punkty) {
            TRekZapytanieAdresu z;
            z.Szerokosc = zaokraglij6(p.lat);
            z.Dlugosc = zaokraglij6(p.lon);
            l.push_back(z);
        }
        return l;
    }
    // `n` distinct positions along the streets of Warsaw, a few metres apart
    // (each its own entry of the geocoding cache)
    static std::vector<fleetsim::GeoPoint> punktyWarszawy(int n)
    {
        // Walks the street edges of town 0, which is Warsaw, and skips a position whose pair of
        // cache keys was already taken. Without that, two near points could share one entry and
        // the tests' cache counts would come out short. Fewer than n points come back if the
        // streets run out, so callers that depend on the number check it.
        std::vector<fleetsim::GeoPoint> p;
        std::set<std::pair<std::int32_t, std::int32_t>> klucze;
        for (const fleetsim::RoadEdge &e : RoadNetwork::instance().edges()) {
            if (e.cls != fleetsim::RoadClass::Street || e.town != 0)
                continue;
            // Starts 5 m into the edge and steps by 35 m: an edge of 80 m gives positions at 5, 40
            // and 75.
            for (double s = 5; s < e.length() && int(p.size()) < n; s += 35) {
                const fleetsim::GeoPoint q = e.at(s);
                const double lat = zaokraglij6(q.lat), lon = zaokraglij6(q.lon);
                // The longitude makes the first key and the latitude the second. The rounded
                // values go into the keys, while the unrounded point is stored, since lista()
                // rounds it again in the same way.
                if (klucze.emplace(TOCacheGeokodowania::Klucz1(lon), TOCacheGeokodowania::Klucz2(lat))
                            .second)
                    p.push_back(q);
            }
            if (int(p.size()) >= n)
                break;
        }
        return p;
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlasts
    // the cache whose file lies in it.
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<fleetsim::FleetServer> server;
    std::unique_ptr<TOCacheGeokodowania> cache;
    std::unique_ptr<TOMapaWektorowa> engine;
};

INSTANTIATE_TEST_SUITE_P(Tryby, Geokodowanie, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &p) {
                             // The text becomes the ending of the test's name, where gtest takes
                             // only letters, digits and underscores.
                             return p.param ? "Tunel" : "Bezposrednio";
                         });

TEST_P(Geokodowanie, AStreetAndHouseNumberGiveAPointOnThatStreetAndATownItsCentre)
{
    const RoadNetwork &net = RoadNetwork::instance();
    const auto towns = fleetsim::towns();
    // a street of Kraków and three of its houses
    const fleetsim::RoadEdge *ulica = nullptr;
    // Town 1 is Kraków in the numbering used by the edges, the same order in which towns() lists
    // Łódź as number 2.
    for (const auto &e : net.edges())
        if (e.cls == fleetsim::RoadClass::Street && e.town == 1 && e.length() > 150) {
            ulica = &e;
            break;
        }
    ASSERT_NE(ulica, nullptr);
    for (const char *numer : {"1", "7", "12a"}) {
        TRekAdresPozycji a;
        a.Kraj = "Polska";
        a.Miasto = "kraków"; // the server's search ignores case
        a.Ulica = utf8(ulica->name);
        a.NumerDomu = numer;
        double szer = 0, dl = 0;
        ASSERT_EQ(engine->GeokodujAdres(a, szer, dl), 0) << numer;
        // The answer is put back on the road network: it must lie within a metre of an edge. The
        // edge is compared by name and not by index, because one street can consist of several
        // edges.
        const fleetsim::NetworkPosition p = net.snap(szer, dl, 1, true, 0.05);
        ASSERT_TRUE(p.valid()) << numer;
        EXPECT_LT(p.distanceM, 1.0) << numer;
        EXPECT_EQ(net.edges()[size_t(p.edge)].name, ulica->name) << numer;
    }
    // the town alone: its centre
    TRekAdresPozycji miasto;
    miasto.Kraj = "Polska";
    miasto.Miasto = "Łódź";
    double szer = 0, dl = 0;
    ASSERT_EQ(engine->GeokodujAdres(miasto, szer, dl), 0);
    EXPECT_NEAR(szer, towns[2].lat, 1e-6);
    EXPECT_NEAR(dl, towns[2].lon, 1e-6);
    // an unknown town: no point in the answer
    miasto.Miasto = "Nieistniejące";
    // Code 1 means the server answered but found nothing. The busy flag is checked afterwards
    // because an engine that left it set would refuse the following calls with code 5.
    EXPECT_EQ(engine->GeokodujAdres(miasto, szer, dl), 1);
    EXPECT_FALSE(engine->zajety);
}

TEST_P(Geokodowanie, TheTextSearchListsTheTownsOfANameAndTheStreetsOfATown)
{
    TRekAdresPozycji a;
    a.Kraj = "Polska";
    a.Miasto = "Kra";
    std::vector<TRekAdresPozycji> miasta;
    ASSERT_EQ(engine->SzukajMiejscowosci(a, miasta), 0);
    ASSERT_FALSE(miasta.empty());
    // The list of towns is held to 35 entries, however many names match.
    EXPECT_LE(miasta.size(), 35u);
    // Points into miasta, so that vector must stay unchanged for as long as the pointer is used.
    const TRekAdresPozycji *krakow = nullptr;
    for (const auto &m : miasta) {
        EXPECT_TRUE(m.Miasto.startsWith("Kra", Qt::CaseInsensitive)) << m.Miasto.toStdString();
        EXPECT_EQ(m.Kraj, "Polska");
        if (m.Miasto == QStringLiteral("Kraków"))
            krakow = &m;
    }
    ASSERT_NE(krakow, nullptr);
    EXPECT_EQ(krakow->Wojewodztwo, QStringLiteral("małopolskie"));
    EXPECT_EQ(krakow->Powiat, QStringLiteral("Kraków"));

    // the streets of Kraków beginning with a letter, against the network's own
    std::set<QString> oczekiwane;
    // Several edges share one street name, and the set folds them into one. The engine's list is
    // turned into a set as well, so its order and any repeated names play no part in the
    // comparison.
    for (const auto &e : RoadNetwork::instance().edges())
        if (e.cls == fleetsim::RoadClass::Street && e.town == 1 && utf8(e.name).startsWith(u'K'))
            oczekiwane.insert(utf8(e.name));
    ASSERT_FALSE(oczekiwane.empty());
    // The copy carries the region, county and town just as the server returned them, so this also
    // shows that a row of the town search can be fed straight into the street search.
    TRekAdresPozycji u = *krakow;
    u.Ulica = "K";
    QStringList ulice;
    ASSERT_EQ(engine->SzukajUlic(u, ulice), 0);
    EXPECT_EQ(std::set<QString>(ulice.begin(), ulice.end()), oczekiwane);
    // a list the caller had is replaced
    ulice = QStringList{"stara"};
    // No matching street is a success with an empty list here, unlike GeokodujAdres, which answers
    // 1 when it finds nothing.
    u.Ulica = "Zzzz";
    ASSERT_EQ(engine->SzukajUlic(u, ulice), 0);
    EXPECT_TRUE(ulice.isEmpty());
}

TEST_P(Geokodowanie, TheStopsOfASimulatedDayGetTheTownAndStreetOfTheLocalStore)
{
    fleetsim::FleetModel fleet(1, 12);
    const int day = fleetsim::FleetModel::kStartDay + 9;
    std::vector<fleetsim::GeoPoint> wszystkie, punkty;
    // Collects the stops of 12 vehicles over three days, leaving out those with no town. The
    // positions are rounded here already, so the region, the package box and the queries all work
    // with the same numbers.
    for (int v = 0; v < 12; ++v)
        for (int d = day; d < day + 3; ++d)
            for (const fleetsim::StopTruth &s : fleet.truth(v, d).stops)
                if (s.town >= 0)
                    wszystkie.push_back({zaokraglij6(s.lat), zaokraglij6(s.lon)});
    ASSERT_FALSE(wszystkie.empty());
    // the stops of the busiest region: a package of some 100 km is written quickly
    const auto blisko = [](const fleetsim::GeoPoint &a, const fleetsim::GeoPoint &b) {
        return std::abs(a.lat - b.lat) < 0.5 && std::abs(a.lon - b.lon) < 0.8;
    };
    std::size_t najlepszy = 0, ile = 0;
    for (std::size_t i = 0; i < wszystkie.size(); ++i) {
        // Counts the neighbours of every stop, the stop itself included, so ile ends at 1 or more
        // and najlepszy is a valid index. With equal counts the earlier stop wins, because only a
        // larger count replaces it.
        const auto n = std::size_t(std::count_if(wszystkie.begin(), wszystkie.end(),
                                                 [&](const auto &p) { return blisko(p, wszystkie[i]); }));
        if (n > ile) {
            ile = n;
            najlepszy = i;
        }
    }
    for (const auto &p : wszystkie)
        if (blisko(p, wszystkie[najlepszy]))
            punkty.push_back(p);
    ASSERT_GE(punkty.size(), 8u);
    // the package of the same world, with the map data the stand-in reads
    fleetsim::AddressBox box{180, 90, -180, -90};
    for (const auto &p : punkty) {
        box.minLon = std::min(box.minLon, p.lon - 0.02);
        box.maxLon = std::max(box.maxLon, p.lon + 0.02);
        box.minLat = std::min(box.minLat, p.lat - 0.02);
        box.maxLat = std::max(box.maxLat, p.lat + 0.02);
    }
    std::string error;
    const std::string plikMapy = fleetsim::defaultMapDataFile();
    // With no map data file the pointer is null and the package is written without that data.
    const auto dane = plikMapy.empty() ? nullptr : fleetsim::map::MapData::load(plikMapy, &error);
    QTemporaryDir dir;
    ASSERT_TRUE(fleetsim::writeAddressPackage(dir.path().toStdString(), box, dane.get(), &error))
            << error;
    TOCacheGeo store(dir.path());
    ASSERT_TRUE(store.Wlaczony());

    // Two lists of the same positions, one for each decoder, which use different queries:
    // DekodujAdresy asks TextPointInfo and DekodujAdresyPaczkami asks Degeocode. Both decoders
    // share the cache.
    std::vector<TRekZapytanieAdresu> l1 = lista(punkty), l2 = lista(punkty);
    ASSERT_EQ(engine->DekodujAdresy(l1), 0);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l2), 0);
    // the second decoder found nothing new to ask: the first one cached every answer
    EXPECT_EQ(zapytania("Degeocode").size(), 0u);
    ASSERT_EQ(zapytania("TextPointInfo").size(), 1u);
    EXPECT_EQ(zapytania("TextPointInfo")[0].points, int(punkty.size()));
    // Assigning the new cache destroys the one the engine still points to, so no engine call may
    // come between this line and the next. The new cache uses another file and starts without the
    // first decoder's answers, which forces the second decoder to ask the server itself.
    cache = std::make_unique<TOCacheGeokodowania>(nullptr, folder.path() + "/inny.txt");
    engine->UstawCacheGeokodowania(cache.get());
    l2 = lista(punkty);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l2), 0);
    ASSERT_FALSE(zapytania("Degeocode").empty());

    for (std::size_t i = 0; i < punkty.size(); ++i) {
        // The local store takes the longitude first, whereas GeokodujAdres hands back the latitude
        // first. Swapping the two doubles would still compile.
        const TRekAdresPozycji s = store.AdresZWspolrzednych(l1[i].Dlugosc, l1[i].Szerokosc);
        SCOPED_TRACE(s.PelnyAdres.toStdString());
        ASSERT_EQ(s.Kraj, "Polska");
        for (const TRekAdresPozycji *a : {&l1[i].Adres, &l2[i].Adres}) {
            EXPECT_EQ(a->Kraj, s.Kraj);
            EXPECT_EQ(a->Wojewodztwo, s.Wojewodztwo);
            EXPECT_EQ(a->Powiat, s.Powiat);
            EXPECT_EQ(a->Miasto, s.Miasto);
            // a road reads as itself from the first query set, in brackets from the second
            if (a == &l2[i].Adres && a->Ulica.startsWith(u'('))
                EXPECT_EQ(a->Ulica, u'(' + s.Ulica + u')');
            else
                EXPECT_EQ(a->Ulica, s.Ulica);
            // The full line is built from the decoder's own town and street, so a road the second
            // query set puts in brackets appears in brackets here too.
            EXPECT_EQ(a->PelnyAdres, "PL " + a->Miasto + ", " + a->Ulica);
        }
    }
}

TEST_P(Geokodowanie, UncachedPointsGoInPacksOf201AndCachedOnesAreNotSentAgain)
{
    // 450 points fill two packs of 201 and leave 48 for the third: 201 + 201 + 48.
    const auto punkty = punktyWarszawy(450);
    ASSERT_EQ(punkty.size(), 450u);
    std::vector<TRekZapytanieAdresu> l = lista(punkty);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l), 0);
    const auto q = zapytania("Degeocode");
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].points, 201);
    EXPECT_EQ(q[1].points, 201);
    EXPECT_EQ(q[2].points, 48);
    // The server notes how each query reached it, which proves that the parameter really chose the
    // route.
    for (const auto &r : q)
        EXPECT_EQ(r.tunnelled, tunel());
    ASSERT_EQ(l.size(), 450u);
    for (const auto &r : l)
        ASSERT_EQ(r.Adres.Miasto, QStringLiteral("Warszawa"));
    // Equals the number of records only because punktyWarszawy() gives every point its own pair of
    // keys.
    EXPECT_EQ(cache->Liczba(), 450);

    // all in the cache now: nothing is sent and every record is filled
    server->map().clearQueryLog();
    std::vector<TRekZapytanieAdresu> znowu = lista(punkty);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(znowu), 0);
    // Goes over the list the pack decoder has just filled, so the comparison below holds after
    // both decoders have written to it.
    ASSERT_EQ(engine->DekodujAdresy(znowu), 0);
    EXPECT_TRUE(server->map().queryLog().empty());
    for (std::size_t i = 0; i < l.size(); ++i)
        ASSERT_EQ(znowu[i].Adres, l[i].Adres);
}

TEST_P(Geokodowanie, AFailedSecondPackKeepsTheFirstPackAndCachesNothing)
{
    const auto punkty = punktyWarszawy(450);
    std::vector<TRekZapytanieAdresu> l = lista(punkty);
    for (auto &r : l)
        r.Adres.Miasto = "stare"; // what the caller had is not kept for a record asked
    // Makes the second Degeocode query fail. The first pack, records 0 to 200, is already filled
    // by then; the third is never asked, which is why two queries are logged and not three.
    // Records 201 to 449 come back empty and lose the old text.
    server->map().failDegeocodeQuery(2);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l), 1);
    EXPECT_EQ(zapytania("Degeocode").size(), 2u);
    ASSERT_EQ(l.size(), 450u);
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (i < 201)
            ASSERT_EQ(l[i].Adres.Miasto, QStringLiteral("Warszawa")) << i;
        else
            ASSERT_TRUE(l[i].Adres.pusty()) << i;
    }
    // Answers reach the cache only when the whole call succeeds: the 201 good ones of the first
    // pack are neither stored nor left waiting to be stored.
    EXPECT_EQ(cache->Liczba(), 0);
    EXPECT_EQ(cache->LiczbaOczekujacych(), 0);
    EXPECT_FALSE(engine->zajety);
}

TEST_P(Geokodowanie, AMotorwayIsNamedInBracketsAndAPolishAddressGivesAFullPlLine)
{
    const RoadNetwork &net = RoadNetwork::instance();
    std::vector<fleetsim::GeoPoint> punkt;
    // Looks for a long stretch of the A2 with a town at both ends. At 0.4 of its length the point
    // is more than 16 km from one end and 24 km from the other, so the motorway and not a town
    // street is what lies there.
    for (const auto &e : net.edges())
        if (e.cls == fleetsim::RoadClass::Motorway && e.name == "A2" && e.length() > 40000
            && net.nodes()[size_t(e.a)].town >= 0 && net.nodes()[size_t(e.b)].town >= 0) {
            punkt.push_back(e.at(e.length() * 0.4));
            break;
        }
    ASSERT_EQ(punkt.size(), 1u);
    std::vector<TRekZapytanieAdresu> l = lista(punkt), l1 = lista(punkt);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l), 0);
    EXPECT_EQ(l[0].Adres.Ulica, "(A2)");
    EXPECT_EQ(l[0].Adres.Kraj, "Polska");
    EXPECT_TRUE(l[0].Adres.PelnyAdres.startsWith("PL " + l[0].Adres.Miasto + ", (A2)"));
    // The pack decoder has just cached "(A2)" for this position, and DekodujAdresy would return
    // that without asking. The engine is detached first and the cache destroyed afterwards, so the
    // engine is never left with a dead pointer.
    engine->UstawCacheGeokodowania(nullptr);
    cache.reset();
    ASSERT_EQ(engine->DekodujAdresy(l1), 0);
    EXPECT_EQ(l1[0].Adres.Ulica, "A2");
    // In this query set the road's name also fills the house number.
    EXPECT_EQ(l1[0].Adres.NumerDomu, "A2");
}

TEST_P(Geokodowanie, APostErrorPausesBothDecodersFor90Seconds)
{
    std::int64_t teraz = 1000000;
    // The pause runs on this clock, which counts in milliseconds, so the test moves time by
    // changing teraz and does not wait.
    engine->UstawZegarPauzy([&teraz] { return teraz; });
    // nothing listens there: the post fails
    zrodlo(tunel(), QStringLiteral("http://127.0.0.1:1"));
    // Through the tunnel the post goes to the fleet server, so a bad map address alone would not
    // make it fail; the fleet server's address has to be broken as well.
    if (tunel()) {
        velmo::mapy::ZrodloMap z = velmo::mapy::zrodlo();
        z.adresSerwera = QStringLiteral("http://127.0.0.1:1/");
        velmo::mapy::ustawZrodlo(z);
    }
    std::vector<TRekZapytanieAdresu> l = lista(punktyWarszawy(3));
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 1);
    EXPECT_EQ(engine->PauzaDegeokodowania(), 90);
    zrodlo(tunel());
    // The source works again, yet both decoders answer 6: the pause belongs to the engine and is
    // not lifted by changing the address. One decoder's failure holds back the other too.
    EXPECT_EQ(engine->DekodujAdresy(l), 6);
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 6);
    // 89 of the 90 seconds have passed, so the call is still refused. The further 1000 ms below
    // reach exactly 90, where the remaining pause is 0 and queries go out again.
    teraz += 89000;
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 6);
    EXPECT_TRUE(server->map().queryLog().empty());
    teraz += 1000;
    EXPECT_EQ(engine->PauzaDegeokodowania(), 0);
    EXPECT_EQ(engine->DekodujAdresy(l), 0);
    EXPECT_EQ(l[0].Adres.Miasto, QStringLiteral("Warszawa"));
}

TEST_P(Geokodowanie, BusyEngineAndBrowserMapAnswerTheirCodesWithoutAQuery)
{
    std::vector<TRekZapytanieAdresu> l = lista(punktyWarszawy(2));
    TRekAdresPozycji a;
    a.Kraj = "Polska";
    a.Miasto = "Warszawa";
    double szer = 0, dl = 0;
    std::vector<TRekAdresPozycji> miasta;
    QStringList ulice;
    // Set by hand to stand for a request in progress. The pack decoder has its own code for this,
    // 8, while the other four calls answer 5.
    engine->zajety = true;
    EXPECT_EQ(engine->DekodujAdresy(l), 5);
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 8);
    EXPECT_EQ(engine->GeokodujAdres(a, szer, dl), 5);
    EXPECT_EQ(engine->SzukajMiejscowosci(a, miasta), 5);
    EXPECT_EQ(engine->SzukajUlic(a, ulice), 5);
    engine->zajety = false;

    // With the browser map the three text calls refuse with 11, but the decoders report success
    // and hand back emptied addresses. Callers therefore cannot take 0 to mean that an address was
    // found.
    zrodlo(tunel(), {}, true);
    for (auto &r : l)
        r.Adres.Miasto = "coś";
    EXPECT_EQ(engine->GeokodujAdres(a, szer, dl), 11);
    EXPECT_EQ(engine->SzukajMiejscowosci(a, miasta), 11);
    EXPECT_EQ(engine->SzukajUlic(a, ulice), 11);
    EXPECT_EQ(engine->DekodujAdresy(l), 0);
    for (auto &r : l)
        r.Adres.Miasto = "coś";
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 0);
    for (const auto &r : l)
        EXPECT_TRUE(r.Adres.pusty());

    // a map picture being fetched: the same
    zrodlo(tunel());
    // This flag is shared state that TearDown does not reset. The checks up to the line that
    // clears it are EXPECTs, which carry on after a failure, so it is cleared in any case.
    velmo::mapy::stan().ZapytanieMapyTrwa = true;
    for (auto &r : l)
        r.Adres.Miasto = "coś";
    EXPECT_EQ(engine->DekodujAdresy(l), 0);
    EXPECT_TRUE(l[0].Adres.pusty());
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 0);
    velmo::mapy::stan().ZapytanieMapyTrwa = false;

    // An empty, non-null address leaves the source without a map server. DekodujAdresy answers 6,
    // the same code as during a pause, and the pack decoder 7.
    zrodlo(tunel(), QStringLiteral(""));
    EXPECT_EQ(engine->DekodujAdresy(l), 6);
    EXPECT_EQ(engine->DekodujAdresyPaczkami(l), 7);
    EXPECT_TRUE(server->map().queryLog().empty());

    // an empty answer
    zrodlo(tunel());
    // Four empty answers, one for each of the four calls below. The decoder does ask, because none
    // of the earlier calls put these points into the cache.
    server->map().emptyGeocodeAnswer(4);
    EXPECT_EQ(engine->GeokodujAdres(a, szer, dl), 3);
    EXPECT_EQ(engine->SzukajMiejscowosci(a, miasta), 3);
    EXPECT_EQ(engine->SzukajUlic(a, ulice), 3);
    EXPECT_EQ(engine->DekodujAdresy(l), 3);
}

TEST_P(Geokodowanie, NamesWithXmlCharactersRoundTripAndATypedTagStaysText)
{
    const std::string miasto = "Zakład & <Syn> \"Kowal\"", ulica = "Aleja \"A&B\" <1>";
    // The fields are country, region, county, town, street, latitude and longitude. The names hold
    // ampersands, angle brackets and quotes, which must be escaped in the query and restored from
    // the answer.
    server->map().addPlace({"Polska", "mazowieckie", "Warszawa", miasto, ulica, 52.3, 21.1});
    TRekAdresPozycji a;
    a.Kraj = "Polska";
    a.Miasto = utf8(miasto);
    a.Ulica = utf8(ulica);
    double szer = 0, dl = 0;
    ASSERT_EQ(engine->GeokodujAdres(a, szer, dl), 0);
    EXPECT_DOUBLE_EQ(szer, 52.3);
    EXPECT_DOUBLE_EQ(dl, 21.1);

    TRekAdresPozycji m;
    m.Kraj = "Polska";
    m.Miasto = utf8("Zakład &");
    std::vector<TRekAdresPozycji> miasta;
    ASSERT_EQ(engine->SzukajMiejscowosci(m, miasta), 0);
    ASSERT_EQ(miasta.size(), 1u);
    EXPECT_EQ(miasta[0].Miasto, utf8(miasto));
    EXPECT_EQ(miasta[0].Wojewodztwo, "mazowieckie");
    QStringList ulice;
    // The town found above is passed on as it is. Had its name kept any escaping, it would be
    // escaped a second time here and match no street.
    ASSERT_EQ(engine->SzukajUlic(miasta[0], ulice), 0);
    EXPECT_EQ(ulice, QStringList{utf8(ulica)});

    // a typed street that would close the element is sent as text
    TRekAdresPozycji zly;
    zly.Kraj = "Polska";
    zly.Miasto = "Warszawa";
    zly.Ulica = "</STREET><CITY>x";
    // The text reaches the server as an ordinary street name that does not exist, hence 1.
    EXPECT_EQ(engine->GeokodujAdres(zly, szer, dl), 1);
    const auto q = zapytania("TextGeocode");
    ASSERT_FALSE(q.empty());
    const std::string &tekst = q.back().text;
    EXPECT_NE(tekst.find("<STREET>&lt;/STREET&gt;&lt;CITY&gt;x</STREET>"), std::string::npos);
    // The query does contain a CITY element, for Warszawa, so the search is for the tag followed
    // by the typed x.
    EXPECT_EQ(tekst.find("<CITY>x"), std::string::npos);
}

TEST_P(Geokodowanie, TheQueriesAreWrittenExactly)
{
    TRekAdresPozycji a;
    a.Kraj = "Polska";
    a.Wojewodztwo = "mazowieckie";
    a.Miasto = "Łódź";
    a.KodPocztowy = "90-001";
    a.Ulica = "Piotrkowska";
    a.NumerDomu = "12";
    double szer = 0, dl = 0;
    // The result is not looked at; this test is about the text that was sent.
    engine->GeokodujAdres(a, szer, dl);
    const auto q = zapytania("TextGeocode");
    ASSERT_EQ(q.size(), 1u);
    // Whitespace counts, including the three spaces before ADDRESS where other lines have tabs,
    // and an unset field is still written as an empty element. The d of Łódź is written as \x64
    // because a plain d is a hexadecimal digit and would be read as part of the escape before it.
    EXPECT_EQ(q[0].text,
              "<QUERY TYPE=\"TextGeocode\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\" "
              "ASCII_SEARCH=\"Yes\">\r\n"
              "\t<MID_POINT>\r\n\t\t<LON>19.195902</LON>\r\n\t\t<LAT>51.753769</LAT>\r\n"
              "\t</MID_POINT>\r\n\t<ZOOM>3</ZOOM>\r\n\t<WIDTH>1024</WIDTH>\r\n"
              "\t<HEIGHT>768</HEIGHT>\r\n   <ADDRESS ID=\"1\">\r\n"
              "\t\t<COUNTRY>Polska</COUNTRY>\r\n\t\t<COUNTY>mazowieckie</COUNTY>\r\n"
              "\t\t<DISTRICT></DISTRICT>\r\n\t\t<CITY>\xC5\x81\xC3\xB3\x64\xC5\xBA</CITY>\r\n"
              "\t\t<ZIP>90-001</ZIP>\r\n\t\t<STREET>Piotrkowska</STREET>\r\n"
              "\t\t<NUMBER>12</NUMBER>\r\n\t</ADDRESS>\r\n</QUERY>\r\n");

    std::vector<TRekZapytanieAdresu> l(2);
    l[0].Szerokosc = 52.2297;
    l[0].Dlugosc = 21.0122;
    l[1].Szerokosc = 50.0647;
    // Shows the number format: 9.123456789 is sent as 9.1234568, while 21.0122 gets no trailing
    // zeros.
    l[1].Dlugosc = 9.123456789;
    // Without a cache both decoders have to ask, so the position decoded here is sent again by the
    // pack decoder below.
    engine->UstawCacheGeokodowania(nullptr);
    cache.reset();
    ASSERT_EQ(engine->DekodujAdresy(l), 0);
    const auto p = zapytania("TextPointInfo");
    ASSERT_EQ(p.size(), 1u);
    // The points are numbered from 1 in list order, and the middle point repeats the first of
    // them.
    EXPECT_EQ(p[0].text,
              "<QUERY TYPE=\"TextPointInfo\" SESSION_ID=\"49219\" LON_LAT_TYPE=\"LL\">\r\n"
              "   <MAP_POINT ID=\"1\">\r\n\t\t<LON>21.0122</LON>\r\n\t\t<LAT>52.2297</LAT>\r\n"
              "   </MAP_POINT>\r\n"
              "   <MAP_POINT ID=\"2\">\r\n\t\t<LON>9.1234568</LON>\r\n\t\t<LAT>50.0647</LAT>\r\n"
              "   </MAP_POINT>\r\n"
              "\t<MID_POINT>\r\n\t\t<LON>21.0122</LON>\r\n\t\t<LAT>52.2297</LAT>\r\n"
              "\t</MID_POINT>\r\n\t<ZOOM>10</ZOOM>\r\n\t<WIDTH>1024</WIDTH>\r\n"
              "\t<HEIGHT>768</HEIGHT>\r\n</QUERY>\r\n");

    l.resize(1);
    ASSERT_EQ(engine->DekodujAdresyPaczkami(l), 0);
    const auto d = zapytania("Degeocode");
    ASSERT_EQ(d.size(), 1u);
    // Read after the query, because the session may only have been obtained while sending it. The
    // expected text has to contain that same value.
    const QByteArray sesja = velmo::mapy::sesjaMC2();
    EXPECT_EQ(d[0].version2, true);
    EXPECT_EQ(d[0].text,
              "<QUERY>\r\n<MC_QUERY_NAME>Degeocode</MC_QUERY_NAME>\r\n<SessionID>"
                      + sesja.toStdString()
                      + "</SessionID>\r\n<MiddlePoint>\r\n<Longitude>21.008</Longitude>\r\n"
                        "<Latitude>52.207</Latitude>\r\n</MiddlePoint>\r\n"
                        "<MapAltitude>13</MapAltitude>\r\n<MapRotation>0</MapRotation>\r\n"
                        "<MapTilt>0</MapTilt>\r\n<MapProjection>Mercator</MapProjection>\r\n"
                        "<MapProjectionParams></MapProjectionParams>\r\n<MapPoints>\r\n"
                        "<ITEM>\r\n<Longitude>21.0122</Longitude>\r\n<Latitude>52.2297</Latitude>\r\n"
                        "</ITEM>\r\n</MapPoints>\r\n<QueryRadius>300</QueryRadius>\r\n"
                        "<DegeocodeLayers>\r\n<ITEM>Buildings</ITEM>\r\n<ITEM>Cities</ITEM>\r\n"
                        "<ITEM>IndustrialAreas</ITEM>\r\n<ITEM>Localize</ITEM>\r\n"
                        "<ITEM>Peaks</ITEM>\r\n<ITEM>Roads</ITEM>\r\n<ITEM>Seas</ITEM>\r\n"
                        "<ITEM>Squares</ITEM>\r\n<ITEM>Area0</ITEM>\r\n<ITEM>Area1</ITEM>\r\n"
                        "<ITEM>Area2</ITEM>\r\n<ITEM>Area3</ITEM>\r\n<ITEM>Area9</ITEM>\r\n"
                        "</DegeocodeLayers>\r\n<OnlyNamedEntries>TRUE</OnlyNamedEntries>\r\n"
                        "<UseViewVisibility>FALSE</UseViewVisibility>\r\n</QUERY>\r\n");
    if (!tunel()) {
        EXPECT_FALSE(sesja.isEmpty());
    }
}

} // namespace

namespace {

// through the tunnel the fleet server holds the map session: the direct mode only
class GeokodowanieBezposrednio : public Geokodowanie
{
};
// A derived fixture is a suite of its own and needs its own instantiation. The base tests are not
// run again under it, only those declared for this class.
INSTANTIATE_TEST_SUITE_P(Tryby, GeokodowanieBezposrednio, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool> &) { return "Bezposrednio"; });

TEST_P(GeokodowanieBezposrednio, AForgottenMapSessionIsRenewedAndThePackAskedAgain)
{
    const auto punkty = punktyWarszawy(6);
    // Six points in two halves: the first call obtains a session, and the second must use points
    // not yet cached, or it would send nothing and never notice that the session is gone.
    std::vector<TRekZapytanieAdresu> a = lista({punkty[0], punkty[1], punkty[2]});
    ASSERT_EQ(engine->DekodujAdresyPaczkami(a), 0);
    const QByteArray pierwsza = velmo::mapy::sesjaMC2();
    server->map().forgetSessions();
    std::vector<TRekZapytanieAdresu> b = lista({punkty[3], punkty[4], punkty[5]});
    ASSERT_EQ(engine->DekodujAdresyPaczkami(b), 0);
    for (const auto &r : b)
        EXPECT_EQ(r.Adres.Miasto, QStringLiteral("Warszawa"));
    EXPECT_NE(velmo::mapy::sesjaMC2(), pierwsza);
    // One query for the first list, one refused because its session was forgotten, and one repeat
    // with the new session. The refused query is logged too.
    EXPECT_EQ(zapytania("Degeocode").size(), 3u);
}

} // namespace
