#include "core/Zdarzenie.h"

#include "core/DateTime.h"

#include <algorithm>

QByteArray TRekZdarzenie::tekst(std::size_t offset, int capacity) const
{
    const int n = std::min<int>(bajty[offset], capacity);
    return QByteArray(reinterpret_cast<const char *>(bajty.data() + offset + 1), n);
}

void TRekZdarzenie::ustawTekst(std::size_t offset, int capacity, QByteArrayView text)
{
    const int n = static_cast<int>(std::min<qsizetype>(text.size(), capacity));
    bajty[offset] = static_cast<std::uint8_t>(n);
    std::fill(bajty.begin() + std::ptrdiff_t(offset) + 1, bajty.begin() + std::ptrdiff_t(offset) + 1 + capacity,
              std::uint8_t(0));
    std::copy_n(reinterpret_cast<const std::uint8_t *>(text.data()), n, bajty.begin() + std::ptrdiff_t(offset) + 1);
}

std::int64_t TRekZdarzenie::Dzien() const { return velmo::dayNumber(Czas()); }
