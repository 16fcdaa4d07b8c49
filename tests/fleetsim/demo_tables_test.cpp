// The demo account's first tables: the simulation's own areas as server areas, which mark the
// events where the simulation marks them, a few stay-zone rules over them, made once when the
// account is created and never again over what its user changed.
#include "FleetsimTestSupport.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/DemoTables.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "fleetsim/ZoneRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

using namespace fleetsim;

namespace {

Options demoOptions()
{
    Options o = fstest::options(8);
    o.demoTables = true;
    return o;
}

} // namespace

TEST(DemoTables, ANewDemoAccountHoldsTheFleetsAreasAndAFewRules)
{
    Backend b(demoOptions());
    ASSERT_TRUE(b.init());
    const AccountTables t = b.tables().snapshot("demo");
    std::set<int> homes;
    for (const VehicleSpec &v : b.fleet().vehicles())
        homes.insert(v.homeTown);
    EXPECT_EQ(t.areas.size(), towns().size() + homes.size());
    EXPECT_GT(t.nextAreaId, simulationDepotAreaId(*homes.rbegin())) << "new areas get new ids";
    EXPECT_GT(TableStore::stampOf(t, 3), 0.0);

    // where the simulation marks its own area, the account's area of that id holds the position
    const AreaMarker marker = AreaMarker::fromTables(t);
    ASSERT_EQ(marker.areas().size(), t.areas.size()) << "every area can hold a position";
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const auto at = marker.areasAt(v.depotLat, v.depotLon, fstest::fixedNow(), true);
        EXPECT_NE(std::find(at.begin(), at.end(), simulationDepotAreaId(v.homeTown)), at.end());
        EXPECT_NE(std::find(at.begin(), at.end(), simulationZoneAreaId(v.homeTown)), at.end());
    }
    int agree = 0, marked = 0;
    for (int vi = 0; vi < 3; ++vi) {
        std::vector<EventRecord> ev;
        b.fleet().events(vi, fstest::fixedNow() - 2, fstest::fixedNow() - 1, fstest::fixedNow(),
                         ev);
        for (const EventRecord &e : ev) {
            const PositionMarks m = marker.marksOf(e);
            for (std::int32_t id : e.Obszar)
                if (id > 0) {
                    ++marked;
                    agree += std::find(m.areas.begin(), m.areas.end(), id) != m.areas.end();
                }
        }
    }
    ASSERT_GT(marked, 0);
    EXPECT_GE(agree, marked * 95 / 100) << "the polygons follow the simulation's circles";

    // two rules for each of the first vehicles, each one the client's zone table can read back
    const auto &rules = t.kinds.at(2);
    EXPECT_EQ(rules.size(), 2u * kDemoZoneVehicles);
    std::set<std::int32_t> places;
    for (const auto &[xid, r] : rules) {
        const auto z = zoneRuleOf(r);
        ASSERT_TRUE(z) << r.name;
        EXPECT_EQ(z->xid, xid);
        places.insert(z->ido);
        EXPECT_EQ(r.name.substr(0, std::to_string(r.sn).size() + 1), std::to_string(r.sn) + ";");
    }
    EXPECT_TRUE(places.count(ZoneRule::kRefuel));
    EXPECT_TRUE(places.count(simulationZoneAreaId(b.fleet().vehicles()[0].homeTown)));

    // without the option the account starts empty, as the tests' own accounts do
    Backend plain(fstest::options(8));
    ASSERT_TRUE(plain.init());
    EXPECT_TRUE(plain.tables().snapshot("demo").areas.empty());
    EXPECT_TRUE(plain.tables().snapshot("demo").kinds.empty());
}

TEST(DemoTables, MadeOnceAndNeverAgainOverWhatTheUserChanged)
{
    const std::string dir = std::filesystem::temp_directory_path()
                            / ("fleetsim_demo_tables_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Options o = demoOptions();
    o.dataDir = dir;
    std::size_t areas = 0;
    {
        Backend first(o);
        ASSERT_TRUE(first.init());
        const std::string s = fstest::login(first);
        areas = first.tables().snapshot("demo").areas.size();
        const std::int32_t zone = simulationZoneAreaId(0);
        ASSERT_EQ(first.process(fstest::request(s, "UsunObszar2", {{"ID", std::to_string(zone)}}))
                          .status,
                  200);
    }
    Backend second(o);
    ASSERT_TRUE(second.init());
    const AccountTables t = second.tables().snapshot("demo");
    EXPECT_EQ(t.areas.size(), areas - 1) << "the deleted area stays deleted";
    EXPECT_EQ(t.areas.count(simulationZoneAreaId(0)), 0u);
    EXPECT_EQ(t.kinds.at(2).size(), 2u * kDemoZoneVehicles) << "no rule twice";

    // seeding tables that hold the areas and rules already adds nothing
    AccountTables again = t;
    seedDemoTables(again, second.fleet(), fstest::fixedNow());
    EXPECT_EQ(again.areas.size(), t.areas.size() + 1) << "only the missing area";
    EXPECT_EQ(again.kinds.at(2).size(), t.kinds.at(2).size());
    std::filesystem::remove_all(dir);
}
