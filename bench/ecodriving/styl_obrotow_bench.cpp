// The engine-speed style analysis of one vehicle-month of older records (31 day files of 1,450
// events: drives with changing engine speeds, stops with the ignition off, halts with the engine
// idling) from a warm event-block cache, against reading the same month through the older event
// access alone; both are timed side by side in every iteration (CPU time of the thread).
#include "BlockCacheWarm.h"
#include "CpuRatio.h"
#include "ecodriving/rpmstyle/RaportStyluObr.h"
#include "events/DostepBDZ.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kSobSN = 153108;
constexpr std::int32_t kSobId = 108;
constexpr std::int64_t kSobFirst = 46000;
constexpr std::int64_t kSobDays = 31;
constexpr int kSobPerDay = 1450;

using SobFolder = velmo::bench::CacheFolder;

const SobFolder &sobFolder()
{
    static const SobFolder c = [] {
        SobFolder out;
        std::vector<TRekBlokZdarzeniaBDZ> day(kSobPerDay);
        for (std::int64_t d = kSobFirst; d < kSobFirst + kSobDays; ++d) {
            std::int32_t m = 0;
            for (int i = 0; i < kSobPerDay; ++i) {
                // a cycle of 100 events: 60 driving, 30 parked, 10 standing in traffic
                const int f = i % 100;
                const bool jazda = f < 60;
                const bool postoj = f >= 60 && f < 90;
                if (jazda)
                    m += 450;
                TRekZdarzenieStare r;
                r.UstawCzas(double(d) + (i + 0.5) / kSobPerDay);
                r.UstawSN(kSobSN);
                velmo::bench::ustawPolozenie(r, 51.7 + i * 1e-4, 19.4);
                r.UstawStanJazdy(1);
                r.UstawPredkosc(std::uint8_t(jazda ? 60 : 0));
                r.UstawWejscia(postoj ? 0 : 1);
                // idle, low, normal and high engine speeds in runs of changing length
                r.UstawOBR(postoj ? 0
                                  : jazda ? 1200 + int(2900 * (0.5 + 0.5 * std::sin(i / 7.0)))
                                          : 750);
                r.UstawDS1(m);
                r.UstawDS2(m);
                r.UstawDS3(m);
                day[std::size_t(i)].bajty.fill(0);
                day[std::size_t(i)].UstawZdarzenie(r);
                day[std::size_t(i)].UstawNazwe("Kierowca");
            }
            // both variants: the report reads all events, the plain reading leaves out invalid
            // positions (none here)
            for (const int wariant : {0, 1})
                CacheBDZ::ZapiszPlik(out.folder + CacheBDZ::Nazwa({kSobSN, wariant, d, 0, -1}),
                                     day.data(), day.size());
        }
        return out;
    }();
    return c;
}

void BM_EngineSpeedStyleMonthRatio(benchmark::State &state)
{
    velmo::bench::WarmBlockCache c(sobFolder().folder, kSobId, kSobSN, kSobFirst, kSobDays);
    KonfiguracjaStyluObr konf;
    konf.UstawDomyslne();
    const RaportStyluObr::TTekstyStatusu teksty;
    // the report's reading over the warm cache, without the status window
    TODostepBDZ dostep;
    dostep.ustawCache(&c.cache);
    RaportStyluObr::TOdczytStyluObrBDZ odczyt(dostep);
    std::size_t jazdy = 0, zdarzenia = 0;
    const auto analiza = [&] {
        RaportStyluObr::ListaWynikow w;
        RaportStyluObr::AnalizujPojazd(odczyt, kSobId, double(kSobFirst),
                                       double(kSobFirst + kSobDays) - 1.0 / 86400, konf, teksty, w);
        jazdy = w.empty() ? 0 : w.front()->Jazdy.size();
        benchmark::DoNotOptimize(jazdy);
    };
    const auto odczytSam = [&] { benchmark::DoNotOptimize(zdarzenia = c.CzytajSame()); };
    analiza(); // both warm
    odczytSam();
    velmo::bench::ratio(state, analiza, odczytSam);
    state.counters["rides"] = double(jazdy);
    state.counters["events"] = double(zdarzenia);
}
BENCHMARK(BM_EngineSpeedStyleMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
