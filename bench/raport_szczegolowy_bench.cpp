// "Wyznacz" of the detailed telemetry report over one vehicle-month of older records (31 day files
// of about 1,450 events: drives, standby runs while parked, a silent hour a day) from a warm
// event-block cache: the standby merge, the gap rows, the positions of "Filtr 1" with smoothing
// and the eight chart series, against reading the same month through the older event access
// alone; the ratio of the two is measured side by side in one run.
#include "BlockCacheWarm.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "reporting/RaportSzczegolowyDane.h"
#include "reporting/RaportSzczegolowyWykresy.h"
#include "server/ZrodloPojazdow.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kSN = 153058;
constexpr std::int32_t kId = 158;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 1450;

struct Folder
{
    QTemporaryDir dir;
    QString folder;
};

const Folder &folder()
{
    static const Folder c = [] {
        Folder out;
        qputenv("VELMO_DIR", out.dir.path().toLocal8Bit());
        out.folder = out.dir.path() + QStringLiteral("/CacheZ/");
        QDir().mkpath(out.folder);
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
                int dd = 0, fr = 0;
                Robocze::StopnieNaDDMM(szer, dd, fr);
                r.UstawSzerokoscDDMM(std::int16_t(dd));
                r.UstawSzerokoscUlamek(std::int16_t(fr));
                Robocze::StopnieNaDDMM(dl, dd, fr);
                r.UstawDlugoscDDMM(std::int16_t(dd));
                r.UstawDlugoscUlamek(std::int16_t(fr));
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

struct Cache : velmo::bench::WarmBlockCache
{
    explicit Cache(const Folder &c)
        : WarmBlockCache(c.folder, kId, kSN, kFirst, kDays)
    {}
};

std::size_t readAlone(Cache &c)
{
    return c.CzytajSame();
}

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
    Cache c(folder());
    readAlone(c); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(report(c.cache));
}
BENCHMARK(BM_DetailReportMonth)->Unit(benchmark::kMillisecond);

void BM_DetailReportRatio(benchmark::State &state)
{
    Cache c(folder());
    readAlone(c);
    using Clock = std::chrono::steady_clock;
    double rep = 0, base = 0;
    std::size_t rows = 0, events = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(events = readAlone(c));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(rows = report(c.cache));
        const auto t2 = Clock::now();
        base += std::chrono::duration<double>(t1 - t0).count();
        rep += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = base > 0 ? rep / base : 0;
    state.counters["events"] = double(events);
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DetailReportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
