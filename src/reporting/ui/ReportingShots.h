#pragma once

namespace velmo {
// Registers the shared report grid and the report option dialogs for `./x shots`.
void registerReportingShots();
} // namespace velmo
