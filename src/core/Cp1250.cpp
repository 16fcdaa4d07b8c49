/*
 * Converts text between Windows-1250 bytes and UTF-16 in both directions. One table gives the code
 * points of the upper 128 bytes, and its inverse is built from it at compile time, so the two
 * directions cannot drift apart. Decoding turns each byte into exactly one UTF-16 unit and takes
 * fast paths for ASCII runs, falling back to the table elsewhere. Encoding goes unit by unit and
 * puts "?" for whatever the code page lacks.
 */
#include "core/Cp1250.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmo::cp1250 {

namespace {

// Upper half of the code page (0x80..0xFF); the undefined bytes map to U+0081 and so on.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Reverse table over every code point up to the highest one of the code page (U+2122).
constexpr char16_t kMaxMapped = 0x2122;

struct Reverse
{
    // Zero marks a code point without a byte. U+0000 also holds zero, so lookups have to treat it
    // separately.
    std::array<std::uint8_t, kMaxMapped + 1> bytes{};
    constexpr Reverse()
    {
        for (unsigned i = 0; i < 0x80; ++i)
            bytes[i] = static_cast<std::uint8_t>(i);
        // Inverts kHigh: entry 0 is U+20AC, so bytes[0x20AC] becomes 0x80. An entry above
        // kMaxMapped would index past the array and fail the constexpr evaluation, so raise that
        // limit along with the table.
        for (unsigned i = 0; i < 128; ++i)
            bytes[kHigh[i]] = static_cast<std::uint8_t>(0x80 + i);
    }
};

constexpr Reverse kReverse;

} // namespace

char16_t toUnicode(std::uint8_t byte)
{
    return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80];
}

bool canEncode(char16_t ch)
{
    return ch == 0 || (ch <= kMaxMapped && kReverse.bytes[ch] != 0);
}

std::uint8_t fromUnicode(char16_t ch)
{
    if (ch < 0x80)
        return static_cast<std::uint8_t>(ch);
    if (ch <= kMaxMapped) {
        const std::uint8_t b = kReverse.bytes[ch];
        if (b != 0)
            return b;
    }
    return '?';
}

bool isAscii(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // The mask gathers the top bit of each of sixteen bytes; nonzero means at least one is 0x80 or
    // higher.
    for (; i + 16 <= n; i += 16)
        if (_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i))) != 0)
            return false;
#endif
    for (; i < n; ++i)
        if (p[i] >= 0x80)
            return false;
    return true;
}

// The caller provides room for `size` units at `dst`; no terminator is written.
void toUnicode(const char *data, qsizetype size, char16_t *dst)
{
    const auto *src = reinterpret_cast<const std::uint8_t *>(data);
    qsizetype i = 0;
#if defined(__SSE2__)
    // runs of plain ASCII (most of every file and value) widen sixteen or eight bytes at a time,
    // without the table
    const __m128i zero = _mm_setzero_si128();
    // Widens the eight bytes at `od`, or returns false with nothing written when one of them is
    // not ASCII.
    const auto osiem = [&](qsizetype od) {
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + od));
        if (_mm_movemask_epi8(b) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + od), _mm_unpacklo_epi8(b, zero));
        return true;
    };
    while (i + 16 <= size) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        if (_mm_movemask_epi8(b) == 0) {
            // Interleaving with zero bytes makes little-endian units: 0x41 becomes 0x41 0x00,
            // which is U+0041.
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i + 8), _mm_unpackhi_epi8(b, zero));
            i += 16;
            continue;
        }
        for (const qsizetype end = i + 16; i < end; ++i)
            dst[i] = toUnicode(src[i]);
    }
    // Under sixteen bytes remain, so one step of eight is enough. With 29 ASCII bytes, i goes 16,
    // then 24, and the last step rewrites units 21 to 28.
    if (i + 8 <= size) {
        if (osiem(i))
            i += 8;
        else
            for (const qsizetype end = i + 8; i < end; ++i)
                dst[i] = toUnicode(src[i]);
    }
    // under eight bytes left: the last eight of the data at once when they are ASCII (those of
    // them already written are written again alike)
    if (i < size && size >= 8 && osiem(size - 8))
        return;
#else
    while (i + 16 <= size) {
        std::uint64_t a = 0, b = 0;
        // memcpy allows unaligned reads, and the mask tests every byte's top bit whatever the byte
        // order.
        std::memcpy(&a, src + i, 8);
        std::memcpy(&b, src + i + 8, 8);
        if (((a | b) & 0x8080808080808080ULL) == 0) {
            for (int k = 0; k < 16; ++k)
                dst[i + k] = src[i + k];
            i += 16;
            continue;
        }
        for (const qsizetype end = i + 16; i < end; ++i)
            dst[i] = toUnicode(src[i]);
    }
#endif
    // Finishes the tail that no block step covered, such as inputs under eight bytes.
    for (; i < size; ++i)
        dst[i] = toUnicode(src[i]);
}

QString toUnicode(const char *data, qsizetype size)
{
    // plain ASCII (most texts) is its own Latin-1, which Qt widens fastest
    if (size > 0 && isAscii(QByteArrayView(data, size)))
        return QString::fromLatin1(data, size);
    QString out(size, Qt::Uninitialized);
    toUnicode(data, size, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

// `dst` needs room for text.size() bytes; the returned count is one lower for each surrogate pair.
// A lone surrogate also ends up as "?", through the single-unit lookup.
qsizetype fromUnicode(QStringView text, char *dst)
{
    qsizetype n = 0;
    const qsizetype len = text.size();
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t ch = text[i].unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < len && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // one character outside the code page: one "?"
            dst[n++] = '?';
            continue;
        }
        dst[n++] = static_cast<char>(fromUnicode(ch));
    }
    return n;
}

QByteArray fromUnicode(QStringView text)
{
    // The unit count is an upper bound: a letter, a surrogate pair and a letter are four units but
    // three bytes, so the excess is cut afterwards.
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(fromUnicode(text, out.data()));
    return out;
}

} // namespace velmo::cp1250
