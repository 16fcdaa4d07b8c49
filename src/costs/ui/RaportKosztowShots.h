#pragma once

namespace velmo {
// The cost report's dialogs for `./x shots`: "Opcje" (TORpPal_Opcje).
void registerCostReportShots();
} // namespace velmo
