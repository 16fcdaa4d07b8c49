// Text conversion of large answers: the code page 1250 decoder against a plain Latin-1 widening of
// the same bytes (the cheapest byte-to-QString conversion there is).
#include "core/Cp1250.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {
QByteArray sample(qsizetype size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 31 + 7) % 256);
    return b;
}

void BM_Cp1250Decode(benchmark::State &state)
{
    const QByteArray data = sample(10 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(velmo::cp1250::toUnicode(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Cp1250Decode);

void BM_Latin1Baseline(benchmark::State &state)
{
    const QByteArray data = sample(10 << 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromLatin1(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Latin1Baseline);

void BM_Cp1250Encode(benchmark::State &state)
{
    const QString text = velmo::cp1250::toUnicode(sample(10 << 20));
    for (auto _ : state)
        benchmark::DoNotOptimize(velmo::cp1250::fromUnicode(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Cp1250Encode);
} // namespace
