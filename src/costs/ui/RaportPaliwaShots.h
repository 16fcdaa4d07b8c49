#pragma once

namespace velmo {
// "Raport Paliwa (beta)" over a week of a small fleet with its invoices: the three bands filled,
// for `./x shots`.
void registerFuelReportShots();
} // namespace velmo
