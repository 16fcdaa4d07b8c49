#pragma once

namespace velmo {
// The statistics window with a computed fleet week on its three pages, its context menu, the
// column chooser and the options, for `./x shots`.
void registerStatisticsReportShots();
} // namespace velmo
