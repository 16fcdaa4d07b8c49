#pragma once
// The points of one daily order with how far the vehicle has got, as the point list of the
// current-state view shows them: the cell texts and the column order the user may rearrange
// (kept in zlec24LPktkolejkol.cfg). The window (planning/ui/Zlec24_ListaPkt.h) holds the grid.

#include "core/TColor.h"
#include "reporting/output/ColumnOrder.h"
#include "server/Sublicencje.h"

#include <QString>

#include <vector>

namespace Zlec24_ListaPkt {

inline constexpr int kKolumn = 9;

velmo::ColumnOrderSpec SpecKolumn();
using TKolejnosc = velmo::ColumnOrder;
// The two-line headers, the lines split at "|".
const std::vector<QString> &Naglowki();
// The points shown: those before the first without a name, at most 101.
int LiczbaPunktow(const TRekXMLZlec24StanAkt &stan);
// The text of a logical column for a point (the analysis has filled its share done and its
// predicted arrival).
QString TekstKomorki(const TPunktZlecenia24 &punkt, int kolumna);
// The row's background: the target point (bit 0 of its flags) stands out.
velmo::TColor KolorWiersza(const TPunktZlecenia24 &punkt);

} // namespace Zlec24_ListaPkt
