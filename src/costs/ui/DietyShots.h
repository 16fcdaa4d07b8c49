#pragma once

namespace velmo {

// The per-diem report's driver details page: a driver's stays in three countries grouped by
// country with the group footers and the page's sums.
void registerPerDiemShots();

} // namespace velmo
