#pragma once

namespace velmo {

// The driving-style report for `./x shots`: its options dialog, the wait for the server's job,
// and the pages after a run of one vehicle and of several.
void registerDrivingStyleReportShots();

} // namespace velmo
