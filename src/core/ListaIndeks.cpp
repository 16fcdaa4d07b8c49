#include "core/ListaIndeks.h"

#include <QRandomGenerator>

#include <cstring>

namespace velmo::detail {

namespace {
__extension__ typedef unsigned __int128 Wide;
}

ShuffleRandom::ShuffleRandom()
    : m_state(QRandomGenerator::global()->generate64())
{}

std::uint64_t ShuffleRandom::below(std::uint64_t n)
{
    // splitmix64, reduced to the range by a 128-bit multiply
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<std::uint64_t>((static_cast<Wide>(z) * n) >> 64);
}

void sortPackedKeys(std::uint64_t *keys, std::ptrdiff_t n)
{
    quickSort(
            keys, n, [](std::uint64_t a, std::uint64_t b) { return a < b; },
            [](std::uint64_t a, std::uint64_t b) { return a == b; });
}

} // namespace velmo::detail

namespace Robocze {

bool NazwaRekorduMniejsza(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n > 0 ? std::memcmp(a.data(), b.data(), static_cast<size_t>(n)) : 0;
    return c < 0 || (c == 0 && a.size() < b.size());
}

} // namespace Robocze
