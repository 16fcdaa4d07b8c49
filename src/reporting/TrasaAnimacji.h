#pragma once

#include <QStringList>

class TRAWDataSource;

// The script texts that send a loaded route to the animation page, in the order the page takes
// them: clear, one point per position, the stops and halts, the refuels and fuel losses, then
// createRoute and the whole range. Every text argument is written as script string content.
namespace TrasaAnimacji {

// "Postój: " or "Zatrzymanie: " with the start and the duration of the episode.
QString EtykietaPostoju(int rodzaj, double poczatek, double koniec);

QStringList TekstyTrasy(const TRAWDataSource &zrodlo);

// The time bar's window length in hours for its span (whole hours from `od` to `do_`): 72 above
// 96 hours, 24 above 48, 12 above 24, 4 above 12, 2 above 6, else the current length kept.
int OknoSuwaka(double od, double do_, int obecne);

} // namespace TrasaAnimacji
