#include "messaging/KsiazkaSMS.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A text of 1 to 17 digits as one integer, its value and its length (two such texts are equal
// exactly when their keys are); 0 for any other text.
std::uint64_t kluczNumeru(const QString &t)
{
    const qsizetype n = t.size();
    if (n == 0 || n > 17)
        return 0;
    const QChar *p = t.constData();
    std::uint64_t v = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n >= 9 && n <= 16) {
        // the first eight characters and the last eight (which overlap them), one in each
        // 16-bit lane, both checked as below; the lanes of the last eight that repeat the first
        // eight are zeroed, so their value is that of the characters after the first eight
        const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + n - 8));
        const __m128i d0 = _mm_sub_epi16(x0, _mm_set1_epi16('0'));
        const __m128i d1 = _mm_sub_epi16(x1, _mm_set1_epi16('0'));
        // a lane less '0' above 9 as an unsigned number is no digit (a character below '0'
        // wraps round to a large one)
        const __m128i dziewiec = _mm_set1_epi16(9);
        const __m128i zle = _mm_or_si128(_mm_subs_epu16(d0, dziewiec), _mm_subs_epu16(d1, dziewiec));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(zle, _mm_setzero_si128())) != 0xFFFF)
            return 0;
        // lane j of the last eight repeats a first character when j < 16 - n
        alignas(16) static constexpr std::uint16_t kPowtorzone[8][8] = {
                {0, 0, 0, 0, 0, 0, 0, 0},
                {0xFFFF, 0, 0, 0, 0, 0, 0, 0},
                {0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0},
                {0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0},
                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0},
                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0},
                {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0}};
        const __m128i powtorzone
                = _mm_load_si128(reinterpret_cast<const __m128i *>(kPowtorzone[16 - n]));
        const __m128i d1bez = _mm_andnot_si128(powtorzone, d1);
        const __m128i mnozniki = _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1);
        const __m128i pary
                = _mm_packs_epi32(_mm_madd_epi16(d0, mnozniki), _mm_madd_epi16(d1bez, mnozniki));
        const __m128i czworki
                = _mm_madd_epi16(pary, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
        // the fours (at most 9999 each) joined in eights: the first eight digits' value and
        // that of the others
        const __m128i osemki = _mm_madd_epi16(
                _mm_packs_epi32(czworki, czworki),
                _mm_setr_epi16(10000, 1, 10000, 1, 10000, 1, 10000, 1));
        static constexpr std::uint64_t kPotegi[9]
                = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        const auto pierwsze = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(osemki)));
        const auto reszta = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(osemki, 4))));
        return ((pierwsze * kPotegi[n - 8] + reszta) << 5) | std::uint64_t(n);
    }
    // eight characters at a time, one in each 16-bit lane: each lane less '0' must be 0 to 9;
    // the digits joined in pairs, the pairs in fours, the fours in eights
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const __m128i d = _mm_sub_epi16(x, _mm_set1_epi16('0'));
        const __m128i zle = _mm_or_si128(_mm_cmpgt_epi16(d, _mm_set1_epi16(9)),
                                         _mm_cmplt_epi16(d, _mm_setzero_si128()));
        if (_mm_movemask_epi8(zle) != 0)
            return 0;
        const __m128i pary = _mm_madd_epi16(d, _mm_setr_epi16(10, 1, 10, 1, 10, 1, 10, 1));
        const __m128i czworki = _mm_madd_epi16(_mm_packs_epi32(pary, pary),
                                               _mm_setr_epi16(100, 1, 100, 1, 100, 1, 100, 1));
        const auto pierwsze = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(czworki)));
        const auto drugie = std::uint64_t(std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(czworki, 4))));
        v = v * 100000000 + pierwsze * 10000 + drugie;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // four characters at a time, one in each 16 bits of an integer, the first lowest: each
        // must be 0x30 to 0x39; their digits joined in pairs, then the pairs
        for (; i + 4 <= n; i += 4) {
            std::uint64_t x;
            std::memcpy(&x, p + i, sizeof x);
            const std::uint64_t cyfry = x & 0x000F000F000F000Full;
            if ((x & 0xFFF0FFF0FFF0FFF0ull) != 0x0030003000300030ull
                || ((cyfry + 0x0006000600060006ull) & 0x0010001000100010ull) != 0)
                return 0;
            const std::uint64_t pary = (cyfry * 10 + (cyfry >> 16)) & 0x0000FFFF0000FFFFull;
            v = v * 10000 + (pary & 0xFFFF) * 100 + (pary >> 32);
        }
    }
    for (; i < n; ++i) {
        const unsigned d = unsigned(p[i].unicode()) - unsigned('0');
        if (d > 9)
            return 0;
        v = v * 10 + d;
    }
    return (v << 5) | std::uint64_t(n);
}

// An identity of a text of 9 to 16 digits, cheaper to take than its key: the digits as the
// 4-bit fields of one integer, the places a shorter text leaves holding 0xF (which no digit
// gives, so that the length is told too). Two such texts have the same identity exactly when
// they are equal; 0 for any other text, and for sixteen zeros (a text then told by itself).
inline std::uint64_t tozsamoscNumeru(const QString &t)
{
    const qsizetype n = t.size();
    if (std::size_t(n) - 9 > 7)
        return 0;
    // not null: the text has characters
    const char16_t *p = t.data_ptr().data();
#if defined(__SSE2__)
    // the first eight characters and the last eight (which overlap them) as sixteen bytes: a
    // character above 0xFF becomes 0xFF and one above 0x7FFF becomes 0, neither of them a digit,
    // so that a byte less '0' is 0 to 9 exactly when its character is a digit
    const __m128i bajty
            = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + n - 8)));
    const __m128i cyfry = _mm_sub_epi8(bajty, _mm_set1_epi8('0'));
    if (_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_subs_epu8(cyfry, _mm_set1_epi8(9)), _mm_setzero_si128()))
        != 0xFFFF)
        return 0;
    // byte j of the result holds byte j in its low half and byte 8 + j in its high half
    const __m128i razem = _mm_or_si128(cyfry, _mm_slli_epi64(_mm_srli_si128(cyfry, 8), 4));
    std::uint64_t v;
    _mm_storel_epi64(reinterpret_cast<__m128i *>(&v), razem);
    // of a text of n characters, the bytes 8 to 23 - n of the sixteen repeat the first eight:
    // the high halves of bytes 0 to 15 - n of the result set to 0xF
    static constexpr std::uint64_t kPowtorzone[8]
            = {0x00F0F0F0F0F0F0F0ull, 0x0000F0F0F0F0F0F0ull, 0x000000F0F0F0F0F0ull,
               0x00000000F0F0F0F0ull, 0x0000000000F0F0F0ull, 0x000000000000F0F0ull,
               0x00000000000000F0ull, 0};
    return v | kPowtorzone[n - 9];
#else
    std::uint64_t v = n == 16 ? 0 : ~std::uint64_t(0) << (4 * n);
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned d = unsigned(p[i]) - unsigned('0');
        if (d > 9)
            return 0;
        v |= std::uint64_t(d) << (4 * (n - 1 - i));
    }
    return v;
#endif
}

// The key (kluczNumeru) of a text of n characters, 9 to 16, from its nonzero identity
// (tozsamoscNumeru), without reading the text again: byte j of the identity holds digit j in its
// low half and, from byte 16 - n on, digit n - 8 + j in its high half. Each half's eight bytes
// are joined as eight digits, the first byte the highest (the high halves' filler set to 0
// first, so that the last n - 8 digits come out as their own value).
inline std::uint64_t kluczTozsamosci(std::uint64_t t, qsizetype n)
{
    const auto osiem = [](std::uint64_t b) {
        b = (b * 10 + (b >> 8)) & 0x00FF00FF00FF00FFull;
        b = (b * 100 + (b >> 16)) & 0x0000FFFF0000FFFFull;
        return (b * 10000 + (b >> 32)) & 0xFFFFFFFFull;
    };
    static constexpr std::uint64_t kPotegi[9]
            = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const std::uint64_t pierwsze = osiem(t & 0x0F0F0F0F0F0F0F0Full);
    const std::uint64_t reszta
            = osiem((t >> 4) & 0x0F0F0F0F0F0F0F0Full & (~std::uint64_t(0) << (8 * (16 - n))));
    return ((pierwsze * kPotegi[n - 8] + reszta) << 5) | std::uint64_t(n);
}

// The key of the number Normalizuj gives for a text of 1 to 17 digits given by its key: nine
// digits not starting with "48" get "48" in front.
std::uint64_t kluczPoNormalizacji(std::uint64_t k)
{
    if ((k & 31) != 9)
        return k;
    const std::uint64_t v = k >> 5;
    if (v / 10000000 == 48)
        return k;
    return ((48000000000ull + v) << 5) | 11;
}

// How many lines or numbers ahead a lookup is started, so that the memory reads of several
// overlap.
constexpr std::size_t kWyprzedzenie = 8;

// Steps 0 to n + przed - 1 of a loop whose step j works on items j, j - D, j - 2 * D, ... up to
// j - przed (each a stage of an item a few items behind the one fetched first): krok(j, caly),
// with `caly` for the steps where every stage's item exists (przed <= j < n), so that the body
// of the list runs its stages without checking each one.
template<class Krok>
inline __attribute__((always_inline)) void etapami(std::size_t n, std::size_t przed, Krok &&krok)
{
    std::size_t j = 0;
    for (; j < przed; ++j)
        krok(j, false);
    for (; j < n; ++j)
        krok(j, true);
    for (; j < n + przed; ++j)
        krok(j, false);
}

// Starts fetching a text's characters, its last one too (a short text's characters often cross
// into the next cache line).
void przygotujZnaki(const QString &t)
{
    // without checks: a fetch never faults, not even of an empty or null text's
    const auto p = reinterpret_cast<std::uintptr_t>(t.data_ptr().data());
    __builtin_prefetch(reinterpret_cast<const void *>(p));
    __builtin_prefetch(reinterpret_cast<const void *>(p + 2 * std::uintptr_t(t.size()) - 1));
}

// Starts fetching a text's characters and the count of its shared data just before them.
void przygotujTekst(const QString &t)
{
    const auto p = reinterpret_cast<std::uintptr_t>(t.constData());
    __builtin_prefetch(reinterpret_cast<const void *>(p - 16));
    przygotujZnaki(t);
}

// Where a key's search starts in an open-addressing table of 2^(64 - przesuniecie) slots: the
// top bits of its product with the golden ratio's constant, which depend on all of its bits, so
// that keys one step apart (numbers differing in their last digits) and identities whose varying
// digits lie anywhere in them spread evenly.
std::size_t indeksKlucza(std::uint64_t k, unsigned przesuniecie)
{
    return std::size_t((k * 0x9E3779B97F4A7C15ull) >> przesuniecie);
}

// The shift of indeksKlucza for a table of `rozmiar` slots (a power of two).
unsigned przesuniecieTablicy(std::size_t rozmiar)
{
    return unsigned(64 - std::countr_zero(rozmiar));
}

// The slot of a key in an open-addressing table of a power-of-two size: its own, or the empty
// one where it belongs (key 0 marks an empty slot).
// The slots given by their first, their count less one and the shift of their count.
template<class Miejsce>
Miejsce &miejsceKlucza(Miejsce *miejsca, std::size_t maska, unsigned przesuniecie, std::uint64_t k)
{
    std::size_t i = indeksKlucza(k, przesuniecie);
    while (miejsca[i].first != 0 && miejsca[i].first != k)
        i = (i + 1) & maska;
    return miejsca[i];
}

template<class Miejsca>
auto &miejsceKlucza(Miejsca &miejsca, std::uint64_t k)
{
    return miejsceKlucza(miejsca.data(), miejsca.size() - 1, przesuniecieTablicy(miejsca.size()),
                         k);
}

// A slot of the rebuild's open-addressing tables, which the thread keeps between rebuilds: a
// key, its id and the rebuild that set them (a slot set by an earlier rebuild is empty), so that
// a rebuild starts without filling its tables again.
struct TMiejscePrzebiegu
{
    std::uint64_t first;
    int second;
    std::uint32_t przebieg;
};

// Such a table and the count of the rebuild using it (slots of count 0 never set).
struct TTablicaPrzebiegow
{
    std::vector<TMiejscePrzebiegu> miejsca;
    std::uint32_t przebieg = 0;
    // A new rebuild's table of `rozmiar` slots, all of them empty: the count moved on, the slots
    // filled again only when their number changes or the count would wrap round.
    void Nowa(std::size_t rozmiar)
    {
        if (miejsca.size() != rozmiar || przebieg == UINT32_MAX) {
            miejsca.assign(rozmiar, {0, -1, 0});
            przebieg = 0;
        }
        ++przebieg;
    }
    // The table doubled, each slot of this rebuild placed again at the first free slot from the
    // one `poczatek(key, slots)` gives as where its key's search starts (free, not the key's own:
    // a table of hashes may hold one hash more than once).
    template<class Poczatek>
    void Podwoj(Poczatek poczatek)
    {
        std::vector<TMiejscePrzebiegu> stare(2 * miejsca.size(), {0, -1, 0});
        stare.swap(miejsca);
        const std::size_t maska = miejsca.size() - 1;
        for (const TMiejscePrzebiegu &m : stare) {
            if (m.przebieg != przebieg)
                continue;
            std::size_t i = poczatek(m.first, miejsca.size());
            while (miejsca[i].przebieg == przebieg)
                i = (i + 1) & maska;
            miejsca[i] = m;
        }
    }
};

// The slot of a key in such a table, searched from slot m on (where the key's search starts, or
// a slot before the key's own on that search): its own, or the empty one where it belongs,
// `przebieg` being the count of the rebuild.
inline TMiejscePrzebiegu *miejscePrzebiegu(TMiejscePrzebiegu *miejsca, std::size_t maska,
                                           TMiejscePrzebiegu *m, std::uint64_t k,
                                           std::uint32_t przebieg)
{
    while (m->przebieg == przebieg && m->first != k)
        m = miejsca + ((std::size_t(m - miejsca) + 1) & maska);
    return m;
}

// A name's code-page text, as the tree's order compares names: a text of ASCII only is its own.
QByteArray bajtyNazwy(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() >= 0x80)
            return velmo::toCp1250(t);
    return t.toLatin1();
}

// The first 16 bytes of a text as two integers, the first byte highest (zero bytes after a
// shorter text).
void pierwszeBajty(const unsigned char *p, std::size_t n, std::uint64_t &a, std::uint64_t &b)
{
    unsigned char pierwsze[16] = {};
    if (n)
        std::memcpy(pierwsze, p, std::min<std::size_t>(n, 16));
    a = 0;
    b = 0;
    for (int j = 0; j < 8; ++j) {
        a = (a << 8) | pierwsze[j];
        b = (b << 8) | pierwsze[8 + j];
    }
}

// The size of a table kept at most three quarters full for `ile` keys.
std::size_t rozmiarTablicy(std::size_t ile)
{
    std::size_t n = 64;
    while (3 * n < 4 * ile)
        n *= 2;
    return n;
}

} // namespace

QString TKsiazkaSMS::Normalizuj(const QString &numer)
{
    // the program's one rule (Robocze::NumerTelefonu); an ASCII text, nearly always, is its own
    // code-page text, so the cheap Latin-1 conversion serves it
    for (const QChar c : numer)
        if (c.unicode() >= 0x80)
            return velmo::fromCp1250(Robocze::NumerTelefonu(velmo::toCp1250(numer)));
    return QString::fromLatin1(Robocze::NumerTelefonu(numer.toLatin1()));
}

void TKsiazkaSMS::Zbuduj(const TOBXML_Pojazdy *pojazdy, const TOBXML_Kierowcy *kierowcy)
{
    m_indeks.clear();
    m_kontakty.clear();
    if (pojazdy) {
        for (const auto &p : pojazdy->Rekordy) {
            if (p->TK1.isEmpty())
                continue;
            auto k = std::make_unique<TRekKontakt>();
            k->Numer = Normalizuj(p->TK1).left(KomSMS::TRekEkran::kNumer);
            k->Nazwa = p->NAZWA.left(KomSMS::TRekEkran::kNazwa);
            k->Zrodlo = 2;
            m_kontakty.push_back(std::move(k));
        }
    }
    zbudujIndeks();
    if (kierowcy) {
        for (const auto &d : kierowcy->Rekordy) {
            if (d->S_T1.isEmpty())
                continue;
            const QString numer = Normalizuj(d->S_T1).left(KomSMS::TRekEkran::kNumer);
            if (auto *k = const_cast<TRekKontakt *>(szukaj(numer))) {
                k->Nazwa = d->S_NZ.left(KomSMS::TRekEkran::kNazwa);
                k->Zrodlo = 1;
            } else {
                auto n = std::make_unique<TRekKontakt>();
                n->Numer = numer;
                n->Nazwa = d->S_NZ.left(KomSMS::TRekEkran::kNazwa);
                n->Zrodlo = 1;
                m_kontakty.push_back(std::move(n));
            }
        }
    }
    zbudujIndeks();
}

void TKsiazkaSMS::ZbudujZPlikow(const QString &folder)
{
    TOBXML_Pojazdy pojazdy(nullptr, folder);
    pojazdy.Wczytaj();
    TOBXML_Kierowcy kierowcy(nullptr, folder);
    kierowcy.WczytajINapraw();
    Zbuduj(&pojazdy, &kierowcy);
}

void TKsiazkaSMS::zbudujIndeks()
{
    // what every showing of the panel would otherwise take again from each name
    for (const auto &k : m_kontakty) {
        k->SkrotNazwy = KomSMS::TIndeksWezlowSMS::Skrot(k->Nazwa);
        k->BajtyNazwy = bajtyNazwy(k->Nazwa);
        pierwszeBajty(reinterpret_cast<const unsigned char *>(k->BajtyNazwy.constData()),
                      std::size_t(k->BajtyNazwy.size()), k->KluczNazwyA, k->KluczNazwyB);
    }
    // the names' places in byte order, a shorter text before the longer one it begins
    std::vector<TRekKontakt *> porzadek;
    porzadek.reserve(m_kontakty.size());
    for (const auto &k : m_kontakty)
        porzadek.push_back(k.get());
    const auto mniejszy = [](const TRekKontakt *x, const TRekKontakt *y) {
        if (x->KluczNazwyA != y->KluczNazwyA)
            return x->KluczNazwyA < y->KluczNazwyA;
        if (x->KluczNazwyB != y->KluczNazwyB)
            return x->KluczNazwyB < y->KluczNazwyB;
        const QByteArray &a = x->BajtyNazwy, &b = y->BajtyNazwy;
        const int c = std::memcmp(a.constData(), b.constData(),
                                  std::size_t(std::min(a.size(), b.size())));
        return c != 0 ? c < 0 : a.size() < b.size();
    };
    std::sort(porzadek.begin(), porzadek.end(), mniejszy);
    for (std::size_t r = 0; r < porzadek.size(); ++r)
        porzadek[r]->RangaNazwy = r > 0 && !mniejszy(porzadek[r - 1], porzadek[r])
                                          ? porzadek[r - 1]->RangaNazwy
                                          : std::uint32_t(r);
    // of the entries of one number the first in list order is the one found
    m_indeks.clear();
    m_indeks.reserve(qsizetype(m_kontakty.size()));
    for (auto it = m_kontakty.rbegin(); it != m_kontakty.rend(); ++it)
        m_indeks.insert((*it)->Numer, it->get());
    // numbers of 1 to 17 digits once more by their integer keys
    m_cyfrowe.assign(rozmiarTablicy(m_kontakty.size()), {0, nullptr});
    for (const auto &k : m_kontakty)
        if (const std::uint64_t klucz = kluczNumeru(k->Numer)) {
            auto &m = miejsceKlucza(m_cyfrowe, klucz);
            if (m.first == 0)
                m = {klucz, k.get()};
        }
}

const TRekKontakt *TKsiazkaSMS::szukaj(const QString &numer) const
{
    return m_indeks.value(numer, nullptr);
}

const TRekKontakt *TKsiazkaSMS::ZnajdzKontakt(const QString &tekst) const
{
    // a text of digits only normalises to digits only: found by its key without a text made
    if (const std::uint64_t k = kluczNumeru(tekst)) {
        if (m_cyfrowe.empty())
            return nullptr;
        return miejsceKlucza(m_cyfrowe, kluczPoNormalizacji(k)).second;
    }
    return szukaj(Normalizuj(tekst));
}

void TKsiazkaSMS::ZnajdzKontakty(const std::vector<const QString *> &teksty,
                                 std::vector<const TRekKontakt *> &kontakty,
                                 const std::vector<std::uint64_t> *podane) const
{
    ZnajdzKontakty(teksty.data(), teksty.size(), kontakty,
                   podane && podane->size() == teksty.size() ? podane->data() : nullptr);
}

void TKsiazkaSMS::ZnajdzKontakty(const QString *const *t, std::size_t n,
                                 std::vector<const TRekKontakt *> &kontakty,
                                 const std::uint64_t *dane) const
{
    // three stages a few texts apart: the text's characters fetched (unless its key is given),
    // its key taken and its slot fetched, the entry found
    constexpr std::size_t D = kWyprzedzenie;
    // every element of both written below; the keys kept by the thread between calls, so that a
    // long list touches no fresh memory
    kontakty.resize(n);
    thread_local std::vector<std::uint64_t> klucze;
    klucze.resize(n);
    // read once: a store of an entry found could otherwise make the vectors' fields be read again
    const TRekKontakt **const wynik = kontakty.data();
    std::uint64_t *const kl = klucze.data();
    const auto *const tablica = m_cyfrowe.data();
    const bool bezTablicy = m_cyfrowe.empty();
    const std::size_t maska = m_cyfrowe.size() - 1;
    const unsigned przesuniecie = bezTablicy ? 63 : przesuniecieTablicy(m_cyfrowe.size());
    // the stages of the texts j, j - D and j - 2 * D; `caly` when all three texts exist, so that
    // the body of the list is read without checking each stage
    auto krok = [&](std::size_t j, bool caly) __attribute__((always_inline)) {
        if ((caly || j < n) && !(dane && dane[j]))
            __builtin_prefetch(t[j]->constData());
        if (caly || (j >= D && j - D < n)) {
            const std::size_t i = j - D;
            const std::uint64_t k = dane ? dane[i] : kluczNumeru(*t[i]);
            kl[i] = k ? kluczPoNormalizacji(k) : 0;
            if (k && !bezTablicy)
                __builtin_prefetch(&tablica[indeksKlucza(kl[i], przesuniecie)]);
        }
        if (caly || (j >= 2 * D && j - 2 * D < n)) {
            const std::size_t i = j - 2 * D;
            if (!kl[i])
                wynik[i] = szukaj(Normalizuj(*t[i]));
            else
                wynik[i] = bezTablicy ? nullptr
                                      : miejsceKlucza(tablica, maska, przesuniecie, kl[i]).second;
        }
    };
    etapami(n, 2 * D, krok);
}

QString TKsiazkaSMS::NazwaDlaNumeru(const QString &tekst) const
{
    const TRekKontakt *k = ZnajdzKontakt(tekst);
    return k ? k->Nazwa : tekst;
}

QString TKsiazkaSMS::NumerDlaNazwy(const QString &nazwa) const
{
    for (const auto &k : m_kontakty)
        if (k->Nazwa == nazwa)
            return k->Numer;
    return nazwa;
}

namespace KomSMS {

namespace {

// The blocks of tree lines the thread's trees let go of, for its next ones; at most kZapasBlokow.
constexpr std::size_t kZapasBlokow = 64;

// The nodes' table and the index's buffers of the last tree the thread dropped, empty.
struct TZapasBlokow
{
    std::vector<std::unique_ptr<TLiniaDrzewaSMS[]>> bloki;
    std::vector<TWezelSMS> wezly;
    std::vector<TIndeksWezlowSMS::TWpis> wpisy;
    std::vector<char16_t> znaki; // its size being its room, as the index keeps it
    std::vector<std::pair<std::uint64_t, std::uint32_t>> miejsca;
    std::vector<std::uint64_t> bezMiejsc;
    ~TZapasBlokow();
};

// Set when the thread's store is gone at its end: a tree dropped later frees its blocks.
thread_local bool zapasBlokowZniszczony = false;

TZapasBlokow::~TZapasBlokow()
{
    zapasBlokowZniszczony = true;
}

TZapasBlokow *zapasBlokow()
{
    if (zapasBlokowZniszczony)
        return nullptr;
    thread_local TZapasBlokow z;
    return &z;
}

// The larger of a buffer and the store's, emptied, into the store.
template<class V>
void zachowajBufor(V &v, V &zapas)
{
    v.clear();
    if (v.capacity() > zapas.capacity())
        v.swap(zapas);
}

// The store's buffer, empty, when it is larger than an empty `v`'s.
template<class V>
void wezBufor(V &v, V &zapas)
{
    if (v.empty() && zapas.capacity() > v.capacity())
        v.swap(zapas);
    zapas.clear();
}

} // namespace

std::uint64_t TIndeksWezlowSMS::Skrot(QStringView nazwa)
{
    return std::uint64_t(qHash(nazwa, 0)) | (1ull << 63);
}

void TIndeksWezlowSMS::ustawMiejsca(std::size_t rozmiar)
{
    // the filled slots of the old table, with their hashes, into the new one
    std::vector<std::pair<std::uint64_t, std::uint32_t>> stare(rozmiar, {0, 0});
    stare.swap(m_miejsca);
    const std::size_t maska = rozmiar - 1;
    for (const auto &m : stare) {
        if (m.first == 0)
            continue;
        std::size_t i = std::size_t(m.first) & maska;
        while (m_miejsca[i].first != 0)
            i = (i + 1) & maska;
        m_miejsca[i] = m;
    }
}

void TIndeksWezlowSMS::OddajPamiec()
{
    if (TZapasBlokow *z = zapasBlokow()) {
        zachowajBufor(m_wpisy, z->wpisy);
        // the characters' buffer with its size, which is its room
        if (m_znaki.size() > z->znaki.size())
            m_znaki.swap(z->znaki);
        zachowajBufor(m_miejsca, z->miejsca);
        zachowajBufor(m_bezMiejsc, z->bezMiejsc);
    }
    clear();
}

void TIndeksWezlowSMS::RezerwujWpisy(std::size_t ile)
{
    if (m_wpisy.empty()) {
        if (TZapasBlokow *z = zapasBlokow()) {
            wezBufor(m_wpisy, z->wpisy);
            wezZnaki(z->znaki);
            wezBufor(m_bezMiejsc, z->bezMiejsc);
        }
    }
    m_wpisy.reserve(ile);
    rezerwujZnaki(16 * ile);
    m_bezMiejsc.reserve(ile);
}

void TIndeksWezlowSMS::wezZnaki(std::vector<char16_t> &zapas)
{
    if (m_ileZnakow == 0 && zapas.size() > m_znaki.size())
        m_znaki.swap(zapas);
}

void TIndeksWezlowSMS::rezerwujZnaki(std::size_t ile)
{
    if (m_znaki.size() - m_ileZnakow < ile)
        m_znaki.resize(m_ileZnakow + ile);
}

void TIndeksWezlowSMS::miejsceNaZnaki(std::size_t n)
{
    m_znaki.resize(std::max({2 * m_znaki.size(), m_ileZnakow + n, std::size_t(64)}));
}

void TIndeksWezlowSMS::umiescDopisane()
{
    const std::size_t maska = m_miejsca.size() - 1;
    const std::size_t od = m_wpisy.size() - m_bezMiejsc.size();
    for (std::size_t k = 0; k < m_bezMiejsc.size(); ++k) {
        const std::uint64_t h = m_bezMiejsc[k];
        std::size_t i = std::size_t(h) & maska;
        while (m_miejsca[i].first != 0)
            i = (i + 1) & maska;
        m_miejsca[i] = {h, std::uint32_t(od + k)};
    }
    m_bezMiejsc.clear();
}

void TIndeksWezlowSMS::Rezerwuj(std::size_t ile)
{
    if (m_wpisy.empty()) {
        if (TZapasBlokow *z = zapasBlokow()) {
            wezBufor(m_wpisy, z->wpisy);
            wezZnaki(z->znaki);
            if (m_miejsca.empty() && z->miejsca.capacity() >= rozmiarTablicy(ile)) {
                m_miejsca.swap(z->miejsca);
                m_miejsca.assign(rozmiarTablicy(ile), {0, 0});
            }
        }
    }
    m_wpisy.reserve(ile);
    rezerwujZnaki(16 * ile);
    if (rozmiarTablicy(ile) > m_miejsca.size())
        ustawMiejsca(rozmiarTablicy(ile));
}

std::size_t TIndeksWezlowSMS::Wezel(const QString &nazwa, std::uint64_t skrot, std::size_t nowy,
                                    bool &byl)
{
    skrot |= 1ull << 63; // a slot of hash 0 is an empty one
    if (4 * (m_wpisy.size() + 1) > 3 * m_miejsca.size())
        ustawMiejsca(rozmiarTablicy(m_wpisy.size() + 1));
    if (!m_bezMiejsc.empty())
        umiescDopisane();
    const std::size_t maska = m_miejsca.size() - 1;
    for (std::size_t i = std::size_t(skrot) & maska;; i = (i + 1) & maska) {
        std::pair<std::uint64_t, std::uint32_t> &m = m_miejsca[i];
        if (m.first == 0) {
            m = {skrot, std::uint32_t(m_wpisy.size())};
            dopiszWpis(nazwa, nowy);
            byl = false;
            return nowy;
        }
        if (m.first == skrot && nazwaWpisu(m_wpisy[m.second]) == QStringView(nazwa)) {
            byl = true;
            return m_wpisy[m.second].wezel;
        }
    }
}

} // namespace KomSMS

namespace KomSMS {

TDrzewoSMS::TDrzewoSMS(TDrzewoSMS &&o) noexcept
    : wezly(std::move(o.wezly))
    , indeks(std::move(o.indeks))
    , tresci(std::move(o.tresci))
    , m_bloki(std::move(o.m_bloki))
    , m_poczatek(std::exchange(o.m_poczatek, nullptr))
    , m_wolne(std::exchange(o.m_wolne, 0))
{
    o.Wyczysc();
}

TDrzewoSMS &TDrzewoSMS::operator=(TDrzewoSMS &&o) noexcept
{
    if (this != &o) {
        Wyczysc();
        wezly = std::move(o.wezly);
        indeks = std::move(o.indeks);
        tresci = std::move(o.tresci);
        m_bloki = std::move(o.m_bloki);
        m_poczatek = std::exchange(o.m_poczatek, nullptr);
        m_wolne = std::exchange(o.m_wolne, 0);
        o.Wyczysc();
    }
    return *this;
}

TDrzewoSMS::~TDrzewoSMS()
{
    oddajBloki();
    if (TZapasBlokow *z = zapasBlokow())
        zachowajBufor(wezly, z->wezly);
    indeks.OddajPamiec();
}

void TDrzewoSMS::Wyczysc()
{
    wezly.clear();
    indeks.clear();
    tresci.clear();
    oddajBloki();
}

void TDrzewoSMS::oddajBloki() noexcept
{
    // the nodes referring to the blocks go first
    wezly.clear();
    if (TZapasBlokow *z = zapasBlokow())
        for (auto &b : m_bloki)
            if (b.second == kBlok && z->bloki.size() < kZapasBlokow)
                z->bloki.push_back(std::move(b.first));
    m_bloki.clear();
    m_poczatek = nullptr;
    m_wolne = 0;
}

void TDrzewoSMS::nowyBlok(std::size_t miejsce)
{
    const std::size_t blok = std::max(kBlok, miejsce);
    TZapasBlokow *z = blok == kBlok ? zapasBlokow() : nullptr;
    if (z && !z->bloki.empty()) {
        m_bloki.emplace_back(std::move(z->bloki.back()), blok);
        z->bloki.pop_back();
    } else {
        m_bloki.emplace_back(std::make_unique<TLiniaDrzewaSMS[]>(blok), blok);
    }
    m_poczatek = m_bloki.back().first.get();
    m_wolne = blok;
}

TLiniaDrzewaSMS *TDrzewoSMS::Wstaw(TWezelSMS &wezel, std::size_t ile)
{
    TLinieWezlaSMS &l = wezel.dzieci;
    const std::size_t bylo = l.m_ile, razem = bylo + ile;
    if (razem > l.m_miejsce) {
        // a new run: as large as needed for a node's first lines, twice that when it grows, so
        // that a node growing line by line moves rarely
        const std::size_t miejsce = bylo ? 2 * razem : razem;
        if (m_bloki.empty() || miejsce > m_wolne)
            nowyBlok(miejsce);
        m_wolne -= miejsce;
        TLiniaDrzewaSMS *const nowe = m_poczatek + m_wolne;
        std::copy(l.m_linie, l.m_linie + bylo, nowe + ile);
        l.m_linie = nowe;
        l.m_miejsce = std::uint32_t(miejsce);
    } else if (bylo) {
        std::move_backward(l.m_linie, l.m_linie + bylo, l.m_linie + razem);
    }
    l.m_ile = std::uint32_t(razem);
    return l.m_linie;
}

} // namespace KomSMS

QString TLiniaDrzewaSMS::Tekst() const
{
    const QString strzalki = Rodzaj == 2 ? QStringLiteral("<<<") : QStringLiteral(">>>");
    return strzalki + QStringLiteral(" [") + QString::fromLatin1(Robocze::DataCzasTekst(Czas))
           + QStringLiteral("] ") + (Tresc ? *Tresc : QString());
}

namespace KomSMS {

namespace {

// What the tree filter took: the lines' indices in its order.
struct TWybor
{
    std::vector<std::uint32_t> wziete;
};

struct TNazwaWyboru;

// What the tree filter hands each name's taken lines to as soon as they are chosen: first told
// of the names in the filter's order with where each one's lines begin in the grouped lines
// (Nazwy: `porzadek` and `ile` + 1 beginnings, the last the end; without them, each name id's
// count of lines), then of a name two and one
// names ahead (Zapowiedz), then given its id and its lines in the filter's order. Nothing by
// default. With PoId, the names are given their lines in the order of their ids instead when
// the lines come grouped by id (the filter then reads one group after another, and the choice it
// returns is empty: the taken lines are only handed over); a name's lines the filter merges from
// the two runs of its group are then written as they are taken: Wolne(id, ile) gives the end of
// room for up to `ile` lines, each taken line is written below the last one (Linia), and
// Zapisane(id, ile) hands the name as many as were written instead of operator().
struct TBezGrup
{
    void Nazwy(const TNazwaWyboru *, const std::size_t *, const std::uint32_t *, std::size_t) const
    {}
    void Zapowiedz(int, int) const {}
    bool PoId() const { return false; }
    void operator()(int, const std::uint32_t *, const std::uint32_t *) const {}
    TLiniaDrzewaSMS *Wolne(int, std::size_t) const { return nullptr; }
    void Linia(TLiniaDrzewaSMS *, std::uint32_t, TDateTime) const {}
    void Zapisane(int, std::size_t) const {}
};

// A name in the tree filter's order: the first 16 bytes of its code-page text as two integers,
// and its id.
struct TNazwaWyboru
{
    std::uint64_t a, b;
    int id;
};

// The working memory of the filter and the rebuild, kept by each thread between calls: what a
// rebuild needs only while it runs keeps its memory for the next one, so that a rebuild over a
// long history neither allocates it again nor touches fresh pages.
struct TPamiecSMS
{
    // the tree filter
    std::vector<unsigned char> bajty;
    std::vector<std::pair<const unsigned char *, std::size_t>> kluczeNazw;
    std::vector<std::size_t> odKlucza, poczatek, wolne;
    std::vector<TNazwaWyboru> porzadek, porzadekBufor, porzadekWpisow;
    std::vector<std::size_t> odRangi;
    std::vector<std::uint32_t> rangi;
    std::vector<std::size_t> odId;
    std::vector<std::uint32_t> miejsce;
    TWybor wybor;
    // ZbudujRozmowe
    std::vector<const QString *> numery;
    TTablicaPrzebiegow nazwyNumerow, idyNazw;
    std::vector<const TRekKontakt *> kontakty;
    std::vector<int> idNumeru;
    std::vector<std::uint64_t> skroty;
    std::vector<std::uint64_t> kluczeNumerow;
    std::vector<std::uint32_t> numerLinii; // of each line, its number; only ever grows
    std::vector<std::uint32_t> liniiNumeru; // of each number, its lines
    std::vector<std::uint32_t> koniecNazwy;
    // DodajNoweDoDrzewa: the names' hashes when the result holds none; the nodes of the names'
    // ids in a first fill
    std::vector<std::uint64_t> skrotyWezlow;
    std::vector<std::uint32_t> wezelId;
};

TPamiecSMS &pamiecSMS()
{
    thread_local TPamiecSMS p;
    return p;
}

// The buffers of the last result a thread let go of, empty, for its next one.
struct TZapasWyniku
{
    TLinieDoDrzewa doDrzewa;
    std::vector<QString> nazwy;
    std::vector<std::uint64_t> skrotyNazw;
    std::vector<std::uint32_t> liczbyNazw;
    std::vector<std::uint32_t> linieNazw;
    std::vector<const TRekKontakt *> kontaktyNazw;
    ~TZapasWyniku();
};

// Set when the thread's store is gone at its end: a result destroyed later frees its memory.
thread_local bool zapasWynikuZniszczony = false;

TZapasWyniku::~TZapasWyniku()
{
    zapasWynikuZniszczony = true;
}

TZapasWyniku &zapasWyniku()
{
    thread_local TZapasWyniku z;
    return z;
}

// The larger of a result's buffer and the store's into the store with its size kept: a buffer
// whose every element the next rebuild writes then takes its size without filling it again.
template<class T>
void zachowajZRozmiarem(std::vector<T> &v, std::vector<T> &zapas)
{
    if (v.capacity() > zapas.capacity())
        v.swap(zapas);
    v.clear();
}

// The store's buffer with the size it had, for a new result that writes every element it keeps.
template<class T>
void wezZRozmiarem(std::vector<T> &v, std::vector<T> &zapas)
{
    if (zapas.capacity() > v.capacity())
        v.swap(zapas);
}

// Whether a span of time near half a day, or outside the range of Robocze::RoznicaMinut, is less
// than 720 minutes as that counts them; out of line, as few lines need the count.
[[gnu::noinline]] bool mlodszaPoMinutach(double a)
{
    return Robocze::RoznicaMinut(a) < 720;
}

// The tree filter over `n` lines given by their name's id (0 to nazwy.size() - 1), kind and
// time: by name in the byte order of its code-page text, newest first within a name (equal
// times in the order given); of each name and kind the first three, later ones up to the
// fifteenth when younger than 720 minutes. The names are sorted once and the lines grouped by a
// counting pass; `przygotuj` starts fetching a line whose kind and time are asked for soon.
// `kontakty`, when given, holds of each name the phone book's entry whose name it is, or null:
// an entry's name has its key in that order from the book. `grupy`, when given with the counts
// `liczby` (the sizes n and nazwy.size()), holds the lines already grouped by name id (each
// name's lines in the order of the ids, the last line first), which the filter then takes
// instead of grouping them itself.
template<class Nazwa, class Rodzaj, class Czas, class Przygotuj, class Grupa = TBezGrup>
const TWybor &
wybierz(std::size_t n, const std::vector<QString> &nazwy, Nazwa nazwa, Rodzaj rodzaj, Czas czas,
        Przygotuj przygotuj, TDateTime teraz, const std::vector<std::uint32_t> *liczby = nullptr,
        const std::vector<const TRekKontakt *> *kontakty = nullptr, Grupa &&grupa = {},
        const std::vector<std::uint32_t> *grupy = nullptr)
{
    TPamiecSMS &pamiec = pamiecSMS();
    const std::size_t ileNazw = nazwy.size();
    if (kontakty && kontakty->size() != ileNazw)
        kontakty = nullptr;
    // the entries, and the thread's vectors below, read through plain pointers, which no store of
    // a byte can make the passes read again
    const TRekKontakt *const *const kontaktyP = kontakty ? kontakty->data() : nullptr;
    const auto kontakt = [kontaktyP](std::size_t i) -> const TRekKontakt * {
        return kontaktyP ? kontaktyP[i] : nullptr;
    };
    struct TKlucz
    {
        const unsigned char *p;
        std::size_t n;
    };
    // One pass over the names: an entry's code-page text, its first 16 bytes and its place in
    // the book's order are taken from the entry (fetched a few names ahead, both cache lines
    // they may lie in), the place kept in `rangi` for the passes below; the code-page texts of
    // the names without an entry go one after another into `bajty` (a text of ASCII only is
    // its own code-page text), their keys taken when `bajty` is complete.
    using TNazwa = TNazwaWyboru;
    std::vector<unsigned char> &bajty = pamiec.bajty;
    bajty.clear();
    bajty.reserve(ileNazw * 16);
    std::vector<std::size_t> &odKlucza = pamiec.odKlucza;
    odKlucza.assign(ileNazw + 1, 0);
    std::vector<std::pair<const unsigned char *, std::size_t>> &teksty = pamiec.kluczeNazw;
    teksty.resize(ileNazw);
    std::vector<TNazwa> &porzadek = pamiec.porzadek;
    porzadek.resize(ileNazw);
    std::vector<std::uint32_t> &rangi = pamiec.rangi;
    rangi.resize(ileNazw);
    std::size_t *const odKluczaP = odKlucza.data();
    std::pair<const unsigned char *, std::size_t> *const tekstyP = teksty.data();
    TNazwa *porzadekP = porzadek.data(); // moves to the other buffer in the entries' sort
    std::uint32_t *const rangiP = rangi.data();
    std::uint32_t najwyzsza = 0;
    std::size_t wpisow = 0;
    std::size_t ileBajtow = 0; // bajty.size(), which only a name without an entry changes
    // an entry takes little work here: its fields are fetched three times as far ahead
    constexpr std::size_t kPrzed = 3 * kWyprzedzenie;
    for (std::size_t i = 0; i < ileNazw; ++i) {
        if (i + kPrzed < ileNazw) {
            if (const TRekKontakt *k = kontakt(i + kPrzed)) {
                __builtin_prefetch(&k->KluczNazwyA);
                __builtin_prefetch(reinterpret_cast<const char *>(&k->BajtyNazwy + 1) - 1);
            } else {
                przygotujTekst(nazwy[i + kPrzed]);
            }
        }
        if (const TRekKontakt *k = kontakt(i)) {
            odKluczaP[i + 1] = ileBajtow;
            tekstyP[i] = {reinterpret_cast<const unsigned char *>(k->BajtyNazwy.constData()),
                          std::size_t(k->BajtyNazwy.size())};
            porzadekP[i] = {k->KluczNazwyA, k->KluczNazwyB, int(i)};
            rangiP[i] = k->RangaNazwy;
            najwyzsza = std::max(najwyzsza, k->RangaNazwy);
            ++wpisow;
            continue;
        }
        const QString &t = nazwy[i];
        const ushort *p = t.utf16();
        const qsizetype dl = t.size();
        bool ascii = true;
        for (qsizetype j = 0; j < dl; ++j)
            ascii &= p[j] < 0x80;
        if (ascii) {
            const std::size_t od = bajty.size();
            bajty.resize(od + std::size_t(dl));
            unsigned char *const b = bajty.data() + od;
            for (qsizetype j = 0; j < dl; ++j)
                b[j] = static_cast<unsigned char>(p[j]);
        } else {
            const QByteArray k = velmo::toCp1250(t);
            bajty.insert(bajty.end(), k.begin(), k.end());
        }
        ileBajtow = bajty.size();
        odKluczaP[i + 1] = ileBajtow;
    }
    // the names without an entry: their texts in `bajty`, which no longer moves, and their keys
    if (wpisow < ileNazw)
        for (std::size_t i = 0; i < ileNazw; ++i) {
            if (kontakt(i))
                continue;
            const std::size_t b = odKlucza[i];
            teksty[i] = {bajty.data() + b, odKlucza[i + 1] - b};
            std::uint64_t a = 0, c = 0;
            pierwszeBajty(teksty[i].first, teksty[i].second, a, c);
            porzadek[i] = {a, c, int(i)};
        }
    auto klucz = [&](int id) {
        const auto &t = teksty[std::size_t(id)];
        return TKlucz{t.first, t.second};
    };
    // byte order, a shorter text before the longer one it begins
    auto mniejszy = [](TKlucz x, TKlucz y) {
        const int c = std::memcmp(x.p, y.p, std::min(x.n, y.n));
        return c != 0 ? c < 0 : x.n < y.n;
    };
    // the first 16 bytes as two integers decide most comparisons; equal ones compare the texts
    // (a zero byte of padding never orders two texts wrongly, it only leaves them equal), then
    // the ids, so the sort is stable
    auto przed = [&](const TNazwa &x, const TNazwa &y) {
        if (x.a != y.a)
            return x.a < y.a;
        if (x.b != y.b)
            return x.b < y.b;
        const TKlucz kx = klucz(x.id), ky = klucz(y.id);
        if (kx.n > 16 || ky.n > 16) {
            if (mniejszy(kx, ky))
                return true;
            if (mniejszy(ky, kx))
                return false;
        }
        if (kx.n != ky.n)
            return kx.n < ky.n;
        return x.id < y.id;
    };
    // sorted from the first byte at which the names of a range differ, by a counting pass on
    // that byte, then each byte's range the same way; a small range, or one of equal 16 bytes,
    // by the whole comparison
    {
        std::vector<TNazwa> &bufor = pamiec.porzadekBufor;
        bufor.resize(ileNazw);
        auto bajt = [](const TNazwa &x, int q) {
            return std::size_t(((q < 8 ? x.a : x.b) >> (56 - 8 * (q % 8))) & 0xFF);
        };
        auto sortuj = [&](auto &&dalej, TNazwa *p, std::size_t ile, TNazwa *buf) -> void {
            if (ile <= 16) {
                for (std::size_t i = 1; i < ile; ++i) {
                    const TNazwa v = p[i];
                    std::size_t k = i;
                    for (; k > 0 && przed(v, p[k - 1]); --k)
                        p[k] = p[k - 1];
                    p[k] = v;
                }
                return;
            }
            std::uint64_t ra = 0, rb = 0;
            for (std::size_t i = 1; i < ile; ++i) {
                ra |= p[i].a ^ p[0].a;
                rb |= p[i].b ^ p[0].b;
            }
            if (ra == 0 && rb == 0) {
                std::sort(p, p + ile, przed);
                return;
            }
            const int q = ra ? std::countl_zero(ra) / 8 : 8 + std::countl_zero(rb) / 8;
            std::array<std::size_t, 257> od{};
            for (std::size_t i = 0; i < ile; ++i)
                ++od[bajt(p[i], q) + 1];
            for (std::size_t c = 0; c < 256; ++c)
                od[c + 1] += od[c];
            std::array<std::size_t, 256> wolne;
            std::copy(od.begin(), od.end() - 1, wolne.begin());
            for (std::size_t i = 0; i < ile; ++i)
                buf[wolne[bajt(p[i], q)]++] = p[i];
            std::copy(buf, buf + ile, p);
            for (std::size_t c = 0; c < 256; ++c)
                if (od[c + 1] - od[c] > 1)
                    dalej(dalej, p + od[c], od[c + 1] - od[c], buf + od[c]);
        };
        if (!kontakty) {
            sortuj(sortuj, porzadek.data(), ileNazw, bufor.data());
        } else {
            // the entries' names in the book's order by a counting pass (equal texts of bytes
            // by id), in front of the other names, which are sorted; then both merged
            std::vector<std::size_t> &odRangi = pamiec.odRangi;
            odRangi.assign(std::size_t(najwyzsza) + 2, 0);
            std::size_t *const odRangiP = odRangi.data();
            for (std::size_t i = 0; i < ileNazw; ++i)
                if (kontakt(i))
                    ++odRangiP[std::size_t(rangiP[i]) + 1];
            for (std::size_t r = 0; r <= std::size_t(najwyzsza); ++r)
                odRangiP[r + 1] += odRangiP[r];
            // the names by id move to the other buffer, and the order is written into `porzadek`
            // at once: the other names sorted in front, the entries behind them; when the last
            // of the others does not come before the first entry, both go back to the other
            // buffer and are merged into `porzadek` from there
            std::vector<TNazwa> &poId = pamiec.porzadekWpisow;
            poId.swap(porzadek);
            porzadek.resize(ileNazw);
            porzadekP = porzadek.data();
            const TNazwa *const poIdP = poId.data();
            const std::size_t ileInnych = ileNazw - wpisow;
            TNazwa *const wpisyP = porzadekP + ileInnych;
            std::size_t inne = 0;
            for (std::size_t i = 0; i < ileNazw; ++i) {
                if (kontakt(i))
                    wpisyP[odRangiP[rangiP[i]]++] = poIdP[i];
                else
                    porzadekP[inne++] = poIdP[i];
            }
            sortuj(sortuj, porzadekP, ileInnych, bufor.data());
            if (ileInnych && wpisow && !przed(porzadekP[ileInnych - 1], wpisyP[0])) {
                std::copy(porzadekP, porzadekP + ileNazw, poId.data());
                std::merge(poId.begin() + std::ptrdiff_t(ileInnych), poId.end(), poId.begin(),
                           poId.begin() + std::ptrdiff_t(ileInnych), porzadek.begin(), przed);
            }
        }
    }
    std::vector<std::uint32_t> &miejsce = pamiec.miejsce;
    std::vector<std::size_t> &poczatek = pamiec.poczatek;
    // the names' places in that order, taken unless the lines come grouped by id for a Grupa
    // that takes them so
    const auto ustawMiejsca = [&] {
        miejsce.resize(ileNazw);
        for (std::size_t r = 0; r < ileNazw; ++r)
            miejsce[std::size_t(porzadekP[r].id)] = std::uint32_t(r);
    };
    TWybor &w = pamiec.wybor;
    std::vector<std::uint32_t> &linie = w.wziete;
    linie.resize(n);
    std::vector<std::size_t> &wolne = pamiec.wolne;
    // the lines grouped by their names' places, the last line first: counted here, or by the
    // caller, whose counts are taken only while each name's lines fit in its place (otherwise
    // counted again here)
    auto grupuj = [&](bool podane) {
        poczatek.assign(ileNazw + 1, 0);
        if (podane)
            for (std::size_t id = 0; id < ileNazw; ++id)
                poczatek[miejsce[id] + 1] = (*liczby)[id];
        else
            for (std::size_t i = 0; i < n; ++i)
                ++poczatek[miejsce[std::size_t(nazwa(i))] + 1];
        for (std::size_t r = 0; r < ileNazw; ++r)
            poczatek[r + 1] += poczatek[r];
        if (poczatek[ileNazw] != n)
            return false;
        wolne.assign(poczatek.begin(), poczatek.end() - 1);
        bool miesci = true;
        for (std::size_t i = n; i-- > 0;) {
            const std::uint32_t r = miejsce[std::size_t(nazwa(i))];
            miesci &= wolne[r] < poczatek[r + 1];
            linie[std::min(wolne[r]++, n - 1)] = std::uint32_t(i);
        }
        return miesci;
    };
    // the lines grouped by id as given: each name's group, where its id's count puts it, copied
    // to its place in the filter's order (the group of a name a few places ahead fetched)
    bool podaneGrupy = false;
    std::vector<std::size_t> &odId = pamiec.odId;
    if (liczby && liczby->size() == ileNazw && grupy && grupy->size() == n) {
        odId.resize(ileNazw);
        std::size_t suma = 0;
        for (std::size_t id = 0; id < ileNazw; ++id) {
            odId[id] = suma;
            suma += (*liczby)[id];
        }
        podaneGrupy = suma == n;
        if (podaneGrupy && !grupa.PoId()) {
            ustawMiejsca();
            poczatek.assign(ileNazw + 1, 0);
            for (std::size_t id = 0; id < ileNazw; ++id)
                poczatek[miejsce[id] + 1] = (*liczby)[id];
            for (std::size_t r = 0; r < ileNazw; ++r)
                poczatek[r + 1] += poczatek[r];
            const std::uint32_t *const g = grupy->data();
            std::uint32_t *const l = linie.data();
            for (std::size_t r = 0; r < ileNazw; ++r) {
                if (r + kWyprzedzenie < ileNazw) {
                    const std::size_t q = r + kWyprzedzenie;
                    const std::uint32_t *const z = g + odId[std::size_t(porzadek[q].id)];
                    __builtin_prefetch(z);
                    if (const std::size_t ile = poczatek[q + 1] - poczatek[q])
                        __builtin_prefetch(z + ile - 1);
                }
                std::copy(g + odId[std::size_t(porzadek[r].id)],
                          g + odId[std::size_t(porzadek[r].id)] + (poczatek[r + 1] - poczatek[r]),
                          l + poczatek[r]);
            }
        }
    }
    if (!podaneGrupy) {
        ustawMiejsca();
        if (!(liczby && liczby->size() == ileNazw && grupuj(true)))
            grupuj(false);
    }
    // (grouped by id for a Grupa that takes them so, the names' counts tell which have lines)
    if (podaneGrupy && grupa.PoId())
        grupa.Nazwy(porzadek.data(), nullptr, liczby->data(), ileNazw);
    else
        grupa.Nazwy(porzadek.data(), poczatek.data(), nullptr, ileNazw);
    // younger than 720 minutes as Robocze::RoznicaMinut counts them (whole minutes of the time
    // rounded to milliseconds, 0 outside its range): well below or above half a day within that
    // range the answer is plain without counting; the count, in the narrow band around half a
    // day or outside that range, is out of line, so that the plain checks inline cost no call
    auto mlodsza = [teraz](TDateTime t) __attribute__((always_inline))
    {
        const double a = std::fabs(teraz - t);
        if (a <= 0.49)
            return true;
        if (a >= 0.51 && a <= 999998.0)
            return false;
        return mlodszaPoMinutach(a);
    };
    // each name's taken lines are moved to the front, behind those of the names before it; the
    // lines of the third name ahead are fetched meanwhile
    std::size_t wziete = 0;
    // the lines' memory through a plain pointer, which the loop's stores cannot make it read again
    std::uint32_t *const wybrane = linie.data();
    // A name's lines in [b, e), from the front of `linie` on, sorted and chosen, the taken ones
    // moved to the front behind those of the names before and handed to `grupa`.
    const auto wybierzNazwy = [&](int id, std::vector<std::uint32_t>::iterator b,
                                  std::vector<std::uint32_t>::iterator e)
            __attribute__((always_inline)) {
        // a name's lines are few: an insertion sort without a buffer, newest first and equal
        // times in the order given; the lines come in the reverse of the order given, which for
        // lines set aside from the tables in time order leaves little to move
        for (auto i = b + 1; i < e; ++i) {
            const std::uint32_t v = *i;
            const TDateTime t = czas(v);
            auto j = i;
            for (; j != b; --j) {
                const TDateTime p = czas(*(j - 1));
                if (!(p < t || (p == t && *(j - 1) > v)))
                    break;
                *j = *(j - 1);
            }
            *j = v;
        }
        int odebrane = 0, wyslane = 0;
        const std::size_t od = wziete;
        for (auto it = b; it != e; ++it) {
            const int k = rodzaj(*it) == 2 ? ++odebrane : ++wyslane;
            if (k <= 3 || (k <= 15 && mlodsza(czas(*it))))
                wybrane[wziete++] = *it;
        }
        grupa(id, wybrane + od, wybrane + wziete);
    };
    // A name's group as given, read where it is: when it is two runs each of strictly falling
    // times (each table's lines of the name are set aside in time order, and a group holds them
    // last line first), the runs are merged in the filter's order and each line is chosen as the
    // merge gives it, the taken ones written for `grupa` at once. False, nothing handed over
    // (Zapisane not called), when the group is not two such runs (lines of one time in a run, or
    // a time that compares with nothing, which then stands only as a run of its own, where the
    // merge puts it exactly where the insertion sort leaves it).
    const auto zPrzebiegow = [&](int id, const std::uint32_t *s, std::size_t ile)
            __attribute__((always_inline)) {
        unsigned odebrane = 0, wyslane = 0;
        // at most fifteen lines of each kind (received, or any other) are taken; the lines taken
        // so far lie from `zapis` up to `koniec`
        TLiniaDrzewaSMS *const koniec = grupa.Wolne(id, std::min<std::size_t>(ile, 2 * 15));
        TLiniaDrzewaSMS *zapis = koniec;
        const auto wez = [&](std::uint32_t v, TDateTime t) __attribute__((always_inline)) {
            const unsigned k = rodzaj(v) == 2 ? ++odebrane : ++wyslane;
            if (k <= 3 || (k <= 15 && mlodsza(t)))
                grupa.Linia(--zapis, v, t);
        };
        // the first run: s[0, m); vj, tj: the line after it
        std::uint32_t vi = s[0];
        TDateTime ti = czas(vi);
        std::size_t m = 1;
        std::uint32_t vj = 0;
        TDateTime tj = 0;
        for (TDateTime tp = ti; m < ile; ++m, tp = tj) {
            vj = s[m];
            tj = czas(vj);
            if (!(tp > tj))
                break;
        }
        std::size_t i = 0, j = m;
        if (j < ile) {
            // the runs' first lines vi and vj merged: the newer first, of one time the one given
            // first
            for (;;) {
                // the plain answer of the times first: only lines of one time (or a time that
                // compares with nothing) go on to the compare of their indices
                bool drugi = tj > ti;
                if (!drugi && __builtin_expect(!(ti > tj), 0))
                    drugi = tj == ti && vj < vi;
                if (drugi) {
                    wez(vj, tj);
                    if (++j == ile)
                        break;
                    const std::uint32_t v = s[j];
                    const TDateTime t = czas(v);
                    if (!(tj > t))
                        return false;
                    vj = v;
                    tj = t;
                } else {
                    wez(vi, ti);
                    if (++i == m)
                        break;
                    vi = s[i];
                    ti = czas(vi);
                }
            }
        }
        if (i < m) {
            // the rest of the first run
            wez(vi, ti);
            for (++i; i < m; ++i)
                wez(s[i], czas(s[i]));
        } else {
            // the rest of the second run, each line checked against the one before
            wez(vj, tj);
            for (++j; j < ile; ++j) {
                const std::uint32_t v = s[j];
                const TDateTime t = czas(v);
                if (!(tj > t))
                    return false;
                wez(v, t);
                tj = t;
            }
        }
        grupa.Zapisane(id, std::size_t(koniec - zapis));
        return true;
    };
    if (podaneGrupy && grupa.PoId()) {
        // the names in the order of their ids, each one's group merged from its two runs where
        // it is given, or else copied to the front of `linie` and sorted and chosen there; the
        // taken lines only handed to `grupa` (the vectors read through plain pointers, which the
        // stores of the lines written cannot make the loop read again). The groups' lines are
        // not fetched ahead: the rebuild that grouped them has just written them, so they are in
        // the cache, and a fetch a line cost more than it saved.
        const std::uint32_t *const g = grupy->data();
        const std::uint32_t *const ileId = liczby->data();
        const std::size_t *const odIdP = odId.data();
        for (std::size_t id = 0; id < ileNazw; ++id) {
            const std::size_t ile = ileId[id];
            if (ile == 0)
                continue;
            const std::uint32_t *const grupaId = g + odIdP[id];
            if (zPrzebiegow(int(id), grupaId, ile))
                continue;
            wziete = 0;
            const auto b = linie.begin();
            std::copy(grupaId, grupaId + ile, b);
            wybierzNazwy(int(id), b, b + std::ptrdiff_t(ile));
        }
        static const TWybor zadnych;
        return zadnych;
    }
    for (std::size_t r = 0; r < ileNazw; ++r) {
        if (r + 2 * kWyprzedzenie < ileNazw)
            grupa.Zapowiedz(porzadek[r + 2 * kWyprzedzenie].id, 2);
        if (r + kWyprzedzenie < ileNazw)
            grupa.Zapowiedz(porzadek[r + kWyprzedzenie].id, 1);
        if (r + 3 < ileNazw)
            for (std::size_t k = poczatek[r + 3]; k < poczatek[r + 4]; ++k)
                przygotuj(linie[k]);
        const auto b = linie.begin() + std::ptrdiff_t(poczatek[r]);
        const auto e = linie.begin() + std::ptrdiff_t(poczatek[r + 1]);
        if (b != e)
            wybierzNazwy(porzadek[r].id, b, e);
    }
    linie.resize(wziete);
    return w;
}

// The node of a name with the hash `skrot`: the one whose text without its marks is the name,
// made at the end of the tree when missing (the index keeps that for every node made here).
TWezelSMS &wezelNazwy(TDrzewoSMS &drzewo, const QString &nazwa, std::uint64_t skrot)
{
    // the node and the index keep a text of their own: a name that only refers to characters
    // held elsewhere (a rebuild's name of a phone book's entry) is copied
    if (!nazwa.isEmpty() && !nazwa.data_ptr().isMutable())
        return wezelNazwy(drzewo, QString(nazwa.constData(), nazwa.size()), skrot);
    // one lookup: a name not in the index is added to it by the lookup itself
    bool byl = false;
    const std::size_t wezel = drzewo.indeks.Wezel(nazwa, skrot, drzewo.wezly.size(), byl);
    if (byl)
        return drzewo.wezly[wezel];
    drzewo.wezly.emplace_back(nazwa, false, TLinieWezlaSMS{});
    return drzewo.wezly.back();
}

// A new node of a name not in the tree at the end of the tree, its name added to the index
// without a lookup; its text is its own, as wezelNazwy keeps it.
TWezelSMS &nowyWezelNazwy(TDrzewoSMS &drzewo, const QString &nazwa, std::uint64_t skrot)
{
    if (!nazwa.isEmpty() && !nazwa.data_ptr().isMutable())
        return nowyWezelNazwy(drzewo, QString(nazwa.constData(), nazwa.size()), skrot);
    drzewo.indeks.Dopisz(nazwa, skrot, drzewo.wezly.size());
    drzewo.wezly.emplace_back(nazwa, false, TLinieWezlaSMS{});
    return drzewo.wezly.back();
}

// One more "+" in the marks of a collapsed node.
void oznaczNowa(TWezelSMS &w)
{
    if (w.rozwiniety)
        return;
    if (!w.tekst.contains(QLatin1Char('[')))
        w.tekst += QStringLiteral("[+]");
    else
        w.tekst = w.tekst.left(w.tekst.size() - 1) + QStringLiteral("+]");
}

// The name ids of numbers by nonzero integer keys (their identities): an open-addressing table,
// kept at most three quarters full, its slots kept by the thread (a slot is in use when it has
// the table's count).
class TNazwyNumerow
{
public:
    TNazwyNumerow(TTablicaPrzebiegow &tablica, std::size_t ile)
        : m_tablica(tablica)
    {
        m_tablica.Nowa(rozmiarTablicy(ile));
        m_przebieg = m_tablica.przebieg;
        ustaw();
    }
    // The slots, their count less one, the shift of indeksKlucza for them (a key's search
    // starts at its index and goes on to the next slot until its own or an empty one) and the
    // count of this rebuild, which a slot in use holds (miejscePrzebiegu): the first three valid
    // until Dodaj adds a key (the table may then grow), the count for good.
    TMiejscePrzebiegu *Dane() const { return m_dane; }
    std::size_t Maska() const { return m_maska; }
    unsigned Przesuniecie() const { return m_przesuniecie; }
    std::uint32_t Przebieg() const { return m_przebieg; }
    // The id of the key `k`, not yet in the table, whose search ended at the empty slot `pusty`,
    // to be set through the reference. The table grows before it would be more than three
    // quarters full with it.
    int &Dodaj(TMiejscePrzebiegu *pusty, std::uint64_t k)
    {
        if (4 * (m_zajete + 1) > 3 * (m_maska + 1)) {
            powieksz();
            pusty = szukaj(k);
        }
        pusty->first = k;
        pusty->przebieg = m_przebieg;
        ++m_zajete;
        return pusty->second;
    }

private:
    TMiejscePrzebiegu *szukaj(std::uint64_t k) const
    {
        return miejscePrzebiegu(m_dane, m_maska, m_dane + indeksKlucza(k, m_przesuniecie), k,
                                m_przebieg);
    }
    void ustaw()
    {
        m_dane = m_tablica.miejsca.data();
        m_maska = m_tablica.miejsca.size() - 1;
        m_przesuniecie = przesuniecieTablicy(m_tablica.miejsca.size());
    }
    void powieksz()
    {
        m_tablica.Podwoj([](std::uint64_t k, std::size_t rozmiar) {
            return indeksKlucza(k, przesuniecieTablicy(rozmiar));
        });
        ustaw();
    }
    TTablicaPrzebiegow &m_tablica;
    std::uint32_t m_przebieg;
    // the table's slots, their count less one and its shift, kept apart from the vector so that
    // a lookup reads neither through it
    TMiejscePrzebiegu *m_dane = nullptr;
    std::size_t m_maska = 0;
    unsigned m_przesuniecie = 63;
    std::size_t m_zajete = 0;
};

// The ids of distinct names, each name once in `nazwy` in the order first seen: an
// open-addressing table of the names' hashes, kept at most three quarters full, the texts compared
// in `nazwy`.
class TIdyNazw
{
public:
    TIdyNazw(std::vector<QString> &nazwy, TTablicaPrzebiegow &tablica, std::size_t ile)
        : m_nazwy(nazwy)
        , m_tablica(tablica)
        , m_ile(nazwy.size())
    {
        m_tablica.Nowa(rozmiarTablicy(ile));
        m_przebieg = m_tablica.przebieg;
        ustaw();
    }
    // the hash the tree's index takes, so that the tree is filled with the hashes found here
    static std::uint64_t Skrot(QStringView n) { return TIndeksWezlowSMS::Skrot(n); }
    // The name ids of the numbers 0 to m - 1 into `ids` and their names' hashes into `skroty`:
    // a number's name is its entry's (kontakty[j], its hash kept by the book) or, without one,
    // its own text numery[j], at most 40 characters of either. Four stages a few numbers apart:
    // the entry's record fetched, the number's text fetched, the name's hash taken and its slot
    // fetched, the name's id. The table's slots, mask and count of names are this call's locals
    // (kept in the object only round a growth), so that no store of a new name makes a turn
    // read them again.
    __attribute__((noinline)) void Numerow(const TRekKontakt *const *__restrict kontakty,
                                           const QString *const *__restrict numery,
                                           std::size_t m, std::uint64_t *__restrict skroty,
                                           int *__restrict ids)
    {
        constexpr std::size_t D = kWyprzedzenie;
        TMiejscePrzebiegu *dane = m_dane;
        std::size_t maska = m_maska;
        std::size_t ile = m_ile;
        const std::uint32_t przebieg = m_przebieg;
        // the table grows before it would be more than three quarters full
        std::size_t granica = 3 * (maska + 1) / 4;
        const auto tekst = [&](std::size_t j) __attribute__((always_inline)) -> const QString & {
            return kontakty[j] ? kontakty[j]->Nazwa : *numery[j];
        };
        const auto nazwa = [&](std::size_t j) __attribute__((always_inline)) {
            return QStringView(tekst(j)).left(KomSMS::TRekEkran::kNazwa);
        };
        auto krok = [&](std::size_t j, bool caly) __attribute__((always_inline)) {
            if ((caly || j < m) && kontakty[j]) {
                // the entry's name and its hash, which need not share a cache line
                __builtin_prefetch(&kontakty[j]->Nazwa);
                __builtin_prefetch(&kontakty[j]->SkrotNazwy);
            }
            // a number's own text is hashed; an entry's name is only referred to (its hash kept)
            if ((caly || (j >= D && j - D < m)) && !kontakty[j - D])
                przygotujTekst(*numery[j - D]);
            if (caly || (j >= 2 * D && j - 2 * D < m)) {
                const std::size_t k = j - 2 * D;
                const std::uint64_t h = kontakty[k] ? kontakty[k]->SkrotNazwy : Skrot(nazwa(k));
                skroty[k] = h;
                __builtin_prefetch(&dane[std::size_t(h) & maska]);
            }
            if (caly || (j >= 3 * D && j - 3 * D < m)) {
                const std::size_t k = j - 3 * D;
                if (ile + 1 > granica) {
                    m_ile = ile;
                    powieksz();
                    dane = m_dane;
                    maska = m_maska;
                    granica = 3 * (maska + 1) / 4;
                }
                const std::uint64_t h = skroty[k];
                const QString &pelny = tekst(k);
                const QStringView n = QStringView(pelny).left(KomSMS::TRekEkran::kNazwa);
                for (std::size_t i = std::size_t(h) & maska;; i = (i + 1) & maska) {
                    TMiejscePrzebiegu &s = dane[i];
                    if (s.przebieg != przebieg) {
                        s = {h, int(ile), przebieg};
                        ids[k] = int(ile++);
                        if (n.size() != pelny.size())
                            m_nazwy.push_back(n.toString());
                        else if (kontakty[k]) {
                            // an entry's name, which outlives the names: what
                            // QString::fromRawData gives (no shared data, the characters and
                            // their count), set in place in an empty text: no call, and no
                            // temporary to destroy
                            QString::DataPointer &d = m_nazwy.emplace_back().data_ptr();
                            d.setBegin(const_cast<char16_t *>(
                                    reinterpret_cast<const char16_t *>(pelny.constData())));
                            d.size = pelny.size();
                        } else
                            m_nazwy.push_back(pelny);
                        break;
                    }
                    if (s.first == h && QStringView(m_nazwy[std::size_t(s.second)]) == n) {
                        ids[k] = s.second;
                        break;
                    }
                }
            }
        };
        etapami(m, 3 * D, krok);
        m_ile = ile;
    }

private:
    void ustaw()
    {
        m_dane = m_tablica.miejsca.data();
        m_maska = m_tablica.miejsca.size() - 1;
    }
    void powieksz()
    {
        m_tablica.Podwoj([](std::uint64_t h, std::size_t rozmiar) {
            return std::size_t(h) & (rozmiar - 1);
        });
        ustaw();
    }
    std::vector<QString> &m_nazwy;
    // the slots kept by the thread (a slot is in use when it has the table's count)
    TTablicaPrzebiegow &m_tablica;
    std::uint32_t m_przebieg;
    // the table's slots and their count less one, kept apart from the vector so that a lookup
    // reads neither through it
    TMiejscePrzebiegu *m_dane = nullptr;
    std::size_t m_maska = 0;
    std::size_t m_ile; // the names in `nazwy`
};

// The distinct numbers of a rebuild's lines, each once in the order first seen, with its text
// (its first line's record's), its key for the phone book (kluczNumeru, taken once) and its
// count of lines: numbers of 9 to 16 digits by their identities in `cyfrowe`, other texts in
// `inne`.
struct TNumeryLinii
{
    // the numbers' texts, keys and counts, in room for one number a record
    const QString **numery;
    std::uint64_t *klucze;
    std::uint32_t *liczniki;
    TNazwyNumerow &cyfrowe;
    QHash<QString, int> &inne;
    std::size_t ile = 0; // the numbers

    // The index of a new number `nr` with the identity `k` (nonzero), whose search ended at the
    // empty slot `pusty` of `cyfrowe`.
    __attribute__((noinline)) int Nowy(const QString &nr, std::uint64_t k,
                                       TMiejscePrzebiegu *pusty)
    {
        return cyfrowe.Dodaj(pusty, k) = dodaj(nr, kluczTozsamosci(k, nr.size()));
    }
    // The index of a number without an identity, told by its text; added when new.
    __attribute__((noinline)) int Inny(const QString &nr)
    {
        auto it = inne.constFind(nr);
        if (it == inne.constEnd())
            // a text of 1 to 8 or of 17 digits has a key all the same
            it = inne.insert(nr, dodaj(nr, kluczNumeru(nr)));
        return *it;
    }

private:
    // a new number with its key for the phone book
    int dodaj(const QString &nr, std::uint64_t klucz)
    {
        numery[ile] = &nr;
        klucze[ile] = klucz;
        liczniki[ile] = 0;
        return int(ile++);
    }
};

// Lines 0 to n - 1 into their groups in `grupy`: line i goes just below the end of its group
// grupaLinii[i] as `koniec` holds it, which then moves down by one, so that each group's lines
// come last line first. Kept apart from the rebuild so that its few values stay in registers,
// four lines a turn.
__attribute__((noinline)) void grupujLinie(const std::uint32_t *__restrict grupaLinii,
                                           std::size_t n, std::uint32_t *__restrict koniec,
                                           std::uint32_t *__restrict grupy)
{
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        grupy[--koniec[grupaLinii[i]]] = std::uint32_t(i);
        grupy[--koniec[grupaLinii[i + 1]]] = std::uint32_t(i + 1);
        grupy[--koniec[grupaLinii[i + 2]]] = std::uint32_t(i + 2);
        grupy[--koniec[grupaLinii[i + 3]]] = std::uint32_t(i + 3);
    }
    for (; i < n; ++i)
        grupy[--koniec[grupaLinii[i]]] = std::uint32_t(i);
}

// A record of the conversation into its place: after the lines of the same time.
__attribute__((noinline)) void dopiszDoRozmowy(std::vector<KomSMS::TRekEkran> &rozmowa,
                                               std::uint8_t rodzaj, const TRekBXML_SMS &r)
{
    KomSMS::TRekEkran l;
    l.Rodzaj = rodzaj;
    l.Czas = r.DT;
    l.Tresc = r.TR;
    auto pos = std::upper_bound(rozmowa.begin(), rozmowa.end(), l.Czas,
                                [](TDateTime t, const KomSMS::TRekEkran &e) { return t < e.Czas; });
    rozmowa.insert(pos, std::move(l));
}

// Where the scan of a rebuild's tables writes, kept between the two tables: the next line's
// number and each number's count of lines (the numbers' `liczniki` as last seen).
struct TZapisSkanu
{
    std::uint32_t *numerLinii;
    std::uint32_t *liczniki;
};

// One table of a rebuild (ZbudujRozmowe), its records of the kind Rodzaj: each record whose
// number as stored equals `klucz` (its identity `tozsamoscKlucza`) into the conversation, each
// record later than the table's mark set aside as a line of its number (`numery`), the mark
// moved. The records are read once, fetched a few ahead so that their memory reads overlap; a
// record's identity is taken a few records ahead of its turn and its slot among the numbers
// fetched and kept then, so that the line finds its number's index at once. Everything a turn
// reads and writes is this call's own (kept apart from the rebuild's other work, in registers),
// so that no store of a line makes it be read again.
template<std::uint8_t Rodzaj>
__attribute__((noinline)) void
skanujTabele(const TOBXML_SMS &tabela, TDateTime &znacznikTabeli, const QString &klucz,
             std::uint64_t tozsamoscKlucza, TNumeryLinii &numery, TLinieDoDrzewa &doDrzewa,
             std::vector<KomSMS::TRekEkran> &rozmowa, TZapisSkanu &zapis)
{
    constexpr std::size_t D = kWyprzedzenie;
    using TMiejsce = TMiejscePrzebiegu;
    const std::unique_ptr<TRekBXML_SMS> *const rekordy = tabela.Rekordy.data();
    const std::size_t ile = tabela.Rekordy.size();
    TDateTime znacznik = znacznikTabeli;
    std::uint32_t *numer = zapis.numerLinii;
    std::uint32_t *licz = zapis.liczniki;
    // the lines written behind those there, in the room the rebuild reserved for every record
    TNowaLinia *linia = doDrzewa.Koniec();
    TMiejsce *dane = numery.cyfrowe.Dane();
    std::size_t maska = numery.cyfrowe.Maska();
    unsigned przesuniecie = numery.cyfrowe.Przesuniecie();
    const std::uint32_t przebieg = numery.cyfrowe.Przebieg();
    // the identities of the records from x to x + D - 1 and the slots their searches start at,
    // by x modulo D (a slot only of a nonzero identity)
    std::array<std::uint64_t, D> przed{};
    std::array<TMiejsce *, D> miejscaPrzed{};
    auto przygotuj = [&](std::size_t j, std::uint64_t k) __attribute__((always_inline)) {
        przed[j] = k;
        if (k) {
            miejscaPrzed[j] = dane + indeksKlucza(k, przesuniecie);
            __builtin_prefetch(miejscaPrzed[j]);
        }
    };
    for (std::size_t x = 0; x < std::min(ile, D); ++x)
        przygotuj(x, tozsamoscNumeru(rekordy[x]->NR));
    // one record's turn; `caly` when the records 4 * D ahead exist, so that the records of the
    // table's body are read without checking the look-aheads against its end
    auto rekord = [&](std::size_t x, bool caly) __attribute__((always_inline)) {
        if (caly || x + 4 * D < ile)
            __builtin_prefetch(rekordy[x + 4 * D].get());
        if (caly || x + 2 * D < ile)
            przygotujZnaki(rekordy[x + 2 * D]->NR);
        const std::size_t j = x % D;
        const std::uint64_t k = przed[j];
        TMiejsce *m = miejscaPrzed[j];
        if (caly || x + D < ile)
            przygotuj(j, tozsamoscNumeru(rekordy[x + D]->NR));
        const TRekBXML_SMS *r = rekordy[x].get();
        // a text with an identity is the key exactly when the identities are equal; one without
        // (0) is compared as a text with a key without one
        if (k == tozsamoscKlucza && (k || r->NR == klucz)) [[unlikely]]
            dopiszDoRozmowy(rozmowa, Rodzaj, *r);
        const TDateTime czas = r->DT;
        if (czas > znacznik) {
            znacznik = czas;
            int id;
            if (k) [[likely]] {
                // the identity's slot, or the empty one where its search ends (the slot looked
                // ahead tried first)
                if (m->first != k || m->przebieg != przebieg) [[unlikely]]
                    m = miejscePrzebiegu(dane, maska, m, k, przebieg);
                if (m->przebieg == przebieg) [[likely]] {
                    id = m->second;
                } else {
                    id = numery.Nowy(r->NR, k, m);
                    if (numery.cyfrowe.Dane() != dane) {
                        // the table grew: the slots of the identities looked ahead moved
                        dane = numery.cyfrowe.Dane();
                        maska = numery.cyfrowe.Maska();
                        przesuniecie = numery.cyfrowe.Przesuniecie();
                        for (std::size_t i = 0; i < D; ++i)
                            if (przed[i])
                                miejscaPrzed[i] = dane + indeksKlucza(przed[i], przesuniecie);
                    }
                }
            } else {
                id = numery.Inny(r->NR);
            }
            // the number's index stands for the line's name until the names are known
            new (linia++) TNowaLinia{Rodzaj, id, czas, r->TR};
            *numer++ = std::uint32_t(id);
            ++licz[std::size_t(id)];
        }
    };
    const std::size_t cialo = ile > 4 * D ? ile - 4 * D : 0;
    std::size_t x = 0;
    for (; x < cialo; ++x)
        rekord(x, true);
    for (; x < ile; ++x)
        rekord(x, false);
    doDrzewa.UstawKoniec(linia);
    znacznikTabeli = znacznik;
    zapis.numerLinii = numer;
    zapis.liczniki = licz;
}

} // namespace

std::vector<KomSMS::TRekEkran> WybierzDoDrzewa(std::vector<KomSMS::TRekEkran> linie,
                                               TDateTime teraz)
{
    QHash<QString, int> ids;
    std::vector<QString> nazwy;
    std::vector<int> nazwaLinii(linie.size());
    for (std::size_t i = 0; i < linie.size(); ++i) {
        auto it = ids.constFind(linie[i].Nazwa);
        if (it == ids.constEnd()) {
            it = ids.insert(linie[i].Nazwa, int(nazwy.size()));
            nazwy.push_back(linie[i].Nazwa);
        }
        nazwaLinii[i] = *it;
    }
    const TWybor &w = wybierz(
            linie.size(), nazwy, [&](std::size_t i) { return nazwaLinii[i]; },
            [&](std::size_t i) { return linie[i].Rodzaj; },
            [&](std::size_t i) { return linie[i].Czas; }, [](std::size_t) {}, teraz);
    std::vector<KomSMS::TRekEkran> wziete;
    wziete.reserve(w.wziete.size());
    for (std::uint32_t i : w.wziete)
        wziete.push_back(std::move(linie[i]));
    return wziete;
}

QString NazwaWezla(const QString &tekst)
{
    const qsizetype p = tekst.indexOf(QLatin1Char('['));
    return p < 0 ? tekst : tekst.left(p);
}

void DodajDoDrzewa(TDrzewoSMS &drzewo, const KomSMS::TRekEkran &linia, bool nowe)
{
    TWezelSMS &it = wezelNazwy(drzewo, linia.Nazwa, TIndeksWezlowSMS::Skrot(linia.Nazwa));
    drzewo.tresci.push_back(std::make_unique<const QString>(linia.Tresc));
    *drzewo.Wstaw(it, 1) = {linia.Rodzaj, linia.Czas, drzewo.tresci.back().get()};
    if (nowe)
        oznaczNowa(it);
}

void DodajNoweDoDrzewa(TDrzewoSMS &drzewo, TWynikRozmowy &wynik, TDateTime teraz, bool nowe)
{
    TLinieDoDrzewa &linie = wynik.doDrzewa;
    const std::vector<QString> &nazwy = wynik.nazwy;
    // an empty tree filled from the rebuild's names, each text once, gets a new node of each
    // name: none is looked up
    const bool wszystkieNowe
            = drzewo.wezly.empty() && drzewo.indeks.size() == 0 && wynik.RozneNazwy();
    if (drzewo.wezly.empty()) {
        if (TZapasBlokow *z = zapasBlokow())
            wezBufor(drzewo.wezly, z->wezly);
        drzewo.wezly.reserve(nazwy.size());
        if (wszystkieNowe)
            drzewo.indeks.RezerwujWpisy(nazwy.size());
        else
            drzewo.indeks.Rezerwuj(nazwy.size());
    }
    // the names' hashes as the rebuild found them, or taken here
    const std::uint64_t *skroty = wynik.skrotyNazw.data();
    if (wynik.skrotyNazw.size() != nazwy.size()) {
        std::vector<std::uint64_t> &s = pamiecSMS().skrotyWezlow;
        s.resize(nazwy.size());
        for (std::size_t i = 0; i < nazwy.size(); ++i)
            s[i] = TIndeksWezlowSMS::Skrot(nazwy[i]);
        skroty = s.data();
    }
    // Each name's node gets its lines as soon as the filter has chosen them, while they are in
    // the cache: the lines of one name one after another, each becoming the node's first child,
    // so the lines in reverse order in front of the children the node had. A name's text object
    // and its slot in the index are fetched two names ahead, its characters one name ahead.
    struct TDoWezlow
    {
        TDrzewoSMS &drzewo;
        const TNowaLinia *linie;
        const QString *nazwy;
        const std::uint64_t *skroty;
        const TRekKontakt *const *kontakty; // of each name, when the result holds them
        bool nowe;
        bool noweWezly; // every name a new node
        std::uint32_t *wezelId; // with noweWezly: of each name id, the node Nazwy made of it
        // the name's own text: its entry's name, which the rebuild's name only refers to
        const QString &wlasna(int id) const
        {
            const TRekKontakt *k = kontakty ? kontakty[std::size_t(id)] : nullptr;
            return k ? k->Nazwa : nazwy[std::size_t(id)];
        }
        // With every name a new node, the nodes are made here in the filter's order of the names
        // that have lines (as operator() would make them), before any line is written: a node's
        // text is a shared copy, whose count is an atomic operation that would otherwise wait
        // for the lines' stores before it. A name's text object is fetched two names ahead, its
        // characters one name ahead.
        void Nazwy(const TNazwaWyboru *porzadek, const std::size_t *poczatek,
                   const std::uint32_t *liczbyId, std::size_t ile) const
        {
            if (!noweWezly)
                return;
            constexpr std::size_t D = kWyprzedzenie;
            const auto obiekt = [&](std::size_t r) __attribute__((always_inline))
            {
                const std::size_t id = std::size_t(porzadek[r].id);
                if (const TRekKontakt *k = kontakty ? kontakty[id] : nullptr)
                    __builtin_prefetch(&k->Nazwa);
                else
                    __builtin_prefetch(&nazwy[id]);
            };
            const auto znaki = [&](std::size_t q) __attribute__((always_inline))
            {
                przygotujTekst(nazwy[std::size_t(porzadek[q].id)]);
            };
            // the nodes are the tree's first, numbered from 0
            std::uint32_t wezel = 0;
            const auto zrob = [&](std::size_t q) __attribute__((always_inline))
            {
                const int id = porzadek[q].id;
                if (poczatek ? poczatek[q + 1] == poczatek[q] : liczbyId[std::size_t(id)] == 0)
                    return;
                wezelId[std::size_t(id)] = wezel++;
                nowyWezelNazwy(drzewo, wlasna(id), skroty[std::size_t(id)]);
            };
            // the three stages a name goes through, the names between the first and the last
            // 2 * D taking all three at once without checks
            etapami(ile, 2 * D, [&](std::size_t r, bool caly) __attribute__((always_inline)) {
                if (caly || r < ile)
                    obiekt(r);
                if (caly || (r >= D && r - D < ile))
                    znaki(r - D);
                if (caly || r >= 2 * D)
                    zrob(r - 2 * D);
            });
        }
        // a first fill takes the names' lines in the order of their ids: each name's node is
        // known by its id, and the grouped lines are read one group after another
        bool PoId() const { return noweWezly; }
        // with every name a new node, the lines the filter merges are written straight into
        // the node's run, the first taken at its end
        TLiniaDrzewaSMS *Wolne(int, std::size_t ile) const { return drzewo.Wolne(ile); }
        void Linia(TLiniaDrzewaSMS *d, std::uint32_t i, TDateTime czas) const
        {
            const TNowaLinia &l = linie[i];
            d->Rodzaj = l.Rodzaj;
            d->Czas = czas;
            d->Tresc = &l.Tresc;
        }
        void Zapisane(int id, std::size_t ile) const
        {
            TWezelSMS &wezel = drzewo.wezly[wezelId[std::size_t(id)]];
            drzewo.Zajmij(wezel, ile);
            if (nowe)
                for (std::size_t k = 0; k < ile; ++k)
                    oznaczNowa(wezel);
        }
        void Zapowiedz(int id, int zaIle) const
        {
            if (noweWezly)
                return;
            if (zaIle > 1) {
                if (const TRekKontakt *k = kontakty ? kontakty[std::size_t(id)] : nullptr)
                    __builtin_prefetch(&k->Nazwa);
                else
                    __builtin_prefetch(&nazwy[std::size_t(id)]);
                drzewo.indeks.Przygotuj(skroty[std::size_t(id)]);
            } else {
                przygotujTekst(nazwy[std::size_t(id)]);
            }
        }
        void operator()(int id, const std::uint32_t *b, const std::uint32_t *e) const
        {
            // with every name a new node, the one Nazwy made of the name
            TWezelSMS &wezel = noweWezly ? drzewo.wezly[wezelId[std::size_t(id)]]
                                         : wezelNazwy(drzewo, wlasna(id), skroty[std::size_t(id)]);
            // the new lines written field by field in place (a line built whole and then copied
            // would be read back before its bytes are all stored), the lines the node had after
            const std::size_t ile = std::size_t(e - b);
            TLiniaDrzewaSMS *const d = drzewo.Wstaw(wezel, ile);
            for (std::size_t j = 0; j < ile; ++j) {
                const TNowaLinia &l = linie[b[ile - 1 - j]];
                d[j].Rodzaj = l.Rodzaj;
                d[j].Czas = l.Czas;
                d[j].Tresc = &l.Tresc;
            }
            if (nowe)
                for (std::size_t k = 0; k < ile; ++k)
                    oznaczNowa(wezel);
        }
    };
    // the nodes of the names' ids, kept by the thread between calls
    std::vector<std::uint32_t> &wezelId = pamiecSMS().wezelId;
    if (wszystkieNowe)
        wezelId.resize(nazwy.size());
    // the lines through a plain pointer, which no store of a line written makes be read again
    const TNowaLinia *const dane = linie.data();
    wybierz(
            linie.size(), nazwy, [dane](std::size_t i) { return dane[i].Nazwa; },
            [dane](std::size_t i) { return dane[i].Rodzaj; },
            [dane](std::size_t i) { return dane[i].Czas; },
            [dane](std::size_t i) { __builtin_prefetch(&dane[i]); }, teraz, &wynik.liczbyNazw,
            &wynik.kontaktyNazw,
            TDoWezlow{drzewo, dane, nazwy.data(), skroty,
                      wynik.kontaktyNazw.size() == nazwy.size() ? wynik.kontaktyNazw.data()
                                                                : nullptr,
                      nowe, wszystkieNowe, wezelId.data()},
            &wynik.linieNazw);
}

void TLinieDoDrzewa::przenies(std::size_t n)
{
    auto *nowe = static_cast<TNowaLinia *>(::operator new(n * sizeof(TNowaLinia)));
    const std::size_t ile = size();
    for (std::size_t i = 0; i < ile; ++i)
        new (nowe + i) TNowaLinia(m_poczatek[i]);
    ::operator delete(m_poczatek);
    m_poczatek = nowe;
    m_koniec = nowe + ile;
    m_pojemnosc = nowe + n;
}

TWynikRozmowy::~TWynikRozmowy()
{
    oddajPamiec();
}

TWynikRozmowy &TWynikRozmowy::operator=(TWynikRozmowy &&o) noexcept
{
    if (this != &o) {
        oddajPamiec();
        rozmowa = std::move(o.rozmowa);
        doDrzewa = std::move(o.doDrzewa);
        nazwy = std::move(o.nazwy);
        skrotyNazw = std::move(o.skrotyNazw);
        liczbyNazw = std::move(o.liczbyNazw);
        linieNazw = std::move(o.linieNazw);
        kontaktyNazw = std::move(o.kontaktyNazw);
        m_rozneNazwy = o.m_rozneNazwy;
    }
    return *this;
}

void TWynikRozmowy::oddajPamiec() noexcept
{
    if (zapasWynikuZniszczony)
        return;
    TZapasWyniku &z = zapasWyniku();
    zachowajBufor(doDrzewa, z.doDrzewa);
    zachowajBufor(nazwy, z.nazwy);
    zachowajZRozmiarem(skrotyNazw, z.skrotyNazw);
    zachowajZRozmiarem(liczbyNazw, z.liczbyNazw);
    zachowajZRozmiarem(linieNazw, z.linieNazw);
    zachowajZRozmiarem(kontaktyNazw, z.kontaktyNazw);
}

TWynikRozmowy ZbudujRozmowe(const TOBXML_SMS &odebrane, const TOBXML_SMS &wyslane,
                            const QString &klucz, TDateTime &ostatnioOdebrany,
                            TDateTime &ostatnioWyslany, const TKsiazkaSMS &ksiazka)
{
    TWynikRozmowy w;
    if (!zapasWynikuZniszczony) {
        TZapasWyniku &z = zapasWyniku();
        wezBufor(w.doDrzewa, z.doDrzewa);
        wezBufor(w.nazwy, z.nazwy);
        // the buffers of the names and the groups with the sizes they had: the passes below
        // write every element of each
        wezZRozmiarem(w.skrotyNazw, z.skrotyNazw);
        wezZRozmiarem(w.liczbyNazw, z.liczbyNazw);
        wezZRozmiarem(w.linieNazw, z.linieNazw);
        wezZRozmiarem(w.kontaktyNazw, z.kontaktyNazw);
    }
    w.doDrzewa.reserve(std::size_t(odebrane.Rekordy.size() + wyslane.Rekordy.size()));
    // A long history holds few numbers: each distinct number of the lines set aside gets its
    // index in the order first seen (numbers of 9 to 16 digits through their identities, other
    // texts through a hash of texts), a number's text being its first line's record's, its key
    // for the phone book (kluczNumeru) taken once, when it is first seen; each table is read once
    // (skanujTabele; the numbers' table is small enough to stay in the cache while the records
    // stream through).
    TPamiecSMS &pamiec = pamiecSMS();
    // the lines' numbers, and the numbers' texts, keys and counts, in buffers never shorter than
    // the records (at most a new number a record), their first lines or numbers in use
    const std::size_t ileRekordow = w.doDrzewa.capacity();
    std::vector<std::uint32_t> &numerLinii = pamiec.numerLinii;
    if (numerLinii.size() < ileRekordow)
        numerLinii.resize(ileRekordow);
    std::vector<const QString *> &numery = pamiec.numery;
    if (numery.size() < ileRekordow)
        numery.resize(ileRekordow);
    std::vector<std::uint64_t> &kluczeNumerow = pamiec.kluczeNumerow;
    if (kluczeNumerow.size() < ileRekordow)
        kluczeNumerow.resize(ileRekordow);
    std::vector<std::uint32_t> &liniiNumeru = pamiec.liniiNumeru;
    if (liniiNumeru.size() < ileRekordow)
        liniiNumeru.resize(ileRekordow);
    QHash<QString, int> inne;
    TNazwyNumerow cyfrowe(pamiec.nazwyNumerow, 2 * (ksiazka.Kontakty().size() + 64));
    TNumeryLinii numeryLinii{numery.data(), kluczeNumerow.data(), liniiNumeru.data(), cyfrowe,
                             inne};
    const std::uint64_t kluczCyfrowy = tozsamoscNumeru(klucz);
    std::uint32_t *const numerLiniiP = numerLinii.data();
    TZapisSkanu zapis{numerLiniiP, liniiNumeru.data()};
    skanujTabele<2>(odebrane, ostatnioOdebrany, klucz, kluczCyfrowy, numeryLinii, w.doDrzewa,
                    w.rozmowa, zapis);
    skanujTabele<1>(wyslane, ostatnioWyslany, klucz, kluczCyfrowy, numeryLinii, w.doDrzewa,
                    w.rozmowa, zapis);
    const std::size_t n = w.doDrzewa.size();

    // The name of each number, each distinct name once in `nazwy` in the order first seen: the
    // entry's name or the number itself, at most 40 characters (TIdyNazw::Numerow).
    std::vector<const TRekKontakt *> &kontakty = pamiec.kontakty;
    const std::size_t m = numeryLinii.ile;
    ksiazka.ZnajdzKontakty(numery.data(), m, kontakty, kluczeNumerow.data());
    const TRekKontakt *const *const kontaktyP = kontakty.data();
    const QString *const *const numeryP = numery.data();
    // every element of both written by the names' loop
    std::vector<int> &idNumeru = pamiec.idNumeru;
    idNumeru.resize(m);
    std::vector<std::uint64_t> &skroty = pamiec.skroty;
    skroty.resize(m);
    int *const idNumeruP = idNumeru.data();
    std::uint64_t *const skrotyP = skroty.data();
    {
        w.nazwy.reserve(std::min(m, ksiazka.Kontakty().size() + 64));
        // room for twice the names the book and a few numbers give, so that a new name's search
        // seldom goes on past its first slot
        TIdyNazw nazwy(w.nazwy, pamiec.idyNazw, 2 * (ksiazka.Kontakty().size() + 64));
        nazwy.Numerow(kontaktyP, numeryP, m, skrotyP, idNumeruP);
    }
    // Of each name, its hash, its entry and its count of lines: those of its first number (a
    // name's numbers have its hash; the last one written is the first number's), the count the
    // sum of its numbers'. The names' ids were given in the numbers' order, each new name the
    // next id: with as many names as numbers, each number's name has its number's index.
    const std::size_t ileNazw = w.nazwy.size();
    const bool nazwyNumerow = ileNazw == m;
    w.skrotyNazw.resize(ileNazw);
    w.kontaktyNazw.resize(ileNazw);
    w.liczbyNazw.resize(ileNazw);
    std::uint32_t *const liczby = w.liczbyNazw.data();
    if (nazwyNumerow) {
        std::copy(skrotyP, skrotyP + m, w.skrotyNazw.data());
        std::copy(kontaktyP, kontaktyP + m, w.kontaktyNazw.data());
        std::copy(liniiNumeru.data(), liniiNumeru.data() + m, liczby);
    } else {
        std::uint64_t *const skrotyNazw = w.skrotyNazw.data();
        const TRekKontakt **const kontaktyNazw = w.kontaktyNazw.data();
        for (std::size_t j = m; j-- > 0;) {
            skrotyNazw[idNumeruP[j]] = skrotyP[j];
            kontaktyNazw[idNumeruP[j]] = kontaktyP[j];
        }
        std::fill(liczby, liczby + ileNazw, 0);
        for (std::size_t j = 0; j < m; ++j)
            liczby[idNumeruP[j]] += liniiNumeru[j];
    }
    // each line's name, and the lines grouped by name for the tree filter, each name's lines the
    // last line first
    std::vector<std::uint32_t> &koniec = pamiec.koniecNazwy;
    koniec.resize(ileNazw);
    std::uint32_t suma = 0;
    for (std::size_t id = 0; id < ileNazw; ++id)
        koniec[id] = suma += liczby[id];
    w.linieNazw.resize(n);
    std::uint32_t *const grupy = w.linieNazw.data();
    std::uint32_t *const koniecId = koniec.data();
    // a line whose name has its number's index (every line while no two numbers share a name)
    // has it already; when every number's name has its number's index, the lines' numbers are
    // their names
    if (nazwyNumerow) {
        grupujLinie(numerLiniiP, n, koniecId, grupy);
    } else {
        TNowaLinia *const linie = w.doDrzewa.data();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t numer = numerLiniiP[i];
            const int id = idNumeru[numer];
            if (std::uint32_t(id) != numer)
                linie[i].Nazwa = id;
            grupy[--koniecId[id]] = std::uint32_t(i);
        }
    }
    w.m_rozneNazwy = true;
    return w;
}

} // namespace KomSMS
