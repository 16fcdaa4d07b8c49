#pragma once

#include <functional>

class TOMapaWektorowa;

namespace velmo {

// "Edycja planu na mapie" on a timed plan around Łódź: the labelled checkpoints with the selected
// one's area in yellow, the hover panel over an area holding two checkpoints and a measurement
// under way. `kafle` writes the map tiles of the engine's present view as loose files.
void registerRoutePlanMapShots(std::function<void(TOMapaWektorowa &)> kafle);

} // namespace velmo
