#pragma once

#include "core/DateTime.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"

#include <cstdint>
#include <vector>

class TOCacheDanychB;
class TOEV_Odczyt;

// Several summaries at once: a vehicle's period split by the advanced period in force at each
// event (one summary per period name), and the daily sums of a range of days joined into one sum
// per vehicle and, on request, one per group identifier.
namespace EVObliczenia {

// Fills `list` (its earlier summaries freed) with one finished summary per advanced period met in
// [from, to]. A run of one period's events goes up to and including the first event of the next
// period; a trailing single event adds nothing. A list left with one summary named
// "Niezdefiniowany" or unnamed ends empty.
void PodsumowaniaWgGrup(std::vector<TRekZdarzenie> &events, ListaPodsumowan &list,
                        const TUstawieniaPojazdu &settings, const TOpcjeObliczen &options,
                        TDateTime from, TDateTime to);
// The same over a list already bound to the computation (a report that sums several stretches
// of one run binds its list once).
void PodsumowaniaWgGrup(const TObliczeniaZdarzen &engine, ListaPodsumowan &list,
                        const TOpcjeObliczen &options, TDateTime from, TDateTime to);
void PodsumowaniaWgGrup(TOEV_Odczyt &reader, ListaPodsumowan &list, int source,
                        TOCacheDanychB *names, bool addMagnetDistance, bool keepOdometerJumps,
                        bool keepFuelCounterJumps, bool subtractB18Increments, int mode,
                        TDateTime from, TDateTime to);

// Adds the summary of a run into a group summary (the first run gives the start values, every run
// the end values, the sums are added, the averages carried as weights) and finishes a group
// summary (the averages from the weights). Exposed for the reports' own groupings.
void DodajPrzebiegDoGrupy(TRekEV_PodsumowanieOgolne &group, const TRekEV_PodsumowanieOgolne &run);
void ZakonczPodsumowanieGrupy(TRekEV_PodsumowanieOgolne &group, int mode);

// Replaces the daily sums of the list (one vehicle's records standing together) by joined sums
// over the days [firstDay, lastDay), the days the whole sum's data share is divided by: per vehicle
// the whole sum ("ALL"), then with `groups` one per group identifier; with `refuels` each joined
// sum lists the refuels of its days in TankowaniaDni.
void PolaczSumyDzienne(std::vector<TRekSumaDzienna2> &list, std::int64_t firstDay,
                       std::int64_t lastDay, bool groups, bool refuels);

} // namespace EVObliczenia
