#include "platform/HttpConnection.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace velmo {

const QByteArray HttpConnection::kProtocolUserAgent = "Mozilla/3.0 (compatible; Indy Library)";

HttpConnection::HttpConnection(QObject *parent)
    : QObject(parent)
    , m_nam(new QNetworkAccessManager(this))
    , m_userAgent(kProtocolUserAgent)
{
    m_nam->setProxy(QNetworkProxy::NoProxy);
    m_nam->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpConnection::~HttpConnection()
{
    if (m_reply)
        m_reply->abort();
}

HttpResult HttpConnection::post(const QString &url, const QByteArray &body) { return run(url, &body); }

HttpResult HttpConnection::get(const QString &url) { return run(url, nullptr); }

namespace {
thread_local const std::atomic<bool> *t_stopFlag = nullptr;
} // namespace

void HttpConnection::setThreadStopFlag(const std::atomic<bool> *flag)
{
    t_stopFlag = flag;
}

HttpResult HttpConnection::run(const QString &url, const QByteArray *body)
{
    HttpResult result;
    if (m_reply) {
        // one request at a time on a connection; a re-entered caller is refused, never queued
        result.error = QStringLiteral("connection busy");
        return result;
    }
    const QUrl qurl(url);
    if (!qurl.isValid() || (qurl.scheme() != u"http" && qurl.scheme() != u"https")) {
        result.error = QStringLiteral("invalid address");
        return result;
    }
    QNetworkRequest req(qurl);
    req.setRawHeader("User-Agent", m_userAgent);
    req.setRawHeader("Accept", m_accept);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // the body is taken as the server sent it: no transparent inflation of a deflate-marked answer
    req.setRawHeader("Accept-Encoding", "identity");
    if (m_transferTimeoutMs > 0)
        req.setTransferTimeout(m_transferTimeoutMs);

    const std::uint64_t id = ++m_nextRequest;
    m_abortAsked = false;
    m_running.store(id);
    QNetworkReply *reply = nullptr;
    if (body) {
        req.setRawHeader("Content-Type", m_contentType);
        reply = m_nam->post(req, *body);
    } else {
        reply = m_nam->get(req);
    }
    m_reply = reply;
    if (m_progress) {
        connect(reply, &QNetworkReply::uploadProgress, this,
                [this](qint64 d, qint64 t) { m_progress(d, t, true); });
        connect(reply, &QNetworkReply::downloadProgress, this,
                [this](qint64 d, qint64 t) { m_progress(d, t, false); });
    }
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // the thread's stop flag is looked at from a timer of the loop, so that a stop can
        // never come between the look and the loop's start
        QTimer stopCheck;
        if (const std::atomic<bool> *stop = t_stopFlag) {
            connect(&stopCheck, &QTimer::timeout, this, [this, id, stop] {
                if (stop->load())
                    abortOnOwnThread(id);
            });
            stopCheck.start(100);
        }
        loop.exec();
    }

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.aborted = m_abortAsked;
    if (reply->error() == QNetworkReply::NoError && !m_abortAsked && result.status >= 200
        && result.status < 300) {
        result.sent = true;
        result.body = reply->readAll();
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (!m_abortAsked) {
        result.error = QStringLiteral("HTTP status %1").arg(result.status);
    }
    m_reply = nullptr;
    m_running.store(0);
    reply->deleteLater();
    return result;
}

void HttpConnection::closeConnections()
{
    if (!m_reply)
        m_nam->clearConnectionCache();
}

void HttpConnection::abort(std::uint64_t request)
{
    if (QThread::currentThread() == thread()) {
        abortOnOwnThread(request);
        return;
    }
    QMetaObject::invokeMethod(this, [this, request] { abortOnOwnThread(request); }, Qt::QueuedConnection);
}

void HttpConnection::abortOnOwnThread(std::uint64_t request)
{
    const std::uint64_t running = m_running.load();
    if (running == 0 || (request != 0 && request != running) || !m_reply)
        return;
    m_abortAsked = true;
    m_reply->abort();
}

} // namespace velmo
