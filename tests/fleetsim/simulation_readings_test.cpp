// What the simulated trucks and refrigerated bodies measure besides the event record's usual
// fields: a truck's cargo door at its customers (so a cold body warms there too), its AdBlue tank,
// axle loads and accelerometer, and a refrigerated body's further thermometers and the engine's
// temperature. Each follows the day's truth and runs on across days.
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>

using namespace fleetsim;

namespace {

const int kMarch10 = dayNumber(dateTimeFrom(2026, 3, 10));
constexpr int kVehicles = 30;
constexpr int kDays = 14;
const int kFirst = kMarch10 - kDays;

std::string where(int v, const EventRecord &e)
{
    return std::to_string(v) + " " + std::to_string(e.Czas);
}

} // namespace

TEST(SimulationReadings, TrucksOpenTheirDoorAtTheCustomersAndColdBodiesWarmThere)
{
    const FleetModel m(7, kVehicles);
    int openings = 0, warmTrucks = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        if (v.kind != VehicleKind::Truck)
            continue;
        ASSERT_TRUE(v.doorInput);
        for (int d = kFirst; d < kMarch10; ++d) {
            const auto day = m.day(v.index, d);
            const DayTruth &t = day->truth;
            // the door opens once at each customer, and nowhere else
            std::size_t doors = 0;
            for (const EventRecord &e : day->events) {
                if (!((e.Flagi2 & 2u) && (e.Wejscia & 2)))
                    continue;
                ++doors;
                const auto at
                        = std::find_if(t.stops.begin(), t.stops.end(), [&](const StopTruth &s) {
                              return e.Czas > s.start && e.Czas < s.end;
                          });
                ASSERT_NE(at, t.stops.end()) << where(v.index, e);
                EXPECT_EQ(at->kind, StopKind::Customer) << where(v.index, e);
                EXPECT_EQ(e.Wejscia & 1, 0) << "parked";
            }
            const bool tail = m.truth(v.index, d - 1).night; // last night's tour ends today
            if (!tail) {
                EXPECT_EQ(doors, std::size_t(std::count_if(t.stops.begin(), t.stops.end(),
                                                           [](const StopTruth &s) {
                                                               return s.kind == StopKind::Customer;
                                                           })))
                        << v.index << " " << d;
            }
            openings += int(doors);
            if (v.temperature1)
                warmTrucks += int(t.temperatureAlarms.size());
        }
    }
    EXPECT_GT(openings, 50);
    EXPECT_GT(warmTrucks, 2) << "refrigerated trucks warm with the door open long";
}

TEST(SimulationReadings, TheTrucksAdBlueIsFilledUpAtEveryRefuelAndRunsOnAcrossDays)
{
    const FleetModel m(7, kVehicles);
    int refills = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        if (v.kind != VehicleKind::Truck) {
            EXPECT_EQ(v.adBlueTankL, 0);
            for (const EventRecord &e : m.day(v.index, kFirst)->events) {
                ASSERT_EQ(e.PoziomAdBlue, 0);
                ASSERT_FALSE(e.Flagi3 & flag3::AdBlueRefuel);
            }
            continue;
        }
        ASSERT_GE(v.adBlueTankL, 60);
        ASSERT_LE(v.adBlueTankL, 80);
        const double perMetre = v.adBlueLitresPer100km / 100000.0;
        ASSERT_GT(perMetre, 0);
        std::optional<EventRecord> prev;
        for (int d = kFirst; d < kMarch10; ++d) {
            const auto day = m.day(v.index, d);
            std::size_t filled = 0;
            for (const EventRecord &e : day->events) {
                SCOPED_TRACE(where(v.index, e));
                ASSERT_GT(e.PoziomAdBlue, 0);
                ASSERT_LE(e.PoziomAdBlue, v.adBlueTankL);
                if (e.Flagi3 & flag3::AdBlueRefuel) {
                    // at the pump, the tank filled up by what the driving since used
                    EXPECT_TRUE(e.Flagi1 & flag1::Refuel);
                    EXPECT_EQ(e.PoziomAdBlue, v.adBlueTankL);
                    ASSERT_TRUE(prev);
                    EXPECT_EQ(prev->Licznik2, e.Licznik2);
                    EXPECT_EQ(e.TankowanieAdBlue, e.PoziomAdBlue - prev->PoziomAdBlue);
                    ASSERT_LT(filled, day->truth.adBlueRefuels.size());
                    EXPECT_EQ(day->truth.adBlueRefuels[filled].time, e.Czas);
                    EXPECT_EQ(day->truth.adBlueRefuels[filled].litres, e.TankowanieAdBlue);
                    ++filled;
                } else if (prev) {
                    // used by the metres driven since the last report (from the day before too)
                    EXPECT_EQ(e.TankowanieAdBlue, 0);
                    EXPECT_NEAR(prev->PoziomAdBlue - e.PoziomAdBlue,
                                perMetre * double(e.Licznik2 - prev->Licznik2), 1.0);
                }
                prev = e;
            }
            EXPECT_EQ(filled, day->truth.adBlueRefuels.size());
            // every refuel of the day's plan fills the AdBlue too
            if (!day->truth.night && !m.truth(v.index, d - 1).night) {
                EXPECT_EQ(filled, day->truth.refuels.size()) << v.index << " " << d;
            }
            refills += int(filled);
        }
    }
    EXPECT_GT(refills, 10);
}

TEST(SimulationReadings, AxleLoadsCarryTheCargoThatChangesAtTheCustomersDoor)
{
    const FleetModel m(7, kVehicles);
    constexpr int kEmptyKg = 15400; // the tractor and its trailer
    int changes = 0, emptyRuns = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        if (v.kind != VehicleKind::Truck) {
            EXPECT_FALSE(v.axleLoads);
            for (const EventRecord &e : m.day(v.index, kFirst)->events)
                ASSERT_EQ(e.readings.axleLoads, (std::array<std::uint8_t, 5>{}));
            continue;
        }
        ASSERT_TRUE(v.axleLoads);
        int before = m.truth(v.index, kFirst - 1).cargo.back().kg;
        for (int d = kFirst; d < kMarch10; ++d) {
            const auto day = m.day(v.index, d);
            const std::vector<CargoTruth> &cargo = day->truth.cargo;
            ASSERT_FALSE(cargo.empty());
            EXPECT_EQ(cargo.front().time, d);
            EXPECT_EQ(cargo.front().kg, before)
                    << "standing loaded overnight " << v.index << " " << d;
            // the cargo changes at the day's first customer (a weekend tour's Saturday, driven
            // on from one town abroad to the next, has none)
            const bool customer = std::any_of(
                    day->truth.stops.begin(), day->truth.stops.end(),
                    [](const StopTruth &s) { return s.kind == StopKind::Customer; });
            EXPECT_EQ(cargo.size(), day->truth.working && customer ? 2u : 1u);
            for (std::size_t k = 1; k < cargo.size(); ++k) {
                // the door closes there: the cargo unloaded, the next one in
                const auto at = std::find_if(
                        day->events.begin(), day->events.end(), [&](const EventRecord &e) {
                            return std::abs(e.Czas - cargo[k].time) < kSecond / 2;
                        });
                ASSERT_NE(at, day->events.end());
                EXPECT_TRUE((at->Flagi2 & 2u) && !(at->Wejscia & 2)) << "the door closing";
                ++changes;
            }
            for (const EventRecord &e : day->events) {
                SCOPED_TRACE(where(v.index, e));
                // the cargo in force at the report
                int kg = cargo.front().kg;
                for (const CargoTruth &c : cargo)
                    if (c.time <= e.Czas + kSecond / 2)
                        kg = c.kg;
                const auto &a = e.readings.axleLoads;
                const int sum = 100 * std::accumulate(a.begin(), a.end(), 0);
                ASSERT_NEAR(sum, kEmptyKg + kg, 5 * 50);
                EXPECT_LE(a[0], 75) << "within the front axle's 7.5 t";
                EXPECT_LE(a[1], 115) << "within the drive axle's 11.5 t";
                EXPECT_TRUE(a[2] == a[3] && a[3] == a[4]) << "the trailer's axles alike";
            }
            for (const CargoTruth &c : cargo)
                emptyRuns += c.kg == 0;
            before = cargo.back().kg;
        }
    }
    EXPECT_GT(changes, 20);
    EXPECT_GT(emptyRuns, 0) << "now and then an empty run";
}

TEST(SimulationReadings, TheAccelerometerShakesWhileDrivingAndShowsTheJolts)
{
    const FleetModel m(7, kVehicles);
    int jolts = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        EXPECT_EQ(v.accelerometer, v.kind == VehicleKind::Truck);
        for (int d = kFirst; d < kFirst + 5; ++d)
            for (const EventRecord &e : m.day(v.index, d)->events) {
                SCOPED_TRACE(where(v.index, e));
                const auto &g = e.readings.acceleration;
                if (!v.accelerometer) {
                    ASSERT_EQ(g, (std::array<std::uint8_t, 3>{}));
                } else if (e.Flagi1 & flag1::Impact) {
                    EXPECT_EQ(g[0], std::abs(e.PrzeciazenieA));
                    EXPECT_EQ(g[1], std::abs(e.PrzeciazenieB));
                    EXPECT_GT(g[2], 0);
                    ++jolts;
                } else if ((e.Flagi1 & flag1::Driving) && e.Predkosc > 0) {
                    EXPECT_GT(g[0], 0);
                    EXPECT_GT(g[2], 0);
                    EXPECT_LT(g[0], 20) << "the road shakes less than a jolt";
                } else if (!(e.Wejscia & 1)) {
                    EXPECT_EQ(g, (std::array<std::uint8_t, 3>{})) << "parked";
                } else {
                    EXPECT_GT(g[2], 0) << "the engine running";
                }
            }
    }
    EXPECT_GT(jolts, 0);
}

TEST(SimulationReadings, RefrigeratedBodiesReportFourMoreThermometersAndTheEngine)
{
    const FleetModel m(7, kVehicles);
    int bodies = 0, warmedUp = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        EXPECT_EQ(v.bodyThermometers, v.temperature1);
        if (!v.bodyThermometers) {
            for (const EventRecord &e : m.day(v.index, kFirst)->events) {
                ASSERT_EQ(e.Temperatura3, 0);
                ASSERT_EQ(e.Temperatura6, 0);
                ASSERT_EQ(e.readings.engineCelsius, 0);
            }
            continue;
        }
        ++bodies;
        std::optional<EventRecord> prev;
        double on = -1; // the ignition's switching on
        for (int d = kFirst; d < kFirst + 7; ++d)
            for (const EventRecord &e : m.day(v.index, d)->events) {
                SCOPED_TRACE(where(v.index, e));
                const int t[4] = {e.Temperatura3, e.Temperatura4, e.Temperatura5, e.Temperatura6};
                for (int c : t)
                    ASSERT_TRUE(c != 0 && c != -1) << "read as no reading";
                const bool door = e.Wejscia & 2;
                EXPECT_LT(e.Temperatura3, e.Temperatura4)
                        << "the unit blows colder air than it takes";
                if (!door) {
                    for (int c : t)
                        EXPECT_LE(std::abs(c - v.setpoint1), 3);
                } else {
                    EXPECT_GT(e.Temperatura6, e.Temperatura5) << "the door's end warms most";
                }
                // the engine warms while running, up to its working temperature, and cools after
                const int engine = e.readings.engineCelsius;
                ASSERT_GT(engine, 0);
                ASSERT_LE(engine, 72) << "within the thermometer byte";
                const bool running = e.Wejscia & 1;
                if (running && (!prev || !(prev->Wejscia & 1)))
                    on = e.Czas;
                if (prev && running && (prev->Wejscia & 1)) {
                    EXPECT_GE(engine, prev->readings.engineCelsius);
                }
                if (prev && !running && !(prev->Wejscia & 1)) {
                    EXPECT_LE(engine, prev->readings.engineCelsius);
                }
                if (running && on >= 0 && e.Czas - on > 25.0 / 1440) {
                    EXPECT_EQ(engine, 70);
                    ++warmedUp;
                }
                prev = e;
            }
    }
    EXPECT_GT(bodies, 3);
    EXPECT_GT(warmedUp, 100);
}
