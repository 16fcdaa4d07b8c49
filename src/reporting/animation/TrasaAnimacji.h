#pragma once

#include <QStringList>

#include <cstdint>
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

// "vehicleRouteComp.addRoutePoint(%.6f,%.6f,%d, %d, %d)" of one position: the characters the
// page's script formatter writes, written straight into the text.
QString TekstPunktu(double lat, double lng, std::int64_t predkosc, std::int64_t obroty,
                    std::int64_t czasUnix);

// The texts that draw the areas on the page: areas whose first category is "_rol_lvl1" and
// address areas are left out; a polygon sends its vertices, a rectangle (an area without
// vertices) its categories and four corners. Names and categories are written as script string
// content whatever they hold; the colour as "#RRGGBB".
QStringList TekstyObszarow(const std::vector<TRekObszary> &obszary);

// The time bar's window length in hours for its span (whole hours from `od` to `do_`): 72 above
// 96 hours, 24 above 48, 12 above 24, 4 above 12, 2 above 6, else the current length kept.
int OknoSuwaka(double od, double do_, int obecne);

} // namespace TrasaAnimacji
