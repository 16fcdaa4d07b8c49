#pragma once

namespace velmo {
// The shot of areas on a tiled map of a simulated fleet's town (the shots program only: it draws
// the map server stand-in's tiles).
void registerAreaMapShot();
} // namespace velmo
