/*
 * Converts typed settings into 32-bit configuration words and back into numbers or display text.
 * Encoders trim the text, replace unreadable input with a default and fit each value into its bit
 * field. Packing and unpacking go through unsigned arithmetic, so a word with its top bit set,
 * negative as an int32, still splits correctly.
 */
#include "fleet/UstawieniaKodowanie.h"

#include "core/Numbers.h"
#include "core/RoboczeLiczby.h"

#include <algorithm>
#include <cmath>

namespace UstawieniaKodowanie {

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode of the FPU).
std::int64_t ukZaokraglij(double x)
{
    // NaN and infinity count as 0, and the clamp keeps the value inside the range where the cast
    // to int64 is defined.
    if (!std::isfinite(x))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(x, -1e15, 1e15)));
}

std::int32_t ukCalkowita(QByteArrayView tekst)
{
    return velmo::strToIntDef(tekst.trimmed(), 0);
}

} // namespace

std::int32_t KSY12Koduj(QByteArrayView norma, QByteArrayView co2)
{
    // "8.5" becomes 85; with an emission of "120" the word is 120 × 65536 + 85 = 7864405. The mask
    // keeps the norm out of the emission's half.
    const auto dziesiate = static_cast<std::uint32_t>(
            ukZaokraglij(Robocze::TekstNaLiczbeDef(norma.trimmed(), 0) * 10));
    const auto emisja = static_cast<std::uint32_t>(ukCalkowita(co2));
    return static_cast<std::int32_t>(((emisja & 0xFFFFu) << 16) | (dziesiate & 0xFFFFu));
}

QString KSY12NormaTekst(std::int32_t ksy12)
{
    const int dziesiate = static_cast<int>(static_cast<std::uint32_t>(ksy12) & 0xFFFFu);
    return QStringLiteral("%1.%2").arg(dziesiate / 10).arg(dziesiate % 10);
}

QString KSY12CO2Tekst(std::int32_t ksy12)
{
    return QString::number((static_cast<std::uint32_t>(ksy12) >> 16) & 0xFFFFu);
}

std::int32_t KS21Skala(QByteArrayView skala)
{
    // Scale "1" gives 1000000. A negative scale ends at 0, and the upper limit lies below 2^24, so
    // the shift by 8 in KS21ZSkala loses no bits.
    const std::int64_t v = ukZaokraglij(Robocze::TekstNaLiczbeDef(skala.trimmed(), 1) * 1000000.0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kMaksSkalaKS21));
}

std::int32_t KS21ZSkala(std::int32_t ks21, QByteArrayView skala)
{
    // With byte 0 equal to 5 and scale "1" the result is 1000000 × 256 + 5 = 256000005.
    const auto bajt0 = static_cast<std::uint32_t>(ks21) & 0xFFu;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(KS21Skala(skala)) << 8) | bajt0);
}

QString KS21SkalaTekst(std::int32_t ks21)
{
    const std::uint32_t v = (static_cast<std::uint32_t>(ks21) >> 8) & 0xFFFFFFu;
    return QString::number(v / 1000000.0, 'f', 7);
}

std::int32_t KSY27Koduj(QByteArrayView przeglad, QByteArrayView korekta)
{
    // The division drops the last digit, so 15009 is stored as 1500. The limit is needed because a
    // large int32 divided by 10 still exceeds 16 bits.
    const std::int32_t p = std::min(ukCalkowita(przeglad) / 10, 65535);
    const std::int32_t k = std::min(ukCalkowita(korekta) / 10, 65535);
    // The unsigned multiplication matters: a correction field of 32768 or more would overflow a
    // signed int. Texts "15000" and "500" give 50 × 65536 + 1500 = 3278300.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) * 65536u
                                     + (static_cast<std::uint32_t>(p) & 0xFFFFu));
}

std::int32_t KSY27Przeglad(std::int32_t ksy27)
{
    // Returns the stored tens, so 1500 stands for 15000; the caller multiplies.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ksy27) & 0xFFFFu);
}

std::int32_t KSY27Korekta(std::int32_t ksy27)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(ksy27) >> 16) & 0xFFFFu);
}

int KSY26Prog(QByteArrayView tekst, int domyslny)
{
    const double v = Robocze::TekstNaLiczbeDef(tekst.trimmed(), 0);
    // A typed 0 cannot be told from empty or unreadable text, so it also selects the default.
    if (v == 0)
        return domyslny;
    // "0.8" gives 800 / 16 = 50 steps.
    return static_cast<int>(ukZaokraglij(v * 1000 / 16));
}

std::int32_t KSY26Koduj(QByteArrayView slaby, QByteArrayView sredni, QByteArrayView silny,
                        bool osANA2, bool osANA3)
{
    const int s1 = KSY26Prog(slaby, kDomyslnySlaby);
    const int s2 = KSY26Prog(sredni, kDomyslnySredni);
    const int s3 = KSY26Prog(silny, kDomyslnySilny);
    const auto b0 = static_cast<std::uint32_t>(s1) & 0xFFu;
    // Bytes 1 and 2 hold distances from the previous threshold: 50, 100, 150 are stored as 50, 50,
    // 50. Thresholds come back unchanged from KSY26Dekoduj only when they ascend and each byte's
    // value is within 0..255.
    const auto b1 = static_cast<std::uint32_t>(s2 - s1) & 0xFFu;
    const auto b2 = static_cast<std::uint32_t>(s3 - s1 - static_cast<int>(b1)) & 0xFFu;
    const std::uint32_t b3 = (osANA2 ? 1u : 0u) + (osANA3 ? 2u : 0u);
    return static_cast<std::int32_t>(b0 | (b1 << 8) | (b2 << 16) | (b3 << 24));
}

TProgiKSY26 KSY26Dekoduj(std::int32_t ksy26)
{
    const auto w = static_cast<std::uint32_t>(ksy26);
    TProgiKSY26 p;
    p.slaby = static_cast<int>(w & 0xFFu);
    // Each threshold builds on the one before, so these sums must stay in this order.
    p.sredni = p.slaby + static_cast<int>((w >> 8) & 0xFFu);
    p.silny = p.sredni + static_cast<int>((w >> 16) & 0xFFu);
    p.osANA2 = (w >> 24) & 1u;
    p.osANA3 = (w >> 25) & 1u;
    return p;
}

QString KSY26ProgTekst(int kroki)
{
    const int mg = kroki * 16;
    // The last digit of the milligrams is cut, not rounded: 51 steps are 816 mg and show as
    // "0.81". The padding to two digits turns 48 mg into "0.04" instead of "0.4".
    return QStringLiteral("%1.%2").arg(mg / 1000).arg((mg % 1000) / 10, 2, 10, QLatin1Char('0'));
}

int Slowo39Pozycja(std::int32_t slowo)
{
    const int godziny = static_cast<int>(static_cast<std::uint32_t>(slowo) & 0xFFFFu);
    // Hours between two positions round down, 30 hours giving position 2; anything above 240 hours
    // shows as the last position.
    return std::min(godziny / 12, kMaksPozycjaSlowa39);
}

int Slowo39IndeksWejscia(std::int32_t slowo)
{
    int kod = static_cast<int>((static_cast<std::uint32_t>(slowo) >> 16) & 0xFFu);
    if (kod == 0 || kod > 11)
        kod = kDomyslnyKodWejscia;
    return kod - 1;
}

std::int32_t Slowo39Koduj(int pozycja, int indeksWejscia)
{
    // Position 5 is 60 hours; with input index 3, code 4, the word is 4 × 65536 + 60 = 262204.
    const auto godziny = static_cast<std::uint32_t>(pozycja * 12) & 0xFFFFu;
    const auto kod = static_cast<std::uint32_t>(indeksWejscia + 1) & 0xFFu;
    return static_cast<std::int32_t>(godziny | (kod << 16));
}

QString Slowo39TekstPaska(int pozycja)
{
    if (pozycja == 0)
        return QStringLiteral("OFF");
    // One position is half a day, so position × 5 counts tenths of a day: 5 gives 25 and "2.5.d".
    return QStringLiteral("%1.%2.d").arg(pozycja * 5 / 10).arg(pozycja * 5 % 10);
}

} // namespace UstawieniaKodowanie
