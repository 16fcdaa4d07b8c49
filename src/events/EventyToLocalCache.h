#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "events/PodsumowanieOgolne.h"
#include "server/XMLDataRAW.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TOProgressBar;
class TSerwerPobierania;
class TTransThrd;

// A download request of a report.
struct TRekPobrEV
{
    QByteArray Pojazdy;         // serial numbers, comma-separated
    std::int32_t Kolejka = 1;   // 1 or 2
    std::int32_t DzienOd = 0, DzienDo = 0;
    TDateTime PoczatekOkresu = 0, KoniecOkresu = 0; // 0 when the report gives none
    std::uint8_t Tryb = 0;
    bool Przelicz = false;
    std::function<void()> PoZakonczeniu; // may be empty
    QString Opis;
    std::int32_t Rodzaj = 1; // 1 events, 2 daily sums, 3 partial sums
};

// The download queue of the reports (OEventyToLocalCache): two queues, each serving one request
// at a time on a worker thread of its own, with a progress window per queue. A worker purges and
// narrows the caches, has the server recalculate when asked, downloads what the caches lack in
// groups of 10 vehicles and calls the report back on the GUI thread. Everything but the worker
// runs on the GUI thread.
class TOEventyToLocalCache : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr int kGrupa = 10;
    static constexpr int kOkresPrzeliczaniaMs = 5000;
    static constexpr int kWaznoscMinut = 240;

    explicit TOEventyToLocalCache(QObject *parent = nullptr);
    // Cancels the running work and waits for the workers; callbacks still waiting are not made.
    ~TOEventyToLocalCache() override;

    void DodajZadanie(const QByteArray &pojazdy, std::int32_t dzienOd, std::int32_t dzienDo,
                      TDateTime poczatek, TDateTime koniec, std::uint8_t tryb, bool przelicz,
                      std::function<void()> poZakonczeniu, const QString &opis, int kolejka);
    void DodajZadanieSum(bool calkowite, bool grupowe, const QByteArray &pojazdy,
                         std::int32_t dzienOd, std::int32_t dzienDo, TDateTime poczatek,
                         TDateTime koniec, std::uint8_t tryb, bool przelicz,
                         std::function<void()> poZakonczeniu, const QString &opis, int kolejka);

    // The cached sums of the vehicles and days dzienOd..dzienDo (CacheSD/ for whole-vehicle sums
    // only, CacheSDC/ otherwise) appended to `lista`; with `ksy34` only the days from the
    // vehicle's KSY34 day on; with `calkowite` joined per vehicle (and per group with `grupowe`)
    // over the days from dzienOd up to, not including, dzienDo (PolaczSumyDzienne): a period's
    // totals take the day after its last as dzienDo.
    static void WczytajSumyDzienne(const QByteArray &pojazdy, std::vector<TRekSumaDzienna2> &lista,
                                   std::int64_t dzienOd, std::int64_t dzienDo, bool calkowite,
                                   bool grupowe, bool ksy34);
    static void ZostawSumyCalkowite(std::vector<TRekSumaDzienna2> &lista);
    // Only the per-driver sums (driver key above 0), ordered by driver key, then serial number.
    static void ZostawSumyKierowcow(std::vector<TRekSumaDzienna2> &lista) { SortujSumy(lista); }
    static void SortujSumy(std::vector<TRekSumaDzienna2> &lista);

    // The cancel button of either window: every running request stops (also a waiting
    // recalculation poll, at once).
    void Anuluj();
    void PokazTransfer();

    TOProgressBar &Okno(int kolejka) { return *m_okna[std::size_t(kolejka - 1)]; }
    int Pracuje(int kolejka) const { return m_pracuje[std::size_t(kolejka - 1)]; }
    int Oczekujace(int kolejka) const { return int(m_kolejki[std::size_t(kolejka - 1)].size()); }
    bool Anulowano() const { return m_anulowano.load(); }

    // --- what the workers need from outside, replaceable for tests ---
    using FabrykaSerwera = std::function<std::unique_ptr<TSerwerPobierania>()>;
    void ustawSerwer(FabrykaSerwera factory) { m_fabryka = std::move(factory); }
    void ustawOkresPrzeliczania(int ms) { m_okresPrzeliczania = ms; }
    using Dzis = std::function<std::int64_t()>;
    void ustawDzis(Dzis today) { m_dzis = std::move(today); }
    std::int64_t dzis() const;

private:
    friend class TTransThrd;
    void UruchomNastepne(int kolejka);
    void Zakoncz(int kolejka, const TRekPobrEV &zadanie);
    void dodaj(TRekPobrEV zadanie);
    // The worker's wait between two progress questions; true when cancelled meanwhile.
    bool czekajNaAnulowanie(int ms);

    std::array<std::deque<TRekPobrEV>, 2> m_kolejki;
    std::array<int, 2> m_pracuje{};
    std::array<std::unique_ptr<TOProgressBar>, 2> m_okna;
    std::array<TPostepTransmisji, 2> m_transfer;
    std::vector<TTransThrd *> m_watki;
    std::atomic<bool> m_anulowano{false};
    std::mutex m_mutex;
    std::condition_variable m_budzik;
    QTimer m_timer1;
    FabrykaSerwera m_fabryka;
    int m_okresPrzeliczania = kOkresPrzeliczaniaMs;
    Dzis m_dzis;
};

extern TOEventyToLocalCache *OEventyToLocalCache;

namespace EventyToLocalCache {
// "<SN>_<yymmdd>.c02" in CacheE/, CacheSD/ or CacheSDC/ of the program folder (kind 1, 2, 3).
QString FolderRodzaju(int rodzaj);
// The serial numbers of a list: the entries up to the first that is not a non-zero number.
std::vector<std::int32_t> NumerySN(const QByteArray &pojazdy);
// Deletes, in the folder, the files of exactly these vehicles ("<SN>_..." with the whole serial
// number before the first "_"); subfolders are emptied and removed.
void UsunPlikiPojazdow(const QString &folder, const std::vector<std::int32_t> &sns);
} // namespace EventyToLocalCache
