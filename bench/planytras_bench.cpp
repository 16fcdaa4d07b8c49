// The route plan tables at the sizes of a large account: 2,000 plans of 50 checkpoints and a
// calendar of 500 vehicles over a year, loaded and saved through the table base, against the
// least any loader does with the same file (read, inflate, split into lines); and the renumbering
// of a plan id over that calendar against one plain pass over its entries.
#include "CpuRatio.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "tables/BXML_KalendTras.h"
#include "tables/BXML_PlanyTras.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kPlany = 2000, kPunkty = 50, kPojazdy = 500, kDni = 365;

// Writes both tables in its constructor and holds the temporary folder until the program ends, so
// the benchmarks read files made by Zapisz. A failed save aborts, since no timing after it would
// mean anything.
struct Folder
{
    Folder()
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        tables = dir.path() + QStringLiteral("/BazyXML/bench/");
        TOBXML_PlanyTras plans(nullptr, tables);
        for (int i = 1; i <= kPlany; ++i) {
            auto p = plans.NowyRekord();
            p->NAZWA = QStringLiteral("Trasa %1 Łódź – Płock").arg(i);
            p->XID = i;
            p->XDATA = p->XMODDATA = 46000.5;
            p->DATA = 45900;
            std::vector<TRekBXML_Checkpoint> points(kPunkty);
            for (int k = 0; k < kPunkty; ++k) {
                TRekBXML_Checkpoint &c = points[size_t(k)];
                // Fifty consecutive values modulo 900 are distinct, so no I_O repeats within a
                // plan: plan 1 gets 1007 to 1056.
                c.I_O = 1000 + (i * 7 + k) % 900;
                // The first checkpoint carries -1 here; the later ones are 25 apart, so k = 2
                // gives I_P 50 and I_K 60.
                c.I_P = k == 0 ? -1 : k * 25;
                c.I_K = k * 25 + 10;
                c.I_S = 30;
                c.I_Z = 15;
                c.I_D = k % 5 == 0 ? 120 : 0;
                c.S_A = QStringLiteral("Rozładunek %1").arg(k);
                c.S_B = k % 3 == 0 ? QStringLiteral("rampa 2") : QString();
            }
            p->Checkpointy = std::move(points);
            plans.Dodaj(std::move(p));
        }
        plans.Sortuj();
        if (!plans.Zapisz())
            std::abort();
        TOBXML_KalendTras calendar(nullptr, tables);
        for (int v = 0; v < kPojazdy; ++v)
            for (int d = 0; d < kDni; ++d) {
                auto r = calendar.NowyRekord();
                r->SN = 300000 + v;
                r->DATA = 46023 + d;
                r->NAZWA = QStringLiteral("%1;%2").arg(r->SN).arg(d);
                // Unique and without gaps from 1 to 182,500: vehicle 1 on day 0 gets 366.
                r->XID = v * kDni + d + 1;
                r->XDATA = r->XMODDATA = 46000.5;
                // v + d reaches at most 863, so I_P1 covers the plan ids 1 to 864. I_P2 is set on
                // every seventh day and is 0 on the others.
                r->I_P1 = 1 + (v + d) % kPlany;
                r->I_P2 = d % 7 == 0 ? 1 + (v * 3) % kPlany : 0;
                calendar.Dodaj(std::move(r));
            }
        calendar.Sortuj();
        if (!calendar.Zapisz())
            std::abort();
    }
    QTemporaryDir dir;
    QString tables;
};

Folder &folder()
{
    // Built on the first call and shared from then on. The benchmarks ask for the path before
    // their timing starts, so writing the tables is not measured.
    static Folder f;
    return f;
}

// The line count is returned so that the caller can keep the work from being optimised away. A
// file that cannot be opened or inflated aborts, because a baseline that stopped early would look
// fast and spoil the ratio.
std::size_t inflateAndSplit(const QString &bin)
{
    QFile f(bin);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    QByteArray text;
    if (!Robocze::DekompresujStrumien(f.readAll(), text))
        std::abort();
    return size_t(velmo::splitLines(text).size());
}

template<class Table>
void loadRatio(benchmark::State &state, int expected)
{
    const QString path = folder().tables;
    const QString bin = Table(nullptr, path).PlikBin();
    velmo::bench::ratio(
            state,
            [&] {
                // A new table in each pass starts without records, so its construction and
                // destruction are timed too. The count check stops a partial load from passing as
                // a quick one.
                Table t(nullptr, path);
                if (!t.Wczytaj() || t.LiczbaRekordow() != expected)
                    std::abort();
                benchmark::DoNotOptimize(t.Rekordy.data());
            },
            [&] { benchmark::DoNotOptimize(inflateAndSplit(bin)); });
}

template<class Table>
void saveRatio(benchmark::State &state)
{
    const QString path = folder().tables;
    // Loaded once, outside the timing. Each pass saves the same unchanged records, so the file
    // still suits the benchmarks that run later.
    Table t(nullptr, path);
    if (!t.Wczytaj())
        std::abort();
    const QString bin = t.PlikBin();
    velmo::bench::ratio(
            state,
            [&] {
                if (!t.Zapisz())
                    std::abort();
            },
            [&] { benchmark::DoNotOptimize(inflateAndSplit(bin)); });
}

void BM_PlanyTras2000x50_Wczytaj(benchmark::State &state)
{
    loadRatio<TOBXML_PlanyTras>(state, kPlany);
}
BENCHMARK(BM_PlanyTras2000x50_Wczytaj)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlanyTras2000x50_Zapisz(benchmark::State &state)
{
    saveRatio<TOBXML_PlanyTras>(state);
}
BENCHMARK(BM_PlanyTras2000x50_Zapisz)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KalendTras500x365_Wczytaj(benchmark::State &state)
{
    loadRatio<TOBXML_KalendTras>(state, kPojazdy * kDni);
}
BENCHMARK(BM_KalendTras500x365_Wczytaj)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KalendTras500x365_Zapisz(benchmark::State &state)
{
    saveRatio<TOBXML_KalendTras>(state);
}
BENCHMARK(BM_KalendTras500x365_Zapisz)->Unit(benchmark::kMillisecond)->Iterations(5);

// The renumbering against the least any renumbering does: one pass reading the four ids of
// every entry.
void BM_KalendTras500x365_ZamienIdPlanu(benchmark::State &state)
{
    TOBXML_KalendTras t(nullptr, folder().tables);
    if (!t.Wczytaj())
        std::abort();
    // The two ids swap after each call, so from is the id the table holds at that moment; without
    // the swap only the first call would find anything to change. For 17 these are the 17 entries
    // where v + d = 16. No I_P2 matches, as 3v is never 16.
    std::int32_t from = 17, to = -17;
    velmo::bench::ratio(
            state,
            [&] {
                benchmark::DoNotOptimize(t.ZamienIdPlanu(from, to));
                std::swap(from, to);
            },
            [&] {
                std::int64_t hits = 0;
                for (const auto &r : t.Rekordy)
                    hits += (r->I_P1 == from) + (r->I_P2 == from) + (r->I_P3 == from)
                            + (r->I_P4 == from);
                benchmark::DoNotOptimize(hits);
            });
}
BENCHMARK(BM_KalendTras500x365_ZamienIdPlanu)->Unit(benchmark::kMillisecond);

} // namespace
