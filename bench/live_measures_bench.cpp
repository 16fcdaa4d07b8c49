// The four live measures of one vehicle (stop with its total, ignition with its current run, the
// last drive, the distance) over a 24-hour tail of light records, against one bare backward pass
// over the same tail's times and flags. The tracking windows recompute the measures for every
// vehicle every few seconds; BM_LiveMeasuresRatio reports the ratio of the two, measured side by
// side in the same run (the goal: within 4).
#include "events/PomoceEVPomiary.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// A truck's last 24 hours as the live polling keeps them: a point every 30 seconds while it
// drives (one per event of the simulation), LL in whole kilometres, every point marked live.
const std::vector<TRekZdarzenieLite> &tail24h()
{
    static const std::vector<TRekZdarzenieLite> tail = [] {
        fleetsim::FleetModel fleet(1, 8);
        const double now = fleetsim::dateTimeFrom(2025, 3, 12, 16, 0, 0);
        int vi = 0;
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck) {
                vi = v.index;
                break;
            }
        std::vector<fleetsim::EventRecord> events;
        fleet.events(vi, now - 1, now, now, events);
        std::vector<TRekZdarzenieLite> out;
        out.reserve(events.size());
        for (const fleetsim::EventRecord &e : events) {
            TRekZdarzenieLite r;
            r.UstawCzas(e.Czas);
            r.UstawPredkosc(static_cast<std::uint8_t>(std::clamp(e.Predkosc, 0, 255)));
            r.UstawWejscia(static_cast<std::uint16_t>(e.Wejscia));
            r.UstawFlagi(static_cast<std::uint8_t>(((e.Flagi1 >> 1) & 1u) | 0x80u));
            r.UstawLL(e.Licznik2 / 1000);
            out.push_back(r);
        }
        return out;
    }();
    return tail;
}

void BM_LiveMeasuresRatio(benchmark::State &state)
{
    const std::vector<TRekZdarzenieLite> &tail = tail24h();
    PomoceEV::TOknoPomiarow window;
    window.CalyOgon = true;
    window.DlugoscOgona = 24;
    constexpr int kRounds = 200;
    using clock = std::chrono::steady_clock;
    double measures = 0, bare = 0;
    std::int64_t distance = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        for (int k = 0; k < kRounds; ++k) {
            std::int64_t total = 0, current = 0;
            TDateTime start = 0;
            benchmark::DoNotOptimize(PomoceEV::CzasPostojuISuma(tail, window, total));
            benchmark::DoNotOptimize(PomoceEV::CzasZaplonuIBiezacy(tail, window, start, current));
            benchmark::DoNotOptimize(PomoceEV::CzasOstatniejJazdy(tail, window));
            distance = PomoceEV::DystansOkna(tail, window);
            benchmark::DoNotOptimize(distance);
            benchmark::DoNotOptimize(total);
            benchmark::DoNotOptimize(current);
        }
        const auto t1 = clock::now();
        for (int k = 0; k < kRounds; ++k) {
            double times = 0;
            unsigned flags = 0;
            for (std::size_t i = tail.size(); i-- > 0;) {
                times += tail[i].Czas();
                flags += tail[i].Flagi() & 1u;
            }
            benchmark::DoNotOptimize(times);
            benchmark::DoNotOptimize(flags);
        }
        const auto t2 = clock::now();
        measures += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    if (distance <= 0)
        state.SkipWithError("the truck did not drive in the tail");
    const double calls = double(state.iterations()) * kRounds;
    state.counters["records"] = double(tail.size());
    state.counters["km"] = double(distance);
    state.counters["measures_us"] = measures * 1e6 / calls;
    state.counters["bare_us"] = bare * 1e6 / calls;
    state.counters["ratio"] = bare > 0 ? measures / bare : 0;
}
BENCHMARK(BM_LiveMeasuresRatio)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
