#pragma once
// The tachograph downloads of the simulated fleet: a truck driver's card and a truck's vehicle
// unit over a period of UTC days, made from the trucks' activity timeline and odometers, and the
// ground truth of their days, which a reader's round trip is checked against.
//
// The simulation keeps Polish civil time (as the devices and the client do); the tachograph
// keeps UTC. Every day here is a UTC day, numbered like the simulation's days (days since
// 1899-12-30), and its activity changes are whole minutes of that UTC day: a change takes the
// minute it falls in, and of several changes in one minute the last one holds it (the activity
// recorded for a minute is the one in force at its end). Each day starts with a change at minute
// 0 holding the activity in force then.

#include "fleetsim/TachoFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fleetsim {

class FleetModel;
struct VehicleSpec;

// Polish civil time (CET, CEST from the last Sunday of March 02:00 to the last Sunday of October
// 03:00) to UTC and back, as date-times. The hour the clocks skip in spring does not exist: its
// moments map to the switch itself. The hour they repeat in autumn is taken as its first pass.
double utcFromPolishTime(double local);
double polishTimeFromUtc(double utc);
// The TimeReal of a UTC date-time, to the nearest second.
std::uint32_t tachoTimeOfUtc(double utc);

struct TachoDayTruth
{
    int day = 0;            // the UTC date, as a day number
    std::uint32_t date = 0; // TimeReal of its 00:00 UTC
    std::uint32_t distanceKm = 0;
    // A driver card's: the card's slot only. A vehicle unit's: both slots, in minute order, the
    // driver's slot first at the same minute.
    std::vector<TachoActivityChange> changes;
};

// The days of a driver's card (driver 0 the truck's driver, 1 its co-driver) from `firstDay` to
// `lastDay` (UTC), all of them as the card's activity EF holds them: the last one is the current
// day of the download, the record the newest-record pointer points at. The distance is the
// truck's over the UTC day, whole kilometres of its odometer. Empty for a vehicle that is not a
// truck or a driver it does not have.
std::vector<TachoDayTruth> tachoCardDays(const FleetModel &fleet, int vehicleIndex, int driver,
                                         int firstDay, int lastDay);
// The days of a truck's vehicle unit, one activities block each.
std::vector<TachoDayTruth> tachoVuDays(const FleetModel &fleet, int vehicleIndex, int firstDay,
                                       int lastDay);

// The download of that card (its activity buffer wrapped at an offset drawn from the seed, the
// vehicles used with their odometers, the current usage), downloaded at 23:59 UTC of the last
// day. A period too long for the card's buffer (its pointers are 16 bits: some two months of
// days) keeps its newest days, as a card does. nullopt for a vehicle that is not a truck or a
// driver it does not have.
std::optional<TachoDriverCard> simulatedDriverCard(const FleetModel &fleet, int vehicleIndex,
                                                   int driver, int firstDay, int lastDay);
// The download of a truck's vehicle unit over the days: the overview, one activities block per
// day (the changes of both slots, the card insertions), events and faults, a one-minute speed
// record for every minute the truck drives (on the days from `speedFromDay` on, when that is
// later than `firstDay`), the technical data last.
std::optional<TachoVehicleUnit> simulatedVehicleUnit(const FleetModel &fleet, int vehicleIndex,
                                                     int firstDay, int lastDay,
                                                     int speedFromDay = 0);
// The VIN of a truck's vehicle unit (its overview and calibration give it).
std::string simulatedVin(const FleetModel &fleet, int vehicleIndex);

// The names of the tachograph files the server keeps, the date and time (UTC day, minute of the
// day) those of the download, the text in cp1250 with "_" and " " inside a part made "-", so
// that the parts split where they should:
//   a driver card: SN_vehicleid_C_yyyymmdd_hhmm_Surname_Firstname_slot_generation_cardnumber.DDD
//   (slot 1 for the truck's driver, 2 for its co-driver; generation 1 or 2, the card's);
//   a vehicle unit: SN_vehicleid_M_yyyymmdd_hhmm_plate_vin.DDD.
std::string tachoCardFileName(const VehicleSpec &v, int driver, int utcDay, int utcMinute,
                              int generation);
std::string tachoVuFileName(const VehicleSpec &v, const std::string &vin, int utcDay,
                            int utcMinute);

} // namespace fleetsim
