#pragma once

#include "core/DateTime.h"
#include "reporting/operation/EV_RaportOgolny.h"

#include <QString>

#include <cstdint>
#include <vector>

// The download request of the interval report ("Wyznacz"): what is checked before anything is
// sent, and the request the event cache's queue takes.
namespace EV_RPrzedz {

// The text the request stops with ("Uwaga" box), empty when it may go on: no current vehicle in
// the one-vehicle mode, no chosen vehicles in the many-vehicle mode, an end date before the
// start date (the dates alone).
QString SprawdzZadanie(bool jedenPojazd, std::int32_t idPojazdu, std::size_t liczbaWybranych,
                       TDateTime od, TDateTime doKonca);

// The vehicles: the one serial number, or those above 0 joined by ","; the days from the start
// day - 2 to the end day; queue 2 for one vehicle, 1 for several; caption "Przedziały"; mode 1
// when the last day is not to be recalculated, else 3. The period itself is not passed (0).
EV_RaportOgolny::TZadanie ZbudujZadanie(bool jedenPojazd, const std::vector<std::int32_t> &sns,
                                        TDateTime od, TDateTime doKonca, bool przelicz,
                                        bool nieprzeliczajOstatniejDoby);

} // namespace EV_RPrzedz
