#pragma once

namespace velmo {
// The two "Podgląd" windows of the trips report over the map panel.
void registerTripsPreviewShots();
} // namespace velmo
