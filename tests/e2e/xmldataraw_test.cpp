// The binary event stream against the emulator: the records are the simulation's own bytes; the
// groups, the re-login, the failures and their results, the watchdogs, the traces, a worker thread.
#include "core/Oglowny.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/XMLDataRAW.h"
#include "support/TestSupport.h"
#include "e2e/ServerE2eSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstring>

using velmo::test::TempProgramFolder;

namespace {

// Five zero values for the WARTRG1 to WARTRG5 lines, for the requests whose test does not look at
// those values.
constexpr std::array<std::int32_t, 5> kZero{};

// A progress bar that only counts.
struct CountingBar : TPasekTransmisji
{
    // Plain integers without locking, so a bar may only be used by one thread. The worker test
    // relies on steps staying 0.
    int starts = 0, steps = 0, hides = 0;
    qint64 last = 0;
    void Pasek2Start(qint64) override { ++starts; }
    void Pasek2Pozycja(qint64 p) override
    {
        ++steps;
        last = p;
    }
    void Pasek2Ukryj() override { ++hides; }
};

// The tests call start() first: it brings up the emulator and logs dx in. Each TOXMLDataRAW is
// then made without arguments and sends the session that dx holds, which the re-login test
// compares with the server's log.
class EventStream : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    void start(int vehicles)
    {
        // The emulator's clock stands at 15:30 of kDay. expected() passes the same moment to the
        // simulation, so the two values have to change together.
        server = std::make_unique<fleetsim::FleetServer>(velmo::test::opcjeEmulatora(vehicles, 5, kDay + 15.5 / 24));
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server);
        // This is the first "Logowanie" entry in the server's log; the re-login tests count on
        // from it.
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override
    {
        // The pointer is null when a test ends before start() has made the server.
        if (server)
            server->stop();
    }
    // The serial numbers of vehicles first..first+n-1 of the fleet, as the list text.
    QByteArray list(int n, int first = 0) const
    {
        QByteArray t;
        // No bounds check here: first + n must not exceed the size of the fleet given to start().
        // For example list(5, 40) names vehicles 40 to 44, the last five of 45.
        for (int i = first; i < first + n; ++i)
            t += (t.isEmpty() ? "" : ",") + QByteArray::number(server->fleet().vehicles()[i].sn);
        return t;
    }
    // What the simulation holds for the vehicles and whole days, in the stream's order, marked
    // with the account's areas as the server answers them.
    std::vector<TRekZdarzenie> expected(int n, int fromDay, int toDay, int first = 0) const
    {
        std::vector<TRekZdarzenie> out;
        for (int i = first; i < first + n; ++i) {
            // The end lies half a second before the midnight that closes toDay, so an event at
            // 23:59:59 is still taken and one at 0:00:00 of the next day is not.
            const std::vector<fleetsim::EventRecord> ev = server->backend().markedEvents(
                    "demo", i, fromDay, toDay + 1 - fleetsim::kSecond / 2, kDay + 15.5 / 24);
            for (const fleetsim::EventRecord &e : ev) {
                const auto bytes = fleetsim::encodeEventRecord(e);
                TRekZdarzenie r;
                // The encoded size decides how much is copied, so the encoded record must not be
                // longer than bajty.
                std::memcpy(r.bajty.data(), bytes.data(), bytes.size());
                out.push_back(r);
            }
        }
        return out;
    }
    std::vector<fleetsim::RequestLogEntry> posts()
    {
        // The log keeps growing during a test, so the counts checked against it are totals since
        // start(), not the posts of the last call.
        return server->log().entriesFor("PrzeslijEventy2");
    }
    static std::string tag(const fleetsim::RequestLogEntry &e, const std::string &name)
    {
        // The first line of that name wins. A missing line also gives an empty text, so a check
        // for "" proves an empty line only together with a check that the name was sent.
        for (const auto &[t, v] : e.tags)
            if (t == name)
                return v;
        return {};
    }

    // Members are destroyed in reverse order: dx goes first, then the server, and the program
    // folder last.
    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(EventStream, TwentyVehiclesThreeDaysArriveAsTheSimulationsRecords)
{
    start(20);
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> records(3); // emptied first
    TPostepTransmisji progress;
    CountingBar bar;
    // The period ends at noon of the last day, yet the records expected below cover that whole
    // day. OKRESDO still carries the noon, so it is the answer that is widened to whole days, not
    // the request.
    const int result = raw.PobierzEventyGrupami(list(20), 0, kDay - 3, kDay - 1 + 0.5, 0, 0, kZero,
                                                records, &bar, &progress);
    ASSERT_EQ(result, WynikRAW::OK);
    const std::vector<TRekZdarzenie> want = expected(20, kDay - 3, kDay - 1);
    // Guards the comparison below, which two empty lists would also pass.
    ASSERT_GT(want.size(), 1000u);
    ASSERT_EQ(records.size(), want.size());
    EXPECT_TRUE(records == want) << "byte for byte";
    EXPECT_EQ(records.front().SN(), server->fleet().vehicles()[0].sn);
    EXPECT_GE(records.front().Czas(), kDay - 3);

    // one request with the lines in their order
    const auto p = posts();
    // Twenty vehicles just fill one group, so there is a single post.
    ASSERT_EQ(p.size(), 1u);
    std::vector<std::string> names;
    for (const auto &[t, v] : p[0].tags)
        names.push_back(t);
    EXPECT_EQ(names, (std::vector<std::string>{"SNPOJAZD", "TRYB", "OKRESOD", "OKRESDO", "INSTRG1",
                                               "INSTRG2", "WARTRG1", "WARTRG2", "WARTRG3",
                                               "WARTRG4", "WARTRG5"}));
    EXPECT_EQ(tag(p[0], "INSTRG1"), "") << "a zero date travels as an empty text";
    // Two digits each for year, month, day, hour, minute and second: kDay - 1 + 0.5 is 2026-03-09
    // 12:00:00.
    EXPECT_EQ(tag(p[0], "OKRESDO"), "260309120000");

    // the progress pair ends at -1; the bar moved and was hidden
    EXPECT_GT(progress.rozmiar.load(), 0);
    EXPECT_EQ(progress.przeslano.load(), -1);
    EXPECT_GT(bar.steps, 0);
    // However many times the bar is started, each start needs its hide, or a bar would stay on the
    // screen.
    EXPECT_EQ(bar.starts, bar.hides);

    const QByteArray trace = dir.read(QStringLiteral("dbgTransEV.txt"));
    for (const QByteArray &line :
         {QByteArray(" PrzeslijEventy2 Start   Grupy:1"), QByteArray(" PrzeslijEventy2 Stop"),
          QByteArray("    Req..."), QByteArray("    Res:200"),
          QByteArray("    Dekompress... size:"),
          QByteArray("    Odczyt....... size:" + QByteArray::number(want.size() * 532)),
          QByteArray("    Odczytano.  L:" + QByteArray::number(want.size()))})
        EXPECT_TRUE(trace.contains(line)) << line.toStdString();
}

TEST_F(EventStream, FortyFiveVehiclesGoInGroupsOfTwenty)
{
    start(45);
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> records;
    ASSERT_EQ(raw.PobierzEventyGrupami(list(45), 1, kDay - 1, kDay - 1, 0, 0, {1, 2, 3, 4, 5},
                                       records),
              WynikRAW::OK);
    const auto p = posts();
    // 45 vehicles split into 20, 20 and 5, in the order of the list.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(tag(p[0], "SNPOJAZD"), list(20).toStdString());
    EXPECT_EQ(tag(p[1], "SNPOJAZD"), list(20, 20).toStdString());
    EXPECT_EQ(tag(p[2], "SNPOJAZD"), list(5, 40).toStdString());
    EXPECT_EQ(tag(p[2], "TRYB"), "1");
    EXPECT_EQ(tag(p[2], "WARTRG5"), "5");
    EXPECT_EQ(records.size(), expected(45, kDay - 1, kDay - 1).size());
    // nothing to ask for: no request
    EXPECT_EQ(raw.PobierzEventyGrupami(",,", 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::OK);
    // The records of the 45 vehicles are dropped even though nothing was sent, so a caller never
    // sees the previous answer.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(posts().size(), 3u);
}

TEST_F(EventStream, ALostSessionIsLoggedInAgainOnceAndRepeatedOnce)
{
    start(3);
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> records;
    // Kept to show that the repeated request went out under a new session and not under the old
    // one.
    const QByteArray before = dx.IdSesji();
    server->answer201Once("PrzeslijEventy2");
    ASSERT_EQ(raw.PobierzEventyGrupami(list(3), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::OK);
    EXPECT_EQ(records.size(), expected(3, kDay - 1, kDay - 1).size());
    auto p = posts();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].status, 201);
    EXPECT_EQ(QByteArray::fromStdString(p[1].session), dx.IdSesji());
    EXPECT_NE(dx.IdSesji(), before);
    // One login from start() and one caused by the 201.
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 2u);
    // a second 201 is a status other than 200
    server->answerStatus("PrzeslijEventy2", 201, 2);
    // The first 201 causes a login and a repeat; the repeat gets the second 201, which is returned
    // as a plain status instead of causing another login.
    EXPECT_EQ(raw.PobierzEventyGrupami(list(3), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::Status);
    // Two posts from the first call and two from this one; the logins grow only by one, from 2 to
    // 3.
    EXPECT_EQ(posts().size(), 4u);
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 3u);
}

TEST_F(EventStream, TheFirstFailingGroupEndsTheRunWithItsResult)
{
    start(45);
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> records;
    // The first group is let through and the second is answered with 220, once.
    server->addFault({fleetsim::FaultKind::Status, "PrzeslijEventy2", 220, {}, 1, 1});
    EXPECT_EQ(raw.PobierzEventyGrupami(list(45), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::Status);
    EXPECT_EQ(posts().size(), 2u) << "the third group is not sent";
    EXPECT_EQ(records.size(), expected(20, kDay - 1, kDay - 1).size())
            << "the first group's records stay";

    // Each fault is set just before its own request. An HTTP error such as 404 ends as Wyjatek,
    // while 214, a success code in HTTP terms, reaches the module as a status. The empty answer
    // stays last because the check after the loop looks at its records.
    const struct
    {
        const char *what;
        std::function<void()> fault;
        int result;
    } cases[] = {
            {"corrupt", [&] { server->corruptBody("PrzeslijEventy2"); }, WynikRAW::BladZlib},
            {"truncated", [&] { server->truncateBody("PrzeslijEventy2"); }, WynikRAW::BladZlib},
            {"HTTP error", [&] { server->answerStatus("PrzeslijEventy2", 404); },
             WynikRAW::Wyjatek},
            {"server status", [&] { server->answerStatus("PrzeslijEventy2", 214); },
             WynikRAW::Status},
            {"empty answer", [&] { server->answerStatus("PrzeslijEventy2", 200); }, WynikRAW::OK},
    };
    for (const auto &c : cases) {
        c.fault();
        EXPECT_EQ(raw.PobierzEventyGrupami(list(2), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
                  c.result)
                << c.what;
        if (c.result != WynikRAW::OK) {
            EXPECT_TRUE(records.empty()) << c.what;
        }
    }
    EXPECT_TRUE(records.empty()) << "an empty 200 answer holds no records";
    EXPECT_TRUE(dir.read(QStringLiteral("dbgTransEV.txt")).contains("    Error dekompress"));
    // With nobody listening the connection itself fails, which gives the same result as an HTTP
    // error.
    server->stop();
    EXPECT_EQ(raw.PobierzEventyGrupami(list(2), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::Wyjatek);
}

TEST_F(EventStream, AStalledAnswerEndsByTheReadTimeOutOrTheStallWatchdog)
{
    start(2);
    TOXMLDataRAW raw;
    std::vector<TRekZdarzenie> records;
    // Short enough for the read limit to end the stalled request well within the 5 seconds allowed
    // below.
    raw.UstawLimitOdczytu(300);
    server->stallAnswer("PrzeslijEventy2");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(raw.PobierzEventyGrupami(list(2), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::Wyjatek);
    EXPECT_LT(t.elapsed(), 5000);
    server->releaseStalled();

    // the other commands run the stall watchdog: 78 ticks without data drop the request
    raw.UstawLimitOdczytu(TOXMLDataRAW::kLimitOdczytuMs);
    server->stallAnswer("PrzeslijEventy2");
    raw.UruchomWatchdog(5);
    t.restart();
    EXPECT_EQ(raw.PobierzEventyGrupami(list(2), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::Przerwane);
    EXPECT_LT(t.elapsed(), 5000);
    // At -1 the counter is at rest again once the request has been dropped.
    EXPECT_EQ(raw.LicznikCzasu.load(), -1);
    server->releaseStalled();
    EXPECT_TRUE(dir.read(QStringLiteral("dbgTransEV.txt")).contains("    TimeOut"));
    EXPECT_TRUE(dir.read(QStringLiteral("sledzenie_errors.txt")).contains("Timeout XMLDataRAW"));
    // and the module works again
    EXPECT_EQ(raw.PobierzEventyGrupami(list(2), 0, kDay - 1, kDay - 1, 0, 0, kZero, records),
              WynikRAW::OK);
    EXPECT_FALSE(records.empty());
}

TEST_F(EventStream, AWorkerThreadDownloadsAndItsReLoginRunsOnTheGuiThread)
{
    start(4);
    server->answer201Once("PrzeslijEventy2");
    // Built before the thread starts, so the worker does not have to read the fleet.
    const QByteArray sns = list(4);
    std::vector<TRekZdarzenie> records;
    int result = -1;
    TPostepTransmisji progress;
    // The lambda holds references to this function's locals, so they must outlive the thread, and
    // the results are read only after wait().
    std::unique_ptr<QThread> worker(QThread::create([&] {
        TOXMLDataRAW raw; // created in the thread that uses it
        CountingBar bar;  // not the GUI thread's: never touched
        result = raw.PobierzEventyGrupami(sns, 0, kDay - 2, kDay - 1, 0, 0, kZero, records, &bar,
                                          &progress);
        EXPECT_EQ(bar.steps, 0);
    }));
    worker->start();
    // the GUI thread keeps handling events, as the program's does
    while (!worker->isFinished()) {
        // The worker's login is carried out on this thread, so a plain wait() here would leave the
        // worker waiting for a login that nobody handles.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    worker->wait();
    EXPECT_EQ(result, WynikRAW::OK);
    EXPECT_TRUE(records == expected(4, kDay - 2, kDay - 1));
    // The login of start() and the one the worker asked for after its 201.
    EXPECT_EQ(server->log().entriesFor("Logowanie").size(), 2u);
    EXPECT_EQ(progress.przeslano.load(), -1);
    // The busy flag must be down again, or the session would still count as taken after the
    // worker's login.
    EXPECT_FALSE(dx.SynchroZajete.load());
}
