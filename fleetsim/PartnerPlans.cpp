/*
 * Derives one plan per vehicle and working day from the simulated drive, listing the named areas
 * the vehicle stopped in, and stores the plans as records in the account's tables. Generated plans
 * go through partnerPlanOfDay and partnerPlanRecord; hand-made ones are read from text by
 * partnerPlansFromText and stored through the same partnerPlanRecord, so both have one field
 * layout. The two sources exclude each other: once setHandMadePartnerPlans has set
 * partnerPlansHandMade, addPartnerPlans adds nothing more. partnerPlansMade remembers which
 * vehicle days were already handled.
 */
#include "fleetsim/PartnerPlans.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace fleetsim {

namespace {

std::string planField(const std::string &tag, const std::string &value)
{
    return "\t<" + tag + ">" + value + "</" + tag + ">";
}

// Two digits with a leading zero: 7 gives "07", 42 gives "42". 100 would wrap to "00" and repeat a
// tag, which is why partnerPlanRecord stops at 100 items.
std::string position(std::size_t i)
{
    return std::string(1, char('0' + i / 10 % 10)) + char('0' + i % 10);
}

// The first NZ line of an area wins, cut to 40 bytes. An area without one gets no entry, so
// partnerPlanOfDay can never list it.
std::map<std::int32_t, std::string> areaNamesOf(const AccountTables &t)
{
    std::map<std::int32_t, std::string> names;
    for (const auto &[id, lines] : t.areas)
        for (const std::string &l : lines) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag == "NZ") {
                names[id] = std::string(value.substr(0, 40));
                break;
            }
        }
    return names;
}

} // namespace

std::optional<PartnerPlan> partnerPlanOfDay(const FleetModel &fleet, int vehicleIndex, int day,
                                            const AccountTables &tables, const AreaMarker &marker)
{
    if (day < FleetModel::kStartDay || marker.areas().empty())
        return std::nullopt;
    const std::shared_ptr<const VehicleDay> vd = fleet.day(vehicleIndex, day);
    if (!vd->truth.working)
        return std::nullopt;
    const std::map<std::int32_t, std::string> names = areaNamesOf(tables);
    const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vehicleIndex)];
    PartnerPlan plan;
    plan.sn = v.sn;
    // addPartnerPlans gets the day back from this value with dayNumber, so the added time has to
    // stay within the same day.
    plan.data = day + kPartnerPlanTime;
    plan.name = toCp1250Field(v.name + " " + tableDate(day).substr(0, 10), 40);
    // Even days give their stops time windows, odd days list the areas without setting any.
    const bool windows = day % 2 == 0;
    std::set<std::int32_t> listed;
    std::map<std::int32_t, std::size_t> itemOf;
    for (const StopTruth &s : vd->truth.stops) {
        for (std::int32_t id : marker.areasAt(s.lat, s.lon, s.start, s.town >= 0)) {
            const auto n = names.find(id);
            if (id == 0 || n == names.end())
                continue;
            // An area is listed once, at its first stop. With windows, stops of 8:00-8:30 and
            // 14:00-14:20 in one area make a single item, from 8:00 less the margin to 14:20 plus
            // the margin.
            if (!listed.insert(id).second) {
                if (windows) // a later stop in the same area widens its window
                    plan.items[itemOf[id]].to = s.end + kPartnerWindowMargin;
                continue;
            }
            PartnerPlanItem item;
            item.area = n->second;
            if (windows) {
                item.from = s.start - kPartnerWindowMargin;
                item.to = s.end + kPartnerWindowMargin;
            }
            itemOf[id] = plan.items.size();
            plan.items.push_back(std::move(item));
        }
    }
    // the areas any event of the day lies in: the one added last is entered by none of them
    std::set<std::int32_t> entered;
    for (const EventRecord &e : vd->events)
        for (std::int32_t id : marker.marksOf(e).areas)
            if (id != 0)
                entered.insert(id);
    // Walks down from the highest id and stops at the first match, so at most one such area is
    // added. It has no window even on an even day: partnerPlanRecord writes -1 as an empty date.
    // On a day whose stops matched no named area, this item alone can make the plan.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (!entered.count(it->first) && !listed.count(it->first)) {
            plan.items.push_back(PartnerPlanItem{it->second, -1, -1});
            break;
        }
    if (plan.items.empty())
        return std::nullopt;
    return plan;
}

StoredRecord partnerPlanRecord(const PartnerPlan &plan)
{
    StoredRecord r;
    r.sn = plan.sn;
    r.data = plan.data;
    r.name = plan.name;
    r.lines = {planField("SN", std::to_string(plan.sn)), planField("DATA", tableDate(plan.data)),
               planField("NAZWA", plan.name)};
    // The tag's position counts from 0 but the I_PB value from 1: the item at index 12 is S_PA12
    // with I_PB12 holding 13. Items past the hundredth are dropped.
    for (std::size_t i = 0; i < plan.items.size() && i < 100; ++i) {
        const PartnerPlanItem &it = plan.items[i];
        const std::string p = position(i);
        r.lines.push_back(planField("S_PA" + p, it.area.substr(0, 40)));
        r.lines.push_back(planField("I_PB" + p, std::to_string(i + 1)));
        r.lines.push_back(planField("D_PC" + p, it.from < 0 ? std::string() : tableDate(it.from)));
        r.lines.push_back(planField("D_PD" + p, it.to < 0 ? std::string() : tableDate(it.to)));
    }
    return r;
}

// Makes the plans still missing for the given vehicles and days, and returns whether any was
// stored. Days before the fleet's start or after the day of `now` are cut off: asked for 100 to
// 110 on day 105, it covers 100 to 105.
bool addPartnerPlans(AccountTables &t, const FleetModel &fleet, const std::vector<int> &vehicles,
                     int from, int to, double now)
{
    if (t.partnerPlansHandMade)
        return false;
    from = std::max(from, FleetModel::kStartDay);
    to = std::min(to, dayNumber(now));
    if (to < from)
        return false;
    // the plans kept from before (a restart forgets what was made, not what is stored)
    if (auto k = t.kinds.find(kPartnerPlanKind); k != t.kinds.end())
        for (const auto &[id, r] : k->second)
            t.partnerPlansMade.insert({r.sn, dayNumber(r.data)});
    std::optional<AreaMarker> marker;
    bool added = false;
    double stamp = 0;
    for (int vi : vehicles) {
        const std::int32_t sn = fleet.vehicles()[static_cast<std::size_t>(vi)].sn;
        for (int d = from; d <= to; ++d) {
            // The day is marked before its plan is built, so a day that yields none is not tried
            // again either.
            if (!t.partnerPlansMade.insert({sn, d}).second)
                continue;
            // Built at the first day not yet handled, then shared by the rest of the call; a call
            // with nothing new skips the work.
            if (!marker)
                marker.emplace(AreaMarker::fromTables(t));
            std::optional<PartnerPlan> plan = partnerPlanOfDay(fleet, vi, d, t, *marker);
            if (!plan)
                continue;
            // One bump for the whole call, and only once there is a plan to store, so the records
            // added together carry the same xdata.
            if (!added)
                stamp = TableStore::bump(t, kPartnerPlanKind, now);
            added = true;
            StoredRecord r = partnerPlanRecord(*plan);
            r.xid = t.nextId++;
            r.xdata = stamp;
            t.kinds[kPartnerPlanKind][r.xid] = std::move(r);
        }
    }
    return added;
}

// Replaces the stored plans of this kind, generated ones included. An empty list leaves none and
// still turns generation off.
void setHandMadePartnerPlans(AccountTables &t, const std::vector<PartnerPlan> &plans, double now)
{
    auto &records = t.kinds[kPartnerPlanKind];
    records.clear();
    t.partnerPlansHandMade = true;
    const double stamp = TableStore::bump(t, kPartnerPlanKind, now);
    for (const PartnerPlan &p : plans) {
        StoredRecord r = partnerPlanRecord(p);
        r.xid = t.nextId++;
        r.xdata = stamp;
        records[r.xid] = std::move(r);
    }
}

std::vector<PartnerPlan> partnerPlansFromText(std::string_view text)
{
    std::vector<PartnerPlan> out;
    for (const auto &block : blocksOf(text, "RK")) {
        PartnerPlan p;
        bool dated = false;
        std::map<int, PartnerPlanItem> items;
        std::map<int, int> order;
        for (std::string_view l : block) {
            std::string tag;
            std::string_view value;
            if (!fieldOf(l, tag, value))
                continue;
            if (tag == "SN") {
                p.sn = parseInt32(value).value_or(0);
            } else if (tag == "DATA") {
                if (const auto d = parseTableDate(value)) {
                    p.data = *d;
                    dated = true;
                }
            } else if (tag == "NAZWA") {
                p.name = std::string(value.substr(0, 40));
            } else if (tag.size() == 6) {
                // Splits a tag such as "D_PC07" into the field "D_PC" and position 7. The fields
                // of one item may come in any order, since they meet in the map under their
                // position.
                const auto pos = parseInt32(std::string_view(tag).substr(4));
                if (!pos || *pos < 0)
                    continue;
                const std::string field = tag.substr(0, 4);
                PartnerPlanItem &it = items[*pos];
                if (field == "S_PA")
                    it.area = std::string(value.substr(0, 40));
                else if (field == "I_PB")
                    order[*pos] = parseInt32(value).value_or(0);
                else if (field == "D_PC")
                    it.from = parseTableDate(value).value_or(-1);
                else if (field == "D_PD")
                    it.to = parseTableDate(value).value_or(-1);
            }
        }
        // A block needs a positive SN and a readable DATA; an SN that does not parse became 0
        // above and drops out here too.
        if (p.sn <= 0 || !dated)
            continue;
        std::vector<std::pair<int, PartnerPlanItem>> sorted;
        // Items follow their I_PB number. Without one, position 3 counts as 4, the number
        // partnerPlanRecord would have written. The stable sort keeps equal numbers in position
        // order.
        for (auto &[pos, it] : items)
            sorted.emplace_back(order.count(pos) ? order[pos] : pos + 1, std::move(it));
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &[o, it] : sorted)
            p.items.push_back(std::move(it));
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace fleetsim
