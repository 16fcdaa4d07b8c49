#pragma once
// The ratio of a measured piece of work to a baseline, both timed in the same iteration.
#include <benchmark/benchmark.h>

#include <ctime>

namespace velmo::bench {

// The thread's own CPU time: the machines that run the benchmarks are shared, and preemption
// must not land on one side of the ratio only.
inline double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

template<class A, class B>
void ratio(benchmark::State &state, A measured, B baseline)
{
    double a = 0, b = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        measured();
        const double t1 = cpuSeconds();
        baseline();
        const double t2 = cpuSeconds();
        a += t1 - t0;
        b += t2 - t1;
    }
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / double(state.iterations());
    state.counters["baseline_ms"] = 1000 * b / double(state.iterations());
}

// The counters of a measured piece of work that ends in a save: `a` the work's CPU seconds, `b`
// the baseline's and `z` the save's, summed over the iterations; the ratio with and without the
// save and each part's milliseconds an iteration.
inline void ratioWithSave(benchmark::State &state, double a, double b, double z)
{
    const double it = double(state.iterations());
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["ratio_with_save"] = b > 0 ? (a + z) / b : 0;
    state.counters["measured_ms"] = 1000 * a / it;
    state.counters["baseline_ms"] = 1000 * b / it;
    state.counters["save_ms"] = 1000 * z / it;
}

} // namespace velmo::bench
