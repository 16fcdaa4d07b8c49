#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report's page "Komponenty": every presence of a trailer or component on the
// vehicle, under a head row per component, with the place where it appeared, the distance and
// the engine time to its end.
namespace EV_ROgol_Komponenty {

inline constexpr int kRodzaje = 6;

enum RodzajWiersza : std::uint8_t { Glowa = 1, Pobyt = 2 };

struct TRekPobytKomponentu
{
    static constexpr int kNazwa = 40, kAdres = 200;

    std::uint8_t Rodzaj = Pobyt;
    std::int32_t Komponent = 0;
    QString Nazwa;
    TDateTime Czas = 0;          // a head: the total time; a presence: where it appeared
    std::int32_t Dystans = 0;    // metres to its end; a head: the total
    std::int32_t Motogodziny = 0; // engine-time counter to its end; a head: the total
    TDateTime Koniec = 0;        // 0: no end in the data
    std::int32_t Pobyty = 0;     // a head: its presences
    QString Adres;
};
using ListaPobytow = std::vector<std::unique_ptr<TRekPobytKomponentu>>;

struct TKontekstWyznaczania
{
    int ZrodloLicznika = 2;
    std::function<QString(std::int32_t id)> NazwaKomponentu;
    std::function<QString(double dlugosc, double szerokosc)> Adres; // the full address line
};

// Whether a component event lists the component among its slots up to the first empty one.
bool Zawiera(const TRekZdarzenie &e, std::int32_t komponent);

// The presences over [poczatek, koniec]: at each component event its slots are read in order
// (empty ones skipped) until one that the previous component event also carries, each of the
// others starting a presence; a presence ends at the first later component event that no longer
// lists it. A presence without such an event keeps end 0, no distance and no engine time, and
// adds no time to its head. Heads in the order their components were first met, then the rows
// sorted by name (bytes), kind (the head first) and time. Empty for a vehicle without events.
void WyznaczKomponenty(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                       TDateTime poczatek, const TKontekstWyznaczania &ctx, ListaPobytow &lista);

// The cell of a column kind and a grid row (row 0 the headings); rows past the list are empty.
// A presence without an end shows an empty duration.
void KomorkaKomponenty(int rodzaj, int wiersz, const ListaPobytow &lista, TKomorkaDruku &k);

} // namespace EV_ROgol_Komponenty
