#pragma once
// The simulated farms: a few farms near the fleet's towns, each with a yard, fields (polygons,
// some with cut-outs near their edges) and machines with their implements. A machine's day is a
// pure function of (seed, machine, day): in season it leaves the yard, works one or two fields in
// straight parallel passes at its implement's true width with headland turns, and comes back;
// other days it stands at the yard. Its counters (engine minutes, CAN fuel, odometer, tank level)
// run on from the fleet's start day. The farms' areas and implements go into an account's tables
// (seedFarmTables) so that the client finds the fields and implements the machines work with.

#include "fleetsim/AreaMarks.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fleetsim {

struct AccountTables;

// The farm machines' ids, serial numbers and their drivers' ids (apart from the fleet's).
inline constexpr std::int32_t kFarmMachineFirstId = 15001;
inline constexpr std::int32_t kFarmMachineFirstSn = 190001;
inline constexpr std::int32_t kFarmDriverFirstId = 60001;
// The farms' areas: farm f's ids lie in kFarmAreaFirstId + 100 * f ...
inline constexpr std::int32_t kFarmAreaFirstId = 70000;
// The inputs of the virtual-input implements (bit n = input n + 1): each machine's virtual inputs
// look at inputs 3..5; input 3 or 4 alone names an implement, input 5 is the pattern none defines.
inline constexpr std::int32_t kFarmInputMask = 0x1C;
inline constexpr std::int32_t kFarmUndefinedInput = 0x10;
// The identification kind of the RFID implements, the high byte of their component code.
inline constexpr std::int32_t kFarmRfidKind = 2;
// The virtual inputs (17) and components (20) table kinds.
inline constexpr std::int32_t kVirtualInputKind = 17;
inline constexpr std::int32_t kComponentKind = 20;

struct FarmImplement
{
    int index = 0;     // in FarmModel::implements()
    int machine = 0;   // the farm machine's number (0 = the first farm machine)
    std::string name;  // UTF-8
    double widthM = 0; // the true working width
    bool rfid = false;
    std::int32_t rfidId = 0;  // I_ID of the component (24 bits)
    std::int32_t inputs = 0;  // I_LI of the virtual input (under kFarmInputMask)
    double litresPerHour = 0; // the machine's consumption while working with it
    double workKmh = 0;
    // the component code the device reports in its slots
    std::int32_t componentCode() const { return (kFarmRfidKind << 24) | (rfidId & 0xFFFFFF); }
};

struct FarmField
{
    int farm = 0;
    std::int32_t areaId = 0;                  // the server id of its area record
    std::string key;                          // "yymmddhhnnsszzz"
    std::string name;                         // UTF-8
    std::vector<LonLat> outline;              // micro-degree exact
    std::vector<std::vector<LonLat>> cutOuts; // inside the outline, near its edge
    std::vector<std::int32_t> cutOutIds;
    double grossM2 = 0, netM2 = 0;
};

struct FarmSite
{
    std::string name;        // UTF-8
    double lat = 0, lon = 0; // the yard
    std::int32_t yardAreaId = 0;
    std::vector<int> fields;                // indexes into FarmModel::fields()
    std::vector<int> machines;              // farm machine numbers
    std::vector<std::int32_t> plainAreaIds; // the plain areas near it
};

class FarmModel
{
public:
    // The machines take the vehicle indexes from `firstIndex` on.
    FarmModel(std::uint32_t seed, int firstIndex);
    ~FarmModel();
    FarmModel(const FarmModel &) = delete;
    FarmModel &operator=(const FarmModel &) = delete;

    const std::vector<FarmSite> &farms() const { return m_farms; }
    const std::vector<FarmField> &fields() const { return m_fields; }
    const std::vector<FarmImplement> &implements() const { return m_implements; }
    const std::vector<VehicleSpec> &machines() const { return m_machines; }
    const FarmField *fieldById(std::int32_t areaId) const;
    // The farm of a machine and whether the day is a work day of it.
    int farmOf(int machine) const;
    bool worksOn(int machine, int day) const;

    // The machine's whole day: its events in time order and its truth with the work sessions.
    std::shared_ptr<VehicleDay> generate(int machine, int day) const;
    // The odometer (metres) at the start of a day.
    std::int64_t odometerAtDayStart(int machine, int day) const;

    // The account's farm areas (fields with their marks, cut-outs, the yards and the plain areas
    // near them) and the machines' implements (virtual inputs, RFID components); what is there
    // already is kept. True when anything was added.
    bool seedTables(AccountTables &t, double now) const;

    struct Pass;  // internal
    struct Point; // internal
    struct Counters
    {
        double engineSeconds = 0, litres = 0, metres = 0, levelL = 0;
        double refuelL = 0; // the refuel at this day's start (0: none)
    };

private:
    void build();
    std::vector<Point> walk(int machine, int day) const;
    Counters countersAt(int machine, int day) const;
    const std::vector<Pass> &passes(int field, double widthM) const;

    std::uint32_t m_seed;
    int m_firstIndex;
    std::vector<FarmSite> m_farms;
    std::vector<FarmField> m_fields;
    std::vector<FarmImplement> m_implements;
    std::vector<VehicleSpec> m_machines;
    struct Frame
    {
        double lat0 = 0, lon0 = 0, mPerLon = 0, mPerLat = 0;
    };
    std::vector<Frame> m_frames; // per farm
    struct PassList
    {
        int field = 0;
        double widthM = 0;
        std::vector<Pass> passes;
    };
    std::vector<PassList> m_passLists; // made in build(), read only afterwards
    mutable std::mutex m_mutex;
    mutable std::vector<std::vector<Counters>> m_prefix; // per machine, per day from kStartDay
};

// Whether a position lies inside a polygon (ray casting; the boundary counts either way).
bool insidePolygon(const std::vector<LonLat> &polygon, double lat, double lon);

} // namespace fleetsim
