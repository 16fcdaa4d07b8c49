#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Numbers typed by users or read from settings accept both "," and "." as the decimal
// separator; the program's own number texts always write ".". Nothing here reads or changes a
// process-wide locale. Rounding goes to the nearest integer, halves to the even neighbour.
namespace Robocze {

// Reading -----------------------------------------------------------------------------------------

// Read with "." and then with ","; failing both, the leading digits as a whole number (0 when
// the text begins with no digit).
double TekstNaLiczbe(QByteArrayView text);
// "" gives the default; the first "," counts as "."; failing that, the leading digits, or the
// default when the text begins with no digit.
double TekstNaLiczbeDef(QByteArrayView text, double def);
std::int32_t TekstNaDziesiate(QByteArrayView text); // tenths, rounded
std::int32_t TekstNaSetne(QByteArrayView text);     // hundredths, rounded

// Writing (always ".") ----------------------------------------------------------------------------

QByteArray LiczbaTekst1(double x);                // one decimal; a negative value gives "0.0"
QByteArray LiczbaTekst1ZeZnakiem(double x);       // one decimal with the sign
QByteArray DziesiateNaTekst(std::int32_t tenths); // 15 -> "1.5", -15 -> "-1.5"
QByteArray SetneNaTekst(std::int32_t hundredths); // 1205 -> "12.05", -5 -> "-0.05"
// Tenths above 10 or with the flag 1, hundredths otherwise.
QByteArray LiczbaTekstPrecyzja(int oneDecimal, double x);
// The same appended to `out` (the cells of large exports).
void DopiszLiczbaTekstPrecyzja(QByteArray &out, int oneDecimal, double x);
QByteArray DystansTekst(std::int64_t metres);   // kilometres: "0.1", "1.1", "1", "1234"
QByteArray DystansTekstKm(std::int64_t metres); // the same + "km"
int WysokoscCzcionki(int points);               // -round(points * 96 / 72); outside 1..50: 10

// Flags -------------------------------------------------------------------------------------------

inline int FlagaNaLiczbe(bool flag)
{
    return flag ? 1 : 0;
}
inline bool LiczbaNaFlage(int value)
{
    return value == 1;
}
inline QByteArray FlagaNaTekst01(bool flag)
{
    return QByteArray(flag ? "1" : "0");
}
inline bool Tekst01NaFlage(QByteArrayView text)
{
    return text == QByteArrayView("1");
}

// Bits (0 = least significant). A bit number outside the word leaves it alone and tests as 0.
int CzyBit(std::int32_t word, int n);
void CzyBitDoBajtu(std::int32_t word, int n, std::uint8_t &out);
void UstawBit(std::int32_t &word, int n, bool flag);
void UstawBitBajtu(std::uint8_t &byte, int n, bool flag);
std::int32_t ZBitem(std::int32_t word, int n);
QByteArray BityTekst(std::int32_t word, int n); // the lowest n bits, highest first
inline std::int32_t MlodszeSlowo(std::int32_t word)
{
    return word & 0xFFFF;
}

} // namespace Robocze
