// The area editor over 5,000 areas: merging a downloaded answer of 5,000 areas of 24 vertices
// into a table of 5,000 against parsing the answer's blocks alone (the save after the merge
// reported beside it), and showing the editor's list
// (reload, categories, rows, sort) against loading the table alone, side by side in one run.
#include "CpuRatio.h"

#include "core/Oglowny.h"
#include "core/RoboczeKompresja.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowLogika.h"
#include "maps/ObszarySynchronizacja.h"
#include "maps/WyborObszarowLogika.h"
#include "platform/UiServices.h"
#include "tables/BXML_Obszary.h"
#include "tables/ObszarySerwera.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

// Seeded synthetic areas go into a temporary database folder, and four benchmarks run the real
// table, editor, picker and export code on them. A record generator feeds every table. The folder
// holder must come first, because it sets the environment and the path the tables are opened with.
// Where a plain pair of timings is enough, two closures go to the shared ratio helper. The merge
// and the export read the CPU clock themselves, since each has a save in its course that must be
// counted apart from the ratio.
constexpr int kObszary = 5000;
constexpr int kWierzcholki = 24;

// Texts depend on i alone, while position and size come from the shared generator. Calling it
// twice with the same i therefore gives the same name and categories but a different polygon,
// which the exchange data below uses to make changed areas.
std::unique_ptr<TRekObszary> obszar(int i, std::mt19937 &los)
{
    std::uniform_real_distribution<double> dl(14.2, 24.1), szer(49.0, 54.8), r(0.008, 0.025);
    auto o = std::make_unique<TRekObszary>();
    o->ID = i;
    o->NZ = QStringLiteral("Obszar klienta %1").arg(i);
    o->K1 = QStringLiteral("Kategoria %1").arg(i % 37);
    o->K2 = QStringLiteral("Rejon %1").arg(i % 11);
    // Every third area has an empty third category, so the lists also meet records without one.
    o->K3 = i % 3 ? QStringLiteral("Grupa %1").arg(i % 5) : QString();
    o->KN = QStringLiteral("Dyspozytor");
    o->OP = QStringLiteral("Rozładunek od rampy nr %1").arg(i % 9);
    // The draws happen in this order: longitude, latitude, radius. Reordering them, or adding one,
    // shifts every later area made from the same generator.
    const double x = dl(los), y = szer(los), pr = r(los);
    for (int k = 0; k < kWierzcholki; ++k) {
        const double kat = 2 * M_PI * k / kWierzcholki;
        // Odd vertices lie at 0.6 of the radius, which makes a twelve-pointed star. With a radius
        // of 0.02 degrees the distances alternate between 0.02 and 0.012.
        const double d = pr * (k % 2 ? 0.6 : 1.0);
        // Coordinates are stored as whole microdegrees, longitude first. For x = 20.0 and radius
        // 0.02, vertex 0 gets longitude 20020000 and the centre's own latitude. The factor 0.6 on
        // the latitude keeps the star about as high as it is wide on the ground, as a degree of
        // longitude is shorter at these latitudes.
        o->WW.push_back({std::int32_t(std::lround((x + d * std::cos(kat)) * 1e6)),
                         std::int32_t(std::lround((y + d * std::sin(kat) * 0.6) * 1e6))});
    }
    return o;
}

// Owns the temporary directory, which is removed with this object, so it has to outlive the tables
// and models that work in it.
struct Folder
{
    Folder()
    {
        // Qt allows one application object per process, so one is made only if no other benchmark
        // has done so. It is never deleted, and argc and argv are static because Qt keeps
        // referring to them for as long as the application lives.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "velmo_bench";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
        katalog = dir.path() + QStringLiteral("/BazyXML/demo/");
        QDir().mkpath(katalog);
    }
    QTemporaryDir dir;
    QString katalog;
};

// A table of 5,000 areas, half of them server areas the answer holds again, and the answer: those
// 2,500 changed and 2,500 new ones, each block as the server sends it.
struct Wymiana
{
    // Declared first, so the folder exists before the constructor opens a table in it.
    Folder f;
    std::vector<std::unique_ptr<TRekObszary>> lokalne;
    QByteArray odpowiedz;
    QList<QList<QByteArray>> bloki;

    Wymiana()
    {
        std::mt19937 los(37);
        TOBXML_Obszary t(nullptr, f.katalog);
        for (int i = 1; i <= kObszary; ++i) {
            auto o = obszar(i, los);
            if (i % 2 == 0) {
                // Even areas get server ids 100002, 100004 and so on up to 105000; odd ones stay
                // purely local.
                o->IDSRV = 100000 + i;
                o->L1 = 1;
            }
            lokalne.push_back(std::move(o));
        }
        for (int i = 1; i <= kObszary; ++i) {
            auto o = obszar(i, los);
            // The first 2,500 records hit the ids given above: i = 1 gives 100002, which is local
            // area 2, and i = 2500 gives 105000. The rest start at 202501 and match nothing, so
            // the merge ends with 5,000 + 2,500 = 7,500 areas.
            o->IDSRV = i <= kObszary / 2 ? 100000 + 2 * i : 200000 + i;
            o->ID = o->IDSRV;
            o->L1 = 1;
            odpowiedz += t.RekordNaTekst(*o);
        }
        // The answer is cut into blocks here, once, so that the baseline pays for parsing records
        // and not for splitting text. A block keeps its closing line, and that line is what ends
        // it.
        QList<QByteArray> blok;
        for (QByteArray l : odpowiedz.split('\n')) {
            if (l.endsWith('\r'))
                l.chop(1);
            if (l.isEmpty())
                continue;
            blok.append(l);
            if (l == "</OBSZAR>") {
                bloki.append(blok);
                blok.clear();
            }
        }
    }
    std::unique_ptr<TOBXML_Obszary> tabela() const
    {
        auto t = std::make_unique<TOBXML_Obszary>(nullptr, f.katalog);
        // Records are copied, not moved, because every iteration needs the same unmerged starting
        // table.
        for (const auto &o : lokalne)
            t->Dodaj(std::make_unique<TRekObszary>(*o));
        t->Sortuj();
        return t;
    }
};

void BM_ScalenieObszarowVsParsowanieBlokow(benchmark::State &state)
{
    Wymiana w;
    double a = 0, b = 0, z = 0;
    for (auto _ : state) {
        // Built before the first clock reading, so copying and sorting stay out of the counters.
        // Reusing a merged table would leave no new areas to add in the next iteration.
        auto t = w.tabela();
        const double t0 = velmo::bench::cpuSeconds();
        ObszarySerwera::ScalPlikSerwera(*t, w.odpowiedz);
        const double t1 = velmo::bench::cpuSeconds();
        std::size_t n = 0;
        for (const QList<QByteArray> &blok : w.bloki)
            n += t->RekordZLinii(blok) ? 1 : 0;
        const double t2 = velmo::bench::cpuSeconds();
        // the save that follows the merge: the whole table of 7,500 areas written and compressed
        const bool ok = t->ZapiszZUnikalnymiNazwami();
        const double t3 = velmo::bench::cpuSeconds();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(n);
        a += t1 - t0;
        b += t2 - t1;
        z += t3 - t2;
    }
    velmo::bench::ratioWithSave(state, a, b, z);
}
BENCHMARK(BM_ScalenieObszarowVsParsowanieBlokow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PokazanieEdytoraVsWczytanieTabeli(benchmark::State &state)
{
    Folder f;
    Toglowny g;
    g.KatalogBaz = f.katalog;
    {
        // The writing table lives in its own scope and is gone before timing starts; the benchmark
        // then works from the file.
        std::mt19937 los(53);
        TOBXML_Obszary t(nullptr, f.katalog);
        for (int i = 1; i <= kObszary; ++i)
            t.Dodaj(obszar(i, los));
        t.Sortuj();
        if (!t.ZapiszZUnikalnymiNazwami()) {
            state.SkipWithError("the table was not written");
            return;
        }
    }
    TOEdycjaObszarow model(nullptr, f.katalog);
    TEdycjaObszarowLogika logika(model);
    velmo::bench::ratio(
            state,
            [&] {
                logika.Pokaz();
                // Closing is part of the measured work, so that each round shows the editor from
                // the closed state.
                logika.Zamknij(false);
                benchmark::DoNotOptimize(logika.Wiersze().size());
            },
            [&] {
                TOBXML_Obszary t(nullptr, f.katalog);
                t.WczytajZProstokatami();
                benchmark::DoNotOptimize(t.Rekordy.size());
            });
}
BENCHMARK(BM_PokazanieEdytoraVsWczytanieTabeli)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

namespace {

// A table of 5,000 local areas on disk, as the picker and the synchronisation window find it.
struct Tabela5000
{
    Folder f;
    Toglowny g;
    Tabela5000()
    {
        g.KatalogBaz = f.katalog;
        std::mt19937 los(61);
        TOBXML_Obszary t(nullptr, f.katalog);
        for (int i = 1; i <= kObszary; ++i)
            t.Dodaj(obszar(i, los));
        t.Sortuj();
        ok = t.ZapiszZUnikalnymiNazwami();
    }
    bool ok = false;
};

// "Wybór obszarów" shown over 5,000 areas (its own load, categories, filter and sort) against
// loading the area table alone.
void BM_PokazanieWyboruObszarowVsWczytanieTabeli(benchmark::State &state)
{
    Tabela5000 d;
    if (!d.ok) {
        state.SkipWithError("the table was not written");
        return;
    }
    TWyborObszarowLogika wybor;
    wybor.Folder = d.f.katalog;
    wybor.Tryb = 'W';
    velmo::bench::ratio(
            state,
            [&] {
                wybor.Pokaz();
                benchmark::DoNotOptimize(wybor.LiczbaWidocznych());
            },
            [&] {
                TOBXML_Obszary t(nullptr, d.f.katalog);
                t.WczytajZProstokatami();
                benchmark::DoNotOptimize(t.Rekordy.size());
            });
}
BENCHMARK(BM_PokazanieWyboruObszarowVsWczytanieTabeli)->Unit(benchmark::kMillisecond)->Iterations(5);

// The export of 5,000 chosen areas in batches (record texts, compression, the answers with their
// server ids) against compressing the same texts; the saves after the batches are timed apart.
void BM_EksportObszarowVsKompresja(benchmark::State &state)
{
    Tabela5000 d;
    if (!d.ok) {
        state.SkipWithError("the table was not written");
        return;
    }
    double a = 0, b = 0, z = 0;
    for (auto _ : state) {
        TOBXML_Obszary t(nullptr, d.f.katalog);
        t.WczytajZProstokatami();
        t.Sortuj();
        // the answer a server gives: every area of the batch accepted under a new id
        std::int32_t nastepny = 100000;
        std::size_t wyslane = 0;
        std::vector<std::int32_t> lokalne;
        for (const auto &r : t.Rekordy)
            lokalne.push_back(r->ID);
        double zapis = 0;
        TObszarySynchronizacjaLogika::TUslugi u;
        u.wyslij = [&](QByteArrayView paczka, QByteArray &odp) {
            // Answers are given 101 at a time: 5,000 areas make 49 full batches and a last one of
            // 51. The limit on the remainder keeps the index inside the list, and gives a count of
            // 0 once all are answered.
            const std::size_t n = std::min<std::size_t>(101, lokalne.size() - wyslane);
            odp.clear();
            for (std::size_t i = 0; i < n; ++i)
                odp += "<IDS>" + QByteArray::number(lokalne[wyslane + i]) + ';'
                       + QByteArray::number(nastepny++) + "</IDS>\r\n";
            odp += "<CNT>" + QByteArray::number(qsizetype(n)) + "</CNT>\r\n";
            wyslane += n;
            benchmark::DoNotOptimize(paczka.size());
            return 0;
        };
        u.pominImport = [] {};
        // Saves run inside the export call, so their time is summed here and taken off the
        // export's total afterwards.
        u.zapisz = [&](TOBXML_Obszary &tab) {
            const double t0 = velmo::bench::cpuSeconds();
            const bool ok = tab.ZapiszZUnikalnymiNazwami();
            zapis += velmo::bench::cpuSeconds() - t0;
            return ok;
        };
        TObszarySynchronizacjaLogika l(t, u);
        l.Pokaz();
        l.ZaznaczWszystkie(true);
        const double t0 = velmo::bench::cpuSeconds();
        const int przyjete = l.Eksportuj();
        const double t1 = velmo::bench::cpuSeconds();
        // The texts are joined between two clock readings that are not used together, so the
        // baseline is the compression alone.
        QByteArray teksty;
        for (const auto &r : t.Rekordy)
            teksty += t.RekordNaTekst(*r);
        const double t2 = velmo::bench::cpuSeconds();
        const QByteArray spakowane = Robocze::KompresujStrumien(teksty);
        const double t3 = velmo::bench::cpuSeconds();
        benchmark::DoNotOptimize(przyjete);
        benchmark::DoNotOptimize(spakowane.size());
        a += t1 - t0 - zapis;
        b += t3 - t2;
        z += zapis;
    }
    // Sums cover all iterations; the millisecond counters are means per iteration, and the ratio
    // needs no division as both sums cover the same rounds.
    const double it = double(state.iterations());
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["measured_ms"] = 1000 * a / it;
    state.counters["baseline_ms"] = 1000 * b / it;
    state.counters["saves_ms"] = 1000 * z / it;
}
BENCHMARK(BM_EksportObszarowVsKompresja)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
