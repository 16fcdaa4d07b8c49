#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Little-endian fields of byte images (records that are also file formats): read and written byte
// by byte at their offsets, so neither the host's order nor the alignment of the image matters.
namespace velmo::le {

template<class T>
using Bity = std::make_unsigned_t<
        std::conditional_t<std::is_same_v<T, double>, std::int64_t,
                           std::conditional_t<std::is_same_v<T, float>, std::int32_t, T>>>;

// On a little-endian host a field is its bytes as they stand: one load or store instead of one
// per byte (the summary computation reads and writes a few hundred fields per range).
template<class T>
T czytaj(const std::uint8_t *p)
{
    using U = Bity<T>;
    if constexpr (std::endian::native == std::endian::little) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    } else {
        U v = 0;
        for (std::size_t i = sizeof(U); i-- > 0;)
            v = static_cast<U>((v << 8) | p[i]);
        return std::bit_cast<T>(v);
    }
}

template<class T>
void zapisz(std::uint8_t *p, T value)
{
    using U = Bity<T>;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &value, sizeof value);
    } else {
        const auto v = std::bit_cast<U>(value);
        for (std::size_t i = 0; i < sizeof(U); ++i)
            p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// Sums that wrap around like 32-bit and 16-bit registers (the records store them so) instead of
// overflowing into undefined behaviour.
inline std::int32_t dodaj32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int16_t dodaj16(std::int16_t a, std::int16_t b)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
}
inline std::uint16_t dodaj16(std::uint16_t a, std::uint16_t b)
{
    return static_cast<std::uint16_t>(a + b);
}

} // namespace velmo::le
