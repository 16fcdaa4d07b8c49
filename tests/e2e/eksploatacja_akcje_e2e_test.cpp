// The locations of the machine-operation report's rows against the emulator: through the local
// address store (a package fleetsim writes of its own world) and through the map server stand-in,
// in packets and in one request. Rows of one time ask once (the stand-in's query log), rows of
// kind 201 are left alone, and the texts are those of the store's and the stand-in's address of
// each row's position.
#include "agriculture/Qarn_EV_RaportOgRolnictwoLokalizacje.h"
#include "e2e/ServerE2eSupport.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeokodowania.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace Qarn_ROgRol_Lokalizacje;

// Rounds to six decimals, for example 52.2296756 to 52.229676.
double ekE2eZaokr(double v) { return std::round(v * 1e6) / 1e6; }

// Rows along the streets of Warsaw: pairs of rows share a time (and position), every fifth row
// is of kind 201.
std::vector<TPozycja> ekE2eWiersze(int n)
{
    std::vector<TPozycja> out;
    // The geocoding cache's keys of the rows taken so far. Two rows under one key could be
    // answered by a single query, which would spoil the count of queries, so such a position is
    // skipped.
    std::set<std::pair<std::int32_t, std::int32_t>> klucze;
    for (const fleetsim::RoadEdge &e : fleetsim::RoadNetwork::instance().edges()) {
        if (e.cls != fleetsim::RoadClass::Street || e.town != 0)
            continue;
        for (double s = 5; s < e.length() && int(out.size()) < n; s += 35) {
            const fleetsim::GeoPoint q = e.at(s);
            const double lat = ekE2eZaokr(q.lat), lon = ekE2eZaokr(q.lon);
            if (!klucze.emplace(TOCacheGeokodowania::Klucz1(lon), TOCacheGeokodowania::Klucz2(lat))
                         .second)
                continue;
            // Integer division makes the pairs: rows 0 and 1 get 46006, rows 2 and 3 one minute
            // more. The two rows of a pair still have positions of their own.
            const TDateTime t = 46006 + double(out.size() / 2) / 1440.0;
            // The size is read before the row is added, so it is the row's index: 4, 9, 14 and so
            // on get the untouched kind.
            out.push_back({t, lat, lon, out.size() % 5 == 4 ? kRodzajNietykalny : 1});
        }
        if (int(out.size()) >= n)
            break;
    }
    return out;
}

// The map source and session are process-wide, so TearDown puts them back. The engine keeps a
// plain pointer to the cache and is therefore declared after it and destroyed before it.
class EksploatacjaLokalizacjeE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(2, 9, 46091.6);
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::mapy::ustawSesjeMC2({});
        velmo::mapy::ZrodloMap z = velmo::test::zrodloMapEmulatora(*server);
        z.przezSerwer = true;
        velmo::mapy::ustawZrodlo(z);
        cache = std::make_unique<TOCacheGeokodowania>(nullptr, folder.path() + "/cachegeo1.txt");
        engine = std::make_unique<TOMapaWektorowa>();
        engine->UstawCacheGeokodowania(cache.get());
    }
    void TearDown() override
    {
        engine.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
        velmo::mapy::ustawSesjeMC2({});
        server->stop();
    }
    // Adds up points, not requests: a packet with ten positions counts ten. So packets and the
    // single request can be held to the same number.
    int punktyZapytan()
    {
        int n = 0;
        for (const auto &r : server->map().queryLog())
            if (r.name == "Degeocode" || r.name == "TextPointInfo")
                n += r.points;
        return n;
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<fleetsim::FleetServer> server;
    std::unique_ptr<TOCacheGeokodowania> cache;
    std::unique_ptr<TOMapaWektorowa> engine;
};

} // namespace

TEST_F(EksploatacjaLokalizacjeE2e, MapServerAndLocalStoreNameEachRowsPositionAskedOncePerTime)
{
    const std::vector<TPozycja> wiersze = ekE2eWiersze(60);
    ASSERT_EQ(wiersze.size(), 60u);
    std::set<TDateTime> czasy;
    for (const TPozycja &w : wiersze)
        if (w.Rodzaj != kRodzajNietykalny)
            czasy.insert(w.Czas);
    // the package of the same world around the rows
    fleetsim::AddressBox box{180, 90, -180, -90};
    for (const TPozycja &w : wiersze) {
        // The box starts inverted, so the first row sets all four sides; the margin of 0.02
        // degrees keeps the outermost rows off the edge.
        box.minLon = std::min(box.minLon, w.Dlugosc - 0.02);
        box.maxLon = std::max(box.maxLon, w.Dlugosc + 0.02);
        box.minLat = std::min(box.minLat, w.Szerokosc - 0.02);
        box.maxLat = std::max(box.maxLat, w.Szerokosc + 0.02);
    }
    QTemporaryDir dir;
    std::string error;
    ASSERT_TRUE(fleetsim::writeAddressPackage(dir.path().toStdString(), box, nullptr, &error))
            << error;
    TOCacheGeo store(dir.path());
    ASSERT_TRUE(store.Wlaczony());
    const std::atomic<bool> stop{false};

    TZrodla lokalny;
    lokalny.Lokalny = [&store](double dl, double sz) { return store.AdresZWspolrzednych(dl, sz); };
    const auto zMagazynu = UzupelnijLokalizacje(wiersze, lokalny, true, stop);

    for (const bool paczki : {true, false}) {
        SCOPED_TRACE(paczki ? "packets" : "one request");
        server->map().clearQueryLog();
        // Each pass gets an empty cache with its own file. With the first pass's cache the second
        // would find its addresses there and ask nothing.
        cache = std::make_unique<TOCacheGeokodowania>(
                nullptr, folder.path() + (paczki ? "/c1.txt" : "/c2.txt"));
        // The assignment above has destroyed the cache the engine was using, so the new one must
        // be set before the engine is called.
        engine->UstawCacheGeokodowania(cache.get());
        TZrodla serwer;
        serwer.TrybAdresow = TZrodla::SerwerMap;
        serwer.Dekoduj = [this, paczki](std::vector<TRekZapytanieAdresu> &l) {
            return paczki ? engine->DekodujAdresyPaczkami(l) : engine->DekodujAdresy(l);
        };
        const auto zSerwera = UzupelnijLokalizacje(wiersze, serwer, true, stop);
        // For 60 rows this is 30: no pair consists only of untouched rows, so each of the 30 times
        // is asked once.
        EXPECT_EQ(punktyZapytan(), int(czasy.size())) << "one request per distinct time";
        for (std::size_t i = 0; i < wiersze.size(); ++i) {
            const TPozycja &w = wiersze[i];
            if (w.Rodzaj == kRodzajNietykalny) {
                EXPECT_FALSE(zSerwera[i].has_value()) << i;
                EXPECT_FALSE(zMagazynu[i].has_value()) << i;
                continue;
            }
            // the position first asked at this time names the row
            std::size_t pierwszy = i;
            // Row 1 goes back to row 0, whose address both get. Row 5 stays at itself, because row
            // 4 has the same time but is of the untouched kind and was not asked.
            while (pierwszy > 0 && wiersze[pierwszy - 1].Czas == w.Czas
                   && wiersze[pierwszy - 1].Rodzaj != kRodzajNietykalny)
                --pierwszy;
            const TRekAdresPozycji s
                    = store.AdresZWspolrzednych(wiersze[pierwszy].Dlugosc, wiersze[pierwszy].Szerokosc);
            ASSERT_EQ(s.Kraj, QStringLiteral("Polska")) << i;
            ASSERT_TRUE(zSerwera[i].has_value()) << i;
            EXPECT_EQ(*zSerwera[i], QStringLiteral("PL ") + s.Miasto + QStringLiteral(", ") + s.Ulica
                                            + QStringLiteral(" (") + s.Wojewodztwo
                                            + QStringLiteral(")"))
                    << i;
            // The local store, unlike the map server, is expected to name each row by its own
            // position, even when two rows share a time.
            const TRekAdresPozycji wlasny = store.AdresZWspolrzednych(w.Dlugosc, w.Szerokosc);
            EXPECT_EQ(zMagazynu[i], TekstZMagazynu(wlasny)) << i;
            EXPECT_FALSE(zMagazynu[i]->isEmpty()) << i;
        }
    }
}
