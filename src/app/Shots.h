#pragma once

namespace velmo {
// Registers the windows of every area for `./x shots`.
void registerAllShots();
} // namespace velmo
