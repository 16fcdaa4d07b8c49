/*
 * Computes two checksums and cuts packed 32-bit words into their fields. The 16-bit sum works
 * through a table built at compile time, and CRC16 is CRC16Dalej started from FFFF, so data held
 * in pieces can be summed by passing each result into the next call. No state is kept between
 * calls.
 */
#include "events/PomoceEVSumyKontrolne.h"

#include <algorithm>
#include <array>

namespace PomoceEV {

namespace {

constexpr std::array<std::uint16_t, 256> tablicaCRC16()
{
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t c = static_cast<std::uint16_t>(i);
        // The lowest bit leaves first: entry 128 shifts down to 1 in seven rounds and becomes A001
        // in the eighth.
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001u)
                         : static_cast<std::uint16_t>(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> kCRC16 = tablicaCRC16();

} // namespace

std::uint16_t CRC16Dalej(std::uint16_t crc, std::span<const std::uint8_t> bytes, int first,
                         int last)
{
    // Signed 64-bit, so that no bytes give an end of -1 and the loop does not run.
    const std::int64_t end = std::min<std::int64_t>(last, std::int64_t(bytes.size()) - 1);
    for (std::int64_t i = std::max(first, 0); i <= end; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8)
                                         ^ kCRC16[(crc ^ bytes[std::size_t(i)]) & 0xFFu]);
    return crc;
}

std::uint16_t CRC16(std::span<const std::uint8_t> bytes, int first, int last)
{
    return CRC16Dalej(0xFFFFu, bytes, first, last);
}

void CRC8Dallas(std::uint8_t byte, std::uint8_t &crc)
{
    for (int k = 0; k < 8; ++k) {
        // Taken before the shifts below, which drop the two bits compared here.
        const bool mix = ((crc ^ byte) & 1u) != 0;
        crc = static_cast<std::uint8_t>(crc >> 1);
        if (mix)
            crc ^= 0x8Cu;
        byte = static_cast<std::uint8_t>(byte >> 1);
    }
}

std::uint8_t NajstarszyBajt(std::uint32_t value)
{
    return static_cast<std::uint8_t>(value >> 24);
}

std::uint8_t DwaBityFlag(std::uint32_t value)
{
    return static_cast<std::uint8_t>(((value >> 15) & 1u) | (((value >> 16) & 1u) << 1));
}

// A first word of 5C3A1234 hex gives Wartosc1A A34, Wartosc2A 312, CzworkaA C and NajwyzszaA 5;
// bits 28..31 of the second word are dropped.
TPolaBitowe RozbijPolaBitowe(std::uint32_t first, std::uint32_t second)
{
    auto w1 = [](std::uint32_t w) {
        return static_cast<std::uint16_t>((w & 0xFFu) | (((w >> 16) & 0xFu) << 8));
    };
    auto w2 = [](std::uint32_t w) {
        return static_cast<std::uint16_t>(((w >> 8) & 0xFFu) | (((w >> 20) & 0xFu) << 8));
    };
    TPolaBitowe p;
    p.Wartosc1A = w1(first);
    p.Wartosc2A = w2(first);
    p.Wartosc1B = w1(second);
    p.Wartosc2B = w2(second);
    p.CzworkaA = static_cast<std::uint8_t>((first >> 24) & 0xFu);
    p.CzworkaB = static_cast<std::uint8_t>((second >> 24) & 0xFu);
    p.NajwyzszaA = static_cast<std::uint8_t>(first >> 28);
    return p;
}

} // namespace PomoceEV
