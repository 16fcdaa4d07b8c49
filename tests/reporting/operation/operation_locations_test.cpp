// The addresses of the operation report's detail rows through the background resolver.
#include "core/Cp1250.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "reporting/operation/EV_ROgol_Lokalizacje.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>

namespace {

namespace K = RodzajWiersza;

// Checks how detail rows get street addresses: a lookup request goes out for a whole row list, a
// replaceable search function answers it, and a separate step copies the answers into the rows.
// The fixture owns the rows, the options and the address store, and gives each row its coordinates
// as its first location text, so a test can tell an untouched row from an addressed one. With the
// resolver in same-thread mode the answers are there when the request returns; the busy case uses
// a running queue and has to wait for it.
struct Rows
{
    explicit Rows(std::initializer_list<std::int32_t> kinds)
    {
        double lon = 19.0;
        for (std::int32_t kind : kinds) {
            auto w = std::make_unique<TRekWierszSzczegolow>();
            w->Rodzaj = kind;
            w->Dlugosc = lon;
            w->Szerokosc = 51.5;
            w->Lokalizacja = EV_ROgol_Wiersze::TekstPolozenia(w->Dlugosc, w->Szerokosc);
            // Steps of 0.25 are exact in binary, so rows get 19.0, 19.25, 19.5 and so on, and a
            // longitude identifies its row in plain equality checks.
            lon += 0.25;
            list.Wiersze.push_back(std::move(w));
        }
        EV_ROgol_Opcje::OpcjeDomyslne(options);
    }
    QString location(int i) { return list[i].Lokalizacja; }
    TWierszeSzczegolow list;
    TRekOpcjeROgol options;
    TOCacheGeo store;
};

} // namespace

TEST(OperationLocations, EveryRowButAStreetPassageIsLookedUpAndTakesItsAddress)
{
    Rows r({K::Jazda, K::PrzejazdUlica, K::Postoj, K::Tankowanie});
    const QString passage = r.location(1);
    TOCacheGeoThrd resolver;
    resolver.UstawTrybWTymSamymWatku(true);
    std::vector<double> asked;
    resolver.UstawWyszukiwanie([&](double lon, double) {
        asked.push_back(lon);
        TRekAdresPozycji a;
        // the stop's position is one the store does not know
        if (lon != 19.5)
            a.PelnyAdres = QStringLiteral("Piotrkowska %1, Łódź").arg(lon) + QString(200, u'x');
        // The 200 extra characters push the address past the length limit, so the cut can be
        // measured below.
        return a;
    });
    bool ready = true, called = false;
    ASSERT_TRUE(EV_ROgol_Lokalizacje::WyznaczLokalizacje(
            r.list, resolver, r.options, r.store,
            [&] {
                called = true;
                EXPECT_FALSE(ready) << "off while the lookup runs";
                // Taking the addresses over is the callback's job: the request itself only fills
                // the resolver's queue with results.
                EXPECT_TRUE(EV_ROgol_Lokalizacje::PrzyjmijAdresy(r.list, resolver));
            },
            ready));
    EXPECT_TRUE(called);
    // 19.25 is absent because row 1 is the street passage. It still holds a place in the queue,
    // with state 0, so queue index and row index stay the same.
    EXPECT_EQ(asked, (std::vector<double>{19.0, 19.5, 19.75}));
    ASSERT_EQ(resolver.Lista().size(), 4u);
    EXPECT_EQ(resolver.Lista()[1].Stan, 0);
    EXPECT_TRUE(r.location(0).startsWith(QStringLiteral("Piotrkowska 19, Łódź")));
    // The limit counts Windows-1250 bytes, not characters of the QString, hence the conversion
    // before measuring.
    EXPECT_EQ(velmo::toCp1250(r.location(0)).size(), EV_ROgol_Lokalizacje::kDlugoscLokalizacji);
    EXPECT_EQ(r.location(1), passage);
    // an empty address keeps the coordinates the row shows
    EXPECT_EQ(r.location(2), EV_ROgol_Wiersze::TekstPolozenia(19.5, 51.5));
    EXPECT_TRUE(r.location(3).startsWith(QStringLiteral("Piotrkowska 19.75")));
}

TEST(OperationLocations, NothingHappensWithoutThePositionOptionOrWhileTheResolverIsBusy)
{
    Rows r({K::Jazda, K::Postoj});
    TOCacheGeoThrd resolver;
    resolver.UstawTrybWTymSamymWatku(true);
    bool ready = true;
    r.options.ustawPrzelacznik(TRekOpcjeROgol::Pozycja, false);
    EXPECT_FALSE(EV_ROgol_Lokalizacje::WyznaczLokalizacje(r.list, resolver, r.options, r.store, {},
                                                          ready));
    // A refused request must leave the flag alone, since no callback will follow to end the
    // lookup.
    EXPECT_TRUE(ready) << "the flag keeps its value";
    EXPECT_TRUE(resolver.Lista().empty());

    r.options.ustawPrzelacznik(TRekOpcjeROgol::Pozycja, true);
    TOCacheGeoThrd busy;
    // Atomic because the lookup polls it off the test's thread while the test sets it.
    std::atomic<bool> release{false};
    busy.UstawWyszukiwanie([&](double, double) {
        while (!release)
            QThread::msleep(1);
        return TRekAdresPozycji{};
    });
    busy.Dodaj(TRekZapytanieAdresu{0, 51.5, 19.0, {}, 1});
    bool called = false;
    busy.Uruchom([&] { called = true; });
    EXPECT_FALSE(
            EV_ROgol_Lokalizacje::WyznaczLokalizacje(r.list, busy, r.options, r.store, {}, ready));
    EXPECT_EQ(busy.Lista().size(), 1u) << "the running queue is left alone";
    // Set before waiting, otherwise the lookup would loop on and the callback would not come. The
    // wait also keeps the locals captured by reference alive until the callback has run.
    release = true;
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 10000));
}

TEST(OperationLocations, RowsRebuiltMeanwhileDiscardTheResults)
{
    Rows r({K::Jazda, K::Postoj});
    TOCacheGeoThrd resolver;
    resolver.UstawTrybWTymSamymWatku(true);
    resolver.UstawWyszukiwanie([](double, double) {
        TRekAdresPozycji a;
        a.PelnyAdres = QStringLiteral("Rynek 1");
        return a;
    });
    bool ready = false;
    ASSERT_TRUE(EV_ROgol_Lokalizacje::WyznaczLokalizacje(r.list, resolver, r.options, r.store, {},
                                                         ready));
    // a run built a third row before the callback came
    r.list.Wiersze.push_back(std::make_unique<TRekWierszSzczegolow>());
    // Three rows now face two results, so nothing is written, not even to the two rows that still
    // match.
    EXPECT_FALSE(EV_ROgol_Lokalizacje::PrzyjmijAdresy(r.list, resolver));
    EXPECT_EQ(r.location(0), EV_ROgol_Wiersze::TekstPolozenia(19.0, 51.5));
    r.list.Wiersze.pop_back();
    // The refusal did not use up the results: with two rows again, the same queue is accepted.
    EXPECT_TRUE(EV_ROgol_Lokalizacje::PrzyjmijAdresy(r.list, resolver));
    EXPECT_EQ(r.location(1), QStringLiteral("Rynek 1"));
}
