#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmo {

// One message to hand to an SMTP server.
struct SmtpSendRequest
{
    QString server; // host name or address
    int port = 25;
    QString login;          // empty: no authentication at all, even with a password set
    QString password;       // clear text in memory; never logged
    QString sender;         // the envelope sender (MAIL FROM), one plain address
    QStringList recipients; // the envelope recipients (RCPT TO), one plain address each
    QByteArray message;     // the whole message, headers and body, CR LF line ends, not dot-stuffed
};

// The time limits of one sending.
struct SmtpTimeouts
{
    int connectMs = 30000;    // the connection, the greeting and the login together
    int lowSpeedSeconds = 60; // no progress (and no server answer) for this long ends the sending
};

// Sends mail over SMTP. The server's STARTTLS is used whenever it offers it, and its certificate
// must then verify against the system's trust store: a certificate that does not verify fails the
// sending with its message. A server without STARTTLS gets the message in clear.
//
// send() blocks its caller in a local event loop while the transfer runs on a worker thread, so a
// caller on the GUI thread keeps its windows and timers going (and is re-entered meanwhile: callers
// keep busy flags).
class SmtpTransport
{
public:
    // Empty when every recipient was accepted and the message was sent; otherwise the error as
    // a text for the traces (the server's own answer where it gave one; never the password).
    static QString send(const SmtpSendRequest &request);

    // The limits used by send(); the defaults above unless a test shortened them.
    static SmtpTimeouts timeouts();

    // Test-only settings (process-wide; never read from the settings file): shorter time limits,
    // and one more certificate authority file (PEM) trusted besides the system's store, for a
    // loopback test server's throw-away certificate. resetForTests() restores the defaults.
    static void setTimeoutsForTests(const SmtpTimeouts &timeouts);
    static void setExtraTrustedCaFileForTests(const QString &pemFile);
    static void resetForTests();
};

} // namespace velmo
