// One reminder pass of the service schedule over 10,000 entries and the current states of 10,000
// vehicles against copying the states alone, in one run. Every entry waits for a date or an
// odometer reading; one in ten is due by time and one in ten by the odometer, so the pass builds
// reasons as a busy fleet's would.
#include "CpuRatio.h"

#include "fleet/PowiadomieniaTerminarzaLogika.h"
#include "tables/BXML_GrafikPoj.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kTerminarzBenchEntries = 10000;
constexpr int kTerminarzBenchVehicles = 10000;
constexpr TDateTime kTerminarzBenchNow = 46000.5;

std::vector<TRekZdarzenieStare> terminarzBenchStany()
{
    std::vector<TRekZdarzenieStare> l;
    l.resize(std::size_t(kTerminarzBenchVehicles));
    for (int i = 0; i < kTerminarzBenchVehicles; ++i) {
        l[std::size_t(i)].UstawSN(100000 + i);
        l[std::size_t(i)].UstawLL(150000 + (i * 37) % 50000);
        l[std::size_t(i)].UstawCzas(kTerminarzBenchNow - 0.01);
    }
    return l;
}

bool terminarzBenchZapiszTabele(const QString &folder)
{
    TOBXML_GrafikPoj t(nullptr, folder);
    for (int i = 0; i < kTerminarzBenchEntries; ++i) {
        auto r = t.NowyRekord();
        r->XID = i + 1;
        r->SN = 100000 + (i * 7919) % kTerminarzBenchVehicles;
        const bool czasem = i % 10 == 0;
        r->DATA = kTerminarzBenchNow + (czasem ? 0.5 : 30 + i % 300);
        r->I_PT = czasem || i % 3 == 0 ? 24 : 0;
        r->I_PL = i % 2 == 0 ? 500 : 0;
        r->I_LK = i % 10 == 5 ? 100000 : 400000;
        r->S_AK = QStringLiteral("Przegląd %1").arg(i);
        t.Dodaj(std::move(r));
    }
    t.Sortuj();
    return t.Zapisz();
}

void BM_TerminarzPrzebiegPowiadomien(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    if (!terminarzBenchZapiszTabele(folder)) {
        state.SkipWithError("the schedule table could not be written");
        return;
    }
    const std::vector<TRekZdarzenieStare> zrodlo = terminarzBenchStany();
    velmo::terminarz::TPowiadomieniaTerminarzaLogika::TUslugi u;
    u.teraz = [] {
        return kTerminarzBenchNow;
    };
    u.stany = [&zrodlo](std::vector<TRekZdarzenieStare> &l) {
        l.insert(l.end(), zrodlo.begin(), zrodlo.end());
    };
    u.folder = folder;
    velmo::terminarz::TPowiadomieniaTerminarzaLogika logika(u);
    logika.PrzeladujGdyTrzeba();
    if (!logika.Tabela() || logika.Tabela()->LiczbaRekordow() != kTerminarzBenchEntries) {
        state.SkipWithError("the schedule table did not load");
        return;
    }
    std::size_t due = 0;
    std::vector<TRekZdarzenieStare> kopia;
    velmo::bench::ratio(
            state,
            [&] {
                const auto p = logika.SprawdzTerminy(kTerminarzBenchNow);
                due = p.size();
                benchmark::DoNotOptimize(p.data());
            },
            [&] {
                kopia.clear();
                u.stany(kopia);
                benchmark::DoNotOptimize(kopia.data());
            });
    state.counters["due"] = double(due);
}
BENCHMARK(BM_TerminarzPrzebiegPowiadomien)->Unit(benchmark::kMillisecond);

} // namespace
