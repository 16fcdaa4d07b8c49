#pragma once

namespace velmo {
// The time axis for `./x shots`: an order's stages over two days with the passed time and the box
// of a hovered stage, and a range over the new year with its day change.
void registerTimeAxisShots();
} // namespace velmo
