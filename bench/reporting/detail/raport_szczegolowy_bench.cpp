// "Wyznacz" of the detailed telemetry report over one vehicle-month of older records (31 day files
// of about 1,450 events: drives, standby runs while parked, a silent hour a day) from a warm
// event-block cache: the standby merge, the gap rows, the positions of "Filtr 1" with smoothing
// and the eight chart series, against reading the same month through the older event access
// alone; the ratio of the two is measured side by side in one run.
#include "BlockCacheWarm.h"
#include "events/DostepBDZ.h"
#include "reporting/detail/RaportSzczegolowyDane.h"
#include "reporting/detail/RaportSzczegolowyWykresy.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kSN = 153058;
constexpr std::int32_t kId = 158;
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
            std::size_t n = 0;
            for (int i = 0; i < kPerDay; ++i) {
                // a cycle of 100 positions: 60 driving, 30 parked, 10 standing in traffic
                const int f = i % 100;
                const bool jazda = f < 60;
                const bool postoj = f >= 60 && f < 90;
                // an hour without data every day after the morning
                if (i >= 300 && i < 360)
                    continue;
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
                r.UstawStan2(postoj ? 2 : 1);
                r.UstawPaliwoBDZ(300 - i * 0.1);
                r.UstawDS1(m);
                r.UstawDS2(m);
                r.UstawDS3(m);
                day[n].bajty.fill(0);
                day[n].UstawZdarzenie(r);
                day[n].UstawNazwe("Kierowca");
                ++n;
            }
            CacheBDZ::ZapiszPlik(out.folder + CacheBDZ::Nazwa({kSN, 1, d, 0, -1}), day.data(), n);
        }
        return out;
    }();
    return c;
}

constexpr velmo::bench::WarmMonth kMonth{kId, kSN, kFirst, kDays};

std::size_t report(TOCacheBDZ &cache)
{
    TODostepBDZ access;
    access.ustawCache(&cache);
    TORaportSzczegolowyDane d;
    d.Filtr = 1;
    d.Wygladzanie = true;
    d.Wyznacz(access, kId, double(kFirst), double(kFirst + kDays) - 1.0 / 86400, true);
    TORaportSzczegolowyWykresy w;
    std::size_t punkty = 0;
    for (int k = 1; k <= TORaportSzczegolowyWykresy::kKanalow; ++k)
        w.Kanaly[std::size_t(k - 1)].Widoczny = true;
    for (int k = 1; k <= TORaportSzczegolowyWykresy::kKanalow; ++k)
        punkty += w.Serie(k, d.Pozycje, access.Zdarzenia, true).size();
    return d.Pozycje.size() + punkty;
}

void BM_DetailReportMonth(benchmark::State &state)
{
    velmo::bench::reportOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_DetailReportMonth)->Unit(benchmark::kMillisecond);

void BM_DetailReportRatio(benchmark::State &state)
{
    velmo::bench::reportRatioOverWarmCache(state, folder().folder, kMonth, report);
}
BENCHMARK(BM_DetailReportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
