// Filling the ten parameter sections of the eco report's details page for 2,000 rows (the order,
// the group figures, the bars with their colours, the axis and the norm line) against sorting the
// rows for the ten parameters alone, both in the same iteration (ratio counter of
// BM_EcoSekcjeRatio; the target is a ratio within 3).
#include "CpuRatio.h"
#include "ecodriving/eco/OcenaEco.h"
#include "ecodriving/eco/RaportEcoDriving3Dane.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kWierszeSekcji = 2000;

void BM_EcoSekcjeRatio(benchmark::State &state)
{
    TRaportEcoDriving3Dane dane;
    dane.Krok = [] {};
    for (int i = 0; i < kWierszeSekcji; ++i) {
        auto r = std::make_unique<TRekWybPojazd>();
        r->Nazwa = QStringLiteral("Pojazd %1").arg((i * 7919) % kWierszeSekcji);
        r->ProcentDanych = i % 50 == 0 ? 60 : 90 + i % 11;
        for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
            TParametrEco &p = r->Parametr(k);
            if (r->ProcentDanych <= 70 || (i + k) % 97 == 0)
                continue; // no value
            // a spread with ties, as whole-percent values of a fleet have them
            p.Mianownik = 1000 + (i * 13 + k) % 500;
            p.Wartosc = double((i * 31 + k * 17) % 400) / 4;
            p.Licznik = p.Wartosc * p.Mianownik / 100;
        }
        dane.Wiersze.push_back(std::move(r));
    }
    std::size_t slupki = 0;
    velmo::bench::ratio(
            state,
            [&] {
                for (int k = 1; k <= TRekWybPojazd::kParametry; ++k)
                    dane.WypelnijSekcjeParametru(k);
                slupki = dane.SekcjaParametru(1).Pojazdy.size();
            },
            [&] {
                for (int k = 1; k <= TRekWybPojazd::kParametry; ++k) {
                    std::vector<TRekWybPojazd *> kolejnosc;
                    kolejnosc.reserve(dane.Wiersze.size());
                    for (const auto &w : dane.Wiersze)
                        kolejnosc.push_back(w.get());
                    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                                     [k](const TRekWybPojazd *a, const TRekWybPojazd *b) {
                                         return OcenaEco::PorownajParametr(*a, *b, k, false);
                                     });
                    benchmark::DoNotOptimize(kolejnosc.data());
                }
            });
    state.counters["bars"] = double(slupki);
}

} // namespace

BENCHMARK(BM_EcoSekcjeRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
