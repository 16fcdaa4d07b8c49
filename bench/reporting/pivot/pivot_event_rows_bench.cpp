// The pivot's rows from cached events: 100 vehicles over 31 days computed by the fleet runner's
// workers against the same run on one worker (wall-clock time of both, since the thread CPU time
// does not see the workers), measured side by side in one run.
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/pivot/EV_DataSource.h"
#include "reporting/pivot/EV_RStatNowy_Zdarzenia.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

namespace Z = EV_RStatNowy_Zdarzenia;

// 100 vehicles over 31 days make 3,100 day files of 144 events each, 446,400 events in all. The
// cache, the settings and the jobs build on these same constants, so the days and serial numbers
// asked for are the ones on disk.
constexpr int kVehicles = 100;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 144; // an event every ten minutes
constexpr std::int32_t kSn = 61000;

// A vehicle's day: driving in the day's middle half, a driver change at noon, a stretch abroad
// on some days.
std::vector<TRekZdarzenie> day(int v, std::int64_t d, std::int32_t &odo)
{
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(kPerDay));
    const bool trip = (v + d) % 4 == 0;
    for (int i = 0; i < kPerDay; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        r.UstawSN(kSn + v);
        // The half step puts each event in the middle of its slot, the first at 0.5/144 and the
        // last at 143.5/144 of the day, so none falls on the edge of a neighbouring day.
        r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
        // Driving covers events 36 to 107 without the six multiples of 12 among them, which leaves
        // 66 driving events broken by short stops. The stretch abroad is events 73 to 95.
        const bool driving = i >= kPerDay / 4 && i < 3 * kPerDay / 4 && i % 12 != 0;
        const bool abroad = trip && i > kPerDay / 2 && i < 2 * kPerDay / 3;
        std::uint32_t f = 1u << TRekZdarzenie::F1_StanJazdy;
        if (driving)
            f |= 1u << TRekZdarzenie::F1_Jazda;
        if (!abroad)
            f |= 1u << TRekZdarzenie::F1_Kraj;
        r.UstawFlagi1(f);
        r.UstawCKR(abroad ? 13 : 36);
        r.UstawId(1, i < kPerDay / 2 ? 100 + v : 300 + (v + int(d)) % 5);
        // The counter belongs to the caller and carries over from day to day. It rises by 11,000
        // to 11,060 per driving event and stands still otherwise, so a vehicle's days must be made
        // in ascending order.
        if (driving)
            odo += 11000 + 10 * (i % 7);
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawLicznik3(odo);
        r.UstawPaliwo(400 - i * 0.5);
        r.UstawLicznikPaliwa(100000 + 3 * i);
        r.UstawPredkosc(driving ? 50 + i % 40 : 0);
        r.UstawWejscia(driving ? 1u : 0u);
    }
    return out;
}

struct Cache
{
    // Members are destroyed in reverse order, so the index goes before the temporary folder it was
    // loaded from is deleted.
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<EV_Odczyt::TIndeksCacheE> index;
};

const Cache &cache()
{
    // Built on the first call and kept until the program ends, so later runs of the benchmark read
    // the same files and the writing stays outside the timed loop.
    static const Cache c = [] {
        Cache out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        for (int v = 0; v < kVehicles; ++v) {
            std::int32_t odo = 1000000 * v;
            for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
                const std::vector<TRekZdarzenie> e = day(v, d, odo);
                EV_Odczyt::ZapiszPlikDnia(out.folder + EV_Odczyt::NazwaPlikuDnia(kSn + v, d),
                                          e.data(), e.size());
            }
        }
        out.index = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(out.folder));
        return out;
    }();
    return c;
}

Z::TUstawienia settings()
{
    Z::TUstawienia u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.PierwszyDzien = kFirst;
    // The last day is inclusive: 46000 + 31 - 1 = 46030, the last day written to the cache.
    u.OstatniDzien = kFirst + kDays - 1;
    u.DniSpecjalne = {{1, double(kFirst + 9), 1, 0, 65280, QStringLiteral("Święto"), "x"}};
    return u;
}

std::vector<Z::TZadanie> jobs()
{
    std::vector<Z::TZadanie> out;
    for (int v = 0; v < kVehicles; ++v) {
        Z::TZadanie z;
        z.SN = kSn + v;
        out.push_back(z);
    }
    return out;
}

void BM_PivotEventRowsParallelVsSerial(benchmark::State &state)
{
    const Cache &c = cache();
    const Z::TUstawienia u = settings();
    const std::vector<Z::TZadanie> j = jobs();
    // Each run fills a data source of its own, so neither works on the rows of the other.
    TEVSummaryDataSource a, b;
    using Clock = std::chrono::steady_clock;
    double parallel = 0, serial = 0;
    Z::TParametry many, one;
    // 0 stands for the run on the fleet runner's workers, 1 for the run on a single worker.
    many.Watki = 0;
    one.Watki = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(Z::ObliczZeZdarzen(a, j, *c.index, u, many));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Z::ObliczZeZdarzen(b, j, *c.index, u, one));
        const auto t2 = Clock::now();
        parallel += std::chrono::duration<double>(t1 - t0).count();
        serial += std::chrono::duration<double>(t2 - t1).count();
    }
    const double it = double(state.iterations());
    // Parallel over serial time: 2 s against 8 s gives 0.25, and a value below 1 means the workers
    // gained time. The benchmark's own reported time covers both runs together.
    state.counters["ratio"] = serial > 0 ? parallel / serial : 0;
    state.counters["parallel_ms"] = 1000 * parallel / it;
    state.counters["serial_ms"] = 1000 * serial / it;
    state.counters["rows"] = a.LiczbaWierszy();
    state.counters["workers"] = UruchamiaczFloty::LiczbaWatkow();
    state.counters["cores"] = QThread::idealThreadCount();
}
BENCHMARK(BM_PivotEventRowsParallelVsSerial)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(8)
        ->UseRealTime();

} // namespace
