// The operation report's daily page and its summary event lists over one simulated vehicle-month,
// each against a baseline measured in the same run:
// - the daily page (BM_DailyPageRatio): the day, week and summary rows with their ranges and work
//   times, against the summaries of the same ranges computed one after another (its floor);
// - the event lists (BM_SummaryListRatio/<list kind>): one list built from the month's detail
//   rows, against one pass that reads the fields of every row that the lists read.
#include "CpuRatio.h"
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_ListaPodsumowania.h"
#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Z = TRekZdarzenie;

// The first truck of the simulated fleet over a month.
std::vector<Z> &miesiac()
{
    static std::vector<Z> events = [] {
        fleetsim::FleetModel fleet(1, 4);
        std::vector<fleetsim::EventRecord> ev;
        const int first = fleetsim::FleetModel::kStartDay + 60;
        fleet.events(0, first, first + 31 - fleetsim::kSecond / 2, first + 40, ev);
        std::vector<Z> out(ev.size());
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const auto b = fleetsim::encodeEventRecord(ev[i]);
            std::memcpy(out[i].bajty.data(), b.data(), b.size());
        }
        return out;
    }();
    return events;
}

void BM_DailyPageRatio(benchmark::State &state)
{
    std::vector<Z> &events = miesiac();
    const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
    const auto oblicz = [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
        engine.ObliczPodsumowanie(a, b, 0, 0, {}, s);
    };
    const TDateTime od = events.front().Czas(), doKonca = events.back().Czas();
    // the ranges the page computes, taken once
    std::vector<std::pair<int, int>> zakresy;
    {
        EV_ROgol_Dzienne::ListaDni dni;
        EV_ROgol_Dzienne::WyznaczDzienne(
                events, doKonca, od,
                [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
                    zakresy.emplace_back(a, b);
                    oblicz(a, b, s);
                },
                dni);
    }
    velmo::bench::ratio(
            state,
            [&] {
                EV_ROgol_Dzienne::ListaDni dni;
                EV_ROgol_Dzienne::WyznaczDzienne(engine.skroty(), doKonca, od, oblicz, dni);
                benchmark::DoNotOptimize(dni.data());
            },
            [&] {
                TRekEV_PodsumowanieOgolne s;
                for (const auto &[a, b] : zakresy) {
                    EVObliczenia::ZerujPodsumowanie(s);
                    oblicz(a, b, s);
                    benchmark::DoNotOptimize(s.obraz().data());
                }
            });
    state.counters["ranges"] = double(zakresy.size());
}
BENCHMARK(BM_DailyPageRatio)->Unit(benchmark::kMillisecond);

// The month's detail rows with the refuels, the inputs and the temperatures on.
struct Wiersze
{
    TRekOpcjeROgol opcje;
    TRekKoloryROgol kolory;
    NazwyWierszySzczegolow nazwy;
    TWierszeSzczegolow rows;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
    std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> progi;

    Wiersze()
    {
        EV_ROgol_Opcje::OpcjeDomyslne(opcje);
        for (int j = 0; j < 12; ++j)
            opcje.ustawPrzelacznik(TRekOpcjeROgol::LiniaIn1 + j, true);
        opcje.ustawPrzelacznik(TRekOpcjeROgol::Tankowania, true);
        opcje.ustawPrzelacznik(TRekOpcjeROgol::Temp, true);
        EV_ROgol_OpcjeKol::KoloryDomyslne(kolory);
        TKontekstWierszy ctx;
        ctx.Opcje = &opcje;
        ctx.Kolory = &kolory;
        ctx.Nazwy = &nazwy;
        rows.BudujWierszeSzczegolow(miesiac(), ctx);
        rows.WybierzWidoczneWiersze(std::floor(miesiac().front().Czas()),
                                    std::floor(miesiac().back().Czas()));
        for (TRekWierszSzczegolow *w : rows.Widoczne)
            if (w->Rodzaj == RodzajWiersza::Tankowanie)
                faktury.push_back({w->Czas + 0.01, int(w->ZmianaPaliwa) + 12, 0, {}});
        progi = EV_ROgol_ProgiJazdy::Wyznacz(miesiac(), 0, 1e9, {});
    }
    EV_ROgol_ListaPodsumowania::TKontekstListy kontekst() const
    {
        EV_ROgol_ListaPodsumowania::TKontekstListy k;
        k.Wiersze = &rows.Widoczne;
        k.WszystkieWiersze = &rows.Wiersze;
        k.Od = 0;
        k.Do = 1e9;
        k.Faktury = &faktury;
        k.Temperatury = {true, true, false, false, false, false};
        k.Progi = &progi;
        k.Zdarzenia = &miesiac();
        return k;
    }
};

void BM_SummaryListRatio(benchmark::State &state)
{
    static const Wiersze w;
    const EV_ROgol_ListaPodsumowania::TKontekstListy k = w.kontekst();
    const std::int32_t rodzaj = std::int32_t(state.range(0));
    std::size_t pozycje = 0;
    velmo::bench::ratio(
            state,
            [&] {
                EV_ROgol_ListaPodsumowania::TListaPodsumowania lista;
                if (rodzaj == 24)
                    lista.PodgladTemperatury(QStringLiteral("3"), true, false, k);
                else if (rodzaj == 26)
                    lista.ListaStanowTachografu(k);
                else
                    lista.ListaDlaParametru(rodzaj, true, k);
                pozycje = lista.Pozycje().size();
                benchmark::DoNotOptimize(lista.Pozycje().data());
            },
            [&] {
                // the fields the lists read of every row: its time, kind, input line, period,
                // place and position, temperatures and tachograph word
                double t = 0;
                qsizetype n = 0;
                std::int32_t r = 0;
                std::uintptr_t o = 0;
                for (const TRekWierszSzczegolow *x : w.rows.Widoczne) {
                    t += x->Czas + x->Dlugosc + x->Szerokosc;
                    r ^= x->Rodzaj ^ x->NumerWejscia ^ x->IdSpecjalny ^ x->Temperatura1
                         ^ x->Temperatura2;
                    o ^= std::uintptr_t(x->WierszOkresu);
                    // the place's text itself, which every item copies
                    n += x->Lokalizacja.isEmpty() ? 0 : x->Lokalizacja.front().unicode();
                }
                benchmark::DoNotOptimize(t);
                benchmark::DoNotOptimize(n + r);
                benchmark::DoNotOptimize(o);
            });
    state.counters["rows"] = double(w.rows.Widoczne.size());
    state.counters["items"] = double(pozycje);
}
// the ignition, the refuels with their invoices, the temperature preview, the tachograph states
BENCHMARK(BM_SummaryListRatio)->Arg(1)->Arg(14)->Arg(24)->Arg(26)->Unit(benchmark::kMillisecond);

} // namespace
