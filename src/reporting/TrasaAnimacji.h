#pragma once

#include <QStringList>

#include <vector>

class TRAWDataSource;
struct TRekObszary;

// The script texts that send a loaded route to the animation page, in the order the page takes
// them: clear, one point per position, the stops and halts, the refuels and fuel losses, then
// createRoute and the whole range. Every text argument is written as script string content.
namespace TrasaAnimacji {

// "Postój: " or "Zatrzymanie: " with the start and the duration of the episode.
QString EtykietaPostoju(int rodzaj, double poczatek, double koniec);

QStringList TekstyTrasy(const TRAWDataSource &zrodlo);

// The texts that draw the areas on the page: areas whose first category is "_rol_lvl1" and
// address areas are left out; a polygon sends its vertices, a rectangle (an area without
// vertices) its categories and four corners. Names and categories are written as script string
// content whatever they hold; the colour as "#RRGGBB".
QStringList TekstyObszarow(const std::vector<TRekObszary> &obszary);

// The time bar's window length in hours for its span (whole hours from `od` to `do_`): 72 above
// 96 hours, 24 above 48, 12 above 24, 4 above 12, 2 above 6, else the current length kept.
int OknoSuwaka(double od, double do_, int obecne);

} // namespace TrasaAnimacji
