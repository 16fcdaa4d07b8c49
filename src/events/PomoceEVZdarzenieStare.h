#pragma once

#include "core/ZdarzenieStare.h"

#include <cstdint>
#include <span>
#include <vector>

// The older event record's other forms and small questions: the 304-byte archive record read
// into it, the records handed to the tracking windows and to the tachograph views, the packing of
// the four analog tags, positions and distances, the ignition bit. The record itself, its light
// form and the decoding of its packed analog block lie with the record (core/ZdarzenieStare.h).
namespace PomoceEV {

// The archive record of the binary archive download (TRekZdarzenieArch of the server access).
using TRekArchiwum = velmo::le::Obraz<304>;

// TRekStanMapyZew: what the tracking windows and the outside map program get of a state. 156
// bytes: the 152 the outside map layer takes, then Stan3 at 152 and three reserved bytes.
struct TRekStanMapyZew : velmo::le::Obraz<156>
{
    static constexpr std::size_t kRozmiarDlaMapy = 152;
    static constexpr std::size_t kOffsetPozycja = 0; // the five words: positions and course
    static constexpr std::size_t kOffsetPredkosc = 10;
    static constexpr std::size_t kOffsetStan2 = 11;
    static constexpr std::size_t kOffsetStanJazdy = 12;
    static constexpr std::size_t kOffsetData = 16;
    static constexpr std::size_t kOffsetCzas = 20;
    static constexpr std::size_t kOffsetStan4 = 25;
    static constexpr std::size_t kOffsetWejscia = 28;
    static constexpr std::size_t kOffsetWyjscia = 32;
    static constexpr std::size_t kOffsetStan5 = 33;
    static constexpr std::size_t kOffsetAK = 36;
    static constexpr std::size_t kOffsetZglaszany = 40; // bit 2 of Stan, as 0 or 1
    static constexpr std::size_t kOffsetIDD = 44;
    static constexpr std::size_t kOffsetAnalogiSpakowane = 48; // 14 bytes
    static constexpr std::size_t kOffsetAnalogi = 64;          // 68 bytes
    static constexpr std::size_t kOffsetWartosc188 = 132;
    static constexpr std::size_t kOffsetWartosc192 = 136;
    static constexpr std::size_t kOffsetLL = 140;
    static constexpr std::size_t kOffsetNapiecieVM = 144;
    static constexpr std::size_t kOffsetNapiecieVR = 145;
    static constexpr std::size_t kOffsetZIM = 146; // 3 bytes
    static constexpr std::size_t kOffsetWersja = 149;
    static constexpr std::size_t kOffsetOP = 150;
    static constexpr std::size_t kOffsetStan3 = 152;

    // The bytes the outside map layer takes.
    std::span<const std::uint8_t, kRozmiarDlaMapy> DlaMapy() const
    {
        return std::span<const std::uint8_t, kRozmiarDlaMapy>(bajty.data(), kRozmiarDlaMapy);
    }
};

// TRekStanTacho: the tachograph state of an event for the tachograph views (34 bytes).
struct TRekStanTacho : velmo::le::Obraz<34>
{
    std::int32_t IdZdarzenia() const { return czytaj<std::int32_t>(0); }
    double Czas() const { return czytaj<double>(8); }
    std::uint16_t Wejscia() const { return czytaj<std::uint16_t>(16); }
    std::int32_t LL() const { return czytaj<std::int32_t>(20); }
    std::uint16_t Kierowca1() const { return czytaj<std::uint16_t>(24); }
    std::uint16_t Kierowca2() const { return czytaj<std::uint16_t>(26); }
};

// The date and time words of the tracking record: the date with the year - 2000 in byte 3, the
// month in byte 2 and the day in byte 1; the time with the hour in byte 3, the minute in byte 2 and
// the second in byte 1; byte 0 zero in both. A time that cannot be decoded into a year of 2000 to
// 2255 gives 1 in each of those bytes.
void DataCzasNaBajty(double czas, std::uint32_t &data, std::uint32_t &godzina);

// The archive record field by field into the record; the rest of it zero, no attached blocks.
void ZArchiwum(const TRekArchiwum &archiwum, TRekZdarzenieStare &rekord);
// The tracking record of a state. It never changes its input: for a newer device (version 40..160)
// the flags that the device's Stan3 carries for the packed block go into the tracking record's
// own copy of it (bit 1 of Stan3 sets bit 2 of its byte 59, bit 0 sets bit 3), after its byte 58
// took the LST byte of the analog area.
void NaStanMapyZew(const TRekZdarzenieStare &rekord, TRekStanMapyZew &stan);
void NaStanTacho(const TRekZdarzenieStare &rekord, TRekStanTacho &stan);

// The four analog tags into the packed block: AX4, AX3 and AX2 as little-endian words at 0, 4 and
// 8, bytes 1 and 2 of AX1 at 12 and 13, and byte 0 of AX1 into `bajt`.
void SpakujAnalogi(std::span<std::uint8_t, 14> blok, std::uint8_t &bajt, std::uint32_t ax1,
                   std::uint32_t ax2, std::uint32_t ax3, std::uint32_t ax4);

// Any of the four position words is not 0.
bool MaPozycje(const TRekZdarzenieStare &r);
// All four position words are equal.
bool TeSamePolaPozycji(const TRekZdarzenieStare &a, const TRekZdarzenieStare &b);
// Metres between the two positions (the great-circle distance, rounded); 0 when either has none.
std::int64_t OdlegloscZdarzen(const TRekZdarzenieStare &a, const TRekZdarzenieStare &b);

// The ignition line: bit 0 of the inputs.
bool StanZdarzeniaBit0(const TRekZdarzenieStare &r);
inline bool CzyBitWejscia0(std::int32_t wejscia)
{
    return (wejscia & 1) != 0;
}

// Records own their blocks, so emptying the list frees every record with both of its blocks.
inline void ZwolnijZdarzeniaBDZ(std::vector<TRekZdarzenieStare> &lista)
{
    lista.clear();
}

} // namespace PomoceEV
