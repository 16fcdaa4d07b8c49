#pragma once

namespace velmo {
// The older fleet state window on both tabs.
void registerFleetTableShots();
}
