// The SMS sender thread against the emulator: its requests over the connection it made itself,
// and its stop ending a request the server holds.
#include "e2e/ServerE2eSupport.h"
#include "messaging/WatekWysSMS.h"
#include "platform/HttpConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs TWatekWysSMS against the emulator through FastSender, which supplies the thread's pause and
// its record of sent messages as callbacks the tests can watch. One test queues two messages and
// follows them to the server and into the record; the other stops the thread while the server
// holds its answer.
class SenderThread : public velmo::test::LoggedInServerTest
{
protected:
    void expectModuleConnectionsIdle()
    {
        for (int c = 0; c < kLiczbaPolaczen; ++c)
            EXPECT_EQ(dx.LicznikZadania(TPolaczenie(c)).load(), -1) << "connection " << c;
    }
};

} // namespace

namespace {

// The sender thread with the server access's own sender and pauses of 20 ms.
struct FastSender
{
    explicit FastSender(QObject *gui)
    {
        TWatekWysSMS::TUslugi u;
        // Ignores the requested time and sleeps at most 4 x 5 = 20 ms, checking for the stop
        // before each slice; false means the stop came. The null test covers calls made before
        // watek is assigned.
        u.czekaj = [this](int) {
            for (int i = 0; i < 4 && !(watek && watek->Zatrzymany()); ++i)
                QThread::msleep(5);
            return !(watek && watek->Zatrzymany());
        };
        u.zapiszWyslany = [this](const QString &numer, const QString &tekst) {
            recorded.push_back(numer + QLatin1Char(' ') + tekst);
            onGui = QThread::currentThread() == QCoreApplication::instance()->thread();
        };
        watek = std::make_unique<TWatekWysSMS>(gui, std::move(u));
    }
    std::vector<QString> recorded;
    bool onGui = false;
    // Declared last, so destroyed first, while recorded and onGui, which its callbacks write,
    // still exist.
    std::unique_ptr<TWatekWysSMS> watek;
};

} // namespace

TEST_F(SenderThread, TheSenderThreadSendsOverItsOwnConnection)
{
    QObject gui;
    FastSender s(&gui);
    const std::size_t before = seen("WyslijSMS2");
    s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("Dostawa (rampa 3)"));
    s.watek->Dodaj(QStringLiteral("48601234568"), QStringLiteral("Druga"));
    s.watek->start();
    // Pumps events while waiting, because the record callback is expected on the GUI thread, which
    // is this one.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return s.watek->Wyslane.load() == 2; }, 20000));
    s.watek->Zatrzymaj();
    EXPECT_EQ(seen("WyslijSMS2"), before + 2);
    EXPECT_EQ(lastTag("WyslijSMS2", "NR"), "48601234568");
    EXPECT_EQ(s.recorded, (std::vector<QString>{QStringLiteral("48601234567 Dostawa (rampa 3)"),
                                                QStringLiteral("48601234568 Druga")}));
    EXPECT_TRUE(s.onGui);
    expectModuleConnectionsIdle();
    EXPECT_EQ(s.watek->LicznikZapytan.load(), -1);
}

TEST_F(SenderThread, TheStopEndsARequestTheServerHolds)
{
    velmo::test::ScopedScriptedUi ui;
    velmo::test::ReleaseHeldAnswers guard(*server);
    // Set before the thread starts, so the first request can't be answered before the hold is in
    // place.
    server->stallAnswer("WyslijSMS2");
    QObject gui;
    FastSender s(&gui);
    s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("x"));
    s.watek->start();
    // A stop issued before the request is held would not show that a running request gets
    // interrupted.
    ASSERT_TRUE(velmo::test::waitPumping([&] { return server->stalledNow() > 0; }, 10000));
    QElapsedTimer t;
    t.start();
    s.watek->Zatrzymaj();
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_EQ(s.watek->Bledy.load(), 1);
    EXPECT_EQ(s.watek->KodBledu, 212);
    EXPECT_TRUE(ui->messages().isEmpty()) << "a request ended by the stop shows nothing";
    EXPECT_TRUE(s.recorded.empty());
}
