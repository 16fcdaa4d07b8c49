// The local tables at the sizes the program meets: a drivers table of 50,000 records and an areas
// table of 5,000 areas, loaded and saved through the table base. The baseline of a load is the
// least any loader must do with the same file: read it, inflate it and split the text into lines.
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Obszary.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>

namespace {

// Points the program at a temporary folder through the environment. The variables hold for the
// whole process, so the folder has to exist before a table is built. The constructor body can
// already use dir, although it is declared last, because members are initialised before the body
// runs.
struct Folder
{
    Folder()
    {
        // the program folder and the key of protected values live in a folder of the run
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        qputenv("VELMO_KEY_DIR", (dir.path() + QStringLiteral("/keys")).toLocal8Bit());
    }
    // The trailing slash matters: subfolder names are appended directly to the result.
    QString tables() const { return dir.path() + QStringLiteral("/BazyXML/bench/"); }
    QTemporaryDir dir;
};

// Created at the first call and kept until the process exits, when QTemporaryDir removes the
// files. Both seeding functions call this before constructing their table, so the environment is
// set by then.
Folder &folder()
{
    static Folder f;
    return f;
}

// Writes the drivers table at the first call and returns the same path afterwards. The benchmarks
// reach it before their timed loops, so seeding is not measured, and any one of them can run
// alone.
const QString &driversFolder()
{
    static const QString path = [] {
        const QString p = folder().tables() + QStringLiteral("drivers/");
        TOBXML_Kierowcy t(nullptr, p);
        for (int i = 1; i <= 50000; ++i) {
            auto r = t.NowyRekord();
            r->I_ID = 1000000 + i;
            r->XID = i;
            r->XDATA = r->XMODDATA = 45000.5;
            r->S_NZ = QStringLiteral("Imię%1").arg(i);
            r->S_NW = QStringLiteral("Nazwisko-Wieloczłonowe %1").arg(i);
            r->S_T1 = QStringLiteral("+48 600 %1").arg(i);
            r->S_OP[0] = QStringLiteral("Oddział Łódź, zmiana %1").arg(i % 3);
            r->S_OP[1] = QStringLiteral("kat. C+E");
            // Spreads the values over 44000 to 44299: record 1 gets 44001, record 300 gets 44000
            // again.
            r->D_AO = 44000 + i % 300;
            r->I_TK = i % 4;
            r->I_KK1 = 1250;
            if (i % 10 == 0) { // one driver in ten uses the remote application
                r->S_LG = QStringLiteral("kierowca%1").arg(i);
                r->S_HS = QStringLiteral("haslo%1").arg(i);
            }
            // The table takes the record over; r must not be used after this.
            t.Dodaj(std::move(r));
        }
        t.Sortuj();
        // A failed save ends the whole run, since the other benchmarks would have no valid input.
        if (!t.Zapisz())
            std::abort();
        return p;
    }();
    return path;
}

// Seeds the areas once, in the same way as the drivers, in a subfolder of its own.
const QString &areasFolder()
{
    static const QString path = [] {
        const QString p = folder().tables() + QStringLiteral("areas/");
        TOBXML_Obszary t(nullptr, p);
        for (int i = 1; i <= 5000; ++i) {
            auto a = std::make_unique<TRekObszary>();
            a->ID = i;
            a->IDSRV = i;
            a->NZ = QStringLiteral("Obszar %1 Łódź").arg(i);
            a->K1 = QStringLiteral("Magazyny");
            a->OP = QStringLiteral("Rampa od strony ulicy\r\nwjazd od 6:00");
            a->KL = 0x00FF00;
            a->L1 = 1;
            // The first coordinate grows by 37 per point while the second scatters within 0 to 96.
            // For area 1, point 2 is 19000174, 51000109, as 106 % 97 is 9.
            for (int v = 0; v < 24; ++v)
                a->WW.push_back({19000000 + i * 100 + v * 37, 51000000 + i * 100 + (v * 53) % 97});
            t.Dodaj(std::move(a));
        }
        t.Sortuj();
        if (!t.Zapisz())
            std::abort();
        return p;
    }();
    return path;
}

// What every loader must do at least: the file read, inflated, cut into lines.
std::size_t baseline(const QString &bin)
{
    QFile f(bin);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    QByteArray text;
    if (!Robocze::DekompresujStrumien(f.readAll(), text))
        std::abort();
    // The line count is returned so that callers have a result to keep alive.
    return size_t(velmo::splitLines(text).size());
}

// Each iteration covers construction, loading and destruction of a fresh table. The count check
// stops a partial load from passing as a fast one, so expected must match the number seeded above.
template<class Table>
void load(benchmark::State &state, const QString &path, int expected)
{
    for (auto _ : state) {
        Table t(nullptr, path);
        if (!t.Wczytaj() || t.LiczbaRekordow() != expected)
            std::abort();
        benchmark::DoNotOptimize(t.Rekordy.data());
    }
    state.SetItemsProcessed(state.iterations() * expected);
}

// Loads once outside the timing, then saves the unchanged table repeatedly into the folder the
// load benchmarks read.
template<class Table>
void save(benchmark::State &state, const QString &path)
{
    Table t(nullptr, path);
    if (!t.Wczytaj())
        std::abort();
    for (auto _ : state)
        if (!t.Zapisz())
            std::abort();
    state.SetItemsProcessed(state.iterations() * t.LiczbaRekordow());
}

// Load time over baseline time, both measured here, one after the other, the best of five each.
template<class Table>
void ratio(benchmark::State &state, const QString &path, const QString &bin)
{
    using clock = std::chrono::steady_clock;
    // Seconds, starting far above any real round. Declared outside the loop, so the minimum spans
    // all iterations.
    double best = 1e9, bestBase = 1e9;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            auto t0 = clock::now();
            benchmark::DoNotOptimize(baseline(bin));
            auto t1 = clock::now();
            // Construction falls inside the timed span, but destruction comes after t2 and is left
            // out, unlike in load().
            Table t(nullptr, path);
            if (!t.Wczytaj())
                std::abort();
            auto t2 = clock::now();
            bestBase = std::min(bestBase, std::chrono::duration<double>(t1 - t0).count());
            best = std::min(best, std::chrono::duration<double>(t2 - t1).count());
        }
    }
    state.counters["baseline_ms"] = bestBase * 1000;
    state.counters["load_ms"] = best * 1000;
    // A best load of 0.3 s over a best baseline of 0.1 s gives 3.
    state.counters["ratio"] = best / bestBase;
}

void BM_Kierowcy50k_Baseline(benchmark::State &state)
{
    const QString bin = driversFolder() + QStringLiteral("Kierowcy.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize(baseline(bin));
}
BENCHMARK(BM_Kierowcy50k_Baseline)->Unit(benchmark::kMillisecond);

void BM_Kierowcy50k_Wczytaj(benchmark::State &state)
{
    load<TOBXML_Kierowcy>(state, driversFolder(), 50000);
}
BENCHMARK(BM_Kierowcy50k_Wczytaj)->Unit(benchmark::kMillisecond);

void BM_Kierowcy50k_Zapisz(benchmark::State &state)
{
    save<TOBXML_Kierowcy>(state, driversFolder());
}
BENCHMARK(BM_Kierowcy50k_Zapisz)->Unit(benchmark::kMillisecond);

void BM_Kierowcy50k_WczytajDoBazowego(benchmark::State &state)
{
    // The file named here must be the one the table loads from that folder, or the ratio would
    // compare different data.
    ratio<TOBXML_Kierowcy>(state, driversFolder(), driversFolder() + QStringLiteral("Kierowcy.bin"));
}
// One iteration already holds five rounds. The time reported for it covers them all, so the
// counters are the figures to read.
BENCHMARK(BM_Kierowcy50k_WczytajDoBazowego)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Obszary5k_Baseline(benchmark::State &state)
{
    const QString bin = areasFolder() + QStringLiteral("Obszary.bin");
    for (auto _ : state)
        benchmark::DoNotOptimize(baseline(bin));
}
BENCHMARK(BM_Obszary5k_Baseline)->Unit(benchmark::kMillisecond);

void BM_Obszary5k_Wczytaj(benchmark::State &state)
{
    // 5000 repeats the loop bound in areasFolder(); change both together.
    load<TOBXML_Obszary>(state, areasFolder(), 5000);
}
BENCHMARK(BM_Obszary5k_Wczytaj)->Unit(benchmark::kMillisecond);

void BM_Obszary5k_Zapisz(benchmark::State &state)
{
    save<TOBXML_Obszary>(state, areasFolder());
}
BENCHMARK(BM_Obszary5k_Zapisz)->Unit(benchmark::kMillisecond);

void BM_Obszary5k_WczytajDoBazowego(benchmark::State &state)
{
    ratio<TOBXML_Obszary>(state, areasFolder(), areasFolder() + QStringLiteral("Obszary.bin"));
}
BENCHMARK(BM_Obszary5k_WczytajDoBazowego)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
