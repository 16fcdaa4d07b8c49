#pragma once

namespace velmo {
// "Zlecenia dobowe" (the daily orders report) for `./x shots`: the orders of a period filtered by
// a vehicle and sorted by the delay, and the same window after a refused request.
void registerDailyOrdersReportShots();
} // namespace velmo
