#pragma once

namespace velmo {
// The operation report window with computed details and summary pages, for `./x shots`.
void registerOperationReportShots();
} // namespace velmo
