#pragma once

namespace velmo {
// "Wykresy" over a truck's working day: tabs of one, two and three series (stacked bands and the
// shared axis), the cursor readouts, the route markers, the records table and the route summary,
// and the print preview's first page, for `./x shots`.
void registerChartsWindowShots();
} // namespace velmo
