#pragma once

namespace velmo {
// "Generacja cyklicznych zleceń" for `./x shots`: a weekly cycle being chosen.
void registerDailyOrderCycleShots();
} // namespace velmo
