#pragma once

#include <QByteArray>

#include <functional>

namespace velmo {
// "Śledzenie" with the page and a few hundred vehicles, "Lista najbliższych pojazdów" and
// "Parametry dodatkowe" for `./x shots`.
void registerNWTrackingShots();

// Where the "Śledzenie" shot takes the tiles of its view from: they are written into the tile
// folder before the page asks for them (the shots program gives the map server stand-in's
// tiles; without a source the page shows its background).
void ustawKafleZdjecNW(std::function<QByteArray(int zoom, int x, int y)> kafel);
} // namespace velmo
