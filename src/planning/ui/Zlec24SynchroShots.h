#pragma once

namespace velmo {
// The synchronisation window of daily orders with marked and not synchronised orders, and the
// options of daily orders, for `./x shots`.
void registerZlec24SynchroShots();
} // namespace velmo
