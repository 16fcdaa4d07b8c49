/*
 * Declares the single function through which a caller registers the tracking shots.
 */
#pragma once

namespace velmo {
void registerTrackingShots();
}
