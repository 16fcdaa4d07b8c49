#pragma once

#include <cstdint>
#include <span>

// The checksums of what is exchanged with the devices (the terminal menu image and the terminal
// simulator's frames, the tachograph download frames, identifier keys) and the routines that take
// packed words of events and device settings apart. The 16-bit identifier of a driver card is
// another checksum (Robocze::NumerKartyNaId).
namespace PomoceEV {

// CRC-16/MODBUS (reflected polynomial A001, initial FFFF, no final inversion) of bytes
// first..last inclusive; FFFF when last is below first. A range reaching past the bytes is cut
// to them.
std::uint16_t CRC16(std::span<const std::uint8_t> bytes, int first, int last);
// The same computation continued from `crc` over a further range; an empty range gives `crc`.
std::uint16_t CRC16Dalej(std::uint16_t crc, std::span<const std::uint8_t> bytes, int first,
                         int last);
// One byte into a Dallas/Maxim 1-Wire CRC-8 (reflected polynomial 8C, bit by bit); the caller
// chooses the start value.
void CRC8Dallas(std::uint8_t byte, std::uint8_t &crc);

// Bits 24..31.
std::uint8_t NajstarszyBajt(std::uint32_t value);
// Bit 15 of the value as bit 0, bit 16 as bit 1.
std::uint8_t DwaBityFlag(std::uint32_t value);

// Two 32-bit words taken apart: from each word w a 12-bit value of bits 0..7 with bits 16..19 of w
// as its bits 8..11, a second of bits 8..15 with bits 20..23, and the 4-bit value of bits 24..27;
// from the first word also the 4-bit value of bits 28..31.
struct TPolaBitowe
{
    std::uint16_t Wartosc1A = 0, Wartosc2A = 0; // of the first word
    std::uint16_t Wartosc1B = 0, Wartosc2B = 0; // of the second word
    std::uint8_t CzworkaA = 0, CzworkaB = 0;    // bits 24..27 of each word
    std::uint8_t NajwyzszaA = 0;                // bits 28..31 of the first word
};
TPolaBitowe RozbijPolaBitowe(std::uint32_t first, std::uint32_t second);

} // namespace PomoceEV
