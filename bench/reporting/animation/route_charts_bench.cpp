// The route animation's charts and summary over a vehicle-week (about 40,000 positions at 15 s):
// building every chart page against reading the same values from the position source (target:
// a ratio of at most 3), and a route part's summary with the week's full events against a bare
// loop over the part's positions (at most 2). Both sides in the same run.
#include "Application.h"
#include "CpuRatio.h"

#include "core/PozycjaRAW.h"
#include "core/Zdarzenie.h"
#include "events/EV_Odczyt.h"
#include "reporting/animation/RAWDataSource.h"
#include "reporting/animation/WykresyTrasy.h"
#include "reporting/ui/animation/WykresyAnimacji.h"
#include "reporting/ui/output/ReportGridView.h"

#include <benchmark/benchmark.h>

#include <QTabWidget>

#include <cmath>

namespace {

constexpr int kPozycji = 40320; // a week at 15 s
constexpr double kOd = 46090;

std::vector<TRekPozycjiRAW> tydzien()
{
    std::vector<TRekPozycjiRAW> out;
    out.reserve(kPozycji);
    double metry = 100000000, paliwo = 300;
    for (int i = 0; i < kPozycji; ++i) {
        TRekPozycjiRAW r;
        const bool jazda = (i / 240) % 3 != 2;
        const int v = jazda ? 50 + int(30 * std::sin(i / 40.0)) : 0;
        r.zapisz(TRekPozycjiRAW::kOffsetCzas, kOd + i * 15.0 / 86400);
        r.zapisz(TRekPozycjiRAW::kOffsetSzerokosc, 52 + i * 1e-5);
        r.zapisz(TRekPozycjiRAW::kOffsetDlugosc, 21.0);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetWejscia, jazda ? 1 | ((i / 50) % 2) * 4 : 0);
        r.setU8(TRekPozycjiRAW::kOffsetPredkosc, std::uint8_t(v));
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetObroty, jazda ? 1200 + 10 * v : 0);
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetLicznikM, std::int32_t(metry));
        r.zapisz(TRekPozycjiRAW::kOffsetPaliwo, paliwo);
        r.zapisz(TRekPozycjiRAW::kOffsetLicznikPaliwa, 1000 + (300 - paliwo));
        r.zapisz<std::int32_t>(TRekPozycjiRAW::kOffsetTemperatura1, 4 + i % 3);
        r.setU8(TRekPozycjiRAW::kOffsetTankowanie, i % 5000 == 4999 ? 1 : 0);
        metry += v * 15 / 3.6;
        paliwo = i % 5000 == 4999 ? 300 : paliwo - v * 1e-4;
        out.push_back(r);
    }
    return out;
}

TRAWDataSource &zrodlo()
{
    static TRAWDataSource *z = [] {
        auto *s = new TRAWDataSource;
        s->PobierzPozycje = nullptr;
        s->KolejkujPobranie = nullptr;
        s->DodajPozycje(tydzien(), 0);
        // the full events: one per position, the AdBlue falling, some with the odometer lost
        auto &ev = s->CzytnikZdarzen->Zdarzenia;
        ev.resize(std::size_t(s->Liczba()));
        for (int i = 0; i < s->Liczba(); ++i) {
            TRekZdarzenie &e = ev[std::size_t(i)];
            e.UstawCzas(s->Pozycja(i).Czas());
            e.UstawPoziomAdBlue(std::int16_t(60 - i / 1000));
            if (i % 700 == 0) {
                e.UstawFlage1(TRekZdarzenie::F1_Magnes, true);
                e.UstawDystansNaMagnesie(120);
            }
        }
        return s;
    }();
    return *z;
}

void BM_RouteChartsWeekRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    TRAWDataSource &z = zrodlo();
    QTabWidget kontrolka;
    kontrolka.resize(900, 300);
    TWykresyAnimacji wykresy(&kontrolka, z);
    double suma = 0;
    velmo::bench::ratio(
            state,
            [&] {
                wykresy.Wypelnij(kOd, kOd + 7);
                wykresy.WykresWejsc(1, kOd, kOd + 7);
            },
            [&] {
                // the same values each page plots, read from the source
                for (const WykresyTrasy::TStrona &s : WykresyTrasy::KolejnoscStron())
                    for (int id : s.id)
                        for (int i = 0; i < z.Liczba(); ++i)
                            suma += z.Pozycja(i).Czas() + z.Wartosc(i, id).toDouble();
                benchmark::DoNotOptimize(suma);
            });
    state.counters["positions"] = z.Liczba();
}
BENCHMARK(BM_RouteChartsWeekRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_RouteSummaryPartRatio(benchmark::State &state)
{
    TRAWDataSource &z = zrodlo();
    const int s = z.Liczba() / 4, e = 3 * z.Liczba() / 4;
    TRouteInfo r;
    double suma = 0;
    velmo::bench::ratio(
            state,
            [&] {
                z.PodsumujTrase(s, e, r);
                benchmark::DoNotOptimize(r);
            },
            [&] {
                // a bare walk over the part: the time by the ignition, the odometer and the flags
                double jazda = 0;
                std::int64_t km = 0;
                for (int i = s; i <= e; ++i) {
                    const TRekZdarzenieStare &p = z.Pozycja(i);
                    const TRekZdarzenieStare &q = z.Pozycja(i == s ? s : i - 1);
                    if (q.Wejscia() & 1)
                        jazda += p.Czas() - q.Czas();
                    km += p.LL() + p.SP1() + p.SP2() + p.ZZS();
                }
                suma += jazda + double(km);
                benchmark::DoNotOptimize(suma);
            });
    state.counters["positions"] = e - s + 1;
}
BENCHMARK(BM_RouteSummaryPartRatio)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
