#include "core/Trace.h"

#include "core/Logi.h"
#include "platform/Exceptions.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <chrono>

TOTraceServer *OTraceServer = nullptr;

namespace velmo {

namespace {

OdbiorcaTrace *g_okno = nullptr;

} // namespace

void PrzelacznikiTrace::Wyczysc()
{
    for (auto &s : Ekran)
        s = false;
    for (auto &s : Plik)
        s = false;
}

PrzelacznikiTrace &przelacznikiTrace()
{
    static PrzelacznikiTrace p;
    return p;
}

int kanalRekordu(const TRekTracowania &rekord)
{
    if (rekord.Kanal < 1 || rekord.Kanal > 3)
        return 0;
    switch (rekord.Rodzaj) {
    case 1:
        return rekord.Kanal;
    case 2:
        return 3 + rekord.Kanal;
    default:
        return 0;
    }
}

QString liniaTrace(const QString &tekst)
{
    return logTimeText() + tekst;
}

QString plikTrace(int kanal)
{
    return programPath(QStringLiteral("LogTrace%1.log").arg(kanal));
}

bool dopiszLogTrace(int kanal, const QString &linia)
{
    return DopiszDoPliku(linia, plikTrace(kanal));
}

void ustawOknoTrace(OdbiorcaTrace *okno)
{
    g_okno = okno;
}

OdbiorcaTrace *oknoTrace()
{
    return g_okno;
}

void kanalTraceBezOkna(int kanal, const QString &tekst)
{
    if (przelacznikiTrace().plik(kanal))
        dopiszLogTrace(kanal, liniaTrace(tekst));
}

} // namespace velmo

// --- the thread ---------------------------------------------------------------------------------

TWatekObslugiTrace::TWatekObslugiTrace(TOTraceServer &serwer)
    : m_serwer(serwer)
{
    setObjectName(QStringLiteral("TWatekObslugiTrace"));
}

TWatekObslugiTrace::~TWatekObslugiTrace() = default;

void TWatekObslugiTrace::Dodaj(TRekTracowania rekord)
{
    {
        std::lock_guard lock(m_mutex);
        m_lista.push_back(std::move(rekord));
    }
    m_cv.notify_all();
}

void TWatekObslugiTrace::Obudz()
{
    // the flags are set before; taking the mutex orders this wake-up after any predicate check
    // already under way, so the waiter cannot miss it
    {
        std::lock_guard lock(m_mutex);
    }
    m_cv.notify_all();
}

std::size_t TWatekObslugiTrace::LiczbaOczekujacych() const
{
    std::lock_guard lock(m_mutex);
    return m_lista.size();
}

bool TWatekObslugiTrace::koniec() const
{
    return isInterruptionRequested() || m_serwer.Zatrzymaj.load();
}

bool TWatekObslugiTrace::uspij(int ms)
{
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return koniec(); });
    return !koniec();
}

void TWatekObslugiTrace::run()
{
    if (!uspij(m_serwer.okresy().startMs))
        return;
    while (!koniec()) {
        // everything waiting, the newest first
        std::vector<TRekTracowania> wziete;
        for (;;) {
            if (m_serwer.Pauza.load()) {
                uspij(m_serwer.okresy().pauzaMs);
                break;
            }
            std::lock_guard lock(m_mutex);
            if (m_lista.empty())
                break;
            wziete.push_back(std::move(m_lista.back()));
            m_lista.pop_back();
        }
        for (const TRekTracowania &r : wziete) {
            if (isInterruptionRequested())
                return;
            if (m_serwer.Pauza.load()) {
                uspij(m_serwer.okresy().pauzaMs);
                continue;
            }
            m_serwer.przekaz(r);
        }
        if (isInterruptionRequested())
            return;
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return !m_lista.empty() || koniec(); });
    }
}

// --- the data module ----------------------------------------------------------------------------

TOTraceServer::TOTraceServer(QObject *parent)
    : TOTraceServer(Okresy{}, parent)
{}

TOTraceServer::TOTraceServer(Okresy okresy, QObject *parent)
    : QObject(parent)
    , m_okresy(okresy)
{
    setObjectName(QStringLiteral("TOTraceServer"));
    OTraceServer = this;
}

TOTraceServer::~TOTraceServer()
{
    Stop();
    if (OTraceServer == this)
        OTraceServer = nullptr;
}

void TOTraceServer::DataModuleCreate()
{
    ZezwTrace = QFile::exists(velmo::programPath(QStringLiteral("fZezwTrace.txt")));
    Pauza = true;
    Zatrzymaj = false;
    Start();
    Pauza = false;
}

void TOTraceServer::Start()
{
    std::lock_guard lock(m_watekMutex);
    if (m_watek && m_watek->isRunning())
        return;
    m_watek.reset();
    Zatrzymaj = false;
    m_watek = std::make_unique<TWatekObslugiTrace>(*this);
    m_watek->start();
}

void TOTraceServer::Stop()
{
    Zatrzymaj = true;
    std::unique_ptr<TWatekObslugiTrace> watek;
    {
        // taken out first: a record queued from now on is dropped, not given to a dying thread
        std::lock_guard lock(m_watekMutex);
        watek = std::move(m_watek);
    }
    if (!watek || !watek->isRunning())
        return;
    watek->requestInterruption();
    watek->Obudz();
    // The thread may be blocked in its hand-over to this thread, which only this thread can
    // serve: serve those calls (and nothing else) while waiting, as a join of such a thread must.
    const bool gui = QThread::currentThread() == thread();
    while (!watek->wait(QDeadlineTimer(10))) {
        if (gui)
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

bool TOTraceServer::Dziala() const
{
    std::lock_guard lock(m_watekMutex);
    return m_watek && m_watek->isRunning();
}

std::size_t TOTraceServer::LiczbaOczekujacych() const
{
    std::lock_guard lock(m_watekMutex);
    return m_watek ? m_watek->LiczbaOczekujacych() : 0;
}

bool TOTraceServer::Dodaj(TRekTracowania rekord)
{
    std::lock_guard lock(m_watekMutex);
    if (!m_watek || !m_watek->isRunning() || Zatrzymaj.load())
        return false;
    m_watek->Dodaj(std::move(rekord));
    return true;
}

void TOTraceServer::przekaz(const TRekTracowania &rekord)
{
    if (QThread::currentThread() == thread()) {
        wykonaj(rekord);
        return;
    }
    QMetaObject::invokeMethod(
            this, [this, &rekord] { wykonaj(rekord); }, Qt::BlockingQueuedConnection);
}

void TOTraceServer::wykonaj(const TRekTracowania &rekord)
{
    const int kanal = velmo::kanalRekordu(rekord);
    if (kanal == 0)
        return;
    velmo::runGuarded(QStringLiteral("TOTraceServer"), [&] {
        if (velmo::OdbiorcaTrace *o = m_odbiorca ? m_odbiorca : velmo::oknoTrace())
            o->Kanal(kanal, rekord.Tekst);
        else
            velmo::kanalTraceBezOkna(kanal, rekord.Tekst);
    });
}
