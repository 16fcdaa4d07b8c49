// The charts window over a month of one-minute raw positions (44,640 records): "Wyznacz" making
// the tab with three series (fuel with its point colours, speed, engine hours), the records table
// and the route summary of the whole list, against building the same points into three bare line
// series in the same run (ratio counter of BM_WykresyMiesiacRatio; the target is 3 or less).
#include "Application.h"
#include "CpuRatio.h"
#include "costs/ui/Wykresy.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineSeries>
#include <QTabWidget>

#include <cmath>

namespace {

// wbMiesiac writes a month of raw records, one a minute, and the benchmark feeds them to the
// charts window through function hooks in place of a server. The window's fields are set once, to
// the range that the records cover. Each timed pass then removes the previous tab and makes a new
// one, while the baseline reads the same records into plain line series.
constexpr double kWbDzien = 46327; // 2026-11-01
constexpr int kWbRekordy = 31 * 1440;

LMWykresy::TRekordy wbMiesiac()
{
    LMWykresy::TRekordy out(kWbRekordy);
    double paliwo = 400;
    std::int32_t licznik = 100'000'000;
    for (int i = 0; i < kWbRekordy; ++i) {
        TRekPozycjiRAW &r = out[std::size_t(i)];
        const int m = i % 1440;
        // Driving lasts from 06:00 to 17:59, 720 records a day, at a speed that swings between 40
        // and 80.
        const bool jazda = m >= 360 && m < 1080;
        const int v = jazda ? int(60 + 20 * std::sin(i / 7.0)) : 0;
        r.zapisz<double>(TRekPozycjiRAW::kOffsetCzas, kWbDzien + i / 1440.0);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, jazda ? 1 : 0);
        r.setU8(TRekPozycjiRAW::kOffsetStanUrz, jazda ? 1 : 0);
        r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(v));
        // Speed in km/h becomes metres per minute in whole numbers: 71 gives 71000 / 60 = 1183.
        // The month adds less than 30 million, so the counter stays far inside 32 bits.
        licznik += v * 1000 / 60;
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM, licznik);
        paliwo -= v * 0.005;
        // The refill comes at 18:20, after driving has ended. A day uses at most 80 * 0.005 * 720
        // = 288, so the level stays above zero.
        if (m == 1100) {
            paliwo = 400;
            r.setU8(TRekPozycjiRAW::kOffsetTankowanie, 1);
        }
        r.zapisz<double>(TRekPozycjiRAW::kOffsetPaliwo, paliwo);
        // item 38, the engine seconds
        r.bajty[TRekPozycjiRAW::kOffsetDane] = 21;
        const std::uint32_t s = std::uint32_t(i) * 40;
        r.bajty[TRekPozycjiRAW::kOffsetDane + 16] = 38;
        // The value is stored with its highest byte first: record 100 has 4000, written as 00 00
        // 0F A0.
        for (int b = 0; b < 4; ++b)
            r.bajty[TRekPozycjiRAW::kOffsetDane + 17 + std::size_t(b)]
                    = std::uint8_t(s >> (8 * (3 - b)));
    }
    return out;
}

void BM_WykresyMiesiacRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    const LMWykresy::TRekordy dane = wbMiesiac();
    TOLM_Wykresy w;
    w.resize(1400, 800);
    w.WybierzPojazd = [] {
        return 1;
    };
    w.SNPojazdu_ = [](std::int32_t id) {
        return id;
    };
    w.NazwaPojazdu = [](std::int32_t) {
        return QStringLiteral("Pojazd");
    };
    w.IdPojazduZSN = [](std::int32_t sn) {
        return sn;
    };
    // Hands over the whole month whatever vehicle or range is asked for. dane is captured by
    // reference and is declared before the window, so it outlives this function.
    w.Pobierz = [&dane](std::int32_t, TDateTime, TDateTime, LMWykresy::TRekordy &l) {
        l = dane;
        return 0;
    };
    w.Geokoder = [](double, double) {
        return QString();
    };
    w.UstawPojazd(1);
    w.eOdD->UstawDate(kWbDzien);
    w.eOdT->UstawCzas(0);
    w.eDoD->UstawDate(kWbDzien + 30);
    w.eDoT->UstawCzas((23 * 60 + 59) / 1440.0);
    w.WykresComboBox[2]->setCurrentIndex(14); // engine hours
    w.show();
    // Handles the events caused by show() now, so that they don't fall into the first timed pass.
    QCoreApplication::processEvents();
    const int kody[3] = {8, 5, 38};
    velmo::bench::ratio(
            state,
            [&] {
                // Without this the tabs would pile up from pass to pass. The first pass has none
                // to remove.
                if (w.ChartsPageControl->count() > 0)
                    w.Menedzer->UsunStrone(0);
                w.WczytajButtonClick();
                benchmark::DoNotOptimize(w.AktywnaStrona()->Tabela->Zrodlo.Info().Dystans);
            },
            [&] {
                for (int k : kody) {
                    QList<QPointF> p;
                    p.reserve(kWbRekordy);
                    for (std::size_t i = 0; i < dane.size(); ++i)
                        p.append(QPointF(dane[i].Czas(), LMWykresy::PobierzYLiczba(dane, k, i)));
                    QLineSeries s;
                    s.replace(p);
                    benchmark::DoNotOptimize(s.count());
                }
            });
    state.counters["records"] = kWbRekordy;
}
BENCHMARK(BM_WykresyMiesiacRatio)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
