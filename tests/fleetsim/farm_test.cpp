// The simulated farms: the same seed gives the same farms and days, the fleet is the same with the
// farms as without them, the machines work inside their fields and outside the cut-outs, the
// events' area marks find the sessions' stays, and the farm areas and implements carry what the
// client reads from them.
#include "FleetsimTestSupport.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace fleetsim;

namespace {

// The thresholds in these tests, such as more than 30 sessions or more than 5 RFID sessions, are
// met by what this seed generates. Another seed may need other numbers.
constexpr std::uint32_t kFarmTestSeed = 7;
// The ordinary vehicles only. Farm machines are added on top of these six when the fleet is made
// with farms.
constexpr int kFarmTestVehicles = 6;

// Day numbers are what FleetModel::day and truth take, and consecutive dates differ by 1, so tests
// can add to the result or loop over it.
int farmTestDay(int y, int m, int d)
{
    return dayNumber(dateTimeFrom(y, m, d));
}

// Joins the encoded records of a day so that two days can be compared as one string. A difference
// in any field the binary form carries shows up, as does a different number of events.
std::string farmTestBytes(const VehicleDay &vd)
{
    std::string s;
    for (const EventRecord &e : vd.events) {
        const auto b = encodeEventRecord(e);
        s.append(reinterpret_cast<const char *>(b.data()), b.size());
    }
    return s;
}

// Returns the value of the first line with the tag, or an empty string when there is none. Callers
// that pass the result to std::stoi therefore get an exception, and a failed test, for a missing
// number.
std::string farmTestTag(const std::vector<std::string> &lines, const std::string &tag)
{
    for (const std::string &l : lines) {
        std::string t;
        std::string_view v;
        if (fieldOf(l, t, v) && t == tag)
            return std::string(v);
    }
    return {};
}

std::vector<std::string> farmTestSplit(const std::string &s, char c)
{
    // Starting with one empty part keeps empty pieces: "a||b" gives "a", "" and "b", and an empty
    // string gives one empty part. The callers check the count before they index.
    std::vector<std::string> out(1);
    for (char ch : s)
        if (ch == c)
            out.emplace_back();
        else
            out.back() += ch;
    return out;
}

// The farm machines' indexes in a fleet made with the farms.
std::vector<int> farmTestMachines(const FleetModel &fleet)
{
    std::vector<int> out;
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.kind == VehicleKind::Farm)
            out.push_back(v.index);
    return out;
}

// Each test gets its own fleet with farms and its own tables holding only what the farms seed, so
// nothing carries over from one test to the next.
struct FarmTestFixture : ::testing::Test
{
    FleetModel fleet{kFarmTestSeed, kFarmTestVehicles, true};
    AccountTables tables;
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests below use
        // fleet.farm() without checking it again.
        ASSERT_NE(fleet.farm(), nullptr);
        ASSERT_TRUE(fleet.farm()->seedTables(tables, dateTimeFrom(2025, 3, 1, 8)));
    }
    // The work days of the season's first weeks, each machine's.
    std::vector<std::pair<int, int>> workDays(int from, int to) const
    {
        // Pairs of vehicle index and day number, with both ends of the range included. Days on
        // which a machine stood idle are left out, so a test that loops over the result should
        // also check that enough was found.
        std::vector<std::pair<int, int>> out;
        for (int vi : farmTestMachines(fleet))
            for (int d = from; d <= to; ++d)
                if (fleet.truth(vi, d).working)
                    out.push_back({vi, d});
        return out;
    }
};

} // namespace

// Two models built alike must agree on fields and on the bytes of every day compared. A third with
// the next seed shows that the seed is really used.
TEST(FarmSimulation, TheSameSeedGivesTheSameFarmsFieldsAndDays)
{
    FleetModel a{kFarmTestSeed, kFarmTestVehicles, true}, b{kFarmTestSeed, kFarmTestVehicles, true};
    ASSERT_EQ(a.farm()->fields().size(), b.farm()->fields().size());
    for (std::size_t i = 0; i < a.farm()->fields().size(); ++i) {
        const FarmField &fa = a.farm()->fields()[i], &fb = b.farm()->fields()[i];
        EXPECT_EQ(fa.key, fb.key);
        ASSERT_EQ(fa.outline.size(), fb.outline.size());
        for (std::size_t k = 0; k < fa.outline.size(); ++k) {
            EXPECT_EQ(fa.outline[k].lat, fb.outline[k].lat);
            EXPECT_EQ(fa.outline[k].lon, fb.outline[k].lon);
        }
        EXPECT_EQ(fa.cutOuts.size(), fb.cutOuts.size());
    }
    const std::vector<int> machines = farmTestMachines(a);
    ASSERT_GE(machines.size(), 3u);
    // days asked in a different order on the second model, after a long jump
    const int d0 = farmTestDay(2025, 4, 7);
    // The second model is asked for the last day first, the first model in calendar order. If a
    // day depended on which days were asked before it, the bytes below would differ.
    for (int k = 4; k >= 0; --k)
        for (int vi : machines)
            b.day(vi, d0 + k);
    for (int vi : machines)
        for (int k = 0; k < 5; ++k) {
            const auto da = a.day(vi, d0 + k), db = b.day(vi, d0 + k);
            EXPECT_EQ(farmTestBytes(*da), farmTestBytes(*db)) << vi << " " << k;
            ASSERT_EQ(da->truth.workSessions.size(), db->truth.workSessions.size());
        }
    // another seed, other fields
    FleetModel c{kFarmTestSeed + 1, kFarmTestVehicles, true};
    // One coordinate is enough here, as it only has to show that another seed moves the fields.
    EXPECT_NE(a.farm()->fields()[0].outline[0].lat, c.farm()->fields()[0].outline[0].lat);
}

// Adding farms must leave the rest of the simulation alone. The test compares a fleet with and
// without them: the vehicles, their days byte for byte and the odometers, and then the demo
// account of a server that has the farms off.
TEST(FarmSimulation, WithTheFarmsTheFleetKeepsItsVehiclesDaysAndAreas)
{
    FleetModel without{kFarmTestSeed, kFarmTestVehicles},
            with{kFarmTestSeed, kFarmTestVehicles, true};
    EXPECT_EQ(without.farm(), nullptr);
    ASSERT_EQ(without.vehicles().size(), static_cast<std::size_t>(kFarmTestVehicles));
    ASSERT_GT(with.vehicles().size(), without.vehicles().size());
    // The ordinary vehicles keep their places at the front of the list, so one index means the
    // same vehicle in both fleets. The day comparison further down relies on that.
    for (std::size_t i = 0; i < without.vehicles().size(); ++i) {
        const VehicleSpec &a = without.vehicles()[i], &b = with.vehicles()[i];
        EXPECT_EQ(a.index, b.index);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.sn, b.sn);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kind, b.kind);
    }
    // Everything after the ordinary vehicles has to be a farm machine. bySn is compared by
    // address, so it must return the very entry of the list and not merely one that looks the
    // same.
    for (std::size_t i = without.vehicles().size(); i < with.vehicles().size(); ++i) {
        const VehicleSpec &m = with.vehicles()[i];
        EXPECT_EQ(m.kind, VehicleKind::Farm);
        EXPECT_EQ(with.bySn(m.sn), &m);
        EXPECT_EQ(without.bySn(m.sn), nullptr);
    }
    // the fleet's days, over a stretch with the counter restart and a winter and a summer week
    std::vector<int> days;
    // Two full weeks, from 13 January and from 7 July. With the day of the counter restart that
    // makes 15 days for each of the six vehicles.
    for (int d = 0; d < 7; ++d) {
        days.push_back(farmTestDay(2025, 1, 13) + d);
        days.push_back(farmTestDay(2025, 7, 7) + d);
    }
    days.push_back(without.counterRestart().day);
    for (int vi = 0; vi < kFarmTestVehicles; ++vi)
        for (int d : days) {
            EXPECT_EQ(farmTestBytes(*without.day(vi, d)), farmTestBytes(*with.day(vi, d)))
                    << vi << " " << d;
            EXPECT_EQ(without.odometerAtDayStart(vi, d), with.odometerAtDayStart(vi, d));
        }

    // the demo account's areas and tables: with the switch off only the fleet's own
    Options off = fstest::options(kFarmTestVehicles, kFarmTestSeed);
    off.demoTables = true;
    Backend b{off};
    ASSERT_TRUE(b.init());
    AccountTables expected;
    // The expected tables come straight from the fleet without farms, so a farm area that slipped
    // into the server's account would make the two area maps differ.
    seedDemoTables(expected, without, fstest::fixedNow());
    const AccountTables got = b.tables().snapshot(AccountStore::kDemoLogin);
    EXPECT_EQ(got.areas, expected.areas);
    // Virtual inputs and components reach the demo account only with the farms, so these kinds
    // must be absent.
    EXPECT_EQ(got.kinds.count(kVirtualInputKind), 0u);
    EXPECT_EQ(got.kinds.count(kComponentKind), 0u);
    EXPECT_EQ(b.fleet().vehicles().size(), static_cast<std::size_t>(kFarmTestVehicles));
}

// The fingerprint of the fleet's days, its vehicle list and a new demo account's tables as the
// emulator made them before the farms existed (12 vehicles of seed 7, 20 days from 2025-06-02):
// with the switch off they stay those bytes. A deliberate change of the fleet's simulation
// changes it too.
TEST(FarmSimulation, WithTheSwitchOffTheFleetAndTheDemoAccountAreTheLandedOnes)
{
    // Takes the hash so far and returns it with more bytes mixed in, so the pieces form one chain.
    // Bytes are read as unsigned char, since a negative char would spread its sign over the upper
    // bits. The multiplication is meant to wrap at 64 bits.
    const auto fnv = [](std::uint64_t h, std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return h;
    };
    // The start value and the order in which the parts are fed in belong to the fingerprint as
    // much as the data does. Changing either changes the result even when the simulation is the
    // same.
    std::uint64_t h = 1469598103934665603ull;
    FleetModel f{kFarmTestSeed, 12};
    const int d0 = farmTestDay(2025, 6, 2);
    // Vehicle by vehicle, 12 times 20 days, so 240 days go into the hash before any answer of the
    // server.
    for (int vi = 0; vi < 12; ++vi)
        for (int d = d0; d < d0 + 20; ++d)
            h = fnv(h, farmTestBytes(*f.day(vi, d)));
    Options o = fstest::options(12, kFarmTestSeed);
    o.demoTables = true;
    Backend b{o};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    // Only the body of the answer is hashed. The session text from the login is used for the
    // request but does not enter the fingerprint directly.
    h = fnv(h, b.process(fstest::request(s, "PobierzDostepnePojazdy")).body);
    const AccountTables t = b.tables().snapshot(AccountStore::kDemoLogin);
    // Area ids, kinds and record ids are not hashed themselves; only the lines are, in the order
    // the containers give them. A changed order therefore counts as a change too.
    for (const auto &[id, lines] : t.areas)
        for (const std::string &l : lines)
            h = fnv(h, l);
    for (const auto &[kind, records] : t.kinds)
        for (const auto &[xid, r] : records)
            for (const std::string &l : r.lines)
                h = fnv(h, l);
    // A mismatch says that something differs, but not what. The test before this one compares days
    // and tables piece by piece and is the better place to look for the cause.
    EXPECT_EQ(h, 0x811f657dfa0078ecull);
}

// Checks the positions a machine reports while it works against the geometry of the field its
// session names.
TEST_F(FarmTestFixture, WorkingPositionsLieInsideTheFieldAndOutsideItsCutOuts)
{
    const auto days = workDays(farmTestDay(2025, 4, 1), farmTestDay(2025, 5, 20));
    ASSERT_GT(days.size(), 30u);
    int sessions = 0, checked = 0, withCutOuts = 0;
    for (const auto &[vi, d] : days) {
        const auto vd = fleet.day(vi, d);
        for (const WorkSessionTruth &w : vd->truth.workSessions) {
            // The session carries only the field's id, so the outline has to be looked up. ASSERT
            // is needed because the pointer is used right after.
            const FarmField *field = fleet.farm()->fieldById(w.fieldId);
            ASSERT_NE(field, nullptr) << vi << " " << d;
            ++sessions;
            // Counts sessions on fields that have cut-outs. Without at least one of them the inner
            // check below would never run.
            withCutOuts += field->cutOuts.empty() ? 0 : 1;
            EXPECT_GT(w.end, w.start);
            EXPECT_GT(w.coveredM2, 0);
            for (const EventRecord &e : vd->events) {
                // Events outside the session, on the way or at the yard, may be anywhere. Both the
                // first and the last event of the session are checked.
                if (e.Czas < w.start || e.Czas > w.end)
                    continue;
                ++checked;
                // insidePolygon takes latitude before longitude, so Szerokosc goes first and
                // Dlugosc second.
                EXPECT_TRUE(insidePolygon(field->outline, e.Szerokosc, e.Dlugosc))
                        << vi << " " << d << " " << protocolDate(e.Czas);
                for (const auto &cut : field->cutOuts)
                    EXPECT_FALSE(insidePolygon(cut, e.Szerokosc, e.Dlugosc))
                            << vi << " " << d << " " << protocolDate(e.Czas);
            }
        }
    }
    // These lower bounds keep the test from passing because its loops found nothing to check.
    EXPECT_GT(sessions, 30);
    EXPECT_GT(withCutOuts, 0);
    EXPECT_GT(checked, 1000);
}

// Builds the day's stays twice, once from the area marks of the events and once from the
// simulation's sessions, and expects the same fields with the same start and end times.
TEST_F(FarmTestFixture, TheEventsAreaMarksNameTheFieldExactlyDuringTheSessions)
{
    // The marker reads the areas from the seeded tables and not from the FarmField objects, so the
    // areas as written for the client are tested as well.
    const AreaMarker marker = AreaMarker::fromTables(tables);
    // Holds the ids of fields and cut-outs together. A machine inside a cut-out would thus show up
    // as a second farm area, or as a stay on an id that no session has.
    std::set<std::int32_t> farmAreas;
    for (const FarmField &f : fleet.farm()->fields()) {
        farmAreas.insert(f.areaId);
        farmAreas.insert(f.cutOutIds.begin(), f.cutOutIds.end());
    }
    int stays = 0;
    for (const auto &[vi, d] : workDays(farmTestDay(2025, 6, 2), farmTestDay(2025, 7, 10))) {
        const auto vd = fleet.day(vi, d);
        // the stays the marks give: runs of events marked with one field
        struct Stay
        {
            std::int32_t field;
            double start, end;
        };
        std::vector<Stay> fromMarks;
        // The loop must go by reference, because the address of e is used below to reach the event
        // before it.
        for (const EventRecord &e : vd->events) {
            std::int32_t field = 0;
            for (std::int32_t id : marker.marksOf(e).areas)
                if (farmAreas.count(id)) {
                    EXPECT_EQ(field, 0) << "two farm areas at " << protocolDate(e.Czas);
                    field = id;
                }
            // An unmarked event adds nothing, and that is what ends a stay: the next marked event
            // no longer follows directly on the stay's last one.
            if (field == 0)
                continue;
            // The stay grows only if the previous event was its end. Events at 10:00 and 10:05
            // with a mark, 10:10 without and 10:15 with one give two stays, 10:00 to 10:05 and
            // 10:15 to 10:15. For the day's first event the list is empty, so the step back before
            // the array is never evaluated.
            if (!fromMarks.empty() && fromMarks.back().field == field
                && fromMarks.back().end == (&e - 1)->Czas)
                fromMarks.back().end = e.Czas;
            else
                fromMarks.push_back({field, e.Czas, e.Czas});
        }
        // the sessions one after the other on one field make one stay
        std::vector<Stay> fromTruth;
        for (const WorkSessionTruth &w : vd->truth.workSessions) {
            // Two sessions on one field are joined unless an event strictly between them lies
            // outside the outline. The marks cannot tell such sessions apart, for example when
            // only the implement was changed on the field.
            if (!fromTruth.empty() && fromTruth.back().field == w.fieldId
                && std::none_of(vd->events.begin(), vd->events.end(), [&](const EventRecord &e) {
                       return e.Czas > fromTruth.back().end && e.Czas < w.start
                              && !insidePolygon(fleet.farm()->fieldById(w.fieldId)->outline,
                                                e.Szerokosc, e.Dlugosc);
                   }))
                fromTruth.back().end = w.end;
            else
                fromTruth.push_back({w.fieldId, w.start, w.end});
        }
        // Fatal, because the loop below indexes both lists with one counter.
        ASSERT_EQ(fromMarks.size(), fromTruth.size()) << vi << " " << d;
        for (std::size_t i = 0; i < fromMarks.size(); ++i) {
            EXPECT_EQ(fromMarks[i].field, fromTruth[i].field);
            // The times can be compared exactly, since a session starts and ends at the time of an
            // event.
            EXPECT_EQ(fromMarks[i].start, fromTruth[i].start);
            EXPECT_EQ(fromMarks[i].end, fromTruth[i].end);
            ++stays;
        }
    }
    EXPECT_GT(stays, 20);
}

// Sorts the seeded areas into fields, cut-outs and plain ones by their R1 text, then checks that
// fields and cut-outs fit together and that the geometry stays in its limits.
TEST_F(FarmTestFixture, TheFarmAreasCarryValidFieldAndCutOutMarks)
{
    std::map<std::string, std::pair<std::int32_t, int>> fields; // key -> id, cut-outs declared
    std::map<std::string, std::set<int>> cuts;                  // key -> numbers
    int plain = 0;
    for (const auto &[id, lines] : tables.areas) {
        const std::string r1 = farmTestTag(lines, "R1");
        // Only the lowest bit of L1 is looked at, so other bits may be set.
        EXPECT_EQ(std::stoi(farmTestTag(lines, "L1")) & 1, 1) << id; // on the server
        EXPECT_EQ(farmTestTag(lines, "IDSRV"), std::to_string(id));
        // rfind with position 0 tests for a prefix. The whole text has three parts split by bars:
        // the prefix part, the field's key of 15 digits and the number of its cut-outs.
        if (r1.rfind("_rol_lvl0", 0) == 0) {
            const auto parts = farmTestSplit(r1, '|');
            ASSERT_EQ(parts.size(), 3u) << r1;
            EXPECT_EQ(parts[1].size(), 15u);
            EXPECT_TRUE(std::all_of(parts[1].begin(), parts[1].end(), ::isdigit)) << r1;
            // emplace does not overwrite, so its second value is false when two fields share a
            // key.
            EXPECT_TRUE(fields.emplace(parts[1], std::make_pair(id, std::stoi(parts[2]))).second)
                    << "a key used twice: " << r1;
            EXPECT_NE(farmTestTag(lines, "KL"), "0");
        } else if (r1 == "_rol_lvl1") {
            // A cut-out names its field in NZ, as the field's key, a bar and the cut-out's number.
            // The same number twice for one key makes insert return false.
            const auto parts = farmTestSplit(farmTestTag(lines, "NZ"), '|');
            ASSERT_EQ(parts.size(), 2u);
            EXPECT_TRUE(cuts[parts[0]].insert(std::stoi(parts[1])).second);
        } else {
            EXPECT_EQ(r1, "");
            ++plain;
        }
    }
    EXPECT_EQ(fields.size(), fleet.farm()->fields().size());
    // Besides fields and cut-outs there must be at least three unmarked areas for each farm.
    EXPECT_GE(plain, 3 * static_cast<int>(fleet.farm()->farms().size()));
    for (const auto &[key, numbers] : cuts) {
        ASSERT_TRUE(fields.count(key)) << "a cut-out of no field: " << key;
        // Size, first and last number together prove the numbering 1 to n without gaps. The set
        // {1, 3} would have the size 2 but end in 3 and fail.
        EXPECT_EQ(static_cast<int>(numbers.size()), fields[key].second);
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()));
    }
    // every cut-out within its field, every field of 2 to 60 ha
    for (const FarmField &f : fleet.farm()->fields()) {
        // Areas are in square metres: 2 ha are 2e4 and 60 ha are 60e4.
        EXPECT_GE(f.grossM2, 2e4) << f.name;
        EXPECT_LE(f.grossM2, 60e4) << f.name;
        // The extra square metre lets the net area equal the gross area, with a little room for
        // rounding.
        EXPECT_LT(f.netM2, f.grossM2 + 1);
        EXPECT_GE(f.outline.size(), 4u);
        EXPECT_LE(f.outline.size(), 12u);
        // Checks the corners of each cut-out, not the edges between them.
        for (const auto &cut : f.cutOuts)
            for (const LonLat &p : cut)
                EXPECT_TRUE(insidePolygon(f.outline, p.lat, p.lon)) << f.name;
    }
    EXPECT_TRUE(std::any_of(fleet.farm()->fields().begin(), fleet.farm()->fields().end(),
                            [](const FarmField &f) { return !f.cutOuts.empty(); }));
    // seeding again adds nothing
    EXPECT_FALSE(fleet.farm()->seedTables(tables, dateTimeFrom(2025, 3, 2)));
}

// Follows each session from the simulation to its events and on to the seeded tables. There are
// three cases: an implement known by RFID, one known by a virtual input, and an input pattern that
// no table entry defines.
TEST_F(FarmTestFixture, ImplementsAreSeededAndWorkAsTheEventsReportThem)
{
    const auto &inputs = tables.kinds[kVirtualInputKind];
    const auto &components = tables.kinds[kComponentKind];
    std::set<std::int32_t> rfidIds;
    for (const auto &[xid, r] : components) {
        EXPECT_EQ(farmTestTag(r.lines, "I_RD"), "2");
        EXPECT_EQ(farmTestTag(r.lines, "I_TP"), "1");
        rfidIds.insert(std::stoi(farmTestTag(r.lines, "I_ID")));
    }
    // Kept for each device number, because a pattern has a meaning only for the machine it was
    // seeded for.
    std::map<std::int32_t, std::set<std::int32_t>> patterns; // SN -> I_LI
    for (const auto &[xid, r] : inputs) {
        EXPECT_EQ(std::stoi(farmTestTag(r.lines, "I_MA")), kFarmInputMask);
        patterns[r.sn].insert(std::stoi(farmTestTag(r.lines, "I_LI")));
    }
    ASSERT_FALSE(rfidIds.empty());
    ASSERT_FALSE(patterns.empty());

    int rfid = 0, virtualInput = 0, undefined = 0, twoInOneStay = 0;
    for (const auto &[vi, d] : workDays(farmTestDay(2025, 3, 17), farmTestDay(2025, 10, 31))) {
        const auto vd = fleet.day(vi, d);
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        const auto &ws = vd->truth.workSessions;
        for (std::size_t s = 0; s < ws.size(); ++s) {
            const WorkSessionTruth &w = ws[s];
            // Counts a change between two sessions on the same field with less than 0.01 day, or
            // 14.4 minutes, from one to the next.
            if (s > 0 && ws[s - 1].fieldId == w.fieldId && w.start - ws[s - 1].end < 0.01)
                ++twoInOneStay;
            // The session's start must be exactly the time of an event; nothing near it is
            // accepted.
            const auto first
                    = std::find_if(vd->events.begin(), vd->events.end(),
                                   [&](const EventRecord &e) { return e.Czas == w.start; });
            ASSERT_NE(first, vd->events.end());
            // A negative implement stands for the undefined pattern. It has to be handled before
            // the index is used below, as the cast would turn it into a huge number.
            if (w.implement < 0) {
                ++undefined;
                EXPECT_EQ(first->Wejscia & kFarmInputMask, kFarmUndefinedInput);
                EXPECT_EQ(patterns[v.sn].count(first->Wejscia & kFarmInputMask), 0u);
                continue;
            }
            const FarmImplement &im
                    = fleet.farm()->implements()[static_cast<std::size_t>(w.implement)];
            // The implement points to its machine by index, and that machine must be the one whose
            // day this is.
            EXPECT_EQ(fleet.farm()->machines()[static_cast<std::size_t>(im.machine)].sn, v.sn);
            if (im.rfid) {
                ++rfid;
                EXPECT_TRUE(first->Flagi3 & flag3::Components);
                // One slot holds two values: the upper 8 bits are the kind and the lower 24 the id
                // that I_ID lists. A slot of 0x02000123, for example, splits into kind 2 and id
                // 0x123.
                EXPECT_EQ(first->Komponent[0] >> 24, kFarmRfidKind);
                EXPECT_TRUE(rfidIds.count(first->Komponent[0] & 0xFFFFFF));
            } else {
                ++virtualInput;
                EXPECT_TRUE(patterns[v.sn].count(first->Wejscia & kFarmInputMask));
            }
            // the implement's input or slot holds to the session's last event
            for (const EventRecord &e : vd->events)
                if (e.Czas >= w.start && e.Czas <= w.end) {
                    // An RFID implement leaves the masked inputs at 0 throughout, while one on a
                    // virtual input keeps its pattern in every event of the session.
                    EXPECT_EQ(e.Wejscia & kFarmInputMask, im.rfid ? 0 : im.inputs);
                }
        }
    }
    EXPECT_GT(rfid, 5);
    EXPECT_GT(virtualInput, 5);
    // All of these cases must occur in the season, or a part of the checks above would not have
    // run.
    EXPECT_GT(undefined, 0);
    EXPECT_GT(twoInOneStay, 0);
}

// Goes through each machine day by day from March to September, 214 days, and carries the last
// event of one day over to the first of the next.
TEST_F(FarmTestFixture, CountersRunOnFromDayToDayAndRefuelsFillTheTankAtTheYard)
{
    for (int vi : farmTestMachines(fleet)) {
        const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
        // farmOf counts the farm machines from 0, so the fleet index of the first one is taken
        // off. With six ordinary vehicles in front, fleet index 8 becomes machine 2.
        const FarmSite &site = fleet.farm()->farms()[static_cast<std::size_t>(
                fleet.farm()->farmOf(vi - farmTestMachines(fleet).front()))];
        EventRecord last;
        int refuels = 0, idle = 0, work = 0;
        for (int d = farmTestDay(2025, 3, 1); d <= farmTestDay(2025, 9, 30); ++d) {
            const auto vd = fleet.day(vi, d);
            const DayTruth &t = vd->truth;
            ASSERT_FALSE(vd->events.empty());
            EXPECT_EQ(t.odometerStartM, fleet.odometerAtDayStart(vi, d));
            // On the first day there is no earlier event, and last still has the SN 0 of an empty
            // record. From then on nothing may be added overnight; only the fuel level gets a
            // small tolerance.
            if (last.SN != 0) {
                const EventRecord &first = vd->events.front();
                EXPECT_EQ(first.Licznik2, last.Licznik2) << d;
                EXPECT_EQ(first.Motogodziny, last.Motogodziny) << d;
                EXPECT_EQ(first.LicznikPaliwa, last.LicznikPaliwa) << d;
                EXPECT_NEAR(first.Paliwo, last.Paliwo, 0.11) << d;
            }
            for (std::size_t i = 1; i < vd->events.size(); ++i) {
                // Times must rise strictly, while the counters may stand still between two events
                // but never fall.
                EXPECT_GT(vd->events[i].Czas, vd->events[i - 1].Czas);
                EXPECT_GE(vd->events[i].Motogodziny, vd->events[i - 1].Motogodziny);
                EXPECT_GE(vd->events[i].LicznikPaliwa, vd->events[i - 1].LicznikPaliwa);
            }
            for (const RefuelTruth &r : t.refuels) {
                ++refuels;
                // The tank's size is the limit, with 0.1 litre of tolerance.
                EXPECT_LE(r.levelAfterL, v.tankLitres + 0.1);
                const auto e = std::find_if(vd->events.begin(), vd->events.end(),
                                            [&](const EventRecord &x) { return x.Czas == r.time; });
                ASSERT_NE(e, vd->events.end());
                EXPECT_TRUE(e->Flagi1 & flag1::Refuel);
                // A millionth of a degree of latitude is about 11 cm, so the refuel has to happen
                // right at the farm's yard.
                EXPECT_NEAR(e->Szerokosc, site.lat, 1e-6);
                EXPECT_NEAR(e->Dlugosc, site.lon, 1e-6);
            }
            std::int64_t drives = 0;
            for (const DriveTruth &dr : t.drives)
                drives += dr.distanceM;
            // The drives have to add up to the day's distance within 2 metres.
            EXPECT_NEAR(static_cast<double>(drives), static_cast<double>(t.distanceM), 2.0) << d;
            (t.working ? work : idle)++;
            if (!t.working) {
                EXPECT_TRUE(t.workSessions.empty());
            }
            last = vd->events.back();
        }
        // Every machine must have refuelled, worked and stood idle often enough for the branches
        // above to mean something.
        EXPECT_GT(refuels, 0) << vi;
        EXPECT_GT(work, 50) << vi;
        EXPECT_GT(idle, 30) << vi;
    }
}

// Reads the vehicle list as a client gets it and checks the tags that tell farm machines from the
// other vehicles.
TEST(FarmSimulation, TheVehicleListDescribesTheFarmMachines)
{
    Options o = fstest::options(kFarmTestVehicles, kFarmTestSeed);
    o.farm = true;
    Backend b{o};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const std::string body = b.process(fstest::request(s, "PobierzDostepnePojazdy")).body;
    int standstill = 0, machines = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const auto at = body.find("<SN>" + std::to_string(v.sn) + "</SN>");
        ASSERT_NE(at, std::string::npos) << v.sn;
        // Cuts out the text from the vehicle's SN to the end of its element, so a value cannot be
        // picked up from the next vehicle. Tags in front of SN are not part of it.
        const std::string block = body.substr(at, body.find("</POJAZD>", at) - at);
        if (v.kind != VehicleKind::Farm) {
            EXPECT_NE(fstest::value(block, "TP1"), "14");
            EXPECT_EQ(fstest::value(block, "KSY21"), "0");
            continue;
        }
        ++machines;
        EXPECT_EQ(fstest::value(block, "TP1"), "14");
        // At least one of the three lowest bits must be set, whichever it is.
        EXPECT_NE(std::stoi(fstest::value(block, "KSY21")) & 7, 0);
        EXPECT_GT(std::stoi(fstest::value(block, "KSY12")) & 0xFFFF, 0);
        // Bit 256 of KSY2 has to be set for some machines and clear for others, which the two
        // comparisons after the loop check.
        standstill += (std::stoi(fstest::value(block, "KSY2")) & 256) ? 1 : 0;
    }
    EXPECT_GE(machines, 3);
    EXPECT_GT(standstill, 0);
    EXPECT_LT(standstill, machines);
    // the demo account holds the farms' areas and implements
    const AccountTables t = b.tables().snapshot(AccountStore::kDemoLogin);
    for (const FarmField &f : b.fleet().farm()->fields())
        EXPECT_TRUE(t.areas.count(f.areaId));
    EXPECT_TRUE(t.kinds.count(kVirtualInputKind));
    EXPECT_TRUE(t.kinds.count(kComponentKind));
}

// The same rule as in the test of the area marks, but through the server: the marks are read from
// the bytes of the event stream it sends.
TEST(FarmSimulation, TheServerMarksAFarmMachinesEventsWithTheFieldsOfTheAccount)
{
    Options o = fstest::options(kFarmTestVehicles, kFarmTestSeed);
    o.farm = true;
    // The clock stands at noon on 1 July, so the days asked for in June lie completely in the
    // past.
    o.clock = [] {
        return dateTimeFrom(2025, 7, 1, 12);
    };
    Backend b{o};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const FleetModel &fleet = b.fleet();
    int sessions = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.kind != VehicleKind::Farm)
            continue;
        for (int d = farmTestDay(2025, 6, 2); d <= farmTestDay(2025, 6, 14); ++d) {
            const DayTruth t = fleet.truth(v.index, d);
            if (t.workSessions.empty())
                continue;
            // The same date is sent as start and end. The count below shows that this has to give
            // all events of that day.
            const std::string day = protocolDate(d);
            const Answer a = b.process(fstest::request(s, "PrzeslijEventy2",
                                                       {{"SNPOJAZD", std::to_string(v.sn)},
                                                        {"TRYB", "0"},
                                                        {"OKRESOD", day},
                                                        {"OKRESDO", day}}));
            ASSERT_EQ(a.status, 200);
            // The body is compressed. If it cannot be unpacked, the empty string gives no records
            // and the count fails instead of the program.
            const auto records = fstest::splitStream(inflateBytes(a.body).value_or(""));
            ASSERT_EQ(records.size(), fleet.day(v.index, d)->events.size());
            for (const WorkSessionTruth &w : t.workSessions) {
                ++sessions;
                for (const fstest::Record &r : records) {
                    // In the binary record the time is at offset 8 and the four area slots are at
                    // 80, 84, 88 and 92. A slot of 0 is empty and is left out of the set.
                    const double at = fstest::f64At(r.bytes, 8);
                    if (at < w.start || at > w.end)
                        continue;
                    std::set<std::int32_t> areas;
                    for (std::size_t i = 0; i < 4; ++i)
                        if (const std::int32_t id = fstest::i32At(r.bytes, 80 + 4 * i))
                            areas.insert(id);
                    // The whole set is compared, so a missing mark fails as well as an additional
                    // one.
                    EXPECT_EQ(areas, std::set<std::int32_t>{w.fieldId}) << protocolDate(at);
                }
            }
        }
    }
    EXPECT_GT(sessions, 5);
}

// Sends every command but two for a farm machine and accepts any answer except an internal error,
// so a command that cannot cope with such a machine is found.
TEST(FarmSimulation, EveryCommandAnswersWithTheFarmMachinesInTheFleet)
{
    Options o = fstest::options(kFarmTestVehicles, kFarmTestSeed);
    o.farm = true;
    o.demoTables = true;
    o.clock = [] {
        return dateTimeFrom(2025, 6, 4, 15);
    };
    Backend b{o};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    // The machines follow the ordinary vehicles, so the last entry is one of them; the next line
    // makes sure.
    const VehicleSpec &m = b.fleet().vehicles().back();
    ASSERT_EQ(m.kind, VehicleKind::Farm);
    const std::string sn = std::to_string(m.sn), id = std::to_string(m.id);
    // The names come from the command table itself, so a command added there is tested without a
    // change here.
    for (const std::string &name : CommandTable::standard().names()) {
        if (name == "Logowanie" || name == "Wyloguj")
            continue;
        // All commands get the same fields, with the vehicle and the period under several names,
        // and each picks what it needs. The period covers the day of the clock and the one before
        // it.
        const Answer a = b.process(fstest::request(s, name,
                                                   {{"SNPOJAZD", sn},
                                                    {"SN", sn},
                                                    {"IDPOJAZDU", id},
                                                    {"ID", id},
                                                    {"TRYB", "0"},
                                                    {"OKRESOD", "250603000000"},
                                                    {"OKRESDO", "250604235959"},
                                                    {"DATAOD", "250603000000"},
                                                    {"DATADO", "250604235959"}}));
        EXPECT_NE(a.status, status::Internal) << name << ": " << a.note;
    }
}

TEST(FarmSimulation, TheCurrentStateCarriesTheMachinesEngineHours)
{
    Options o = fstest::options(kFarmTestVehicles, kFarmTestSeed);
    o.farm = true;
    const double now = dateTimeFrom(2025, 6, 4, 15);
    // The time is captured by value, so the server and the direct call of currentEvent below work
    // with the same moment.
    o.clock = [now] {
        return now;
    };
    Backend b{o};
    ASSERT_TRUE(b.init());
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        if (v.kind != VehicleKind::Farm)
            continue;
        const auto e = b.fleet().currentEvent(v.index, now);
        // Fatal, because the event is read through the optional right after.
        ASSERT_TRUE(e.has_value());
        EXPECT_GT(e->Motogodziny, 0);
        EXPECT_TRUE(countsEngineHours(v));
        EXPECT_TRUE(newerDevice(v));
        // For a farm machine the engine minutes are the record's Motogodziny unchanged, so that
        // counter is in minutes.
        EXPECT_EQ(engineMinutes(v, *e), e->Motogodziny);
    }
}
