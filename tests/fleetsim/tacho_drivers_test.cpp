// GetTachoDaneKierowcow, pinned against the protocol's description: 48-byte records (time at 0,
// SN at 8, the activity codes at 14 and 26, the previous week's driving at 16 and 28, the driver
// ids at 36 and 40), grouped by vehicle and day, and the same records interleaved on the switch.
// The activities are those of the tachograph word of the simulation's own events.
#include "FleetsimTestSupport.h"
#include "fleetsim/CardSlots.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace fleetsim;

namespace {

// One decoded record, holding only the fields the tests look at. It is filled by position in
// ask(), so swapping two members of the same type here would still compile and would quietly mix
// up their values.
struct Rec
{
    double time;
    std::int32_t sn, driver1, driver2;
    int code1, code2, value1, value2;
    // Orders by vehicle first and then by time, so a sorted reply no longer depends on the order
    // in which groups were sent.
    bool operator<(const Rec &o) const { return std::tie(sn, time) < std::tie(o.sn, o.time); }
};

// Sends one request and decodes the reply, keeping the records in stream order because the
// grouping checks depend on it. A refused request and a reply without records both give an empty
// vector; only the status tells them apart.
std::vector<Rec> ask(Backend &b, const std::string &session, const std::string &sns, double from,
                     double to, int *status = nullptr)
{
    const Answer a = b.handle(fstest::request(
            session, "GetTachoDaneKierowcow",
            {{"SN", sns}, {"OKRESOD", protocolDate(from)}, {"OKRESDO", protocolDate(to)}}));
    // Written before the early return below, so that callers see the code of a refused request
    // too.
    if (status)
        *status = a.status;
    std::vector<Rec> out;
    if (a.status != 200)
        return out;
    const auto body = inflateBytes(a.body);
    EXPECT_TRUE(body);
    for (const fstest::Record &r : fstest::splitStream(*body)) {
        EXPECT_EQ(r.length, 48);
        // Low byte first. The casts to unsigned matter where char is signed: byte 0xC8 would
        // otherwise widen to -56. Bytes 0x2C, 0x01 give 44 | 256 = 300.
        const auto u16 = [&](std::size_t o) {
            return int(std::uint8_t(r.bytes[o])) | int(std::uint8_t(r.bytes[o + 1])) << 8;
        };
        out.push_back({fstest::f64At(r.bytes, 0), fstest::i32At(r.bytes, 8),
                       fstest::i32At(r.bytes, 36), fstest::i32At(r.bytes, 40),
                       std::uint8_t(r.bytes[14]), std::uint8_t(r.bytes[26]), u16(16), u16(28)});
    }
    return out;
}

// Returns the index of the first matching vehicle, or -1 when the fleet has none, so callers must
// check it before using it as a position in vehicles().
int firstOfKind(const Backend &b, VehicleKind kind, bool twoDrivers)
{
    for (const VehicleSpec &v : b.fleet().vehicles())
        if (v.kind == kind && (!twoDrivers || v.drivers.size() > 1))
            return v.index;
    return -1;
}

} // namespace

TEST(TachoDrivers, RecordsOfTheTrucksTimelineGroupedByVehicleAndDay)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const int truck = firstOfKind(b, VehicleKind::Truck, false);
    const int van = firstOfKind(b, VehicleKind::Van, false);
    ASSERT_GE(truck, 0);
    ASSERT_GE(van, 0);
    const VehicleSpec &t = b.fleet().vehicles()[std::size_t(truck)];
    const double now = fstest::fixedNow();
    const int today = dayNumber(now);
    // With Monday counted as 1, a Tuesday is day 2 and gives today - 1, the Monday of the current
    // week. The period asked for starts one week earlier, so it always crosses a week boundary.
    const int monday = today - (dayOfWeekMonday1(today) - 1);
    const double from = monday - 7;

    // The van is asked for on purpose: the serial check below then shows that it adds no records.
    const std::vector<Rec> r = ask(
            b, s,
            std::to_string(t.sn) + "," + std::to_string(b.fleet().vehicles()[std::size_t(van)].sn),
            from, now);
    ASSERT_FALSE(r.empty());
    // one group per day, in time order: the days never go back
    for (std::size_t i = 1; i < r.size(); ++i) {
        EXPECT_EQ(r[i].sn, t.sn) << "a van has no tachograph";
        // Strictly greater, so two records at the same moment fail as well as a step back in time.
        EXPECT_GT(r[i].time, r[i - 1].time);
    }
    std::set<int> days;
    for (const Rec &x : r)
        days.insert(dayNumber(x.time));
    EXPECT_GE(days.size(), 8u) << "the working days of nine";

    // Two sums of seven days each: the week before the requested period, and the period's own
    // first week. Records before this Monday must carry the first sum, later ones the second.
    std::int64_t before = 0, last = 0;
    for (int d = monday - 14; d < monday - 7; ++d)
        before += b.fleet().truth(truck, d).drivingSeconds;
    for (int d = monday - 7; d < monday; ++d)
        last += b.fleet().truth(truck, d).drivingSeconds;
    // With no driving in that week, a field left at zero would pass the check below.
    ASSERT_GT(last, 0);
    for (const Rec &x : r) {
        EXPECT_GE(x.time, from);
        EXPECT_LE(x.time, now);
        // No driver in the first slot: the activity must be 0 too, and there is nobody whose
        // weekly driving could be compared.
        if (x.driver1 == 0) {
            EXPECT_EQ(x.code1, 0);
            continue;
        }
        EXPECT_EQ(x.driver1, t.drivers[0].id);
        // The field is in whole minutes with the remainder dropped: 7259 seconds are expected as
        // 120.
        EXPECT_EQ(x.value1, (x.time < monday ? before : last) / 60)
                << "the driving of the week before the record's week";
        if (t.drivers.size() > 1) {
            EXPECT_EQ(x.driver2, t.drivers[1].id);
            EXPECT_EQ(x.code2, 1);
        }
    }

    // the activities are the tachograph word of the events at the same moments
    std::vector<EventRecord> ev;
    // The window is the single day before this Monday, ending just under a second before midnight
    // so that it stays within that day.
    b.fleet().events(truck, monday - 1, monday - 1 + 0.99999, now, ev);
    ASSERT_FALSE(ev.empty());
    int compared = 0;
    for (const EventRecord &e : ev) {
        // Finds the first record later than the event; the one before it is the state in force at
        // that moment. This needs the records in time order. The 1e-9 of a day, under 0.1 ms, lets
        // a record at the event's own time count despite rounding.
        const auto it = std::upper_bound(r.begin(), r.end(), e.Czas + 1e-9,
                                         [](double v, const Rec &x) { return v < x.time; });
        if (it == r.begin())
            continue;
        const auto word = std::uint32_t(e.Id[3]);
        // Bits 16 to 18 hold the activity and bit 4 tells whether a card is in. A word of
        // 0x00030010 gives activity 3 with a card; without the card bit the record must show
        // activity 0 and no driver.
        const int act = int(word >> 16 & 7);
        const bool card = (word >> 4 & 1) != 0;
        EXPECT_EQ(std::prev(it)->code1, card ? act : 0) << e.Czas;
        EXPECT_EQ(std::prev(it)->driver1 != 0, card) << e.Czas;
        ++compared;
    }
    // Guards against the loop passing because nearly every event was skipped.
    EXPECT_GT(compared, 10);
}

TEST(TachoDrivers, TheInterleavingSwitchKeepsEveryRecord)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    std::string sns;
    for (const VehicleSpec &v : b.fleet().vehicles())
        if (v.kind == VehicleKind::Truck) {
            if (!sns.empty())
                sns += ',';
            sns += std::to_string(v.sn);
        }
    const double now = fstest::fixedNow();
    // Asked before the switch is set, on the same backend and for the same period, so the two
    // replies should differ only in order.
    std::vector<Rec> plain = ask(b, s, sns, now - 3, now);
    b.setTachoGroupsInterleaved(true);
    std::vector<Rec> mixed = ask(b, s, sns, now - 3, now);
    ASSERT_EQ(plain.size(), mixed.size());
    // some (vehicle, day) group comes again after another group
    std::set<std::pair<int, int>> closed;
    std::pair<int, int> current{-1, -1};
    bool again = false;
    for (const Rec &x : mixed) {
        const std::pair<int, int> g{x.sn, dayNumber(x.time)};
        // For groups A, B, A: on reaching B, A is put into closed, so the second A is found there
        // and sets again. The starting pair of -1 matches no real group and only makes the first
        // record open one.
        if (g != current) {
            if (closed.count(g))
                again = true;
            closed.insert(current);
            current = g;
        }
    }
    EXPECT_TRUE(again);
    std::sort(plain.begin(), plain.end());
    std::sort(mixed.begin(), mixed.end());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(plain[i].time, mixed[i].time);
}

TEST(TachoDrivers, BadRequests)
{
    Backend b(fstest::options(4));
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const double now = fstest::fixedNow();
    int status = 0;
    // A serial that is no number, a period that ends before it starts and one of a hundred days
    // each get 207. An unknown but well-formed serial is no error: it gets 200 and no records.
    ask(b, s, "x,1", now - 1, now, &status);
    EXPECT_EQ(status, 207);
    ask(b, s, "1", now, now - 1, &status);
    EXPECT_EQ(status, 207);
    ask(b, s, "1", now - 100, now, &status);
    EXPECT_EQ(status, 207);
    EXPECT_TRUE(ask(b, s, "999999", now - 1, now, &status).empty()) << "an unknown vehicle";
    EXPECT_EQ(status, 200);
}

TEST(TachoDrivers, LoggerReadingsAndWorkingTimeStatesCarryTheDriversFigures)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const double now = fstest::fixedNow();
    const Answer a = b.handle(fstest::request(s, "PrzeslijOstatniePomiaryLogKier"));
    ASSERT_EQ(a.status, 200);
    const auto body = inflateBytes(a.body);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->size() % 204, 0u);
    int named = 0;
    for (std::size_t at = 0; at < body->size(); at += 204) {
        const std::string r = body->substr(at, 204);
        EXPECT_EQ(fstest::i32At(r, 0), 7);
        const VehicleSpec *v = b.fleet().bySn(fstest::i32At(r, 4));
        ASSERT_NE(v, nullptr);
        const std::string area = r.substr(16, 169);
        const auto u8 = [&](std::size_t o) {
            return int(std::uint8_t(area[o]));
        };
        // the items by the catalogue's sizes: 35 and 36 of 2 bytes, 37, 67 and 68 of 6
        std::map<int, std::size_t> items;
        // The area's first byte is the offset where the items end, and they start at 16. Each is
        // an id byte plus its data, so an item 35 at 16 puts the next one at 19, while the 6-byte
        // ones advance by 7.
        for (std::size_t p = 16; p < std::size_t(u8(0));) {
            const int id = u8(p);
            items[id] = p;
            p += 1 + std::size_t(id == 35 || id == 36 ? 2 : 6);
        }
        if (!items.count(35))
            continue;
        ++named;
        EXPECT_EQ(v->kind, VehicleKind::Truck);
        const std::size_t p35 = items[35];
        // High byte first, unlike the minute counts below, and only the low 16 bits of the id:
        // 70000 would appear as 4464.
        EXPECT_EQ(u8(p35 + 1) << 8 | u8(p35 + 2), v->drivers[0].id & 0xFFFF);
        const DrivingTally t = b.fleet().drivingTally(v->index, now);
        // at() throws if an item is missing, so a record that names a driver must carry both of
        // these; operator[] would quietly give offset 0.
        const std::size_t p37 = items.at(37), p67 = items.at(67);
        EXPECT_EQ(u8(p37 + 3) | u8(p37 + 4) << 8, t.twoWeeksSeconds / 60);
        EXPECT_EQ(u8(p67 + 1) | u8(p67 + 2) << 8, t.sinceBreakSeconds / 60);
        EXPECT_EQ(items.count(36), std::size_t(v->drivers.size() > 1));
    }
    EXPECT_GT(named, 0) << "a truck is on the road on Tuesday afternoon";

    const Answer st
            = b.handle("\r\n<ROZKAZ>GetRAWSumyTacho</ROZKAZ>\r\n<IDSESJI>" + s + "</IDSESJI>");
    const auto states = inflateBytes(st.body);
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size() % 248, 0u);
    int drivingVans = 0;
    for (std::size_t at = 0; at < states->size(); at += 248) {
        const std::string r = states->substr(at, 248);
        const VehicleSpec *v = b.fleet().bySn(fstest::i32At(r, 108));
        ASSERT_NE(v, nullptr);
        // the state stands at the vehicle's last event; the day is the driver's up to then
        const double stamp = fstest::f64At(r, 120);
        const auto last = b.fleet().currentEvent(v->index, now);
        ASSERT_TRUE(last);
        EXPECT_DOUBLE_EQ(stamp, last->Czas);
        const DayTruth today = b.fleet().truth(v->index, dayNumber(stamp));
        // A first ignition later than the state's time means the day had not begun by then, so its
        // start cannot be expected in the record.
        const bool startedToday = today.working && today.firstIgnition <= stamp;
        if (startedToday) {
            EXPECT_DOUBLE_EQ(fstest::f64At(r, 128), today.firstIgnition);
        }
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(fstest::i32At(r, 176 + 4 * std::size_t(k)), 0);

        // the day's parts: the driver's activities from the day's start up to the state, adding
        // up to the time between them and never to more than a day
        SCOPED_TRACE(v->name);
        const double start = fstest::f64At(r, 128);
        const double rest = fstest::f64At(r, 136), availability = fstest::f64At(r, 144);
        const double work = fstest::f64At(r, 152), driving = fstest::f64At(r, 160);
        for (double part : {rest, availability, work, driving})
            EXPECT_GE(part, 0);
        const double sum = rest + availability + work + driving;
        EXPECT_LE(sum, 1.0 + 1e-9);
        // a crew truck's co-driver follows its driver (slot 2)
        const int slot = v->drivers.size() > 1 && fstest::i32At(r, 0) == v->drivers[1].id ? 1 : 0;
        EXPECT_EQ(fstest::i32At(r, 0), v->drivers[std::size_t(slot)].id);
        const DriverActivity activity = slotActivityAt(b.fleet(), v->index, slot, stamp);
        EXPECT_EQ(fstest::i32At(r, 116), activity.activity);
        // the break he is in: the rest since its start
        EXPECT_NEAR(fstest::f64At(r, 168), activity.activity == 0 ? stamp - activity.since : 0,
                    1e-9);
        // No day start in the record: every part must then be zero, as none may be negative.
        if (start <= 0) {
            EXPECT_EQ(sum, 0);
            continue;
        }
        // Times are in days, so the tolerance is two seconds. A day started 1.5 days before the
        // state is capped at 1.0, and the window for the expected activities below is cut at the
        // same point.
        EXPECT_NEAR(sum, std::min(stamp - start, 1.0), 2.0 / 86400);
        EXPECT_LE(driving, stamp - start);
        const ActivitySeconds truth = slotActivitySeconds(b.fleet(), v->index, slot, start,
                                                          std::min(stamp, start + 1.0));
        EXPECT_NEAR(driving * 86400, double(truth.driving), 0.5);
        EXPECT_NEAR(work * 86400, double(truth.work), 0.5);
        EXPECT_NEAR(rest * 86400, double(truth.rest), 0.5);
        EXPECT_NEAR(availability * 86400, double(truth.availability), 0.5);
        // The tally is kept by vehicle and not by slot, so only the first driver can be compared
        // with it.
        if (slot == 1)
            continue;
        // the same driving as the tally of the day's drives the logger items come from
        if (startedToday) {
            EXPECT_NEAR(driving * 86400,
                        double(b.fleet().drivingTally(v->index, stamp).todaySeconds), 1.0);
            // Adds 1 for a van with driving time, which shows that these states cover vehicles
            // without tachograph records too.
            drivingVans += v->kind == VehicleKind::Van && driving > 0;
        }
    }
    EXPECT_GT(drivingVans, 0) << "vans have driven on Tuesday afternoon";
}
