// The realisation of route plans: 200 vehicles x 31 days with a four-checkpoint plan every day,
// from a warm day cache, computed by the fleet runner's workers against the same run on one
// worker (wall-clock time of both, since the thread CPU time does not see the workers); and one
// vehicle-month computed serially against reading its cache files alone.
#include "CpuRatio.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "planning/PlanyTras_Realizacja.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace R = PlanyTras_Realizacja;

constexpr int kFleet = 200;
constexpr std::int64_t kFirst = 46000;
constexpr std::int64_t kDays = 31;
constexpr int kPerDayFleet = 96;   // an event every quarter of an hour
constexpr int kPerDayMonth = 1440; // the single vehicle-month: a minute apart
constexpr std::int32_t kSnMonth = 98001;

// A day of driving between four areas (ids 11..14): the vehicle stays in area k from 6 + 3k
// hours for an hour and a half, and drives in between.
std::vector<TRekZdarzenie> day(std::int32_t sn, std::int64_t d, int perDay, std::int32_t &odo)
{
    std::vector<TRekZdarzenie> out(static_cast<std::size_t>(perDay));
    for (int i = 0; i < perDay; ++i) {
        TRekZdarzenie &r = out[std::size_t(i)];
        // The middle of the event's slot: 7.5, 22.5 and so on at 96 a day. No event then falls
        // exactly on midnight or on the edge of a stay.
        const double minute = (i + 0.5) * 1440.0 / perDay;
        r.UstawSN(sn);
        r.UstawCzas(double(d) + minute / 1440.0);
        std::int32_t area = 0;
        for (int k = 0; k < 4; ++k)
            if (minute >= 360 + 180 * k && minute < 450 + 180 * k)
                area = 11 + k;
        // Driving is limited to 5:00 to 18:00; before and after that the vehicle stands outside
        // the four areas.
        const bool driving = area == 0 && minute >= 300 && minute < 1080;
        std::uint32_t f = 1u << TRekZdarzenie::F1_Kraj;
        if (driving)
            f |= 1u << TRekZdarzenie::F1_Jazda;
        f |= 1u << TRekZdarzenie::F1_StanJazdy;
        r.UstawFlagi1(f);
        // Scaled by the density so that an hour of driving adds 60,000 either way: 4 x 15,000 at
        // 96 events a day, 60 x 1,000 at 1440. odo belongs to the caller and carries on from day
        // to day, so the counters do not run backwards over midnight.
        if (driving)
            odo += 15000 * 96 / perDay;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawLicznik3(odo);
        r.UstawGPS(80);
        r.UstawPredkosc(driving ? 60 : 0);
        r.UstawWejscia(driving ? 1u : 0u);
        r.UstawObszar(1, area);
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

// Writes the day files on the first call and hands out the same set afterwards. Both benchmarks
// call it once before timing, which keeps the writing out of the results.
const Cache &cache()
{
    static const Cache c = [] {
        Cache out;
        out.folder = out.dir.path() + QStringLiteral("/CacheE/");
        QDir().mkpath(out.folder);
        for (int v = 0; v < kFleet; ++v) {
            // A driven day adds 420,000, so after 35 days vehicle 199 stands at 213.7 million,
            // well inside 32 bits.
            std::int32_t odo = 1000000 * v;
            // Two days more on each side of the 31, from 45998 to 46032; settings() passes the
            // same two days as its reading bounds.
            for (std::int64_t d = kFirst - 2; d < kFirst + kDays + 2; ++d) {
                const std::vector<TRekZdarzenie> e = day(60000 + v, d, kPerDayFleet, odo);
                EV_Odczyt::ZapiszPlikDnia(out.folder + EV_Odczyt::NazwaPlikuDnia(60000 + v, d),
                                          e.data(), e.size());
            }
        }
        std::int32_t odo = 7;
        for (std::int64_t d = kFirst - 2; d < kFirst + kDays + 2; ++d) {
            const std::vector<TRekZdarzenie> e = day(kSnMonth, d, kPerDayMonth, odo);
            const QString path = out.folder + EV_Odczyt::NazwaPlikuDnia(kSnMonth, d);
            EV_Odczyt::ZapiszPlikDnia(path, e.data(), e.size());
            out.monthFiles.push_back(path);
        }
        // Loaded last, when all the day files are in the folder.
        out.index = std::make_unique<EV_Odczyt::TIndeksCacheE>(
                EV_Odczyt::TIndeksCacheE::Wczytaj(out.folder));
        return out;
    }();
    return c;
}

// The row has to match what day() drives: for k = 1 the window 530 to 640 holds the stay from
// minute 540 to 630 with ten minutes to spare at each end. A change of hours or area ids in one
// function needs the same change in the other.
R::TRekEkran planRow(std::int32_t id, std::int32_t sn, std::int64_t d)
{
    R::TRekEkran w;
    w.IdPojazdu = id;
    w.SN = sn;
    w.DzienPlanu = double(d);
    w.NazwaPlanu = QStringLiteral("Trasa");
    w.IloscDni = 1;
    for (int k = 0; k < 4; ++k) {
        R::TRekPunktRealizacji p = R::InicjujPunkt();
        p.Rodzaj = 1;
        p.Checkpoint.I_O = 11 + k;
        p.Checkpoint.I_P = 350 + 180 * k;
        p.Checkpoint.I_K = 460 + 180 * k;
        p.Checkpoint.I_S = p.Checkpoint.I_Z = 5;
        p.Checkpoint.I_D = 50;
        w.Punkty.push_back(p);
    }
    R::WstawPrzejazdy(w);
    return w;
}

// One row per vehicle and day, a vehicle's days together: 6,200 rows for the fleet, 31 for the
// single vehicle. IdPojazdu counts from 1, SN from firstSn.
R::ListaWierszy rows(int vehicles, std::int32_t firstSn)
{
    R::ListaWierszy out;
    for (int v = 0; v < vehicles; ++v)
        for (std::int64_t d = kFirst; d < kFirst + kDays; ++d)
            out.push_back(std::make_unique<R::TRekEkran>(planRow(v + 1, firstSn + v, d)));
    return out;
}

R::TObliczenia settings(int threads)
{
    // The event function stored here copies od and do_, since it is called after o has been
    // returned. Workers may call it at the same time; the cache they share is only read.
    R::TObliczenia o;
    o.Od = double(kFirst);
    // One second before day 46031 begins, so the period ends at 23:59:59 of its last day.
    o.Do = double(kFirst + kDays) - 1.0 / 86400;
    o.Watki = threads;
    // the cache read and the passes of WczytajZdarzenia, without the virtual inputs' tables
    o.Zdarzenia = [od = o.Od, do_ = o.Do](std::int32_t sn, R::ListaZdarzen &lista) {
        lista.clear();
        EV_Odczyt::CzytajDniKoncowe(*cache().index, sn, kFirst - 2, kFirst + kDays + 1, lista);
        EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
        EVObliczenia::WstawGraniceOkresu(lista, od, do_);
    };
    return o;
}

R::TNazwy names()
{
    R::TNazwy n;
    // Constant names keep table lookups out of the timing.
    n.Pojazd = [](std::int32_t) {
        return QStringLiteral("Pojazd");
    };
    n.Obszar = [](std::int32_t) {
        return QStringLiteral("Obszar");
    };
    return n;
}

void BM_PlanyTrasFleetParallelVsSerial(benchmark::State &state)
{
    (void)cache();
    using Clock = std::chrono::steady_clock;
    double parallel = 0, serial = 0;
    std::size_t areaRows = 0;
    for (auto _ : state) {
        // Each run gets its own equal rows, because Wyznacz writes its results into them. The
        // pause affects the library's clock alone; the ratio comes from t0, t1 and t2.
        state.PauseTiming();
        R::ListaWierszy a = rows(kFleet, 60000), b = rows(kFleet, 60000);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const R::TWynik ra = R::Wyznacz(a, settings(0), names());
        const auto t1 = Clock::now();
        const R::TWynik rb = R::Wyznacz(b, settings(1), names());
        const auto t2 = Clock::now();
        parallel += std::chrono::duration<double>(t1 - t0).count();
        serial += std::chrono::duration<double>(t2 - t1).count();
        // Adds up both runs and is overwritten in each iteration, so it is not one run's count.
        areaRows = ra.Obszary.size() + rb.Obszary.size();
    }
    const double it = double(state.iterations());
    state.counters["ratio"] = serial > 0 ? parallel / serial : 0;
    state.counters["parallel_ms"] = 1000 * parallel / it;
    state.counters["serial_ms"] = 1000 * serial / it;
    state.counters["workers"] = UruchamiaczFloty::LiczbaWatkow();
    state.counters["cores"] = QThread::idealThreadCount();
    state.counters["area_rows"] = double(areaRows);
}
BENCHMARK(BM_PlanyTrasFleetParallelVsSerial)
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
        // Whole records only; leftover bytes are ignored. The copy below starts in the first new
        // record's bajty and runs across all n, so it needs records that lie back to back and hold
        // nothing else.
        const std::size_t n = std::size_t(all.size()) / TRekZdarzenie::kRozmiar;
        const std::size_t at = list.size();
        list.resize(at + n);
        std::memcpy(list[at].bajty.data(), all.constData(), n * TRekZdarzenie::kRozmiar);
    }
    return list.size();
}

void BM_PlanyTrasVehicleMonthVsCacheRead(benchmark::State &state)
{
    (void)cache();
    std::int32_t visited = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // Fresh rows in each pass, so building them is part of the measured side. visited
                // comes from the first day's row.
                R::ListaWierszy w = rows(1, kSnMonth);
                R::Wyznacz(w, settings(1), names());
                visited = w.front()->IloscOdwiedzonych;
            },
            [] { benchmark::DoNotOptimize(plainRead()); });
    state.counters["visited"] = visited;
}
BENCHMARK(BM_PlanyTrasVehicleMonthVsCacheRead)->Unit(benchmark::kMillisecond);

} // namespace
