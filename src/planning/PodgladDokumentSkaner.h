#pragma once
// A pass over the bytes of one preview document, for the fast reading of a refresh's thousands of
// documents: elements, attributes and texts are views into the document, nothing is decoded or
// copied until a reader keeps a value. It reads what the fleet server writes (the XML declaration
// of UTF-8, elements, attributes in either quote, self-closing tags, the five predefined entities
// and character references, CDATA sections, comments, whitespace, UTF-8 text) and answers
// "not handled" for anything else: a DOCTYPE, another processing instruction, an unknown entity,
// another encoding, a namespace prefix, broken nesting, bytes that are not UTF-8, a character XML
// does not allow, elements nested deeper than kMaksGlebokosc. The caller then reads that document
// with QXmlStreamReader, so the scanner only ever accepts documents that reader reads without an
// error, and reports their nodes as it does: a text node is a run of character data up to the
// next markup (entities and references inside it, comments splitting it) or one CDATA section;
// line ends in text become LF; tabs and line ends in attribute values become spaces.
//
// The node loop is inline: a refresh meets a few hundred thousand nodes, and a call and the
// reloading of the scanner's state for each of them cost as much as reading its bytes. Runs of
// text and attribute values are searched sixteen bytes at a time for the bytes that end them;
// the rare pieces (the declaration, comments, CDATA, entities, characters beyond ASCII) are read
// out of line.

#include <QByteArray>
#include <QByteArrayView>

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace NW_ZleceniaPodglad {

namespace skan_detail {

// What each byte is to the scanner in names and between attributes.
enum : std::uint8_t {
    skNazwaPoczatek = 1, // may start a name (ASCII letters and '_'; anything else: not handled)
    skNazwa = 2,         // may continue a name
    skSpacja = 4,        // XML whitespace
};

struct TKlasy
{
    std::uint8_t k[256];
};

constexpr TKlasy klasy()
{
    TKlasy t{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t k = 0;
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_')
            k |= skNazwaPoczatek | skNazwa;
        if ((b >= '0' && b <= '9') || b == '.' || b == '-')
            k |= skNazwa;
        if (b == ' ' || b == '\t' || b == '\n' || b == '\r')
            k |= skSpacja;
        t.k[b] = k;
    }
    return t;
}

inline constexpr TKlasy kKlasy = klasy();

// Whether the L bytes at `p` are those of `nazwa` (of L bytes), by two loads each that may
// overlap, all inside both, instead of a byte loop or a call of memcmp.
template<std::size_t L>
bool rowneStale(const char *p, const char *nazwa)
{
    static_assert(L >= 1 && L <= 16);
    const auto rowne = [&]<class T>(T) {
        T a, b, c, d;
        std::memcpy(&a, p, sizeof(T));
        std::memcpy(&b, nazwa, sizeof(T));
        std::memcpy(&c, p + L - sizeof(T), sizeof(T));
        std::memcpy(&d, nazwa + L - sizeof(T), sizeof(T));
        return a == b && c == d;
    };
    if constexpr (L >= 8)
        return rowne(std::uint64_t());
    else if constexpr (L >= 4)
        return rowne(std::uint32_t());
    else if constexpr (L >= 2)
        return rowne(std::uint16_t());
    else
        return p[0] == nazwa[0];
}

} // namespace skan_detail

class PodgladDokumentSkaner
{
public:
    enum Wezel {
        Poczatek,       // an element starts: nazwa(), atrybut(); a self-closing one then ends
        Koniec,         // an element ends: nazwa(); after the document element's end, no more
        Tekst,          // a text node: surowy(), zwykly(), rodzaj()
        Nieobslugiwany, // a document the scanner does not read, or no document
    };
    // How a piece of the document becomes text.
    enum Rodzaj { wTekscie, wCData, wAtrybucie };
    struct Atrybut
    {
        QByteArrayView nazwa;
        QByteArrayView surowy; // between the quotes
        bool zwykly = true;    // the bytes are the value (nothing to resolve or normalise)
    };
    static constexpr int kMaksGlebokosc = 64; // a document nested deeper is not handled
    static constexpr int kMaksAtrybutow = 16; // an element with more is not handled

    // The bytes must outlive the scanner and the views it gives.
    explicit PodgladDokumentSkaner(QByteArrayView xml)
        : m_p(xml.data())
        , m_e(xml.data() + xml.size())
    {}

    Wezel nastepny();

    QByteArrayView nazwa() const { return QByteArrayView(m_nazwaP, m_nazwaN); }
    // An attribute as the server writes it: its name between one space and `="`, as a block of 16
    // bytes of which the first n (4 to 15) are ` NAME="`.
    struct AtrybutOczekiwany
    {
        char tekst[16];
        qsizetype n;
    };
    // An element the caller expects: its name's n bytes (1 to 15, a name with no prefix) at the
    // start of a block of 16, zero-padded, and the attributes it usually has, in their order
    // (each a name with no prefix, not beginning with "xmlns", none of them twice).
    struct Oczekiwany
    {
        char nazwa[16];
        qsizetype n;
        AtrybutOczekiwany atrybuty[3];
        int liczbaAtrybutow;
    };
    // The element the caller expects to start next (none for nullptr), kept by the caller for as
    // long as it expects it: a start tag of that name is read without searching for its name's
    // end, and oczekiwany() then says so; the attributes that follow it in their form and order
    // are read without searching for their names' ends either. Any other tag, and the attributes
    // behind the first other one, are read as always.
    void oczekuj(const Oczekiwany *o) { m_oczekiwanyP = o; }
    bool oczekiwany() const { return m_oczekiwany; }
    // The attribute of the element just started; nullptr when it has none of that name.
    const Atrybut *atrybut(QByteArrayView nazwa) const
    {
        return szukajAtrybutu(nazwa.data(), nazwa.size());
    }
    template<std::size_t N>
    const Atrybut *atrybut(const char (&nazwa)[N]) const
    {
        if constexpr (N - 1 >= 1 && N - 1 <= 16) {
            for (int i = 0; i < m_liczbaAtrybutow; ++i) {
                const Atrybut &a = m_atrybuty[i];
                if (a.nazwa.size() == qsizetype(N - 1)
                    && skan_detail::rowneStale<N - 1>(a.nazwa.data(), nazwa))
                    return &a;
            }
            return nullptr;
        } else {
            return szukajAtrybutu(nazwa, qsizetype(N - 1));
        }
    }
    QByteArrayView surowy() const { return QByteArrayView(m_surowyP, m_surowyN); }
    bool zwykly() const { return m_zwykly; }
    Rodzaj rodzaj() const { return m_cdata ? wCData : wTekscie; }

    // Appends the text a piece (of a node or an attribute value the scanner passed) stands for,
    // as UTF-8: entities and references resolved, line ends and whitespace as the reader gives.
    static void DodajTekst(QByteArrayView surowy, Rodzaj rodzaj, QByteArray &cel);

private:
    static constexpr std::uint8_t skNazwaPoczatek = skan_detail::skNazwaPoczatek;
    static constexpr std::uint8_t skNazwa = skan_detail::skNazwa;
    static constexpr std::uint8_t skSpacja = skan_detail::skSpacja;
    static std::uint8_t klasa(char c) { return skan_detail::kKlasy.k[std::uint8_t(c)]; }
    // Behind the whitespace at `p`. Every whitespace byte lies at or below the space, so the
    // byte that usually follows (a name, '=', a quote, '>') is told apart by one compare rather
    // than looked up in the table first.
    static const char *spacje(const char *p, const char *e)
    {
        while (p < e && std::uint8_t(*p) <= 0x20 && (klasa(*p) & skSpacja))
            ++p;
        return p;
    }

    Wezel nie()
    {
        m_stan = sKoniec;
        return Nieobslugiwany;
    }
    Wezel nastepnyPoza(); // the prolog and the end of the document
    bool prolog();
    bool deklaracja();
    bool komentarz();
    bool cdata();
    bool reszta();
    bool znacznikPoczatku();
    bool znacznikKonca();
    // the text from m_p, whose bytes up to `od` are plain
    bool tekst(const char *od);
    // The text from m_p to `k` (not CDATA), read: the scanner then stands on `k`.
    void tekstDo(const char *k, bool zwykly)
    {
        m_surowyP = m_p;
        m_surowyN = k - m_p;
        m_zwykly = zwykly;
        m_cdata = false;
        m_p = k;
    }
    // The usual forms, where eighteen bytes or more are left, read at once (anything else as
    // above): a text; on "</", the open element's end tag "</NAME>" (false for another, which
    // znacznikKonca then reads); on '<' and a name, the expected element's start tag.
    Wezel tekstZwykly();
    bool koniecZwykly();
    Wezel poczatekZwykly();
    // The rest of a start tag: behind the expected element's name, or behind a name (and the
    // attributes read), up to its end; then the element is opened.
    bool atrybutyOczekiwanego(const char *nazwa, const char *p);
    bool atrybuty(const char *nazwa, qsizetype nazwaN, const char *p, int liczba);
    bool otworz(const char *nazwa, qsizetype n, const char *p, int liczba);
    bool wartoscAtrybutu(const char *&p, char cudzyslow, Atrybut &a) const;
    Wezel koniecElementu();
    const Atrybut *szukajAtrybutu(const char *nazwa, qsizetype n) const;
    // Entities and references (on the '&'), and characters beyond ASCII (on their first byte):
    // true with `p` behind a whole, allowed one.
    static bool encja(const char *&p, const char *e);
    static bool utf8(const char *&p, const char *e);
    // The same for a character beyond ASCII: one of two bytes (U+0080..U+07FF, every one allowed,
    // the Polish letters among them) passed at once, the longer ones out of line.
    static bool znakUtf8(const char *&p, const char *e)
    {
        const auto b = std::uint8_t(*p);
        if (b >= 0xC2 && b <= 0xDF && e - p >= 2 && (std::uint8_t(p[1]) & 0xC0) == 0x80) {
            p += 2;
            return true;
        }
        return utf8(p, e);
    }

    static bool rowne(const char *a, const char *b, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    const char *m_p;
    const char *m_e;
    // sPusty: in the content, the element just started was self-closing
    enum Stan { sProlog, sTresc, sPusty, sKoniec } m_stan = sProlog;
    bool m_zwykly = true, m_cdata = false;
    int m_glebokosc = 0;
    int m_liczbaAtrybutow = 0;
    // the names of the open elements, outermost first
    const char *m_otwarteP[kMaksGlebokosc];
    qsizetype m_otwarteN[kMaksGlebokosc];
    const char *m_nazwaP = nullptr;
    qsizetype m_nazwaN = 0;
    const char *m_surowyP = nullptr;
    qsizetype m_surowyN = 0;
    const Oczekiwany *m_oczekiwanyP = nullptr;
    bool m_oczekiwany = false; // the element just started has the expected name
    // the attributes of the element just started: only those are ever read, so the array is left
    // uninitialised (a member of an anonymous union is), each made when its attribute is read
    union {
        Atrybut m_atrybuty[kMaksAtrybutow];
    };
};

namespace skan_detail {

// The first byte at or after `p` that may end a run of character data: '<', '&', ']' or a byte
// below 0x20 or of 0x80 and above (tabs and line ends among them: the caller lets them pass).
inline const char *doKoncaTekstu(const char *p, const char *e)
{
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&'), naw = _mm_set1_epi8(']');
    const __m128i spacja = _mm_set1_epi8(0x20);
    while (e - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, naw),
                                                    _mm_cmplt_epi8(v, spacja)));
        const int bity = _mm_movemask_epi8(m);
        if (bity)
            return p + __builtin_ctz(unsigned(bity));
        p += 16;
    }
#endif
    for (; p < e; ++p) {
        const auto c = std::uint8_t(*p);
        if (c == '<' || c == '&' || c == ']' || c < 0x20 || c >= 0x80)
            return p;
    }
    return e;
}

#if defined(__SSE2__)
// The bits of the sixteen bytes at `p` that may end a run of character data, as doKoncaTekstu
// finds them.
inline unsigned maskaTekstu(const char *p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')),
                                                _mm_cmpeq_epi8(v, _mm_set1_epi8('&'))),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(']')),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8(0x20))));
    return unsigned(_mm_movemask_epi8(m));
}

// The same for an attribute value in quotes `q`, as doKoncaWartosci finds them.
inline unsigned maskaWartosci(const char *p, char q)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(q)),
                                                _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
                                   _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8(0x20))));
    return unsigned(_mm_movemask_epi8(m));
}

// Whether the first n (0 to 15) of the sixteen bytes at `a` are those at `b`.
inline bool rowne16(const char *a, const char *b, qsizetype n)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
    const unsigned maska = (1u << n) - 1;
    return (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & maska) == maska;
}
#endif

// The same for an attribute value in quotes `q`: the quote, '<', '&' or a byte below 0x20 or of
// 0x80 and above.
inline const char *doKoncaWartosci(const char *p, const char *e, char q)
{
#if defined(__SSE2__)
    const __m128i cudz = _mm_set1_epi8(q), lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&');
    const __m128i spacja = _mm_set1_epi8(0x20);
    while (e - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cudz),
                                                    _mm_cmpeq_epi8(v, lt)),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, amp),
                                                    _mm_cmplt_epi8(v, spacja)));
        const int bity = _mm_movemask_epi8(m);
        if (bity)
            return p + __builtin_ctz(unsigned(bity));
        p += 16;
    }
#endif
    for (; p < e; ++p) {
        const auto c = std::uint8_t(*p);
        if (c == std::uint8_t(q) || c == '<' || c == '&' || c < 0x20 || c >= 0x80)
            return p;
    }
    return e;
}

// The first byte at or after `p` that cannot continue a name (an ASCII letter or digit, '_', '.'
// or '-'), or e.
inline const char *doKoncaNazwy(const char *p, const char *e)
{
#if defined(__SSE2__)
    // byte compares are signed: every byte of 0x80 and above lies below each range
    const __m128i male = _mm_set1_epi8(0x20), a = _mm_set1_epi8('a' - 1), z = _mm_set1_epi8('z' + 1);
    const __m128i od = _mm_set1_epi8('-' - 1), do_ = _mm_set1_epi8('9' + 1);
    const __m128i ukosnik = _mm_set1_epi8('/'), podkr = _mm_set1_epi8('_');
    while (e - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i l = _mm_or_si128(v, male);
        const __m128i litera = _mm_and_si128(_mm_cmpgt_epi8(l, a), _mm_cmplt_epi8(l, z));
        const __m128i cyfra = _mm_andnot_si128(_mm_cmpeq_epi8(v, ukosnik),
                                               _mm_and_si128(_mm_cmpgt_epi8(v, od),
                                                             _mm_cmplt_epi8(v, do_)));
        const __m128i m = _mm_or_si128(_mm_or_si128(litera, cyfra), _mm_cmpeq_epi8(v, podkr));
        const unsigned bity = ~unsigned(_mm_movemask_epi8(m)) & 0xFFFFu;
        if (bity)
            return p + __builtin_ctz(bity);
        p += 16;
    }
#endif
    while (p < e && (kKlasy.k[std::uint8_t(*p)] & skNazwa))
        ++p;
    return p;
}

// Whether the `n` bytes at `a` and at `b` are equal, both lying before `e`: eight at a time.
inline bool rowneDo(const char *a, const char *b, qsizetype n, const char *e)
{
    std::uint64_t x, y;
    for (; n >= 8; n -= 8, a += 8, b += 8) {
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    if (n == 0)
        return true;
    if (e - a >= 8 && e - b >= 8) {
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        // the first n bytes in memory are the low ones on a little-endian machine
        if constexpr (std::endian::native == std::endian::little)
            return ((x ^ y) & ((std::uint64_t(1) << (8 * n)) - 1)) == 0;
    }
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Whether the `n` bytes at `p` (n of 1 to 15, all before `e`) are the first `n` of the block of
// 16 at `blok`: sixteen bytes compared at once where the document holds them.
inline bool rowneBlokowi(const char *p, const char *e, const char *blok, qsizetype n)
{
#if defined(__SSE2__)
    if (e - p >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(blok));
        const unsigned maska = (1u << n) - 1;
        return (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & maska) == maska;
    }
#endif
    return std::memcmp(p, blok, std::size_t(n)) == 0;
}

} // namespace skan_detail

inline const PodgladDokumentSkaner::Atrybut *
PodgladDokumentSkaner::szukajAtrybutu(const char *nazwa, qsizetype n) const
{
    for (int i = 0; i < m_liczbaAtrybutow; ++i) {
        const Atrybut &a = m_atrybuty[i];
        if (a.nazwa.size() == n && rowne(a.nazwa.data(), nazwa, n))
            return &a;
    }
    return nullptr;
}

// inline in every node loop: a call for each end tag costs about what the end costs
[[gnu::always_inline]] inline PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::koniecElementu()
{
    --m_glebokosc;
    m_nazwaP = m_otwarteP[m_glebokosc];
    m_nazwaN = m_otwarteN[m_glebokosc];
    if (m_glebokosc == 0) {
        if (!reszta())
            return nie();
        m_stan = sKoniec;
    }
    return Koniec;
}

[[gnu::always_inline]] inline PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::nastepny()
{
    if (m_stan != sTresc) [[unlikely]] {
        if (m_stan == sPusty) {
            m_stan = sTresc;
            return koniecElementu();
        }
        return nastepnyPoza();
    }
    for (;;) {
        const char *const p = m_p;
        const qsizetype zostalo = m_e - p;
#if defined(__SSE2__)
        // the usual forms where eighteen bytes or more are left (sixteen behind "</")
        if (zostalo >= 18) [[likely]] {
            if (*p != '<')
                return tekstZwykly();
            if (p[1] == '/') {
                if (koniecZwykly())
                    return koniecElementu();
                return znacznikKonca() ? koniecElementu() : nie();
            }
            if (p[1] != '!')
                return poczatekZwykly();
        } else
#endif
        {
            if (zostalo == 0)
                return nie(); // the document ends inside its element
            if (*p != '<')
                return tekst(p) ? Tekst : nie();
            if (zostalo < 2 || (p[1] != '/' && p[1] != '!'))
                return znacznikPoczatku() ? Poczatek : nie();
            if (p[1] == '/')
                return znacznikKonca() ? koniecElementu() : nie();
        }
        // "<!": a comment or a CDATA section
        if (zostalo >= 4 && p[2] == '-' && p[3] == '-') {
            if (!komentarz())
                return nie();
            continue;
        }
        return cdata() ? Tekst : nie();
    }
}

#if defined(__SSE2__)
[[gnu::always_inline]] inline PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::tekstZwykly()
{
    // a text of at most fifteen plain bytes, the usual value, ends in the first block
    const char *const p = m_p;
    const unsigned bity = skan_detail::maskaTekstu(p);
    if (!bity)
        return tekst(p + 16) ? Tekst : nie();
    const char *const k = p + std::countr_zero(bity);
    if (*k != '<')
        return tekst(k) ? Tekst : nie();
    tekstDo(k, true);
    return Tekst;
}

[[gnu::always_inline]] inline bool PodgladDokumentSkaner::koniecZwykly()
{
    if (m_glebokosc == 0)
        return false;
    // the name and the byte behind it inside the sixteen bytes at q, the open element's name
    // (which lies before q) inside its sixteen
    const char *const q = m_p + 2;
    const qsizetype n = m_otwarteN[m_glebokosc - 1];
    if (n >= 16 || !skan_detail::rowne16(q, m_otwarteP[m_glebokosc - 1], n) || q[n] != '>')
        return false;
    m_p = q + n + 1;
    return true;
}
#endif

// On the '>' (of "/>" when self-closing) of a start tag whose name and `liczba` attributes were
// read.
[[gnu::always_inline]] inline bool PodgladDokumentSkaner::otworz(const char *nazwa, qsizetype n,
                                                                 const char *p, int liczba)
{
    if (m_glebokosc == kMaksGlebokosc)
        return false;
    m_p = p + 1;
    m_nazwaP = nazwa;
    m_nazwaN = n;
    m_otwarteP[m_glebokosc] = nazwa;
    m_otwarteN[m_glebokosc] = n;
    ++m_glebokosc;
    m_liczbaAtrybutow = liczba;
    return true;
}

#if defined(__SSE2__)
[[gnu::always_inline]] inline PodgladDokumentSkaner::Wezel PodgladDokumentSkaner::poczatekZwykly()
{
    // the expected name, whole, compared at once
    const Oczekiwany *const o = m_oczekiwanyP;
    const char *const nazwa = m_p + 1;
    if (o && skan_detail::rowne16(nazwa, o->nazwa, o->n)) {
        const char *const p = nazwa + o->n;
        if (*p == '>') {
            m_oczekiwany = true;
            return otworz(nazwa, o->n, p, 0) ? Poczatek : nie();
        }
        if (!(klasa(*p) & skNazwa)) {
            m_oczekiwany = true;
            return atrybutyOczekiwanego(nazwa, p) ? Poczatek : nie();
        }
    }
    return znacznikPoczatku() ? Poczatek : nie();
}
#endif

inline bool PodgladDokumentSkaner::tekst(const char *od)
{
    const char *p = od;
    const char *const e = m_e;
    bool zwykly = true;
    for (;;) {
        p = skan_detail::doKoncaTekstu(p, e);
        if (p == e)
            return false;
        const char c = *p;
        if (c == '<')
            break;
        if (c == '&') {
            if (!encja(p, e))
                return false;
            zwykly = false;
            continue;
        }
        if (c == ']') {
            if (e - p >= 3 && p[1] == ']' && p[2] == '>')
                return false;
            ++p;
            continue;
        }
        if (c == '\r') {
            zwykly = false;
            ++p;
            continue;
        }
        if (c == '\t' || c == '\n') {
            ++p;
            continue;
        }
        if (std::uint8_t(c) < 0x80 || !znakUtf8(p, e))
            return false;
    }
    tekstDo(p, zwykly);
    return true;
}

inline bool PodgladDokumentSkaner::wartoscAtrybutu(const char *&wy, char q, Atrybut &a) const
{
    // on the byte behind the opening quote
    const char *const e = m_e;
    const char *const od = wy;
    const char *p = od;
    bool zwykly = true;
    for (;;) {
        p = skan_detail::doKoncaWartosci(p, e, q);
        if (p == e)
            return false;
        const char c = *p;
        if (c == q)
            break;
        if (c == '<')
            return false;
        if (c == '&') {
            if (!encja(p, e))
                return false;
            zwykly = false;
            continue;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            zwykly = false;
            ++p;
            continue;
        }
        if (std::uint8_t(c) < 0x80 || !znakUtf8(p, e))
            return false;
    }
    a.surowy = QByteArrayView(od, p - od);
    a.zwykly = zwykly;
    wy = p + 1;
    return true;
}

inline bool PodgladDokumentSkaner::znacznikPoczatku()
{
    // on '<' followed by a name
    const char *const e = m_e;
    const char *p = m_p + 1;
    const char *const nazwa = p;
    // the expected name, whole: its bytes and then a byte no name continues with
    const Oczekiwany *const ocz = m_oczekiwanyP;
    m_oczekiwany = ocz && e - p > ocz->n && skan_detail::rowneBlokowi(p, e, ocz->nazwa, ocz->n)
                   && !(klasa(p[ocz->n]) & skNazwa);
    if (m_oczekiwany) {
        p += ocz->n;
        if (*p == '>')
            return otworz(nazwa, ocz->n, p, 0);
        return atrybutyOczekiwanego(nazwa, p);
    }
    if (p == e || !(klasa(*p) & skNazwaPoczatek))
        return false;
    p = skan_detail::doKoncaNazwy(p, e);
    // most elements have no attributes: their '>' follows the name, compared at once rather
    // than looked up among the whitespace first
    if (p < e && *p == '>')
        return otworz(nazwa, p - nazwa, p, 0);
    return atrybuty(nazwa, p - nazwa, p, 0);
}

inline bool PodgladDokumentSkaner::atrybutyOczekiwanego(const char *nazwa, const char *p)
{
    // behind the expected element's name, on a byte inside the document that continues no name:
    // the expected attributes in their form, one space, the name (which starts with a letter and
    // is none of the others, nor xmlns), '=' and the double quote; the rest of the tag is read
    // by the general loop
    const char *const e = m_e;
    const Oczekiwany *const ocz = m_oczekiwanyP;
    const qsizetype nazwaN = p - nazwa;
    int liczba = 0;
    for (int i = 0; i < ocz->liczbaAtrybutow; ++i) {
        const AtrybutOczekiwany &o = ocz->atrybuty[i];
        if (e - p <= o.n || !skan_detail::rowneBlokowi(p, e, o.tekst, o.n))
            break;
        const char *v = p + o.n;
#if defined(__SSE2__)
        // the usual value, plain bytes whose quote is among the sixteen bytes behind the
        // opening one, made at once
        if (e - v >= 16) {
            const unsigned bity = skan_detail::maskaWartosci(v, '"');
            const qsizetype n = std::countr_zero(bity);
            if (bity && v[n] == '"') {
                new (&m_atrybuty[liczba])
                        Atrybut{QByteArrayView(p + 1, o.n - 3), QByteArrayView(v, n), true};
                ++liczba;
                p = v + n + 1;
                continue;
            }
        }
#endif
        Atrybut *at = new (&m_atrybuty[liczba]) Atrybut;
        if (!wartoscAtrybutu(v, '"', *at))
            return false;
        at->nazwa = QByteArrayView(p + 1, o.n - 3);
        ++liczba;
        p = v;
    }
    // the usual end behind them, '>' or "/>"
    if (p < e && *p == '>')
        return otworz(nazwa, nazwaN, p, liczba);
    if (e - p >= 2 && p[0] == '/' && p[1] == '>') {
        m_stan = sPusty;
        return otworz(nazwa, nazwaN, p + 1, liczba);
    }
    return atrybuty(nazwa, nazwaN, p, liczba);
}

inline bool PodgladDokumentSkaner::atrybuty(const char *nazwa, qsizetype nazwaN, const char *p,
                                            int liczba)
{
    // behind the name or the last attribute read
    const char *const e = m_e;
    for (;;) {
        const char *s = p;
        // one space, the usual separator, is passed without a branch
        if (p < e)
            p += *p == ' ';
        p = spacje(p, e);
        if (p == e)
            return false;
        if (*p == '>' || *p == '/') {
            if (*p == '/') {
                if (e - p < 2 || p[1] != '>')
                    return false;
                m_stan = sPusty;
                ++p;
            }
            return otworz(nazwa, nazwaN, p, liczba);
        }
        // attributes stand apart; names with a prefix and namespace declarations are not handled
        if (p == s || !(klasa(*p) & skNazwaPoczatek))
            return false;
        if (liczba == kMaksAtrybutow)
            return false;
        const char *const n = p;
        p = skan_detail::doKoncaNazwy(p, e);
        const qsizetype nn = p - n;
        if (nn >= 5 && rowne(n, "xmlns", 5))
            return false;
        for (int i = 0; i < liczba; ++i)
            if (m_atrybuty[i].nazwa.size() == nn && rowne(m_atrybuty[i].nazwa.data(), n, nn))
                return false;
        p = spacje(p, e);
        if (p == e || *p != '=')
            return false;
        p = spacje(p + 1, e);
        if (p == e || (*p != '"' && *p != '\''))
            return false;
        Atrybut *at = new (&m_atrybuty[liczba]) Atrybut;
        const char q = *p++;
        if (!wartoscAtrybutu(p, q, *at))
            return false;
        at->nazwa = QByteArrayView(n, nn);
        ++liczba;
    }
}

inline bool PodgladDokumentSkaner::znacznikKonca()
{
    // on "</": the name must be the open element's, whole
    if (m_glebokosc == 0)
        return false;
    const char *const e = m_e;
    const char *const otwarty = m_otwarteP[m_glebokosc - 1];
    const qsizetype n = m_otwarteN[m_glebokosc - 1];
    const char *p = m_p + 2;
    if (e - p < n || !skan_detail::rowneDo(p, otwarty, n, e))
        return false;
    p += n;
    // the usual end, "</name>"
    if (p < e && *p == '>') {
        m_p = p + 1;
        return true;
    }
    if (p < e && (klasa(*p) & skNazwa))
        return false;
    p = spacje(p, e);
    if (p == e || *p != '>')
        return false;
    m_p = p + 1;
    return true;
}

} // namespace NW_ZleceniaPodglad
