// The background address resolver: what it looks up, when it calls back, and that a stopped or
// repeated run behaves.
#include "core/Oglowny.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>
#include <set>

namespace {

TRekZapytanieAdresu request(double lon, double lat, int state)
{
    TRekZapytanieAdresu z;
    z.Dlugosc = lon;
    z.Szerokosc = lat;
    z.Stan = state;
    return z;
}

TRekAdresPozycji addressOf(double lon, double lat)
{
    TRekAdresPozycji a;
    a.Miasto = QStringLiteral("Łódź");
    a.PelnyAdres = QStringLiteral("Łódź %1 %2").arg(lon).arg(lat);
    return a;
}

} // namespace

TEST(CacheGeo, TheStoreIsOffAndGivesEmptyAddresses)
{
    TOCacheGeo store;
    EXPECT_FALSE(store.Wlaczony());
    EXPECT_TRUE(store.AdresZWspolrzednych(19.45, 51.76).pusty());
}

TEST(CacheGeoThrd, LooksUpTheRequestsOfStateOneAndCallsBackOnceOnItsThread)
{
    TOCacheGeoThrd resolver;
    std::set<int> asked;
    std::mutex m;
    std::atomic<bool> onWorker{true};
    QThread *gui = QThread::currentThread();
    resolver.UstawWyszukiwanie([&](double lon, double lat) {
        std::lock_guard lock(m);
        asked.insert(int(lon));
        onWorker = onWorker && QThread::currentThread() != gui;
        return addressOf(lon, lat);
    });
    resolver.Dodaj(request(1, 50, 1));
    resolver.Dodaj(request(2, 50, 0));
    resolver.Dodaj(request(3, 50, 1));
    int calls = 0;
    bool callbackOnGui = false;
    resolver.Uruchom([&] {
        ++calls;
        callbackOnGui = QThread::currentThread() == gui;
    });
    EXPECT_TRUE(resolver.Zajety());
    EXPECT_FALSE(resolver.Dodaj(request(4, 50, 1))) << "the queue is the worker's while busy";
    resolver.WyczyscListe();
    EXPECT_EQ(resolver.Lista().size(), 3u) << "nor emptied";
    // a second start while busy does nothing: one callback, with the first callback
    int secondCalls = 0;
    resolver.Uruchom([&] { ++secondCalls; });
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !resolver.Zajety(); }, 10000));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(callbackOnGui);
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(asked, (std::set<int>{1, 3}));
    EXPECT_EQ(resolver.Lista()[0].Adres, addressOf(1, 50));
    EXPECT_TRUE(resolver.Lista()[1].Adres.pusty());
    EXPECT_EQ(resolver.Lista()[2].Adres.PelnyAdres, QStringLiteral("Łódź 3 50"));
    // idle again: the queue may be refilled and the resolver started once more
    resolver.WyczyscListe();
    EXPECT_TRUE(resolver.Lista().empty());
    resolver.Dodaj(request(5, 50, 1));
    resolver.Uruchom([&] { ++calls; });
    ASSERT_TRUE(velmo::test::waitPumping([&] { return calls == 2; }, 10000));
}

TEST(CacheGeoThrd, AStoppedRunMakesNoCallbackAndLeavesTheRestUnresolved)
{
    TOCacheGeoThrd resolver;
    std::atomic<bool> release{false};
    std::atomic<int> looked{0};
    resolver.UstawWyszukiwanie([&](double lon, double lat) {
        ++looked;
        while (!release)
            QThread::msleep(1);
        return addressOf(lon, lat);
    });
    for (int i = 1; i <= 5; ++i)
        resolver.Dodaj(request(i, 50, 1));
    bool called = false;
    resolver.Uruchom([&] { called = true; });
    ASSERT_TRUE(velmo::test::waitFor([&] { return looked == 1; }, 10000));
    resolver.Zatrzymaj();
    release = true;
    ASSERT_TRUE(velmo::test::waitPumping([&] { return !resolver.Zajety(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(looked, 1);
    EXPECT_TRUE(resolver.Lista()[4].Adres.pusty());
    // it can be started again after its completion
    resolver.Uruchom([&] { called = true; });
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 10000));
    EXPECT_EQ(resolver.Lista()[4].Adres, addressOf(5, 50));
}

TEST(CacheGeoThrd, DestroyingABusyResolverWaitsForItsWorkerWithoutACallback)
{
    std::atomic<bool> release{false};
    bool called = false;
    {
        TOCacheGeoThrd resolver;
        resolver.UstawWyszukiwanie([&](double lon, double lat) {
            while (!release)
                QThread::msleep(1);
            return addressOf(lon, lat);
        });
        resolver.Dodaj(request(1, 50, 1));
        resolver.Dodaj(request(2, 50, 1));
        resolver.Uruchom([&] { called = true; });
        release = true;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

TEST(CacheGeoThrd, RunsInlineInTheUnattendedMode)
{
    Toglowny g;
    g.TrybAutoRaporty = true;
    TOCacheGeoThrd resolver;
    QThread *gui = QThread::currentThread();
    bool sameThread = false;
    resolver.UstawWyszukiwanie([&](double lon, double lat) {
        sameThread = QThread::currentThread() == gui;
        return addressOf(lon, lat);
    });
    resolver.Dodaj(request(7, 50, 1));
    bool called = false;
    resolver.Uruchom([&] { called = true; });
    EXPECT_TRUE(called) << "the callback has come when Uruchom returns";
    EXPECT_FALSE(resolver.Zajety());
    EXPECT_TRUE(sameThread);
    EXPECT_EQ(resolver.Lista()[0].Adres, addressOf(7, 50));
}
