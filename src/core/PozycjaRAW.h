#pragma once

#include "core/ZdarzenieStare.h"

#include <cstddef>
#include <cstdint>

// One route position as the GetZdarzeniaBin7 stream carries it: a record of its own (not the
// older event record), kept in a zero-filled 336-byte image, little-endian. The route sources
// convert it into the older event record (events/KonwersjaPozycji.h); the fields named only as
// values are carried unchanged into the older record for its other readers.
struct TRekPozycjiRAW : velmo::le::Obraz<336>
{
    static constexpr std::size_t kOffsetIdPojazdu = 0;   // int32
    static constexpr std::size_t kOffsetCzas = 8;        // double, date-time
    static constexpr std::size_t kOffsetDlugosc = 16;    // double, degrees
    static constexpr std::size_t kOffsetSzerokosc = 24;  // double, degrees
    static constexpr std::size_t kOffsetSatelity = 32;   // uint8
    static constexpr std::size_t kOffsetStanUrz = 33;    // uint8: 0 standby, 1 active
    static constexpr std::size_t kOffsetWejscia = 36;    // int32, bit 0 the ignition
    static constexpr std::size_t kOffsetStatus = 40;     // uint8
    static constexpr std::size_t kOffsetPredkosc = 41;   // uint8, km/h
    static constexpr std::size_t kOffsetLicznikM = 44;   // int32, odometer in metres
    static constexpr std::size_t kOffsetLicznik48 = 48;  // int32
    static constexpr std::size_t kOffsetNapiecieVM = 56; // double, V
    static constexpr std::size_t kOffsetNapiecieVR = 64; // double, V
    static constexpr std::size_t kOffsetObroty = 72;     // int32, rpm
    static constexpr std::size_t kOffsetLicznik76 = 76;  // int32
    static constexpr std::size_t kOffsetLicznik80 = 80;  // int32
    static constexpr std::size_t kOffsetWartosc88 = 88;  // double
    static constexpr std::size_t kOffsetWartosc96 = 96;  // double
    static constexpr std::size_t kOffsetPaliwo = 104;    // double, the probe's litres
    static constexpr std::size_t kOffsetWartosc112 = 112; // double
    static constexpr std::size_t kOffsetTankowanie = 120; // uint8
    static constexpr std::size_t kOffsetUbytek = 121;     // uint8, fuel-loss mark
    static constexpr std::size_t kOffsetWartosc124 = 124; // int32
    static constexpr std::size_t kOffsetLicznikPaliwa = 128; // double, litres used
    static constexpr std::size_t kOffsetZerowanieLicznika = 136; // uint8
    static constexpr std::size_t kOffsetFlaga137 = 137;   // uint8
    static constexpr std::size_t kOffsetWartosc140 = 140; // int32
    static constexpr std::size_t kOffsetWartosc144 = 144; // int32
    static constexpr std::size_t kOffsetKierowca1 = 148;  // uint16
    static constexpr std::size_t kOffsetKierowca2 = 150;  // int16
    static constexpr std::size_t kOffsetTemperatura1 = 152; // int32, raw byte value
    static constexpr std::size_t kOffsetTemperatura2 = 156; // int32, raw byte value
    static constexpr std::size_t kOffsetWersjaUrz = 160;  // uint8
    static constexpr std::size_t kOffsetDane = 161;       // 169 bytes, byte 0 the used length
    static constexpr std::size_t kRozmiarDanych = 169;

    std::int32_t IdPojazdu() const { return czytaj<std::int32_t>(kOffsetIdPojazdu); }
    double Czas() const { return czytaj<double>(kOffsetCzas); }
    double Dlugosc() const { return czytaj<double>(kOffsetDlugosc); }
    double Szerokosc() const { return czytaj<double>(kOffsetSzerokosc); }
    std::uint8_t u8(std::size_t offset) const { return bajty[offset]; }
    void setU8(std::size_t offset, std::uint8_t v) { bajty[offset] = v; }
};
static_assert(TRekPozycjiRAW::kOffsetDane + TRekPozycjiRAW::kRozmiarDanych == 330);
