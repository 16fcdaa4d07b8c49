#pragma once

namespace velmo {
// "Jazdy prywatne" on both pages with a sort mark, and its options with the validation icon, for
// `./x shots`.
void registerMonthlyTripsShots();
} // namespace velmo
