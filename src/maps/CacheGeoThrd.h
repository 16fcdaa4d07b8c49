#pragma once

#include "maps/CacheGeo.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QThread;

// One request of the background resolver: a key the owner chooses, the position, the address the
// worker fills, and the state: 1 = look this position up, 0 = leave it.
struct TRekZapytanieAdresu
{
    std::uint64_t Klucz = 0;
    double Szerokosc = 0;
    double Dlugosc = 0;
    TRekAdresPozycji Adres;
    std::int32_t Stan = 0;
};

// The background resolver of a report window: looks the addresses of its queued positions up on a
// worker thread of its own, with a private store instance, and then calls its owner back on the
// thread it lives on (the GUI thread). The queue belongs to the worker while the resolver is busy:
// the owner fills and reads it only when idle. A stopped run makes no callback. In the unattended
// "AutoRaporty" mode the lookup runs inline, so the callback has come when Uruchom returns.
class TOCacheGeoThrd : public QObject
{
    Q_OBJECT
public:
    // How one position is looked up (longitude, latitude); the private store by default.
    using Wyszukiwanie = std::function<TRekAdresPozycji(double dlugosc, double szerokosc)>;

    explicit TOCacheGeoThrd(QObject *parent = nullptr);
    // Stops a running lookup and waits for its worker.
    ~TOCacheGeoThrd() override;

    // Frees the queued requests; nothing while busy (the worker is using them).
    void WyczyscListe();
    // Appends a request; false (nothing queued) while busy.
    bool Dodaj(const TRekZapytanieAdresu &zapytanie);
    const std::vector<TRekZapytanieAdresu> &Lista() const { return m_lista; }

    // Starts looking the queue up, unless a run is going on (then nothing happens). The callback
    // comes on this object's thread when the run ends, unless it was stopped.
    void Uruchom(std::function<void()> poZakonczeniu);
    bool Zajety() const { return m_zajety; }
    // The stop flag: the worker stops before its next request and makes no callback.
    void Zatrzymaj() { m_stop = true; }
    bool Zatrzymany() const { return m_stop; }
    // Sets the stop flag and waits for the worker, serving meanwhile only the calls it queued on
    // this object; the resolver is idle afterwards.
    void ZatrzymajICzekaj();

    // Tests give their own lookup and may force the inline mode.
    void UstawWyszukiwanie(Wyszukiwanie w) { m_wyszukiwanie = std::move(w); }
    void UstawTrybWTymSamymWatku(bool inline_) { m_wymusWTymSamymWatku = inline_; }

private:
    void cialoWatku();
    void zakonczenie();
    void dolaczWatek();

    std::vector<TRekZapytanieAdresu> m_lista;
    std::function<void()> m_poZakonczeniu;
    Wyszukiwanie m_wyszukiwanie;
    TOCacheGeo m_cacheGeo;
    std::unique_ptr<QThread> m_watek;
    std::atomic<bool> m_stop{false};
    bool m_zajety = false;
    bool m_wymusWTymSamymWatku = false;
};
