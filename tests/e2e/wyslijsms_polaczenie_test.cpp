// WyslijSMS2 over a caller's own connection and request counter, as the SMS sender thread uses
// it: the same request as the module's form, the login again over that connection on 201, the
// watchdog's drop of a held answer, and the module's own connections left alone.
#include "e2e/ServerE2eSupport.h"
#include "platform/HttpConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class CallersConnection : public velmo::test::LoggedInServerTest
{
protected:
    // Runs `f` on a worker thread with a connection made there, as the sender thread does, while
    // this thread keeps handling events (the watchdog's timer, the login answer's reading).
    template<class F>
    void onWorker(F f)
    {
        std::unique_ptr<QThread> t(QThread::create([&] {
            velmo::HttpConnection c;
            f(c);
        }));
        t->start();
        while (!t->wait(5))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    void expectModuleConnectionsIdle()
    {
        for (int c = 0; c < kLiczbaPolaczen; ++c)
            EXPECT_EQ(dx.LicznikZadania(TPolaczenie(c)).load(), -1) << "connection " << c;
    }

    std::atomic<int> licznik{-1};
};

} // namespace

TEST_F(CallersConnection, SendsTheModulesOwnRequestAndLogsInAgainOverThatConnection)
{
    ASSERT_EQ(dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("Rampa 3\njutro"),
                           TPolaczenie::SynchroHTTP),
              200);
    const auto moduleTags = lastTags("WyslijSMS2");

    int status = 0;
    onWorker([&](velmo::HttpConnection &c) {
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("Rampa 3\njutro"), c,
                              licznik);
    });
    EXPECT_EQ(status, 200);
    EXPECT_EQ(lastTags("WyslijSMS2"), moduleTags);
    EXPECT_EQ(lastTag("WyslijSMS2", "TR"), "Rampa 3&!jutro");
    EXPECT_EQ(licznik.load(), -1);
    expectModuleConnectionsIdle();

    // the session is gone: one login over the worker's connection, one repetition there
    server->forgetAllSessions();
    const QByteArray oldSession = dx.IdSesji();
    const std::size_t logins = seen("Logowanie");
    const std::size_t sends = seen("WyslijSMS2");
    onWorker([&](velmo::HttpConnection &c) {
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("Druga"), c, licznik);
    });
    EXPECT_EQ(status, 200);
    EXPECT_EQ(seen("Logowanie"), logins + 1);
    EXPECT_EQ(seen("WyslijSMS2"), sends + 2);
    EXPECT_FALSE(dx.IdSesji().isEmpty());
    EXPECT_NE(dx.IdSesji(), oldSession);
    EXPECT_EQ(licznik.load(), -1);
    expectModuleConnectionsIdle();
    // the module goes on with the new session
    QByteArray text;
    EXPECT_EQ(dx.PobierzZleceniaSMS(kDay, text), 200);

    // a failed repetition gives 201, the server's other statuses come back as they are
    server->answer201Once("WyslijSMS2");
    server->answer201Once("WyslijSMS2");
    onWorker([&](velmo::HttpConnection &c) {
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("x"), c, licznik);
    });
    EXPECT_EQ(status, 201);
    server->answerStatus("WyslijSMS2", 215);
    onWorker([&](velmo::HttpConnection &c) {
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("x"), c, licznik);
    });
    EXPECT_EQ(status, 215);
}

TEST_F(CallersConnection, TheWatchdogDropsAHeldAnswerOnARegisteredConnection)
{
    dx.UstawOkresWatchdoga(5); // 121 ticks in about 0.6 s
    velmo::test::ReleaseHeldAnswers guard(*server);
    server->stallAnswer("WyslijSMS2");
    int status = 0;
    QElapsedTimer t;
    t.start();
    onWorker([&](velmo::HttpConnection &c) {
        dx.NadzorujPolaczenie(&c, &licznik);
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("x"), c, licznik);
        dx.ZakonczNadzor(&c);
    });
    EXPECT_EQ(status, 212) << "dropped before its answer: not sent";
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(licznik.load(), -1);
    expectModuleConnectionsIdle();
}

TEST_F(CallersConnection, AnAnswerThatCameAfterTheDropGives300)
{
    // the counter shows the drop when the answer arrives: the watchdog's abort came too late
    server->delayAnswer("WyslijSMS2", std::chrono::milliseconds(400));
    int status = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        velmo::HttpConnection c;
        status = dx.WyslijSMS(QStringLiteral("48600100200"), QStringLiteral("x"), c, licznik);
    }));
    worker->start();
    QElapsedTimer t;
    t.start();
    while (licznik.load() != 0 && t.elapsed() < 5000)
        QThread::msleep(1);
    licznik.store(-2);
    while (!worker->wait(5))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(status, 300);
    EXPECT_EQ(licznik.load(), -1);
}

TEST_F(CallersConnection, AnUnregisteredConnectionIsNotCounted)
{
    dx.UstawOkresWatchdoga(5);
    velmo::HttpConnection c;
    dx.NadzorujPolaczenie(&c, &licznik);
    dx.ZakonczNadzor(&c);
    licznik.store(0);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(licznik.load(), 0);
    // registered, it is counted
    dx.NadzorujPolaczenie(&c, &licznik);
    t.restart();
    while (licznik.load() == 0 && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(licznik.load(), 0);
    dx.ZakonczNadzor(&c);
    licznik.store(-1);
}
