// GetTachoDaneKierowcow, pinned against the protocol's description: 48-byte records (time at 0,
// SN at 8, the activity codes at 14 and 26, the previous week's driving at 16 and 28, the driver
// ids at 36 and 40), grouped by vehicle and day, and the same records interleaved on the switch.
// The activities are those of the tachograph word of the simulation's own events.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace fleetsim;

namespace {

struct Rec
{
    double time;
    std::int32_t sn, driver1, driver2;
    int code1, code2, value1, value2;
    bool operator<(const Rec &o) const { return std::tie(sn, time) < std::tie(o.sn, o.time); }
};

std::vector<Rec> ask(Backend &b, const std::string &session, const std::string &sns, double from,
                     double to, int *status = nullptr)
{
    const Answer a = b.handle(fstest::request(session, "GetTachoDaneKierowcow",
                                              {{"SN", sns},
                                               {"OKRESOD", protocolDate(from)},
                                               {"OKRESDO", protocolDate(to)}}));
    if (status)
        *status = a.status;
    std::vector<Rec> out;
    if (a.status != 200)
        return out;
    const auto body = inflateBytes(a.body);
    EXPECT_TRUE(body);
    for (const fstest::Record &r : fstest::splitStream(*body)) {
        EXPECT_EQ(r.length, 48);
        const auto u16 = [&](std::size_t o) {
            return int(std::uint8_t(r.bytes[o])) | int(std::uint8_t(r.bytes[o + 1])) << 8;
        };
        out.push_back({fstest::f64At(r.bytes, 0), fstest::i32At(r.bytes, 8),
                       fstest::i32At(r.bytes, 36), fstest::i32At(r.bytes, 40),
                       std::uint8_t(r.bytes[14]), std::uint8_t(r.bytes[26]), u16(16), u16(28)});
    }
    return out;
}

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
    const int monday = today - (dayOfWeekMonday1(today) - 1);
    const double from = monday - 7;

    const std::vector<Rec> r = ask(b, s, std::to_string(t.sn) + "," + std::to_string(
                                                  b.fleet().vehicles()[std::size_t(van)].sn),
                                   from, now);
    ASSERT_FALSE(r.empty());
    // one group per day, in time order: the days never go back
    for (std::size_t i = 1; i < r.size(); ++i) {
        EXPECT_EQ(r[i].sn, t.sn) << "a van has no tachograph";
        EXPECT_GT(r[i].time, r[i - 1].time);
    }
    std::set<int> days;
    for (const Rec &x : r)
        days.insert(dayNumber(x.time));
    EXPECT_GE(days.size(), 8u) << "the working days of nine";

    std::int64_t before = 0, last = 0;
    for (int d = monday - 14; d < monday - 7; ++d)
        before += b.fleet().truth(truck, d).drivingSeconds;
    for (int d = monday - 7; d < monday; ++d)
        last += b.fleet().truth(truck, d).drivingSeconds;
    ASSERT_GT(last, 0);
    for (const Rec &x : r) {
        EXPECT_GE(x.time, from);
        EXPECT_LE(x.time, now);
        if (x.driver1 == 0) {
            EXPECT_EQ(x.code1, 0);
            continue;
        }
        EXPECT_EQ(x.driver1, t.drivers[0].id);
        EXPECT_EQ(x.value1, (x.time < monday ? before : last) / 60)
                << "the driving of the week before the record's week";
        if (t.drivers.size() > 1) {
            EXPECT_EQ(x.driver2, t.drivers[1].id);
            EXPECT_EQ(x.code2, 1);
        }
    }

    // the activities are the tachograph word of the events at the same moments
    std::vector<EventRecord> ev;
    b.fleet().events(truck, monday - 1, monday - 1 + 0.99999, now, ev);
    ASSERT_FALSE(ev.empty());
    int compared = 0;
    for (const EventRecord &e : ev) {
        const auto it = std::upper_bound(r.begin(), r.end(), e.Czas + 1e-9,
                                         [](double v, const Rec &x) { return v < x.time; });
        if (it == r.begin())
            continue;
        const auto word = std::uint32_t(e.Id[3]);
        const int act = int(word >> 16 & 7);
        const bool card = (word >> 4 & 1) != 0;
        EXPECT_EQ(std::prev(it)->code1, card ? act : 0) << e.Czas;
        EXPECT_EQ(std::prev(it)->driver1 != 0, card) << e.Czas;
        ++compared;
    }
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
    ask(b, s, "x,1", now - 1, now, &status);
    EXPECT_EQ(status, 207);
    ask(b, s, "1", now, now - 1, &status);
    EXPECT_EQ(status, 207);
    ask(b, s, "1", now - 100, now, &status);
    EXPECT_EQ(status, 207);
    EXPECT_TRUE(ask(b, s, "999999", now - 1, now, &status).empty()) << "an unknown vehicle";
    EXPECT_EQ(status, 200);
}
