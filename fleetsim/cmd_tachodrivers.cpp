// GetTachoDaneKierowcow: the drivers' tachograph activity records of the trucks, from each truck's
// simulated activity timeline (the one behind the tachograph word of its events). One 48-byte
// record per activity change: the time at 0, the SN at 8, card slot 1 at 12..23 (activity code at
// 14, the driver's driving of the week before the record's week in minutes at 16), slot 2 at
// 24..35 (code at 26, value at 28), the driver ids at 36 and 40. The answer comes in groups by
// vehicle and day, each length-prefixed and deflated.
#include "fleetsim/Backend.h"
#include "fleetsim/Bytes.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace fleetsim {

namespace {

constexpr int kMaxDays = 62;

// The minutes the driver drove in the week that starts on the Monday, on whichever truck he drove.
std::int32_t weekDrivingMinutes(const FleetModel &fleet, std::int32_t driver, int monday,
                                std::map<std::pair<std::int32_t, int>, std::int32_t> &cache)
{
    const auto f = cache.find({driver, monday});
    if (f != cache.end())
        return f->second;
    std::int64_t s = 0;
    for (const DriverStint &st : fleet.driverStints(driver, monday, monday + 6))
        s += fleet.truth(st.vehicleIndex, st.day).drivingSeconds;
    const auto m = std::int32_t(s / 60);
    cache.emplace(std::make_pair(driver, monday), m);
    return m;
}

Answer driverTachoData(CommandContext &ctx)
{
    const auto list = ctx.request.tag("SN");
    if (!list)
        throw BadRequest{"Brak parametru SN"};
    const std::vector<std::int32_t> sns = serialList(*list, "SN");
    double from = ctx.requiredDate("OKRESOD");
    double to = ctx.requiredDate("OKRESDO");
    if (to < from)
        throw BadRequest{"OKRESDO przed OKRESOD"};
    if (std::floor(to) - std::floor(from) >= kMaxDays)
        throw BadRequest{"Za długi okres (najwyżej 62 dni)"};
    to = std::min(to, ctx.now);
    const FleetModel &fleet = ctx.backend.fleet();

    std::vector<std::vector<std::string>> groups; // the records of each (vehicle, day)
    if (ctx.backend.clipToAccount(*ctx.account, from, to) && from <= to) {
        for (std::int32_t sn : sns) {
            const VehicleSpec *v = ctx.account->seesVehicle(sn) ? fleet.bySn(sn) : nullptr;
            if (!v)
                continue;
            std::map<std::pair<std::int32_t, int>, std::int32_t> weeks;
            std::vector<ActivityChange> timeline;
            // the day before the period too: a tour through the night carries its changes over
            for (int d = dayNumber(from) - 1; d <= dayNumber(to); ++d)
                for (const ActivityChange &c : fleet.activityTimeline(v->index, d))
                    if (timeline.empty() || c.time > timeline.back().time)
                        timeline.push_back(c);
            int groupDay = -1;
            for (const ActivityChange &c : timeline) {
                if (c.time < from || c.time > to)
                    continue;
                const int day = dayNumber(c.time);
                if (day != groupDay) {
                    groups.emplace_back();
                    groupDay = day;
                }
                const int monday = day - (dayOfWeekMonday1(day) - 1);
                RecordWriter r(48);
                r.f64(0, c.time).le32(8, sn);
                if (c.driverOn) {
                    r.u8(14, unsigned(c.activity1))
                            .le16(16, weekDrivingMinutes(fleet, c.driver, monday - 7, weeks))
                            .le32(36, c.driver);
                }
                if (c.coDriverOn) // the co-driver never drives in the simulation
                    r.u8(26, 1).le16(28, 0).le32(40, c.coDriver);
                groups.back().push_back(r.bytes());
            }
        }
    }

    std::string data;
    std::size_t n = 0;
    if (ctx.backend.tachoGroupsInterleaved()) {
        // one record of each group in turn: every group comes back after the others
        for (std::size_t i = 0;; ++i) {
            bool any = false;
            for (const auto &g : groups)
                if (i < g.size()) {
                    appendLengthPrefixed(data, g[i]);
                    ++n;
                    any = true;
                }
            if (!any)
                break;
        }
    } else {
        for (const auto &g : groups)
            for (const auto &r : g) {
                appendLengthPrefixed(data, r);
                ++n;
            }
    }
    Answer a;
    a.body = deflateBytes(data, 1);
    a.note = std::to_string(n) + " rekordów";
    return a;
}

// Six value bytes written as they lie in the item (the area writes values most significant first).
std::uint64_t sixBytes(std::initializer_list<int> b)
{
    std::uint64_t v = 0;
    for (int x : b)
        v = v << 8 | std::uint64_t(x & 0xFF);
    return v;
}

// The timeline's state at a moment: the last change at or before it (nullptr before the first).
const ActivityChange *stateAt(const std::vector<ActivityChange> &t, double when)
{
    const ActivityChange *last = nullptr;
    for (const ActivityChange &c : t) {
        if (c.time > when)
            break;
        last = &c;
    }
    return last;
}

} // namespace

std::string driverLoggerReading(const FleetModel &fleet, int vi, double now)
{
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    RecordWriter r(204);
    r.le32(0, 7).le32(4, v.sn);
    DataItemArea area;
    std::vector<ActivityChange> timeline;
    for (int d = dayNumber(now) - 1; d <= dayNumber(now); ++d)
        for (const ActivityChange &c : fleet.activityTimeline(vi, d))
            if (timeline.empty() || c.time > timeline.back().time)
                timeline.push_back(c);
    const ActivityChange *c = stateAt(timeline, now);
    if (c && c->driverOn) {
        const DrivingTally t = fleet.drivingTally(vi, now);
        const int twoWeeks = int(t.twoWeeksSeconds / 60);
        const int sinceBreak = int(t.sinceBreakSeconds / 60);
        const int activity = int(std::floor((now - c->time) * 1440.0));
        area.add(35, std::uint64_t(c->driver & 0xFFFF));
        if (c->coDriverOn)
            area.add(36, std::uint64_t(c->coDriver & 0xFFFF));
        // 16-bit values low byte first: bytes 3-4 the driver, 5-6 the co-driver (who never drives)
        area.add(37, sixBytes({0, 0, twoWeeks, twoWeeks >> 8, 0, 0}));
        // continuous driving at 1-2, the current activity's length at 5-6
        area.add(67, sixBytes({sinceBreak, sinceBreak >> 8, 0, 0, activity, activity >> 8}));
        if (c->coDriverOn)
            area.add(68, sixBytes({0, 0, 0, 0, activity, activity >> 8}));
    }
    std::string bytes = r.bytes();
    bytes.replace(16, DataItemArea::kSize, area.bytes());
    return bytes;
}

double driverDayStart(const FleetModel &fleet, int vi, double now)
{
    for (int d = dayNumber(now); d > dayNumber(now) - 14 && d >= FleetModel::kStartDay; --d) {
        const DayTruth t = fleet.truth(vi, d);
        if (t.working && t.firstIgnition > 0 && t.firstIgnition <= now)
            return t.firstIgnition;
    }
    return 0;
}

void registerDriverTachoCommands(CommandTable &table)
{
    table.add("GetTachoDaneKierowcow", driverTachoData);
}

} // namespace fleetsim
