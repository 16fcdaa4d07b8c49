// The operation report of one vehicle over 31 days from a warm day cache, end to end through the
// report's logic (reading, filters, detail rows, visible rows, the period summary), against the
// least any report must do: plain reads of the same day files into a list of records. The two are
// measured side by side; "ratio" is the counter to watch (the target is at most 4).
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "reporting/operation/EV_RaportOgolny.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kSN = 53001;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 2900; // a busy vehicle: about 90,000 events a month

using R = TRekZdarzenie;

struct Cache
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> files;
};

const Cache &cache()
{
    static const Cache c = [] {
        Cache out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        std::vector<R> day;
        std::int32_t odo = 100000;
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            day.clear();
            for (int i = 0; i < kPerDay; ++i) {
                R r;
                r.UstawSN(kSN);
                r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                r.UstawDlugosc(17.0 + i * 1e-5);
                r.UstawSzerokosc(51.0 + i * 1e-5);
                const bool driving = (i / 60) % 2 == 0;
                if (driving)
                    odo += 180;
                r.UstawLicznik1(odo);
                r.UstawLicznik2(odo);
                r.UstawGPS(80 + i % 20);
                r.UstawVMax(driving ? 40 + i % 50 : 0);
                std::uint32_t f = driving ? 1u << R::F1_Jazda : 0;
                if (i % 60 == 0)
                    f |= 1u << R::F1_StanJazdy;
                if (i % 300 == 0)
                    f |= 1u << R::F1_ZmianaObszaru;
                r.UstawFlagi1(f);
                if ((i / 300) % 4)
                    r.UstawObszar(1, 100 + (i / 300) % 4);
                r.UstawId(1, 555);
                day.push_back(r);
            }
            const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(kSN, d);
            EV_Odczyt::ZapiszPlikDnia(path, day.data(), day.size());
            out.files.push_back(path);
        }
        return out;
    }();
    return c;
}

// The list is kept from call to call, as the report's reader keeps its own: neither side pays for
// fresh pages or for regrowth.
std::size_t plainRead(const Cache &c, std::vector<R> &list)
{
    std::size_t total = 0;
    for (const QString &path : c.files)
        total += std::size_t(QFileInfo(path).size()) / R::kRozmiar;
    list.clear();
    list.reserve(total);
    for (const QString &path : c.files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t n = std::size_t(all.size()) / R::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        std::memcpy(list[at].bajty.data(), all.constData(), n * R::kRozmiar);
    }
    return list.size();
}

struct Report
{
    NazwyWierszySzczegolow names; // no name caches here: every lookup answers empty
    EV_RaportOgolny::TRaport raport;
    explicit Report(const Cache &c) { raport.Odczyt.ustawFolder(c.folder); }
    std::size_t run()
    {
        EV_RaportOgolny::TParametryRun p;
        p.IdPojazdu = 1;
        p.SN = kSN;
        p.Od = double(kFirst);
        p.Do = double(kFirst + kDays) - 1.0 / 86400;
        p.Nazwy = &names;
        raport.Oblicz(p);
        return raport.Wiersze.Widoczne.size() + std::size_t(raport.Podsumowanie.Dystans());
    }
};

void BM_OperationReportMonthBaseline(benchmark::State &state)
{
    const Cache &c = cache();
    std::vector<R> list;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(c, list));
}
BENCHMARK(BM_OperationReportMonthBaseline)->Unit(benchmark::kMillisecond);

void BM_OperationReportMonth(benchmark::State &state)
{
    const Cache &c = cache();
    Report r(c);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.run());
}
BENCHMARK(BM_OperationReportMonth)->Unit(benchmark::kMillisecond);

void BM_OperationReportMonthRatio(benchmark::State &state)
{
    const Cache &c = cache();
    Report r(c);
    using Clock = std::chrono::steady_clock;
    std::size_t events = 0;
    std::vector<R> list;
    // one untimed pass of each side first (first allocations, the report's caches), then the
    // fastest pass of each side: a pass slowed by the machine does not decide the figure
    plainRead(c, list);
    r.run();
    double base = std::numeric_limits<double>::max(), work = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(events = plainRead(c, list));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(r.run());
        const auto t2 = Clock::now();
        base = std::min(base, std::chrono::duration<double>(t1 - t0).count());
        work = std::min(work, std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["ratio"] = base > 0 ? work / base : 0;
    state.counters["events"] = double(events);
    state.counters["rows"] = double(r.raport.Wiersze.Widoczne.size());
}
BENCHMARK(BM_OperationReportMonthRatio)->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace
