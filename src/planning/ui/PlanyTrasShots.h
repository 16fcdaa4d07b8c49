#pragma once

namespace velmo {
// "Edycja planu trasy" for a timed plan with overlapping times, a plan without times and the
// read-only mode, and both "Definicja punktu bazowego" dialogs, for `./x shots`.
void registerRoutePlanShots();
} // namespace velmo
