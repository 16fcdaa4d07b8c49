#pragma once

namespace velmo {

// The telemetry-on-map window over a made-up working day: the positions grid with a dragged
// range, and the events grid with one.
void registerTelemetryMapShots();

} // namespace velmo
