// The SMS sender thread with an injected sender and, where the spacing matters, a fake clock:
// the five-second rhythm, the counters, the warnings of the refusals, the stop that ends a pause
// at once, the entries left at the end, and the thread's own connection.
#include "messaging/WatekWysSMS.h"
#include "platform/HttpConnection.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

struct Sent
{
    QString numer;
    QString tekst;
    qint64 czas; // on the fake clock, ms
    velmo::HttpConnection *polaczenie;
    QThread *watek;
};

// A sender thread whose pauses only move a fake clock, and whose sender answers a fixed status
// and records what it got.
class FakeClockSender
{
    // first, so that they outlive the thread
    QObject m_gui;
    std::mutex m_mutex;
    std::atomic<qint64> m_clock{0};
    int m_status;

public:
    explicit FakeClockSender(int status)
        : m_status(status)
    {
        TWatekWysSMS::TUslugi u;
        u.wyslij = [this](const QString &numer, const QString &tekst, velmo::HttpConnection &c,
                          std::atomic<int> &) {
            std::lock_guard lock(m_mutex);
            sent.push_back({numer, tekst, m_clock, &c, QThread::currentThread()});
            return m_status;
        };
        u.zapiszWyslany = [this](const QString &numer, const QString &tekst) {
            recorded.push_back({numer, tekst, m_clock, nullptr, QThread::currentThread()});
        };
        u.czekaj = [this](int ms) {
            m_clock += ms;
            QThread::msleep(1);
            return !(watek && watek->Zatrzymany());
        };
        watek = std::make_unique<TWatekWysSMS>(&m_gui, std::move(u));
    }
    std::size_t sentCount()
    {
        std::lock_guard lock(m_mutex);
        return sent.size();
    }
    // Runs until `n` messages were sent (handling the GUI thread's calls meanwhile), then stops.
    void runUntil(std::size_t n)
    {
        watek->start();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return sentCount() >= n; }, 10000));
        watek->Zatrzymaj();
    }

    std::vector<Sent> sent;     // on the sender thread
    std::vector<Sent> recorded; // on the GUI thread
    std::unique_ptr<TWatekWysSMS> watek;
};

} // namespace

TEST(SmsSender, ThreeMessagesLeaveFiveSecondsApartAndAreRecordedOnTheGuiThread)
{
    TempProgramFolder dir;
    FakeClockSender s(200);
    s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("Pierwsza"));
    s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("Żółta łódź"));
    s.watek->Dodaj(QStringLiteral("48601234567890123456789"), QStringLiteral("Trzecia"));
    EXPECT_EQ(s.watek->DlugoscKolejki(), 3);
    s.runUntil(3);
    ASSERT_EQ(s.sent.size(), 3u);
    EXPECT_LE(s.sent[0].czas, 5000);
    for (std::size_t i = 1; i < s.sent.size(); ++i)
        EXPECT_GE(s.sent[i].czas - s.sent[i - 1].czas, 5000) << i;
    EXPECT_EQ(s.watek->Wyslane.load(), 3);
    EXPECT_EQ(s.watek->Bledy.load(), 0);
    EXPECT_EQ(s.watek->DlugoscKolejki(), 0);
    // the letters go out plain, the number cut to its 20 characters
    EXPECT_EQ(s.sent[1].tekst, QStringLiteral("Zolta lodz"));
    EXPECT_EQ(s.sent[2].numer, QStringLiteral("48601234567890123456"));
    ASSERT_EQ(s.recorded.size(), 3u);
    for (const Sent &r : s.recorded)
        EXPECT_EQ(r.watek, QCoreApplication::instance()->thread());
    EXPECT_EQ(s.recorded[1].tekst, QStringLiteral("Zolta lodz"));
    EXPECT_EQ(s.watek->Numer, QStringLiteral("48601234567890123456"));
    EXPECT_EQ(s.watek->Tresc, QStringLiteral("Trzecia"));
}

TEST(SmsSender, TheThreadsRequestsGoOverOneConnectionItMadeItself)
{
    TempProgramFolder dir;
    FakeClockSender s(200);
    s.watek->Dodaj(QStringLiteral("1"), QStringLiteral("a"));
    s.watek->Dodaj(QStringLiteral("2"), QStringLiteral("b"));
    QThread *thread = s.watek.get();
    s.runUntil(2);
    ASSERT_EQ(s.sent.size(), 2u);
    EXPECT_EQ(s.sent[0].polaczenie, s.sent[1].polaczenie);
    for (const Sent &x : s.sent)
        EXPECT_EQ(x.watek, thread);
}

TEST(SmsSender, RefusalsCountAndOnlyThreeOfThemShowTheirText)
{
    struct Case
    {
        int status;
        QString shown; // empty: nothing shown
    };
    const std::vector<Case> cases{
            {214, QStringLiteral("Brak zezwolenia na usługę wysyłania SMS.\rSkontaktuj się z "
                                 "usługodawcą.")},
            {215, QStringLiteral("Brak grupy eksportu")},
            {225, QStringLiteral("Numer telefonu nie jest na liście dozwolonych numerów.\r"
                                 "Skontaktuj się z usługodawcą w celu ustalenia dozwolonych "
                                 "numerów.")},
            {212, {}},
            {211, {}},
            {201, {}},
            {300, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        TempProgramFolder dir;
        ScopedScriptedUi ui;
        FakeClockSender s(c.status);
        s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("a"));
        s.watek->Dodaj(QStringLiteral("48601234567"), QStringLiteral("b"));
        s.runUntil(2);
        EXPECT_EQ(s.watek->Bledy.load(), 2);
        EXPECT_EQ(s.watek->Wyslane.load(), 0);
        EXPECT_EQ(s.watek->KodBledu, c.status);
        EXPECT_TRUE(s.recorded.empty()) << "a failed message is not recorded";
        const auto shown = ui->callsOf(QStringLiteral("message"));
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty());
        } else {
            ASSERT_EQ(shown.size(), 2) << "once per message";
            for (const auto &m : shown) {
                EXPECT_EQ(m.text, c.shown);
                EXPECT_EQ(m.caption, QStringLiteral("Uwaga"));
            }
        }
    }
}

TEST(SmsSender, TheStopEndsAFiveSecondPauseAtOnce)
{
    TempProgramFolder dir;
    QObject gui;
    std::atomic<int> calls{0};
    TWatekWysSMS::TUslugi u;
    u.wyslij = [&](const QString &, const QString &, velmo::HttpConnection &, std::atomic<int> &) {
        ++calls;
        return 200;
    };
    TWatekWysSMS w(&gui, u);
    w.start();
    QThread::msleep(100); // inside the first pause
    QElapsedTimer t;
    t.start();
    w.Zatrzymaj();
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_TRUE(w.isFinished());
    EXPECT_EQ(calls.load(), 0);
}

TEST(SmsSender, EntriesStillQueuedAtTheEndAreLoggedAndNotSent)
{
    TempProgramFolder dir;
    std::atomic<int> calls{0};
    {
        QObject gui;
        TWatekWysSMS::TUslugi u;
        u.wyslij = [&](const QString &, const QString &, velmo::HttpConnection &,
                       std::atomic<int> &) {
            ++calls;
            return 200;
        };
        TWatekWysSMS w(&gui, u);
        w.start();
        w.Dodaj(QStringLiteral("48601234567"), QStringLiteral("Dostawa jutro"));
        w.Dodaj(QStringLiteral("48700100200"), QStringLiteral("Rampa 3\r\nbrama B"));
    } // destroyed within the first pause
    EXPECT_EQ(calls.load(), 0);
    const QString log = QString::fromUtf8(dir.read(QStringLiteral("errors.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("48601234567: Dostawa jutro"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("48700100200: Rampa 3&@&!brama B")))
            << "one line per entry, its line breaks escaped";
}
