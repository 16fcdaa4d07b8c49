#pragma once

#include "server/DostepXML.h"

#include <functional>
#include <vector>

class TOMapaWektorowa;

namespace velmo {

// What the route editor's shots take from the shots program: the map tiles of the engine's present
// view written as loose files, and the road route through a list of points (both the map server
// stand-in's and the emulator's road network, which the areas do not link).
struct TUslugiZdjecTrasy
{
    std::function<void(TOMapaWektorowa &)> kafle;
    std::function<void(std::vector<TPunktTrasy> &)> droga;
};

// "Edycja trasy" with its map (numbered points, the road route of the distances, intermediate
// points, the selected point's label, the areas), and the point parameters, start-time and
// sub-licence dialogs with "Dodaj sublicencję".
void registerRouteEditorShots(TUslugiZdjecTrasy uslugi);

} // namespace velmo
