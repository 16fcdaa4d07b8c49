// Reading one vehicle-month (31 day files, about 45,000 blocks) from the event-block cache through
// the older event access, with the counters made continuous and the blocks copied into the
// access's list, against the least any reader must do: plain reads of the same files. The cache
// folder also holds 5,000 files of other vehicles, so the listing cost is part of the measure;
// BM_BlockCacheRatio reports the ratio of the two measured side by side, and the number of folder
// listings one reading made.
#include "events/CacheBDZ.h"
#include "events/CacheDanychB.h"
#include "events/DostepBDZ.h"
#include "server/ZrodloPojazdow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kSN = 152001;
constexpr std::int32_t kId = 77;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 1450;
constexpr int kOtherFiles = 5000;

struct BlockFolder
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> files; // the vehicle's day files, in day order
};

const BlockFolder &blockFolder()
{
    static const BlockFolder c = [] {
        BlockFolder out;
        out.folder = out.dir.path() + QStringLiteral("/CacheZ/");
        QDir().mkpath(out.folder);
        std::vector<TRekBlokZdarzeniaBDZ> day(kPerDay);
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            for (int i = 0; i < kPerDay; ++i) {
                TRekZdarzenieStare r;
                r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                r.UstawSN(kSN);
                r.UstawStan2(1);
                r.UstawWejscia(1);
                // each day's device counters start again: the reading makes them continuous
                r.UstawDS1(i * 40);
                r.UstawDS2(i * 40);
                r.UstawDS3(i * 40);
                r.UstawLL(i / 25);
                day[std::size_t(i)].bajty.fill(0);
                day[std::size_t(i)].UstawZdarzenie(r);
                day[std::size_t(i)].UstawNazwe("Kierowca");
            }
            const QString path = out.folder + CacheBDZ::Nazwa({kSN, 1, d, 0, -1});
            CacheBDZ::ZapiszPlik(path, day.data(), day.size());
            out.files.push_back(path);
        }
        for (int i = 0; i < kOtherFiles; ++i) {
            QFile f(out.folder + CacheBDZ::Nazwa({160000 + i / 40, i % 2, kFirst + i % 40, 0, -1}));
            f.open(QIODevice::WriteOnly);
        }
        return out;
    }();
    return c;
}

struct Names
{
    Names()
    {
        velmo::TDanePojazdu v;
        v.Id = kId;
        v.SN = kSN;
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{v}));
        cache = std::make_unique<TOCacheDanychB>();
    }
    std::unique_ptr<TOCacheDanychB> cache;
};

std::size_t readThroughTheAccess(const BlockFolder &c)
{
    static Names names;
    TOCacheBDZ cache;
    cache.ustawFolder(c.folder);
    cache.ustawZegar([] { return TDateTime(kFirst + kDays + 5); });
    cache.ustawPobieranie([](auto &&...) { return false; }); // never asked: all cached
    TODostepBDZ access;
    access.ustawCache(&cache);
    access.IdPojazdu = kId;
    access.Od = double(kFirst);
    access.Do = double(kFirst + kDays) - 1.0 / 86400;
    access.PobierzZdarzenia(1, false);
    return access.Zdarzenia.size();
}

std::size_t plainRead(const BlockFolder &c)
{
    std::vector<TRekBlokZdarzeniaBDZ> list;
    for (const QString &path : c.files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t n = std::size_t(all.size()) / TRekBlokZdarzeniaBDZ::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        std::memcpy(list[at].bajty.data(), all.constData(), n * TRekBlokZdarzeniaBDZ::kRozmiar);
    }
    return list.size();
}

void BM_BlockCacheReadThroughTheAccess(benchmark::State &state)
{
    const BlockFolder &c = blockFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(readThroughTheAccess(c));
}
BENCHMARK(BM_BlockCacheReadThroughTheAccess)->Unit(benchmark::kMillisecond);

void BM_BlockCachePlainReadBaseline(benchmark::State &state)
{
    const BlockFolder &c = blockFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(c));
}
BENCHMARK(BM_BlockCachePlainReadBaseline)->Unit(benchmark::kMillisecond);

void BM_BlockCacheRatio(benchmark::State &state)
{
    const BlockFolder &c = blockFolder();
    using Clock = std::chrono::steady_clock;
    double reader = 0, base = 0;
    std::uint64_t listings = 0;
    std::size_t blocks = 0, events = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(blocks = plainRead(c));
        const auto t1 = Clock::now();
        const auto before = CacheBDZ::TIndeks::liczbaListowan();
        benchmark::DoNotOptimize(events = readThroughTheAccess(c));
        listings = CacheBDZ::TIndeks::liczbaListowan() - before;
        const auto t2 = Clock::now();
        base += std::chrono::duration<double>(t1 - t0).count();
        reader += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = base > 0 ? reader / base : 0;
    state.counters["blocks"] = double(blocks);
    state.counters["events"] = double(events);
    state.counters["listings_per_read"] = double(listings);
    state.counters["files_in_folder"] = double(kOtherFiles + kDays);
}
BENCHMARK(BM_BlockCacheRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
