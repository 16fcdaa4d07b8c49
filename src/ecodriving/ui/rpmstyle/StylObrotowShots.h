#pragma once

namespace velmo {
// The engine-speed style report's windows for ./x shots.
void registerEngineSpeedStyleShots();
} // namespace velmo
