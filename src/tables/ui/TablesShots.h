#pragma once

namespace velmo {
// The windows of the local tables for `./x shots`.
void registerTablesShots();
} // namespace velmo
