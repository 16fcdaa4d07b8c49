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

} // namespace TrasaAnimacji
