#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "ecodriving/rpmstyle/KonfiguracjaAnalizyObr.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The engine-speed style of a vehicle's rides from its older event records: the events are cut
// into rides, each ride into a run of engine-speed classes that is smoothed, a ride gets the
// style class of its shares of low and high speeds, and the vehicle the class most of its rides
// have. Nothing here reads the server or shows a window: the report reads the events and hands
// them over.
namespace AnalizaStyluObr {

using ListaZdarzen = std::vector<TRekZdarzenieStare>;

enum KlasaObr : std::int32_t { Jalowe = 1, Niskie = 2, Normalne = 3, Wysokie = 4 };
// "Jałowe", "Niskie", "Normalne", "Wysokie"; empty outside 1..4.
QString NazwaKlasyObr(int klasa);

// A run of samples of one engine-speed class.
struct TRekOdcinekObr
{
    TDateTime Czas = 0;          // the first sample's time
    std::int32_t Probki = 1;
    std::int32_t Sekundy = 0;
    std::int32_t Klasa = Normalne;
};

struct TRekJazdaObr
{
    ListaZdarzen Zdarzenia; // copies of the ride's events, the first and the last included
    // the share of each class (idle, low, normal, high) among all samples, and among the samples
    // above idle (idle 0, normal 100 minus low and high), percent
    std::array<std::int32_t, 4> Udzialy{};
    std::array<std::int32_t, 4> UdzialyBezJalowych{};
    QString Styl;
    std::int32_t KlasaStylu = 0;
    std::vector<TRekOdcinekObr> Odcinki;

    const TRekZdarzenieStare &Pierwsze() const { return Zdarzenia.front(); }
    const TRekZdarzenieStare &Ostatnie() const { return Zdarzenia.back(); }
};

inline constexpr char kPrzedAnaliza[] = "..........";
inline constexpr char kBezKlasy[] = "???";

struct TRekWynikStyluPojazdu
{
    std::int32_t IdPojazdu = 0;
    std::array<std::int32_t, 4> Udzialy{};
    std::array<std::int32_t, 4> UdzialyBezJalowych{};
    QString Styl = QString::fromLatin1(kPrzedAnaliza);
    std::vector<TRekJazdaObr> Jazdy; // in time order
};

// The vehicle's thresholds in rpm (TOCacheDanychB::ProgiObrotow, its defaults when none).
struct TProgiObrotow
{
    std::int32_t Jalowe = 1000, Niskie = 1800, Wysokie = 3800;
};

// CzyWRuchu: the events of the next 90 seconds after event i mostly with the drive bit (more
// than 70 of them per 100 without it, or all of them); the last event never.
bool CzyWRuchu(const ListaZdarzen &lista, std::size_t i);
// ZnajdzJazdy: the rides appended to the result, cut at the first event that is not driving or
// that is followed by more than 10 minutes without an event.
void ZnajdzJazdy(const ListaZdarzen &lista, TRekWynikStyluPojazdu &wynik);
// OdcinkiObrotow: one segment per event with an engine speed, classed by the thresholds.
void OdcinkiObrotow(TRekJazdaObr &jazda, const TProgiObrotow &progi);
// WygladzOdcinki: the low, high, normal and idle passes, then the final merge.
void WygladzOdcinki(std::vector<TRekOdcinekObr> &odcinki);
// KlasyfikujJazde: the shares and the style; false when the ride has no sample above idle.
bool KlasyfikujJazde(TRekJazdaObr &jazda, const KonfiguracjaStyluObr &konfiguracja);
// PodsumujPojazd: the averages of the kept rides' shares (the name cleared).
void PodsumujPojazd(TRekWynikStyluPojazdu &wynik);

// Steps after the reading: rides, their segments, smoothing and classes (a ride without a sample
// above idle dropped), the averages and the vehicle's style: the class of the most rides, the
// lower class on a tie, "???" without a ride.
void AnalizujZdarzenia(const ListaZdarzen &lista, const TProgiObrotow &progi,
                       const KonfiguracjaStyluObr &konfiguracja, TRekWynikStyluPojazdu &wynik);

} // namespace AnalizaStyluObr
