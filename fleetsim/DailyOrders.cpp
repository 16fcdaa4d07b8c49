/*
 * Turns a stored order's tagged lines into a DailyOrder, works out how far its vehicle has got,
 * and writes both as a tagged block. dailyOrderOf parses, AreaNames resolves the points' area
 * names to areas, dailyOrderState walks the day's simulated events for arrivals and then the road
 * network for what is left, and dailyOrderBlock writes the result. The state's points run parallel
 * to the order's points, so the block must be given the state computed from the same order.
 */
#include "fleetsim/DailyOrders.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace fleetsim {

namespace {

// The index of a per-entry tag: exactly the two characters after the four-character prefix,
// both digits (the client's reader takes nothing else).
std::optional<int> entryIndex(const std::string &tag)
{
    if (tag.size() != 6)
        return std::nullopt;
    const char a = tag[4], b = tag[5];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

// A time of day written as a date-time of day zero; an empty or unreadable value is none.
double timeOfDay(std::string_view value)
{
    const auto t = parseTableDate(value);
    if (!t || *t < 0)
        return -1;
    // Only the fraction of the day is kept, so 0.5 is noon; -1 marks a missing time because 0 is a
    // valid midnight.
    return *t - std::floor(*t);
}

double averageSpeedKmh(const VehicleSpec &v)
{
    // The result is used as a divisor, so a speed of 1 km/h or less is replaced by 50.
    return v.baseSpeedKmh > 1 ? v.baseSpeedKmh : 50;
}

GeoPoint centreOf(const MarkArea &a)
{
    // The middle of the bounding box, which for an irregular area need not lie inside its outline.
    return {(a.minLat + a.maxLat) / 2, (a.minLon + a.maxLon) / 2};
}

bool inside(const EventRecord &e, const std::vector<const MarkArea *> &areas)
{
    const bool home = (e.Flagi1 & flag1::HomeCountry) != 0;
    for (const MarkArea *a : areas)
        if (AreaMarker::contains(*a, e.Szerokosc, e.Dlugosc, e.Czas, home))
            return true;
    return false;
}

std::int32_t wholeKm(double metres)
{
    return static_cast<std::int32_t>(std::lround(metres / 1000));
}

} // namespace

std::optional<DailyOrder> dailyOrderOf(const StoredRecord &r)
{
    if (r.sn <= 0)
        return std::nullopt;
    DailyOrder o;
    o.xid = r.xid;
    o.sn = r.sn;
    o.day = r.data;
    o.stamp = r.xdata;
    o.number = r.name;
    // Keyed by the two-digit index, so the lines may come in any order: S_PA07 and D_PB07 fill the
    // same point whichever is read first.
    std::map<int, DailyOrderPoint> points;
    std::map<int, std::string> load;
    for (const std::string &l : r.lines) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value))
            continue;
        if (tag == "S_NTR") {
            o.route = value;
        } else if (tag == "S_NKR") {
            o.driver = value;
        } else if (tag == "S_TEL") {
            o.phone = value;
        } else if (tag == "S_OPS") {
            o.description = value;
        } else if (const auto at = entryIndex(tag)) {
            const std::string prefix = tag.substr(0, 4);
            if (prefix == "S_LD")
                load[*at] = value;
            else if (prefix == "S_PA")
                points[*at].area = value;
            else if (prefix == "D_PB")
                points[*at].arrival = timeOfDay(value);
            else if (prefix == "D_PC")
                points[*at].departure = timeOfDay(value);
            else if (prefix == "I_PD")
                points[*at].fulfilment = value == "1";
            else if (prefix == "I_PE")
                points[*at].distanceKm = parseInt32(value).value_or(0);
        }
    }
    // Points without an area name are dropped and the later ones move up: indexes 0 and 2 become
    // positions 0 and 1. From here on only the position counts.
    for (auto &[i, p] : points)
        if (!p.area.empty())
            o.points.push_back(std::move(p));
    for (auto &[i, text] : load)
        o.load.push_back(std::move(text));
    return o;
}

AreaNames::AreaNames(const AccountTables &tables, const AreaMarker &marker)
{
    // Joins the two sources by area id: the marker has the shapes, the account tables the names.
    // Pointers are kept, not copies, so the areas must outlive this object.
    std::unordered_map<std::int32_t, const MarkArea *> byId;
    for (const MarkArea &a : marker.areas())
        byId[a.id] = &a;
    std::map<std::string, std::vector<const MarkArea *>> names;
    for (const auto &[id, lines] : tables.areas) {
        const auto a = byId.find(id);
        if (a == byId.end())
            continue;
        for (const std::string &l : lines) {
            std::string tag;
            std::string_view value;
            if (fieldOf(l, tag, value) && tag == "NZ") {
                names[std::string(value)].push_back(a->second);
                // The first NZ line names the area; several areas may share a name and are then
                // collected in one list.
                break;
            }
        }
    }
    // The map yields its names in ascending order, which is the order the binary search in find
    // depends on.
    m_byName.assign(names.begin(), names.end());
}

const std::vector<const MarkArea *> *AreaNames::find(const std::string &name) const
{
    const auto it
            = std::lower_bound(m_byName.begin(), m_byName.end(), name,
                               [](const auto &e, const std::string &n) { return e.first < n; });
    return it != m_byName.end() && it->first == name ? &it->second : nullptr;
}

DailyOrderState dailyOrderState(const DailyOrder &order, const FleetModel &fleet,
                                const VehicleSpec &v, const AreaNames &names, double now)
{
    DailyOrderState st;
    const std::size_t n = order.points.size();
    st.points.resize(n);
    const int day = dayNumber(order.day);

    // the day's events up to now
    std::shared_ptr<const VehicleDay> vd;
    std::size_t count = 0;
    // For a day before the simulation's start or after today vd stays null: no point counts as
    // reached, but the distances ahead are still estimated.
    if (day >= FleetModel::kStartDay && day <= dayNumber(now)) {
        vd = fleet.day(v.index, day);
        // Counts the events that have already happened; stopping at the first later one relies on
        // the events being in time order.
        while (count < vd->events.size() && vd->events[count].Czas <= now)
            ++count;
    }

    // Each point in turn: the first event inside its area after the arrival at the last point
    // reached, once the vehicle has left that point's area (a route that comes back to where it
    // started is reached at the return, not while the vehicle is still there).
    std::vector<const std::vector<const MarkArea *> *> areas(n, nullptr);
    double reference = day; // the distance of a reached point counts from the last arrival
    std::size_t at = 0;
    const std::vector<const MarkArea *> *previous = nullptr;
    int lastReached = -1;
    for (std::size_t i = 0; i < n; ++i) {
        areas[i] = names.find(order.points[i].area);
        // An unknown area name leaves this point unreached, while the search position stays put
        // for the next one.
        if (!areas[i] || !vd)
            continue;
        std::size_t j = at;
        // With the same area named twice in a row, the second point is reached only after the
        // vehicle has left and come back. The first point has no previous area, so a vehicle
        // already standing there reaches it at the day's first event.
        if (previous)
            while (j < count && inside(vd->events[j], *previous))
                ++j;
        while (j < count && !inside(vd->events[j], *areas[i]))
            ++j;
        // A point not found does not move the search position either, so a later point can still
        // be found from the last arrival on.
        if (j >= count)
            continue;
        DailyPointState &p = st.points[i];
        p.arrival = vd->events[j].Czas;
        p.km = wholeKm(double(fleet.figures(v.index, reference, p.arrival).distanceM));
        reference = p.arrival;
        at = j;
        previous = areas[i];
        lastReached = static_cast<int>(i);
    }
    // If points 0 and 3 were reached and 1 and 2 were not, those two are skipped. Unreached points
    // behind the last reached one are merely still ahead.
    for (int i = 0; i < lastReached; ++i)
        if (!(st.points[std::size_t(i)].arrival > 0))
            st.points[std::size_t(i)].skipped = true;
    // Only the last point decides; an order with skipped points in between still counts as
    // finished.
    st.finished = n > 0 && st.points[n - 1].arrival > 0;

    // the points still ahead: along the roads from where the vehicle is now, then from one
    // point's area to the next
    std::optional<GeoPoint> from;
    // For a past day this is the day's last event; without events up to now the vehicle's current
    // position is used.
    if (count > 0) {
        from = GeoPoint{vd->events[count - 1].Szerokosc, vd->events[count - 1].Dlugosc};
    } else if (const auto e = fleet.currentEvent(v.index, now)) {
        from = GeoPoint{e->Szerokosc, e->Dlugosc};
    }
    const RoadNetwork &roads = RoadNetwork::instance();
    // With nothing reached, lastReached is -1 and the loop starts at 0; the addition is done as
    // int before the conversion. Skipped points get no distance.
    for (std::size_t i = std::size_t(lastReached + 1); i < n; ++i) {
        DailyPointState &p = st.points[i];
        if (!areas[i] || areas[i]->empty())
            continue; // no such area: nothing to drive to, the next point counts from here
        // Arrival accepts any area of the name, but the distance ahead is measured to the first
        // one's centre.
        const GeoPoint to = centreOf(*areas[i]->front());
        if (from) {
            p.km = wholeKm(roads.routeThrough({*from, to}).lengthM);
            // 30 km at 50 km/h give 36 minutes. A distance of at least a whole kilometre never
            // shows as 0 minutes.
            p.minutes = static_cast<std::int32_t>(std::lround(p.km * 60.0 / averageSpeedKmh(v)));
            if (p.km > 0)
                p.minutes = std::max(p.minutes, 1);
        }
        // Set even when the vehicle's position was unknown: that point then keeps 0 km and the
        // next is measured from it.
        from = to;
    }
    return st;
}

void dailyOrderBlock(TagWriter &w, const DailyOrder &o, const VehicleSpec &v,
                     const DailyOrderState &st)
{
    std::string load;
    for (const std::string &l : o.load)
        load.append(load.empty() ? "" : "; ").append(l);
    const int day = dayNumber(o.day);
    // The first flagged point wins. P1 below compares addresses, so a second flagged point is
    // written as 0.
    const auto fulfilment = std::find_if(o.points.begin(), o.points.end(),
                                         [](const DailyOrderPoint &p) { return p.fulfilment; });
    w.open("Z24");
    w.field("XID", o.xid, 1);
    w.field("DT", protocolDate(o.day), 1);
    w.field("NZ", o.number.substr(0, 40), 1);
    w.field("TR", o.route.substr(0, 40), 1);
    w.field("SN", o.sn, 1);
    // The vehicle's name is converted first; the order's own texts are already cp1250, one byte
    // per character, so cutting them by length cannot split a letter.
    w.field("POJ", toCp1250Field(v.name, 40), 1);
    w.field("KIER", o.driver.substr(0, 40), 1);
    w.field("TEL", o.phone.substr(0, 20), 1);
    w.field("LAD", load.substr(0, 200), 1);
    w.field("OPS", o.description.substr(0, 200), 1);
    w.field("ZAK", st.finished ? "1" : "0", 1);
    w.field("MOD", protocolDate(o.stamp), 1);
    // the client reads the point blocks after this line; with no fulfilment point it is empty
    // and the client takes the last point
    w.field("OL", fulfilment != o.points.end() ? fulfilment->area.substr(0, 40) : std::string(), 1);
    for (std::size_t i = 0; i < o.points.size() && i < 100; ++i) {
        const DailyOrderPoint &p = o.points[i];
        const DailyPointState &s = st.points[i];
        w.open("PKT", 1);
        w.field("OB", p.area.substr(0, 40), 2);
        // The planned time is a fraction of a day and gets its date from the order's day: day plus
        // 0.25 is six in the morning. PB below is the actual arrival and already a full date.
        if (p.arrival >= 0)
            w.field("TI", protocolDate(day + p.arrival), 2);
        if (p.departure >= 0)
            w.field("TO", protocolDate(day + p.departure), 2);
        w.field("DP", p.distanceKm, 2);
        if (s.arrival > 0)
            w.field("PB", protocolDate(s.arrival), 2);
        w.field("OM", s.skipped ? "1" : "0", 2);
        w.field("DS", s.km, 2);
        w.field("TS", s.minutes, 2);
        w.field("P1", fulfilment != o.points.end() && &p == &*fulfilment ? 1 : 0, 2);
        w.close("PKT", 1);
    }
    w.close("Z24");
}

} // namespace fleetsim
