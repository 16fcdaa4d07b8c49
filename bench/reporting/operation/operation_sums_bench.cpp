// The operation report's page "Sumy" with all four groupings over one simulated vehicle-month
// (BM_SumsPageRatio), against the daily page's computations over the same events (the day, week
// and summary rows with their summaries) measured in the same run. The month's events carry
// areas where the vehicle stands (one per place, a second one around the depot's town), the
// drivers' identifiers of the simulation and a work / private period by the hour. The counters
// give the groups, the run summaries computed and the events they went over.
#include "CpuRatio.h"
#include "events/ObliczPodsumowanie.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_Sumy.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Z = TRekZdarzenie;

std::vector<Z> &miesiac()
{
    static std::vector<Z> events = [] {
        fleetsim::FleetModel fleet(1, 4);
        std::vector<fleetsim::EventRecord> ev;
        const int first = fleetsim::FleetModel::kStartDay + 60;
        fleet.events(0, first, first + 31 - fleetsim::kSecond / 2, first + 40, ev);
        std::vector<Z> out(ev.size());
        std::map<std::pair<long, long>, std::int32_t> miejsca;
        for (std::size_t i = 0; i < ev.size(); ++i) {
            const auto b = fleetsim::encodeEventRecord(ev[i]);
            std::memcpy(out[i].bajty.data(), b.data(), b.size());
            Z &z = out[i];
            // an area for every place it stands at (about 1 km cells), a wide one around the
            // first place of the month
            const bool jazda = z.Flaga1(Z::F1_Jazda);
            const std::pair<long, long> komorka{std::lround(z.Szerokosc() * 100),
                                                std::lround(z.Dlugosc() * 60)};
            int slot = 1;
            if (!jazda) {
                auto [it, nowe] = miejsca.emplace(komorka, std::int32_t(miejsca.size() + 100));
                z.UstawObszar(slot++, it->second);
            }
            if (std::abs(z.Szerokosc() - out[0].Szerokosc()) < 0.2
                && std::abs(z.Dlugosc() - out[0].Dlugosc()) < 0.3)
                z.UstawObszar(slot++, 7);
            const double godzina = (z.Czas() - std::floor(z.Czas())) * 24;
            z.UstawNazwaOkresu(godzina >= 6 && godzina < 18 ? QByteArray("Praca")
                                                            : QByteArray("Prywatne"));
            if (z.Id(1) <= 0)
                z.UstawId(1, 1 + int(std::floor(z.Czas())) % 2);
        }
        return out;
    }();
    return events;
}

void BM_SumsPageRatio(benchmark::State &state)
{
    std::vector<Z> &events = miesiac();
    const EVObliczenia::TObliczeniaZdarzen engine(events, EVObliczenia::TUstawieniaPojazdu{});
    const auto oblicz = [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
        EVObliczenia::ZerujPodsumowanie(s);
        engine.ObliczPodsumowanie(a, b, 0, 0, {}, s);
    };
    const TDateTime od = events.front().Czas(), doKonca = events.back().Czas();
    EV_ROgol_Sumy::TGrupowanie wszystkie;
    wszystkie.Obszary = wszystkie.Identyfikatory = wszystkie.Okresy = wszystkie.KrajZagr = true;
    EV_ROgol_Sumy::TNazwy nazwy;
    nazwy.Obszar = [](std::int32_t id) {
        return QStringLiteral("Obszar %1").arg(id);
    };
    nazwy.Identyfikator = [](std::int32_t id) {
        return QStringLiteral("Kierowca %1").arg(id);
    };
    std::size_t grupy = 0;
    std::size_t runy = 0, zdarzeniaRunow = 0;
    {
        EV_ROgol_Sumy::ListaGrup g;
        EV_ROgol_Sumy::WyznaczSumy(
                events, doKonca, od, wszystkie,
                [&](int a, int b, TRekEV_PodsumowanieOgolne &s) {
                    ++runy;
                    zdarzeniaRunow += std::size_t(b - a + 1);
                    oblicz(a, b, s);
                },
                nazwy, g);
    }
    velmo::bench::ratio(
            state,
            [&] {
                EV_ROgol_Sumy::ListaGrup g;
                EV_ROgol_Sumy::WyznaczSumy(events, doKonca, od, wszystkie, oblicz, nazwy, g);
                grupy = g.size();
                benchmark::DoNotOptimize(g.data());
            },
            [&] {
                EV_ROgol_Dzienne::ListaDni dni;
                EV_ROgol_Dzienne::WyznaczDzienne(engine.skroty(), doKonca, od, oblicz, dni);
                benchmark::DoNotOptimize(dni.data());
            });
    state.counters["events"] = double(events.size());
    state.counters["groups"] = double(grupy);
    state.counters["runs"] = double(runy);
    state.counters["run_events"] = double(zdarzeniaRunow);
}
BENCHMARK(BM_SumsPageRatio)->Unit(benchmark::kMillisecond);

} // namespace
