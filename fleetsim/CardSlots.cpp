/*
 * Answers questions about a truck's card slots from the fleet model's activity timeline, keeping
 * nothing between calls. Activity questions about slot 0 go straight to FleetModel. For slot 1 the
 * changes of the days concerned, and of the day before them, are merged into one ascending list
 * and walked up to the moment or the period's end; the last change passed decides the state.
 */
#include "fleetsim/CardSlots.h"

#include "fleetsim/Text.h"

#include <cmath>

namespace fleetsim {

namespace {

bool hasSlot(const FleetModel &fleet, int vi, int slot)
{
    if (vi < 0 || std::size_t(vi) >= fleet.vehicles().size() || slot < 0 || slot > 1)
        return false;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    // Slot 1 needs a second driver in the list: with one driver, 1 < 1 fails.
    return v.kind == VehicleKind::Truck && std::size_t(slot) < v.drivers.size();
}

// The truck's changes of the days from `firstDay` to `lastDay` as one timeline (a tour through
// the night carries its changes past midnight, so a later day only adds what comes after them).
std::vector<ActivityChange> timeline(const FleetModel &fleet, int vi, int firstDay, int lastDay)
{
    // Times come out strictly ascending, which the early breaks in the callers rely on: if one
    // day's changes run to 02:00, the next day's at or before 02:00 are dropped.
    std::vector<ActivityChange> out;
    for (int d = firstDay; d <= lastDay; ++d)
        for (const ActivityChange &c : fleet.activityTimeline(vi, d))
            if (out.empty() || c.time > out.back().time)
                out.push_back(c);
    return out;
}

int slotActivity(const ActivityChange &c, int slot)
{
    if (slot == 0)
        return c.driverOn ? c.activity1 : 0;
    return c.coDriverOn ? 1 : 0;
}

} // namespace

const DriverSpec *driverInSlot(const FleetModel &fleet, int vi, int slot, double when)
{
    if (!hasSlot(fleet, vi, slot))
        return nullptr;
    const ActivityChange *at = nullptr;
    // The state just after midnight may come from a change made the evening before, so that day is
    // walked too.
    const std::vector<ActivityChange> t = timeline(fleet, vi, dayNumber(when) - 1, dayNumber(when));
    for (const ActivityChange &c : t) {
        if (c.time > when)
            break;
        at = &c;
    }
    if (!at || !(slot == 0 ? at->driverOn : at->coDriverOn))
        return nullptr;
    return fleet.driverById(slot == 0 ? at->driver : at->coDriver);
}

DriverActivity slotActivityAt(const FleetModel &fleet, int vi, int slot, double when)
{
    if (slot == 0)
        return fleet.driverActivityAt(vi, when);
    DriverActivity a;
    if (!hasSlot(fleet, vi, slot)) {
        a.since = when;
        return a;
    }
    for (const ActivityChange &c : timeline(fleet, vi, dayNumber(when) - 1, dayNumber(when))) {
        if (c.time > when)
            break;
        const int activity = slotActivity(c, slot);
        // A change that leaves this slot's activity as it was does not move the start: with the
        // co-driver in from 06:00, the driver's changes at 08:00 and 10:00 keep it at 06:00.
        if (activity != a.activity || a.since == 0)
            a.since = c.time;
        a.activity = activity;
    }
    if (a.since == 0)
        a.since = when;
    return a;
}

ActivitySeconds slotActivitySeconds(const FleetModel &fleet, int vi, int slot, double from,
                                    double to)
{
    if (slot == 0)
        return fleet.driverActivitySeconds(vi, from, to);
    ActivitySeconds a;
    if (!(to > from))
        return a;
    const std::int64_t period = std::llround((to - from) * 86400.0);
    if (!hasSlot(fleet, vi, slot)) {
        a.rest = period;
        return a;
    }
    int activity = 0;
    double at = from;
    auto add = [&a](int act, double t0, double t1) {
        if (!(t1 > t0))
            return;
        const std::int64_t s = std::llround((t1 - t0) * 86400.0);
        (act == 1 ? a.availability : a.rest) += s;
    };
    for (const ActivityChange &c : timeline(fleet, vi, dayNumber(from) - 1, dayNumber(to))) {
        if (c.time >= to)
            break;
        // Changes up to the start only set the activity in force; later ones close a part. For
        // 08:00 to 12:00 with the card in from 09:00 to 11:00, availability gets 7200 s and rest
        // 3600 + 3600.
        if (c.time > at) {
            add(activity, at, c.time);
            at = c.time;
        }
        activity = slotActivity(c, slot);
    }
    add(activity, at, to);
    // the rounding of the parts never makes them longer than the period
    a.rest = std::max<std::int64_t>(0, a.rest - std::max<std::int64_t>(0, a.total() - period));
    return a;
}

} // namespace fleetsim
