// The RQ1 terminal menu's checks (order, parents, jump targets, the image's length) and its paging
// over a 5,000-row menu, against one pass over the same rows that reads the fields the checks read
// and writes one of them (ratio counter of BM_Rq1MenuChecksAndPagingRatio). Lookups of a parent or
// a target per row would make the checks grow with the square of the rows; with the set of IDs
// they stay a small multiple of the pass.
#include "CpuRatio.h"

#include "messaging/RQ1Menu.h"

#include <benchmark/benchmark.h>

namespace {

// 50 groups of 100 rows (a label, jumps to other groups, states, numbers and texts), with a
// blank row before each group as the editor keeps them.
TMenuRQ1 menu5000()
{
    TMenuRQ1 m;
    for (int g = 1; g <= 50; ++g) {
        if (g > 1)
            m.Wiersze.emplace_back();
        for (int i = 0; i < 100; ++i) {
            TRekWierszMenuRQ1 w;
            w.ID = std::uint16_t(g * 100 + i);
            w.Rodzic = std::uint16_t(i == 0 ? 100 : g * 100);
            switch (i % 5) {
            case 0:
                w.Typ = i == 0 ? 0x11 : 1;
                w.Tekst = "Etykieta " + QByteArray::number(i);
                break;
            case 1:
                w.Typ = 2;
                w.Akcja = i % 7 == 1 ? 65502 : (g % 50 + 1) * 100; // some to the viewer
                w.Tekst = "Przejdz do " + QByteArray::number(g % 50 + 1);
                break;
            case 2:
                w.Typ = 3;
                w.Akcja = g * 10 + i;
                w.Tekst = "Stan numer " + QByteArray::number(i);
                break;
            case 3:
                w.Typ = 4;
                w.Akcja = 2000 + g * 10 + i;
                break;
            default:
                w.Typ = 0x15;
                w.Akcja = 3000 + g * 10 + i;
                break;
            }
            m.Wiersze.push_back(std::move(w));
        }
    }
    return m;
}

void BM_Rq1MenuChecksAndPagingRatio(benchmark::State &state)
{
    TMenuRQ1 m = menu5000();
    int dlugosc = 0;
    std::int64_t suma = 0;
    velmo::bench::ratio(
            state,
            [&] {
                dlugosc = m.SprawdzINumeruj();
                benchmark::DoNotOptimize(dlugosc);
                benchmark::ClobberMemory();
            },
            [&] {
                // the baseline: one pass reading ID, type, parent, action and the text's length
                // of every row and writing its page
                for (TRekWierszMenuRQ1 &w : m.Wiersze) {
                    suma += w.ID ^ w.Rodzic ^ w.Akcja ^ w.Typ ^ w.Tekst.size();
                    w.Strona = std::int32_t(suma & 3);
                }
                benchmark::DoNotOptimize(suma);
                benchmark::ClobberMemory();
            });
    state.counters["rows"] = double(m.Wiersze.size());
    state.counters["image_bytes"] = dlugosc;
}
BENCHMARK(BM_Rq1MenuChecksAndPagingRatio)->Unit(benchmark::kMicrosecond);

// The same checks as separate steps (Sprawdz, then NumerujStrony), the way a file read runs them.
void BM_Rq1MenuChecksThenPagingRatio(benchmark::State &state)
{
    TMenuRQ1 m = menu5000();
    std::int64_t suma = 0;
    velmo::bench::ratio(
            state,
            [&] {
                benchmark::DoNotOptimize(m.Sprawdz());
                m.NumerujStrony();
                benchmark::ClobberMemory();
            },
            [&] {
                for (TRekWierszMenuRQ1 &w : m.Wiersze) {
                    suma += w.ID ^ w.Rodzic ^ w.Akcja ^ w.Typ ^ w.Tekst.size();
                    w.Strona = std::int32_t(suma & 3);
                }
                benchmark::DoNotOptimize(suma);
                benchmark::ClobberMemory();
            });
}
BENCHMARK(BM_Rq1MenuChecksThenPagingRatio)->Unit(benchmark::kMicrosecond);

} // namespace
