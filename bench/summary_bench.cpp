// The summary computation and the download queue, each against a baseline measured in the same
// run:
// - the engine over one vehicle-month of simulated events against a bare loop that only reads
//   each event's time and flags (ratio counter of BM_SummaryMonthRatio). The measured loop is one
//   reset and one summary of the whole month on a list bound before the timing (a report binds
//   its list once and computes many summaries on it);
// - the same with the binding inside the measured loop (BM_SummaryMonthBindRatio): what a report
//   that computes a single summary per bound list pays, the operation report for one;
// - a report-shaped workload (one summary per day and one per 50-event row over the month, on
//   the bound list) against a single summary of the month (BM_ReportWorkloadRatio);
// - the peak memory of a 10-vehicle x 31-day download through the queue against an in-process
//   emulator, counted by an allocator wrapper on the worker thread, against the largest
//   vehicle-day's records plus the compressed answer (BM_DownloadPeakMemory).
#include "CpuRatio.h"
#include "events/EventyToLocalCache.h"
#include "events/ObliczPodsumowanie.h"
#include "events/SerwerPobierania.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

// --- a counting allocator: what the threads that ask for it allocate, net of their frees (not
// under the sanitizers, which own malloc themselves) ---
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VELMO_LICZ_PAMIEC 1
extern "C" void *__libc_malloc(std::size_t);
extern "C" void __libc_free(void *);
extern "C" void *__libc_calloc(std::size_t, std::size_t);
extern "C" void *__libc_realloc(void *, std::size_t);

namespace {

thread_local bool t_liczony = false;
std::atomic<bool> g_sledzenie{false};
std::atomic<std::int64_t> g_biezace{0}, g_szczyt{0};

// The live counted blocks (open addressing; a spin lock, since frees come from any thread).
constexpr std::size_t kSloty = std::size_t(1) << 20;
void *g_klucze[kSloty];
std::size_t g_rozmiary[kSloty];
std::atomic_flag g_blokada = ATOMIC_FLAG_INIT;
void *const kUsuniety = reinterpret_cast<void *>(1);

std::size_t slot(void *p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 44;
}

void zapamietaj(void *p, std::size_t n)
{
    while (g_blokada.test_and_set(std::memory_order_acquire)) {
    }
    for (std::size_t i = slot(p), k = 0; k < kSloty; ++k, i = (i + 1) & (kSloty - 1))
        if (!g_klucze[i] || g_klucze[i] == kUsuniety) {
            g_klucze[i] = p;
            g_rozmiary[i] = n;
            break;
        }
    g_blokada.clear(std::memory_order_release);
    const std::int64_t now = g_biezace.fetch_add(std::int64_t(n)) + std::int64_t(n);
    std::int64_t peak = g_szczyt.load();
    while (now > peak && !g_szczyt.compare_exchange_weak(peak, now)) {
    }
}

void zapomnij(void *p)
{
    while (g_blokada.test_and_set(std::memory_order_acquire)) {
    }
    for (std::size_t i = slot(p), k = 0; k < kSloty && g_klucze[i]; ++k, i = (i + 1) & (kSloty - 1))
        if (g_klucze[i] == p) {
            g_klucze[i] = kUsuniety;
            g_biezace.fetch_sub(std::int64_t(g_rozmiary[i]));
            break;
        }
    g_blokada.clear(std::memory_order_release);
}

} // namespace

extern "C" void *malloc(std::size_t n)
{
    void *p = __libc_malloc(n);
    if (p && t_liczony && g_sledzenie.load(std::memory_order_relaxed))
        zapamietaj(p, n);
    return p;
}
extern "C" void free(void *p)
{
    if (p && g_sledzenie.load(std::memory_order_relaxed))
        zapomnij(p);
    __libc_free(p);
}
extern "C" void *calloc(std::size_t a, std::size_t b)
{
    void *p = __libc_calloc(a, b);
    if (p && t_liczony && g_sledzenie.load(std::memory_order_relaxed))
        zapamietaj(p, a * b);
    return p;
}
extern "C" void *realloc(void *old, std::size_t n)
{
    if (old && g_sledzenie.load(std::memory_order_relaxed))
        zapomnij(old);
    void *p = __libc_realloc(old, n);
    if (p && t_liczony && g_sledzenie.load(std::memory_order_relaxed))
        zapamietaj(p, n);
    return p;
}

#else
namespace {
thread_local bool t_liczony = false;
std::atomic<bool> g_sledzenie{false};
std::atomic<std::int64_t> g_biezace{0}, g_szczyt{0};
} // namespace
#endif

namespace {

using Z = TRekZdarzenie;

// One vehicle's month of the simulated fleet.
std::vector<Z> &miesiac()
{
    static std::vector<Z> events = [] {
        fleetsim::FleetModel fleet(1, 4);
        std::vector<fleetsim::EventRecord> ev;
        const int first = fleetsim::FleetModel::kStartDay + 60;
        fleet.events(0, first, first + 31 - fleetsim::kSecond / 2, first + 40, ev);
        std::vector<Z> out(ev.size());
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const auto b = fleetsim::encodeEventRecord(ev[i]);
            std::memcpy(out[i].bajty.data(), b.data(), b.size());
        }
        return out;
    }();
    return events;
}

std::uint64_t bareLoop(const std::vector<Z> &events)
{
    double t = 0;
    std::uint32_t f = 0;
    for (const Z &e : events) {
        t += e.Czas();
        f ^= e.Flagi1();
    }
    return std::uint64_t(t) ^ f;
}

void summaryOfMonth(const EVObliczenia::TObliczeniaZdarzen &engine, int n)
{
    TRekEV_PodsumowanieOgolne s;
    EVObliczenia::ZerujPodsumowanie(s);
    engine.ObliczPodsumowanie(0, n - 1, 0, 0, {}, s);
    benchmark::DoNotOptimize(s.obraz().data());
}

void reportWorkload(const EVObliczenia::TObliczeniaZdarzen &engine, int n)
{
    const std::vector<Z> &events = engine.lista();
    TRekEV_PodsumowanieOgolne s;
    const int firstDay = int(std::floor(events.front().Czas()));
    const int lastDay = int(std::floor(events.back().Czas()));
    for (int d = firstDay; d <= lastDay; ++d) {
        engine.PodsumowanieOkresu(d, d + 1 - 1e-9, {}, s);
        benchmark::DoNotOptimize(s.obraz().data());
    }
    for (int i = 0; i + 1 < n; i += 50) {
        EVObliczenia::ZerujPodsumowanie(s);
        engine.ObliczPodsumowanie(i, std::min(i + 50, n - 1), 0, 0, {}, s);
        benchmark::DoNotOptimize(s.obraz().data());
    }
}

using velmo::bench::cpuSeconds;
using velmo::bench::ratio;

void BM_SummaryMonthRatio(benchmark::State &state)
{
    std::vector<Z> &events = miesiac();
    const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
    const int n = int(events.size());
    ratio(state, [&] { summaryOfMonth(engine, n); },
          [&] { benchmark::DoNotOptimize(bareLoop(events)); });
    state.counters["events"] = n;
}
BENCHMARK(BM_SummaryMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_SummaryMonthBindRatio(benchmark::State &state)
{
    std::vector<Z> &events = miesiac();
    const int n = int(events.size());
    ratio(state,
          [&] {
              const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
              summaryOfMonth(engine, n);
          },
          [&] { benchmark::DoNotOptimize(bareLoop(events)); });
    state.counters["events"] = n;
}
BENCHMARK(BM_SummaryMonthBindRatio)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_ReportWorkloadRatio(benchmark::State &state)
{
    std::vector<Z> &events = miesiac();
    const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
    const int n = int(events.size());
    ratio(state, [&] { reportWorkload(engine, n); }, [&] { summaryOfMonth(engine, n); });
    state.counters["events"] = n;
}
BENCHMARK(BM_ReportWorkloadRatio)->Unit(benchmark::kMillisecond)->Iterations(100);

// The download: 10 vehicles, 31 days, one group, through the queue's worker.
void BM_DownloadPeakMemory(benchmark::State &state)
{
#ifndef VELMO_LICZ_PAMIEC
    state.SkipWithError("memory is counted only in the release build");
    for (auto _ : state) {
    }
    return;
#endif
    static int argc = 1;
    static char name[] = "velmo_bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    constexpr int kDay = 45292 + 120;
    fleetsim::Options o;
    o.vehicles = 10;
    o.clock = [] { return kDay + 0.5; };
    fleetsim::FleetServer server(o);
    if (!server.start()) {
        state.SkipWithError("no emulator");
        return;
    }
    TODostepXML dx;
    dx.DataModuleCreate();
    dx.UstawAdresXML(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
    if (dx.Zaloguj() != 200) {
        state.SkipWithError("no login");
        return;
    }
    QByteArray sns;
    std::size_t largestDay = 0;
    for (int v = 0; v < 10; ++v) {
        sns += (sns.isEmpty() ? "" : ",") + QByteArray::number(server.fleet().vehicles()[std::size_t(v)].sn);
        for (int d = kDay - 31; d < kDay; ++d)
            largestDay = std::max(largestDay, server.fleet().day(v, d)->events.size());
    }
    std::int64_t peak = 0;
    std::size_t compressed = 0;
    for (auto _ : state) {
        QDir(dir.path() + "/CacheE").removeRecursively();
        QDir(dir.path()).mkpath(QStringLiteral("CacheE"));
        TOEventyToLocalCache queue;
        queue.ustawDzis([] { return std::int64_t(kDay); });
        // the worker thread asks for its server here: from then on it is the one counted
        queue.ustawSerwer([] {
            t_liczony = true;
            return NowySerwerPobierania();
        });
        g_biezace = 0;
        g_szczyt = 0;
        g_sledzenie = true;
        bool done = false;
        queue.DodajZadanie(sns, kDay - 31, kDay - 1, 0, 0, 0, false, [&] { done = true; }, {}, 1);
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        g_sledzenie = false;
        if (!done)
            state.SkipWithError("download did not end");
        peak = g_szczyt.load();
    }
    for (const auto &e : server.log().entriesFor("PrzeslijEventy2"))
        compressed = std::max(compressed, e.bodyBytes);
    server.stop();
    const double baseline = double(largestDay * TRekZdarzenie::kRozmiar + compressed);
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["day_records_MB"] = double(largestDay * TRekZdarzenie::kRozmiar) / 1e6;
    state.counters["compressed_MB"] = double(compressed) / 1e6;
    state.counters["ratio"] = baseline > 0 ? double(peak) / baseline : 0;
}
BENCHMARK(BM_DownloadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
