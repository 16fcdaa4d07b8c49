#pragma once

namespace velmo {

// The driving-style report's grids for `./x shots`: the details and summary grids of three
// vehicles with their ride details (heading rows), the summary of one vehicle, and a page of the
// report's PDF.
void registerDrivingStyleGridShots();

} // namespace velmo
