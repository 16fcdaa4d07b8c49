#include "server/XMLDataRAW.h"

#include "core/Logi.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "platform/HttpConnection.h"
#include "platform/WaitLock.h"
#include "server/CzytnikRekordow.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"


#include <algorithm>
#include <cstring>

namespace {

std::atomic<TPasekTransmisji *> g_wspolnyPasek{nullptr};

QString number(qint64 n)
{
    return QString::number(n);
}

} // namespace

TOXMLDataRAW::TOXMLDataRAW(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<velmo::HttpConnection>())
{
    setObjectName(QStringLiteral("TOXMLDataRAW"));
    m_http->setTransferTimeout(kLimitOdczytuMs);
    m_http->setProgressCallback([this](qint64 done, qint64 total, bool upload) {
        m_postep.report(done, total, upload, LicznikCzasu);
    });
    m_postep.bar = g_wspolnyPasek.load();
    m_timer1.setInterval(0);
    connect(&m_timer1, &QTimer::timeout, this, &TOXMLDataRAW::Timer1Timer);
}

TOXMLDataRAW::~TOXMLDataRAW() = default;

void TOXMLDataRAW::UstawWspolnyPasek(TPasekTransmisji *pasek)
{
    g_wspolnyPasek = pasek;
}

void TOXMLDataRAW::UstawLimitOdczytu(int ms)
{
    m_http->setTransferTimeout(ms);
}

void TOXMLDataRAW::UruchomWatchdog(int okresMs)
{
    LicznikCzasu = 0;
    m_timer1.setInterval(okresMs);
    m_timer1.start();
}

void TOXMLDataRAW::ZatrzymajWatchdog()
{
    m_timer1.stop();
    m_timer1.setInterval(0);
}

void TOXMLDataRAW::Timer1Timer()
{
    if (!velmo::stallTick(LicznikCzasu, kLimitPrzestoju))
        return;
    if (!(oglowny && oglowny->TrybAutoRaporty))
        TraceBledySledzenia(QStringLiteral("Timeout XMLDataRAW"));
    ZatrzymajWatchdog();
    if (const std::uint64_t id = m_http->runningRequest())
        m_http->abort(id);
}

QList<QByteArray> TOXMLDataRAW::PodzielNaGrupy(QByteArrayView lista, int rozmiar)
{
    QList<QByteArray> groups;
    qsizetype pos = 0;
    bool more = !lista.isEmpty();
    while (more) {
        QByteArray group;
        for (int i = 0; i < rozmiar && more; ++i) {
            const qsizetype comma = lista.indexOf(',', pos);
            const QByteArrayView item
                    = comma < 0 ? lista.sliced(pos) : lista.sliced(pos, comma - pos);
            if (comma < 0)
                more = false;
            else
                pos = comma + 1;
            if (item.isEmpty())
                continue;
            if (!group.isEmpty())
                group.append(',');
            group.append(item);
        }
        // a run of empty items must not hide the vehicles after it
        if (!group.isEmpty())
            groups.append(group);
    }
    return groups;
}

bool TOXMLDataRAW::CzytajRekordy(QByteArrayView dane, std::vector<TRekZdarzenie> &rekordy,
                                 std::size_t limit)
{
    velmo::rekordy::CzytnikLP<TRekZdarzenie> reader(rekordy, limit);
    reader.feed(reinterpret_cast<const std::uint8_t *>(dane.data()),
                static_cast<std::size_t>(dane.size()));
    return reader.finish();
}

TOXMLDataRAW::Dekodowanie TOXMLDataRAW::DekodujStrumien(QByteArrayView skompresowane,
                                                        std::vector<TRekZdarzenie> &rekordy,
                                                        qint64 *rozmiar, std::size_t limit)
{
    switch (velmo::rekordy::dekoduj<velmo::rekordy::CzytnikLP>(skompresowane, rekordy, rozmiar,
                                                               limit)) {
    case velmo::rekordy::Wynik::OK:
        return Dekodowanie::OK;
    case velmo::rekordy::Wynik::BladZlib:
        return Dekodowanie::BladZlib;
    case velmo::rekordy::Wynik::BladOdczytu:
        break;
    }
    return Dekodowanie::BladOdczytu;
}

int TOXMLDataRAW::wymien(const QByteArray &text, const QString &address, int watchdogSeconds,
                         bool relogin, QByteArray &body)
{
    body.clear();
    const bool guiThread = velmo::onGuiThread();
    m_postep.bar = guiThread ? g_wspolnyPasek.load() : nullptr;
    m_postep.pair = nullptr;
    LicznikCzasu = 0;
    try {
        if (text.isEmpty() || !ODostepXML)
            return WynikRAW::Wyjatek;
        if (watchdogSeconds > 0)
            UruchomWatchdog(watchdogSeconds * m_tykniecieMs);
        QByteArray request = text;
        velmo::HttpResult r;
        auto post = [&] {
            r = m_http->post(address, request);
            m_postep.finish();
        };
        post();
        if (relogin && r.sent && r.status == 201 && LicznikCzasu.load() != -1) {
            ODostepXML->ZalogujPonownie();
            ObslXML::PodmienIdSesji(request, ODostepXML->IdSesji());
            post();
        }
        ZatrzymajWatchdog();
        if (LicznikCzasu.load() == -1)
            return WynikRAW::Przerwane;
        if (!r.sent)
            return WynikRAW::Wyjatek;
        if (r.status != 200)
            return WynikRAW::Status;
        body = std::move(r.body);
        return WynikRAW::OK;
    } catch (...) {
        ZatrzymajWatchdog();
        return WynikRAW::Wyjatek;
    }
}

int TOXMLDataRAW::PobierzEventyGrupami(const QByteArray &pojazdy, std::uint8_t tryb,
                                       TDateTime okresOd, TDateTime okresDo, TDateTime instrg1,
                                       TDateTime instrg2,
                                       const std::array<std::int32_t, 5> &wartosci,
                                       std::vector<TRekZdarzenie> &rekordy, TPasekTransmisji *pasek,
                                       TPostepTransmisji *postepPara)
{
    // the progress window handles window messages on every step: the GUI thread's only
    const bool guiThread = velmo::onGuiThread();
    m_postep.bar = guiThread ? pasek : nullptr;
    m_postep.pair = postepPara;
    PrzerwijGrupy = false;
    rekordy.clear();
    const QList<QByteArray> groups = PodzielNaGrupy(pojazdy);
    TraceDbgTransEV(QStringLiteral("PrzeslijEventy2 Start   Grupy:") + number(groups.size()));
    int result = WynikRAW::OK;
    for (const QByteArray &group : groups) {
        result = wymienGrupe(group, tryb, okresOd, okresDo, instrg1, instrg2, wartosci, rekordy);
        if (result != WynikRAW::OK || PrzerwijGrupy)
            break;
    }
    TraceDbgTransEV(QStringLiteral("PrzeslijEventy2 Stop"));
    return result;
}

int TOXMLDataRAW::wymienGrupe(const QByteArray &grupa, std::uint8_t tryb, TDateTime okresOd,
                              TDateTime okresDo, TDateTime instrg1, TDateTime instrg2,
                              const std::array<std::int32_t, 5> &wartosci,
                              std::vector<TRekZdarzenie> &rekordy)
{
    TraceDbgTransEV(QStringLiteral("   Grupa: ") + QString::fromLatin1(grupa));
    LicznikCzasu = 0;
    velmo::HttpResult r;
    auto build = [&]() {
        TRozkazXML q("PrzeslijEventy2", ODostepXML ? ODostepXML->IdSesji() : QByteArray());
        q.dodaj("SNPOJAZD", QByteArrayView(grupa))
                .dodaj("TRYB", int(tryb))
                .dodajDate("OKRESOD", okresOd)
                .dodajDate("OKRESDO", okresDo)
                .dodajDate("INSTRG1", instrg1)
                .dodajDate("INSTRG2", instrg2);
        for (int i = 0; i < 5; ++i)
            q.dodaj(QByteArray("WARTRG" + QByteArray::number(i + 1)),
                    wartosci[static_cast<std::size_t>(i)]);
        return q;
    };
    auto send = [&]() -> bool {
        const TRozkazXML q = build();
        const QByteArray text = q.tekst();
        if (text.isEmpty()) {
            TraceDbgTransEV(QStringLiteral("    Except: ") + q.blad());
            return false;
        }
        TraceDbgTransEV(QStringLiteral("    Req..."));
        r = m_http->post(ODostepXML->AdresXML(), text);
        m_postep.finish();
        return true;
    };
    if (!ODostepXML) {
        TraceDbgTransEV(QStringLiteral("    Except: brak modułu dostępu do serwera"));
        return WynikRAW::Wyjatek;
    }
    if (!send())
        return WynikRAW::Wyjatek;
    if (r.sent && r.status == 201) {
        TraceDbgTransEV(QStringLiteral("    Res:201"));
        ODostepXML->ZalogujPonownie();
        if (!send())
            return WynikRAW::Wyjatek;
    }
    if (r.sent)
        TraceDbgTransEV(QStringLiteral("    Res:") + number(r.status));
    if (LicznikCzasu.load() == -1) {
        TraceDbgTransEV(QStringLiteral("    TimeOut"));
        return WynikRAW::Przerwane;
    }
    if (!r.sent) {
        // what the HTTP client raises: no connection, an HTTP error status, the read time-out
        TraceDbgTransEV(QStringLiteral("    Except: ") + r.error);
        return WynikRAW::Wyjatek;
    }
    if (r.status != 200)
        return WynikRAW::Status;
    try {
        TraceDbgTransEV(QStringLiteral("    Dekompress... size:") + number(r.body.size()));
        qint64 inflated = 0;
        const Dekodowanie d = DekodujStrumien(r.body, rekordy, &inflated);
        if (d == Dekodowanie::BladZlib) {
            TraceDbgTransEV(QStringLiteral("    Error dekompress"));
            return WynikRAW::BladZlib;
        }
        TraceDbgTransEV(QStringLiteral("    Odczyt....... size:") + number(inflated));
        if (d == Dekodowanie::BladOdczytu) {
            TraceDbgTransEV(QStringLiteral("    Error Odczyt"));
            return WynikRAW::BladOdczytu;
        }
        TraceDbgTransEV(QStringLiteral("    Odczytano.  L:")
                        + number(static_cast<qint64>(rekordy.size())));
        return WynikRAW::OK;
    } catch (const std::exception &e) {
        TraceDbgTransEV(QStringLiteral("    Except: ") + QString::fromLocal8Bit(e.what()));
        return WynikRAW::WyjatekOdczytu;
    }
}
