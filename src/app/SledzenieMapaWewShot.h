#pragma once

namespace velmo {
// The shots of the vector-map tracking window over a simulated fleet on the map server stand-in's
// tiles (the shots program only: it draws the stand-in's tiles).
void registerTrackingMapShots();
} // namespace velmo
