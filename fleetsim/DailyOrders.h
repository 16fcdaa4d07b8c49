#pragma once
// The daily orders (table kind 10) the client exported, and the state the server reports of each
// (Zlec24StanAkt): every point's area is looked up by name among the account's areas and its
// arrival found in the simulated events of the order's day; the kilometres driven to the reached
// points, and still to drive along the road network to the others, with the minutes that takes
// at the vehicle's simulated average speed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fleetsim {

struct StoredRecord;
struct AccountTables;
class FleetModel;
class TagWriter;
struct VehicleSpec;

struct DailyOrderPoint
{
    std::string area;                    // S_PA, cp1250
    double arrival = -1, departure = -1; // D_PB, D_PC: times of day, negative = none
    bool fulfilment = false;             // I_PD
    std::int32_t distanceKm = 0;         // I_PE
};

struct DailyOrder
{
    std::int32_t xid = 0, sn = 0;
    double day = 0;   // DATA
    double stamp = 0; // the server's stamp
    // cp1250 texts
    std::string number, route, driver, phone, description;
    std::vector<std::string> load;
    std::vector<DailyOrderPoint> points; // by their index, at most 100, gaps dropped
};

// An order of the lines the client sent (the order's text form); none without a vehicle.
std::optional<DailyOrder> dailyOrderOf(const StoredRecord &record);

struct DailyPointState
{
    double arrival = 0; // PB: the first event in the area after the previous arrival, 0 none
    bool skipped = false;
    std::int32_t km = 0;      // DS
    std::int32_t minutes = 0; // TS
};

struct DailyOrderState
{
    std::vector<DailyPointState> points;
    bool finished = false; // the last point was reached
};

class AreaMarker;
struct MarkArea;

// The account's areas by name (NZ): every area of the marker named so.
class AreaNames
{
public:
    AreaNames(const AccountTables &tables, const AreaMarker &marker);
    // None for a name no area has (or whose areas cannot hold a position).
    const std::vector<const MarkArea *> *find(const std::string &nameCp1250) const;

private:
    std::vector<std::pair<std::string, std::vector<const MarkArea *>>> m_byName; // sorted
};

// The order's state at `now` from the simulation of its vehicle's day.
DailyOrderState dailyOrderState(const DailyOrder &order, const FleetModel &fleet,
                                const VehicleSpec &vehicle, const AreaNames &names, double now);

// The Z24 block of the order with its state.
void dailyOrderBlock(TagWriter &w, const DailyOrder &order, const VehicleSpec &vehicle,
                     const DailyOrderState &state);

} // namespace fleetsim
