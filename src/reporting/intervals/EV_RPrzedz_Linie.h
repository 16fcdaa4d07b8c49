#pragma once

#include "core/TColor.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"
#include "reporting/intervals/EV_RpPrzedzOpcje.h"

#include <QString>

class TOCacheUwag;

#include <cstdint>
#include <functional>
#include <vector>

// The display lines of the interval grid ("Szczegóły"): up to six lines per interval row, and
// the text and colours of every cell. The window draws them; the PDF, CSV and print output read
// the same cells.
namespace EV_RPrzedz {

enum RodzajLiniiPrzedzialu : std::int32_t {
    kNaglowek = 0,  // always
    kObszary = 1,   // "Obszary, pozycje"
    kCzasy = 2,     // "Czas trwania, czas jazdy"
    kDystans = 3,   // "Dystans"
    kPaliwo = 4,    // "Paliwo", when the events hold fuel level or CAN fuel data
    kSeparator = 5, // always
};

struct TLiniaPrzedzialu
{
    std::int32_t Rodzaj = kNaglowek;
    const TRekPrzedzial *Wiersz = nullptr;
    int Indeks = 0; // the row's index in the row list
    QString Uwaga;  // up to 100 characters
    std::int32_t KolorUwagi = 0, KolorUwagi2 = 0;
    std::int32_t IdPojazdu = 0;
    QString NazwaPojazdu; // up to 64 characters
    bool Paliwo = false;  // the row's vehicle has fuel level data (presence flag 6)
    bool CAN = false;     // ... CAN fuel data (presence flag 7)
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
// The fixed headings of kind 2's middle column; its segments stand above the values of kind 3.
QString NaglowkiWartosci();

// The cell (column 0..2) of a line; the defaults outside the lines.
TKomorkaLinii TekstKomorki(const ListaLinii &linie, int kolumna, int wiersz, bool jedenPojazd);

// The notes of the interval lines: report kind 11, item the vehicle's serial number (`snLinii`
// gives it per line: the current vehicle's, or the line's vehicle's in the many-vehicle mode),
// sub-key the definition's XID, time the start of the row. Every line's note is emptied and
// only the lines of kind 4 get theirs.
inline constexpr std::int32_t kRodzajUwag = 11;
inline constexpr int kDlugoscUwagi = 100;
void WczytajUwagi(ListaLinii &linie, const TOCacheUwag &uwagi,
                  const std::function<std::int32_t(const TLiniaPrzedzialu &)> &snLinii);
// Stores the note of a line (cut to 100 characters) and puts it on the line; false when the
// line has no row or the notes file could not be written (the line keeps the note then too).
bool ZapiszUwage(TLiniaPrzedzialu &linia, TOCacheUwag &uwagi, std::int32_t sn, const QString &tekst,
                 velmo::TColor napis, velmo::TColor tlo);

// Where the segments of a middle cell of kinds 2 and 3 start: after segment i the position advances
// by 90 (i = 5), 160 (i = 6), 80 (i = 7) or 75 pixels.
int PrzesuniecieKawalka(int i);

} // namespace EV_RPrzedz
