/*
 * Builds event records in memory from offsets in seconds. A builder fills one record through its
 * constructor, chained setters then overwrite single fields, and the list function copies the
 * finished records into a vector. Nothing is shared between records, so the caller alone decides
 * their times and order.
 */
#pragma once

// Small event lists for the computation tests: events built by minute offsets from a fixed day.
#include "core/Zdarzenie.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace velmo::test {

inline constexpr double kDzienTestowy = 45292.0; // 2024-01-01
// The enum value is a bit position, so these masks can be joined with | into one flags word.
inline constexpr std::uint32_t kStan = 1u << TRekZdarzenie::F1_StanJazdy;
inline constexpr std::uint32_t kJazda = 1u << TRekZdarzenie::F1_Jazda;
inline constexpr std::uint32_t kKraj = 1u << TRekZdarzenie::F1_Kraj;

// 08:00 plus whole seconds, composed as a day plus a fraction of 86400 so values compare exactly.
inline double czasTestowy(double seconds)
{
    // The seconds are summed before the single division: 60 gives 28860 / 86400, one minute past
    // 08:00.
    return kDzienTestowy + (8 * 3600 + seconds) / 86400.0;
}

struct Zd
{
    TRekZdarzenie r;
    // Passing flagi1 replaces the default, so kKraj must be joined in again where it is still
    // wanted. One licznik value goes to all three counters.
    Zd(double seconds, std::uint32_t flagi1 = kKraj, std::int32_t licznik = 0)
    {
        r.UstawSN(1001);
        r.UstawCzas(czasTestowy(seconds));
        r.UstawFlagi1(flagi1);
        r.UstawLicznik1(licznik);
        r.UstawLicznik2(licznik);
        r.UstawLicznik3(licznik);
    }
    Zd &f3(std::uint32_t v) { r.UstawFlagi3(v); return *this; }
    Zd &paliwo(double level, double change = 0) { r.UstawPaliwo(level); r.UstawZmianaPaliwa(change); return *this; }
    Zd &licznikPaliwa(std::int32_t tenths) { r.UstawLicznikPaliwa(tenths); return *this; }
    // Omitting changed writes 0 to Flagi2 and so clears an earlier value.
    Zd &wejscia(std::uint32_t in, std::uint32_t changed = 0) { r.UstawWejscia(in); r.UstawFlagi2(changed); return *this; }
    Zd &predkosc(std::int32_t v, std::int32_t vmax = 0) { r.UstawPredkosc(v); r.UstawVMax(vmax); return *this; }
    Zd &pasmo(std::uint8_t band) { r.UstawPrzedzialPredkosci(band); return *this; }
    Zd &kategoria(std::uint8_t c) { r.UstawKategoriaB(c); return *this; }
    Zd &obroty(std::int32_t rpm) { r.UstawObroty(rpm); return *this; }
    Zd &skok(std::int32_t jump) { r.UstawSkokLicznika(jump); return *this; }
    Zd &gps(std::int32_t v) { r.UstawGPS(v); return *this; }
    Zd &okres(const char *name) { r.UstawNazwaOkresu(name); return *this; }
    Zd &kod(std::int32_t code, const char *text) { r.UstawKodZdarzenia(code); r.UstawTekstZdarzenia(text); return *this; }
    operator TRekZdarzenie() const { return r; }
};

// Keeps the order given, without sorting by time.
inline std::vector<TRekZdarzenie> lista(std::initializer_list<Zd> events)
{
    std::vector<TRekZdarzenie> out;
    for (const Zd &z : events)
        out.push_back(z.r);
    return out;
}

} // namespace velmo::test
