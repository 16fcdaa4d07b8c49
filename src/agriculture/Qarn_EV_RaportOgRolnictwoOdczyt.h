#pragma once

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "reporting/operation/EV_RaportOgolny.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cstdint>
#include <vector>

class TOEV_Odczyt;

// The machine-operation report's reading of one farm vehicle: the cached days of the period
// widened on both sides, the engine's marks, then the report's cleaning passes, each switched by
// the farm options. The passes are the operation report's own (same rules), run in the farm
// order and without the operation report's summary boundaries; every pass is linear.
namespace Qarn_ROgRol_Odczyt {

using ListaZdarzen = std::vector<TRekZdarzenie>;
using EV_ROgol_Odczyt::TParametryOdczytu;
using EV_ROgol_Odczyt::TStanyOdczytuPojazdow;

// The download request of a run: the vehicle's SN, from two days before the start date to the
// end date, the exact period, mode 1 with "Nie przeliczaj ostatniej doby" (else 3), the
// recalculation flag, queue 2, captioned "Eksploatacja maszyn".
EV_RaportOgolny::TZadanie ZbudujZadanie(std::int32_t sn, TDateTime od, TDateTime doKonca,
                                        bool przelicz, bool nieprzeliczajOstatniejDoby);
// The checks before a request is queued: "Proszę wybrać pojazd" without a vehicle,
// "Niepoprawny zakres dat" for an end day before the start day; empty when the run may start.
QString SprawdzWybor(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca);

// The per-vehicle recalculation bookkeeping (whole seconds, in memory): true for a vehicle not
// asked before, for a range reaching beyond the one asked so far, or when more than `minutes`
// whole minutes passed since the last recalculation; a true answer restamps it.
bool CzyAutoPrzeliczenie(TStanyOdczytuPojazdow &stany, std::int32_t sn, int minutes,
                         TDateTime endDate, TDateTime startDate);

// The passes on a list already read: identifier changes, special days, virtual inputs, short
// ignition episodes (`eJazdaMinV`), stays without ignition-off, minimum stays per field, absences
// bridged (`eMinCzasOpuszczenia`), the boundary events (start above 0), the period marker.
void FiltrujZdarzenia(ListaZdarzen &list, std::int32_t sn, const velmo::FarmReportOptions &opcje,
                      const TParametryOdczytu &parametry);

// WczytajZdarzenia: the SN looked up, the bookkeeping asked when the program keeps no metadata
// cache (a true answer ticks "Automatycznie" unless "Przelicz" is ticked), the days from
// start - N to end + N read from the cache and cleaned. Returns the SN read.
std::int32_t WczytajZdarzenia(TOEV_Odczyt &reader, TStanyOdczytuPojazdow &stany,
                              const velmo::FarmReportOptions &opcje,
                              TParametryOdczytu &parametry);

// PoliczOdcinki: the figures of every drive, entry, identification and period row that has a
// first and a last event (distances by the three counters, the mean speed by the options' source
// in whole minutes, the extremes, the time-weighted mean, fuel used with refuels and drains).
void PoliczOdcinki(TWierszeSzczegolow &wiersze, const ListaZdarzen &zdarzenia,
                   const TRekOpcjeRolnictwo &opcje);

// ZrobListeKomponentowRFID: the implements-table rows of the vehicle that carry a component
// identifier, sorted by name (case-sensitive); empty when the components table is empty.
void ZrobListeKomponentowRFID(std::int32_t sn, const TOQarn_BXML_KompRolnicze &przyrzady,
                              bool saKomponenty, Qarn_EVObliczenia::ListaPrzyrzadow &lista);
// WejsciaWirtualnePojazdu: the virtual inputs of the vehicle, in table order.
void WejsciaWirtualnePojazdu(std::int32_t sn,
                             const std::vector<TRekBXML_WejscieWirtualne> &wejscia,
                             Qarn_EVObliczenia::ListaWejsc &lista);
// LicznikMaMetry: whether any event's counter of the options' source is not whole kilometres.
bool LicznikMaMetry(const ListaZdarzen &zdarzenia, const TRekOpcjeRolnictwo &opcje);

} // namespace Qarn_ROgRol_Odczyt
