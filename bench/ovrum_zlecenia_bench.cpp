// The visits of the partner's plans: 50 plans of 20 items over a vehicle-month of events, against
// one plain pass over the same events (each event's time, driving flag and four areas read).
#include "CpuRatio.h"
#include "planning/Ovrum_Zlec1.h"

#include <benchmark/benchmark.h>

namespace {

// Times are day numbers with the time of day as the fraction, so 46082.25 is 6:00 on the first
// day. Events and plans are both placed from this start, which keeps each plan inside the month of
// events.
constexpr TDateTime kOvrBenchDay = 46082; // 2026-03-01
constexpr int kOvrBenchDays = 31;
constexpr double kOvrBenchMin = 1.0 / 1440;

// a vehicle-month: an event every 40 s from 6:00 to 20:00, in one of 60 areas or none
std::vector<TRekZdarzenie> ovrBenchEvents()
{
    std::vector<TRekZdarzenie> ev;
    std::uint32_t seed = 7;
    // The fixed seed gives the same events on every run. The product wraps modulo 2^32, and the
    // shift drops the low bits, which repeat quickly in such a generator.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int d = 0; d < kOvrBenchDays; ++d) {
        std::int32_t area = 0;
        bool driving = true;
        for (double t = kOvrBenchDay + d + 0.25; t < kOvrBenchDay + d + 20.0 / 24;
             t += 40.0 / 86400) {
            // About one event in 40 draws a new place: a third of these lie outside the areas, the
            // rest in areas 1 to 60. Otherwise one in 25 flips the driving flag alone, so stops
            // outside areas and driving inside them occur too.
            if (next() % 40 == 0) {
                area = next() % 3 == 0 ? 0 : std::int32_t(next() % 60) + 1;
                driving = area == 0;
            } else if (next() % 25 == 0) {
                driving = !driving;
            }
            TRekZdarzenie z;
            z.UstawCzas(t);
            z.UstawObszar(1, area);
            z.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
            ev.push_back(z);
        }
    }
    return ev;
}

std::vector<std::unique_ptr<TRekOvrumPlan>> ovrBenchPlans()
{
    std::vector<std::unique_ptr<TRekOvrumPlan>> plans;
    for (int p = 0; p < 50; ++p) {
        auto plan = std::make_unique<TRekOvrumPlan>();
        // Integer division spreads the plans over the days: plan 2 falls on day 62 / 50 = 1 and
        // plan 49 on day 1519 / 50 = 30, the last one.
        plan->DATA = kOvrBenchDay + p * kOvrBenchDays / 50;
        for (int i = 0; i < 20; ++i) {
            TRekOvrumPunkt pt;
            // Twenty steps of 3 stay below 60, so no area repeats within a plan.
            pt.IdObszaru = (p * 7 + i * 3) % 60 + 1;
            if (i % 3 == 0) {
                pt.D_PC = plan->DATA + (7 + i % 8) / 24.0;
                pt.D_PD = pt.D_PC + 150 * kOvrBenchMin;
            }
            plan->Punkty.push_back(pt);
        }
        Ovrum_Zlec1::PierwszyIOstatniCzas(*plan);
        // items without windows cover the whole day
        plan->PierwszyCzas = std::min(plan->PierwszyCzas, plan->DATA);
        plan->OstatniCzas = std::max(plan->OstatniCzas, plan->DATA + 1 - kOvrBenchMin);
        plans.push_back(std::move(plan));
    }
    return plans;
}

void BM_OvrumVisits(benchmark::State &state)
{
    const std::vector<TRekZdarzenie> events = ovrBenchEvents();
    auto plans = ovrBenchPlans();
    // Borrowed pointers: plans keeps the ownership and must outlive the runs.
    std::vector<TRekOvrumPlan *> listed;
    for (auto &p : plans)
        listed.push_back(p.get());
    double sink = 0;
    velmo::bench::ratio(
            state,
            [&] {
                Ovrum_Zlec1::WyznaczWizyty(listed, events);
                sink += listed.front()->Punkty.front().IloscWizyt;
            },
            [&] {
                double stop = 0;
                std::int64_t inside = 0;
                // A stop lasts until the next event, so the loop ends one short. Written as i + 1
                // < size it also holds for an empty list, where size - 1 would wrap.
                for (std::size_t i = 0; i + 1 < events.size(); ++i) {
                    const TRekZdarzenie &z = events[i];
                    if (!z.Flaga1(TRekZdarzenie::F1_Jazda))
                        stop += events[i + 1].Czas() - z.Czas();
                    for (int k = 1; k <= 4; ++k)
                        inside += z.Obszar(k) != 0;
                }
                sink += stop + double(inside);
            });
    benchmark::DoNotOptimize(sink);
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_OvrumVisits)->Unit(benchmark::kMillisecond);

} // namespace
