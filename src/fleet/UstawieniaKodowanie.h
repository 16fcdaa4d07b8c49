#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The vehicle configuration words that the vehicle editor and its device settings dialogs read
// and write: the consumption norm and CO2 emission (KSY12), the fuel counter scale (bytes 1..3 of
// KS21), the service interval (KSY27), the impact sensor (KSY26) and the trailer door alarm
// (word 39). Typed decimals take either separator; roundings go halves to the even neighbour.
namespace UstawieniaKodowanie {

// KSY12: CO2 in g/km in the high 16 bits, the norm in tenths of a litre per 100 km in the low 16.
std::int32_t KSY12Koduj(QByteArrayView norma, QByteArrayView co2);
QString KSY12NormaTekst(std::int32_t ksy12); // 85 -> "8.5", 0 -> "0.0"
QString KSY12CO2Tekst(std::int32_t ksy12);

// KS21: litres per counter pulse × 10⁶ in bytes 1..3 (limited to 0..16777200), byte 0 kept. An
// empty scale counts as 1.
inline constexpr std::int32_t kMaksSkalaKS21 = 16777200;
std::int32_t KS21Skala(QByteArrayView skala); // the 24-bit number
std::int32_t KS21ZSkala(std::int32_t ks21, QByteArrayView skala);
QString KS21SkalaTekst(std::int32_t ks21); // fixed-point with 7 decimals

// KSY27: interval / 10 in the low 16 bits, its correction / 10 in the high 16, each at most 65535.
std::int32_t KSY27Koduj(QByteArrayView przeglad, QByteArrayView korekta);
std::int32_t KSY27Przeglad(std::int32_t ksy27); // shown: × 10
std::int32_t KSY27Korekta(std::int32_t ksy27);

// KSY26: thresholds in steps of 16 mg (byte 0 weak, byte 1 medium - weak, byte 2 strong - medium)
// and the axis bits of byte 3 (bit 0 "Oś ANA2", bit 1 "Oś ANA3").
struct TProgiKSY26
{
    int slaby = 0, sredni = 0, silny = 0; // steps, summed
    bool osANA2 = false, osANA3 = false;
};
inline constexpr int kDomyslnySlaby = 50, kDomyslnySredni = 100, kDomyslnySilny = 150;
// A threshold typed in g: round(v × 1000 / 16), or the default when it reads as 0.
int KSY26Prog(QByteArrayView tekst, int domyslny);
std::int32_t KSY26Koduj(QByteArrayView slaby, QByteArrayView sredni, QByteArrayView silny,
                        bool osANA2, bool osANA3);
TProgiKSY26 KSY26Dekoduj(std::int32_t ksy26);
QString KSY26ProgTekst(int kroki); // 50 -> "0.80", 100 -> "1.60"

// Word 39, the trailer door alarm: hours without a door change (a multiple of 12, 0 off) in bits
// 0..15, the input code 1..11 in byte 2 (inputs "2".."12"), byte 3 zero.
inline constexpr int kMaksPozycjaSlowa39 = 20;
inline constexpr int kDomyslnyKodWejscia = 4; // shown for a code of 0 or above 11: input "5"
int Slowo39Pozycja(std::int32_t slowo);       // the track bar's position, 0..20
int Slowo39IndeksWejscia(std::int32_t slowo); // the index in "Wejście:" (code - 1)
std::int32_t Slowo39Koduj(int pozycja, int indeksWejscia);
QString Slowo39TekstPaska(int pozycja); // "OFF", "2.5.d", "10.0.d"

} // namespace UstawieniaKodowanie
