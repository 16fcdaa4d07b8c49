#pragma once

#include <cstdint>

namespace velmo {

// Deletes the cached event days of one vehicle (its serial number) from day `fromDay` to day
// `toDay` (whole day numbers, both included): the plain and the stamped day files of CacheE/
// ("<SN>_<yymmdd>.c02" and "<SN>_<yymmdd>_<yymmdd>.c02"). The serial number must match whole,
// so vehicle 12 never loses the days of vehicle 123. Returns the number of files deleted.
int usunDniZCacheE(std::int32_t sn, std::int64_t fromDay, std::int64_t toDay);

} // namespace velmo
