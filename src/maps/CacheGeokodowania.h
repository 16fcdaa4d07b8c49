#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "maps/CacheGeo.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The geocoding cache: the addresses the map server gave for positions, kept for 64 days in
// "cachegeo1.txt" beside the program, so that a position asked again is not sent again. Two
// positions share an entry when they agree to 1/10000 degree (the longitude without its sign).
// GUI thread only. One instance, OCacheGeokodowania, is created at start.
class TOCacheGeokodowania : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr double kDniWaznosci = 64;
    // an answer without country, town and street is stamped this old: it leaves after ~0.3 day
    static constexpr double kWiekPustejOdpowiedzi = 63.7;
    static constexpr std::int64_t kOdstepCzyszczeniaMs = 300000;

    // The file beside the program by default.
    explicit TOCacheGeokodowania(QObject *parent = nullptr, QString plik = {});
    // Writes the file when entries are not written yet.
    ~TOCacheGeokodowania() override;
    void creationHandler() override { Wczytaj(); }

    // true and the cached address in `adres` when the position is cached; `adres` untouched else.
    bool Szukaj(TRekAdresPozycji &adres, double szerokosc, double dlugosc);
    // Queues an entry, unless the position is cached or queued already.
    void Dodaj(const TRekAdresPozycji &adres, double szerokosc, double dlugosc);
    // Moves the queued entries into the cache; writes the file now or marks it changed.
    void Zatwierdz(bool zapiszTeraz);
    // Reads the file (at creation): unreadable, too old and keyless lines are dropped.
    void Wczytaj();
    // Rewrites the file with the entries not older than 64 days, through a temporary file;
    // false (logged, the cache stays changed) when it could not be written.
    bool Zapisz();

    int Liczba() const { return static_cast<int>(m_wpisy.size()); }
    int LiczbaOczekujacych() const { return static_cast<int>(m_oczekujace.size()); }
    bool Zmieniony() const { return m_zmieniony; }
    // The two keys of a position.
    static std::int32_t Klucz1(double dlugosc);
    static std::int32_t Klucz2(double szerokosc);

    // Tests: the present time and the monotonic millisecond counter the purge follows.
    void UstawZegar(std::function<TDateTime()> teraz, std::function<std::int64_t()> licznikMs);

private:
    // An entry read from the file keeps its texts as the file's bytes until a lookup or a write
    // needs them: a report asks a few hundred of a cache of many thousands.
    struct Wpis
    {
        std::int32_t k1 = 0, k2 = 0;
        TDateTime czas = 0;
        qsizetype surowyOd = 0, surowyDl = 0; // the texts' fields in m_surowe, with their "^"
        std::unique_ptr<TRekAdresPozycji> adres;
    };
    const TRekAdresPozycji &adresWpisu(Wpis &w);
    static std::uint64_t klucz(std::int32_t k1, std::int32_t k2)
    {
        return (std::uint64_t(std::uint32_t(k1)) << 32) | std::uint32_t(k2);
    }
    void czyscStare();
    void budujIndeks();
    TDateTime teraz() const;
    std::int64_t licznikMs() const;

    QString m_plik;
    std::vector<Wpis> m_wpisy;
    QByteArray m_surowe; // the file as read
    // the entries in the order of key 1 (stable: equal keys keep their order of arrival), the
    // order the file is written in
    std::vector<std::uint32_t> m_kolejnosc;
    // both keys to the first entry in that order that has them
    std::unordered_map<std::uint64_t, std::uint32_t> m_indeks;
    std::vector<Wpis> m_oczekujace;
    std::unordered_map<std::uint64_t, std::size_t> m_indeksOczekujacych;
    bool m_zmieniony = false;
    std::int64_t m_ostatnieCzyszczenie = 0;
    std::function<TDateTime()> m_teraz;
    std::function<std::int64_t()> m_licznikMs;
};

extern TOCacheGeokodowania *OCacheGeokodowania;
