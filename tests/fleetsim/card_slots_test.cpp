// Who is in a truck's card slots, as the current states (IDD) and the drivers' working-time
// states (GetRAWSumyTacho: both slots of a crew truck, slot 1 first) give it, checked against the
// timeline's ground truth over a day: the cards go in with the day's work and out at its end.
#include "FleetsimTestSupport.h"
#include "fleetsim/CardSlots.h"

#include <gtest/gtest.h>

#include <map>

using namespace fleetsim;

namespace {

struct CardSlots : ::testing::Test
{
    double now = fstest::fixedNow();
    Backend b{[this] {
        Options o = fstest::options(24);
        o.clock = [this] {
            return now;
        };
        return o;
    }()};
    std::string session;

    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    // IDD and KIER of each vehicle's current state, by vehicle id.
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> currentDrivers()
    {
        session = fstest::login(b); // at the clock's moment
        const Answer a = b.process(fstest::request(session, "PrzeslijAktualneZdarzenia"));
        EXPECT_EQ(a.status, 200);
        std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> out;
        for (std::size_t at = a.body.find("<ZDARZENIE>"); at != std::string::npos;
             at = a.body.find("<ZDARZENIE>", at + 1)) {
            const std::string block = a.body.substr(at, a.body.find("</ZDARZENIE>", at) - at);
            out[std::stoi(fstest::value(block, "ID"))] = {std::stoi(fstest::value(block, "IDD")),
                                                          std::stoi(fstest::value(block, "KIER"))};
        }
        return out;
    }
};

} // namespace

TEST_F(CardSlots, TheCurrentStatesCarryTheSlotOneDriver)
{
    // a Tuesday: in the night, in the afternoon, late in the evening
    int onTheRoad = 0, empty = 0;
    for (const double at : {std::floor(now) + 3.0 / 24, now, std::floor(now) + 23.5 / 24}) {
        this->now = at;
        const auto drivers = currentDrivers();
        ASSERT_FALSE(drivers.empty());
        for (const auto &[id, pair] : drivers) {
            const VehicleSpec *v = b.fleet().byId(id);
            ASSERT_NE(v, nullptr);
            const auto e = b.fleet().currentEvent(v->index, at);
            ASSERT_TRUE(e);
            SCOPED_TRACE(testing::Message() << v->name << " at " << at);
            if (v->kind != VehicleKind::Truck) {
                EXPECT_EQ(pair.first, pair.second) << "a van's driver as he logged in";
                continue;
            }
            const DriverSpec *d = driverInSlot(b.fleet(), v->index, 0, e->Czas);
            EXPECT_EQ(pair.first, d ? d->id : 0);
            (d ? onTheRoad : empty) += 1;
        }
    }
    EXPECT_GT(onTheRoad, 0) << "trucks with the driver's card in";
    EXPECT_GT(empty, 0) << "trucks parked with the card out";
}

TEST_F(CardSlots, TheWorkingTimeStatesGiveBothSlotsSlotOneFirst)
{
    int coDrivers = 0, atWork = 0;
    for (const double at : {now, std::floor(now) + 10.0 / 24}) {
        this->now = at;
        session = fstest::login(b);
        const Answer st = b.process(fstest::request(session, "GetRAWSumyTacho"));
        ASSERT_EQ(st.status, 200);
        const auto data = inflateBytes(st.body);
        ASSERT_TRUE(data);
        std::map<std::int32_t, std::vector<std::string>> bySn;
        for (std::size_t p = 0; p + 248 <= data->size(); p += 248)
            bySn[fstest::i32At(*data, p + 108)].push_back(data->substr(p, 248));
        for (const auto &[sn, records] : bySn) {
            const VehicleSpec *v = b.fleet().bySn(sn);
            ASSERT_NE(v, nullptr);
            SCOPED_TRACE(v->name);
            const std::size_t slots = v->kind == VehicleKind::Truck
                                              ? std::min<std::size_t>(2, v->drivers.size())
                                              : 1;
            ASSERT_EQ(records.size(), slots);
            const double stamp = fstest::f64At(records[0], 120);
            for (std::size_t slot = 0; slot < slots; ++slot) {
                const std::string &r = records[slot];
                EXPECT_EQ(fstest::i32At(r, 0), v->drivers[slot].id) << "slot " << slot + 1;
                const int state = fstest::i32At(r, 116);
                EXPECT_EQ(state, slotActivityAt(b.fleet(), v->index, int(slot), stamp).activity);
                if (slot == 1) {
                    // the co-driver is available while his card is in, at rest otherwise
                    EXPECT_EQ(state, driverInSlot(b.fleet(), v->index, 1, stamp) ? 1 : 0);
                    coDrivers += state == 1;
                } else {
                    atWork += state >= 2;
                }
            }
        }
    }
    EXPECT_GT(coDrivers, 0) << "a crew truck's co-driver on the road";
    EXPECT_GT(atWork, 0) << "a driver at work";
}
