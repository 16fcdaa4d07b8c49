#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

class TODostepXML;
class TRozkazXML;

namespace velmo {

class HttpConnection;

// What one command on the binary-transfer connection gave.
struct BinaryExchange
{
    bool sent = false;    // an answer came (any 2xx status); false for a transport failure
    bool dropped = false; // the stall watchdog dropped the request
    int status = 0;       // the HTTP status of the (last) answer
    QByteArray body;      // its whole body
    QString error;        // why it was not sent (a refused value, the transport's text); for logs
};

// The connection of the binary and file transfers, with its own HTTP client and the common course
// of every command there: the stall watchdog (ticks of 1000 ms while no data moves; the 61st drops
// the request), the post to the server access's address with its session, and on status 201 one
// new login and one repeat of the same lines with the new session id. Each user creates a channel
// in the thread that uses it (the HTTP client belongs to that thread) and frees it afterwards.
class BinaryChannel : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOkresWatchdogaMs = 1000;
    static constexpr int kLimitPrzestoju = 60; // the 61st tick without data drops the request
    static constexpr int kLimitOdczytuMs = 180000;

    // `dostep`: whose address, session and login the commands use (the program's ODostepXML when
    // none is given).
    explicit BinaryChannel(TODostepXML *dostep = nullptr, QObject *parent = nullptr);
    ~BinaryChannel() override;

    // Tests run the 61 ticks in a fraction of a second.
    void UstawOkresWatchdoga(int ms) { m_okresMs = ms; }
    void UstawLimitOdczytu(int ms);

    // The session the requests are built with.
    QByteArray IdSesji() const;

    // Sends one command; `watchdog` false for the commands that run without it.
    BinaryExchange Wyslij(const TRozkazXML &rozkaz, bool watchdog = true);

    // Ticks since data last moved; -1 once the watchdog dropped the request.
    std::atomic<int> LicznikCzasu{0};
    void Timer1Timer();

private:
    BinaryExchange post(const QByteArray &text);

    TODostepXML *m_dostep = nullptr;
    std::unique_ptr<HttpConnection> m_http;
    QTimer m_timer1;
    int m_okresMs = kOkresWatchdogaMs;
};

} // namespace velmo
