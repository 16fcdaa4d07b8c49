#include "server/DostepXML.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "platform/HttpConnection.h"
#include "server/AdresySerwerow.h"
#include "server/Logowanie.h"

#include <QThread>

TODostepXML *ODostepXML = nullptr;

TODostepXML::TODostepXML(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TODostepXML"));
    for (auto &c : m_liczniki)
        c.store(-1);
    ODostepXML = this;
}

TODostepXML::~TODostepXML()
{
    m_timer1.stop();
    if (ODostepXML == this)
        ODostepXML = nullptr;
}

void TODostepXML::DataModuleCreate()
{
    UstawIdSesji({});
    UstawKodDostepu({});
    OkresOdswiezania = 60;
    InfoTekst.clear();
    for (auto &c : m_liczniki)
        c.store(-1);
    BlokadaLogowania = 0;
    SynchroZajete = false;
    PobieranieTrwa = false;
    // every connection but the polling thread's lives on this (the GUI) thread
    for (TPolaczenie c : {TPolaczenie::HTTP, TPolaczenie::SynchroHTTP, TPolaczenie::httpRaportStrefyAkt,
                          TPolaczenie::httpZlec24, TPolaczenie::httpOdbSMS}) {
        const int i = static_cast<int>(c);
        m_wlasne[i] = std::make_unique<velmo::HttpConnection>();
        m_polaczenia[i] = m_wlasne[i].get();
    }
    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, &TODostepXML::Timer1Timer, Qt::UniqueConnection);
    m_timer1.start();
}

QByteArray TODostepXML::IdSesji() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_idSesji;
}

void TODostepXML::UstawIdSesji(const QByteArray &id)
{
    std::lock_guard lock(m_sessionMutex);
    m_idSesji = id;
}

QString TODostepXML::AdresXML() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_adresXML;
}

void TODostepXML::UstawAdresXML(const QString &address)
{
    std::lock_guard lock(m_sessionMutex);
    m_adresXML = address;
}

QByteArray TODostepXML::KodDostepu() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_kodDostepu;
}

void TODostepXML::UstawKodDostepu(const QByteArray &code)
{
    std::lock_guard lock(m_sessionMutex);
    m_kodDostepu = code;
}

velmo::HttpConnection *TODostepXML::Polaczenie(TPolaczenie c) const
{
    return m_polaczenia[static_cast<int>(c)].load();
}

void TODostepXML::ZarejestrujPolaczenie(TPolaczenie c, velmo::HttpConnection *connection)
{
    m_polaczenia[static_cast<int>(c)].store(connection);
}

namespace {

// One post on a connection whose request time the watchdog counts: the counter starts at
// `licznikStartowy` and is idle (-1) after; -2 at the end means the watchdog dropped it.
TWynikWyslania postLiczony(velmo::HttpConnection &conn, std::atomic<int> &counter,
                           const QString &address, const QByteArray &text, int licznikStartowy,
                           bool *przerwane)
{
    TWynikWyslania w;
    *przerwane = false;
    if (conn.busy())
        return w; // one request at a time on a connection; a re-entered caller is refused
    counter.store(licznikStartowy);
    const velmo::HttpResult r = conn.post(address, text);
    w.wyslane = r.sent;
    w.status = r.status;
    if (r.sent)
        w.odpowiedz = r.body;
    if (counter.load() == -2) {
        *przerwane = true;
        w.status = StatusXML::Przerwane;
        w.wyslane = r.sent && !r.aborted;
    }
    counter.store(-1);
    return w;
}

// One watchdog tick of a connection's counter: true when this tick dropped its request.
bool tyknij(std::atomic<int> &counter, velmo::HttpConnection *conn)
{
    int v = counter.load();
    if (v < 0)
        return false;
    if (v + 1 <= TODostepXML::kLimitTykniec) {
        counter.compare_exchange_strong(v, v + 1);
        return false;
    }
    // only the request that was counted is dropped: the post may have ended meanwhile
    if (!counter.compare_exchange_strong(v, -2))
        return false;
    // abort by number: an abort that reaches the connection's thread late must never end the
    // request that follows
    if (conn) {
        if (const std::uint64_t id = conn->runningRequest())
            conn->abort(id);
    }
    return true;
}

} // namespace

TWynikWyslania TODostepXML::WyslijNaPolaczeniu(TPolaczenie c, const QString &address,
                                               const QByteArray &text, int licznikStartowy)
{
    velmo::HttpConnection *conn = Polaczenie(c);
    if (!conn)
        return {};
    bool przerwane = false;
    m_przerwane[static_cast<int>(c)] = false;
    TWynikWyslania w
            = postLiczony(*conn, LicznikZadania(c), address, text, licznikStartowy, &przerwane);
    m_przerwane[static_cast<int>(c)] = przerwane;
    return w;
}

TWynikWyslania TODostepXML::WyslijNaPolaczeniu(velmo::HttpConnection &connection,
                                               std::atomic<int> &licznik, const QString &address,
                                               const QByteArray &text)
{
    bool przerwane = false;
    return postLiczony(connection, licznik, address, text, 0, &przerwane);
}

void TODostepXML::NadzorujPolaczenie(velmo::HttpConnection *connection, std::atomic<int> *licznik)
{
    std::lock_guard lock(m_nadzorMutex);
    ZakonczNadzorBezBlokady(connection);
    m_nadzorowane.push_back({connection, licznik});
}

void TODostepXML::ZakonczNadzor(velmo::HttpConnection *connection)
{
    std::lock_guard lock(m_nadzorMutex);
    ZakonczNadzorBezBlokady(connection);
}

void TODostepXML::ZakonczNadzorBezBlokady(velmo::HttpConnection *connection)
{
    std::erase_if(m_nadzorowane,
                  [connection](const TNadzorowane &n) { return n.polaczenie == connection; });
}

TWynikWyslania TODostepXML::WyslijSynchro(const QString &address, const QByteArray &text)
{
    bool expected = false;
    if (!SynchroZajete.compare_exchange_strong(expected, true))
        return {};
    struct Release
    {
        std::atomic<bool> &flag;
        ~Release() { flag = false; }
    } release{SynchroZajete};
    return WyslijNaPolaczeniu(TPolaczenie::SynchroHTTP, address, text);
}

TRozkazXML TODostepXML::NowyRozkaz(QByteArrayView command) const
{
    return TRozkazXML(command, IdSesji());
}

int TODostepXML::WyslijRozkaz(const TRozkazXML &request, QByteArray *answer,
                              const TSposobWyslania &how, QString *error)
{
    try {
        QByteArray text = request.tekst();
        if (text.isEmpty()) {
            if (error)
                *error = request.blad();
            return how.wyjatek;
        }
        auto post = [&](const QByteArray &t) {
            return how.polaczenie == TPolaczenie::SynchroHTTP
                       ? WyslijSynchro(AdresXML(), t)
                       : WyslijNaPolaczeniu(how.polaczenie, AdresXML(), t);
        };
        TWynikWyslania w = post(text);
        if (!w.wyslane)
            return how.nieWyslane;
        if (w.status == StatusXML::SesjaNieznana && how.ponownieLoguj) {
            ZalogujPonownie();
            ObslXML::PodmienIdSesji(text, IdSesji());
            w = post(text);
            if (!w.wyslane)
                return StatusXML::SesjaNieznana;
        }
        if (w.status == StatusXML::OK && answer)
            *answer = std::move(w.odpowiedz);
        return w.status;
    } catch (...) {
        return how.wyjatek;
    }
}

int TODostepXML::ZalogujPonownie()
{
    if (QThread::currentThread() != thread()) {
        // the synchronisation connection belongs to this module's thread; a worker's re-login
        // runs there and the worker waits (its own events do not matter meanwhile)
        int status = StatusXML::NieWyslane;
        QMetaObject::invokeMethod(
                this, [this, &status] { status = ZalogujPonownie(); }, Qt::BlockingQueuedConnection);
        return status;
    }
    bool expected = false;
    if (!SynchroZajete.compare_exchange_strong(expected, true))
        return StatusXML::NieWyslane;
    struct Release
    {
        std::atomic<bool> &flag;
        ~Release() { flag = false; }
    } release{SynchroZajete};
    return ZalogujNaPolaczeniu(TPolaczenie::SynchroHTTP);
}

int TODostepXML::ZalogujNaPolaczeniu(TPolaczenie c, int licznikStartowy)
{
    if (m_login)
        return m_login(c, licznikStartowy);
    return Logowanie::Zaloguj(*this, c, licznikStartowy);
}

int TODostepXML::ZalogujNaPolaczeniu(velmo::HttpConnection &connection, std::atomic<int> &licznik)
{
    return Logowanie::ZalogujPrzez(*this, [&](const QByteArray &request) {
        return WyslijNaPolaczeniu(connection, licznik, AdresXML(), request);
    });
}

int TODostepXML::ZalogujPoUtracieSesji()
{
    const int s = Zaloguj();
    if (IdSesji().isEmpty())
        BlokadaLogowania = kBlokadaLogowaniaSekund;
    return s;
}

bool TODostepXML::ZalogujZRotacjaPortow()
{
    std::unique_ptr<OknoRotacji> okno = m_oknoRotacji ? m_oknoRotacji() : nullptr;
    int status = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (okno)
            okno->PokazPort(OAdresySerwerow ? OAdresySerwerow->PortBiezacy : 0);
        m_przerwane[static_cast<int>(TPolaczenie::HTTP)] = false;
        try {
            // about 30 ticks for an attempt: a dead port must not hold the start for two minutes
            status = ZalogujNaPolaczeniu(TPolaczenie::HTTP, kStartRotacji);
            if (OstatniePrzerwane(TPolaczenie::HTTP))
                status = StatusXML::BladRotacji;
        } catch (...) {
            status = StatusXML::BladRotacji;
        }
        LicznikZadania(TPolaczenie::HTTP).store(-1);
        if (status == StatusXML::OK)
            break;
        if (OAdresySerwerow)
            UstawAdresXML(velmo::fromCp1250(OAdresySerwerow->NastepnyPort()));
        if (velmo::HttpConnection *conn = Polaczenie(TPolaczenie::HTTP))
            conn->closeConnections();
    }
    return status == StatusXML::OK;
}

void TODostepXML::Timer1Timer()
{
    int block = BlokadaLogowania.load();
    while (block > 0 && !BlokadaLogowania.compare_exchange_weak(block, block - 1)) {
    }
    for (TPolaczenie c : {TPolaczenie::HTTP, TPolaczenie::HTTPw, TPolaczenie::SynchroHTTP,
                          TPolaczenie::httpRaportStrefyAkt, TPolaczenie::httpZlec24,
                          TPolaczenie::httpOdbSMS}) {
        if (tyknij(LicznikZadania(c), Polaczenie(c)))
            Q_EMIT zadaniePrzerwane(static_cast<int>(c));
    }
    // callers' connections: counted under the lock, so that none goes while it is counted
    std::lock_guard lock(m_nadzorMutex);
    for (const TNadzorowane &n : m_nadzorowane)
        tyknij(*n.licznik, n.polaczenie);
}

void TODostepXML::UstawOkresWatchdoga(int ms) { m_timer1.setInterval(ms); }
