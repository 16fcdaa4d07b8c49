#pragma once

#include "core/PozycjaRAW.h"
#include "core/ZdarzenieStare.h"
#include "events/CacheDanychB.h"

#include <cstdint>

// The route position record of the GetZdarzeniaBin7 stream turned into the older event record
// that every view of a route reads.
namespace PomoceEV {

// The device byte of a supply voltage in volts. Devices of versions 40..160 count in steps of
// 0.142 V above 0.4 V with 40 as the zero step; the others in steps of 0.1425 V. A value below
// the first step gives 0: the encoding would go negative there and wrap into a high byte, which
// would read back as a high voltage.
std::uint8_t BajtNapieciaGlownego(double volts, int version);
// The second voltage: on devices outside 40..160 whose main voltage is not above 11 V the 1.3 V
// of the reading's bias is taken off first; then the main voltage's encoding.
std::uint8_t BajtNapieciaDrugiego(double volts, double mainVolts, int version);

// The input-state block of a position from the vehicle's input descriptions: inputs 1..12, an
// entry for each one set, or cleared with a shown "off" state, at most 16 entries.
void WypelnijBlokWejsc(std::uint32_t wejscia, const TOCacheDanychB::OpisyWejsc &opisy,
                       TBlokStanow &blok);

// The input block of the last input word converted: a run of positions with the same inputs
// (most of a route) builds its block once. One per list of positions of one vehicle.
struct TPamiecBlokuWejsc
{
    bool jest = false;
    std::uint32_t wejscia = 0;
    TBlokStanow blok{};
};

// The older record of a route position: zero-filled, then the fields of the raw record, the
// serial number `sn` given, the data-item block (version 7 when the raw area is used, else 0) and
// the input block. The fields the raw record carries without a meaning of their own travel into
// the record's value places: 48, 76, 80 into DS1..DS3, 88 and 96 into the two fuel values, 112
// into 224..231, 124 into LPI, 137 into Stan4, 140 and 144 into 188 and 192, the odometer's
// metres into 180.
void KonwertujPozycjeRAW(const TRekPozycjiRAW &raw, std::int32_t sn,
                         const TOCacheDanychB::OpisyWejsc &opisy, TRekZdarzenieStare &out,
                         TPamiecBlokuWejsc *pamiec = nullptr);

} // namespace PomoceEV
