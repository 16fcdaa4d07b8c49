#pragma once

namespace velmo {
// The road-card options on both pages, for `./x shots`.
void registerRoadCardOptionsShots();
} // namespace velmo
