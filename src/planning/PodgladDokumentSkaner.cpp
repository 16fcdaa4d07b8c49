#include "planning/PodgladDokumentSkaner.h"

#include <cstdint>
#include <cstring>

namespace NW_ZleceniaPodglad {

namespace {

template<std::size_t N>
bool skanZaczyna(const char *p, const char *e, const char (&co)[N])
{
    return std::size_t(e - p) >= N - 1 && std::memcmp(p, co, N - 1) == 0;
}

void skanDodajUtf8(char32_t u, QByteArray &cel)
{
    if (u < 0x80) {
        cel.append(char(u));
    } else if (u < 0x800) {
        cel.append(char(0xC0 | (u >> 6)));
        cel.append(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        cel.append(char(0xE0 | (u >> 12)));
        cel.append(char(0x80 | ((u >> 6) & 0x3F)));
        cel.append(char(0x80 | (u & 0x3F)));
    } else {
        cel.append(char(0xF0 | (u >> 18)));
        cel.append(char(0x80 | ((u >> 12) & 0x3F)));
        cel.append(char(0x80 | ((u >> 6) & 0x3F)));
        cel.append(char(0x80 | (u & 0x3F)));
    }
}

// A character XML allows. U+FEFF is left to the stream reader as well: the text decoder drops it
// at the start of a value, the stream reader keeps it.
bool skanDozwolony(char32_t u)
{
    if (u == 0x9 || u == 0xA || u == 0xD)
        return true;
    if (u < 0x20 || (u >= 0xD800 && u < 0xE000) || u == 0xFEFF || u == 0xFFFE || u == 0xFFFF)
        return false;
    return u <= 0x10FFFF;
}

// The entity or reference at `p` (on its '&'): its character and the position behind its ';'.
bool skanEncja(const char *&p, const char *e, char32_t &u)
{
    const char *q = p + 1;
    if (q < e && *q == '#') {
        ++q;
        const bool hex = q < e && *q == 'x';
        if (hex)
            ++q;
        const char *cyfry = q;
        std::uint32_t v = 0;
        for (; q < e && *q != ';'; ++q) {
            const char c = *q;
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                return false;
            v = v * (hex ? 16 : 10) + std::uint32_t(d);
            if (v > 0x10FFFF)
                return false;
        }
        if (q == e || q == cyfry || !skanDozwolony(v))
            return false;
        u = v;
        p = q + 1;
        return true;
    }
    static const struct
    {
        const char *nazwa;
        char znak;
    } kEncje[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
    for (const auto &en : kEncje)
        if (std::size_t(e - p) >= std::strlen(en.nazwa)
            && std::memcmp(p, en.nazwa, std::strlen(en.nazwa)) == 0) {
            u = char32_t(en.znak);
            p += std::strlen(en.nazwa);
            return true;
        }
    return false;
}

// The UTF-8 sequence at `p` (a byte of 0x80 or above) when it is whole, shortest and a character
// XML allows; `p` then stands behind it.
bool skanUtf8(const char *&p, const char *e)
{
    const auto *s = reinterpret_cast<const std::uint8_t *>(p);
    const auto n = std::size_t(e - p);
    char32_t u = 0;
    std::size_t dl = 0;
    if (s[0] >= 0xC2 && s[0] <= 0xDF) {
        dl = 2;
        u = s[0] & 0x1F;
    } else if (s[0] >= 0xE0 && s[0] <= 0xEF) {
        dl = 3;
        u = s[0] & 0x0F;
    } else if (s[0] >= 0xF0 && s[0] <= 0xF4) {
        dl = 4;
        u = s[0] & 0x07;
    } else {
        return false;
    }
    if (n < dl)
        return false;
    for (std::size_t i = 1; i < dl; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return false;
        u = (u << 6) | (s[i] & 0x3F);
    }
    if ((dl == 3 && u < 0x800) || (dl == 4 && u < 0x10000) || !skanDozwolony(u))
        return false;
    p += dl;
    return true;
}

// A byte that stops the run of a comment or CDATA section: a control character other than a tab
// or a line end, CR (its line end is normalised) and the first byte of a character beyond ASCII.
bool skanZnakKomentarza(char c)
{
    const auto b = std::uint8_t(c);
    return b == '\r' || b >= 0x80 || (b < 0x20 && b != '\t' && b != '\n');
}

} // namespace

bool PodgladDokumentSkaner::encja(const char *&p, const char *e)
{
    char32_t u = 0;
    return skanEncja(p, e, u);
}

bool PodgladDokumentSkaner::utf8(const char *&p, const char *e)
{
    return skanUtf8(p, e);
}

PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::nastepnyPoza()
{
    if (m_stan == sKoniec)
        return Nieobslugiwany;
    if (!prolog())
        return nie();
    // the content starts with the document element (whose start tag may leave sPusty)
    m_stan = sTresc;
    if (!znacznikPoczatku())
        return nie();
    return Poczatek;
}

bool PodgladDokumentSkaner::prolog()
{
    if (skanZaczyna(m_p, m_e, "<?xml") && m_e - m_p > 5 && (klasa(m_p[5]) & skSpacja)) {
        if (!deklaracja())
            return false;
    }
    for (;;) {
        while (m_p < m_e && (klasa(*m_p) & skSpacja))
            ++m_p;
        if (skanZaczyna(m_p, m_e, "<!--")) {
            if (!komentarz())
                return false;
            continue;
        }
        // the document element next; a processing instruction or a DOCTYPE is not handled
        return m_e - m_p >= 2 && *m_p == '<' && (klasa(m_p[1]) & skNazwaPoczatek);
    }
}

// version "1.0", then optionally encoding "UTF-8" (any case) and standalone "yes" or "no", in
// that order, each after whitespace.
bool PodgladDokumentSkaner::deklaracja()
{
    // the declaration the server writes, whole, at once
    static constexpr char kSerwera[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (skanZaczyna(m_p, m_e, kSerwera)) {
        m_p += sizeof kSerwera - 1;
        return true;
    }
    const char *p = m_p + 5;
    const auto spacje = [&] {
        const char *a = p;
        while (p < m_e && (klasa(*p) & skSpacja))
            ++p;
        return p != a;
    };
    const auto wartosc = [&](const char *nazwa, QByteArrayView &v) {
        const std::size_t n = std::strlen(nazwa);
        if (std::size_t(m_e - p) < n || std::memcmp(p, nazwa, n) != 0)
            return false;
        p += n;
        spacje();
        if (p == m_e || *p != '=')
            return false;
        ++p;
        spacje();
        if (p == m_e || (*p != '"' && *p != '\''))
            return false;
        const char q = *p++;
        const char *a = p;
        while (p < m_e && *p != q && *p != '<')
            ++p;
        if (p == m_e || *p != q)
            return false;
        v = QByteArrayView(a, p - a);
        ++p;
        return true;
    };
    QByteArrayView v;
    spacje();
    if (!wartosc("version", v) || v != QByteArrayView("1.0"))
        return false;
    bool spacja = spacje();
    if (spacja && skanZaczyna(p, m_e, "encoding")) {
        if (!wartosc("encoding", v) || v.size() != 5)
            return false;
        const char *utf8 = "utf-8";
        for (int i = 0; i < 5; ++i) {
            char c = v[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != utf8[i])
                return false;
        }
        spacja = spacje();
    }
    if (spacja && skanZaczyna(p, m_e, "standalone")) {
        if (!wartosc("standalone", v) || (v != QByteArrayView("yes") && v != QByteArrayView("no")))
            return false;
        spacje();
    }
    if (!skanZaczyna(p, m_e, "?>"))
        return false;
    m_p = p + 2;
    return true;
}

bool PodgladDokumentSkaner::komentarz()
{
    const char *p = m_p + 4;
    while (p < m_e) {
        const char c = *p;
        if (c == '-' && m_e - p >= 2 && p[1] == '-') {
            // "--" only ever ends a comment
            if (m_e - p < 3 || p[2] != '>')
                return false;
            m_p = p + 3;
            return true;
        }
        if (skanZnakKomentarza(c)) {
            if (c == '\r') {
                ++p;
                continue;
            }
            if (std::uint8_t(c) < 0x80 || !skanUtf8(p, m_e))
                return false;
            continue;
        }
        ++p;
    }
    return false;
}

bool PodgladDokumentSkaner::cdata()
{
    if (!skanZaczyna(m_p, m_e, "<![CDATA["))
        return false;
    const char *p = m_p + 9;
    const char *a = p;
    bool zwykly = true;
    for (;;) {
        // the text's stops are a superset of the section's: '<' and '&' are plain in here
        p = skan_detail::doKoncaTekstu(p, m_e);
        if (p == m_e)
            return false;
        const char c = *p;
        if (c == ']' && m_e - p >= 3 && p[1] == ']' && p[2] == '>') {
            m_surowyP = a;
            m_surowyN = p - a;
            m_zwykly = zwykly;
            m_cdata = true;
            m_p = p + 3;
            return true;
        }
        if (skanZnakKomentarza(c)) {
            if (c == '\r') {
                zwykly = false;
                ++p;
                continue;
            }
            if (std::uint8_t(c) < 0x80 || !znakUtf8(p, m_e))
                return false;
            continue;
        }
        ++p;
    }
}

// Behind the document element nothing is read, but the stream reader decodes the whole document
// first and refuses it for bytes that are not UTF-8 anywhere.
bool PodgladDokumentSkaner::reszta()
{
    const char *p = m_p;
    while (p < m_e) {
        if (std::uint8_t(*p) < 0x80) {
            ++p;
            continue;
        }
        if (!skanUtf8(p, m_e))
            return false;
    }
    return true;
}

void PodgladDokumentSkaner::DodajTekst(QByteArrayView surowy, Rodzaj rodzaj, QByteArray &cel)
{
    const char *p = surowy.data();
    const char *e = p + surowy.size();
    while (p < e) {
        const char c = *p;
        if (c == '&' && rodzaj != wCData) {
            char32_t u = 0;
            if (!skanEncja(p, e, u))
                return; // never for a piece the scanner passed
            skanDodajUtf8(u, cel);
            continue;
        }
        if (c == '\r') {
            // CR LF and a lone CR are one line end
            cel.append(rodzaj == wAtrybucie ? ' ' : '\n');
            ++p;
            if (p < e && *p == '\n')
                ++p;
            continue;
        }
        if (rodzaj == wAtrybucie && (c == '\t' || c == '\n'))
            cel.append(' ');
        else
            cel.append(c);
        ++p;
    }
}

} // namespace NW_ZleceniaPodglad
