#pragma once
// What the demo account holds on its first day: the simulation's own areas (every fleet town's
// zone and the depot of every home town, under the ids the simulation marks its events with) as
// server areas, a few stay-zone rules over them, and the fleet's drivers with their telephones
// (SmsGateway.h), so that the area, zone and SMS windows of a new user show something before
// anything was drawn.

#include "fleetsim/Tables.h"

#include <cstdint>

namespace fleetsim {

class FleetModel;

// The vehicles (the fleet's first ones) that get the demo's stay-zone rules.
inline constexpr int kDemoZoneVehicles = 6;
// The rules of each of them: a standstill of more than this many minutes in its home town's zone,
// and refuels of at least this many litres.
inline constexpr int kDemoStandstillMinutes = 60;
inline constexpr int kDemoRefuelLitres = 20;

// Puts the areas, the rules and the drivers into an account's tables (their stamps moved to
// `now`). Areas, rules or drivers already there are kept, and none is added twice.
void seedDemoTables(AccountTables &t, const FleetModel &fleet, double now);

} // namespace fleetsim
