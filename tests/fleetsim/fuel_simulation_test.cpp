// The fuel of the simulation as the fuel reports read it: refuels to a full tank and top-ups, the
// one jump of the CAN fuel counter, and the heater's and generator's rates in KSY10.
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fleetsim;

namespace {

constexpr std::uint32_t kFuelSimSeed = 7;
constexpr int kFuelSimVehicles = 12;

const FleetModel &fuelSimFleet()
{
    static const FleetModel fleet{kFuelSimSeed, kFuelSimVehicles};
    return fleet;
}

} // namespace

TEST(FuelSimulation, ARefuelFillsTheTankOrTopsItUpAndTheEventsSayTheSame)
{
    const FleetModel &fleet = fuelSimFleet();
    const int d0 = dayNumber(dateTimeFrom(2026, 2, 1));
    int full = 0, topUps = 0;
    for (const VehicleSpec &v : fleet.vehicles())
        for (int d = d0; d < d0 + 28; ++d) {
            const auto day = fleet.day(v.index, d);
            for (const RefuelTruth &r : day->truth.refuels) {
                SCOPED_TRACE(v.name + " " + tableDate(r.time));
                if (r.full) {
                    ++full;
                    EXPECT_NEAR(r.levelAfterL, v.tankLitres, 0.2);
                } else {
                    ++topUps;
                    EXPECT_FALSE(v.fuelLosses) << "a vehicle losing fuel fills up every time";
                    EXPECT_LT(r.levelAfterL, v.tankLitres * 0.95);
                    EXPECT_GT(r.levelAfterL, v.tankLitres * 0.8);
                }
                // the refuel's event: the level after it and the refuelled litres
                bool found = false;
                for (const EventRecord &e : day->events)
                    if ((e.Flagi1 & flag1::Refuel) && std::fabs(e.Czas - r.time) < kSecond / 2) {
                        found = true;
                        EXPECT_NEAR(e.Paliwo, r.levelAfterL, 0.11);
                        EXPECT_DOUBLE_EQ(e.ZmianaPaliwa, r.litres);
                    }
                EXPECT_TRUE(found);
                EXPECT_GT(r.litres, 0);
            }
        }
    EXPECT_GT(full, 0);
    EXPECT_GT(topUps, 0);
    EXPECT_LT(topUps, full);
}

TEST(FuelSimulation, TheCanCounterJumpsOnceAndBackWithBit23)
{
    const FleetModel &fleet = fuelSimFleet();
    const FleetModel::CounterRestart j = fleet.canJump();
    ASSERT_GE(j.vehicleIndex, 0);
    const VehicleSpec &v = fleet.vehicles()[std::size_t(j.vehicleIndex)];
    EXPECT_TRUE(v.fuelCounter);
    const auto jumpDay = fleet.day(j.vehicleIndex, j.day);
    const auto nextDay = fleet.day(j.vehicleIndex, j.day + 1);
    ASSERT_GT(jumpDay->truth.canJump, 0);
    EXPECT_EQ(jumpDay->truth.canJumpTenths, FleetModel::kCanJumpTenths);
    EXPECT_EQ(nextDay->truth.canJumpTenths, -FleetModel::kCanJumpTenths);
    ASSERT_FALSE(nextDay->events.empty());
    EXPECT_EQ(nextDay->truth.canJump, nextDay->events.front().Czas);

    // over both days the counter less the marked steps grows by the fuel burnt, as without a jump
    std::vector<EventRecord> ev = jumpDay->events;
    ev.insert(ev.end(), nextDay->events.begin(), nextDay->events.end());
    int marked = 0;
    for (std::size_t i = 1; i < ev.size(); ++i) {
        const std::int32_t step = ev[i].LicznikPaliwa - ev[i - 1].LicznikPaliwa;
        if (ev[i].Flagi1 & flag1::FuelCounterJump) {
            ++marked;
            EXPECT_GT(std::abs(step), FleetModel::kCanJumpTenths - 1000) << tableDate(ev[i].Czas);
        } else {
            EXPECT_GE(step, 0);
            EXPECT_LT(step, 1000) << "no unmarked jump";
        }
    }
    EXPECT_EQ(marked, 2);
    // the days around carry no mark
    for (int d : {j.day - 1, j.day + 2})
        for (const EventRecord &e : fleet.day(j.vehicleIndex, d)->events)
            EXPECT_FALSE(e.Flagi1 & flag1::FuelCounterJump) << d;
}

TEST(FuelSimulation, HeaterAndGeneratorRatesSitInKsy10Bytes3And1)
{
    int heaters = 0, generators = 0;
    for (const VehicleSpec &v : fuelSimFleet().vehicles()) {
        const int byte3 = (v.ksy10 >> 24) & 0xFF, byte2 = (v.ksy10 >> 16) & 0xFF,
                  byte1 = (v.ksy10 >> 8) & 0xFF;
        EXPECT_EQ(byte3 > 0, v.webasto) << v.name;
        EXPECT_EQ(byte1 > 0, v.generator) << v.name;
        if (v.webasto) {
            EXPECT_GE(byte3, kWebastoRateBase);
        }
        if (v.generator) {
            EXPECT_GE(byte1, kGeneratorRateBase);
        }
        // the counter correction of a few devices stays in bits 16..23
        EXPECT_EQ(byte2, v.index % 13 == 6 ? 100 : 0) << v.name;
        heaters += v.webasto;
        generators += v.generator;
    }
    EXPECT_GT(heaters, 0);
    EXPECT_GT(generators, 0);
}
