#pragma once
// The map tiles of the shots of the web map windows. The pages take their tiles from the tile
// folder's loose files; the shots program installs the map server stand-in as the source (the
// areas do not link the emulator), and a shot writes the tiles its view will show before it
// points the map there.

#include <QByteArray>

#include <functional>

namespace velmo {

void ustawKafleZdjec(std::function<QByteArray(int zoom, int x, int y)> kafel);

// The tiles around the point's tile at the zoom, three columns to either side and `wierszy` rows
// above and below, into the tile folder as loose files; those already there are kept. Nothing
// without a source; a tile that cannot be had or written is said on stderr.
void zapiszKafleZdjec(double szer, double dl, int zoom, int wierszy);

} // namespace velmo
