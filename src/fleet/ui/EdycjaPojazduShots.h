#pragma once

namespace velmo {
// "Edycja pojazdu" of a delivery van with its icon and an input description chosen, and the list
// window of the input descriptions' download, for `./x shots`.
void registerVehicleEditorShots();
} // namespace velmo
