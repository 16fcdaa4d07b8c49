// The SMTP transport against the loopback receiver (aiosmtpd): what arrives, how the login and
// STARTTLS go, and every failure ending with its error within the shortened time limits.

#include "platform/SmtpTransport.h"

#include "support/SmtpTransportFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

namespace {

// Gives the tests a valid request and a reader for the receiver's records. Tests change single
// fields of that request, so a different outcome can be traced to the changed field.
class SmtpTransportTest : public velmo::test::SmtpTransportFixture
{
protected:
    // Call it only once the receiver has started, since the port is taken from it. Login and
    // password are left unset. One recipient address ends with the other, so matching on part of
    // an address would not pass unnoticed.
    static velmo::SmtpSendRequest request(const Receiver &receiver)
    {
        velmo::SmtpSendRequest r;
        r.server = QStringLiteral("127.0.0.1");
        r.port = receiver.port();
        r.sender = QStringLiteral("raporty@firma.pl");
        r.recipients = {QStringLiteral("jan@x.pl"), QStringLiteral("adam.jan@x.pl")};
        r.message = message();
        return r;
    }

    // Lines that need dot-stuffing on the wire (one that begins with "." and one that is only
    // "."), 8-bit bytes, and enough data for the upload to take several reads.
    static QByteArray message()
    {
        // The body mixes bytes of different encodings, so it can only be compared as raw bytes,
        // never as decoded text.
        QByteArray m = "From: raporty@firma.pl\r\nTo: jan@x.pl, adam.jan@x.pl\r\n"
                       "Subject: Raport\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: text/plain; charset=\"ISO-8859-2\"\r\n"
                       "Content-Transfer-Encoding: 8bit\r\n\r\n"
                       ".kropka na początku\r\n.\r\n..\r\nZa\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 "
                       "ja\xBC\xF1\r\n";
        // Each line takes 70 to 73 bytes, about 437 kB in all. The filler letter changes from line
        // to line and starts again at 'a' after 26, so lost or swapped lines show up in the
        // comparison.
        for (int i = 0; i < 6000; ++i)
            m += "linia " + QByteArray::number(i) + ' ' + QByteArray(60, char('a' + i % 26))
                 + "\r\n";
        return m;
    }

    // A record without the field gives an empty list, which then fails the comparison with the
    // expected recipients.
    static QStringList rcptTos(const QJsonObject &record)
    {
        QStringList out;
        for (const QJsonValue &v : record.value(QStringLiteral("rcpt_tos")).toArray())
            out << v.toString();
        return out;
    }
};

// An empty login means that no AUTH may be seen, even when a password is set. The receiver itself
// knows jan and tajne in every case.
struct SmtpSendingCase
{
    const char *name;
    bool starttls;
    QString login;
    QString password;
};

TEST_F(SmtpTransportTest, MessageArrivesWholeWithAndWithoutLoginAndStarttls)
{
    const SmtpSendingCase cases[] = {
            {"plain, no login", false, {}, {}},
            {"plain, no login but a password", false, {}, QStringLiteral("tajne")},
            {"plain, login", false, QStringLiteral("jan"), QStringLiteral("tajne")},
            {"starttls, no login", true, {}, {}},
            {"starttls, login", true, QStringLiteral("jan"), QStringLiteral("tajne")},
    };
    for (const SmtpSendingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new receiver for each case, so the messages and login attempts counted below belong to
        // that case alone.
        Receiver receiver({.login = QStringLiteral("jan"),
                           .password = QStringLiteral("tajne"),
                           .starttls = c.starttls});
        ASSERT_TRUE(receiver.started());
        // The receiver's certificate has to be made known before sending, or the STARTTLS cases
        // would end like the untrusted certificate test.
        if (c.starttls)
            velmo::SmtpTransport::setExtraTrustedCaFileForTests(receiver.certFile());
        velmo::SmtpSendRequest r = request(receiver);
        r.login = c.login;
        r.password = c.password;

        // An empty string is the sign of success; any failure comes back as its text.
        EXPECT_EQ(velmo::SmtpTransport::send(r), QString());

        const QList<QJsonObject> stored = receiver.messages();
        // Stops the test here unless exactly one message came, because first() must not be called
        // on an empty list.
        ASSERT_EQ(stored.size(), 1);
        const QJsonObject &m = stored.first();
        EXPECT_EQ(m.value(QStringLiteral("mail_from")).toString(), r.sender);
        // List comparison also checks the order, so the recipients must arrive as they were given.
        EXPECT_EQ(rcptTos(m), r.recipients);
        EXPECT_EQ(Receiver::messageBytes(m), r.message) << "dot-stuffing undone, bytes kept";
        EXPECT_EQ(m.value(QStringLiteral("tls")).toBool(), c.starttls);

        const QList<QJsonObject> auth = receiver.authAttempts();
        if (c.login.isEmpty()) {
            EXPECT_TRUE(auth.isEmpty()) << "no AUTH without a login";
        } else {
            ASSERT_EQ(auth.size(), 1);
            EXPECT_EQ(auth[0].value(QStringLiteral("mechanism")).toString(), "LOGIN");
            EXPECT_TRUE(auth[0].value(QStringLiteral("success")).toBool());
            EXPECT_EQ(auth[0].value(QStringLiteral("tls")).toBool(), c.starttls)
                    << "the login goes inside TLS whenever the server offers it";
            EXPECT_EQ(m.value(QStringLiteral("auth_login")).toString(), c.login);
        }
        restartTransport();
    }
}

// The server and the login are those of the "starttls, login" case; the one difference is that the
// receiver's certificate is not made known to the transport. The sending must then stop before the
// login instead of going on without TLS.
TEST_F(SmtpTransportTest, UntrustedCertificateFailsWithItsMessageAndNeverFallsBackToClear)
{
    Receiver receiver({.login = QStringLiteral("jan"),
                       .password = QStringLiteral("tajne"),
                       .starttls = true});
    ASSERT_TRUE(receiver.started());
    velmo::SmtpSendRequest r = request(receiver);
    r.login = QStringLiteral("jan");
    r.password = QStringLiteral("tajne");

    const QString error = velmo::SmtpTransport::send(r);

    EXPECT_TRUE(error.contains(QLatin1String("certificate"), Qt::CaseInsensitive))
            << error.toStdString();
    EXPECT_FALSE(error.contains(QLatin1String("tajne")));
    EXPECT_TRUE(receiver.messages().isEmpty());
    EXPECT_TRUE(receiver.authAttempts().isEmpty()) << "the password never went out";
}

// With login set, the request carries jan and tajne whatever the server expects. That is how
// "wrong password" works: the server wants "inne" and answers 535.
struct SmtpFailureCase
{
    const char *name;
    velmo::test::SmtpReceiver::Options server;
    bool login;
    const char *inError; // what the error text must say (empty: only that there is one)
};

TEST_F(SmtpTransportTest, EveryFailureEndsWithAnErrorWithinTheLimits)
{
    const QString jan = QStringLiteral("jan");
    const QString pass = QStringLiteral("tajne");
    const SmtpFailureCase cases[] = {
            {"refused AUTH", {.login = jan, .password = pass, .refuseAuth = true}, true, "535"},
            {"wrong password", {.login = jan, .password = QStringLiteral("inne")}, true, "535"},
            {"one recipient refused",
             {.refuseRcpt = {QStringLiteral("adam.jan@x.pl")}},
             false,
             "550 5.1.1 Recipient refused"},
            {"refused DATA", {.refuseData = true}, false, "554 5.6.0 Message refused"},
            {"dropped at connect", {.dropAt = QStringLiteral("connect")}, false, ""},
            {"dropped at MAIL", {.dropAt = QStringLiteral("mail")}, false, ""},
            {"dropped at RCPT", {.dropAt = QStringLiteral("rcpt")}, false, ""},
            {"dropped after the data", {.dropAt = QStringLiteral("data")}, false, ""},
            {"silent from the start", {.silentAt = QStringLiteral("connect")}, false, ""},
            {"silent after the data", {.silentAt = QStringLiteral("data")}, false, ""},
    };
    for (const SmtpFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        Receiver receiver(c.server);
        ASSERT_TRUE(receiver.started());
        velmo::SmtpSendRequest r = request(receiver);
        if (c.login) {
            r.login = jan;
            r.password = pass;
        }
        // Started after the receiver is up, so its start-up time does not count towards the limit.
        QElapsedTimer clock;
        clock.start();

        const QString error = velmo::SmtpTransport::send(r);

        EXPECT_LT(clock.elapsed(), kFailureBoundMs);
        EXPECT_FALSE(error.isEmpty());
        // Every text contains the empty string, so for the dropped and silent cases the check
        // above is the one that counts.
        EXPECT_TRUE(error.contains(QLatin1String(c.inError))) << error.toStdString();
        EXPECT_FALSE(error.contains(pass));
        EXPECT_TRUE(receiver.messages().isEmpty());
    }
}

// The receiver runs throughout and would accept the unspoiled request, so an error can't come from
// a server that is not there.
TEST_F(SmtpTransportTest, InputThatWouldChangeTheCommandsIsRefusedBeforeConnecting)
{
    Receiver receiver({});
    ASSERT_TRUE(receiver.started());
    struct Bad
    {
        const char *name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(velmo::SmtpSendRequest &);
    };
    const Bad cases[] = {
            {"recipient with a line break",
             [](velmo::SmtpSendRequest &r) {
                 r.recipients = {QStringLiteral("a@x.pl>\r\nRCPT TO:<obcy@y.pl")};
             }},
            {"recipient with a blank",
             [](velmo::SmtpSendRequest &r) {
                 r.recipients = {QStringLiteral("a b@x.pl")};
             }},
            {"sender with a bracket",
             [](velmo::SmtpSendRequest &r) {
                 // The bracket would end the address early and leave SIZE=1 to be read as a
                 // parameter of MAIL.
                 r.sender = QStringLiteral("a@x.pl> SIZE=1");
             }},
            {"no recipient",
             [](velmo::SmtpSendRequest &r) {
                 r.recipients.clear();
             }},
            {"server naming a path",
             [](velmo::SmtpSendRequest &r) {
                 // In a URL the slash would end the host name, and the rest would become a path
                 // and a query.
                 r.server = QStringLiteral("127.0.0.1/x?y");
             }},
            {"port out of range",
             [](velmo::SmtpSendRequest &r) {
                 // Port numbers end at 65535.
                 r.port = 70000;
             }},
    };
    for (const Bad &c : cases) {
        SCOPED_TRACE(c.name);
        velmo::SmtpSendRequest r = request(receiver);
        c.spoil(r);
        EXPECT_FALSE(velmo::SmtpTransport::send(r).isEmpty());
    }
    // One check after the loop covers all the cases, since they share the receiver.
    EXPECT_TRUE(receiver.messages().isEmpty());
}

// The timer can tick only if events are processed while send() waits: nothing else in the test
// runs an event loop between starting the timer and reading the count.
TEST_F(SmtpTransportTest, TimersKeepRunningWhileTheServerHoldsTheSending)
{
    Receiver receiver({.silentAt = QStringLiteral("data")});
    ASSERT_TRUE(receiver.started());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);

    const QString error = velmo::SmtpTransport::send(request(receiver));

    // Without an error the server would not have held the sending, and the tick count would prove
    // nothing.
    EXPECT_FALSE(error.isEmpty());
    // the server holds the sending for the whole low-speed limit (2 s): about 40 ticks
    EXPECT_GE(ticks, 10);
}

TEST_F(SmtpTransportTest, NobodyListeningFailsQuickly)
{
    int port = 0;
    {
        // The inner scope destroys the receiver before the sending, which leaves a port number
        // that was in use a moment ago and now has no listener.
        Receiver gone({});
        ASSERT_TRUE(gone.started());
        port = gone.port();
    }
    // Filled in by hand because request() needs a living receiver to take the port from.
    velmo::SmtpSendRequest r;
    r.server = QStringLiteral("127.0.0.1");
    r.port = port;
    r.sender = QStringLiteral("raporty@firma.pl");
    r.recipients = {QStringLiteral("jan@x.pl")};
    r.message = "Subject: x\r\n\r\nx\r\n";
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(velmo::SmtpTransport::send(r).isEmpty());
    // A refused connection has to be reported within the same bound as the other failures.
    EXPECT_LT(clock.elapsed(), kFailureBoundMs);
}

} // namespace
