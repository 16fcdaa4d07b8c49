#pragma once

namespace velmo {
// "Okresy zaawansowane" with a painted week, its assignment list and "Trasy".
void registerPeriodsAndRoutesShots();
} // namespace velmo
