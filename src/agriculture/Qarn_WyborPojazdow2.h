#pragma once

#include "shell/WyborPojazdow2.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// What the farm vehicle picker ("Szczegółowy wybór pojazdów" of the farm windows) computes apart
// from its window: the rows made of the vehicle base, the call state the caller sets and reads,
// and the confirmation. The call protocol is the shared picker's (TOWyborPojazdow2): set the mode
// and the excluded id, empty and fill the chosen list, show the window modally, read the result.
namespace velmo {

// A vehicle of the base as the picker lists it.
struct TPojazdDoWyboru
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QString Nazwa, Marka, Model, Typ, Kolor, Rejestracja;
    std::int32_t TypSilnika = 0;
    std::array<std::int32_t, 4> Kategorie{-1, -1, -1, -1}; // category ids, -1 none
};

// One row of the grid.
struct TRekWierszPojazdu
{
    std::int32_t Numer = 0;  // 1-based place in the name order
    std::int32_t Indeks = 0; // 0-based place in the name order
    std::int32_t IdPojazdu = 0;
    std::array<QString, 4> Kategorie;                                 // 40 characters each
    QString SN;                                                       // decimal, 20
    QString Nazwa, Marka, Model, Typ, TypSilnika, Rejestracja, Kolor; // 40 each
    QString Dodatkowy1, Dodatkowy2;                                   // always empty
    friend bool operator==(const TRekWierszPojazdu &, const TRekWierszPojazdu &) = default;
};

// The rows of the window: a copy in, cleared, counted, a copy out by index.
class TOknoPojazdowGridList
{
public:
    void Dodaj(const TRekWierszPojazdu &row) { m_rows.push_back(row); }
    void Wyczysc() { m_rows.clear(); }
    int Liczba() const { return static_cast<int>(m_rows.size()); }
    // false for an index outside the list (the record is then left as it is)
    bool Pobierz(int i, TRekWierszPojazdu &row) const;
    const std::vector<TRekWierszPojazdu> &Wiersze() const { return m_rows; }

private:
    std::vector<TRekWierszPojazdu> m_rows;
};

class FarmVehiclePicker
{
public:
    // --- set by the caller before showing ---
    char TrybWyboru = 'W';                  // 'W' several vehicles, 'P' one vehicle
    std::int32_t PomijanyPojazd = 0;        // this vehicle is not listed; 0 none
    std::vector<TRekWybranyPojazd> Wybrane; // the callers' marks (88) are not read
    // --- results ---
    std::int32_t Wynik = 0; // 0 nothing confirmed; 'W' 1; 'P' the vehicle's id
    QString WybranaNazwa;   // 'P': the vehicle's name (40)

    // Where the rows come from (the vehicle base and the category names of the name caches when
    // not set).
    std::function<std::vector<TPojazdDoWyboru>()> pojazdy;
    std::function<QString(std::int32_t)> nazwaKategorii;

    void WyczyscWybrane() { Wybrane.clear(); }
    // The start of a showing: no result yet, the rows filled again.
    void Pokaz();
    // Every vehicle but the excluded one, sorted by name in Polish order without regard to case.
    void WypelnijPojazdy();
    const TOknoPojazdowGridList &Wiersze() const { return m_wiersze; }
    // The rows to select at a showing in mode 'W': for each id of the chosen list, in its order,
    // the first row of that vehicle (ids not listed are passed over).
    std::vector<int> WierszeWybranych() const;
    // "OK": `wiersze` are the selected rows (indexes into Wiersze) in the grid's order. Nothing
    // selected leaves the result 0; 'W' gives 1 and the chosen list rebuilt in that order; 'P'
    // the first row's vehicle id and name.
    void Potwierdz(const std::vector<int> &wiersze);

    // The vehicles of the program's vehicle base.
    static std::vector<TPojazdDoWyboru> PojazdyZBazy();

private:
    TOknoPojazdowGridList m_wiersze;
};

} // namespace velmo
