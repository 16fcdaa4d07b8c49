// The fleet state window at 10,000 vehicles: one current-events answer decoded into the relay,
// every changed state handed to the window's vehicle rows and the grid model told of its changed
// rows in ranges, against decoding and applying the answer alone. And the weekly analysis of
// 1,000 drivers from a warm CacheDT against reading those cache files alone.
#include "CpuRatio.h"
#include "CurrentEventsAnswers.h"

#include "core/DateTime.h"
#include "tracking/DriverInfo.h"
#include "tracking/NW_StanFloty.h"
#include "tracking/NW_TachoDataMgr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using velmo::bench::Answers;
using velmo::bench::Relay;
using velmo::bench::answers;

void BM_StanFlotyOdpowiedz(benchmark::State &state)
{
    using namespace velmo::sledzenie;
    const Answers &a = answers();
    // Each side has its own relay, so applying the answer for the baseline does not use up the
    // changes the window is waiting for.
    Relay base(a), win(a);
    TStanFlotyLogika::TUslugi u;
    u.ostatniePomiary = [] { return std::vector<TBlokDanych>(); };
    u.stanyKierowcow = [] { return std::vector<TRekSumaTacho>(); };
    // The window's clock comes from the answers instead of the system, so its idea of the present
    // does not depend on the day of the run.
    u.teraz = [&a] { return a.now[1]; };
    TWierszePojazdowStanu::TUslugi w;
    w.nazwaKategorii = [](std::int32_t) { return QString(); };
    w.nazwaKierowcyPojazdu = [](std::int32_t, std::int32_t) { return QStringLiteral("Kowalski Jan"); };
    w.stanPojazdu = [&win](std::int32_t id) -> const TStanPojazdu * {
        return win.store.StanPojazdu(id);
    };
    w.wlaczOdpytywanie = [] {};
    w.baza = [] { return nullptr; };
    TStanFlotyLogika logika(u, w);
    logika.FormCreate(a.vehicles);
    TModelPojazdowStanu model(logika);
    int ranges = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&ranges] { ++ranges; });
    // Both relays take one answer before the timing starts, so the first filling of their stores
    // is not measured and the window is shown over known states.
    base.apply(a);
    win.apply(a);
    logika.FormShow();
    velmo::bench::ratio(
            state,
            [&] {
                const QList<std::int32_t> changed = win.apply(a);
                for (std::int32_t id : changed)
                    if (const TStanPojazdu *s = win.store.StanPojazdu(id))
                        logika.NowyStanPojazdu(id, *s);
                // the 15-s tick that tells the grid of its changed rows
                logika.LicznikSladow = 1;
                // The counters are set anew before each tick, so every pass enters
                // RefreshTimerTimer from the same position, whatever the previous tick left in
                // them.
                logika.LicznikPozycji = 0;
                logika.LicznikKierowcow = 0;
                // Cleared in each pass, so the reported counter holds the ranges of the last pass
                // and needs no division by the iterations.
                ranges = 0;
                logika.RefreshTimerTimer({false, false});
                benchmark::DoNotOptimize(ranges);
            },
            [&] { benchmark::DoNotOptimize(base.apply(a).size()); });
    state.counters["ranges"] = double(ranges);
}
BENCHMARK(BM_StanFlotyOdpowiedz)->Unit(benchmark::kMillisecond)->Iterations(6);

// 1,000 trucks with ten days each of a working day's activity changes in CacheDT.
struct WarmCache
{
    QTemporaryDir dir;
    TDateTime start = 0, now = 0;
    QByteArray previous;
    // Points VELMO_DIR at the temporary directory, then writes one file per vehicle and day, each
    // with nine 48-byte records, 432 bytes in all. It has to run before ReadCache, which is given
    // no folder of its own.
    WarmCache()
    {
        previous = qgetenv("VELMO_DIR");
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        QDir().mkpath(dir.path() + QStringLiteral("/CacheDT"));
        now = velmo::fromQDate(QDate(2026, 3, 12)) + 0.5;
        start = velmo::kierowcy::PoczatekAnalizy(now);
        const QString folder = dir.path() + u'/';
        for (int k = 0; k < 1000; ++k) {
            const std::int32_t sn = 5000 + k;
            for (int d = int(start); d <= int(now); ++d) {
                QByteArray b;
                const double godziny[] = {0, 6, 8.5, 9.25, 12, 12.75, 15.5, 16, 18, 24};
                const int kody[] = {0, 3, 2, 3, 0, 3, 2, 3, 0};
                for (int i = 0; i < 9; ++i) {
                    TTachoActivityRecord r;
                    // The shift of up to 0.6 hours varies the trucks while keeping the records in
                    // time order within their day. For k = 3 and i = 1 it gives 6.3 hours, or
                    // 06:18.
                    r.UstawCzas(d + (godziny[i] + (k % 7) * 0.1) / 24);
                    r.UstawSN(sn);
                    r.UstawSlot(1, std::uint8_t(kody[i]), std::uint16_t(2000 + k % 500), k + 1);
                    b.append(reinterpret_cast<const char *>(r.bajty.data()), 48);
                }
                QFile f(velmo::tacho::PlikDnia(folder, sn, d));
                if (f.open(QIODevice::WriteOnly))
                    f.write(b);
            }
        }
    }
    // Puts back the value read in the constructor, so that later benchmarks in this process are
    // not sent to the directory removed right after this.
    ~WarmCache() { qputenv("VELMO_DIR", previous); }
};

void BM_AnalizaTygodniaZCache(benchmark::State &state)
{
    WarmCache cache;
    TNW_TachoDataMgr mgr;
    // The last minute of the day before now: midnight of 12 March, less one day, plus 1439 of 1440
    // minutes is 11 March 23:59.
    const TDateTime granica = std::floor(cache.now) - 1 + 1439.0 / 1440;
    std::int64_t days = 0;
    velmo::bench::ratio(
            state,
            [&] {
                for (int k = 0; k < 1000; ++k) {
                    mgr.ReadCache(QByteArray::number(5000 + k), cache.now, cache.start);
                    auto &r = mgr.Rekordy();
                    // Ordered by time before the analysis; being stable, the sort keeps records of
                    // equal time in the order they were read.
                    std::stable_sort(r.begin(), r.end(), [](const auto &x, const auto &y) {
                        return x.Czas() < y.Czas();
                    });
                    // The driver number k + 1 is the one the cache files carry for this vehicle.
                    // Summing a result field keeps the analysis from being optimised away.
                    days += velmo::kierowcy::AnalizujTydzien(k + 1, r, cache.start, cache.now,
                                                             granica)
                                    .DniWydluzone;
                    // One manager serves all the vehicles, so it is emptied before the next one
                    // and no driver is analysed with another's records.
                    mgr.ClearData();
                }
            },
            [&] {
                // Repeats the reading and clearing exactly, which leaves the sort and the analysis
                // as the difference between the sides.
                for (int k = 0; k < 1000; ++k) {
                    mgr.ReadCache(QByteArray::number(5000 + k), cache.now, cache.start);
                    benchmark::DoNotOptimize(mgr.Rekordy().size());
                    mgr.ClearData();
                }
            });
    benchmark::DoNotOptimize(days);
}
BENCHMARK(BM_AnalizaTygodniaZCache)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
