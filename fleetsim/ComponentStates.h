#pragma once
// Where the fleet's identified components were seen last (GetStanKomponentow): the farm machines'
// RFID implements, whose code travels in the slots as (identification kind << 24) | id, and the
// trailers the fleet's first truck couples, which travel as their plain trailer number
// (identification kind 1, "Id naczepy"). Every sighting is the last event up to the moment asked
// that carries the component in one of its slots.

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

class FleetModel;

struct ComponentSighting
{
    int kind = 0;               // identification kind: 0 Dallas, 1 trailer id, 2 RFID
    std::int32_t code = 0;      // I_ID of the component
    std::int32_t group = 0;     // I_GR: the simulated components are of group 0
    std::int32_t vehicleId = 0; // the vehicle it was on
    double time = 0;            // of that event
    double lon = 0, lat = 0;    // where
};

// Identification kind of the coupled trailers.
inline constexpr int kTrailerIdKind = 1;
// Days looked back for a component's last sighting.
inline constexpr int kComponentLookBackDays = 400;

// The sightings on the vehicles (indexes into fleet.vehicles()) up to `now`, sorted by kind, code
// and group; a component never seen is left out.
std::vector<ComponentSighting> componentSightings(const FleetModel &fleet,
                                                  const std::vector<int> &vehicles, double now);

// The 48-byte state record: 0 identification kind (byte), 4 code, 8 group, 16 vehicle id,
// 24 time, 32 longitude, 40 latitude.
std::string componentStateRecord(const ComponentSighting &s);

} // namespace fleetsim
