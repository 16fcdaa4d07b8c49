#pragma once

namespace velmo {
// The cost report for `./x shots`: "Raport kosztów" on its three pages, its column chooser and
// "Opcje" (TORpPal_Opcje).
void registerCostReportShots();
} // namespace velmo
