// The download queue against the emulator: groups and steps, day files byte for byte, a failed
// group, the two queues, the callbacks on the GUI thread, the recalculation and its cancel, the
// daily sums.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/PasekPostepuNowy.h"
#include "events/PomoceEV.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <map>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue


class Queue : public ::testing::Test
{
protected:
    void start(int vehicles)
    {
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(vehicles, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        velmo::test::wskazEmulator(dx, *server);
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
        queue->ustawOkresPrzeliczania(100);
    }
    void TearDown() override
    {
        queue.reset();
        if (server)
            server->stop();
    }
    std::int32_t sn(int i) const { return server->fleet().vehicles()[std::size_t(i)].sn; }
    QByteArray list(int n, int first = 0) const
    {
        QByteArray t;
        for (int i = first; i < first + n; ++i)
            t += (t.isEmpty() ? "" : ",") + QByteArray::number(sn(i));
        return t;
    }
    QString file(const char *folder, std::int32_t s, int day) const
    {
        return dir.path() + QString::fromLatin1(folder) + EV_Odczyt::NazwaPlikuDnia(s, day);
    }
    // The simulation's events of a vehicle-day up to the emulator's now, marked with the
    // account's areas as the server answers them, as file bytes.
    QByteArray dayBytes(int vehicle, int day) const
    {
        QByteArray out;
        for (const fleetsim::EventRecord &e : server->backend().markedEvents(
                     "demo", vehicle, day, day + 1 - fleetsim::kSecond / 2, kDay + 15.5 / 24)) {
            const auto b = fleetsim::encodeEventRecord(e);
            out.append(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        }
        return out;
    }
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    std::vector<std::string> groupsPosted(const char *command = "PrzeslijEventy2")
    {
        std::vector<std::string> out;
        for (const auto &e : server->log().entriesFor(command))
            for (const auto &[t, v] : e.tags)
                if (t == "SNPOJAZD" || t == "SN")
                    out.push_back(v);
        return out;
    }
    QString log() const { return QString::fromUtf8(read(dir.path() + "dbgTransEV_thrd.txt")); }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
};

} // namespace

TEST_F(Queue, ThirtyOneVehiclesInFourGroupsWriteTheSimulationsDays)
{
    start(31);
    bool called = false, onGuiThread = false;
    queue->DodajZadanie(list(31), kDay - 2, kDay - 1, 0, 0, 0, false, [&] {
        called = true;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }, QStringLiteral("Raport"), 1);
    EXPECT_EQ(queue->Pracuje(1), 1);
    EXPECT_TRUE(queue->Okno(1).Pokazany);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));
    EXPECT_TRUE(onGuiThread);
    EXPECT_FALSE(queue->Okno(1).Pokazany);
    EXPECT_EQ(queue->Okno(1).LiczbaKrokow, 5) << "four groups and one";

    const auto groups = groupsPosted();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(QByteArray::fromStdString(groups[0]), list(10));
    EXPECT_EQ(QByteArray::fromStdString(groups[3]), list(1, 30));
    EXPECT_TRUE(log().contains("Pobieranie il zad: 4"));
    EXPECT_TRUE(log().contains("Zadanie: Raport [Eventy]"));
    for (int v : {0, 17, 30})
        for (int d : {kDay - 2, kDay - 1})
            EXPECT_EQ(read(file("CacheE/", sn(v), d)), dayBytes(v, d)) << v << " " << d;
    // nothing of a group's temporary files is left behind
    EXPECT_TRUE(QDir(dir.path() + "Temp").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // a second request for the same days finds every file and downloads nothing
    called = false;
    const auto before = groupsPosted().size();
    queue->DodajZadanie(list(31), kDay - 2, kDay - 1, 0, 0, 0, false, [&] { called = true; },
                        QStringLiteral("Drugi"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 10000));
    EXPECT_EQ(groupsPosted().size(), before);
    EXPECT_FALSE(log().contains("Zadanie: Drugi"));
}

TEST_F(Queue, FailedGroupGetsNoFilesAndTheOthersGoOn)
{
    start(31);
    fleetsim::Fault f;
    f.kind = fleetsim::FaultKind::Status;
    f.command = "PrzeslijEventy2";
    f.status = 500;
    f.skip = 1; // the second group
    server->addFault(f);
    bool called = false;
    queue->DodajZadanie(list(31), kDay - 1, kDay - 1, 0, 0, 0, false, [&] { called = true; },
                        QStringLiteral("Raport"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 60000));
    EXPECT_TRUE(log().contains("  Error: "));
    for (int v = 0; v < 31; ++v)
        EXPECT_EQ(QFile::exists(file("CacheE/", sn(v), kDay - 1)), v < 10 || v >= 20) << v;
    EXPECT_EQ(groupsPosted().size(), 4u);
}

TEST_F(Queue, TwoQueuesRunAtOnceAndASecondRequestWaits)
{
    start(4);
    fleetsim::Fault slow;
    slow.kind = fleetsim::FaultKind::Delay;
    slow.command = "PrzeslijEventy2";
    slow.delay = std::chrono::milliseconds(300);
    slow.times = -1;
    server->addFault(slow);
    std::vector<std::string> order;
    queue->DodajZadanie(list(1, 0), kDay - 1, kDay - 1, 0, 0, 0, false,
                        [&] { order.push_back("1a"); }, QStringLiteral("A"), 1);
    queue->DodajZadanie(list(1, 1), kDay - 1, kDay - 1, 0, 0, 0, false,
                        [&] { order.push_back("1b"); }, QStringLiteral("B"), 1);
    queue->DodajZadanie(list(1, 2), kDay - 1, kDay - 1, 0, 0, 0, false,
                        [&] { order.push_back("2"); }, QStringLiteral("C"), 2);
    EXPECT_EQ(queue->Pracuje(1), 1);
    EXPECT_EQ(queue->Oczekujace(1), 1) << "the second request of queue 1 waits";
    EXPECT_EQ(queue->Pracuje(2), 1) << "queue 2 runs beside queue 1";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return order.size() == 3; }, 30000));
    // queue 1 serves its requests in arrival order; queue 2's may end before or after the first
    const auto at = [&](const char *name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("1a"), at("1b"));
}

TEST_F(Queue, EmptyListCallsBackAtOnceAndABadQueueDoesNothing)
{
    start(2);
    int calls = 0;
    queue->DodajZadanie({}, kDay - 1, kDay - 1, 0, 0, 0, false, [&] { ++calls; }, {}, 1);
    EXPECT_EQ(calls, 1) << "before the call returns";
    for (int q : {0, 3})
        queue->DodajZadanie(list(1), kDay - 1, kDay - 1, 0, 0, 0, false, [&] { ++calls; }, {}, q);
    velmo::test::waitPumping([] { return false; }, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(queue->Pracuje(1) + queue->Pracuje(2), 0);
}

TEST_F(Queue, TodayIsFetchedAgainAlthoughItsFileExists)
{
    start(1);
    ASSERT_TRUE(dir.write("CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn(0), kDay), QByteArray()));
    bool called = false;
    queue->DodajZadanie(list(1), kDay - 1, kDay + 3, 0, 0, 0, false, [&] { called = true; }, {}, 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 30000));
    EXPECT_EQ(read(file("CacheE/", sn(0), kDay)), dayBytes(0, kDay));
    EXPECT_FALSE(QFile::exists(file("CacheE/", sn(0), kDay + 1))) << "the last day is today";
}

TEST_F(Queue, RecalculationIsPolledToItsEndThenTheDaysDownloaded)
{
    start(3);
    // the recalculated vehicles' old files go, another vehicle's stay
    ASSERT_TRUE(dir.write("CacheE/" + EV_Odczyt::NazwaPlikuDnia(sn(0), kDay - 1), "old"));
    const QString other = QStringLiteral("CacheE/4%1_260101_260102.c02").arg(sn(0));
    ASSERT_TRUE(dir.write(other, "keep"));
    bool called = false;
    queue->DodajZadanie(list(3), kDay - 1, kDay - 1, kDay - 1, kDay, 0, true, [&] { called = true; },
                        QStringLiteral("Przeliczenie"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 30000));
    EXPECT_EQ(server->log().entriesFor("WyznaczEventyDlaWieluPojazdow").size(), 1u);
    EXPECT_EQ(server->log().entriesFor("WEDWP_Progress").size(), 3u) << "1, 2, then 9999";
    EXPECT_TRUE(log().contains("Przeliczanie prg: 9999"));
    EXPECT_EQ(read(file("CacheE/", sn(0), kDay - 1)), dayBytes(0, kDay - 1));
    EXPECT_TRUE(dir.exists(other));
}

TEST_F(Queue, CancelDuringTheRecalculationStopsAtOnceAndStillCallsBack)
{
    start(31);
    queue->ustawOkresPrzeliczania(30000); // a long period: the cancel must not wait it out
    bool called = false;
    queue->DodajZadanie(list(31), kDay - 1, kDay - 1, 0, 0, 0, true, [&] { called = true; }, {}, 2);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return log().contains("Przeliczanie id: "); }, 10000));
    QElapsedTimer t;
    t.start();
    queue->Okno(2).CancelBtnClick();
    EXPECT_TRUE(queue->Anulowano());
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 25000));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_TRUE(server->log().entriesFor("PrzeslijEventy2").empty()) << "no group after a cancel";
}

TEST_F(Queue, DailySumFilesHoldTheServersRecordsByteForByte)
{
    start(2);
    bool called = false;
    queue->DodajZadanieSum(true, false, list(2), kDay - 2, kDay - 1, 0, 0, 0, false,
                           [&] { called = true; }, QStringLiteral("Sumy"), 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 30000));
    ASSERT_EQ(groupsPosted("GetEVSumyDzienne3").size(), 1u);

    // the emulator's answer for one vehicle-day, laid out by hand: the head with bytes 12..15
    // cleared, the summary's first 1144 bytes, zeros, its last 336 bytes
    const std::string body = "\r\n<IDSESJI>" + dx.IdSesji().toStdString()
                             + "</IDSESJI>\r\n<ROZKAZ>GetEVSumyDzienne3</ROZKAZ>\r\n<SN>" + std::to_string(sn(1))
                             + "</SN>\r\n<OKRESOD>" + fleetsim::protocolDate(kDay - 1)
                             + "</OKRESOD>\r\n<OKRESDO>" + fleetsim::protocolDate(kDay - 1)
                             + "</OKRESDO>\r\n<SUMYD>1</SUMYD>";
    const fleetsim::Answer a = server->backend().handle(body);
    ASSERT_EQ(a.status, 200);
    const auto inflated = fleetsim::inflateBytes(a.body);
    ASSERT_TRUE(inflated.has_value());
    ASSERT_EQ(inflated->size(), 4u + 1520u);
    QByteArray expected(7296, '\0');
    std::memcpy(expected.data(), inflated->data() + 4, 40);
    std::memset(expected.data() + 12, 0, 4);
    std::memcpy(expected.data() + 40, inflated->data() + 44, 1144);
    std::memcpy(expected.data() + 40 + 6920, inflated->data() + 44 + 1144, 336);
    std::memset(expected.data() + 40 + 7208, 0, 4); // a reference is never file content
    EXPECT_EQ(read(file("CacheSD/", sn(1), kDay - 1)), expected);

    std::vector<TRekSumaDzienna2> sums;
    // joined over the days up to the day after the last
    TOEventyToLocalCache::WczytajSumyDzienne(list(2), sums, kDay - 2, kDay, true, false, false);
    ASSERT_EQ(sums.size(), 2u) << "one joined sum per vehicle";
    EXPECT_EQ(sums[1].SN(), sn(1));
    EXPECT_EQ(sums[1].Podsumowanie.NazwaGrupy(), "ALL");
    std::int32_t distance = 0;
    for (int d : {kDay - 2, kDay - 1}) {
        const auto &ev = server->fleet().day(1, d)->events;
        distance += ev.back().Licznik2 - ev.front().Licznik2;
    }
    EXPECT_EQ(sums[1].Podsumowanie.Dystans(), distance);
}

TEST_F(Queue, PartialSumsCarryTheDriversGroups)
{
    start(1);
    bool called = false;
    queue->DodajZadanieSum(true, true, list(1), kDay - 1, kDay - 1, 0, 0, 0, false,
                           [&] { called = true; }, {}, 1);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return called; }, 30000));
    // the day's drivers (the driver at the wheel, above 0) in the order met, each with the
    // distance of the intervals that start at an event of his
    const auto day = server->fleet().day(0, kDay - 1);
    const auto &ev = day->events;
    std::vector<std::int32_t> drivers;
    std::map<std::int32_t, std::int32_t> metres;
    for (std::size_t i = 0; i < ev.size(); ++i) {
        const std::int32_t id = fleetsim::driverAtWheel(day->truth, ev[i]);
        if (id > 0 && std::find(drivers.begin(), drivers.end(), id) == drivers.end())
            drivers.push_back(id);
        if (i > 0)
            metres[fleetsim::driverAtWheel(day->truth, ev[i - 1])]
                    += ev[i].Licznik2 - ev[i - 1].Licznik2;
    }
    ASSERT_FALSE(drivers.empty()) << "the simulated day has a driver";
    std::vector<TRekSumaDzienna2> sums;
    TOEventyToLocalCache::WczytajSumyDzienne(list(1), sums, kDay - 1, kDay - 1, false, true, false);
    ASSERT_EQ(sums.size(), 1 + drivers.size()) << "the day's whole sum and one per driver";
    const std::int32_t driver = drivers.front();
    EXPECT_EQ(PomoceEV::Wartosc32ZPolowek(sums[1].Podsumowanie, 1), driver);

    sums.clear();
    TOEventyToLocalCache::WczytajSumyDzienne(list(1), sums, kDay - 1, kDay, true, true, false);
    ASSERT_EQ(sums.size(), 2 + drivers.size()) << "the whole sum, the drivers' and identifier 0's";
    std::vector<TRekSumaDzienna2> whole = sums;
    TOEventyToLocalCache::ZostawSumyCalkowite(whole);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].Podsumowanie.NazwaGrupy(), "ALL");
    TOEventyToLocalCache::SortujSumy(sums);
    ASSERT_EQ(sums.size(), drivers.size());
    for (const TRekSumaDzienna2 &s : sums)
        EXPECT_EQ(s.Podsumowanie.Dystans(), metres[s.Podsumowanie.IdGrupy()])
                << "the driver's own distance: " << s.Podsumowanie.IdGrupy();
    EXPECT_TRUE(std::any_of(sums.begin(), sums.end(), [&](const TRekSumaDzienna2 &s) {
        return s.Podsumowanie.IdGrupy() == driver;
    }));
}
