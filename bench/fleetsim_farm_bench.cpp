// The simulated farms: generating a farm machine's working day (its passes over the fields, the
// counters run on from the day before) against generating a truck's working day of the same
// fleet, side by side in one run. Each iteration makes days never made before, so neither side
// answers from the model's cache.
#include "CpuRatio.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using fleetsim::FleetModel;
using fleetsim::VehicleKind;

struct FarmBenchFleet
{
    std::unique_ptr<FleetModel> fleet;
    int machine = -1, truck = -1;
    int farmDay = 0, truckDay = 0;

    void reset()
    {
        fleet = std::make_unique<FleetModel>(11, 12, true);
        for (const fleetsim::VehicleSpec &v : fleet->vehicles()) {
            if (v.kind == VehicleKind::Farm && machine < 0)
                machine = v.index;
            if (v.kind == VehicleKind::Truck && truck < 0)
                truck = v.index;
        }
        farmDay = truckDay = fleetsim::dayNumber(fleetsim::dateTimeFrom(2025, 4, 1));
        // the counters of the days before, on both sides
        fleet->day(machine, farmDay - 1);
        fleet->day(truck, truckDay - 1);
    }
    // The next working day of the vehicle from `day` on (made on the way).
    static int nextWorking(const FleetModel &f, int vi, int &day)
    {
        while (true) {
            const int d = day++;
            if (f.day(vi, d)->truth.working)
                return d;
        }
    }
};

void BM_FarmMachineDayAgainstTruckDay(benchmark::State &state)
{
    FarmBenchFleet b;
    b.reset();
    const int last = fleetsim::dayNumber(fleetsim::dateTimeFrom(2029, 10, 31));
    velmo::bench::ratio(
            state,
            [&] {
                if (b.farmDay > last || b.truckDay > last)
                    b.reset();
                benchmark::DoNotOptimize(
                        FarmBenchFleet::nextWorking(*b.fleet, b.machine, b.farmDay));
            },
            [&] {
                benchmark::DoNotOptimize(
                        FarmBenchFleet::nextWorking(*b.fleet, b.truck, b.truckDay));
            });
}
BENCHMARK(BM_FarmMachineDayAgainstTruckDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
