#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/roadcards/EV_KartyDrogowe_Obliczenia.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace velmo {
class ColumnChoice;
}

// The details of one road card: the left table (the card's start and end, its drivers with the
// distance and time each drove, the chosen parameters, the refuellings), the right table (the
// communicator informations counted by name, then one by one), the caption of the direct print
// and the cells of both tables and of their printed page.
namespace EV_KartyDrogowe {

// One row of a detail table: a heading (1) or data (0) and the texts of columns 0 to 3 (the left
// table uses 0 to 2).
struct TRekEkranSzczegK
{
    enum : std::int32_t { Dane = 0, Naglowek = 1 };
    std::int32_t Rodzaj = Dane;
    std::array<QString, 4> Tekst;
};
using ListaSzczegolow = std::vector<TRekEkranSzczegK>;

// What one driver (or "Brak", events without a driver, or "Razem") drove on a card.
struct TRekSumaKier
{
    QString Nazwa;
    std::int32_t Dystans = 0; // metres
    TDateTime Czas = 0;       // days
};

// --- the parameters
// --------------------------------------------------------------------------------

inline constexpr int kParametrow = 31;
inline constexpr int kParametrListaTankowan = 30;
inline constexpr char kPlikParametrow[] = "WyswKolEVSzczegKartyD.cfg";
// The chooser's names, by the index under which it keeps them.
const QStringList &NazwyParametrow();
// The chooser's data: its file and the 31 names, none fixed, read from its file (every one
// chosen without a file).
void PrzygotujWyborParametrow(velmo::ColumnChoice &wybor);
using TWybraneParametry = std::array<bool, kParametrow>;
TWybraneParametry WybraneParametry(const velmo::ColumnChoice &wybor);
TWybraneParametry WszystkieParametry();

// --- the tables
// ------------------------------------------------------------------------------------

// The name of an information's name code ("???" unknown).
using TNazwaZdarzenia = std::function<QString(std::int32_t kod)>;

struct TSzczegolyKarty
{
    ListaSzczegolow Lewa, Prawa;
    QString Tytul; // label + "   Pojazd:" + vehicle + "  " + start + " - " + end
};

// The driver sums of a card in the order they were made, "Razem" last unless a driver had that
// name: between two consecutive events every driver logged in at the earlier one gets the counter
// and time difference; an event without a driver makes "Brak" the one logged in. "Razem" holds
// the card's distance and total time.
std::vector<TRekSumaKier> SumyKierowcow(const TRekEkran &karta, const TRekOpcjeROgol &opcje,
                                        const TZrodla &z);

// Both tables and the caption of a card. Counters by the odometer source of `opcje`; drivers,
// contents and places from `z`, the information names from `nazwaZdarzenia`.
void SzczegolyKarty(const TRekEkran &karta, const TWybraneParametry &parametry,
                    const TRekOpcjeROgol &opcje, const TZrodla &z,
                    const TNazwaZdarzenia &nazwaZdarzenia, TSzczegolyKarty &wynik);

// --- the cells
// -------------------------------------------------------------------------------------

inline constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);
inline constexpr velmo::TColor kTloDanych = velmo::kolorRGB(255, 251, 240);
inline constexpr velmo::TColor kTloOdstepu = velmo::kolorRGB(243, 232, 205);
inline constexpr int kKolumnLewej = 3, kKolumnPrawej = 4, kKolumnWydruku = 8;

// The cells of the left and the right table (row = table row; outside the rows empty): headings
// white on red, data black on cream, 10 points.
void TekstSzczegolu(const ListaSzczegolow &lewa, int kolumna, int wiersz, TKomorkaDruku &k);
void TekstSzczegoluRQ(const ListaSzczegolow &prawa, int kolumna, int wiersz, TKomorkaDruku &k);

// The printed page: row i holds left row i and right row i, either missing when its table is
// shorter.
struct TParaSzczegolow
{
    const TRekEkranSzczegK *Lewy = nullptr;
    const TRekEkranSzczegK *Prawy = nullptr;
};
std::vector<TParaSzczegolow> ParySzczegolow(const ListaSzczegolow &lewa,
                                            const ListaSzczegolow &prawa);
// Eight columns: 0-2 the left row, 3 a spacer of 15 blanks, 4-7 the right row.
void TekstSzczegoluPDF(const std::vector<TParaSzczegolow> &pary, int kolumna, int wiersz,
                       TKomorkaDruku &k);

} // namespace EV_KartyDrogowe
