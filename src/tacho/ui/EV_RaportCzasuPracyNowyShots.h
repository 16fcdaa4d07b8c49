#pragma once

#include "tacho/ui/EV_RaportCzasuPracyShots.h"

#include <functional>

namespace velmo {
// The working-time report window on the generator after a computed run on each of its views,
// its report menu and its chart menu. They run over the older report's shots' data (the same
// fortnight of the fleet emulator).
void registerNewWorkingTimeReportShots();
} // namespace velmo
