// The devices' further measurements on the wire, read here from the protocol's description: the
// vehicle list marks the vehicles that report axle loads (KST6 bit 11), and the raw positions of
// GetZdarzeniaBin7 (336 bytes, the data-item area at 161: its used length, the frame's head, then
// items of an identifier byte and big-endian value bytes from offset 16) carry the AdBlue level
// (42, litres), the axle loads (39: five bytes of hundreds of kilograms), the accelerometer (75:
// three bytes) and the further thermometers (11, 12, 54, 55) with the engine's (13).
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace fleetsim;

namespace {

// The sizes of the items the emulated devices send, from the protocol's catalogue.
const std::map<int, int> kItemSizes
        = {{9, 1},  {10, 1}, {11, 1}, {12, 1}, {13, 1}, {35, 2}, {38, 4}, {39, 5},
           {42, 1}, {54, 1}, {55, 1}, {56, 6}, {72, 4}, {73, 4}, {75, 3},
           // the engine and fuel probe readings of the raw positions
           {14, 2}, {15, 2}, {16, 2}, {19, 4}, {40, 1}, {41, 1}};

// The items of an area: identifier -> value bytes.
std::map<int, std::vector<unsigned>> itemsOf(const std::string &area)
{
    std::map<int, std::vector<unsigned>> out;
    const std::size_t used = static_cast<unsigned char>(area[0]);
    EXPECT_LT(used, 170u);
    std::size_t at = 16;
    while (at < used) {
        const int id = static_cast<unsigned char>(area[at]);
        const auto size = kItemSizes.find(id);
        if (size == kItemSizes.end()) {
            ADD_FAILURE() << "an item outside the catalogue's known ones: " << id;
            break;
        }
        std::vector<unsigned> bytes;
        for (int k = 1; k <= size->second; ++k)
            bytes.push_back(static_cast<unsigned char>(area[at + std::size_t(k)]));
        out[id] = bytes;
        at += 1 + std::size_t(size->second);
    }
    EXPECT_EQ(at, used);
    return out;
}

// The thermometer byte of the fleet's devices (serial numbers 100001 on): 73..127 for -55..-1.
unsigned thermometer(int celsius)
{
    return unsigned(celsius < 0 ? celsius + 128 : celsius);
}

struct Readings : ::testing::Test
{
    Backend b{fstest::options(12)};
    std::string s;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        s = fstest::login(b);
    }
};

} // namespace

TEST_F(Readings, TheVehicleListMarksTheVehiclesThatReportAxleLoads)
{
    const std::string body = b.process(fstest::request(s, "PobierzDostepnePojazdy")).body;
    int trucks = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const auto at = body.find("<SN>" + std::to_string(v.sn) + "</SN>");
        ASSERT_NE(at, std::string::npos);
        const std::string block = body.substr(at, body.find("</POJAZD>", at) - at);
        EXPECT_EQ(fstest::value(block, "KST6"), v.kind == VehicleKind::Truck ? "2048" : "0")
                << v.sn;
        // a truck's cargo door is named like a van's
        EXPECT_EQ(block.find("<AL2>") != std::string::npos, v.kind != VehicleKind::Car) << v.sn;
        trucks += v.kind == VehicleKind::Truck;
    }
    EXPECT_GT(trucks, 1);
}

TEST_F(Readings, RawPositionsCarryTheItemsOfTheVehiclesSensors)
{
    const double day = dayNumber(fstest::fixedNow()) - 1;
    int trucks = 0, cold = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        const Answer a = b.process(fstest::request(s, "GetZdarzeniaBin7",
                                                   {{"ID", std::to_string(v.id)},
                                                    {"OKRESOD", protocolDate(day)},
                                                    {"OKRESDO", protocolDate(day + 0.5)}}));
        ASSERT_EQ(a.status, 200);
        const auto records = fstest::splitStream(*inflateBytes(a.body));
        std::vector<EventRecord> ev;
        b.fleet().events(v.index, day, day + 0.5, fstest::fixedNow(), ev);
        ASSERT_EQ(records.size(), ev.size());
        ASSERT_FALSE(ev.empty());
        const bool truck = v.kind == VehicleKind::Truck;
        trucks += truck;
        cold += v.temperature1;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            ASSERT_EQ(records[i].length, 336);
            const EventRecord &e = ev[i];
            const auto items = itemsOf(records[i].bytes.substr(161, 169));
            ASSERT_EQ(items.count(56), 1u) << "the device's base item";
            EXPECT_EQ(items.count(42), truck ? 1u : 0u);
            EXPECT_EQ(items.count(39), truck ? 1u : 0u);
            EXPECT_EQ(items.count(75), truck ? 1u : 0u);
            for (int id : {11, 12, 13, 54, 55})
                EXPECT_EQ(items.count(id), v.temperature1 ? 1u : 0u) << id;
            if (truck) {
                EXPECT_EQ(items.at(42), std::vector<unsigned>{unsigned(e.PoziomAdBlue)});
                EXPECT_GT(e.PoziomAdBlue, 0);
                const auto &axles = e.readings.axleLoads;
                EXPECT_EQ(items.at(39), std::vector<unsigned>(axles.begin(), axles.end()));
                EXPECT_GT(axles[0], 0);
                const auto &g = e.readings.acceleration;
                EXPECT_EQ(items.at(75), std::vector<unsigned>(g.begin(), g.end()));
            }
            if (v.temperature1) {
                EXPECT_EQ(items.at(11), std::vector<unsigned>{thermometer(e.Temperatura3)});
                EXPECT_EQ(items.at(12), std::vector<unsigned>{thermometer(e.Temperatura4)});
                EXPECT_EQ(items.at(13),
                          std::vector<unsigned>{thermometer(e.readings.engineCelsius)});
                EXPECT_EQ(items.at(54), std::vector<unsigned>{thermometer(e.Temperatura5)});
                EXPECT_EQ(items.at(55), std::vector<unsigned>{thermometer(e.Temperatura6)});
            }
        }
        // the current state carries the same items
        const Answer now = b.process(fstest::request(s, "PrzeslijAktualneZdarzenia"));
        ASSERT_EQ(now.status, 200);
        if (truck) {
            const auto at = now.body.find("<SN>" + std::to_string(v.sn) + "</SN>");
            ASSERT_NE(at, std::string::npos);
            const std::string hex = fstest::value(now.body.substr(at), "P7HEX");
            std::string area(169, '\0');
            for (std::size_t k = 0; k + 1 < hex.size() && k / 2 < area.size(); k += 2)
                area[k / 2] = char(std::stoi(hex.substr(k, 2), nullptr, 16));
            const auto items = itemsOf(area);
            EXPECT_EQ(items.count(39) + items.count(42) + items.count(75), 3u);
        }
    }
    EXPECT_GT(trucks, 1);
    EXPECT_GT(cold, 0);
}
