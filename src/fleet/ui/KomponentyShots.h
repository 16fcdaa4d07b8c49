#pragma once

#include <functional>

class TOMapaWektorowa;

namespace velmo {
// "Edycja komponentów" with trailers and implements, local and server ones, and "Podgląd
// komponentów" with their last vehicles, times and places, and "Klienci" with a client's
// addresses marked on its map, for `./x shots`. `kafle` writes the stand-in's tiles of a view.
void registerComponentsShots(std::function<void(TOMapaWektorowa &)> kafle = {});
} // namespace velmo
