#pragma once

#include "core/PoleLE.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The older event record and its light and block forms are all read through the little-endian
// field access of PoleLE.h, never by casting memory. `read` and `write` are the names their
// server-side users call it by.
namespace velmo::le {
template<class T>
T read(const std::uint8_t *p)
{
    return czytaj<T>(p);
}
template<class T>
void write(std::uint8_t *p, T value)
{
    zapisz(p, value);
}

// A fixed-size byte image read and written field by field at given offsets.
template<std::size_t N>
struct Obraz
{
    static constexpr std::size_t kRozmiar = N;
    std::array<std::uint8_t, N> bajty{};

    template<class T>
    T czytaj(std::size_t offset) const
    {
        return velmo::le::czytaj<T>(bajty.data() + offset);
    }
    template<class T>
    void zapisz(std::size_t offset, T value)
    {
        velmo::le::zapisz(bajty.data() + offset, value);
    }

    bool operator==(const Obraz &) const = default;
};
} // namespace velmo::le

// The attached block of input states (16 entries of 36 bytes) and the device-data block (the P7
// block of the current events: the frame time at 8, the data-item area at 16, a second time at
// 185). Plain bytes; their users read them.
using TBlokStanow = std::array<std::uint8_t, 576>;
using TBlokDanych = std::array<std::uint8_t, 204>;

// One event in the older form: the current state of a vehicle, the records of the event-block
// cache and of the GetZdarzeniaBin7 stream. 336 bytes, little-endian, positions as two signed
// 16-bit words per axis (degrees * 100 + whole minutes, and the minute fraction in 1/10000).
//
// Where the record held two pointers (offsets 184 and 320) the image always holds zeros: the two
// attached blocks are owned members beside the image, so a copy of the record is a deep copy and
// freeing one record can never free another's block.
struct TRekZdarzenieStare : velmo::le::Obraz<336>
{
    // Offsets of the fields.
    static constexpr std::size_t kOffsetCzas = 0;
    static constexpr std::size_t kOffsetCzas2 = 8;
    static constexpr std::size_t kOffsetIdZdarzenia = 16;
    static constexpr std::size_t kOffsetSN = 20;
    static constexpr std::size_t kOffsetStanJazdy = 24;
    static constexpr std::size_t kOffsetSzerokoscDDMM = 26;
    static constexpr std::size_t kOffsetSzerokoscUlamek = 28;
    static constexpr std::size_t kOffsetDlugoscDDMM = 30;
    static constexpr std::size_t kOffsetDlugoscUlamek = 32;
    static constexpr std::size_t kOffsetKurs = 34;
    static constexpr std::size_t kOffsetPredkosc = 36;
    static constexpr std::size_t kOffsetStan = 37;
    static constexpr std::size_t kOffsetStan3 = 38;
    static constexpr std::size_t kOffsetStan2 = 39;
    static constexpr std::size_t kOffsetRodzajZdarzenia = 40;
    static constexpr std::size_t kOffsetStan4 = 41;
    static constexpr std::size_t kOffsetWejscia = 44;
    static constexpr std::size_t kOffsetWyjscia = 48;
    static constexpr std::size_t kOffsetAK = 52;
    static constexpr std::size_t kOffsetStan5 = 56;
    static constexpr std::size_t kOffsetIDD = 60;
    static constexpr std::size_t kOffsetAnalogiSpakowane = 88; // 14 bytes
    static constexpr std::size_t kRozmiarAnalogiSpakowane = 14;
    static constexpr std::size_t kOffsetLL = 104;
    static constexpr std::size_t kOffsetNapiecieVM = 108;
    static constexpr std::size_t kOffsetNapiecieVR = 109;
    static constexpr std::size_t kOffsetAnalogi = 112; // 68 bytes of decoded analog values
    static constexpr std::size_t kRozmiarAnalogi = 68;
    static constexpr std::size_t kOffsetWartosc180 = 180;
    static constexpr std::size_t kOffsetBlokStanow = 184; // the former pointer, always 0 here
    static constexpr std::size_t kOffsetWartosc188 = 188;
    static constexpr std::size_t kOffsetWartosc192 = 192;
    static constexpr std::size_t kOffsetPaliwo1 = 200;
    static constexpr std::size_t kOffsetPaliwo2 = 208;
    static constexpr std::size_t kOffsetPaliwoBDZ = 216;
    static constexpr std::size_t kOffsetWartosc224 = 224;
    static constexpr std::size_t kOffsetWartosc228 = 228;
    static constexpr std::size_t kOffsetSP1 = 232;
    static constexpr std::size_t kOffsetSP2 = 233;
    static constexpr std::size_t kOffsetLPI = 236;
    static constexpr std::size_t kOffsetLPL = 240;
    static constexpr std::size_t kOffsetZZS = 248;
    static constexpr std::size_t kOffsetOBR = 252;
    static constexpr std::size_t kOffsetTAC = 256;
    static constexpr std::size_t kOffsetDS1 = 260;
    static constexpr std::size_t kOffsetDS2 = 264;
    static constexpr std::size_t kOffsetDS3 = 268;
    static constexpr std::size_t kOffsetNazwaZBloku = 272; // string[20]
    static constexpr std::size_t kOffsetZIM = 293;         // 3 bytes, low byte first
    static constexpr std::size_t kOffsetWersjaUrz = 296;
    static constexpr std::size_t kOffsetStan6 = 297;
    static constexpr std::size_t kOffsetCzasOdbioru = 304;
    static constexpr std::size_t kOffsetWartosc308 = 308;
    static constexpr std::size_t kOffsetOP = 312;
    static constexpr std::size_t kOffsetBlokDanych = 320; // the former pointer, always 0 here

    // Offsets inside the analog area (absolute, from the record's start).
    static constexpr std::size_t kOffsetFlagiAnalogow = 112; // two bytes: the packed block's flags
    static constexpr std::size_t kOffsetA1 = 114;            // uint16 (newer devices: 10-bit value 2)
    static constexpr std::size_t kOffsetA2 = 116;            // uint16 (newer: 10-bit value 3)
    static constexpr std::size_t kOffsetC1 = 120;            // 32-bit (newer: LE7)
    static constexpr std::size_t kOffsetC2 = 124;            // 32-bit (newer: LE7 again)
    static constexpr std::size_t kOffsetA3 = 128;            // 32-bit (newer: LE8)
    static constexpr std::size_t kOffsetA4 = 132;            // 32-bit
    static constexpr std::size_t kOffsetLE9 = 136;
    static constexpr std::size_t kOffsetLE10 = 140;
    static constexpr std::size_t kOffsetS = 144;  // int16: the driver of slot 1 on newer devices
    static constexpr std::size_t kOffsetT1 = 148; // 32-bit temperature 1 (TM1, TR1)
    static constexpr std::size_t kOffsetMala152 = 152;
    static constexpr std::size_t kOffsetMala153 = 153;
    static constexpr std::size_t kOffsetT2 = 156; // 32-bit temperature 2 (TM2)
    static constexpr std::size_t kOffsetLST = 160;
    static constexpr std::size_t kOffsetSS2 = 161;
    static constexpr std::size_t kOffsetR = 162;  // uint16 (newer: 10-bit value 1)
    static constexpr std::size_t kOffset164 = 164; // uint16 (newer: 10-bit value 4)
    static constexpr std::size_t kOffset166 = 166; // uint16: the driver of slot 2 on newer devices
    static constexpr std::size_t kOffset168 = 168; // two bytes: AX3 bytes 3, 2 on newer devices
    static constexpr std::size_t kOffsetTR2 = 172;
    static constexpr std::size_t kOffsetWersjaUrzAnalogi = 176;

    std::optional<TBlokStanow> BlokStanow;
    std::optional<TBlokDanych> BlokDanych;

    // --- raw little-endian access (czytaj, zapisz from the image) ---
    std::uint8_t u8(std::size_t offset) const { return bajty[offset]; }
    void setU8(std::size_t offset, std::uint8_t v) { bajty[offset] = v; }

    // --- the image as the stream and the caches carry it ---
    // Takes 336 bytes (fewer are zero-filled); the two former pointers become 0 and the blocks
    // none, so a record read from outside can never carry an address.
    void WczytajObraz(std::span<const std::uint8_t> bytes);
    QByteArray Obraz() const
    {
        return QByteArray(reinterpret_cast<const char *>(bajty.data()), kRozmiar);
    }

    // PomoceEV.ResetujZdarzenieBDZ: every field zero and no attached block.
    void Resetuj()
    {
        bajty.fill(0);
        BlokStanow.reset();
        BlokDanych.reset();
    }
    // PomoceEV.ZerujZdarzenieBDZ: the 336 bytes zero, the blocks kept.
    void Zeruj() { bajty.fill(0); }

    // --- the fields ---
    double Czas() const { return czytaj<double>(kOffsetCzas); }
    void UstawCzas(double v) { zapisz(kOffsetCzas, v); }
    double Czas2() const { return czytaj<double>(kOffsetCzas2); }
    void UstawCzas2(double v) { zapisz(kOffsetCzas2, v); }
    // the event id; in the current states of the vehicles the vehicle id
    std::int32_t IdZdarzenia() const { return czytaj<std::int32_t>(kOffsetIdZdarzenia); }
    void UstawIdZdarzenia(std::int32_t v) { zapisz(kOffsetIdZdarzenia, v); }
    std::int32_t SN() const { return czytaj<std::int32_t>(kOffsetSN); }
    void UstawSN(std::int32_t v) { zapisz(kOffsetSN, v); }
    // Bit 1 of Stan (of PO) copied to its own byte. The older descriptions call it the drive
    // state, but it is one device bit whose meaning is the position fix: every reader asks
    // PozycjaPoprawna, so that a parked vehicle never reads as one without a position.
    std::uint8_t StanJazdy() const { return u8(kOffsetStanJazdy); }
    void UstawStanJazdy(std::uint8_t v) { setU8(kOffsetStanJazdy, v); }
    bool PozycjaPoprawna() const { return (StanJazdy() & 1u) != 0; }
    std::int16_t SzerokoscDDMM() const { return czytaj<std::int16_t>(kOffsetSzerokoscDDMM); }
    void UstawSzerokoscDDMM(std::int16_t v) { zapisz(kOffsetSzerokoscDDMM, v); }
    std::int16_t SzerokoscUlamek() const { return czytaj<std::int16_t>(kOffsetSzerokoscUlamek); }
    void UstawSzerokoscUlamek(std::int16_t v) { zapisz(kOffsetSzerokoscUlamek, v); }
    std::int16_t DlugoscDDMM() const { return czytaj<std::int16_t>(kOffsetDlugoscDDMM); }
    void UstawDlugoscDDMM(std::int16_t v) { zapisz(kOffsetDlugoscDDMM, v); }
    std::int16_t DlugoscUlamek() const { return czytaj<std::int16_t>(kOffsetDlugoscUlamek); }
    void UstawDlugoscUlamek(std::int16_t v) { zapisz(kOffsetDlugoscUlamek, v); }
    std::int16_t Kurs() const { return czytaj<std::int16_t>(kOffsetKurs); }
    void UstawKurs(std::int16_t v) { zapisz(kOffsetKurs, v); }
    std::uint8_t Predkosc() const { return u8(kOffsetPredkosc); }
    void UstawPredkosc(std::uint8_t v) { setU8(kOffsetPredkosc, v); }
    // state bits: bit 1 the position fix (StanJazdy), bit 2 reported to the tracking windows
    std::uint8_t Stan() const { return u8(kOffsetStan); }
    void UstawStan(std::uint8_t v) { setU8(kOffsetStan, v); }
    std::uint8_t Stan3() const { return u8(kOffsetStan3); }
    void UstawStan3(std::uint8_t v) { setU8(kOffsetStan3, v); }
    std::uint8_t Stan2() const { return u8(kOffsetStan2); }
    void UstawStan2(std::uint8_t v) { setU8(kOffsetStan2, v); }
    // 4 marks an event that the gap analysis always keeps
    std::uint8_t RodzajZdarzenia() const { return u8(kOffsetRodzajZdarzenia); }
    void UstawRodzajZdarzenia(std::uint8_t v) { setU8(kOffsetRodzajZdarzenia, v); }
    std::uint8_t Stan4() const { return u8(kOffsetStan4); }
    void UstawStan4(std::uint8_t v) { setU8(kOffsetStan4, v); }
    // input lines, bit n = input n+1
    std::int32_t Wejscia() const { return czytaj<std::int32_t>(kOffsetWejscia); }
    void UstawWejscia(std::int32_t v) { zapisz(kOffsetWejscia, v); }
    std::uint8_t Wyjscia() const { return u8(kOffsetWyjscia); }
    void UstawWyjscia(std::uint8_t v) { setU8(kOffsetWyjscia, v); }
    std::int32_t AK() const { return czytaj<std::int32_t>(kOffsetAK); }
    void UstawAK(std::int32_t v) { zapisz(kOffsetAK, v); }
    std::uint8_t Stan5() const { return u8(kOffsetStan5); }
    void UstawStan5(std::uint8_t v) { setU8(kOffsetStan5, v); }
    std::int32_t IDD() const { return czytaj<std::int32_t>(kOffsetIDD); }
    void UstawIDD(std::int32_t v) { zapisz(kOffsetIDD, v); }
    std::span<std::uint8_t, kRozmiarAnalogiSpakowane> AnalogiSpakowane()
    {
        return std::span<std::uint8_t, kRozmiarAnalogiSpakowane>(bajty.data()
                                                                 + kOffsetAnalogiSpakowane,
                                                                 kRozmiarAnalogiSpakowane);
    }
    std::span<const std::uint8_t, kRozmiarAnalogiSpakowane> AnalogiSpakowane() const
    {
        return std::span<const std::uint8_t, kRozmiarAnalogiSpakowane>(
                bajty.data() + kOffsetAnalogiSpakowane, kRozmiarAnalogiSpakowane);
    }
    // the odometer in whole kilometres, kept continuous across days
    std::int32_t LL() const { return czytaj<std::int32_t>(kOffsetLL); }
    void UstawLL(std::int32_t v) { zapisz(kOffsetLL, v); }
    // the raw supply-voltage bytes (read with Robocze::NapiecieZBajtu and the device version)
    std::uint8_t NapiecieVM() const { return u8(kOffsetNapiecieVM); }
    void UstawNapiecieVM(std::uint8_t v) { setU8(kOffsetNapiecieVM, v); }
    std::uint8_t NapiecieVR() const { return u8(kOffsetNapiecieVR); }
    void UstawNapiecieVR(std::uint8_t v) { setU8(kOffsetNapiecieVR, v); }
    std::int32_t Wartosc180() const { return czytaj<std::int32_t>(kOffsetWartosc180); }
    void UstawWartosc180(std::int32_t v) { zapisz(kOffsetWartosc180, v); }
    std::int32_t Wartosc188() const { return czytaj<std::int32_t>(kOffsetWartosc188); }
    void UstawWartosc188(std::int32_t v) { zapisz(kOffsetWartosc188, v); }
    std::int32_t Wartosc192() const { return czytaj<std::int32_t>(kOffsetWartosc192); }
    void UstawWartosc192(std::int32_t v) { zapisz(kOffsetWartosc192, v); }
    // fuel 1, fuel 2 and the fuel level, litres
    double Paliwo1() const { return czytaj<double>(kOffsetPaliwo1); }
    void UstawPaliwo1(double v) { zapisz(kOffsetPaliwo1, v); }
    double Paliwo2() const { return czytaj<double>(kOffsetPaliwo2); }
    void UstawPaliwo2(double v) { zapisz(kOffsetPaliwo2, v); }
    double PaliwoBDZ() const { return czytaj<double>(kOffsetPaliwoBDZ); }
    void UstawPaliwoBDZ(double v) { zapisz(kOffsetPaliwoBDZ, v); }
    std::uint8_t SP1() const { return u8(kOffsetSP1); }
    void UstawSP1(std::uint8_t v) { setU8(kOffsetSP1, v); }
    std::uint8_t SP2() const { return u8(kOffsetSP2); }
    void UstawSP2(std::uint8_t v) { setU8(kOffsetSP2, v); }
    std::int32_t LPI() const { return czytaj<std::int32_t>(kOffsetLPI); }
    void UstawLPI(std::int32_t v) { zapisz(kOffsetLPI, v); }
    double LPL() const { return czytaj<double>(kOffsetLPL); }
    void UstawLPL(double v) { zapisz(kOffsetLPL, v); }
    std::uint8_t ZZS() const { return u8(kOffsetZZS); }
    void UstawZZS(std::uint8_t v) { setU8(kOffsetZZS, v); }
    // engine speed shown as a gauge value
    std::int32_t OBR() const { return czytaj<std::int32_t>(kOffsetOBR); }
    void UstawOBR(std::int32_t v) { zapisz(kOffsetOBR, v); }
    // the packed tachograph state
    std::int32_t TAC() const { return czytaj<std::int32_t>(kOffsetTAC); }
    void UstawTAC(std::int32_t v) { zapisz(kOffsetTAC, v); }
    std::int32_t DS1() const { return czytaj<std::int32_t>(kOffsetDS1); }
    void UstawDS1(std::int32_t v) { zapisz(kOffsetDS1, v); }
    std::int32_t DS2() const { return czytaj<std::int32_t>(kOffsetDS2); }
    void UstawDS2(std::int32_t v) { zapisz(kOffsetDS2, v); }
    std::int32_t DS3() const { return czytaj<std::int32_t>(kOffsetDS3); }
    void UstawDS3(std::int32_t v) { zapisz(kOffsetDS3, v); }
    // the name taken over from the event-block cache, or the driver's name in a current state
    QByteArray NazwaZBloku() const;
    void UstawNazweZBloku(QByteArrayView name);
    // 24-bit value, low byte first
    std::uint32_t ZIM() const
    {
        return std::uint32_t(bajty[kOffsetZIM]) | std::uint32_t(bajty[kOffsetZIM + 1]) << 8
               | std::uint32_t(bajty[kOffsetZIM + 2]) << 16;
    }
    void UstawZIM(std::uint32_t v)
    {
        bajty[kOffsetZIM] = static_cast<std::uint8_t>(v);
        bajty[kOffsetZIM + 1] = static_cast<std::uint8_t>(v >> 8);
        bajty[kOffsetZIM + 2] = static_cast<std::uint8_t>(v >> 16);
    }
    // the device version code; 40..160 marks the newer devices
    std::uint8_t WersjaUrz() const { return u8(kOffsetWersjaUrz); }
    void UstawWersjaUrz(std::uint8_t v) { setU8(kOffsetWersjaUrz, v); }
    std::uint8_t Stan6() const { return u8(kOffsetStan6); }
    void UstawStan6(std::uint8_t v) { setU8(kOffsetStan6, v); }
    // when the current state was received (written by the live polling)
    double CzasOdbioru() const { return czytaj<double>(kOffsetCzasOdbioru); }
    void UstawCzasOdbioru(double v) { zapisz(kOffsetCzasOdbioru, v); }
    std::int16_t OP() const { return czytaj<std::int16_t>(kOffsetOP); }
    void UstawOP(std::int16_t v) { zapisz(kOffsetOP, v); }

    bool operator==(const TRekZdarzenieStare &) const = default;
};
static_assert(TRekZdarzenieStare::kOffsetBlokDanych + 16 == TRekZdarzenieStare::kRozmiar);
using TRekZdarzenieBDZ = TRekZdarzenieStare;

// The light event record of the recent-position tails (TransLiteZdarzRAW2), 40 bytes kept in wire
// order: 0 event (vehicle) id, 8 time, 16/18/20/22 the four position words, 24 speed, 26 inputs
// 1..16, 28 flags (bit 0 the position fix, bits 1..3 = bits 0..2 of Stan2), 32 LL (the odometer in
// whole kilometres).
struct TRekZdarzenieLite : velmo::le::Obraz<40>
{
    std::int32_t Id() const { return czytaj<std::int32_t>(0); }
    void UstawId(std::int32_t v) { zapisz(0, v); }
    double Czas() const { return czytaj<double>(8); }
    void UstawCzas(double v) { zapisz(8, v); }
    // position words in the order of the stream: latitude whole, fraction, longitude whole, fraction
    std::int16_t Pozycja(int i) const { return czytaj<std::int16_t>(16 + 2 * std::size_t(i)); }
    void UstawPozycje(int i, std::int16_t v) { zapisz(16 + 2 * std::size_t(i), v); }
    std::uint8_t Predkosc() const { return bajty[24]; }
    void UstawPredkosc(std::uint8_t v) { bajty[24] = v; }
    std::uint16_t Wejscia() const { return czytaj<std::uint16_t>(26); }
    void UstawWejscia(std::uint16_t v) { zapisz(26, v); }
    std::uint8_t Flagi() const { return bajty[28]; }
    void UstawFlagi(std::uint8_t v) { bajty[28] = v; }
    // bit 0 of the flags: the position fix (the record's StanJazdy)
    bool PozycjaPoprawna() const { return (bajty[28] & 1u) != 0; }
    std::int32_t LL() const { return czytaj<std::int32_t>(32); }
    void UstawLL(std::int32_t v) { zapisz(32, v); }

    bool operator==(const TRekZdarzenieLite &) const = default;
};

// The helpers of the older record that the server access needs.
namespace PomoceEV {

// PomoceEV.KonwertujRekordLite (ZLite): the record reset, then filled from a light record: the id,
// the time as both times, the four position words, speed, inputs, LL, StanJazdy (the position
// fix) from bit 0 of the flags and Stan2 from bits 1..3.
void KonwertujRekordLite(const TRekZdarzenieLite &lite, TRekZdarzenieStare &record);
inline void ZLite(const TRekZdarzenieLite &lite, TRekZdarzenieStare &record)
{
    KonwertujRekordLite(lite, record);
}
// PomoceEV.NaLite: the light record of a record (the point a tail keeps of a current state): the
// id, the time, the four position words, speed, inputs 1..16, LL, and the flags from StanJazdy
// (bit 0) and the low three bits of Stan2 (bits 1..3). The reserved bytes are zero.
void NaLite(const TRekZdarzenieStare &record, TRekZdarzenieLite &lite);
// PomoceEV.CzasPierwszegoRekordu: the time of a tail's first (oldest) record; 0 for an empty one.
double CzasPierwszegoRekordu(std::span<const TRekZdarzenieLite> tail);

// PomoceEV.Rozbij10Bitowe: four 10-bit values from the 40 bits of five bytes read least
// significant bit first (byte 0 holds bits 0..7): bits 0..9, 10..19, 20..29 and 30..39.
std::array<std::uint16_t, 4> Rozbij10Bitowe(std::span<const std::uint8_t, 5> bytes);

// PomoceEV.DekodujAnalogi: the decoded analog values of older devices (offsets 112..179) from the
// 14 packed bytes. Every decoded field is zeroed first.
void DekodujAnalogi(std::span<const std::uint8_t, 14> packed, TRekZdarzenieStare &record);
// The decoding of the record's own packed block (PomoceEV.DekodujDaneRozszerzone).
void DekodujDaneRozszerzone(TRekZdarzenieStare &record);
// Bit n of the packed block's two flag bytes: 0..7 of the first, 8..15 of the second, 16 when any
// of bits 0..6 of the second is set.
bool BitNaglowkaAnalogow(int n, std::span<const std::uint8_t, 14> packed);

} // namespace PomoceEV
