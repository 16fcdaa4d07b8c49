// The operation report's addresses resolved in the background against the store's lookups alone:
// 10,000 rows queued on the report's resolver (a worker thread with its own store, the callback
// back on the GUI thread through its event loop) and the same 10,000 positions looked up in a
// store on the calling thread. The package is one fleetsim writes for a box around Łódź; the
// positions lie on its roads and streets. Both sides are timed as the process's CPU time, since
// the measured side works on a thread of its own.
#include "Application.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/Roads.h"
#include "maps/CacheGeo.h"
#include "maps/CacheGeoThrd.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr double kW = 19.0, kS = 51.5, kE = 20.0, kN = 52.1;
constexpr std::size_t kRows = 10000;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Package
{
    QTemporaryDir dir;
    QString folder;
    std::vector<TRekZapytanieAdresu> rows;
    Package()
        : folder(dir.path() + QStringLiteral("/CacheGeo/"))
    {
        std::string error;
        fleetsim::writeAddressPackage(folder.toStdString(), {kW, kS, kE, kN}, nullptr, &error);
        const auto &net = fleetsim::RoadNetwork::instance();
        for (const auto &e : net.edges())
            for (double s = 0; s < e.length() && rows.size() < kRows; s += 53) {
                const fleetsim::GeoPoint p = e.at(s);
                if (p.lon > kW && p.lon < kE && p.lat > kS && p.lat < kN) {
                    TRekZapytanieAdresu z;
                    z.Stan = 1;
                    z.Dlugosc = p.lon;
                    z.Szerokosc = p.lat;
                    rows.push_back(z);
                }
            }
    }
};

Package &package()
{
    static Package p;
    return p;
}

void BM_OperationReport_AddressesInTheBackground(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    Package &pkg = package();
    if (pkg.rows.size() < kRows) {
        state.SkipWithError("the package's box holds too few road positions");
        return;
    }
    // the resolver's private store reads the package of the program folder
    qputenv("VELMO_DIR", pkg.dir.path().toUtf8());
    TOCacheGeoThrd resolver;
    TOCacheGeo store(pkg.folder);
    std::size_t resolved = 0;
    const auto resolve = [&] {
        resolver.WyczyscListe();
        for (const TRekZapytanieAdresu &z : pkg.rows)
            resolver.Dodaj(z);
        QEventLoop loop;
        resolver.Uruchom([&loop] { loop.quit(); });
        if (resolver.Zajety())
            loop.exec();
        resolved = 0;
        for (const TRekZapytanieAdresu &z : resolver.Lista())
            resolved += !z.Adres.PelnyAdres.isEmpty();
    };
    // both stores warm: the first lookups load the relation lists and the cells
    resolve();
    for (const TRekZapytanieAdresu &z : pkg.rows)
        benchmark::DoNotOptimize(store.AdresZWspolrzednych(z.Dlugosc, z.Szerokosc));
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        const double t0 = processCpuSeconds();
        resolve();
        const double t1 = processCpuSeconds();
        for (const TRekZapytanieAdresu &z : pkg.rows)
            benchmark::DoNotOptimize(store.AdresZWspolrzednych(z.Dlugosc, z.Szerokosc));
        const double t2 = processCpuSeconds();
        measured += t1 - t0;
        baseline += t2 - t1;
    }
    state.counters["ratio"] = baseline > 0 ? measured / baseline : 0;
    state.counters["measured_ms"] = 1000 * measured / double(state.iterations());
    state.counters["baseline_ms"] = 1000 * baseline / double(state.iterations());
    state.counters["resolved"] = double(resolved);
}
BENCHMARK(BM_OperationReport_AddressesInTheBackground)->Unit(benchmark::kMillisecond);

} // namespace
