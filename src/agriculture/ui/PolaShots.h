#pragma once

#include <functional>

class TOMapaWektorowa;

namespace velmo {
// The fields' windows for `./x shots`: "Rolnictwo - edycja obszarów" with local, server and
// changed fields; "Rolnictwo - definicja obszaru" with a filled field and two cut-outs, in edit
// mode and while a polygon is closed; "Synchronizacja obszarów" with the three kinds. `kafle`
// writes the stand-in's tiles of a view.
void registerFieldShots(std::function<void(TOMapaWektorowa &)> kafle);
} // namespace velmo
