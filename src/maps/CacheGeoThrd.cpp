#include "maps/CacheGeoThrd.h"

#include "core/Oglowny.h"
#include "server/WywolanieGUI.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

TOCacheGeoThrd::TOCacheGeoThrd(QObject *parent)
    : QObject(parent)
{}

TOCacheGeoThrd::~TOCacheGeoThrd()
{
    ZatrzymajICzekaj();
}

void TOCacheGeoThrd::WyczyscListe()
{
    if (!m_zajety)
        m_lista.clear();
}

bool TOCacheGeoThrd::Dodaj(const TRekZapytanieAdresu &zapytanie)
{
    if (m_zajety)
        return false;
    m_lista.push_back(zapytanie);
    return true;
}

void TOCacheGeoThrd::Uruchom(std::function<void()> poZakonczeniu)
{
    if (m_zajety)
        return;
    // the previous worker has posted its completion already; it only has to leave
    dolaczWatek();
    m_poZakonczeniu = std::move(poZakonczeniu);
    m_zajety = true;
    m_stop = false;
    if (m_wymusWTymSamymWatku || (oglowny && oglowny->TrybAutoRaporty)) {
        cialoWatku();
        zakonczenie();
        return;
    }
    m_watek.reset(QThread::create([this] {
        cialoWatku();
        // not a blocking call: the owner may restart the resolver from its callback, and joining
        // a worker that waits for that callback would never end
        QMetaObject::invokeMethod(
                this, [this] { zakonczenie(); }, Qt::QueuedConnection);
    }));
    m_watek->start(QThread::HighestPriority);
}

void TOCacheGeoThrd::cialoWatku()
{
    try {
        for (TRekZapytanieAdresu &z : m_lista) {
            if (m_stop)
                break;
            if (z.Stan != 1)
                continue;
            z.Adres = m_wyszukiwanie ? m_wyszukiwanie(z.Dlugosc, z.Szerokosc)
                                     : m_cacheGeo.AdresZWspolrzednych(z.Dlugosc, z.Szerokosc);
        }
    } catch (...) {
        // the run ends early; the completion still comes
    }
}

void TOCacheGeoThrd::zakonczenie()
{
    if (!m_zajety)
        return;
    m_zajety = false;
    std::function<void()> poZakonczeniu = std::move(m_poZakonczeniu);
    m_poZakonczeniu = nullptr;
    if (!m_stop && poZakonczeniu)
        poZakonczeniu();
}

void TOCacheGeoThrd::dolaczWatek()
{
    if (!m_watek)
        return;
    velmo::joinPumping(*m_watek, this);
    m_watek.reset();
}

void TOCacheGeoThrd::ZatrzymajICzekaj()
{
    m_stop = true;
    dolaczWatek();
    // the completion the worker posted was served while joining (or is served here), without a
    // callback since the stop flag is set
    if (QThread::currentThread() == thread())
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    zakonczenie();
}
