#pragma once

#include <QString>

#include <functional>

namespace velmo {
// "Edycja zlecenia" for `./x shots`: an order of three stages with its vehicle, driver and two
// drafts, on the order page and on the "Etapy" page (the map panes stay blank without pages).
void registerOrderEditorShots();
// The same order on both web maps of each map kind (markers, the route; the "Etapy" page with its
// map): "TONW_EdycjaZlecenia_PTV", "_Google", "TONW_EdycjaZlecenia_Etapy_PTV", "_Google". The
// pages come from the page server whose root `korzenStron` gives (started on its first call).
// "TONW_EdycjaZlecenia_ZOknaSledzenia": an order built from a route of the tracking window.
void registerOrderEditorMapShots(std::function<QString()> korzenStron);
} // namespace velmo
