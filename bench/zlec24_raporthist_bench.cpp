// The daily orders report over 10,000 orders of a period (three points each, 40 vehicles): the
// filtering and sorting of the rows (every row passing, sorted by vehicle with ties by order
// number, then by the delay, then the rows of one vehicle), against building the rows from the
// server's answer (decoding and analysing every order), in the same run.
#include "CpuRatio.h"
#include "planning/Zlec24_RaportHist.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRaportZlecenia = 10000;

QByteArray poleBench(const char *tag, const QByteArray &v)
{
    return QByteArray("<") + tag + ">" + v + "</" + tag + ">\r\n";
}

QByteArray odpowiedzBench()
{
    QByteArray t;
    for (int i = 0; i < kRaportZlecenia; ++i) {
        const QByteArray dzien = "2603" + QByteArray::number(1 + i % 28).rightJustified(2, '0');
        const auto hhmm = [](int m) -> QByteArray {
            return QByteArray::number(m / 60 % 24).rightJustified(2, '0')
                   + QByteArray::number(m % 60).rightJustified(2, '0') + "00";
        };
        t += "<Z24>\r\n" + poleBench("XID", QByteArray::number(i + 1))
             + poleBench("DT", dzien + "060000")
             + poleBench("NZ", QByteArray::number(i + 1).rightJustified(5, '0') + "/2026")
             + poleBench("SN", QByteArray::number(100 + i % 40))
             + poleBench("POJ", "Pojazd " + QByteArray::number(i % 40))
             + poleBench("KIER", "Kierowca " + QByteArray::number(i % 70))
             + poleBench("LAD", "Ladunek " + QByteArray::number(i % 15))
             + poleBench("OL", QByteArray());
        for (int p = 0; p < 3; ++p) {
            const int plan = 6 * 60 + 90 * p + i % 50;
            t += "<PKT>\r\n" + poleBench("OB", "Obszar " + QByteArray::number((i + p) % 300))
                 + poleBench("TI", dzien + hhmm(plan))
                 + poleBench("PB", i % 7 == 0 ? QByteArray() : dzien + hhmm(plan + i % 41 - 10))
                 + poleBench("DS", QByteArray::number(20 + p)) + poleBench("P1", p == 1 ? "1" : "0")
                 + "</PKT>\r\n";
        }
        t += "</Z24>\r\n";
    }
    return t;
}

void BM_Zlec24RaportHist_FilterAndSortAgainstBuildingTheRows(benchmark::State &state)
{
    const QByteArray answer = odpowiedzBench();
    const TDateTime teraz = 46110;
    Zlec24_RaportHist::TZlec24RaportHist r;
    r.UstawWiersze(Zlec24_RaportHist::CzytajWiersze(answer, teraz));
    int shown = 0;
    velmo::bench::ratio(
            state,
            [&] {
                r.Filtry[Zlec24_RaportHist::kFiltrPojazd].clear();
                r.Naglowek(2); // by vehicle (or its reverse), ties by order number
                r.Naglowek(8); // by the delay
                r.Filtry[Zlec24_RaportHist::kFiltrPojazd] = QStringLiteral("Pojazd 7");
                r.Filtruj();
                shown = r.LiczbaPokazanych();
                benchmark::DoNotOptimize(r.WierszSiatki(1));
            },
            [&] {
                auto rows = Zlec24_RaportHist::CzytajWiersze(answer, teraz);
                benchmark::DoNotOptimize(rows.data());
            });
    state.counters["orders"] = double(r.Wiersze().size());
    state.counters["shown_last"] = shown;
}
BENCHMARK(BM_Zlec24RaportHist_FilterAndSortAgainstBuildingTheRows)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);

} // namespace
