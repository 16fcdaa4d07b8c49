// The one-vehicle operation report over one vehicle-month of older records (31 day files of about
// 1,450 events: drives with the ignition on, customer stops with it off, a refuelling a day and a
// watched door input) from a warm event-block cache, against reading the same month through the
// older event access alone; the ratio of the two is measured side by side in one run.
#include "BlockCacheWarm.h"
#include "events/DostepBDZ.h"
#include "reporting/vehicleoperation/RaportEksploatacji.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kSN = 153011;
constexpr std::int32_t kId = 79;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 1450;

using Folder = velmo::bench::CacheFolder;

const Folder &folder()
{
    static const Folder c = [] {
        Folder out;
        std::vector<TRekBlokZdarzeniaBDZ> day(kPerDay);
        std::int32_t m = 0;
        double paliwo = 300;
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            double szer = 51.7, dl = 19.4;
            for (int i = 0; i < kPerDay; ++i) {
                // a cycle of 100 events: 60 driving, 40 parked with the door opened in between
                const int f = i % 100;
                const bool jazda = f < 60;
                if (jazda) {
                    szer += 0.004 * std::sin(i / 200.0);
                    dl += 0.004 * std::cos(i / 170.0);
                    m += 450;
                    paliwo -= 0.15;
                }
                const bool tankowanie = i == 700;
                if (tankowanie)
                    paliwo = 300;
                TRekZdarzenieStare r;
                r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                r.UstawSN(kSN);
                velmo::bench::ustawPolozenie(r, szer, dl);
                r.UstawStanJazdy(1);
                r.UstawStan2(1);
                r.UstawPredkosc(std::uint8_t(jazda ? 40 + f : 0));
                r.UstawWejscia((jazda ? 1 : 0) | (f >= 70 && f < 75 ? 2 : 0));
                r.UstawPaliwoBDZ(paliwo);
                r.UstawSP1(tankowanie ? 1 : 0);
                r.UstawDS1(m);
                r.UstawDS2(m);
                r.UstawDS3(m);
                day[std::size_t(i)].bajty.fill(0);
                day[std::size_t(i)].UstawZdarzenie(r);
                day[std::size_t(i)].UstawNazwe("Kierowca");
            }
            CacheBDZ::ZapiszPlik(out.folder + CacheBDZ::Nazwa({kSN, 1, d, 0, -1}), day.data(),
                                 day.size());
        }
        return out;
    }();
    return c;
}

constexpr velmo::bench::WarmMonth kMonth{kId, kSN, kFirst, kDays};

// the month read, the detectors, the rows, their statistics, the summary row and texts
std::size_t report(TOCacheBDZ &cache)
{
    TRaportEksploatacji r;
    r.Dostep().ustawCache(&cache);
    r.Od = double(kFirst);
    r.Do = double(kFirst + kDays) - 1.0 / 86400;
    r.PobierzIOblicz(kId);
    r.WypelnijPodsumowanie();
    return r.Wiersze.size();
}

void BM_OneVehicleOperationReportMonth(benchmark::State &state)
{
    velmo::bench::reportOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_OneVehicleOperationReportMonth)->Unit(benchmark::kMillisecond);

void BM_OneVehicleOperationReportRatio(benchmark::State &state)
{
    velmo::bench::reportRatioOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_OneVehicleOperationReportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
