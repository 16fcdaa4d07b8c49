#pragma once

#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <functional>

class TOCacheGeo;
class TOCacheGeoThrd;

// The addresses of the operation report's detail rows: one request per row goes to the window's
// background resolver, and the addresses replace the rows' coordinate texts when it is done.
namespace EV_ROgol_Lokalizacje {

inline constexpr int kDlugoscLokalizacji = 180;

// Queues one request per detail row (state 0 for a street passage, 1 otherwise) and starts the
// resolver with `poZakonczeniu`; refuelling and drain rows take their address from `cacheGeo` at
// once. Only when "Pozycję" is on and the resolver is idle; false (nothing changes) otherwise.
// `lokalizacjeGotowe` goes off when the lookup starts.
bool WyznaczLokalizacje(TWierszeSzczegolow &wiersze, TOCacheGeoThrd &watek,
                        const TRekOpcjeROgol &opcje, const TOCacheGeo &cacheGeo,
                        std::function<void()> poZakonczeniu, bool &lokalizacjeGotowe);

// The resolver's results into the rows it was started for: only when the list still has as many
// rows as the resolver has requests (a run that rebuilt them meanwhile discards the results). A
// row takes the full address line of a request of state 1 (cut to 180 characters); an empty
// address leaves the coordinates the row shows. True when the results were taken.
bool PrzyjmijAdresy(TWierszeSzczegolow &wiersze, const TOCacheGeoThrd &watek);

// The location text that an address gives a row; empty when the address is.
QString TekstAdresu(const QString &pelnyAdres);

} // namespace EV_ROgol_Lokalizacje
