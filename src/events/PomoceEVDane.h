#pragma once

#include "core/ZdarzenieStare.h"

#include <QString>

#include <cstdint>
#include <span>

// Device data items: the catalogue of the 89 items newer devices report (identifier, caption, size
// of the value) and the reading of single items from a data-item area. An area is the 169 bytes
// from offset 16 of a 204-byte data block (TBlokDanych): byte 0 the number of bytes in use, 15
// bytes of the device frame's head, then the items back to back from offset 16, each an
// identifier byte and its value bytes.
namespace PomoceEV {

inline constexpr int kOstatniaDana = 89;
inline constexpr std::size_t kRozmiarObszaruDanych = 169;
inline constexpr std::size_t kOffsetObszaruDanych = 16; // in the 204-byte block

// The area of a data block.
inline std::span<const std::uint8_t> ObszarDanych(const TBlokDanych &block)
{
    return std::span<const std::uint8_t>(block.data() + kOffsetObszaruDanych,
                                         kRozmiarObszaruDanych);
}

// Fills the captions (passed through Robocze::TekstUI); called once while the global state is
// created. The sizes are constant, so decoding never depends on it; a caption asked for before it
// fills the captions itself. PomoceEV.WypelnijKatalogDanych is the same call.
void InicjujKatalogDanych();
inline void WypelnijKatalogDanych()
{
    InicjujKatalogDanych();
}
// The size of an item's value in bytes; 0 for identifiers outside 1..89.
int WartoscZTablicyPozycji(int id);
// The caption of an item; empty outside 1..89.
QString NazwaDanej(int id);

// The offset of the first item with this identifier in the area, 0 when it is absent: nothing when
// byte 0 is 170 or more; the scan runs from offset 16 while below the used length and ends at an
// identifier the catalogue does not know.
int ZnajdzDanaWBloku(std::span<const std::uint8_t> area, int id);
// The value of the item at the offset: its value bytes as an unsigned big-endian number (times 10
// for item 80); 0 for items of more than 4 bytes. Bytes past the end of the area read as 0.
std::int64_t WartoscDanej(std::span<const std::uint8_t> area, int offset);
// The value of the item, 0 when absent.
std::int64_t DanaZBloku(std::span<const std::uint8_t> area, int id);
// The driver of tachograph slot 1 (items 72, 35, 33 in this order of priority) or slot 2 (73, 36,
// 34): the value of the first of them present, 0 when none is (or for another slot).
std::int64_t ZnajdzIDekodujDana(std::span<const std::uint8_t> area, int slot);
// The supply voltage of item 56 ("Podstawa: Oper;GSM;GPS;Nap;Ver"): its 4th value byte is the raw
// voltage, its 6th the device version; 0.0 when the item is absent.
double NapiecieZDanej56(std::span<const std::uint8_t> area);

// The temperature items 9..13, 54, 55 and 63, whose raw bytes views read with WartoscZeZnakiem.
bool CzyDanaTemperatura(int id);
// A signed temperature from a raw byte by the device's serial number (see
// Robocze::TemperaturaZeZnakiem); the serial number 0 takes the default rule.
int WartoscZeZnakiem(int raw, std::int32_t sn);
int WartoscZeZnakiemDomyslna(int raw);

// The driver of slot 1 or 2 of an older event: from its data block when it has one and the block
// names a driver, else the record's own 16-bit field (offset 144 for slot 1, 166 for slot 2).
std::int64_t WartoscKanalu(const TRekZdarzenieStare &record, int slot);

// The engine-speed class: 0 without ignition (bit 0 of the inputs) or for a negative speed, 2 above
// 899, else 1.
int KlasaWartosci(std::int32_t engineSpeed, std::int32_t inputs);
// value * percent / 100 for a positive percentage, else the value (a level in percent to litres by
// a tank size).
double ProcentLubWartosc(double value, double percent);
// A percentage 0..100 from a raw 10-bit sensor value through the fixed characteristic of straight
// pieces, rounded half to even and then clamped.
int ProcentZCharakterystyki(int raw);

} // namespace PomoceEV
