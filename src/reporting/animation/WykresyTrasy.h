#pragma once

#include "events/CacheDanychB.h"

#include <QList>
#include <QStringList>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TRAWDataSource;

// The sensor charts of the route animation without their widgets: what each data id's chart
// looks like, the values and colours it plots, the range of its left axis and the point a click
// or a menu means.

// One chart description per data id of the position source.
struct TChartInfo
{
    QString Kolumna;       // the position grid's column holding the values
    QString Tytul;         // a single chart's page caption, a group line's check-box caption
    std::uint32_t Kolor = 0; // Windows colour (0x00BBGGRR)
    bool Wlaczony = false; // the id has a chart
    double Dolny = 0;      // fraction of the smallest value put below it; 0: the axis from 0
    double Gorny = 0;      // fraction of the largest value put above it
    bool Staly = false;    // the left axis stays automatic
    bool Linia = false;    // a line; an area otherwise (drawn light under its line)
};

namespace WykresyTrasy {

inline constexpr int kLiczbaOpisow = 30;
inline constexpr int kIdPaliwa = 8;
inline constexpr int kStronaWejsc = 100;

// The 30 descriptions by data id; ids without a chart are empty.
const std::array<TChartInfo, kLiczbaOpisow> &Opisy();

// The pages in the order "Wyznacz" builds them: a single chart (one id) or a group (caption and
// ids), the input lines last (page id kStronaWejsc).
struct TStrona
{
    QString grupa; // empty for a single chart
    std::vector<int> id;
};
const std::vector<TStrona> &KolejnoscStron();

// A Windows colour as red, green, blue.
constexpr std::uint32_t RGB(int r, int g, int b)
{
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

// The fuel chart's colour of a position: dark green with the ignition off, green standing with
// it on, the chart's own colour moving; every other chart its own colour.
std::uint32_t KolorPunktu(int id, bool zaplon, int predkosc);

// The points of a data id over the positions: x the time, y the value.
QList<QPointF> Punkty(const TRAWDataSource &zrodlo, int id);

// The left axis over the values lo .. hi: below lo by its margin (from 0 when the description
// has none), above hi by its margin, both ends widened by 2 when they meet. The margins are
// taken of the magnitudes, so that a range below zero (a freezer at -12 .. -2) stays inside.
struct TZakres
{
    double Min = 0, Max = 0;
};
TZakres ZakresOsiLewej(double lo, double hi, const TChartInfo &opis);

// The number of ticks of a left axis `wysokosc` pixels high whose labels are `wysokoscEtykiety`
// high: as many as leave every label twice its height of room (the chart cuts a label with less
// to "..."), from 2 to 6.
int LiczbaPodzialek(double wysokosc, double wysokoscEtykiety);

// The index of the point whose screen x is nearest to x, the first on ties; -1 for none.
int NajblizszyPunkt(const std::vector<double> &ekranoweX, double x);

// --- the input lines ("Wejścia") ---------------------------------------------------------------

inline constexpr int kLiczbaLinii = 4;
// The default colour of line k: red, green, blue, black.
std::uint32_t KolorLinii(int k);
// The list of a line's combo box: inputs 1 .. 12 by name, or by their second name when the name
// is empty.
QStringList NazwyWejsc(const TOCacheDanychB::OpisyWejsc &opisy);
// Line k of input a (0-based, the combo item): at level 2k + 2 while the input is on, else 0.
QList<QPointF> PunktyLinii(const TRAWDataSource &zrodlo, int wejscie, int linia);
// The left axis's top for line k: 2k + 4.
inline double MaksimumLinii(int linia)
{
    return 2.0 * linia + 4;
}

} // namespace WykresyTrasy
