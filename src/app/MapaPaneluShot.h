#pragma once

namespace velmo {
// The shot of a host window with the embeddable map panel: the stand-in's tiles, the panel's
// buttons and zoom bar beside the paint box, the host's own objects drawn after the map (the
// shots program only: it draws the map server stand-in's tiles).
void registerMapPanelShot();
} // namespace velmo
