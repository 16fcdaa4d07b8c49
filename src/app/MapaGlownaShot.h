#pragma once

namespace velmo {
// The main map window with a simulated vehicle's day on the map server stand-in's map of Poland,
// at a region zoom and at a town zoom.
void registerMainMapShots();
} // namespace velmo
