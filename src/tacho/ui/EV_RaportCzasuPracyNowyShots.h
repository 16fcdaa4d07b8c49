#pragma once

#include "tacho/ui/EV_RaportCzasuPracyShots.h"

#include <functional>

namespace velmo {
// The working-time report window on the generator after a computed run on each of its views,
// its report menu and its chart menu. The shot program gives the run's data (the same fortnight
// of the fleet emulator as the older report's shots).
void registerNewWorkingTimeReportShots();
void ustawDaneRaportuCzasuPracyNowegoZdjec(std::function<TDaneCzasuPracyZdjec()> dane);
} // namespace velmo
