#pragma once

namespace velmo {
// Registers the windows of the maps for `./x shots`.
void registerMapsShots();
} // namespace velmo
