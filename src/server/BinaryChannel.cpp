#include "server/BinaryChannel.h"

#include "core/ObslXML.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"
#include "server/NadzorTransmisji.h"
#include "server/RozkazXML.h"

namespace velmo {

BinaryChannel::BinaryChannel(TODostepXML *dostep, QObject *parent)
    : QObject(parent)
    , m_dostep(dostep ? dostep : ODostepXML)
    , m_http(std::make_unique<HttpConnection>())
{
    setObjectName(QStringLiteral("BinaryChannel"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
    // data moved: the stall count starts again, unless the watchdog has already dropped it
    m_http->setProgressCallback(
            [this](qint64, qint64, bool) { restartStallCount(LicznikCzasu); });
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
    if (!stallTick(LicznikCzasu, kLimitPrzestoju))
        return;
    m_timer1.stop();
    m_timer1.setInterval(0);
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
