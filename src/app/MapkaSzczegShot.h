#pragma once

namespace velmo {
// The shot of the detailed report's small map: a road route between two fleet towns as the
// report's positions, the selected row in the middle, over the map server stand-in's tiles.
void registerSmallDetailMapShot();
} // namespace velmo
