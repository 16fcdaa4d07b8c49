#include "planning/PodgladDokumentSkaner.h"

#include <cstdint>
#include <cstring>

namespace NW_ZleceniaPodglad {

namespace {

// What each byte is to the scanner.
enum : std::uint8_t {
    skNazwaPoczatek = 1, // may start a name (ASCII letters and '_'; anything else is not handled)
    skNazwa = 2,         // may continue a name
    skSpacja = 4,        // XML whitespace
    skTekst = 8,         // stops the run of plain character data
    skAtrybut = 16,      // stops the run of a plain attribute value (the quotes aside)
    skZnak = 32,         // stops the run of a comment or CDATA section
};

struct TKlasySkanu
{
    std::uint8_t k[256];
};

constexpr TKlasySkanu skanKlasy()
{
    TKlasySkanu t{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t k = 0;
        const bool litera = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (litera || b == '_')
            k |= skNazwaPoczatek | skNazwa;
        if ((b >= '0' && b <= '9') || b == '.' || b == '-')
            k |= skNazwa;
        if (b == ' ' || b == '\t' || b == '\n' || b == '\r')
            k |= skSpacja;
        const bool kontrolny = b < 0x20 && b != '\t' && b != '\n' && b != '\r';
        if (kontrolny || b >= 0x80)
            k |= skTekst | skAtrybut | skZnak;
        if (b == '<' || b == '&' || b == ']' || b == '\r')
            k |= skTekst;
        if (b == '<' || b == '&' || b == '\t' || b == '\n' || b == '\r')
            k |= skAtrybut;
        if (b == '\r')
            k |= skZnak;
        t.k[b] = k;
    }
    return t;
}

constexpr TKlasySkanu kSkanKlasy = skanKlasy();

inline std::uint8_t skanKlasa(char c)
{
    return kSkanKlasy.k[std::uint8_t(c)];
}

// Names are a few bytes long: a loop beats a call.
bool skanRowne(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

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

} // namespace

PodgladDokumentSkaner::PodgladDokumentSkaner(QByteArrayView xml)
    : m_p(xml.data())
    , m_e(xml.data() + xml.size())
{}

PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::nie()
{
    m_stan = sKoniec;
    return Nieobslugiwany;
}

const PodgladDokumentSkaner::Atrybut *PodgladDokumentSkaner::atrybut(QByteArrayView nazwa) const
{
    for (int i = 0; i < m_liczbaAtrybutow; ++i)
        if (skanRowne(m_atrybuty[i].nazwa, nazwa))
            return &m_atrybuty[i];
    return nullptr;
}

PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::nastepny()
{
    if (m_stan == sKoniec)
        return Nieobslugiwany;
    if (m_stan == sProlog) {
        if (!prolog() || !znacznikPoczatku())
            return nie();
        m_stan = sTresc;
        return Poczatek;
    }
    if (m_zamknijPusty) {
        m_zamknijPusty = false;
        m_nazwa = m_otwarte.back();
        m_otwarte.pop_back();
        if (m_otwarte.isEmpty()) {
            if (!reszta())
                return nie();
            m_stan = sKoniec;
        }
        return Koniec;
    }
    for (;;) {
        if (m_p == m_e)
            return nie(); // the document ends inside its element
        if (*m_p != '<')
            return tekst() ? Tekst : nie();
        const char *p = m_p + 1;
        if (p < m_e && *p == '/') {
            if (!znacznikKonca())
                return nie();
            if (m_otwarte.isEmpty()) {
                if (!reszta())
                    return nie();
                m_stan = sKoniec;
            }
            return Koniec;
        }
        if (p < m_e && *p == '!') {
            if (skanZaczyna(m_p, m_e, "<!--")) {
                if (!komentarz())
                    return nie();
                continue;
            }
            return skanZaczyna(m_p, m_e, "<![CDATA[") && cdata() ? Tekst : nie();
        }
        return znacznikPoczatku() ? Poczatek : nie();
    }
}

bool PodgladDokumentSkaner::prolog()
{
    if (skanZaczyna(m_p, m_e, "<?xml") && m_e - m_p > 5 && (skanKlasa(m_p[5]) & skSpacja)) {
        if (!deklaracja())
            return false;
    }
    for (;;) {
        while (m_p < m_e && (skanKlasa(*m_p) & skSpacja))
            ++m_p;
        if (skanZaczyna(m_p, m_e, "<!--")) {
            if (!komentarz())
                return false;
            continue;
        }
        // the document element next; a processing instruction or a DOCTYPE is not handled
        return m_e - m_p >= 2 && *m_p == '<' && (skanKlasa(m_p[1]) & skNazwaPoczatek);
    }
}

// version "1.0", then optionally encoding "UTF-8" (any case) and standalone "yes" or "no", in
// that order, each after whitespace.
bool PodgladDokumentSkaner::deklaracja()
{
    const char *p = m_p + 5;
    const auto spacje = [&] {
        const char *a = p;
        while (p < m_e && (skanKlasa(*p) & skSpacja))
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
        if (skanKlasa(c) & skZnak) {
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
    const char *p = m_p + 9;
    const char *a = p;
    bool zwykly = true;
    while (p < m_e) {
        const char c = *p;
        if (c == ']' && m_e - p >= 3 && p[1] == ']' && p[2] == '>') {
            m_surowy = QByteArrayView(a, p - a);
            m_zwykly = zwykly;
            m_cdata = true;
            m_p = p + 3;
            return true;
        }
        if (skanKlasa(c) & skZnak) {
            if (c == '\r') {
                zwykly = false;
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

bool PodgladDokumentSkaner::tekst()
{
    const char *p = m_p;
    bool zwykly = true;
    while (p < m_e) {
        const char c = *p;
        if (!(skanKlasa(c) & skTekst)) {
            ++p;
            continue;
        }
        if (c == '<')
            break;
        if (c == '&') {
            char32_t u = 0;
            if (!skanEncja(p, m_e, u))
                return false;
            zwykly = false;
            continue;
        }
        if (c == ']') {
            if (m_e - p >= 3 && p[1] == ']' && p[2] == '>')
                return false;
            ++p;
            continue;
        }
        if (c == '\r') {
            zwykly = false;
            ++p;
            continue;
        }
        if (std::uint8_t(c) < 0x80 || !skanUtf8(p, m_e))
            return false;
    }
    if (p == m_e)
        return false;
    m_surowy = QByteArrayView(m_p, p - m_p);
    m_zwykly = zwykly;
    m_cdata = false;
    m_p = p;
    return true;
}

bool PodgladDokumentSkaner::wartoscAtrybutu(char q, Atrybut &a)
{
    const char *p = m_p;
    bool zwykly = true;
    while (p < m_e && *p != q) {
        const char c = *p;
        if (!(skanKlasa(c) & skAtrybut)) {
            ++p;
            continue;
        }
        if (c == '<')
            return false;
        if (c == '&') {
            char32_t u = 0;
            if (!skanEncja(p, m_e, u))
                return false;
            zwykly = false;
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            zwykly = false;
            ++p;
            continue;
        }
        if (std::uint8_t(c) < 0x80 || !skanUtf8(p, m_e))
            return false;
    }
    if (p == m_e)
        return false;
    a.surowy = QByteArrayView(m_p, p - m_p);
    a.zwykly = zwykly;
    m_p = p + 1;
    return true;
}

bool PodgladDokumentSkaner::znacznikPoczatku()
{
    // on '<' followed by a name
    const char *p = m_p + 1;
    if (p == m_e || !(skanKlasa(*p) & skNazwaPoczatek))
        return false;
    const char *a = p;
    while (p < m_e && (skanKlasa(*p) & skNazwa))
        ++p;
    m_nazwa = QByteArrayView(a, p - a);
    m_liczbaAtrybutow = 0;
    for (;;) {
        const char *s = p;
        while (p < m_e && (skanKlasa(*p) & skSpacja))
            ++p;
        if (p == m_e)
            return false;
        if (*p == '>' || *p == '/') {
            if (*p == '/') {
                if (m_e - p < 2 || p[1] != '>')
                    return false;
                m_zamknijPusty = true;
                ++p;
            }
            m_p = p + 1;
            m_otwarte.push_back(m_nazwa);
            return true;
        }
        // attributes stand apart; names with a prefix and namespace declarations are not handled
        if (p == s || !(skanKlasa(*p) & skNazwaPoczatek))
            return false;
        if (m_liczbaAtrybutow == kMaksAtrybutow)
            return false;
        Atrybut at;
        const char *n = p;
        while (p < m_e && (skanKlasa(*p) & skNazwa))
            ++p;
        at.nazwa = QByteArrayView(n, p - n);
        if (at.nazwa.startsWith("xmlns") || atrybut(at.nazwa))
            return false;
        while (p < m_e && (skanKlasa(*p) & skSpacja))
            ++p;
        if (p == m_e || *p != '=')
            return false;
        ++p;
        while (p < m_e && (skanKlasa(*p) & skSpacja))
            ++p;
        if (p == m_e || (*p != '"' && *p != '\''))
            return false;
        m_p = p + 1;
        if (!wartoscAtrybutu(*p, at))
            return false;
        p = m_p;
        m_atrybuty[m_liczbaAtrybutow++] = at;
    }
}

bool PodgladDokumentSkaner::znacznikKonca()
{
    // on "</": the name must be the open element's, whole
    if (m_otwarte.isEmpty())
        return false;
    const QByteArrayView otwarty = m_otwarte.back();
    const char *p = m_p + 2;
    if (m_e - p < otwarty.size() || !skanRowne(QByteArrayView(p, otwarty.size()), otwarty))
        return false;
    p += otwarty.size();
    if (p < m_e && (skanKlasa(*p) & skNazwa))
        return false;
    while (p < m_e && (skanKlasa(*p) & skSpacja))
        ++p;
    if (p == m_e || *p != '>')
        return false;
    m_otwarte.pop_back();
    m_nazwa = otwarty;
    m_p = p + 1;
    return true;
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
