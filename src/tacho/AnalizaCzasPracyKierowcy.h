#pragma once
// The driving and rest rules on device events: a driver's events become activity segments (the
// tachograph state word of the driver's slot), and the rules engine checks them. The reports from
// device events call these entry points once per driver (AnalyseDriver) or once per vehicle's
// list of driver groups (AnalyseDrivers, then FinishDriverList once at the end).
#include "core/Zdarzenie.h"
#include "tacho/LimitTypes.h"

#include <cstdint>
#include <vector>

namespace AnalizaCzasPracyKierowcy {

using ListaZdarzen = std::vector<TRekZdarzenie>;

// Markers in the first word of an event of a working-time list.
constexpr std::int32_t kPunktOdpoczynku = -1;  // a rest point inserted by the report
constexpr std::int32_t kNaglowekKierowcy = -2; // a driver header: id at 52, name at 96

// Activity codes: 0 rest, 1 availability, 2 work, 3 driving, 4 undetermined, 5 no activity.
std::int32_t ActivityFromState(std::uint32_t state, std::int32_t slot);

// Sorts the events by time (stable), writes each one's activity code and makes the segments.
TLimitArray BuildSegments(ListaZdarzen::iterator first, ListaZdarzen::iterator last, bool perMinute,
                          std::int32_t driverId);
inline TLimitArray BuildSegments(ListaZdarzen &events, bool perMinute, std::int32_t driverId)
{
    return BuildSegments(events.begin(), events.end(), perMinute, driverId);
}
// Neighbouring segments of one kind become one; with perMinute a driving segment counts every
// started minute.
void MergeSegments(TLimitArray &segments, bool perMinute);

// One driver: violation rows (with driverId, no name) and then the total row; summary rows.
void AnalyseDriver(ListaZdarzen &events, bool perMinute, std::int32_t driverId,
                   TViolationList &violations, TSummaryList &summary);
// Every driver group of the list (a header, then its events): violation rows with the driver's
// id and name, no summary rows, no total row.
void AnalyseDrivers(ListaZdarzen &events, bool perMinute, TViolationList &violations);
// A name only on the first of a run of one driver's rows, then the total row.
void FinishDriverList(TViolationList &violations);

} // namespace AnalizaCzasPracyKierowcy
