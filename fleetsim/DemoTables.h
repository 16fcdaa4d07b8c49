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

// The drivers' charges of the demo account (kind 18): for every fleet driver, this many charges in
// each of the current month and the kDemoChargeMonths - 1 months before it.
inline constexpr std::int32_t kDriverChargesKind = 18;
inline constexpr int kDemoChargeMonths = 3;
inline constexpr int kDemoChargesPerMonth = 2;

// Puts the charges into an account's tables as the client's charges table exports them (SN 10001,
// an empty name, the driver's I_ID in I_KID, the amount in grosze), deterministic from the fleet's
// seed. A table of the kind that holds records already is left as it is. True when it added any.
bool seedDriverCharges(AccountTables &t, const FleetModel &fleet, double now);

// The demo account's advanced period of the night (OKRES): one item "NOC" over the hours from
// kNightFromHour to kNightToHour (not included) of every day of the week, assigned to every
// vehicle of the fleet, so that the events of those hours carry it in NazwaOkresu (OKR).
inline constexpr std::int32_t kNightPeriodId = 1;
inline constexpr char kNightPeriodName[] = "Noc";
inline constexpr char kNightItemName[] = "NOC";
inline constexpr int kNightFromHour = 22, kNightToHour = 6;
// Puts the night period into an account without periods; an account with any is left as it is.
// True when it added it.
bool seedNightPeriod(AccountTables &t, const FleetModel &fleet);

// The demo account's service schedule (kind 5, "GRAFIKP"): for every vehicle a few entries, some
// done in the last weeks with what they cost, some still due by a date or by the odometer. Costs
// are in PLN or EUR, typed with a point, a comma or a thousands point as users do ("1.234,50").
inline constexpr std::int32_t kServiceScheduleKind = 5;
struct ServiceEntry
{
    std::int32_t sn = 0;
    double date = 0;           // DATA: when it was done, or when it is due
    std::int32_t dueKm = 0;    // I_LK: the odometer in km at which it is due, 0 none
    bool done = false;         // I_SW
    std::string description;   // S_AK (UTF-8)
    std::string costText;      // S_KU as typed, empty for none
    std::string currency;      // S_KT
    std::int64_t costGrosze = 0; // what the text means, in hundredths of the currency
    std::int32_t remindHours = 0; // I_PT: remind this many hours before the date, 0 none
    std::int32_t remindKm = 0;    // I_PL: remind this many km before dueKm, 0 none
    std::int32_t series = 0;      // I_GC: the recurring series it belongs to, 0 none
    std::int32_t step = 0;        // I_PC: the series' time step, count x 65536 + unit
};
// Besides those four, every vehicle has a series of kDemoSeriesLength entries due every
// kDemoSeriesKm km (and every three months), reminded kDemoRemindKm before, and two entries due
// today that the reminders show at once: one by its date (reminded kDemoRemindHours before) and
// one by the odometer (due kDemoDueTodayKm past the odometer at the day's start).
inline constexpr int kDemoSeriesLength = 3;
inline constexpr std::int32_t kDemoSeriesKm = 10000;
inline constexpr std::int32_t kDemoRemindKm = 500;
inline constexpr std::int32_t kDemoRemindHours = 24;
inline constexpr std::int32_t kDemoDueTodayKm = 200;
// The entries the seed puts into an account at `now` (the ground truth the tests read).
std::vector<ServiceEntry> demoServiceSchedule(const FleetModel &fleet, double now);
// Puts them into an account whose schedule is empty, as the client's schedule table exports its
// entries. True when it added any.
bool seedServiceSchedule(AccountTables &t, const FleetModel &fleet, double now);

// The demo account's vehicle descriptions (kind 14, "POJAZD"): one for every fleet vehicle with a
// vehicle key (vehicleKeyOf, Dispensers.h), its name, registration, make and colour as the vehicle
// list gives them and the key in I_IT, which the fuel dispensers' reports tell vehicles from
// drivers by. A table of the kind that holds records is left as it is. True when it added any.
inline constexpr std::int32_t kVehicleDescriptionKind = 14;
bool seedVehicleDescriptions(AccountTables &t, const FleetModel &fleet, double now);

// The account's seeded tables (Options::seededTables), one call for every kind seeded: the
// drivers' charges, the night period, the service schedule, the vehicle descriptions and the mobile
// application's two lists (AppMobilLists.h). True when anything was added.
bool seedAccountTables(AccountTables &t, const FleetModel &fleet, double now);

// Puts the areas, the rules and the drivers into an account's tables (their stamps moved to
// `now`). Areas, rules or drivers already there are kept, and none is added twice.
void seedDemoTables(AccountTables &t, const FleetModel &fleet, double now);

} // namespace fleetsim
