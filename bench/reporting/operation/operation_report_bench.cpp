// The operation report's filters and detail rows over a vehicle's list, at growing list sizes,
// against the least any pass must do: copying the list and reading every record once. The list
// has the shapes that make forward searches costly: long stays in a large area with many short
// visits to small areas inside it, many drives and stops, input changes and one driver all along.
// Both grow linearly (the reported complexity); BM_OperationReportRatio gives the ratio of the two
// measured side by side at a vehicle-month.
#include "reporting/operation/EV_ROgol_Odczyt.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using R = TRekZdarzenie;

std::vector<R> makeList(int n)
{
    std::vector<R> list;
    list.reserve(static_cast<size_t>(n));
    std::int32_t odo = 0;
    for (int i = 0; i < n; ++i) {
        R r;
        r.UstawSN(4711);
        r.UstawCzas(46000.0 + i * (30.0 / 86400.0));
        odo += 200;
        r.UstawLicznik1(odo);
        r.UstawLicznik2(odo);
        r.UstawGPS(90);
        r.UstawVMax(50 + i % 40);
        if (i % 40 == 0) {
            r.UstawFlage1(R::F1_StanJazdy, true);
            r.UstawFlage1(R::F1_Jazda, (i / 40) % 2 == 0);
        }
        // one large area held for 20,000 events at a time, small areas entered every 25 events
        const bool inLarge = (i / 20000) % 2 == 0;
        int k = 1;
        if (inLarge)
            r.UstawObszar(k++, 9000);
        if ((i / 25) % 2 == 0)
            r.UstawObszar(k++, 100 + (i / 50) % 7);
        if (i % 25 == 0 || i % 20000 == 0)
            r.UstawFlage1(R::F1_ZmianaObszaru, true);
        r.UstawId(1, 555);
        if (i == 0)
            r.UstawFlage1(R::F1_ZmianaId, true);
        if (i % 90 == 0) {
            r.UstawFlagi2(1);
            r.UstawWejscia((i / 90) % 2);
        }
        list.push_back(r);
    }
    return list;
}

struct Setup
{
    TRekOpcjeROgol opcje;
    TRekKoloryROgol kolory;
    NazwyWierszySzczegolow nazwy; // no name caches here: every lookup answers empty
    Setup()
    {
        EV_ROgol_Opcje::OpcjeDomyslne(opcje);
        opcje.ustawPrzelacznik(TRekOpcjeROgol::LiniaIn1, true);
        EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
    }
};

void filterAndRows(std::vector<R> &list, const Setup &s, TWierszeSzczegolow &rows)
{
    EV_ROgol_Odczyt::PominKrotkieJazdy(list, 3);
    EV_ROgol_Odczyt::UwzglednijMinimalneCzasyPobytow(
            list, [](std::int32_t area) { return area == 9000 ? 30 : 2; });
    EV_ROgol_Odczyt::PominKrotkieOpuszczenia(list, 5);
    TKontekstWierszy ctx;
    ctx.Opcje = &s.opcje;
    ctx.Kolory = &s.kolory;
    ctx.Nazwy = const_cast<NazwyWierszySzczegolow *>(&s.nazwy);
    rows.BudujWierszeSzczegolow(list, ctx);
}

std::int64_t baseline(const std::vector<R> &source)
{
    std::vector<R> list = source;
    std::int64_t sum = 0;
    for (const R &r : list)
        sum += r.Licznik1() + r.Flagi1() + r.Obszar(1);
    return sum;
}

void BM_OperationReportBaseline(benchmark::State &state)
{
    const std::vector<R> source = makeList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(baseline(source));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OperationReportBaseline)->RangeMultiplier(4)->Range(1 << 14, 1 << 18)->Complexity();

void BM_OperationReportFilterAndRows(benchmark::State &state)
{
    const std::vector<R> source = makeList(static_cast<int>(state.range(0)));
    const Setup s;
    for (auto _ : state) {
        std::vector<R> list = source;
        TWierszeSzczegolow rows;
        filterAndRows(list, s, rows);
        benchmark::DoNotOptimize(rows.Wiersze.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OperationReportFilterAndRows)
        ->RangeMultiplier(4)
        ->Range(1 << 14, 1 << 18)
        ->Complexity()
        ->Unit(benchmark::kMillisecond);

// A vehicle-month (about 90,000 events): the filters and rows against the baseline, measured side
// by side; "ratio" is the counter to watch.
void BM_OperationReportRatio(benchmark::State &state)
{
    const std::vector<R> source = makeList(90000);
    const Setup s;
    double base = 0, work = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(baseline(source));
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<R> list = source;
        TWierszeSzczegolow rows;
        filterAndRows(list, s, rows);
        benchmark::DoNotOptimize(rows.Wiersze.size());
        const auto t2 = std::chrono::steady_clock::now();
        base += std::chrono::duration<double>(t1 - t0).count();
        work += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = base > 0 ? work / base : 0;
}
BENCHMARK(BM_OperationReportRatio)->Unit(benchmark::kMillisecond);

} // namespace
