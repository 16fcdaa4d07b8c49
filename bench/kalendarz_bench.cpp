// "Terminarz pojazdów" over 10,000 schedule entries of 200 vehicles: filling the calendar from the
// table (the table read from its file, every entry an event, every series' data rebuilt from its
// records) against reading the table alone, in one run. A third of the entries are occurrences of
// series of five, by odometer or by time.
#include "CpuRatio.h"

#include "fleet/SerieSerwisowe.h"
#include "fleet/TerminarzPojazdowLogika.h"
#include "tables/BXML_GrafikPoj.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int kKalBenchWpisy = 10000;
constexpr int kKalBenchPojazdy = 200;

bool kalBenchZapiszTabele(const QString &folder)
{
    TOBXML_GrafikPoj t(nullptr, folder);
    int grupa = 0;
    for (int i = 0; i < kKalBenchWpisy; ++i) {
        auto r = t.NowyRekord();
        r->SN = 100001 + i % kKalBenchPojazdy;
        r->XID = i + 1;
        r->DATA = 46000 + (i / kKalBenchPojazdy) * 3 + 8.0 / 24;
        r->S_AK = QStringLiteral("Przegląd okresowy nr %1").arg(i);
        r->S_IF = QStringLiteral("Serwis Radom");
        r->S_KU = QStringLiteral("450,00");
        r->S_ET = i % 3 ? QStringLiteral("przegląd") : QStringLiteral("ogumienie");
        r->I_CT = 90;
        r->I_PT = 24;
        r->I_LK = 100000 + i * 10;
        if (i % 15 < 5) {
            // five consecutive entries of one vehicle's series
            if (i % 15 == 0)
                ++grupa;
            r->SN = 100001 + (i / 15) % kKalBenchPojazdy;
            r->I_GC = grupa;
            r->I_PC = velmo::serie::PakujKrok(1, velmo::serie::kMiesiace);
            r->DATA = 46000 + (i % 15) * 30 + 8.0 / 24;
            r->I_LK = 100000 + (i % 15) * 15000;
        }
        r->NAZWA = TTerminarzPojazdowLogika::NazwaRekordu(r->DATA, r->S_AK);
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    return t.Zapisz();
}

void BM_TerminarzWczytanieDoKalendarzaVsTabela(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    if (!kalBenchZapiszTabele(folder)) {
        state.SkipWithError("the schedule table could not be written");
        return;
    }
    TTerminarzPojazdowLogika l(folder);
    l.NazwaPojazduZSN = [](std::int32_t sn) { return QString::number(sn); };
    std::vector<std::pair<std::int32_t, QString>> pojazdy;
    for (int i = 0; i < kKalBenchPojazdy; ++i)
        pojazdy.emplace_back(100001 + i, QStringLiteral("Pojazd %1").arg(i));
    l.Utworz(pojazdy);
    int zdarzen = 0, wczytanych = 0;
    velmo::bench::ratio(
            state,
            [&] {
                l.WczytajZdarzenia();
                zdarzen = l.Kalendarz.Liczba();
                benchmark::DoNotOptimize(l.Kalendarz.Zdarzenie(0));
            },
            [&] {
                TOBXML_GrafikPoj t(nullptr, folder);
                t.Wczytaj();
                wczytanych = t.LiczbaRekordow();
                benchmark::DoNotOptimize(t.Rekordy.data());
            });
    if (zdarzen != kKalBenchWpisy || wczytanych != kKalBenchWpisy)
        state.SkipWithError("not every entry was loaded");
    // the series data really rebuilt
    const auto w = l.Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), 1);
    if (w.size() != 5 || w[0]->PoleInt(QStringLiteral("Interval_lkm")) != 15000)
        state.SkipWithError("a series was not rebuilt");
    state.counters["events"] = double(zdarzen);
}
BENCHMARK(BM_TerminarzWczytanieDoKalendarzaVsTabela)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
