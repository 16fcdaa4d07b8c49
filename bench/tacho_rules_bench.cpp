// The driving and rest rules, each against a baseline measured in the same run:
// - the engine over a driver-year of segments (365 days of 20 segments) against one pass that
//   sums the segments' durations by kind (ratio counter of BM_RulesDriverYearRatio);
// - building and merging the segments of a driver-month of events (three vehicles, an event a
//   minute, each vehicle's list in time order one after the other, as a report gathers them)
//   against one pass that reads each event's time and state word (BM_RulesSegmentsMonthRatio).
//   Every iteration builds from a copy made outside the timing; BM_RulesSegmentsMonthSortedRatio
//   hands the same events over in time order.
#include "CpuRatio.h"
#include "core/DateTime.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/RulesEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

TLimitArray driverYear()
{
    // a working day of 20 segments: short drives, breaks, work and availability, then the rest
    static constexpr std::array<std::pair<int, int>, 20> kDay = {{
            {3, 5400}, {0, 900},  {3, 3600}, {2, 1200}, {0, 1800}, {3, 2400}, {1, 600},
            {2, 900},  {3, 1800}, {0, 2700}, {3, 3000}, {2, 600},  {3, 1200}, {1, 900},
            {3, 1500}, {0, 1200}, {2, 1800}, {3, 900},  {2, 600},  {0, 0},
    }};
    TLimitArray out;
    TDateTime t = 0;
    velmo::tryEncodeDate(2024, 1, 1, t);
    t += 6 / 24.0;
    for (int d = 0; d < 365; ++d) {
        int used = 0;
        for (const auto &[kind, seconds] : kDay) {
            // the day's last rest fills it up to 24 hours (a longer one at the weekends)
            const int len = seconds ? seconds : 86400 - used + (d % 7 == 5 ? 86400 : 0);
            used += len;
            out.push_back({kind, t, t + len / 86400.0, len, 0});
            t += len / 86400.0;
        }
    }
    return out;
}

void BM_RulesDriverYearRatio(benchmark::State &state)
{
    const TLimitArray segments = driverYear();
    const PenaltyTable fines;
    std::size_t rows = 0;
    std::int64_t byKind[5] = {};
    velmo::bench::ratio(
            state,
            [&] {
                RulesEngine engine(RulesSettings::events(true), fines);
                TViolationList violations;
                TSummaryList summary;
                engine.analyse(segments, violations, &summary);
                rows += violations.size() + summary.size();
                benchmark::DoNotOptimize(rows);
            },
            [&] {
                for (const TLimitSegment &s : segments)
                    byKind[s.Kind & 3] += s.Duration;
                benchmark::DoNotOptimize(byKind);
            });
    state.counters["segments"] = double(segments.size());
}
BENCHMARK(BM_RulesDriverYearRatio)->Unit(benchmark::kMillisecond);

AnalizaCzasPracyKierowcy::ListaZdarzen driverMonth()
{
    constexpr std::int32_t kDriver = 501;
    AnalizaCzasPracyKierowcy::ListaZdarzen out;
    TDateTime start = 0;
    velmo::tryEncodeDate(2024, 1, 1, start);
    const int minutes = 31 * 1440;
    for (int v = 0; v < 3; ++v) {
        // the driver spends every third stretch of the month in each vehicle
        for (int m = v; m < minutes; m += 3) {
            TRekZdarzenie r;
            r.UstawSN(1000 + v);
            r.UstawCzas(start + m / 1440.0);
            r.UstawId(1, kDriver);
            const std::uint32_t activity = (m / 37) % 4;
            r.UstawIdSpecjalny(std::int32_t((1u << 24) | (activity << 16)));
            out.push_back(r);
        }
    }
    return out;
}

void segmentsMonth(benchmark::State &state, bool inTimeOrder)
{
    AnalizaCzasPracyKierowcy::ListaZdarzen events = driverMonth();
    if (inTimeOrder)
        std::stable_sort(
                events.begin(), events.end(),
                [](const TRekZdarzenie &a, const TRekZdarzenie &b) { return a.Czas() < b.Czas(); });
    double a = 0, b = 0, c = 0;
    std::size_t made = 0;
    for (auto _ : state) {
        const double tc = velmo::bench::cpuSeconds();
        AnalizaCzasPracyKierowcy::ListaZdarzen copy = events;
        const double t0 = velmo::bench::cpuSeconds();
        made += AnalizaCzasPracyKierowcy::BuildSegments(copy, false, 501).size();
        const double t1 = velmo::bench::cpuSeconds();
        double times = 0;
        std::uint32_t words = 0;
        for (const TRekZdarzenie &e : events) {
            times += e.Czas();
            words ^= std::uint32_t(e.IdSpecjalny());
        }
        benchmark::DoNotOptimize(times);
        benchmark::DoNotOptimize(words);
        const double t2 = velmo::bench::cpuSeconds();
        a += t1 - t0;
        b += t2 - t1;
        c += t0 - tc;
    }
    benchmark::DoNotOptimize(made);
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / double(state.iterations());
    state.counters["baseline_ms"] = 1000 * b / double(state.iterations());
    // making the copy: one read and one write of every record, what putting records out of
    // time order into it costs at the least
    state.counters["copy_ms"] = 1000 * c / double(state.iterations());
    state.counters["events"] = double(events.size());
}
void BM_RulesSegmentsMonthRatio(benchmark::State &state)
{
    segmentsMonth(state, false);
}
BENCHMARK(BM_RulesSegmentsMonthRatio)->Unit(benchmark::kMillisecond);

// the same events handed over in time order (one vehicle, or lists merged by the caller)
void BM_RulesSegmentsMonthSortedRatio(benchmark::State &state)
{
    segmentsMonth(state, true);
}
BENCHMARK(BM_RulesSegmentsMonthSortedRatio)->Unit(benchmark::kMillisecond);

} // namespace
