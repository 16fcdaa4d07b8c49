// The working-time report window on the generator, against baselines measured in the same run:
// - a driver-month's results turned into the grids' records and shown by the five sources
//   (clear, the generator's filling operation, the reset), against copying the generator's own
//   lists (ratio counter of BM_WtRekordyMiesiacaRatio, goal: within 2x);
// - the 31 day charts of a month filled from their chart points, against creating the same 31
//   empty chart panels at the same places (BM_WtWykresyMiesiacaRatio, goal: within 3x).
#include "Application.h"
#include "CpuRatio.h"
#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "shell/ui/ChartPanel.h"
#include "tacho/CzasPracy_WykresyDni.h"
#include "tacho/CzasPracy_ZrodlaDanych.h"
#include "tacho/WT_ReportGenerator.h"
#include "tacho/ui/WykresyCzP_DDD.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>

namespace {

using velmo::bench::ratio;

// Miesiac builds a synthetic month before the timing starts, and both benchmarks only read it. The
// first copies its lists into a generator, then times clearing, filling and resetting the data
// sources against plain copies of the generator's lists. The second fills day charts from the
// month's chart points and sets this against bare panels laid out in a scroll area of the same
// size. What one pass leaves behind is cleared inside the next, so that cost is part of the
// measured time.
constexpr int kDni = 31;

// Day 0 is 1 March 2026 and day 30 is 31 March, so kDni covers exactly that month.
TDateTime dzien(int d)
{
    return velmo::fromQDate(QDate(2026, 3, 1).addDays(d));
}

// A month of a driver's working days: each day work, four drives with breaks between them,
// work, and the rest that runs into the next day.
struct Miesiac
{
    TWT_IntervalList odcinki;
    TWT_SummaryRowList podsumowania;
    TSummaryList limity;
    TViolationList wykroczenia;
    TWT_ChartPointList punkty;

    Miesiac()
    {
        // Each row is kind, start and end in minutes of the day. The rows join without gaps from
        // 06:00 (360) to 23:59 (1439), so no interval crosses midnight. Driving, kind 2, adds up
        // to 150 + 135 + 135 + 105 = 525 minutes.
        const int plan[][3]
                = {{6, 360, 390}, {2, 390, 540}, {1, 540, 585},  {2, 585, 720},   {1, 720, 765},
                   {2, 765, 900}, {1, 900, 945}, {2, 945, 1050}, {6, 1050, 1080}, {4, 1080, 1439}};
        for (int d = 0; d < kDni; ++d) {
            TWT_SummaryRow s;
            s.Rodzaj = 1;
            s.Data = dzien(d) + 0.25;
            for (const auto &[rodzaj, od, do_] : plan) {
                TWT_IntervalRecord r;
                r.Rodzaj = rodzaj;
                r.Poczatek = dzien(d) + od / 1440.0;
                r.Koniec = dzien(d) + do_ / 1440.0;
                r.SN = 1000 + d % 3;
                r.NazwaPojazdu = QStringLiteral("WX %1").arg(1000 + d % 3);
                // The three distances differ by about one percent, and work and breaks get them as
                // well as driving: the 150 minute drive has 180000, 181500 and 178500.
                r.Dystans = {(do_ - od) * 1200, (do_ - od) * 1210, (do_ - od) * 1190};
                r.VMax = 88;
                r.VSrednia = 71;
                r.PaliwoPocz = 300;
                r.PaliwoKon = 280;
                r.Zuzycie = 20;
                odcinki.push_back(r);
                // Kind 1 becomes 4 here, so breaks and the closing rest share one kind among the
                // chart points, while odcinki keeps them apart.
                punkty.push_back({dzien(d), rodzaj == 1 ? 4 : rodzaj, od, do_});
                if (rodzaj == 2)
                    s.Jazda += (do_ - od) / 1440.0;
            }
            podsumowania.push_back(s);
            TLimitSummaryRecord l;
            l.Kind = 2;
            l.Date = dzien(d);
            l.Name = QStringLiteral("Dzienny czas jazdy");
            l.DurationText = QStringLiteral("9h0m0s");
            limity.push_back(l);
            limity.push_back(l);
            if (d % 4 == 0) {
                TViolationRecord v;
                v.DriverId = 30;
                v.DriverName = QStringLiteral("Kowalski Jan");
                v.Time = dzien(d) + 0.5;
                v.Description = QStringLiteral("Zbyt dlugi czas jazdy");
                v.Difference = QStringLiteral("Za długo o 0h20m0s");
                v.Fine = 250;
                wykroczenia.push_back(v);
            }
        }
        // Five rows numbered 10 to 14 and one row of kind 3 follow the 31 day rows, which makes 37
        // summaries.
        for (int t = 0; t < 5; ++t) {
            TWT_SummaryRow s;
            s.Rodzaj = 2;
            s.NumerTygodnia = 10 + t;
            podsumowania.push_back(s);
        }
        TWT_SummaryRow s;
        s.Rodzaj = 3;
        podsumowania.push_back(s);
    }
};

void BM_WtRekordyMiesiacaRatio(benchmark::State &state)
{
    QTemporaryDir katalog;
    qputenv("VELMO_DIR", katalog.path().toUtf8());
    const Miesiac m;
    // the options as the window gives them to its generator
    velmo::WorkingTimeReportOptions opcje;
    // The generator is given pointers to both option sets, so they are declared before it and
    // outlive it.
    velmo::OperationReportOptions opcjeOgolne;
    TWT_ReportGeneratorEV g;
    g.WorkingTimeOptions = &opcje;
    g.OperationOptions = &opcjeOgolne;
    g.Intervals = m.odcinki;
    g.Summaries = m.podsumowania;
    g.Limits = m.limity;
    g.Violations = m.wykroczenia;
    TWTDetails_DataSource szczegoly;
    TWTSummary_DataSource podsumowanie;
    TWTLimit_DataSource limity;
    TWTLimitErr_DataSource wykroczenia(false);
    ratio(
            state,
            [&] {
                // Each source goes through the same order: clear, let the generator write straight
                // into Records(), then DataChanged(), which comes last so that it reports the
                // finished list.
                wykroczenia.ClearRecords();
                g.FillLimitErrors(wykroczenia.Records());
                wykroczenia.DataChanged();
                podsumowanie.ClearRecords();
                g.FillSummary(podsumowanie.Records());
                podsumowanie.DataChanged();
                szczegoly.ClearRecords();
                g.FillDetails(szczegoly.Records());
                szczegoly.DataChanged();
                limity.ClearRecords();
                g.FillLimits(limity.Records());
                limity.DataChanged();
                benchmark::DoNotOptimize(szczegoly.rowCount());
            },
            [&] {
                // The non-const data() calls below keep the copies from being optimised away. With
                // a list type that shares its storage, as QList does, they would also force the
                // real copy.
                TWT_IntervalList a = g.Intervals;
                TWT_SummaryRowList b = g.Summaries;
                TSummaryList c = g.Limits;
                TViolationList d = g.Violations;
                benchmark::DoNotOptimize(a.data());
                benchmark::DoNotOptimize(b.data());
                benchmark::DoNotOptimize(c.data());
                benchmark::DoNotOptimize(d.data());
            });
    state.counters["rows"] = double(szczegoly.rowCount());
}
BENCHMARK(BM_WtRekordyMiesiacaRatio)->Unit(benchmark::kMillisecond);

void BM_WtWykresyMiesiacaRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    const Miesiac m;
    const auto legenda = CzasPracy_WykresyDni::TabelaAktywnosci({});
    QScrollArea obszar;
    obszar.resize(1200, 700);
    // drawn as the window draws them
    TWykresyCzP_DDD wykresy(&obszar, TWykresyCzP_DDD::TRysowanie::Wielokaty);
    wykresy.UstawLegende(legenda);
    QScrollArea puste;
    puste.resize(1200, 700);
    // puste takes ownership of tresc through setWidget, so tresc is not deleted by hand.
    auto *tresc = new QWidget();
    puste.setWidget(tresc);
    std::vector<TOChartPanel *> panele;
    ratio(
            state,
            [&] {
                wykresy.Wyczysc();
                // Made inside the timed function, so its cost counts. The days are asked for in
                // rising order, the same order in which punkty was filled.
                CzasPracy_WykresyDni::TPrzegladPunktow przeglad(m.punkty);
                for (int d = 0; d < kDni; ++d) {
                    const auto sumy = CzasPracy_WykresyDni::SumyDnia({}, dzien(d));
                    wykresy.FillDayChart(d, dzien(d), przeglad.Dzien(dzien(d)),
                                         {sumy.Jazda, sumy.Praca, sumy.Odpoczynek, sumy.Dostepnosc},
                                         false);
                }
                benchmark::DoNotOptimize(wykresy.LiczbaDni());
            },
            [&] {
                // The counterpart of Wyczysc() on the other side: the panels of the previous pass
                // are deleted within the timing. On the first pass the list is empty.
                for (TOChartPanel *p : panele)
                    delete p;
                panele.clear();
                for (int d = 0; d < kDni; ++d) {
                    auto *p = new TOChartPanel(tresc);
                    // Panels are 300 high at steps of 310, which leaves a gap of 10; day 30 starts
                    // at 9300. The width leaves 50 free on both sides.
                    p->setGeometry(50, d * 310, puste.viewport()->width() - 100, 300);
                    p->UlozElementy();
                    p->show();
                    panele.push_back(p);
                }
                benchmark::DoNotOptimize(panele.data());
            });
    for (TOChartPanel *p : panele)
        delete p;
}
BENCHMARK(BM_WtWykresyMiesiacaRatio)->Unit(benchmark::kMillisecond);

} // namespace
