#pragma once

#include "core/TColor.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"
#include "reporting/intervals/EV_RpPrzedzOpcje.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The display lines of the interval grid ("Szczegóły"): up to six lines per interval row, and
// the text and colours of every cell. The window draws them; the PDF, CSV and print output read
// the same cells.
namespace EV_RPrzedz {

enum RodzajLiniiPrzedzialu : std::int32_t {
    kNaglowek = 0,   // always
    kObszary = 1,    // "Obszary, pozycje"
    kCzasy = 2,      // "Czas trwania, czas jazdy"
    kDystans = 3,    // "Dystans"
    kPaliwo = 4,     // "Paliwo", when the events hold fuel level or CAN fuel data
    kSeparator = 5,  // always
};

struct TLiniaPrzedzialu
{
    std::int32_t Rodzaj = kNaglowek;
    const TRekPrzedzial *Wiersz = nullptr;
    int Indeks = 0;        // the row's index in the row list
    QString Uwaga;         // up to 100 characters
    std::int32_t KolorUwagi = 0, KolorUwagi2 = 0;
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu;  // up to 64 characters
    bool Paliwo = false;   // the row's vehicle has fuel level data (presence flag 6)
    bool CAN = false;      // ... CAN fuel data (presence flag 7)
};
using ListaLinii = std::vector<TLiniaPrzedzialu>;

// Whether a vehicle's events hold fuel level and CAN fuel data; the lines of its rows carry them.
struct TDanePaliwa
{
    bool Paliwo = false;
    bool CAN = false;
};

// The lines of every row in list order. `paliwo` gives the fuel data of the row's vehicle.
void BudujLinie(const ListaPrzedzialow &rows, const TRekOpcjePrzedz &opcje,
                const std::function<TDanePaliwa(const TRekPrzedzial &)> &paliwo, ListaLinii &out);
// 24 pixels for a heading, 16 for the others.
int WysokoscLinii(std::int32_t rodzaj);

struct TKomorkaLinii
{
    QString Tekst;
    int Rozmiar = 8;
    velmo::TColor Tlo = velmo::kolorRGB(255, 255, 255);
    velmo::TColor Kolor = 0;
};
constexpr velmo::TColor kTloLinii = velmo::kolorRGB(255, 251, 240);
// The fixed headings of kind 2's middle column; its pieces stand above the values of kind 3.
QString NaglowkiWartosci();

// The cell (column 0..2) of a line; the defaults outside the lines.
TKomorkaLinii TekstKomorki(const ListaLinii &linie, int kolumna, int wiersz, bool jedenPojazd);

// Where the pieces of a middle cell of kinds 2 and 3 start: after piece i the position advances
// by 90 (i = 5), 160 (i = 6), 80 (i = 7) or 75 pixels.
int PrzesuniecieKawalka(int i);

} // namespace EV_RPrzedz
