#pragma once

class QString;
class TOMapaWektorowa;

namespace velmo {
// Writes the map server stand-in's tiles of the map's present view into the tile folder (with its
// trailing '/') as loose tile files; tiles already there are kept.
void zapiszKafleWidoku(TOMapaWektorowa &mapa, const QString &folder);

// The shot of areas on a tiled map of a simulated fleet's town (the shots program only: it draws
// the map server stand-in's tiles).
void registerAreaMapShot();
} // namespace velmo
