#pragma once
// The partner's visit plans (table kind 9001): they reach the server from outside the client, so
// the emulator makes them from the simulation. For each vehicle and working day one plan lists,
// in the order of the day's stops, the account's areas holding those stops, and then the area of
// the account with the largest id that the vehicle does not enter that day. On even day numbers
// every stop's area has a visit window, from its first stop's start to its last stop's end with
// a margin either side; on the other days no item has one. A plan is made once, when a fetch first
// covers its day, and keeps its id; one deleted on the server is not made again. Tests put
// hand-made plans in place instead.

#include "fleetsim/Tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class AreaMarker;
class FleetModel;

inline constexpr std::int32_t kPartnerPlanKind = 9001;
// The visit window of an item that has one: this long before its first stop and after its last.
inline constexpr double kPartnerWindowMargin = 30.0 / 1440;
// A plan's DATA: its day at this time (the partner's system makes the plans just after
// midnight), so that a plan of a period's last day is dated after that day's midnight.
inline constexpr double kPartnerPlanTime = 1.0 / 1440;

struct PartnerPlanItem
{
    std::string area;          // the area's name, cp1250
    double from = -1, to = -1; // the visit window; -1 none
};

struct PartnerPlan
{
    std::int32_t sn = 0;
    double data = 0;
    std::string name;                   // cp1250, at most 40 bytes
    std::vector<PartnerPlanItem> items; // in visit order (I_PB 1, 2, ...)
};

// The plan of a vehicle's day, nullopt on a day without work or for an account without areas.
std::optional<PartnerPlan> partnerPlanOfDay(const FleetModel &fleet, int vehicleIndex, int day,
                                            const AccountTables &tables, const AreaMarker &marker);

// The stored record of a plan (xid and xdata left 0).
StoredRecord partnerPlanRecord(const PartnerPlan &plan);

// Makes the plans of the vehicles' days from `from` to `to` (days, both included, none after
// today's) that were never made for the account, each with a new id and one stamp (`now`).
// Nothing when the account holds hand-made plans. True when it added any.
bool addPartnerPlans(AccountTables &t, const FleetModel &fleet, const std::vector<int> &vehicles,
                     int from, int to, double now);

// The test switch: the account's plans become exactly these (new ids, stamped `now`) and no
// plan is made from the simulation any more.
void setHandMadePartnerPlans(AccountTables &t, const std::vector<PartnerPlan> &plans, double now);

// Hand-made plans from a text of "<RK>" blocks in the table's own field lines (SN, DATA, NAZWA,
// S_PAnn, I_PBnn, D_PCnn, D_PDnn): what the command line's --partner-plans file holds. A block
// without a positive SN or a readable DATA is skipped.
std::vector<PartnerPlan> partnerPlansFromText(std::string_view text);

} // namespace fleetsim
