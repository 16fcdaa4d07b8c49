// The four live measures of one vehicle (stop with its total, ignition with its current run, the
// last drive, the distance) over a 24-hour tail of light records, against one bare backward pass
// over the same tail's times and flags. The tracking windows recompute the measures for every
// vehicle every few seconds, in the one walk of PomiaryOgona; BM_LiveMeasuresRatio reports its
// ratio to the bare pass (the goal: within 4), and the same for the four routines called one
// after another, all measured side by side in the same run.
#include "events/PomoceEVPomiary.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// A truck's last 24 hours as the live polling keeps them: a point per event of the simulation,
// LL in whole kilometres, every point marked live.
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
    double walk = 0, bare = 0, separate = 0;
    std::int64_t distance = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        for (int k = 0; k < kRounds; ++k) {
            const PomoceEV::TPomiaryOgona m = PomoceEV::PomiaryOgona(tail, window);
            distance = m.Dystans;
            benchmark::DoNotOptimize(m);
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
        for (int k = 0; k < kRounds; ++k) {
            std::int64_t total = 0, current = 0;
            TDateTime start = 0;
            benchmark::DoNotOptimize(PomoceEV::CzasPostojuISuma(tail, window, total));
            benchmark::DoNotOptimize(PomoceEV::CzasZaplonuIBiezacy(tail, window, start, current));
            benchmark::DoNotOptimize(PomoceEV::CzasOstatniejJazdy(tail, window));
            benchmark::DoNotOptimize(PomoceEV::DystansOkna(tail, window));
            benchmark::DoNotOptimize(total);
            benchmark::DoNotOptimize(current);
        }
        const auto t3 = clock::now();
        walk += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        separate += std::chrono::duration<double>(t3 - t2).count();
    }
    if (distance <= 0)
        state.SkipWithError("the truck did not drive in the tail");
    const double calls = double(state.iterations()) * kRounds;
    state.counters["records"] = double(tail.size());
    state.counters["km"] = double(distance);
    state.counters["walk_us"] = walk * 1e6 / calls;
    state.counters["bare_us"] = bare * 1e6 / calls;
    state.counters["four_calls_us"] = separate * 1e6 / calls;
    state.counters["ratio"] = bare > 0 ? walk / bare : 0;
    state.counters["four_calls_ratio"] = bare > 0 ? separate / bare : 0;
}
BENCHMARK(BM_LiveMeasuresRatio)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
