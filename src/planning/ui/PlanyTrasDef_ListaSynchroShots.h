#pragma once

namespace velmo {
// "Lista synchronizacji" over plans in all four states, for `./x shots`.
void registerRoutePlanSyncListShots();
} // namespace velmo
