#pragma once

namespace velmo {
// The fleet state windows and their options.
void registerFleetStateShots();
}
