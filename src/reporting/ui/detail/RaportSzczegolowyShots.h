#pragma once

namespace velmo {

// The detailed telemetry report over a made-up working day: the positions grid with its three
// charts, the events grid, and the fuel calibration panel with two readings.
void registerDetailReportShots();

} // namespace velmo
