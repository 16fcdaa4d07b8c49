#pragma once

namespace velmo {

// The eco-driving report window for `./x shots`: after a computation, its ranking and its row
// lists, in vehicle and in driver mode.
void registerEcoDrivingReportShots();

} // namespace velmo
