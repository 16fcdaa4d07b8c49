/*
 * Finds where each component that the given vehicles can carry was last seen, and packs such a
 * sighting into a 48-byte record. For each vehicle it lists the components to look for, then walks
 * the days and their events from the newest back, striking off each one found and stopping when
 * none is left. Sightings from several vehicles meet in one map, which keeps the latest for each
 * kind and code.
 */
#include "fleetsim/ComponentStates.h"

#include "fleetsim/Bytes.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace fleetsim {

namespace {

// What a vehicle's slots can carry, as (kind, code) pairs; empty when it carries nothing.
std::set<std::pair<int, std::int32_t>> csCarried(const FleetModel &fleet, const VehicleSpec &v)
{
    std::set<std::pair<int, std::int32_t>> out;
    if (v.kind == VehicleKind::Farm && fleet.farm()) {
        // Implements refer to a machine by its position in the farm, so the fleet index is made
        // relative to the first machine's: 42 with a first index of 40 gives 2.
        const int machine = v.index - fleet.farm()->machines().front().index;
        for (const FarmImplement &im : fleet.farm()->implements())
            if (im.machine == machine && im.rfid)
                out.insert({kFarmRfidKind, im.rfidId & 0xFFFFFF});
    } else if (v.trailerChanges) {
        for (std::int32_t t = 7001; t <= 7003; ++t)
            out.insert({kTrailerIdKind, t});
    }
    return out;
}

std::pair<int, std::int32_t> csDecode(const VehicleSpec &v, std::int32_t slot)
{
    // A farm slot holds the kind in its top byte and the code in the lower 24 bits: 0x05001234 is
    // kind 5, code 0x1234. csCarried() masks its codes the same way, or the pairs would not match.
    if (v.kind == VehicleKind::Farm)
        return {static_cast<int>((static_cast<std::uint32_t>(slot) >> 24) & 0xFF), slot & 0xFFFFFF};
    return {kTrailerIdKind, slot};
}

} // namespace

std::vector<ComponentSighting> componentSightings(const FleetModel &fleet,
                                                  const std::vector<int> &vehicles, double now)
{
    // (kind, code) -> the latest sighting over all vehicles
    std::map<std::pair<int, std::int32_t>, ComponentSighting> found;
    const int today = dayNumber(now);
    for (int vi : vehicles) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        std::set<std::pair<int, std::int32_t>> wanted = csCarried(fleet, v);
        // The look-back is cut at the fleet's first day; today and the first day are both
        // searched.
        const int first = std::max(FleetModel::kStartDay, today - kComponentLookBackDays);
        const int machine = v.kind == VehicleKind::Farm && fleet.farm()
                                    ? v.index - fleet.farm()->machines().front().index
                                    : -1;
        for (int d = today; d >= first && !wanted.empty(); --d) {
            // a farm machine's days at the yard carry no implement
            if (machine >= 0 && !fleet.farm()->worksOn(machine, d))
                continue;
            const auto day = fleet.day(vi, d);
            for (auto e = day->events.rbegin(); e != day->events.rend() && !wanted.empty(); ++e) {
                // Today's events can lie after now. They are passed over, not a reason to stop,
                // because earlier ones follow in this backward walk.
                if (e->Czas > now)
                    continue;
                for (std::int32_t slot : e->Komponent) {
                    if (slot == 0)
                        continue;
                    const auto key = csDecode(v, slot);
                    // erase() returns 0 both for a component this vehicle is not known to carry
                    // and for one already found, so only its newest sighting gets through.
                    if (!wanted.erase(key))
                        continue;
                    ComponentSighting s;
                    s.kind = key.first;
                    s.code = key.second;
                    s.vehicleId = v.id;
                    s.time = e->Czas;
                    s.lon = e->Dlugosc;
                    s.lat = e->Szerokosc;
                    auto [it, fresh] = found.emplace(key, s);
                    // If one vehicle showed the component at 09:00 and another at 11:00, the later
                    // stays; at equal times the vehicle listed first keeps it.
                    if (!fresh && it->second.time < s.time)
                        it->second = s;
                }
            }
        }
    }
    std::vector<ComponentSighting> out;
    // The map's order makes the result ascend by kind, then code, whatever the order of the
    // vehicles.
    for (const auto &[key, s] : found)
        out.push_back(s);
    return out;
}

std::string componentStateRecord(const ComponentSighting &s)
{
    // The three doubles fill bytes 24 to 47, the end of the record. Bytes 1-3, 12-15 and 20-23 are
    // not set here.
    RecordWriter r(48);
    r.u8(0, static_cast<unsigned>(s.kind))
            .le32(4, s.code)
            .le32(8, s.group)
            .le32(16, s.vehicleId)
            .f64(24, s.time)
            .f64(32, s.lon)
            .f64(40, s.lat);
    return r.bytes();
}

} // namespace fleetsim
