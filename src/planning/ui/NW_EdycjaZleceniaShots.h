#pragma once

namespace velmo {
// "Edycja zlecenia" for `./x shots`: an order of three stages with its vehicle, driver and two
// drafts, on the order page and on the "Etapy" page (the map panes stay blank without pages).
void registerOrderEditorShots();
} // namespace velmo
