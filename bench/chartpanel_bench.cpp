// The time chart of the report windows with a long series, against baselines measured in the
// same run:
// - loading a 40,000-point series into a panel's chart (a new period, the points) and one
//   program zoom step on it, against building the same points and replace()-ing them into a bare
//   line series (ratio counter of BM_ChartPanelLoadZoomRatio);
// - the paint that follows (the chart works out the points worth drawing then), against a paint
//   of the same points put into a plain line series of a plain chart of the same size
//   (BM_ChartPanelPaintRatio).
#include "Application.h"
#include "CpuRatio.h"
#include "shell/ui/ChartPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <cmath>
#include <ctime>
#include <memory>

namespace {

constexpr int kPunkty = 40000;

// A day of a speed-like signal: 40,000 points with a date-time x.
QList<QPointF> punkty()
{
    QList<QPointF> p;
    p.reserve(kPunkty);
    for (int i = 0; i < kPunkty; ++i) {
        const double x = 45426 + double(i) / kPunkty;
        p.append(QPointF(x, 60 + 35 * std::sin(i * 0.013) + 8 * std::sin(i * 0.17)));
    }
    return p;
}

using velmo::bench::cpuSeconds;
using velmo::bench::ratio;

// A panel of 824 x 300 shown offscreen, a series on it, painted once.
struct Panel
{
    Panel()
    {
        host.resize(824, 300);
        panel = new TOChartPanel(&host);
        panel->setGeometry(0, 0, 824, 300);
        panel->UlozElementy();
        seria = new TSeriaWykresu();
        panel->Wykres->DodajSerie(seria);
        panel->Wykres->OsLewa()->setRange(0, 110);
        host.show();
        QCoreApplication::processEvents();
        laduj();
        panel->Wykres->grab();
    }
    void laduj()
    {
        panel->Wykres->UstawZakres(45426, 45427);
        seria->UstawDane(punkty());
    }
    QWidget host;
    TOChartPanel *panel = nullptr;
    TSeriaWykresu *seria = nullptr;
};

void BM_ChartPanelLoadZoomRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    Panel p;
    QLineSeries gola;
    ratio(
            state,
            [&] {
                p.laduj();
                p.panel->Wykres->UstawPoziomZoomu(1, kPunkty / 2);
                benchmark::DoNotOptimize(p.panel->Wykres->ZakresOsiDo());
            },
            [&] {
                gola.replace(punkty());
                benchmark::DoNotOptimize(gola.count());
            });
    state.counters["points"] = kPunkty;
}
BENCHMARK(BM_ChartPanelLoadZoomRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ChartPanelPaintRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    Panel p;
    QChartView zwykly;
    auto *s = new QLineSeries();
    zwykly.chart()->addSeries(s);
    auto *x = new QValueAxis(), *y = new QValueAxis();
    zwykly.chart()->addAxis(x, Qt::AlignBottom);
    zwykly.chart()->addAxis(y, Qt::AlignLeft);
    s->attachAxis(x);
    s->attachAxis(y);
    y->setRange(0, 110);
    zwykly.resize(800, 276);
    zwykly.show();
    QCoreApplication::processEvents();
    ratio(
            state,
            [&] {
                p.laduj();
                p.panel->Wykres->UstawPoziomZoomu(1, kPunkty / 2);
                benchmark::DoNotOptimize(p.panel->Wykres->grab());
            },
            [&] {
                s->replace(punkty());
                x->setRange(45426.25, 45426.75);
                benchmark::DoNotOptimize(zwykly.grab());
            });
    state.counters["points"] = kPunkty;
}
BENCHMARK(BM_ChartPanelPaintRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
