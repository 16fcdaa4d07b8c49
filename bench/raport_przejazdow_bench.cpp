// The older trips report over one vehicle-month of older records (31 day files of about 1,450
// positions: drives at speed, customer stops with the ignition off, halts in traffic) from a warm
// event-block cache, against reading the same month through the older event access alone; the
// ratio of the two is measured side by side in one run.
#include "BlockCacheWarm.h"
#include "core/RoboczeGeometria.h"
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "reporting/RaportPrzejazdow.h"
#include "server/ZrodloPojazdow.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

// Writes a month of synthetic day files once, then runs the trips report over them through a block
// cache that has already been read. One benchmark gives the report's own time, the other
// alternates it with the bare reading and gives the quotient. Each benchmark makes its own cache
// over the shared folder and must read it once before timing, or the first pass would also pay for
// loading the files.
constexpr std::int32_t kSN = 153001;
constexpr std::int32_t kId = 78;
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
    // Built on first use and kept until the program ends, so both benchmarks read the same files.
    static const Folder c = [] {
        Folder out;
        qputenv("VELMO_DIR", out.dir.path().toLocal8Bit());
        out.folder = out.dir.path() + QStringLiteral("/CacheZ/");
        QDir().mkpath(out.folder);
        std::vector<TRekBlokZdarzeniaBDZ> day(kPerDay);
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            // Position and counter start afresh each day, so the files carry the same track and
            // differ only in their dates.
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
                int dd = 0, fr = 0;
                // Both conversions write into the same two variables, so the latitude must be
                // stored before the longitude is converted.
                Robocze::StopnieNaDDMM(szer, dd, fr);
                r.UstawSzerokoscDDMM(std::int16_t(dd));
                r.UstawSzerokoscUlamek(std::int16_t(fr));
                Robocze::StopnieNaDDMM(dl, dd, fr);
                r.UstawDlugoscDDMM(std::int16_t(dd));
                r.UstawDlugoscUlamek(std::int16_t(fr));
                r.UstawStanJazdy(1);
                r.UstawPredkosc(std::uint8_t(jazda ? 60 : 0));
                // Speed is 0 in both kinds of stop; this input is what tells them apart, 0 when
                // parked and 1 in traffic.
                r.UstawWejscia(postoj ? 0 : 1);
                r.UstawDS1(m);
                r.UstawDS2(m);
                r.UstawDS3(m);
                // The block is reused from the day before and has to be cleared before the record
                // and the name go in, as clearing later would wipe them.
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

// A new report is made on each call, so only the cache carries over between passes. It must be
// attached before the computation starts. The decoder callback returns an empty pointer, which
// keeps route address decoding out of the measured time.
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
    Cache c(folder());
    readAlone(c); // warm
    for (auto _ : state)
        benchmark::DoNotOptimize(report(c.cache));
}
BENCHMARK(BM_OlderTripsReportMonth)->Unit(benchmark::kMillisecond);

void BM_OlderTripsReportRatio(benchmark::State &state)
{
    Cache c(folder());
    readAlone(c);
    using Clock = std::chrono::steady_clock;
    // The times are summed over all passes and divided once at the end, so a longer pass weighs
    // more: 0.10 s of reading and 0.25 s of reports give 2.5.
    double rep = 0, base = 0;
    std::size_t rows = 0, events = 0;
    for (auto _ : state) {
        // Both legs run back to back in every pass, so a slowdown of the machine tends to touch
        // both sides of the ratio.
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
// The time shown by the library covers both legs together; the comparison is in the ratio counter,
// taken over five passes.
BENCHMARK(BM_OlderTripsReportRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
