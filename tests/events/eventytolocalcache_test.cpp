// The download queue's writing and purging over a scripted server: records of several vehicles
// interleaved in one answer, a group that fails halfway, the exact purge of recalculated vehicles.
#include "ZdarzeniaTestowe.h"

#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PodsumowanieOgolne.h"
#include "events/SerwerPobierania.h"
#include "server/DostepXML.h"
#include "server/WywolanieGUI.h"
#include "server/XMLDataRAW.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDzien = 45292;

struct Skrypt
{
    std::vector<TRekZdarzenie> rekordy; // the answer of every group, in this order
    int bladPo = -1;                    // after this many records the group fails
    std::function<void()> naPoczatku;   // run by the worker before the answer is read
};

class SerwerSkryptu : public TSerwerPobierania
{
public:
    explicit SerwerSkryptu(std::shared_ptr<Skrypt> s)
        : m_s(std::move(s))
    {}
    int PobierzEventy(const QByteArray &, std::uint8_t, std::int64_t, std::int64_t, TDateTime,
                      TDateTime, TPostepTransmisji *, const OdbiorZdarzen &sink) override
    {
        if (m_s->naPoczatku)
            m_s->naPoczatku();
        int n = 0;
        for (const TRekZdarzenie &r : m_s->rekordy) {
            if (n++ == m_s->bladPo)
                return WynikRAW::Wyjatek;
            if (!sink(r))
                return WynikRAW::BladOdczytu;
        }
        return WynikRAW::OK;
    }
    int PobierzSumy(const QByteArray &, bool, std::int64_t, std::int64_t, const OdbiorSum &) override
    {
        return 0;
    }
    QByteArray ZlecWyznaczenieEventow(const QByteArray &, std::int64_t, std::int64_t, TDateTime,
                                      TDateTime) override
    {
        return {};
    }
    int PostepWyznaczania(const QByteArray &) override { return 9999; }

private:
    std::shared_ptr<Skrypt> m_s;
};

TRekZdarzenie rekord(std::int32_t sn, double czas, std::int32_t licznik)
{
    TRekZdarzenie r = velmo::test::Zd(0, velmo::test::kKraj, licznik);
    r.UstawSN(sn);
    r.UstawCzas(czas);
    return r;
}

class Zapis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        queue.ustawDzis([] { return std::int64_t(kDzien + 5); });
        queue.ustawSerwer([s = skrypt] { return std::make_unique<SerwerSkryptu>(s); });
    }
    void uruchom(const QByteArray &sns)
    {
        bool done = false;
        queue.DodajZadanie(sns, kDzien, kDzien + 1, 0, 0, 0, false, [&] { done = true; }, {}, 1);
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(done);
    }
    std::vector<TRekZdarzenie> dzien(std::int32_t sn, int day)
    {
        std::vector<TRekZdarzenie> out;
        EV_Odczyt::CzytajPlikDnia(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn, day), out);
        return out;
    }
    bool jest(std::int32_t sn, int day)
    {
        return QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn, day));
    }

    TempProgramFolder dir;
    std::shared_ptr<Skrypt> skrypt = std::make_shared<Skrypt>();
    TOEventyToLocalCache queue;
};

} // namespace

TEST_F(Zapis, InterleavedVehiclesEachReachTheirOwnDayFiles)
{
    // two vehicles over two days, their records alternating
    for (int i = 0; i < 8; ++i)
        skrypt->rekordy.push_back(rekord(i % 2 ? 102 : 101, kDzien + (i / 4) + 0.1 * (i % 4 + 1), i));
    uruchom("101,102");
    for (std::int32_t sn : {101, 102})
        for (int d : {kDzien, kDzien + 1}) {
            const auto got = dzien(sn, d);
            ASSERT_EQ(got.size(), 2u) << sn << " " << d;
            EXPECT_EQ(got[0].SN(), sn);
            EXPECT_LT(got[0].Czas(), got[1].Czas());
        }
}

TEST_F(Zapis, AGroupThatFailsHalfwayWritesNothing)
{
    ASSERT_TRUE(dir.write("CacheE/" + EV_Odczyt::NazwaPlikuDnia(101, kDzien + 1), QByteArray()));
    for (int i = 0; i < 6; ++i)
        skrypt->rekordy.push_back(rekord(101, kDzien + 0.1 * (i + 1), i));
    skrypt->bladPo = 4;
    uruchom("101");
    EXPECT_FALSE(jest(101, kDzien)) << "neither the records nor an empty day file";
    EXPECT_TRUE(dzien(101, kDzien + 1).empty()) << "the earlier file stays as it was";
    EXPECT_TRUE(QDir(dir.path() + "Temp").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(Zapis, AGroupWithoutRecordsMarksItsDaysFetched)
{
    uruchom("101,102");
    for (std::int32_t sn : {101, 102})
        for (int d : {kDzien, kDzien + 1}) {
            EXPECT_TRUE(jest(sn, d));
            EXPECT_TRUE(dzien(sn, d).empty());
        }
}

TEST(KolejkaPobierania, ClosingWhileTheWorkerWaitsOnTheGuiThreadForTheServerAccessEnds)
{
    TempProgramFolder dir;
    for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    TODostepXML dx;
    dx.DataModuleCreate();
    ASSERT_EQ(ODostepXML, &dx);
    auto skrypt = std::make_shared<Skrypt>();
    std::atomic<bool> waiting{false}, served{false};
    // what a re-login after status 201 does: the worker waits for the server access's thread
    skrypt->naPoczatku = [&] {
        waiting = true;
        velmo::runOnThreadOf(ODostepXML, [&] { served = true; });
    };
    auto queue = std::make_unique<TOEventyToLocalCache>();
    queue->ustawDzis([] { return std::int64_t(kDzien + 5); });
    queue->ustawSerwer([skrypt] { return std::make_unique<SerwerSkryptu>(skrypt); });
    queue->DodajZadanie("101", kDzien, kDzien, 0, 0, 0, false, {}, {}, 1);
    QElapsedTimer t;
    t.start();
    while (!waiting && t.elapsed() < 20000)
        QThread::msleep(1); // no event handled: the worker's call stays pending
    ASSERT_TRUE(waiting.load());
    queue.reset(); // never returned while the join did not serve that call
    EXPECT_TRUE(served.load());
}

// Answers by the group asked for: "101" slowly, "202" at once; counts the groups.
class SerwerGrup : public SerwerSkryptu
{
public:
    struct Stan
    {
        std::atomic<bool> wolnaZaczeta{false};
        std::atomic<int> pozostale{0}; // groups other than "101" and "202"
    };
    explicit SerwerGrup(std::shared_ptr<Stan> s)
        : SerwerSkryptu(std::make_shared<Skrypt>())
        , m_stan(std::move(s))
    {}
    int PobierzEventy(const QByteArray &sns, std::uint8_t, std::int64_t, std::int64_t, TDateTime,
                      TDateTime, TPostepTransmisji *, const OdbiorZdarzen &) override
    {
        if (sns == "101") {
            m_stan->wolnaZaczeta = true;
            QThread::msleep(500);
        } else if (sns != "202") {
            ++m_stan->pozostale;
        }
        return WynikRAW::OK;
    }

private:
    std::shared_ptr<Stan> m_stan;
};

TEST(KolejkaPobierania, ClosingCallsNoReportBackAndStartsNoWaitingRequest)
{
    TempProgramFolder dir;
    for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    auto stan = std::make_shared<SerwerGrup::Stan>();
    auto queue = std::make_unique<TOEventyToLocalCache>();
    queue->ustawDzis([] { return std::int64_t(kDzien + 5); });
    queue->ustawSerwer([stan] { return std::make_unique<SerwerGrup>(stan); });
    bool calledBack = false;
    queue->DodajZadanie("101", kDzien, kDzien, 0, 0, 0, false, {}, {}, 1);
    queue->DodajZadanie("202", kDzien, kDzien, 0, 0, 0, false, [&] { calledBack = true; }, {}, 2);
    queue->DodajZadanie("303", kDzien, kDzien, 0, 0, 0, false, {}, {}, 2);
    QElapsedTimer t;
    t.start();
    while (!stan->wolnaZaczeta && t.elapsed() < 20000)
        QThread::msleep(1);
    ASSERT_TRUE(stan->wolnaZaczeta.load());
    QThread::msleep(100); // queue 2's first request has ended meanwhile; its end is not handled yet
    queue.reset();
    EXPECT_FALSE(calledBack) << "a closing queue calls no report back";
    EXPECT_EQ(stan->pozostale.load(), 0) << "nor starts the request waiting behind";
}

TEST(UsunPlikiPojazdow, TakesExactlyTheVehiclesFiles)
{
    TempProgramFolder dir;
    const QStringList names{"123_200123.c02", "123_200124_200125.c02", "45_200123_200124.c02",
                            "1234_200123.c02", "12_200123.c02", "x123_200123.c02"};
    for (const QString &n : names)
        ASSERT_TRUE(dir.write("CacheE/" + n, "x"));
    ASSERT_TRUE(dir.write("CacheE/sub/123_200123.c02", "x"));
    EventyToLocalCache::UsunPlikiPojazdow(dir.path() + "CacheE/", {123});
    QStringList left = QDir(dir.path() + "CacheE").entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    left.sort();
    EXPECT_EQ(left, (QStringList{"1234_200123.c02", "12_200123.c02", "45_200123_200124.c02",
                                 "x123_200123.c02"}));
}

TEST(NumerySN, UpToTheFirstEntryThatIsNoNumber)
{
    EXPECT_EQ(EventyToLocalCache::NumerySN("101,102,x,103"), (std::vector<std::int32_t>{101, 102}));
    EXPECT_EQ(EventyToLocalCache::NumerySN("101,0,103"), (std::vector<std::int32_t>{101}));
    EXPECT_TRUE(EventyToLocalCache::NumerySN("").empty());
}

TEST(CzytnikRekordow, ShortAndLongRecordsAndACutEnd)
{
    std::vector<QByteArray> got;
    velmo::CzytnikRekordow reader(4, [&](const std::uint8_t *p) {
        got.emplace_back(reinterpret_cast<const char *>(p), 4);
        return true;
    });
    QByteArray data;
    auto rec = [&](std::int32_t len, const QByteArray &body) {
        data.append(reinterpret_cast<const char *>(&len), 4);
        data.append(body);
    };
    rec(2, "ab");         // zero-filled
    rec(6, "cdefgh");     // cut to 4
    rec(4, "ijkl");
    rec(4, "mn");         // cut short by the end of the data: dropped
    // fed one byte at a time, as an inflater may hand it over
    for (char c : data)
        reader.dodaj(reinterpret_cast<const std::uint8_t *>(&c), 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], QByteArray("ab\0\0", 4));
    EXPECT_EQ(got[1], QByteArray("cdef"));
    EXPECT_EQ(got[2], QByteArray("ijkl"));
}

TEST(WczytajSumyDzienne, NegativesClearedAndAnUnknownVehicleDroppedByKsy34)
{
    TempProgramFolder dir;
    TRekSumaDzienna2 r;
    r.UstawSN(101);
    r.UstawDzien(kDzien);
    EVObliczenia::ZerujPodsumowanie(r.Podsumowanie);
    r.Podsumowanie.UstawNazwaGrupy("ALL");
    r.Podsumowanie.UstawDystans(-5);
    r.Podsumowanie.UstawZuzyciePoziom(std::nan(""));
    r.Podsumowanie.UstawCzasWKategorii(2, -3);
    // neither flag: the partial sums of CacheSDC/
    ASSERT_TRUE(dir.write("CacheSDC/" + EV_Odczyt::NazwaPlikuDnia(101, kDzien), r.bajty() + r.bajty() + "cut"));
    std::vector<TRekSumaDzienna2> sums;
    TOEventyToLocalCache::WczytajSumyDzienne("101", sums, kDzien, kDzien + 1, false, false, false);
    ASSERT_EQ(sums.size(), 2u) << "the cut record at the end is dropped";
    EXPECT_EQ(sums[0].Podsumowanie.Dystans(), 0);
    EXPECT_EQ(sums[0].Podsumowanie.ZuzyciePoziom(), 0);
    EXPECT_EQ(sums[0].Podsumowanie.CzasWKategorii(2), 0);
    sums.clear();
    TOEventyToLocalCache::WczytajSumyDzienne("101", sums, kDzien, kDzien + 1, false, false, true);
    EXPECT_TRUE(sums.empty()) << "a vehicle the vehicle base does not know";
}
