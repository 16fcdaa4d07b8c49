#include "core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace velmo {

namespace {

template<class Text>
std::optional<std::int64_t> parseIntImpl(const Text &text, std::int64_t min, std::int64_t max)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto at = [&](qsizetype k) -> char16_t { return text[k]; };
    while (i < n && (at(i) == u' ' || at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (at(i) == u'+' || at(i) == u'-')) {
        negative = at(i) == u'-';
        ++i;
    }
    if (i >= n)
        return std::nullopt;
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1
                                         : static_cast<std::uint64_t>(max);
    std::uint64_t mag = 0;
    for (; i < n; ++i) {
        const char16_t c = at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const unsigned digit = c - u'0';
        if (mag > (limit - digit) / 10)
            return std::nullopt;
        mag = mag * 10 + digit;
    }
    return negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
}

struct Utf16Text
{
    QStringView v;
    qsizetype size() const { return v.size(); }
    char16_t operator[](qsizetype k) const { return v[k].unicode(); }
};

struct ByteText
{
    QByteArrayView v;
    qsizetype size() const { return v.size(); }
    char16_t operator[](qsizetype k) const { return static_cast<unsigned char>(v[k]); }
};

constexpr std::int64_t kMin32 = -2147483648LL;
constexpr std::int64_t kMax32 = 2147483647LL;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::int32_t> parseInt32(QStringView text)
{
    const auto v = parseIntImpl(Utf16Text{text}, kMin32, kMax32);
    return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
}

std::optional<std::int32_t> parseInt32(QByteArrayView text)
{
    const auto v = parseIntImpl(ByteText{text}, kMin32, kMax32);
    return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
}

std::optional<std::int64_t> parseInt64(QByteArrayView text)
{
    return parseIntImpl(ByteText{text}, INT64_MIN, INT64_MAX);
}

std::optional<double> parseDouble(QByteArrayView text, char decimalSeparator)
{
    const char *p = text.data();
    qsizetype b = 0, e = text.size();
    while (b < e && p[b] == ' ')
        ++b;
    while (e > b && p[e - 1] == ' ')
        --e;
    // Normalise to what from_chars reads: no '+', '.' as the separator. The shape is checked here
    // because from_chars would accept forms the files never hold (and stop early on others).
    std::string buf;
    buf.reserve(static_cast<size_t>(e - b) + 1);
    qsizetype i = b;
    auto copySign = [&] {
        if (i < e && (p[i] == '+' || p[i] == '-')) {
            if (p[i] == '-')
                buf.push_back('-');
            ++i;
        }
    };
    auto copyDigits = [&] {
        int n = 0;
        for (; i < e && isDigit(p[i]); ++i, ++n)
            buf.push_back(p[i]);
        return n;
    };
    copySign();
    int digits = copyDigits();
    if (i < e && p[i] == decimalSeparator) {
        buf.push_back('.');
        ++i;
        digits += copyDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < e && (p[i] == 'e' || p[i] == 'E')) {
        buf.push_back('e');
        ++i;
        copySign();
        if (copyDigits() == 0)
            return std::nullopt;
    }
    if (i != e)
        return std::nullopt;
    double value = 0;
    const auto r = std::from_chars(buf.data(), buf.data() + buf.size(), value);
    if (r.ec != std::errc() || r.ptr != buf.data() + buf.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// The digits of a magnitude, at least minDigits of them, written backwards from `end`; the first
// character written.
char *digitsBackwards(char *end, std::uint64_t mag, int minDigits)
{
    char *p = end;
    do {
        *--p = static_cast<char>('0' + mag % 10);
        mag /= 10;
        --minDigits;
    } while (mag != 0);
    for (; minDigits > 0; --minDigits)
        *--p = '0';
    return p;
}

std::uint64_t magnitude(std::int64_t value)
{
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

// Both build the text on the stack and append it at once: they run per cell of large exports.
void appendInt(QByteArray &out, std::int64_t value, int minDigits)
{
    char buffer[48];
    char *const end = buffer + sizeof buffer;
    char *p = digitsBackwards(end, magnitude(value), std::clamp(minDigits, 1, 40));
    if (value < 0)
        *--p = '-';
    out.append(p, end - p);
}

void appendScaled(QByteArray &out, std::int64_t units, int decimals)
{
    const std::uint64_t mag = magnitude(units);
    decimals = std::clamp(decimals, 0, 18);
    std::uint64_t scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    char buffer[48];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    if (decimals > 0) {
        p = digitsBackwards(p, mag % scale, decimals);
        *--p = '.';
    }
    p = digitsBackwards(p, mag / scale, 1);
    if (units < 0)
        *--p = '-';
    out.append(p, end - p);
}

} // namespace velmo
