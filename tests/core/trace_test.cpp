// The trace thread: the order in which waiting records reach the GUI thread, the channel of each
// kind of record, pauses, wake-ups that must not be lost, restarts, and stopping the thread
// (also while it is blocked in a hand-over that only the stopping thread can serve).
#include "core/Trace.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using velmo::test::TempProgramFolder;

namespace {

struct Received : velmo::OdbiorcaTrace
{
    std::vector<std::pair<int, QString>> lines;
    void Kanal(int kanal, const QString &tekst) override { lines.emplace_back(kanal, tekst); }
};

// Handles events on this (the GUI) thread until the condition holds or `ms` have passed.
bool pumpUntil(const std::function<bool()> &done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

TRekTracowania rec(std::uint8_t rodzaj, int kanal, const QString &tekst)
{
    return TRekTracowania{rodzaj, kanal, tekst};
}

} // namespace

TEST(TraceThread, WaitingRecordsGoNewestFirstToTheirChannels)
{
    Received got;
    TOTraceServer server({/*startMs*/ 2000, /*pauzaMs*/ 10});
    server.UstawOdbiorce(&got);
    server.DataModuleCreate();
    ASSERT_TRUE(server.Dziala());
    EXPECT_FALSE(server.Pauza.load()) << "the pause is only held while the thread starts";
    // all queued while the thread still sleeps before its first look
    EXPECT_TRUE(server.Dodaj(rec(1, 1, "a")));
    EXPECT_TRUE(server.Dodaj(rec(1, 3, "b")));
    EXPECT_TRUE(server.Dodaj(rec(2, 1, "c")));
    EXPECT_TRUE(server.Dodaj(rec(2, 3, "d")));
    EXPECT_TRUE(server.Dodaj(rec(3, 1, "no such kind")));
    EXPECT_TRUE(server.Dodaj(rec(1, 4, "no such channel")));
    EXPECT_TRUE(server.Dodaj(rec(2, 0, "no such channel")));
    ASSERT_TRUE(pumpUntil([&] { return got.lines.size() == 4; }));
    pumpUntil([] { return false; }, 50); // nothing further arrives
    const std::vector<std::pair<int, QString>> expected{{6, "d"}, {4, "c"}, {3, "b"}, {1, "a"}};
    EXPECT_EQ(got.lines, expected);
}

TEST(TraceThread, NoRecordIsLostBetweenTheDrainAndTheWait)
{
    Received got;
    TOTraceServer server({0, 10});
    server.UstawOdbiorce(&got);
    server.DataModuleCreate();
    // bursts from another thread, with gaps that let the thread drain and go back to its wait
    constexpr int kCount = 2000;
    std::thread producer([&] {
        for (int i = 0; i < kCount; ++i) {
            server.Dodaj(rec(1, 2, QString::number(i)));
            if (i % 7 == 0)
                std::this_thread::yield();
            if (i % 97 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const bool all = pumpUntil([&] { return got.lines.size() == std::size_t(kCount); }, 60000);
    producer.join();
    EXPECT_TRUE(all) << got.lines.size();
}

TEST(TraceThread, NothingIsHandedOverWhilePaused)
{
    Received got;
    TOTraceServer server({0, 5});
    server.UstawOdbiorce(&got);
    server.DataModuleCreate();
    server.Pauza = true;
    server.Dodaj(rec(1, 1, "waits"));
    pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(got.lines.empty());
    // the pause takes nothing from the list: the record is still there afterwards
    server.Pauza = false;
    ASSERT_TRUE(pumpUntil([&] { return !got.lines.empty(); }));
    pumpUntil([] { return false; }, 30);
    const std::vector<std::pair<int, QString>> expected{{1, "waits"}};
    EXPECT_EQ(got.lines, expected);
}

TEST(TraceThread, StopsPromptlyAndStartsAgain)
{
    Received got;
    // a start sleep of a minute: the stop must wake the thread, not wait for the sleep to end
    TOTraceServer server({60000, 1000});
    server.UstawOdbiorce(&got);
    server.DataModuleCreate();
    QElapsedTimer t;
    t.start();
    server.Stop();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_FALSE(server.Dziala());
    EXPECT_FALSE(server.Dodaj(rec(1, 1, "nobody takes it"))) << "no thread: the record is dropped";

    // a thread waiting for work wakes for its stop
    TOTraceServer waiting({0, 1000});
    waiting.UstawOdbiorce(&got);
    waiting.DataModuleCreate();
    waiting.Dodaj(rec(1, 1, "x"));
    ASSERT_TRUE(pumpUntil([&] { return got.lines.size() == 1; }));
    QThread::msleep(20); // back in its wait
    t.restart();
    waiting.Stop();
    EXPECT_LT(t.elapsed(), 2000);

    // a second start while running does nothing; after a stop a new thread runs
    waiting.Start();
    EXPECT_TRUE(waiting.Dziala());
    waiting.Start();
    EXPECT_TRUE(waiting.Dziala());
    waiting.Dodaj(rec(2, 2, "again"));
    ASSERT_TRUE(pumpUntil([&] { return got.lines.size() == 2; }));
    EXPECT_EQ(got.lines.back(), std::make_pair(5, QStringLiteral("again")));
}

TEST(TraceThread, StoppingServesTheHandOverTheThreadIsBlockedIn)
{
    Received got;
    auto server = std::make_unique<TOTraceServer>(TOTraceServer::Okresy{0, 1000});
    server->UstawOdbiorce(&got);
    server->DataModuleCreate();
    server->Dodaj(rec(1, 1, "pending"));
    // no event handled here: once the thread has taken the record it waits for this thread to
    // run its hand-over
    QElapsedTimer taken;
    taken.start();
    while (server->LiczbaOczekujacych() != 0 && taken.elapsed() < 20000)
        QThread::msleep(1);
    ASSERT_EQ(server->LiczbaOczekujacych(), 0u);
    QThread::msleep(50);
    EXPECT_TRUE(got.lines.empty());
    QElapsedTimer t;
    t.start();
    server.reset(); // would never return if the join did not serve that call
    EXPECT_LT(t.elapsed(), 3000);
    ASSERT_EQ(got.lines.size(), 1u);
    EXPECT_EQ(got.lines[0].second, QStringLiteral("pending"));
}

TEST(TraceThread, WithoutWindowOnlyTheFileSwitchCountsAndNormalRunsWriteNothing)
{
    TempProgramFolder dir;
    velmo::PrzelacznikiTrace &p = velmo::przelacznikiTrace();
    p.Wyczysc();
    {
        TOTraceServer server({0, 10});
        server.DataModuleCreate();
        for (int k = 1; k <= 3; ++k) {
            server.Dodaj(rec(1, k, "off"));
            server.Dodaj(rec(2, k, "off"));
        }
        pumpUntil([] { return false; }, 100);
        for (int k = 1; k <= 6; ++k)
            EXPECT_FALSE(dir.exists(QStringLiteral("LogTrace%1.log").arg(k))) << k;
        // no record of the first round may meet the switches below: the stop serves a
        // hand-over still pending with the switches off and drops the rest
        server.Stop();
        for (int k = 1; k <= 6; ++k)
            EXPECT_FALSE(dir.exists(QStringLiteral("LogTrace%1.log").arg(k))) << k;
        server.Start();

        p.ustawPlik(5, true);
        p.ustawEkran(2, true); // no window to show it
        server.Dodaj(rec(2, 2, "do pliku"));
        server.Dodaj(rec(1, 2, "na ekran"));
        ASSERT_TRUE(pumpUntil([&] { return dir.exists(QStringLiteral("LogTrace5.log")); }));
    }
    p.Wyczysc();
    const QByteArray text = dir.read(QStringLiteral("LogTrace5.log"));
    // the date and time directly followed by the text
    EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\ddo pliku\r\n$"))
                        .match(QString::fromLatin1(text))
                        .hasMatch())
            << text.constData();
    EXPECT_FALSE(dir.exists(QStringLiteral("LogTrace2.log")));
}

TEST(TraceThread, FlagFileIsRecordedOnly)
{
    TempProgramFolder dir;
    ASSERT_TRUE(dir.write(QStringLiteral("fZezwTrace.txt"), ""));
    TOTraceServer server({0, 10});
    server.DataModuleCreate();
    EXPECT_TRUE(server.ZezwTrace);
    EXPECT_EQ(OTraceServer, &server);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FALSE(velmo::przelacznikiTrace().ekran(k));
        EXPECT_FALSE(velmo::przelacznikiTrace().plik(k));
    }
}
