#include "server/BinaryChannel.h"

#include "core/ObslXML.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

namespace velmo {

BinaryChannel::BinaryChannel(TODostepXML *dostep, QObject *parent)
    : QObject(parent)
    , m_dostep(dostep ? dostep : ODostepXML)
    , m_http(std::make_unique<HttpConnection>())
{
    setObjectName(QStringLiteral("BinaryChannel"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
    m_http->setProgressCallback([this](qint64 done, qint64 total, bool upload) {
        // data moved: the stall count starts again, unless the watchdog has already dropped it
        int v = LicznikCzasu.load();
        while (v > 0 && !LicznikCzasu.compare_exchange_weak(v, 0)) {
        }
        if (m_postep)
            m_postep(done, total, upload);
    });
    m_timer1.setInterval(0);
    connect(&m_timer1, &QTimer::timeout, this, &BinaryChannel::Timer1Timer);
}

BinaryChannel::~BinaryChannel() = default;

void BinaryChannel::UstawLimitOdczytu(int ms)
{
    m_http->setTransferTimeout(ms);
}

void BinaryChannel::Timer1Timer()
{
    int v = LicznikCzasu.load();
    if (v < 0)
        return;
    if (v + 1 <= kLimitPrzestoju) {
        LicznikCzasu.compare_exchange_strong(v, v + 1);
        return;
    }
    m_timer1.stop();
    m_timer1.setInterval(0);
    LicznikCzasu = -1;
    if (const std::uint64_t id = m_http->runningRequest())
        m_http->abort(id);
}

QByteArray BinaryChannel::IdSesji() const
{
    return m_dostep ? m_dostep->IdSesji() : QByteArray();
}

BinaryExchange BinaryChannel::post(const QByteArray &text)
{
    BinaryExchange w;
    const HttpResult r = m_http->post(m_dostep->AdresXML(), text);
    w.sent = r.sent;
    w.status = r.status;
    w.body = r.body;
    w.error = r.error;
    return w;
}

BinaryExchange BinaryChannel::Wyslij(const TRozkazXML &rozkaz, bool watchdog)
{
    BinaryExchange w;
    QByteArray text = rozkaz.tekst();
    if (!m_dostep || text.isEmpty()) {
        w.error = m_dostep ? rozkaz.blad() : QStringLiteral("brak modułu dostępu do serwera");
        return w;
    }
    LicznikCzasu = 0;
    if (watchdog) {
        m_timer1.setInterval(m_okresMs);
        m_timer1.start();
    }
    w = post(text);
    if (w.sent && w.status == StatusXML::SesjaNieznana && LicznikCzasu.load() != -1) {
        m_dostep->ZalogujPonownie();
        // the same lines with the new session; a request without a session line goes as it was
        ObslXML::PodmienIdSesji(text, m_dostep->IdSesji());
        w = post(text);
    }
    m_timer1.stop();
    m_timer1.setInterval(0);
    w.dropped = LicznikCzasu.load() == -1;
    return w;
}

} // namespace velmo
