#pragma once

namespace velmo {
// "Kalendarz planów tras" with plans of every state, days wholly and partly covered by plans of
// earlier days and two marked days, for `./x shots`.
void registerRoutePlanCalendarShots();
} // namespace velmo
