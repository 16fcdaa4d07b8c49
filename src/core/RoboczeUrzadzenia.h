#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

// What the devices' raw numbers mean by device generation: voltages, device groups by version
// and serial number, the vehicle icon words, the counters of terminal info texts and the 16-bit
// identifier of a driver card.
namespace Robocze {

// Voltages ---------------------------------------------------------------------------------------

double NapiecieZBajtu(std::uint8_t b, int version, bool battery, bool forceOld);
double NapiecieRezerwowe(std::uint8_t a, std::uint8_t b, int version);

// Device groups
// ------------------------------------------------------------------------------------

inline bool CzyWersjaUrz40_160(int version)
{
    return version >= 40 && version <= 160;
}
inline bool CzyWersjaUrz80_160(int version)
{
    return version >= 80 && version <= 160;
}
bool CzySNUrzGrupaZakresow(std::int32_t sn);
bool CzySNUrzGrupaB(std::int32_t sn);
inline bool CzySN110001_199998(std::int32_t sn)
{
    return sn >= 110001 && sn <= 199998;
}
inline bool CzySN31000_31999(std::int32_t sn)
{
    return sn >= 31000 && sn <= 31999;
}

// Thermometers ----------------------------------------------------------------------------------

// A signed temperature from a thermometer's raw byte, by the device's serial number: the newer
// groups (CzySNUrzGrupaB, 110001..199998) send two's complement (129..255 below zero, 128 stays);
// the other devices send 73..127 for -55..-1; with no serial number (0) both forms are taken,
// 73..127 as the older one and 128 and above as two's complement.
int TemperaturaZeZnakiem(int raw, std::int32_t sn);

// Vehicle icon: shade colour, icon colour (24-bit, red in the low byte) and icon number (16-bit,
// -1 none) packed into two words.
void IkonaPojazduKoduj(std::uint32_t shade, std::uint32_t iconColour, std::int32_t iconNumber,
                       std::int32_t &word1, std::int32_t &word2);
// Two zero words (nothing stored) give red shade, icon -1 and a white icon colour.
void IkonaPojazduDekoduj(std::int32_t word1, std::int32_t word2, std::uint32_t &shade,
                         std::uint32_t &iconColour, std::int32_t &iconNumber);

// Terminal info texts: plain pieces and bracketed numbers, summed position by position ---------

struct TRekRQ_Interp_Elt
{
    QByteArray Tekst;
    std::int32_t Rodzaj = -1; // 0 plain text, 1 number, -1 unused
};
using TRekRQInfo_Interp = std::array<TRekRQ_Interp_Elt, 16>;

void InterpWyczysc(TRekRQInfo_Interp &elements);
void InterpParsuj(QByteArrayView text, TRekRQInfo_Interp &elements);
void InterpDodaj(TRekRQInfo_Interp &sum, const TRekRQInfo_Interp &elements);
QByteArray InterpTekst(const TRekRQInfo_Interp &elements);
bool InterpMaLiczby(const TRekRQInfo_Interp &elements);

// Driver cards -----------------------------------------------------------------------------------

// One step over the 16 bits of (a << 8) | b, least significant first, polynomial 0x9914.
void CRC16Krok(std::uint8_t a, std::uint8_t b, std::uint16_t &accumulator);
// The identifier that devices report for a card number (byte count 3 or 4).
std::uint16_t NumerKartyNaId(QByteArrayView cardNumber, int byteCount);

} // namespace Robocze
