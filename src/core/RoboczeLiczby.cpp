#include "core/RoboczeLiczby.h"

#include "core/DateTime.h"
#include "core/Numbers.h"

#include <cmath>

namespace Robocze {

namespace {

// The longest run of digits at the start of the text, as a whole number.
bool leadingDigits(QByteArrayView text, double &out)
{
    qsizetype i = 0;
    double v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        v = v * 10 + (text[i++] - '0');
    if (i == 0)
        return false;
    out = v;
    return true;
}

std::int64_t scaled(double x, double factor)
{
    return std::isfinite(x) ? velmo::roundHalfEvenToInt64(x * factor) : 0;
}

QByteArray fixed(std::int64_t units, int decimals)
{
    QByteArray r;
    velmo::appendScaled(r, units, decimals);
    return r;
}

bool validBit(int n, int width)
{
    return n >= 0 && n < width;
}

} // namespace

double TekstNaLiczbe(QByteArrayView text)
{
    if (const auto v = velmo::parseDouble(text, '.'))
        return *v;
    if (const auto v = velmo::parseDouble(text, ','))
        return *v;
    double d = 0;
    leadingDigits(text, d);
    return d;
}

double TekstNaLiczbeDef(QByteArrayView text, double def)
{
    if (text.isEmpty())
        return def;
    QByteArray t = text.toByteArray();
    const qsizetype comma = t.indexOf(',');
    if (comma >= 0)
        t[comma] = '.';
    if (const auto v = velmo::parseDouble(t, '.'))
        return *v;
    if (const auto v = velmo::parseDouble(t, ','))
        return *v;
    double d = 0;
    return leadingDigits(t, d) ? d : def;
}

std::int32_t TekstNaDziesiate(QByteArrayView text)
{
    return velmo::roundHalfEvenToInt(TekstNaLiczbeDef(text, 0) * 10);
}

std::int32_t TekstNaSetne(QByteArrayView text)
{
    return velmo::roundHalfEvenToInt(TekstNaLiczbeDef(text, 0) * 100);
}

QByteArray LiczbaTekst1(double x)
{
    if (x < 0)
        return QByteArray("0.0");
    return fixed(scaled(x, 10), 1);
}

QByteArray LiczbaTekst1ZeZnakiem(double x)
{
    QByteArray r = fixed(scaled(std::fabs(x), 10), 1);
    if (x < 0)
        r.prepend('-');
    return r;
}

QByteArray DziesiateNaTekst(std::int32_t tenths)
{
    return fixed(tenths, 1);
}

QByteArray SetneNaTekst(std::int32_t hundredths)
{
    return fixed(hundredths, 2);
}

QByteArray LiczbaTekstPrecyzja(int oneDecimal, double x)
{
    QByteArray r;
    DopiszLiczbaTekstPrecyzja(r, oneDecimal, x);
    return r;
}

void DopiszLiczbaTekstPrecyzja(QByteArray &out, int oneDecimal, double x)
{
    if (x > 10 || oneDecimal == 1)
        velmo::appendScaled(out, scaled(x, 10), 1);
    else
        velmo::appendScaled(out, scaled(x, 100), 2);
}

QByteArray DystansTekst(std::int64_t metres)
{
    if (metres <= 0)
        return QByteArray("0.0");
    if (metres < 100)
        return QByteArray("0.1");
    const std::int64_t km = metres / 1000;
    const std::int64_t hundreds = metres % 1000 / 100;
    QByteArray r;
    velmo::appendInt(r, km);
    if (hundreds != 0 && km < 1000) {
        r.append('.');
        velmo::appendInt(r, hundreds);
    }
    return r;
}

QByteArray DystansTekstKm(std::int64_t metres)
{
    return DystansTekst(metres) + "km";
}

int WysokoscCzcionki(int points)
{
    if (points < 1 || points > 50)
        points = 10;
    return -velmo::roundHalfEvenToInt(points * 96.0 / 72.0);
}

int CzyBit(std::int32_t word, int n)
{
    if (!validBit(n, 32))
        return 0;
    return (static_cast<std::uint32_t>(word) >> n) & 1u;
}

void CzyBitDoBajtu(std::int32_t word, int n, std::uint8_t &out)
{
    out = static_cast<std::uint8_t>(CzyBit(word, n));
}

void UstawBit(std::int32_t &word, int n, bool flag)
{
    if (!validBit(n, 32))
        return;
    std::uint32_t w = static_cast<std::uint32_t>(word);
    w = flag ? (w | (1u << n)) : (w & ~(1u << n));
    word = static_cast<std::int32_t>(w);
}

void UstawBitBajtu(std::uint8_t &byte, int n, bool flag)
{
    if (!validBit(n, 8))
        return;
    byte = static_cast<std::uint8_t>(flag ? (byte | (1u << n)) : (byte & ~(1u << n)));
}

std::int32_t ZBitem(std::int32_t word, int n)
{
    UstawBit(word, n, true);
    return word;
}

QByteArray BityTekst(std::int32_t word, int n)
{
    if (n > 32)
        n = 32;
    QByteArray r;
    for (int i = n - 1; i >= 0; --i)
        r.append(CzyBit(word, i) ? '1' : '0');
    return r;
}

} // namespace Robocze
