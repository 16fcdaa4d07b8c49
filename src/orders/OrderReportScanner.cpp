#include "orders/OrderReportScanner.h"

#include "core/Cp1250.h"

#include <QChar>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmo {

namespace {

constexpr std::array<QByteArrayView, kOrderReportKeyCount> kOrsKeyNames{
        "DriverId", "VehicleId", "CommisionNo", "Date",  "RouteDistance", "CommId",    "Name",
        "Number",   "Address",   "Arrival",     "Start", "End",           "ActArrival"};

// A space as QString's trimming sees the byte's character: the ASCII ones at once, the others
// (0xA0 of the code page among them) through their character.
inline bool orsSpace(std::uint8_t c)
{
    if (c < 0x80)
        return c == ' ' || (c >= 9 && c <= 13);
    return QChar(cp1250::toUnicode(c)).isSpace();
}

inline void orsTrim(const char *&b, const char *&e)
{
    while (b < e && orsSpace(std::uint8_t(*b)))
        ++b;
    while (e > b && orsSpace(std::uint8_t(e[-1])))
        --e;
}

// Two ASCII names alike but for the case of their letters.
inline bool orsSameAscii(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        std::uint8_t x = std::uint8_t(a[i]), y = std::uint8_t(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = std::uint8_t(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = std::uint8_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// An ASCII key against a wanted name written in lower case.
inline bool orsIsKey(const char *k, const char *lower, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        std::uint8_t c = std::uint8_t(k[i]);
        if (c >= 'A' && c <= 'Z')
            c = std::uint8_t(c + 32);
        if (c != std::uint8_t(lower[i]))
            return false;
    }
    return true;
}

// The wanted key of an ASCII key, -1 for another key.
int orsKey(const char *k, qsizetype n)
{
    using K = OrderReportKey;
    const auto is = [&](const char *lower, K key) {
        return orsIsKey(k, lower, n) ? int(key) : -1;
    };
    switch (n) {
    case 3:
        return is("end", K::End);
    case 4: {
        const int d = is("date", K::Date);
        return d >= 0 ? d : is("name", K::Name);
    }
    case 5:
        return is("start", K::Start);
    case 6: {
        const int c = is("commid", K::CommId);
        return c >= 0 ? c : is("number", K::Number);
    }
    case 7: {
        const int a = is("address", K::Address);
        return a >= 0 ? a : is("arrival", K::Arrival);
    }
    case 8:
        return is("driverid", K::DriverId);
    case 9:
        return is("vehicleid", K::VehicleId);
    case 10:
        return is("actarrival", K::ActArrival);
    case 11:
        return is("commisionno", K::CommisionNo);
    case 13:
        return is("routedistance", K::RouteDistance);
    default:
        return -1;
    }
}

// Whether a key's length is one of the wanted keys' (a key of another length matches none).
inline bool orsWantedLength(qsizetype n)
{
    return n == 3 || (n >= 4 && n <= 11) || n == 13;
}

// The line ends and the "=" signs of 64 bytes as bits, byte i at bit i. A CR followed by LF is
// left to the LF: the line then ends in the CR, which its trimming takes off, and the empty line
// between the two, which counts for nothing, is not made at all.
struct OrsMasks
{
    std::uint64_t eol = 0, eq = 0;
};

OrsMasks orsMasks(const char *p)
{
    OrsMasks m;
    std::uint64_t crs = 0, lfs = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), is = _mm_set1_epi8('=');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        const auto r = std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))));
        const auto l = std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
        const auto q = std::uint64_t(std::uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, is))));
        crs |= r << (16 * k);
        lfs |= l << (16 * k);
        m.eq |= q << (16 * k);
    }
#else
    for (int i = 0; i < 64; ++i) {
        if (p[i] == '\r')
            crs |= std::uint64_t(1) << i;
        else if (p[i] == '\n')
            lfs |= std::uint64_t(1) << i;
        else if (p[i] == '=')
            m.eq |= std::uint64_t(1) << i;
    }
#endif
    // a CR in the block's last byte stays a line end of its own (and its LF one of an empty line)
    m.eol = lfs | (crs & ~(lfs >> 1));
    return m;
}

} // namespace

QByteArrayView orderReportKeyName(OrderReportKey key)
{
    return kOrsKeyNames[std::size_t(key)];
}

bool OrderReportScanner::scan(QByteArrayView text)
{
    m_sections.clear();
    if (text.isEmpty())
        return true;
    qsizetype current = -1;
    bool ok = true;
    // one line: [b, e) and its first "=", null when it has none
    const auto line = [&](const char *b, const char *e, const char *eq) {
        orsTrim(b, e);
        if (b == e || *b == ';')
            return;
        if (*b == '[' && e[-1] == ']') {
            const char *nb = b + 1, *ne = e - 1;
            orsTrim(nb, ne);
            if (!cp1250::isAscii(QByteArrayView(nb, ne - nb))) {
                ok = false;
                return;
            }
            current = findSection(QByteArrayView(nb, ne - nb));
            if (current < 0) {
                current = m_sections.size();
                m_sections.resize(current + 1); // a plain type: nothing is cleared
                m_sections[current].name = Bytes{nb, ne - nb};
                m_sections[current].present = 0;
            }
            return;
        }
        // the first "=" of the untrimmed line is the trimmed line's: "=" is no space
        if (current < 0 || !eq || eq <= b)
            return;
        const char *kb = b, *ke = eq;
        orsTrim(kb, ke);
        const qsizetype n = ke - kb;
        if (!orsWantedLength(n))
            return;
        if (!cp1250::isAscii(QByteArrayView(kb, ke - kb))) {
            ok = false;
            return;
        }
        const int key = orsKey(kb, n);
        if (key < 0)
            return;
        Section &s = m_sections[current];
        if (s.present & (1u << key))
            return;
        const char *vb = eq + 1, *ve = e;
        orsTrim(vb, ve);
        s.values[key] = Bytes{vb, ve - vb};
        s.present |= 1u << key;
    };
    // the text in blocks of 64 bytes, their line ends and "=" signs found as bits; a line ends at
    // its first CR or LF (CR LF gives an empty line between them, which counts for nothing)
    const char *const begin = text.data();
    const qsizetype size = text.size();
    const char *start = begin; // of the current line, never past the block's start
    const char *eq = nullptr;  // its first "=" so far
    char tail[64];
    for (qsizetype base = 0; base < size && ok; base += 64) {
        OrsMasks m;
        if (size - base >= 64) {
            m = orsMasks(begin + base);
        } else {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, begin + base, std::size_t(size - base));
            m = orsMasks(tail);
        }
        while (m.eol && ok) {
            const int i = __builtin_ctzll(m.eol);
            m.eol &= m.eol - 1;
            const std::uint64_t before = m.eq & ((std::uint64_t(1) << i) - 1);
            if (!eq && before)
                eq = begin + base + __builtin_ctzll(before);
            line(start, begin + base + i, eq);
            start = begin + base + i + 1;
            eq = nullptr;
            m.eq &= i == 63 ? 0 : ~((std::uint64_t(2) << i) - 1);
        }
        if (!eq && m.eq)
            eq = begin + base + __builtin_ctzll(m.eq);
    }
    if (ok && start < begin + size)
        line(start, begin + size, eq);
    return ok;
}

qsizetype OrderReportScanner::findSection(QByteArrayView name) const
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (orsSameAscii(QByteArrayView(m_sections[i].name.data, m_sections[i].name.size), name))
            return i;
    return -1;
}

} // namespace velmo
