// The visits report of 10 vehicles over a month from a warm day cache, end to end through the
// report's logic (reading with the two-day margin, the passes, the visit scan over areas,
// corridors and toll roads, the grouping), against the least any report must do: plain reads of
// the same day files into a list of records. Both are measured in the same iteration; "ratio"
// is the counter to watch (the target is at most 3).
#include "CpuRatio.h"
#include "events/EV_Odczyt.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kVehicles = 10;
constexpr std::int64_t kFirst = 46000;              // the period's first day
constexpr std::int64_t kDays = 31;                  // the period
constexpr std::int64_t kMargin = EV_RpOdwiedzinObs::kMargines;
constexpr int kPerDay = 720;                        // a report every two minutes

using R = TRekZdarzenie;

std::int32_t snOf(std::int32_t id)
{
    return 54000 + id;
}

struct Cache
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> files; // every day file the report reads, margins included
};

const Cache &cache()
{
    static const Cache c = [] {
        Cache out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        std::vector<R> day;
        for (int v = 1; v <= kVehicles; ++v) {
            std::int32_t odo = 100000 * v;
            for (std::int64_t d = kFirst - kMargin; d < kFirst + kDays + kMargin; ++d) {
                day.clear();
                std::int32_t area = 0, corridor = 0;
                for (int i = 0; i < kPerDay; ++i) {
                    R r;
                    r.UstawSN(snOf(v));
                    r.UstawCzas(double(d) + (i + 0.5) / kPerDay);
                    r.UstawDlugosc(17.0 + i * 1e-4);
                    r.UstawSzerokosc(51.0 + i * 1e-4);
                    const bool driving = (i / 30) % 2 == 0;
                    if (driving)
                        odo += 900;
                    r.UstawLicznik1(odo);
                    r.UstawLicznik2(odo);
                    r.UstawLicznik3(odo);
                    r.UstawWejscia(driving ? 1 : 0);
                    // a stay in one of eight areas at every other stop, two overlapping ones at
                    // every fourth; a corridor or a toll road on every third drive
                    const std::int32_t a = driving || (i / 30) % 4 == 1 ? 0 : 1 + (i / 60 + v) % 8;
                    const std::int32_t k = !driving || (i / 60) % 3 ? 0
                                           : (i / 60) % 2             ? 500 + v
                                                                      : -100001 - (i / 60) % 4;
                    std::uint32_t f = driving ? 1u << R::F1_Jazda : 0;
                    if (a != area)
                        f |= 1u << 14;
                    if (k != corridor)
                        f |= 1u << 29;
                    r.UstawFlagi1(f);
                    if (a) {
                        r.UstawObszar(1, a);
                        if ((i / 30) % 8 == 2)
                            r.UstawObszar(2, 100 + a);
                    }
                    r.UstawIdKorytarza(k);
                    r.UstawId(1, 700 + (i / 240));
                    area = a;
                    corridor = k;
                    day.push_back(r);
                }
                const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(snOf(v), d);
                EV_Odczyt::ZapiszPlikDnia(path, day.data(), day.size());
                out.files.push_back(path);
            }
        }
        return out;
    }();
    return c;
}

// Each vehicle's days into one list, as the report's reader holds one vehicle at a time; the list
// is kept from call to call, as the reader keeps its own.
std::size_t plainRead(const Cache &c, std::vector<R> &list)
{
    const std::size_t perVehicle = c.files.size() / kVehicles;
    std::size_t total = 0;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        if (i % perVehicle == 0)
            list.clear();
        QFile f(c.files[i]);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t n = std::size_t(all.size()) / R::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        std::memcpy(list[at].bajty.data(), all.constData(), n * R::kRozmiar);
        total += n;
    }
    return total;
}

struct Report
{
    EV_RpOdwiedzinObs::TRaportWizyt r;
    explicit Report(const Cache &c)
    {
        r.Odczyt.ustawFolder(c.folder);
        r.WejsciaWirtualne = false; // no input tables here
        r.ZrodloLicznika = [] { return 1; };
        r.Teraz = [] { return TDateTime(kFirst + kDays + 10); };
        r.SNPojazdu = [](std::int32_t id) { return snOf(id); };
        r.NazwaPojazdu = [](std::int32_t id) { return QStringLiteral("Pojazd %1").arg(id); };
        r.NazwaObszaru = [](std::int32_t id) { return QStringLiteral("Obszar %1").arg(id); };
        r.NazwaKorytarza = [](std::int32_t id) { return QStringLiteral("Korytarz %1").arg(id); };
        r.NazwaDrogiPlatnej = [](std::int32_t id) { return QStringLiteral("Droga %1").arg(id); };
        r.NazwaKierowcy = [](std::int32_t, std::int32_t k) {
            return QStringLiteral("Kierowca %1").arg(k);
        };
        for (int v = 1; v <= kVehicles; ++v)
            r.WybranePojazdy.push_back(v);
        r.Szczegoly = true;
    }
    std::size_t run()
    {
        r.Od = double(kFirst);
        r.Do = double(kFirst + kDays - 1) + 0.99;
        r.bWyznaczClick();
        return r.Wiersze.size();
    }
};

void BM_AreaVisitsMonthOf10VehiclesAgainstPlainReads(benchmark::State &state)
{
    const Cache &c = cache();
    Report report(c);
    std::vector<R> list;
    std::size_t rows = 0;
    // one untimed pass of each side first (first allocations, the file cache)
    plainRead(c, list);
    report.run();
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(rows = report.run()); },
            [&] { benchmark::DoNotOptimize(plainRead(c, list)); });
    state.counters["rows"] = double(rows);
    state.counters["events"] = double(plainRead(c, list));
}
BENCHMARK(BM_AreaVisitsMonthOf10VehiclesAgainstPlainReads)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

} // namespace
