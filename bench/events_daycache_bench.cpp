// Reading one vehicle-month (31 day files, about 90,000 events) from the day cache and preparing
// the list, against the least any reader must do: plain reads of the same files into a list of
// records. The cache folder also holds 20,000 files of other vehicles, so the listing cost is
// part of the measure; BM_DayCacheRatio reports the ratio of the two measured side by side, and
// the number of folder listings one operation made.
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kSN = 52001;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDay = 2900;
constexpr int kOtherFiles = 20000;

struct CacheFolder
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> files; // the vehicle's day files, in day order
};

// Built once, on the first call, and shared by the three benchmarks. Each of them calls it before
// its timing loop, so writing the files is never timed.
const CacheFolder &cacheFolder()
{
    static const CacheFolder c = [] {
        CacheFolder out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        std::vector<TRekZdarzenie> day;
        // Declared outside the day loop, so the counters keep rising across midnight instead of
        // starting again with each file.
        std::int32_t odo = 100000;
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            day.clear();
            for (int i = 0; i < kPerDay; ++i) {
                TRekZdarzenie r;
                r.UstawSN(kSN);
                // The half step keeps events off midnight: with 2,900 a day the first falls about
                // 15 seconds after it and the last about 15 seconds before the next, so each stays
                // within its file's day.
                r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                // 0.0003 of a day is about 26 seconds, while events are about 30 seconds apart, so
                // the spans of neighbouring events overlap.
                r.UstawCzasOd(r.Czas() - 0.0003);
                r.UstawCzasDo(r.Czas() + 0.0003);
                r.UstawDlugosc(17.0 + i * 1e-5);
                r.UstawSzerokosc(51.0 + i * 1e-5);
                odo += 25;
                r.UstawLicznik1(odo);
                r.UstawLicznik2(odo);
                r.UstawGPS(80 + i % 20);
                // Driving and standing alternate in blocks of 60 events, about half an hour each:
                // events 0 to 59 drive, 60 to 119 stand.
                const bool driving = (i / 60) % 2 == 0;
                std::uint32_t f = (driving ? 1u << TRekZdarzenie::F1_Jazda : 0) | (1u << 17);
                if (i % 60 == 0)
                    f |= 1u << TRekZdarzenie::F1_StanJazdy;
                // 300 is a multiple of 60, so an area change always coincides with a driving-state
                // change. The area number cycles through 0 to 3: event 900 gets 3, event 1200 gets
                // 0 again.
                if (i % 300 == 0)
                    f |= 1u << TRekZdarzenie::F1_ZmianaObszaru;
                r.UstawFlagi1(f);
                r.UstawObszar(1, (i / 300) % 4);
                r.UstawWejscia(driving ? 1 : 0);
                day.push_back(r);
            }
            const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(kSN, d);
            EV_Odczyt::ZapiszPlikDnia(path, day.data(), day.size());
            out.files.push_back(path);
        }
        // the rest of a busy fleet's cache: files of other vehicles
        for (int i = 0; i < kOtherFiles; ++i) {
            // 500 serial numbers times 40 days give 20,000 distinct names, none with kSN; i = 85
            // gives 60002 and day kFirst + 5. The files stay empty, as they only have to lengthen
            // the folder listing.
            QFile f(out.folder + EV_Odczyt::NazwaPlikuDnia(60000 + i / 40, kFirst + i % 40));
            f.open(QIODevice::WriteOnly);
        }
        return out;
    }();
    return c;
}

// A new reader on every call, so no list is carried over from the previous iteration.
std::size_t readAndPrepare(const CacheFolder &c)
{
    TOEV_Odczyt reader;
    reader.ustawFolder(c.folder);
    // A fixed clock keeps the run independent of the machine's date.
    reader.ustawZegar([] { return TDateTime(kFirst + kDays + 5); });
    reader.ustawPobieranie([](const QByteArray &, std::uint8_t, TDateTime, TDateTime, TDateTime,
                              TDateTime, const TOEV_Odczyt::Opcje &, std::vector<TRekZdarzenie> &,
                              TPasekTransmisji *) { return 1; }); // never asked: all cached
    reader.WczytajZCacheIScal(kSN, kFirst, kFirst + kDays - 1, false, false, false, false, 0, 0);
    // A reference, so the steps below change the reader's own list in place.
    auto &list = reader.Zdarzenia;
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    EVObliczenia::UsunPowtorzoneZnaczniki14(list);
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list);
    // Both limits fall inside a day, where event spans cross them: 0.3 lies between events 869 and
    // 870, and both spans cover it. The next call must get the same two limits.
    EVObliczenia::WstawGraniceOkresu(list, double(kFirst) + 0.3, double(kFirst + kDays - 1) + 0.7);
    EVObliczenia::PodzielNaGranicachOkresu(list, double(kFirst) + 0.3, double(kFirst + kDays - 1) + 0.7);
    return list.size();
}

std::size_t plainRead(const CacheFolder &c)
{
    std::vector<TRekZdarzenie> list;
    for (const QString &path : c.files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t n = std::size_t(all.size()) / TRekZdarzenie::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        // One copy fills n consecutive records, which relies on a record being exactly kRozmiar
        // bytes with no padding.
        std::memcpy(list[at].bajty.data(), all.constData(), n * TRekZdarzenie::kRozmiar);
    }
    return list.size();
}

void BM_DayCacheReadAndPrepare(benchmark::State &state)
{
    const CacheFolder &c = cacheFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndPrepare(c));
}
BENCHMARK(BM_DayCacheReadAndPrepare)->Unit(benchmark::kMillisecond);

void BM_DayCachePlainReadBaseline(benchmark::State &state)
{
    const CacheFolder &c = cacheFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(c));
}
BENCHMARK(BM_DayCachePlainReadBaseline)->Unit(benchmark::kMillisecond);

void BM_DayCacheRatio(benchmark::State &state)
{
    const CacheFolder &c = cacheFolder();
    using Clock = std::chrono::steady_clock;
    double reader = 0, base = 0;
    std::uint64_t listings = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The plain read goes first, so the day files have just been read when the reader's turn
        // comes.
        benchmark::DoNotOptimize(events = plainRead(c));
        const auto t1 = Clock::now();
        const auto before = EV_Odczyt::TIndeksCacheE::liczbaListowan();
        benchmark::DoNotOptimize(readAndPrepare(c));
        // The counter is running, hence the difference; it is overwritten each time, so the last
        // iteration's count is reported.
        listings = EV_Odczyt::TIndeksCacheE::liczbaListowan() - before;
        const auto t2 = Clock::now();
        base += std::chrono::duration<double>(t1 - t0).count();
        reader += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = base > 0 ? reader / base : 0;
    // Counted by the plain read, before any merging or splitting: 31 × 2,900 = 89,900.
    state.counters["events"] = double(events);
    state.counters["listings_per_read"] = double(listings);
    state.counters["files_in_folder"] = double(kOtherFiles + kDays);
}
BENCHMARK(BM_DayCacheRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
