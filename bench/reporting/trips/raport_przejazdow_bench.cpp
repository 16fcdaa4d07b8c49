// The older trips report over one vehicle-month of older records (31 day files of about 1,450
// positions: drives at speed, customer stops with the ignition off, halts in traffic) from a warm
// event-block cache, against reading the same month through the older event access alone; the
// ratio of the two is measured side by side in one run.
#include "BlockCacheWarm.h"
#include "events/DostepBDZ.h"
#include "reporting/trips/RaportPrzejazdow.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kSN = 153001;
constexpr std::int32_t kId = 78;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 1450;

using Folder = velmo::bench::CacheFolder;

const Folder &folder()
{
    static const Folder c = [] {
        Folder out;
        std::vector<TRekBlokZdarzeniaBDZ> day(kPerDay);
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            double szer = 51.7, dl = 19.4;
            std::int32_t m = 0;
            for (int i = 0; i < kPerDay; ++i) {
                // a cycle of 100 positions: 60 driving, 30 parked, 10 standing in traffic
                const int f = i % 100;
                const bool jazda = f < 60;
                const bool postoj = f >= 60 && f < 90;
                if (jazda) {
                    szer += 0.004 * std::sin(i / 200.0);
                    dl += 0.004 * std::cos(i / 170.0);
                    m += 450;
                }
                TRekZdarzenieStare r;
                r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                r.UstawSN(kSN);
                velmo::bench::ustawPolozenie(r, szer, dl);
                r.UstawStanJazdy(1);
                r.UstawPredkosc(std::uint8_t(jazda ? 60 : 0));
                r.UstawWejscia(postoj ? 0 : 1);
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

std::size_t report(TOCacheBDZ &cache)
{
    TRaportPrzejazdow r;
    r.Dostep().ustawCache(&cache);
    r.Dekoder = [](velmo::ZrodloAdresowTrasy) { return std::shared_ptr<velmo::DekoderTrasy>(); };
    r.IdPojazdu = kId;
    r.Wyznacz(double(kFirst), double(kFirst + kDays) - 1.0 / 86400);
    return r.Wiersze.size();
}

void BM_OlderTripsReportMonth(benchmark::State &state)
{
    velmo::bench::reportOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_OlderTripsReportMonth)->Unit(benchmark::kMillisecond);

void BM_OlderTripsReportRatio(benchmark::State &state)
{
    velmo::bench::reportRatioOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_OlderTripsReportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
