// The statistics report: a fleet of 500 vehicles over 31 days from a warm day cache computed by
// the fleet runner's workers against the same run on one worker (wall-clock time of both, since
// the thread CPU time does not see the workers); one vehicle-month computed against reading its
// cache files alone; and a grid of 500 rows filled, fitted and painted against producing its
// cell texts once. Each pair is measured side by side in one run.
#include "Application.h"
#include "CpuRatio.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/statistics/EV_RStat_Raport.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/statistics/EV_RaportStatystyczny.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace O = EV_RStat_Obliczenia;

// Writes a month of synthetic day files for a fleet and for one separate, denser vehicle, then
// runs three benchmarks on them. cache() does the writing once for all three, while settings() and
// fleet() supply the period, rows and jobs that go with the files. Jobs and files meet through the
// serial numbers 50000 + v, so both places must agree. The grid benchmark fills its window from a
// fleet run made before its timing begins.
constexpr int kFleet = 500;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDayFleet = 48;   // a fleet vehicle: an event every half hour
constexpr int kPerDayMonth = 1450; // the single vehicle-month: about a minute apart
constexpr std::int32_t kSnMonth = 99001;

// odo and fuel run on from one day to the next through the references, so a vehicle's days must be
// made in date order.
std::vector<TRekZdarzenie> day(std::int32_t sn, std::int64_t d, int perDay, std::int32_t &odo,
                               double &fuel)
{
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(perDay));
    for (int i = 0; i < perDay; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        r.UstawSN(sn);
        r.UstawCzas(double(d) + (i + 0.5) / perDay);
        // The day splits into eight blocks and the odd ones drive. With 48 events a block is 6
        // long, so events 6 to 11, from 03:00 to 06:00, are the first drive.
        const bool driving = (i * 8 / perDay) % 2 == 1;
        std::uint32_t f = 1u << TRekZdarzenie::F1_Kraj;
        if (driving)
            f |= 1u << TRekZdarzenie::F1_Jazda;
        // At 48 events this marks 0, 6, 12 and so on, the starts of the blocks. The lower bound of
        // 1 keeps the modulo defined when perDay is under 8.
        if (i % std::max(1, perDay / 8) == 0)
            f |= 1u << TRekZdarzenie::F1_StanJazdy;
        r.UstawFlagi1(f);
        if (driving) {
            // The step shrinks as the density grows, which keeps the daily totals alike: 24
            // driving events of 60000 make 1,440,000, and at 1450 events a day 724 of 2000 make
            // 1,448,000.
            odo += 60000 / std::max(1, perDay / 48);
            fuel -= 0.2;
        }
        // The jump back to 500 acts as a refuelling. A fleet vehicle uses 4.8 a day and does not
        // get this low in 31 days; the dense one uses 144.8 a day and first does so on the third.
        if (fuel < 80)
            fuel = 500;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawLicznik3(odo);
        r.UstawPaliwo(fuel);
        r.UstawGPS(70 + i % 30);
        r.UstawPredkosc(driving ? 50 + i % 40 : 0);
        r.UstawWejscia(driving ? 1u : 0u);
        r.UstawDlugosc(17.0 + i * 1e-4);
        r.UstawSzerokosc(51.0 + i * 1e-4);
    }
    return out;
}

struct Cache
{
    QTemporaryDir dir;
    QString folder;
    std::vector<QString> monthFiles;
    std::unique_ptr<EV_Odczyt::TIndeksCacheE> index;
};

// Google Benchmark may enter a benchmark function more than once, and the static makes those calls
// share one set of files. Callers that time their work fetch it beforehand to keep the writing out
// of the result.
const Cache &cache()
{
    static const Cache c = [] {
        Cache out;
        qputenv("VELMO_DIR", out.dir.path().toLocal8Bit());
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        for (int v = 0; v < kFleet; ++v) {
            // Vehicles start a million apart. The highest start, 499,000,000, plus 44,640,000
            // driven in the month still fits in 32 bits.
            std::int32_t odo = 1000000 * v;
            double fuel = 400;
            for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
                const std::vector<TRekZdarzenie> e = day(50000 + v, d, kPerDayFleet, odo, fuel);
                EV_Odczyt::ZapiszPlikDnia(out.folder + EV_Odczyt::NazwaPlikuDnia(50000 + v, d),
                                          e.data(), e.size());
            }
        }
        std::int32_t odo = 7;
        double fuel = 400;
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d) {
            const std::vector<TRekZdarzenie> e = day(kSnMonth, d, kPerDayMonth, odo, fuel);
            const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(kSnMonth, d);
            EV_Odczyt::ZapiszPlikDnia(path, e.data(), e.size());
            out.monthFiles.push_back(path);
        }
        out.index = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(out.folder));
        return out;
    }();
    return c;
}

O::TUstawieniaObliczen settings()
{
    O::TUstawieniaObliczen u;
    EV_ROgol_Opcje::OpcjeDomyslne(u.OpcjeROgol);
    u.Od = double(kFirst);
    // One second before the midnight that ends day 46030, so the last day is covered without
    // touching 46031.
    u.Do = double(kFirst + kDays) - 1.0 / 86400;
    u.DniSpecjalne = {{1, double(kFirst + 9), 1, 0, 65280, QStringLiteral("Święto"), "x"}};
    u.WejsciaWirtualne = [](std::int32_t, O::ListaZdarzen &) {
    };
    return u;
}

struct Fleet
{
    O::ListaWierszy rows;
    std::vector<O::TZadaniePojazdu> jobs;
};

// rows[i] and jobs[i] describe the same vehicle because one pass fills both lists; keep their
// order and length equal.
Fleet fleet()
{
    Fleet f;
    for (int v = 0; v < kFleet; ++v) {
        auto w = std::make_unique<O::TRekEkran>();
        O::ZerujWiersz(*w);
        w->IdPojazdu = v + 1;
        w->NazwaPojazdu = QStringLiteral("Pojazd %1").arg(v, 3, 10, QLatin1Char('0'));
        f.rows.push_back(std::move(w));
        O::TZadaniePojazdu z;
        z.SN = 50000 + v;
        z.WspolczynnikCO2 = 700;
        f.jobs.push_back(z);
    }
    return f;
}

// Results land in f.rows. The settings are built anew inside the call, so that cost is timed for
// the parallel and the serial run alike.
int fleetRun(Fleet &f, int threads)
{
    O::TParametryFloty p;
    p.Watki = threads;
    return O::ObliczFlote(f.rows, f.jobs, *cache().index, settings(), p);
}

void BM_StatFleetParallelVsSerial(benchmark::State &state)
{
    const Cache &c = cache();
    (void)c;
    // Separate rows for the two sides, so neither run writes into what the other produced.
    Fleet a = fleet(), b = fleet();
    using Clock = std::chrono::steady_clock;
    double parallel = 0, serial = 0;
    const int threads = UruchamiaczFloty::LiczbaWatkow();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(fleetRun(a, 0));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(fleetRun(b, 1));
        const auto t2 = Clock::now();
        parallel += std::chrono::duration<double>(t1 - t0).count();
        serial += std::chrono::duration<double>(t2 - t1).count();
    }
    const double it = double(state.iterations());
    // Below 1 the workers are faster: 200 ms against 800 ms gives 0.25. The summed times are
    // divided, not the ratios of single iterations averaged.
    state.counters["ratio"] = serial > 0 ? parallel / serial : 0;
    state.counters["parallel_ms"] = 1000 * parallel / it;
    state.counters["serial_ms"] = 1000 * serial / it;
    state.counters["workers"] = threads;
    state.counters["cores"] = QThread::idealThreadCount();
}
BENCHMARK(BM_StatFleetParallelVsSerial)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();

std::size_t plainRead()
{
    std::vector<TRekZdarzenie> list;
    for (const QString &path : cache().monthFiles) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray all = f.readAll();
        const std::size_t n = std::size_t(all.size()) / TRekZdarzenie::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        std::memcpy(list[at].bajty.data(), all.constData(), n * TRekZdarzenie::kRozmiar);
    }
    return list.size();
}

void BM_StatVehicleMonthVsCacheRead(benchmark::State &state)
{
    const Cache &c = cache();
    const O::TUstawieniaObliczen u = settings();
    O::TZadaniePojazdu z;
    z.SN = kSnMonth;
    z.WspolczynnikCO2 = 700;
    z.Faktury = {{double(kFirst) + 3.5, 300}, {double(kFirst) + 17.5, 280}};
    O::TRekEkran w;
    O::ZerujWiersz(w);
    velmo::bench::ratio(
            state, [&] { O::WyznaczPojazd(w, *c.index, z, u); },
            [] { benchmark::DoNotOptimize(plainRead()); });
    state.counters["distance_km"] = w.Podsumowanie.Dystans() / 1000.0;
}
BENCHMARK(BM_StatVehicleMonthVsCacheRead)->Unit(benchmark::kMillisecond);

void BM_StatGrid500VsCellTexts(benchmark::State &state)
{
    // Widgets need an application object, so this check comes before the window is created.
    if (!velmo::bench::application(state, true))
        return;
    // Later calls reuse the window with its 500 computed rows. It is held by a plain pointer and
    // not deleted, so it lives until the process ends.
    static TOEV_RaportStatystyczny *okno = [] {
        cache();
        auto *w = new TOEV_RaportStatystyczny;
        Fleet f = fleet();
        fleetRun(f, 0);
        w->Raport().Wiersze = std::move(f.rows);
        w->Raport().Zakoncz();
        w->resize(1400, 700);
        return w;
    }();
    const EV_RStat_Raport::TRaport &r = okno->Raport();
    const int cols = r.Kolejnosc.LiczbaKolumn(), rows = r.LiczbaWierszySiatki();
    double wiersze = 0, rysowanie = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // the window's page: the rows, the widths fitted to the texts, the first paint
                const double t0 = velmo::bench::cpuSeconds();
                okno->PokazEkran();
                const double t1 = velmo::bench::cpuSeconds();
                // grab() renders the widget into a pixmap at once, so the painting falls inside
                // the measured time and not in a later pass of the event loop.
                benchmark::DoNotOptimize(okno->Ekran()->grab());
                wiersze += t1 - t0;
                rysowanie += velmo::bench::cpuSeconds() - t1;
            },
            [&] {
                // The row index runs from 0 to rows inclusive, so rows + 1 texts are produced for
                // a column.
                for (int w = 0; w <= rows; ++w)
                    for (int k = 0; k < cols; ++k) {
                        TKomorkaDruku c;
                        r.Komorka(k, w, c);
                        benchmark::DoNotOptimize(c.Tekst);
                    }
            });
    const double it = double(state.iterations());
    state.counters["rows_fit_ms"] = 1000 * wiersze / it;
    state.counters["paint_ms"] = 1000 * rysowanie / it;
    state.counters["rows"] = rows;
    state.counters["columns"] = cols;
}
BENCHMARK(BM_StatGrid500VsCellTexts)->Unit(benchmark::kMillisecond);

} // namespace
