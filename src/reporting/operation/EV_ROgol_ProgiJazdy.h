#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <cstdint>
#include <vector>

class TWierszeSzczegolow;

// The operation report's watch of continuous driving against two thresholds with their required
// breaks ("Progi czasu jazdy: "): the alerts of one computed range and their places.
namespace EV_ROgol_ProgiJazdy {

// Whole minutes: the thresholds T1, T2 and the breaks B1, B2.
struct TProgi
{
    std::int32_t T1 = 120, B1 = 15, T2 = 240, B2 = 30;
};

// One alert: level 1 or 2 when a threshold was passed, 0 when a long break ended it.
struct TRekProgJazdy
{
    std::int32_t Poziom = 0;
    std::size_t Zdarzenie = 0; // its event's index in the vehicle's event list
    TDateTime CzasJazdy = 0;  // the driving accumulated by then
    QString Lokalizacja;      // up to 200 characters; empty until placed
};

// The alerts over the events whose pairs start within [od, do_]: the driving between an event
// with the driving flag and the next one accumulates; a threshold must be exceeded (in whole
// minutes); a stop (from a stop event to the next event with the driving flag) of at least B1
// resets the total only while no alert is active, once one is, only a stop of at least B2 ends it
// (a level-0 entry) and resets.
std::vector<TRekProgJazdy> Wyznacz(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime od,
                                   TDateTime do_, const TProgi &progi);

// The places of the alerts from the report's detail rows (in time order), with one cursor that
// only moves forward: a row at the alert's time, else the nearer of the rows around it (the later
// one at equal distance); none when every row from the cursor on is earlier.
void Lokalizuj(std::vector<TRekProgJazdy> &progi, const std::vector<TRekZdarzenie> &zdarzenia,
               const TWierszeSzczegolow &wiersze);

} // namespace EV_ROgol_ProgiJazdy
