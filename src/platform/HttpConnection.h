#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace velmo {

// What one post gives back. `sent` is false for a transport error, a dropped request, an HTTP status
// outside 2xx (redirects included: none is followed) — the caller then uses its own "not sent"
// number; every 2xx status comes back as the server sent it, with the whole body.
struct HttpResult
{
    bool sent = false;
    int status = 0;         // HTTP status (0 when no answer arrived)
    QByteArray body;
    bool aborted = false;   // ended by abort() (the watchdog), not by the network
    QString error;          // a transport error text for the logs (never a request body)
};

// One HTTP client connection with the fleet protocol's settings: POST of a raw cp1250 body, content
// type "text/html", accept "text/html, */*", the protocol's user agent, cookies kept, no proxy
// (loopback must never go through one), no redirects followed, TLS certificates checked.
//
// post() blocks its caller in a local event loop, so a caller on the GUI thread keeps the windows
// responsive (and re-entrant: timers and clicks run meanwhile, which is why callers keep busy
// flags). The connection belongs to the thread that created it; abort() may be called from any
// thread and only ever ends the request that was running when the abort was asked for.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    explicit HttpConnection(QObject *parent = nullptr);
    ~HttpConnection() override;

    void setUserAgent(const QByteArray &agent) { m_userAgent = agent; }
    void setContentType(const QByteArray &type) { m_contentType = type; }
    void setAccept(const QByteArray &accept) { m_accept = accept; }
    // Read time-out in milliseconds without any data (0 = none): the raw-data transfers' 180 s.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // Called on the connection's thread whenever bytes move (upload or download): stall watchdogs
    // reset their counters here.
    void setProgressCallback(std::function<void(qint64 done, qint64 total, bool upload)> cb)
    {
        m_progress = std::move(cb);
    }

    HttpResult post(const QString &url, const QByteArray &body);
    HttpResult get(const QString &url);

    // The number of the request now running (0 when idle); pass it to abort so that a late abort
    // never ends the next request.
    std::uint64_t runningRequest() const { return m_running.load(); }
    // Thread-safe: ends the running request when it is still the given one (0 = whichever runs).
    void abort(std::uint64_t request = 0);
    bool busy() const { return m_running.load() != 0; }
    // Closes the kept-alive connections, so that the next request opens a new socket (the port
    // rotation does this after a failed attempt).
    void closeConnections();

    // A stop flag of the calling thread (nullptr: none): a request of any connection on this
    // thread ends within about 100 ms of the flag turning true, as if aborted. A worker whose
    // owner waits for it at closing sets its own, so that a request the server holds cannot
    // keep the closing waiting.
    static void setThreadStopFlag(const std::atomic<bool> *flag);

    static const QByteArray kProtocolUserAgent;

private:
    HttpResult run(const QString &url, const QByteArray *body);
    void abortOnOwnThread(std::uint64_t request);

    QNetworkAccessManager *m_nam = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::atomic<std::uint64_t> m_running{0};
    std::uint64_t m_nextRequest = 0;
    bool m_abortAsked = false;
    QByteArray m_userAgent;
    QByteArray m_contentType = "text/html";
    QByteArray m_accept = "text/html, */*";
    int m_transferTimeoutMs = 0;
    std::function<void(qint64, qint64, bool)> m_progress;
};

} // namespace velmo
