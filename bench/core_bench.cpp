// The utility core on the sizes the program meets: walking the blocks of a 10 MB answer, inflating
// a 50 MB stream, building the sorted index of a million records. Each has its baseline beside
// it: the least work any implementation must do for the same result.
#include "core/ListaIndeks.h"
#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>
#include <random>

#include <zlib.h>

namespace {

// An answer of vehicle blocks, ten field lines each, as the server sends them.
const QByteArray &answer10MB()
{
    static const QByteArray text = [] {
        QByteArray t;
        t.reserve(10 << 20);
        t.append("<ODPOWIEDZ>\r\n");
        for (int i = 0; t.size() < (10 << 20); ++i) {
            const QByteArray n = QByteArray::number(i);
            t.append(
                    "<POJAZD>\r\n\t<ID>" + n + "</ID>\r\n\t<SN>" + QByteArray::number(20000 + i)
                    + "</SN>\r\n\t<NAZWA>Bus " + n + "</NAZWA>\r\n\t<REJ>WA " + n
                    + "</REJ>\r\n\t<MARKA>Iveco</MARKA>\r\n\t<MODEL>Daily</MODEL>\r\n\t<TYP>3</TYP>"
                      "\r\n\t<KOLOR>255</KOLOR>\r\n\t<IKONA>12</IKONA>\r\n\t<KAT1>4</KAT1>\r\n"
                      "</POJAZD>\r\n");
        }
        t.append("</ODPOWIEDZ>\r\n");
        return t;
    }();
    return text;
}

void BM_TagBlockWalk(benchmark::State &state)
{
    const QList<QByteArray> lines = velmo::splitLines(answer10MB());
    QList<QByteArray> block;
    for (auto _ : state) {
        int blocks = 0, closing = 0;
        for (int start = 0; ObslXML::NastepnyBlok(lines, "POJAZD", block, start, closing);
             start = closing + 1)
            ++blocks;
        benchmark::DoNotOptimize(blocks);
    }
    state.SetBytesProcessed(state.iterations() * answer10MB().size());
}
BENCHMARK(BM_TagBlockWalk)->Unit(benchmark::kMillisecond);

// The same walk with the blocks left in place (their line ranges), as a reader of a large answer
// that parses each block's lines where they stand does it.
void BM_TagBlockRangeWalk(benchmark::State &state)
{
    const QList<QByteArray> lines = velmo::splitLines(answer10MB());
    for (auto _ : state) {
        int blocks = 0, first = 0, closing = 0;
        for (int start = 0; velmo::nextBlockRange(lines, "POJAZD", start, first, closing);
             start = closing + 1)
            ++blocks;
        benchmark::DoNotOptimize(blocks);
    }
    state.SetBytesProcessed(state.iterations() * answer10MB().size());
}
BENCHMARK(BM_TagBlockRangeWalk)->Unit(benchmark::kMillisecond);

// Baseline: every "<" of the same answer found with memchr and checked for the block's tag.
void BM_TagMemchrBaseline(benchmark::State &state)
{
    const QByteArray &text = answer10MB();
    for (auto _ : state) {
        int found = 0;
        const char *p = text.constData();
        const char *end = p + text.size();
        while (p < end) {
            const void *hit = std::memchr(p, '<', static_cast<size_t>(end - p));
            if (!hit)
                break;
            p = static_cast<const char *>(hit);
            found += end - p >= 8 && std::memcmp(p, "<POJAZD>", 8) == 0;
            ++p;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_TagMemchrBaseline)->Unit(benchmark::kMillisecond);

struct Stream50MB
{
    QByteArray plain;
    QByteArray z;
    Stream50MB()
    {
        const QByteArray &a = answer10MB();
        plain.reserve(50 << 20);
        while (plain.size() < (50 << 20))
            plain.append(a);
        plain.truncate(50 << 20);
        z = Robocze::KompresujStrumien(plain);
    }
};

const Stream50MB &stream50MB()
{
    static const Stream50MB s;
    return s;
}

// Inflating into a target kept from the last run (arg 0) or a new one every time (arg 1: the
// memory is then taken from the system as it fills).
void BM_Inflate50MB(benchmark::State &state)
{
    const Stream50MB &s = stream50MB();
    const bool fresh = state.range(0) != 0;
    QByteArray kept;
    for (auto _ : state) {
        QByteArray newOne;
        QByteArray &out = fresh ? newOne : kept;
        if (!Robocze::DekompresujStrumien(s.z, out) || out.size() != s.plain.size())
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * s.plain.size());
}
BENCHMARK(BM_Inflate50MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Baseline: zlib's one-shot uncompress into a buffer of the exact size, allocated once (arg 0),
// or anew every time (arg 1: what first touching fresh memory costs).
void BM_ZlibUncompressBaseline(benchmark::State &state)
{
    const Stream50MB &s = stream50MB();
    const bool fresh = state.range(0) != 0;
    QByteArray kept(s.plain.size(), Qt::Uninitialized);
    for (auto _ : state) {
        QByteArray newOne;
        if (fresh)
            newOne = QByteArray(s.plain.size(), Qt::Uninitialized);
        QByteArray &out = fresh ? newOne : kept;
        uLongf len = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef *>(out.data()), &len,
                       reinterpret_cast<const Bytef *>(s.z.constData()),
                       static_cast<uLong>(s.z.size()))
            != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * s.plain.size());
}
BENCHMARK(BM_ZlibUncompressBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct Rec
{
    std::int32_t id;
    std::int32_t payload[7];
};
[[maybe_unused]] std::int32_t indexKey(const Rec &r)
{
    return r.id;
}

constexpr int kRecords = 1'000'000;

std::vector<std::int32_t> randomKeys()
{
    std::mt19937 gen(2024);
    std::vector<std::int32_t> keys(kRecords);
    for (auto &k : keys)
        k = static_cast<std::int32_t>(gen());
    return keys;
}

void BM_IndexBuild1M(benchmark::State &state)
{
    const std::vector<std::int32_t> keys = randomKeys();
    TRekListaIndeks<Rec> list;
    for (std::int32_t k : keys)
        list.utworz(Rec{k, {}});
    for (auto _ : state) {
        Robocze::ListaIndeksBuduj(list);
        benchmark::DoNotOptimize(list.indeks().elementy.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_IndexBuild1M)->Unit(benchmark::kMillisecond);

// Baseline: std::sort of a copy of the same keys, without any records behind them.
void BM_StdSortBaseline(benchmark::State &state)
{
    const std::vector<std::int32_t> keys = randomKeys();
    std::vector<std::int32_t> work;
    for (auto _ : state) {
        work = keys;
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StdSortBaseline)->Unit(benchmark::kMillisecond);

// Searching a million-entry index, for scale.
void BM_IndexSearch1M(benchmark::State &state)
{
    const std::vector<std::int32_t> keys = randomKeys();
    TRekListaIndeks<Rec> list;
    for (std::int32_t k : keys)
        list.utworz(Rec{k, {}});
    Robocze::ListaIndeksBuduj(list);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Robocze::IndeksSzukaj(list.indeks(), keys[i]));
        i = (i + 7919) % keys.size();
    }
}
BENCHMARK(BM_IndexSearch1M);

} // namespace
