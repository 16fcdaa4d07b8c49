#pragma once

namespace velmo {
// Registers the shared report grid and the report option dialogs for `./x shots`.
void registerReportingShots();
// The trips report computed over a fixture cache, one vehicle and several.
void registerTripsReportShots();
} // namespace velmo
