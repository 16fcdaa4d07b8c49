#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class TOEV_Odczyt;
class TRekEV_PodsumowanieOgolne;

// The preparation of a vehicle's event list (the reader's Zdarzenia, in time order) before the
// summaries are computed: passes that reshape the list in place, and small queries on it. The
// operation report's order: OznaczZmianyIdentyfikatorow, the special days, PrzetworzWejsciaWirtualne,
// its filters (PominPobytyBezWylaczeniaStacyjki among them), WstawGraniceOkresu, and last
// PodzielNaGranicachOkresu. Events whose SN is -1 are separators.
namespace EVObliczenia {

using ListaZdarzen = std::vector<TRekZdarzenie>;

// Reduced to a plain event: Flagi1 keeps bits 1, 6 and 17, Flagi2..5 become 0.
bool CzyZwykle(const TRekZdarzenie &r);
void RedukujDoZwyklego(TRekZdarzenie &r);

// IdSpecjalny from the first Id1..Id4 with bit 31 (that id and the later ones zeroed); bit 2
// cleared when the ids equal the previous event's (always on the first); bit 27 where IdSpecjalny
// changes.
void OznaczZmianyIdentyfikatorow(ListaZdarzen &list);
// The virtual-input evaluation of the tables (TOObslWeWirtual) over the vehicle's list.
void PrzetworzWejsciaWirtualne(std::int32_t sn, ListaZdarzen &list);
// Times at which a report's period (or one of its days) starts or ends: the thinning keeps the
// real events around each of them at which the vehicle drives, so that a summary from or to that
// time starts and ends at the vehicle's own reports and not at the drive's far-off marks.
using Granice = std::vector<TDateTime>;

// Areas left out of the stays during which input 1 never went off; then the two passes below.
void PominPobytyBezWylaczeniaStacyjki(ListaZdarzen &list, const Granice &granice = {});
// An area-change mark that repeats the areas of the last kept one is cleared.
void UsunPowtorzoneZnaczniki14(ListaZdarzen &list);
// Plain events merged into the next event (never across a separator; the last event stays).
// While the vehicle drives at one of the given times, the last event before it and the first at
// or after it stay as they are.
void ScalZdarzeniaBezZnacznikow(ListaZdarzen &list, const Granice &granice = {});
// Boundary events at the start (bit 19) and the end (bit 20) of the period.
void WstawGraniceOkresu(ListaZdarzen &list, TDateTime start, TDateTime end);
// Driving on a magnet split at the two boundaries.
void PodzielNaGranicachOkresu(ListaZdarzen &list, TDateTime start, TDateTime end);
// The first event states its area (bit 14) and identifier (bit 2).
void OznaczPierwszeZdarzenie(ListaZdarzen &list);

// The 45 presence flags (positions 0-10, 20-24 and 40-44 written, the others left).
using FlagiDanych = std::array<bool, 45>;
void DostepneDaneZdarzen(const ListaZdarzen &list, FlagiDanych &flags);
bool CzySluzbowe(const QString &text);
std::int32_t LicznikWgZrodla(const TRekZdarzenie &r, int source);
void MaxPredkoscZakresu(const ListaZdarzen &list, int first, int last, bool alarm, bool all,
                        TRekEV_PodsumowanieOgolne &summary);
void MaxPredkoscZakresu(const TOEV_Odczyt &reader, int first, int last, bool alarm, bool all,
                        TRekEV_PodsumowanieOgolne &summary);
bool JestJazdaNaMagnesie(const ListaZdarzen &list, int first, int last);

} // namespace EVObliczenia

namespace EVObliczenia {

// The walks over a vehicle's month of events wait on memory: the list is far larger than the
// caches and a record spans several cache lines, of which a walk reads one or two. The fields at
// the given offsets are asked for this many records ahead of the one read.
inline constexpr std::size_t kWyprzedzenie = 12;
template<std::size_t... Offsety>
inline void Wyprzedz(const ListaZdarzen &list, std::size_t i)
{
    if (i + kWyprzedzenie < list.size()) {
        const std::uint8_t *r = list[i + kWyprzedzenie].bajty.data();
        (__builtin_prefetch(r + Offsety), ...);
    }
}

} // namespace EVObliczenia
