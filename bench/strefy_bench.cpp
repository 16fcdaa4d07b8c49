// Stay zones at 10,000: the text form of the whole table written (as a save writes it) and read
// back against the
// least a reader must do with the same text (split it into lines), and the synchronisation
// list's sort by each column against sorting the zones' serials alone.
#include "CpuRatio.h"
#include "core/TextLines.h"
#include "maps/StrefyListaSynchro.h"
#include "tables/BXML_Strefy.h"
#include "tables/TekstRekordu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TOBXML_StrefyPobytu> zones()
{
    auto t = std::make_unique<TOBXML_StrefyPobytu>();
    for (int i = 0; i < 10000; ++i) {
        const std::int32_t sn = 100001 + (i * 7919) % 997;
        TRekBXML_StrefaPobytu &r
                = t->NowaStrefa(sn, QStringLiteral("%1;Obszar klienta %2").arg(sn).arg(i % 613),
                                1000 + i, 0, false);
        r.S_OP = QStringLiteral("Rozładunek w godzinach pracy, strefa %1").arg(i % 41);
        r.S_SA[0] = QStringLiteral("48600%1").arg(100000 + i);
        r.S_ST[0] = QStringLiteral("Pojazd opuścił strefę %1").arg(i);
        r.TempMin[0] = -20;
        r.Okna[0] = {46500, 0.25, 46600, 0.75};
        r.XID = i % 4 == 0 ? 0 : i + 1;
        r.XDATA = 46143.5;
        r.XMODDATA = 46143.5 + (i % 4 == 2 ? 0.01 : i % 4 == 3 ? -0.01 : 0);
    }
    return t;
}

void ZonesTextFormVsSplittingLines(benchmark::State &state)
{
    const auto t = zones();
    QByteArray whole;
    {
        QList<QByteArray> lines;
        for (int i = 0; i < t->LiczbaRekordow(); ++i) {
            t->RekordDoTekstu(*t->Rekord(i), lines);
            for (const QByteArray &l : lines)
                whole.append(l).append("\r\n");
        }
    }
    int read = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // the table's own writer, as a save forms the file's text
                QByteArray text;
                QString error;
                t->TekstPliku(text, error);
                read = 0;
                const std::vector<QByteArrayView> views = velmo::linieTekstu(text);
                velmo::dlaBlokow(views, QByteArrayView("STRFPB"), [&](velmo::LinieBloku block) {
                    read += t->TekstDoRekordu(block) != nullptr;
                });
                benchmark::DoNotOptimize(read);
            },
            [&] { benchmark::DoNotOptimize(velmo::splitLines(whole)); });
    if (read != t->LiczbaRekordow())
        state.SkipWithError("not every zone read back");
}
BENCHMARK(ZonesTextFormVsSplittingLines)->Unit(benchmark::kMillisecond);

void SyncListSortVsSortingSerials(benchmark::State &state)
{
    const auto t = zones();
    TStrefyListaSynchroLogika l(*t);
    l.Pokaz();
    const int column = int(state.range(0));
    std::vector<const TRekBXML_StrefaPobytu *> rows;
    for (int i = 0; i < t->LiczbaRekordow(); ++i)
        rows.push_back(t->Rekord(i));
    velmo::bench::ratio(
            state, [&] { l.Sortuj(column); },
            [&] {
                // the same zones ordered by their serials alone
                std::vector<const TRekBXML_StrefaPobytu *> s = rows;
                std::stable_sort(s.begin(), s.end(),
                                 [](const auto *a, const auto *b) { return a->SN < b->SN; });
                benchmark::DoNotOptimize(s.data());
            });
}
BENCHMARK(SyncListSortVsSortingSerials)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
