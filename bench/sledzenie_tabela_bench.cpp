// The older fleet state table at 10,000 vehicles in 50 categories, sorted by speed: rebuilding
// its display lines (keys, sort, category headings) against sorting the same keys alone.
#include "CpuRatio.h"

#include "tracking/SledzenieTabela.h"

#include <algorithm>
#include <vector>

namespace {

using namespace velmo::sledzenie;

constexpr int kVehicles = 10000;

void BM_SledzenieTabela_PrzebudujWiersze(benchmark::State &state)
{
    TWierszePojazdowStanu::TUslugi u;
    u.nazwaKategorii = [](std::int32_t id) { return QStringLiteral("Kategoria %1").arg(id); };
    TWierszePojazdowStanu wiersze(TWierszePojazdowStanu::Okno::Tabela, u);
    std::vector<velmo::TDanePojazdu> baza;
    for (int i = 0; i < kVehicles; ++i) {
        velmo::TDanePojazdu p;
        p.Id = i + 1;
        p.SN = 100000 + i;
        p.Nazwa = QStringLiteral("WZ %1").arg((i * 7919) % 100000, 5, 10, QLatin1Char('0'));
        p.Kategorie = {(i * 31) % 50, 0, 0, 0};
        baza.push_back(p);
    }
    wiersze.UtworzWiersze(baza);
    for (int i = 0; i < kVehicles; ++i) {
        if (i % 10 == 0)
            continue; // a tenth never reported
        TRekPojazdStanu &w = wiersze.Wiersz(i);
        w.OstatniRaport = 46000.5;
        w.Stan.UstawStan2(1);
        w.Stan.UstawPredkosc(std::uint8_t((i * 13) % 130));
    }
    TSledzenieTabelaSiatka s(wiersze);
    s.UstawSortowanie(13, false);
    // the baseline: the same category and key texts, sorted alone
    std::vector<std::pair<QString, QString>> klucze;
    for (int i = 0; i < kVehicles; ++i)
        klucze.emplace_back(wiersze.Wiersz(i).Kategorie[0], s.KluczSortowania(wiersze.Wiersz(i)));
    velmo::bench::ratio(
            state, [&] { s.PrzebudujWiersze(); benchmark::DoNotOptimize(s.LiczbaWierszy()); },
            [&] {
                auto k = klucze;
                std::sort(k.begin(), k.end());
                benchmark::DoNotOptimize(k.data());
            });
}
BENCHMARK(BM_SledzenieTabela_PrzebudujWiersze)->Unit(benchmark::kMillisecond);

} // namespace
