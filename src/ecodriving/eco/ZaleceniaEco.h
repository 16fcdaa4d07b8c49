#pragma once

#include "ecodriving/eco/RekWybPojazd.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class TRaportEcoDriving3Dane;

// The recommendations of the "Szczegóły" page, its last block: one group of lines praising the
// shown row's strongest parameter, then up to three groups asking it to improve its weakest.
// A parameter's strength blends the row's points with its place among the section's rows.
namespace ZaleceniaEco {

// One candidate parameter of the shown row.
struct TRekZalecenia
{
    std::int32_t Parametr = 0; // 1..10; 0 for the stand-in of a row without any value
    double OcenaMiejsca = -1;  // 0..10 by the place in the parameter's section, -1 without one
    std::int32_t Punkty = 0;   // 0..10
    double Waga = 0;           // 0.7 x points + 0.3 x place score, or the points without one
};
using TListaZalecen = std::vector<TRekZalecenia>;

// The four kinds of a parameter's texts, each with three variants.
enum class TPrzypadekZalecenia { PochwalaWysoka, Pochwala, PoprawaLagodna, Poprawa };
inline constexpr int kWariantow = 3;

// Where the lines are painted: the first at 40, every next one 25 pixels lower.
inline constexpr int kGoraPierwszejLinii = 40, kOdstepLinii = 25;

// The weight of points and a place score (-1: none).
double WagaZalecenia(std::int32_t punkty, double ocenaMiejsca);

// The place score of the row in the section of parameter k: (n - k - 1) x 10 / (n - 1) for the
// row at 0-based position k of n (10 the best, 0 the worst); -1 without the section, when the row
// is not in it, or when it is alone there.
double ObliczOceneMiejsca(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz,
                          std::int32_t idParametru);

// The candidates of the row: every parameter 1..10 with a value, in that order.
TListaZalecen Kandydaci(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz);

// Ascending by weight: a selection sort that swaps the first strictly smallest weight of the rest
// into each position, so equal weights keep the order these swaps leave (1 a, 1 b, 0 c gives
// c, b, a).
void SortujZalecenia(TListaZalecen &lista);

// The candidate with the largest weight, the first of equal ones; false without candidates.
bool NajlepszeZalecenie(const TListaZalecen &posortowane, TRekZalecenia &najlepsze);

// The candidates to improve, in the sorted order, counting every candidate met: above 7 never;
// the first two below 5; the third below 2; none after. When none is kept the weakest is put
// back (a row without candidates gets one without a parameter, which adds no line).
TListaZalecen WybierzDoPoprawy(const TListaZalecen &posortowane);

// The mild improvement texts: points of at least 3 with a place score below 3.
bool ZalecenieLagodne(const TRekZalecenia &z);

// The lines of one variant (0..2) of one case of parameter k (1..10), the noun of the group in
// the texts that name it; none outside those ranges.
QStringList TekstyZalecenia(int k, TPrzypadekZalecenia przypadek, int wariant,
                            const QString &nazwaGrupy);

// The lines of the row under "Zalecenia:": the data line alone below 71 % of data, else the
// praise and the improvement groups separated by an empty line. Each case draws its variant
// from `losuj` (0 when empty).
QStringList LinieZalecen(const TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz,
                         const std::function<int()> &losuj);

// The block for the row: its lines, kept in the data's BlokZalecen, and its picture.
void UtworzZalecenia(TRaportEcoDriving3Dane &d, const TRekWybPojazd &wiersz);

// White, "Zalecenia:" at the top left in 16-point bold, the lines in 14 points below it; what
// falls below the device's edge is cut off.
void RysujZalecenia(QPainter &p, const QStringList &linie);
// The same into the block's picture, made on first use at the page's lowest free top (the page
// grows by its height and 10).
void RysujZalecenia(TRaportEcoDriving3Dane &d, const QStringList &linie);

// The data's default draw of a variant: 0, 1 or 2, equally likely, from a generator seeded once
// from the system's entropy.
std::function<int()> LosowanieWariantu();

} // namespace ZaleceniaEco
