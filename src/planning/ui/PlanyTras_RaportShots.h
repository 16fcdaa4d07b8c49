#pragma once

namespace velmo {
// "Plany tras" on its plans page (the three ways, lateness, a long transit, a missing plan) and
// on its areas page, for `./x shots`.
void registerRoutePlanReportShots();
} // namespace velmo
