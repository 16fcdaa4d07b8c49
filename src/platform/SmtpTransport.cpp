#include "platform/SmtpTransport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace velmo {

namespace {

struct SmtpTestSettings
{
    std::mutex mutex;
    SmtpTimeouts timeouts;
    QString extraCaFile;
};

SmtpTestSettings &smtpTestSettings()
{
    static SmtpTestSettings settings;
    return settings;
}

// Where the message's bytes stand while libcurl reads them.
struct SmtpUpload
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
};

// The server's last refusal (a 4xx or 5xx line), for an error text in the server's own words. A
// later good answer clears it (a refused STARTTLS that the sending went on without), except the
// closing one: libcurl still says goodbye after a refused recipient.
struct SmtpTranscript
{
    QByteArray lastRefusal;
};

size_t smtpReadMessage(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<SmtpUpload *>(userData);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data->size() - upload->offset;
    const qsizetype n = std::min(room, left);
    if (n > 0) {
        std::memcpy(buffer, upload->data->constData() + upload->offset, size_t(n));
        upload->offset += n;
    }
    return size_t(n);
}

// Only the server's answers are kept: what libcurl sends includes the login exchange.
int smtpDebugTrace(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *transcript = static_cast<SmtpTranscript *>(userData);
    const QList<QByteArray> lines = QByteArray(data, qsizetype(size)).split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.at(0) == '4' || line.at(0) == '5')
            transcript->lastRefusal = line;
        else if (!line.startsWith("221"))
            transcript->lastRefusal.clear();
    }
    return 0;
}

// Adds the test-only certificate authority to the context's store, beside the system's ones that
// libcurl loaded already.
CURLcode smtpAddTrustedCa(CURL *, void *sslContext, void *userData)
{
    const auto *pemFile = static_cast<const QByteArray *>(userData);
    BIO *bio = BIO_new_file(pemFile->constData(), "r");
    if (!bio)
        return CURLE_SSL_CACERT_BADFILE;
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    int added = 0;
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        X509_free(cert);
    }
    BIO_free(bio);
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// A host name or an IP address only: anything else would change what the URL names.
bool smtpHostIsPlain(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                        || u == '.' || u == '-' || u == '_' || u == ':';
        if (!ok)
            return false;
    }
    return true;
}

// An envelope address goes into an SMTP command between angle brackets: a line break, a blank or
// a bracket in it would change the command.
bool smtpAddressIsPlain(const QString &address)
{
    if (address.isEmpty() || address.size() > 320)
        return false;
    for (const QChar c : address) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F || u == '<' || u == '>')
            return false;
    }
    return true;
}

void smtpOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString smtpPerform(const SmtpSendRequest &request, const SmtpTimeouts &limits,
                    const QByteArray &extraCa)
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return QStringLiteral("SMTP: libcurl could not start");

    const QString host = request.server.contains(u':') ? QString(u'[' + request.server + u']')
                                                       : request.server;
    const QByteArray url = "smtp://" + host.toUtf8() + ':' + QByteArray::number(request.port);
    const QByteArray from = '<' + request.sender.toUtf8() + '>';
    curl_slist *rcpt = nullptr;
    for (const QString &address : request.recipients) {
        const QByteArray bracketed = '<' + address.toUtf8() + '>';
        rcpt = curl_slist_append(rcpt, bracketed.constData());
    }
    const QByteArray login = request.login.toUtf8();
    const QByteArray password = request.password.toUtf8();

    SmtpUpload upload{&request.message, 0};
    SmtpTranscript transcript;
    char errorBuffer[CURL_ERROR_SIZE];
    errorBuffer[0] = 0;

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, smtpDebugTrace);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transcript);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, smtpReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.message.size()));
    // STARTTLS whenever the server offers it, with the certificate checked; a server that offers
    // none gets the message in clear
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCa.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, smtpAddTrustedCa);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &extraCa);
    }
    // without a login no credentials are set at all, so no AUTH is ever sent
    if (!login.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.lowSpeedSeconds));

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
        return {};

    QString text = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                  : QString::fromUtf8(curl_easy_strerror(code));
    if (!text.startsWith(QLatin1String("SMTP")))
        text.prepend(QStringLiteral("SMTP: "));
    // the server's refusal in its own words, where it gave one
    const QByteArray &reply = transcript.lastRefusal;
    if (!reply.isEmpty()) {
        QString said = QString::fromUtf8(reply.left(300));
        said.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        text += QStringLiteral(" (") + said + u')';
    }
    return text;
}

} // namespace

QString SmtpTransport::send(const SmtpSendRequest &request)
{
    if (!smtpHostIsPlain(request.server))
        return QStringLiteral("SMTP: invalid server name \"%1\"").arg(request.server);
    if (request.port <= 0 || request.port > 65535)
        return QStringLiteral("SMTP: invalid port %1").arg(request.port);
    if (!smtpAddressIsPlain(request.sender))
        return QStringLiteral("SMTP: invalid sender address \"%1\"").arg(request.sender);
    if (request.recipients.isEmpty())
        return QStringLiteral("SMTP: no recipient");
    for (const QString &address : request.recipients) {
        if (!smtpAddressIsPlain(address))
            return QStringLiteral("SMTP: invalid recipient address \"%1\"").arg(address);
    }

    smtpOnce();
    SmtpTimeouts limits;
    QByteArray extraCa;
    {
        SmtpTestSettings &settings = smtpTestSettings();
        std::lock_guard lock(settings.mutex);
        limits = settings.timeouts;
        extraCa = settings.extraCaFile.toLocal8Bit();
    }

    // Without an event loop to keep going there is nothing to gain from a worker.
    if (!QCoreApplication::instance())
        return smtpPerform(request, limits, extraCa);

    QString result;
    std::atomic<bool> finished{false};
    QEventLoop loop;
    std::thread worker([&] {
        result = smtpPerform(request, limits, extraCa);
        finished.store(true);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // the loop may also be ended from outside (the application quitting): the worker is then
    // awaited plainly, bounded by the time limits
    if (!finished.load())
        loop.exec();
    worker.join();
    return result;
}

SmtpTimeouts SmtpTransport::timeouts()
{
    SmtpTestSettings &settings = smtpTestSettings();
    std::lock_guard lock(settings.mutex);
    return settings.timeouts;
}

void SmtpTransport::setTimeoutsForTests(const SmtpTimeouts &timeouts)
{
    SmtpTestSettings &settings = smtpTestSettings();
    std::lock_guard lock(settings.mutex);
    settings.timeouts = timeouts;
}

void SmtpTransport::setExtraTrustedCaFileForTests(const QString &pemFile)
{
    SmtpTestSettings &settings = smtpTestSettings();
    std::lock_guard lock(settings.mutex);
    settings.extraCaFile = pemFile;
}

void SmtpTransport::resetForTests()
{
    SmtpTestSettings &settings = smtpTestSettings();
    std::lock_guard lock(settings.mutex);
    settings.timeouts = {};
    settings.extraCaFile.clear();
}

} // namespace velmo
