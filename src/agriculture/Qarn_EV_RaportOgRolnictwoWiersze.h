#pragma once

#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <cstdint>
#include <vector>

// The report rows of the machine-operation report: one row per change the options ask to see,
// in event order, several rows per event in a fixed order of tests. The rows are the operation
// report's row record (TRekWierszSzczegolow) in its list (TWierszeSzczegolow, whose visible list
// is the day-range list); the farm rules of kinds, options, colours and closing events are the
// ones below. Every closing event is found in the same forward pass (a row waits in a short list
// until the event that ends it), and the segment figures come from per-event figures gathered in
// that pass, so the build is linear in the events whatever the number of rows.
namespace Qarn_ROgRol_Wiersze {

struct TKontekst
{
    const TRekOpcjeRolnictwo *Opcje = nullptr; // the defaults when none
    const TRekKoloryROgol *Kolory = nullptr;   // the default colour pairs when none
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    NazwyWierszySzczegolow *Nazwy = nullptr; // the name caches when none
};

// ZbudujListeSzczegolow: empties the list and builds the rows of the events, then the segment
// figures of the drive, entry, identification and period rows (PoliczOdcinki).
void ZbudujListeSzczegolow(TWierszeSzczegolow &wiersze, const std::vector<TRekZdarzenie> &zdarzenia,
                           const TKontekst &kontekst);

// SzczegolyWOkresie: the day-range list refilled with the rows from the start date 00:00 to the
// end date 23:59:59 (the chosen times are not applied), in row order; gives its size.
int SzczegolyWOkresie(TWierszeSzczegolow &wiersze, TDateTime endDate, TDateTime startDate);

// The distance counter the options choose: GPS with source 1, the analogue tachograph with 3,
// the odometer otherwise.
std::int32_t LicznikZdarzenia(const TRekZdarzenie &r, const TRekOpcjeRolnictwo &opcje);

} // namespace Qarn_ROgRol_Wiersze
