// The week view of daily orders over a table of 20,000 orders (a year of 55 orders a day, three
// points each): building the year's day table and redrawing the shown week, against loading the
// table from its file, in the same run.
#include "Application.h"
#include "CpuRatio.h"
#include "planning/ui/Zlec24_KalTydz.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 20,000 is 54 full rounds of 365 days and 290 more, so the first 290 days of the year get 55
// orders and the rest 54.
constexpr int kZlecenia = 20000;
// One minute as a fraction of a day, the unit of the times below: 6 * 60 * kMin is 0.25, or 06:00.
constexpr double kMin = 1.0 / 1440;

QString nazwa(std::int32_t sn)
{
    return QStringLiteral("Pojazd %1").arg(sn, 3, 10, QLatin1Char('0'));
}

void BM_Zlec24Tydzien_PrzygotujRokAndRedrawAgainstLoadingTheTable(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    {
        // The inner scope ends the writing table's life, so the window and the comparison both
        // start from the saved file.
        TOBXML_Zlec24_Zlec t(nullptr, folder);
        TDateTime jan1 = 0;
        velmo::tryEncodeDate(2026, 1, 1, jan1);
        for (int i = 0; i < kZlecenia; ++i) {
            auto r = t.NowyRekord();
            r->SN = 1 + i % 120;
            r->DATA = jan1 + (i % 365) + 0.25;
            r->NAZWA = QStringLiteral("%1/2026").arg(i + 1, 5, 10, QLatin1Char('0'));
            r->S_NKR = QStringLiteral("Kierowca %1").arg(i % 200);
            r->S_OPS = QStringLiteral("Opis zlecenia %1").arg(i);
            for (int p = 0; p < 3; ++p) {
                TRekPunktTrasyZlec24 q;
                TOBXML_Zlec24_Zlec::InicjujPunkt(q);
                q.S_PA = QStringLiteral("Obszar %1").arg((i + p) % 500);
                // The first point gets -1 here. For order 0 the next two get 540 and 600 minutes,
                // 09:00 and 10:00; the largest value, 888 minutes, still falls within the day.
                q.D_PB = p ? (8 * 60 + 3 * (i % 97) + 60 * p) * kMin : -1;
                q.D_PC = (6 * 60 + 3 * (i % 97) + 60 * p) * kMin;
                q.I_PD = p == 1;
                q.I_PE = 12;
                r->Punkty.push_back(q);
            }
            t.Dodaj(std::move(r));
        }
        // Sorting comes after the last insertion and before saving, so the file holds the sorted
        // table.
        t.Sortuj();
        t.Zapisz();
    }
    TOZlec24_KalTydz w(nullptr, folder);
    w.Logika().UstawNazwyPojazdow(&nazwa);
    w.Logika().Rok = 2026;
    w.Logika().Tydzien = 20;
    w.resize(1722, 655);
    int orders = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The year is prepared again in each run, before the redraw, so both costs are in
                // the measured time.
                w.PrzygotujRok();
                w.OdswiezTydzien();
                for (const auto *k : w.Kolumny)
                    for (const auto *s : k->Sloty)
                        benchmark::DoNotOptimize(s->Slot().Zlecenie);
            },
            [&] {
                // A new table each time, so no run finds records left by the one before.
                TOBXML_Zlec24_Zlec t(nullptr, folder);
                t.WczytajZlecenia();
                orders = t.LiczbaRekordow();
                benchmark::DoNotOptimize(orders);
            });
    state.counters["orders"] = orders;
}
BENCHMARK(BM_Zlec24Tydzien_PrzygotujRokAndRedrawAgainstLoadingTheTable)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);

} // namespace
