#include "ecodriving/style/ObslRaportEVStyliJazdy.h"

#include "core/PamiecDuzychStron.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SJ_ZATRUJ_MIEJSCE(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SJ_ODTRUJ_MIEJSCE(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SJ_ZATRUJ_MIEJSCE(p, n) ((void)(p), (void)(n))
#define SJ_ODTRUJ_MIEJSCE(p, n) ((void)(p), (void)(n))
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>

namespace {

// The nearest integer in the current rounding mode of a long double inside the 64-bit range:
// the store that llrintl itself is on x86, written inline (the library call passes the value
// through memory and costs more than the scoring's arithmetic around it).
inline std::int64_t sjNajblizsza(long double v)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    std::int64_t r;
    __asm__("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
#else
    return std::llrintl(v);
#endif
}

// Halves to the even neighbour (the default rounding mode), in extended precision.
std::int64_t sjZaokraglij(long double v)
{
    if (!std::isfinite(v))
        return 0;
    // Every figure of a ride lies far inside 2^62, where one conversion in the current (nearest,
    // halves to even) rounding mode decides it: no switch of the x87 control word for a
    // truncating cast and no library rounding (the scoring's hot spot).
    constexpr long double kSzybko = 4611686018427387904.0L; // 2^62
    if (v > -kSzybko && v < kSzybko)
        return sjNajblizsza(v);
    const long double r = std::nearbyintl(v);
    constexpr long double kMax = static_cast<long double>(std::numeric_limits<std::int64_t>::max());
    if (r >= kMax)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -kMax)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Points out of records with impossible values stay at the ends of the range instead of
// wrapping round.
std::int32_t sjNasyc(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The rounding (halves to even) of a figure from its estimate y in doubles, when y is known to
// lie within 2^-30 of the figure and below 2^20: r, y's nearest integer, is the figure's own
// unless y lies within 2^-28 of a half (the figure may then lie on the other side or on the
// half itself); false then, and the figure has to be worked out.
bool sjZaokraglenieZOszacowania(double y, std::int64_t &wynik)
{
    constexpr double kZakres = 1048576.0;             // 2^20
    constexpr double kPrzesuniecie = 6755399441055744.0; // 1.5 × 2^52: sums round to integers
    constexpr double kBezpiecznie = 0.5 - 1.0 / 268435456.0; // 1/2 - 2^-28
    if (!(y > -kZakres && y < kZakres))
        return false; // also NaN
    const double r = (y + kPrzesuniecie) - kPrzesuniecie; // y's nearest integer, halves to even
    const double d = y - r;                       // exact: y and r lie within 1/2
    if (!(d < kBezpiecznie && d > -kBezpiecznie))
        return false;
    wynik = static_cast<std::int64_t>(r);
    return true;
}

// sjZaokraglenieZOszacowania without a branch: y's nearest integer (halves to even), and `pewne`
// cleared when y does not decide the figure's rounding (a y outside 2^20 or within 2^-28 of a
// half, also NaN). The value returned is only to be used while `pewne` holds.
inline double sjSzacunek(double y, bool &pewne)
{
    constexpr double kZakres = 1048576.0;                    // 2^20
    constexpr double kPrzesuniecie = 6755399441055744.0;     // 1.5 × 2^52
    constexpr double kBezpiecznie = 0.5 - 1.0 / 268435456.0; // 1/2 - 2^-28
    const double r = (y + kPrzesuniecie) - kPrzesuniecie;
    pewne &= (std::fabs(y) < kZakres) & (std::fabs(y - r) < kBezpiecznie);
    return r;
}

// sjNasyc of an integral double (a rounded estimate times points, exact).
inline std::int32_t sjNasycD(double v)
{
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(v, kMin, kMax));
}

#if defined(__SSE2__)
// sjSzacunek of both lanes: their nearest integers (halves to even), and in `niepewne` bit 0 or
// 1 set for a lane whose y does not decide the figure's rounding (outside 2^20, within 2^-28 of
// a half, NaN).
inline __m128d sjSzacunekPary(__m128d y, unsigned &niepewne)
{
    const __m128d przesuniecie = _mm_set1_pd(6755399441055744.0); // 1.5 × 2^52
    const __m128d zakres = _mm_set1_pd(1048576.0);                // 2^20
    const __m128d bezpiecznie = _mm_set1_pd(0.5 - 1.0 / 268435456.0);
    const __m128d bezZnaku = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const __m128d r = _mm_sub_pd(_mm_add_pd(y, przesuniecie), przesuniecie);
    // "not less than" holds for NaN as well
    const __m128d pozaZakresem = _mm_cmpnlt_pd(_mm_and_pd(y, bezZnaku), zakres);
    const __m128d przyPolowie = _mm_cmpnlt_pd(_mm_and_pd(_mm_sub_pd(y, r), bezZnaku), bezpiecznie);
    niepewne = unsigned(_mm_movemask_pd(_mm_or_pd(pozaZakresem, przyPolowie)));
    return r;
}

// Two integers as the lanes (a, b) of doubles, exactly.
inline __m128d sjPara(std::int32_t a, std::int32_t b)
{
    return _mm_cvtepi32_pd(_mm_unpacklo_epi32(_mm_cvtsi32_si128(a), _mm_cvtsi32_si128(b)));
}

// sjNasycD of both lanes (not NaN).
inline __m128d sjNasycPary(__m128d v)
{
    const __m128d kMin = _mm_set1_pd(double(std::numeric_limits<std::int32_t>::min()));
    const __m128d kMax = _mm_set1_pd(double(std::numeric_limits<std::int32_t>::max()));
    return _mm_min_pd(_mm_max_pd(v, kMin), kMax);
}
#endif

#if defined(__SSE2__)
// The index 0..9 of the first largest (or smallest) of the ten components held as exact
// integers in the lanes of a..e (components 1 and 2 in a, ..., 9 and 10 in e): the extreme of
// all, then the first lane equal to it.
template<bool Najwiekszy>
inline int sjPierwszySkrajny(__m128d a, __m128d b, __m128d c, __m128d d, __m128d e)
{
    const auto skrajny = [](__m128d x, __m128d y) {
        return Najwiekszy ? _mm_max_pd(x, y) : _mm_min_pd(x, y);
    };
    __m128d m = skrajny(skrajny(skrajny(a, b), skrajny(c, d)), e);
    m = skrajny(m, _mm_unpackhi_pd(m, m));
    m = _mm_unpacklo_pd(m, m);
    const unsigned rowne = unsigned(_mm_movemask_pd(_mm_cmpeq_pd(a, m)))
                           | unsigned(_mm_movemask_pd(_mm_cmpeq_pd(b, m))) << 2
                           | unsigned(_mm_movemask_pd(_mm_cmpeq_pd(c, m))) << 4
                           | unsigned(_mm_movemask_pd(_mm_cmpeq_pd(d, m))) << 6
                           | unsigned(_mm_movemask_pd(_mm_cmpeq_pd(e, m))) << 8;
    return std::countr_zero(rowne); // one of them is the extreme
}
#endif

// What PunktyJazdySzybko set.
constexpr int kSJBrakPunktow = 0;
constexpr int kSJPunkty = 1;
constexpr int kSJPunktyIKlasa = 2;

// 100 / T of the time with engine-speed data T > 0, for the percentages' estimates; 0 (no
// estimates) for a T outside 2^-900..2^900, where the quotient's error bound below fails.
double sjStoPrzez(double calosc)
{
    constexpr double kMin = 0x1p-900, kMax = 0x1p900;
    return calosc >= kMin && calosc <= kMax ? 100.0 / calosc : 0.0;
}

// round(100 × czas / calosc in extended precision) × punkty. 100 × czas is exact in extended
// precision, so the figure is the exact quotient X to a relative 2^-64; czas × (100 / calosc)
// in doubles is X to a relative 2^-51 (both steps are rounded once, and neither leaves the
// normal range for such a calosc): for |X| below 2^20 the two lie within 2^-30 of each other,
// and the estimate decides the rounding unless it lies next to a half.
// The rare figures the estimate does not decide, out of line so that the common path of the
// five classes stays inline.
[[gnu::noinline]] std::int32_t sjProcentRazyPunktyDokladnie(double czas, double calosc,
                                                            std::int32_t punkty)
{
    const std::int64_t procent = sjZaokraglij(100.0L * czas / calosc);
    // a product of two numbers below 2^31 is exact in integers and is its own rounding
    constexpr std::int64_t kMalyProcent = std::int64_t(1) << 31;
    if (procent > -kMalyProcent && procent < kMalyProcent)
        return sjNasyc(procent * punkty);
    const long double p = static_cast<long double>(procent) * punkty;
    return sjNasyc(sjZaokraglij(p));
}

inline std::int32_t sjProcentRazyPunkty(double czas, double calosc, double stoPrzez,
                                        std::int32_t punkty)
{
    // no points, or no time in the class (0 / T is 0 for the T above 0 this is called with):
    // 0 whatever the percentage, without dividing
    if (punkty == 0 || czas == 0)
        return 0;
    std::int64_t procent = 0;
    if (stoPrzez == 0 || !sjZaokraglenieZOszacowania(czas * stoPrzez, procent))
        return sjProcentRazyPunktyDokladnie(czas, calosc, punkty);
    // the estimate's percentage lies below 2^20: the product with points below 2^31 is exact in
    // integers and is its own rounding
    return sjNasyc(procent * punkty);
}

// (count / q) × points with q = minutes / interval in extended precision, rounded: the rare
// figures the estimate in doubles does not decide, out of line so that the five common paths stay
// short.
[[gnu::noinline]] std::int32_t sjPunktyZdarzenDokladnie(std::int32_t liczba, std::int32_t zaJedno,
                                                       std::int64_t minuty, std::int32_t interwal)
{
    const long double q = static_cast<long double>(minuty) / interwal;
    return sjNasyc(sjZaokraglij(static_cast<long double>(liczba) / q * zaJedno));
}

#if defined(__SSE2__)
// The components of a ride whose estimates did not decide them (bit n - 1 of `niepewne` set for
// component n), each worked out in extended precision as PunktyJazdyKolejno does when its
// estimate fails, and the sum of all ten again. Only called for figures with an estimate: a
// class time with T inside sjStoPrzez's range, an event count above one interval.
[[gnu::noinline]] void
sjDokladneSkladniki(TRekRpEVStylJazdy &w, std::int64_t minuty, unsigned niepewne,
                    const std::array<TOObslRaportEVStyliJazdy::TWierszZdarzen, 4> &zdarzenia)
{
    const TParametrySJ &p = *w.Parametry;
    const TRekJazdaSJ &j = w.Jazda;
    const double t = j.CzasObrotow;
    const auto procent = [&](int n, std::int32_t &skladnik, double czas, std::int32_t punkty) {
        if (niepewne & (1u << n))
            skladnik = sjProcentRazyPunktyDokladnie(czas, t, punkty);
    };
    procent(0, w.PAL, j.CzasAlarm, p.PunktyAlarm);
    procent(1, w.PWS, j.CzasWysokie, p.PunktyWysokie);
    procent(2, w.POP, j.CzasOptymalne, p.PunktyOptymalne);
    procent(3, w.PNS, j.CzasNiskie, p.PunktyNiskie);
    procent(4, w.PJL, j.CzasJalowe, p.PunktyJalowe);
    const auto punkty
            = [&](int n, std::int32_t &skladnik, std::int32_t liczba, std::int32_t zaJedno) {
                  if (niepewne & (1u << n))
                      skladnik = sjPunktyZdarzenDokladnie(liczba, zaJedno, minuty, p.Interwal);
              };
    punkty(5, w.PV, j.Przekroczenia, p.PunktyPredkosc);
    for (std::size_t k = 0; k < 4; ++k)
        punkty(6 + int(k), w.Skladnik(7 + int(k)),
               TOObslRaportEVStyliJazdy::LiczbaZdarzen(j, zdarzenia[k].Rodzaj),
               p.Zdarzenia[k].Punkty);
    std::int64_t suma = 0;
    for (int n = 1; n <= TRekRpEVStylJazdy::kSkladniki; ++n)
        suma += w.Skladnik(n);
    w.PSM = sjNasyc(suma);
}
#endif

// The ten points components 1..10 side by side (a loop over Skladnik(n) goes through a switch
// for each of them).
std::array<std::int32_t, TRekRpEVStylJazdy::kSkladniki> sjSkladniki(const TRekRpEVStylJazdy &w)
{
    return {w.PAL, w.PWS, w.POP, w.PNS, w.PJL, w.PV, w.PE1, w.PE2, w.PE3, w.PE4};
}

// The index of the first largest and of the first smallest component, chosen without a branch
// for each (which component leads is a matter of the ride's figures, a guess the processor
// misses often).
std::int32_t sjPierwszyNajwiekszy(const std::array<std::int32_t, TRekRpEVStylJazdy::kSkladniki> &s)
{
    std::int32_t best = 0, v = s[0];
    for (std::int32_t n = 1; n < TRekRpEVStylJazdy::kSkladniki; ++n) {
        const bool wiekszy = s[std::size_t(n)] > v;
        best = wiekszy ? n : best;
        v = wiekszy ? s[std::size_t(n)] : v;
    }
    return best;
}

std::int32_t sjPierwszyNajmniejszy(const std::array<std::int32_t, TRekRpEVStylJazdy::kSkladniki> &s)
{
    std::int32_t least = 0, v = s[0];
    for (std::int32_t n = 1; n < TRekRpEVStylJazdy::kSkladniki; ++n) {
        const bool mniejszy = s[std::size_t(n)] < v;
        least = mniejszy ? n : least;
        v = mniejszy ? s[std::size_t(n)] : v;
    }
    return least;
}

// The whole minutes of a ride: Robocze::RoznicaMinut of its span (the span's absolute value
// between 1.156e-5 and 999999 days, else 0, rounded to whole milliseconds in the current
// rounding mode, then the days, hours and minutes of that, which are its milliseconds / 60000),
// written out here: the library call's split into days, hours, minutes and seconds cost a tenth
// of a ride's scoring.
inline std::int64_t sjMinuty(const TRekJazdaSJ &j)
{
    const double a = std::fabs(j.Koniec - j.Start);
    if (!(a >= 1.156e-5 && a <= 999999.0))
        return 0;
    // below 8.64e13 < 2^47: the conversion in the current rounding mode is the library's
    // nearbyint, exactly
#if defined(__SSE2__)
    const std::int64_t ms = _mm_cvtsd_si64(_mm_set_sd(a * 86400000.0));
#else
    const std::int64_t ms = std::llrint(a * 86400000.0);
#endif
    return ms / 60000;
}

// Whether the boundary speed is greater than the ride's speed, distance × 60 / minutes rounded
// half to even (minutes above 0). For rides below 2^30 minutes this is decided in integers:
// 60 × distance lies below 2^37, so the extended quotient is off the exact one by less than
// 2^-27 / minutes, while a half lies at least 1 / (2 × minutes) away from any quotient that is
// not that half; the rounding of the quotient thus never crosses a half, and round(q) <= P - 1
// holds exactly when 120 × distance < (2P - 1) × minutes, or at equality when P - 1 is even.
bool sjMiastoWgPredkosci(std::int32_t predkosc, std::int32_t dystans, std::int64_t minuty)
{
    constexpr std::int64_t kMaleMinuty = std::int64_t(1) << 30;
    if (minuty < kMaleMinuty) {
        const std::int64_t lewa = std::int64_t(dystans) * 120;
        const std::int64_t prawa = (2 * std::int64_t(predkosc) - 1) * minuty;
        return lewa < prawa || (lewa == prawa && (std::int64_t(predkosc) - 1) % 2 == 0);
    }
    const std::int64_t v = sjZaokraglij(static_cast<long double>(dystans) * 60 / minuty);
    return predkosc > v;
}

// --- the rows' memory -----------------------------------------------------------------------
// Blocks of 2 MB aligned to 2 MB (one huge page where the system gives them: a fleet's month of
// rows is then a few pages to fault in and to map instead of thousands), each holding a header
// and then slots; a row's block is its address rounded down to 2 MB, so that a slot is the row
// and nothing else. Freed slots are reused before the block's untouched rest; a block whose last
// row goes is handed out from its start again. A block without live rows stays for the next
// rows (a run frees the previous run's rows and makes as many again: given back, their pages
// would be returned to the system and faulted in afresh), up to kSJZapasBlokow of them;
// OddajPusteBloki gives them back. One lock over all of it: the rows are made and freed on the
// GUI thread, but nothing forbids another.
struct TSJBlokWierszy
{
    TSJBlokWierszy *Poprzedni = nullptr, *Nastepny = nullptr; // among the blocks with room
    void *Wolne = nullptr;       // the freed slots, each holding the next one's address
    std::uint32_t Zywe = 0;      // the live rows
    std::uint32_t Wydane = 0;    // slots handed out from the block's start so far
    bool ZMiejscem = false;      // on the list of the blocks with room
};

constexpr std::size_t kSJRozmiarBloku = std::size_t(2) << 20;
constexpr std::size_t kSJMiejsce = (sizeof(TRekRpEVStylJazdy) + alignof(TRekRpEVStylJazdy) - 1)
                                   & ~(alignof(TRekRpEVStylJazdy) - 1);
static_assert(kSJMiejsce >= sizeof(void *)); // a free slot holds the next one's address
constexpr std::size_t kSJPierwszeMiejsce = (sizeof(TSJBlokWierszy) + 15) & ~std::size_t(15);
constexpr std::uint32_t kSJMiejscWBloku
        = std::uint32_t((kSJRozmiarBloku - kSJPierwszeMiejsce) / kSJMiejsce);
static_assert(kSJMiejscWBloku >= 64);
constexpr std::uint32_t kSJZapasBlokow = 8; // 16 MB, the rows of a fleet's month

struct TSJPulaWierszy
{
    std::mutex Zamek;
    TSJBlokWierszy *ZMiejscem = nullptr; // the blocks with room, the latest freed into first
    std::uint32_t Puste = 0;             // blocks without live rows
};

constinit TSJPulaWierszy sjPulaWierszy;

void sjDolaczBlok(TSJBlokWierszy *b)
{
    b->Poprzedni = nullptr;
    b->Nastepny = sjPulaWierszy.ZMiejscem;
    if (b->Nastepny)
        b->Nastepny->Poprzedni = b;
    sjPulaWierszy.ZMiejscem = b;
    b->ZMiejscem = true;
}

void sjOdlaczBlok(TSJBlokWierszy *b)
{
    if (b->Poprzedni)
        b->Poprzedni->Nastepny = b->Nastepny;
    else
        sjPulaWierszy.ZMiejscem = b->Nastepny;
    if (b->Nastepny)
        b->Nastepny->Poprzedni = b->Poprzedni;
    b->Poprzedni = b->Nastepny = nullptr;
    b->ZMiejscem = false;
}

void sjOddajBlok(TSJBlokWierszy *b)
{
    sjOdlaczBlok(b);
    SJ_ODTRUJ_MIEJSCE(b, kSJRozmiarBloku);
    b->~TSJBlokWierszy();
    std::free(b);
}

} // namespace

namespace {

// A row's place out of the blocks, the pool's lock held.
void *sjWezMiejsce()
{
    TSJBlokWierszy *b = sjPulaWierszy.ZMiejscem;
    if (!b) {
        void *pamiec = velmo::ZajmijBlokDuzychStron(kSJRozmiarBloku);
        b = new (pamiec) TSJBlokWierszy;
        SJ_ZATRUJ_MIEJSCE(reinterpret_cast<char *>(b) + kSJPierwszeMiejsce,
                          kSJRozmiarBloku - kSJPierwszeMiejsce);
        sjDolaczBlok(b);
        ++sjPulaWierszy.Puste;
    }
    char *miejsce = nullptr;
    if (b->Wolne) {
        miejsce = static_cast<char *>(b->Wolne);
        SJ_ODTRUJ_MIEJSCE(miejsce, kSJMiejsce);
        b->Wolne = *reinterpret_cast<void **>(miejsce);
    } else {
        miejsce = reinterpret_cast<char *>(b) + kSJPierwszeMiejsce + kSJMiejsce * b->Wydane++;
        SJ_ODTRUJ_MIEJSCE(miejsce, kSJMiejsce);
    }
    if (b->Zywe++ == 0)
        --sjPulaWierszy.Puste;
    if (!b->Wolne && b->Wydane == kSJMiejscWBloku)
        sjOdlaczBlok(b);
    return miejsce;
}

// A row's place back into its block, the pool's lock held.
[[gnu::always_inline]] inline void sjOddajMiejsce(void *p) noexcept
{
    char *miejsce = static_cast<char *>(p);
    // the blocks are aligned to their size
    TSJBlokWierszy *b = reinterpret_cast<TSJBlokWierszy *>(reinterpret_cast<std::uintptr_t>(p)
                                                           & ~std::uintptr_t(kSJRozmiarBloku - 1));
    *reinterpret_cast<void **>(miejsce) = b->Wolne;
    b->Wolne = miejsce;
    SJ_ZATRUJ_MIEJSCE(miejsce, kSJMiejsce);
    if (!b->ZMiejscem)
        sjDolaczBlok(b);
    if (--b->Zywe == 0) {
        if (sjPulaWierszy.Puste < kSJZapasBlokow) {
            // an empty block is handed out from its start again: the next run's rows then take
            // their places in order instead of following the freed slots' chain, whose every
            // link is a read of memory the previous run left long ago
            b->Wolne = nullptr;
            b->Wydane = 0;
            ++sjPulaWierszy.Puste;
        } else {
            sjOddajBlok(b);
        }
    }
}

} // namespace

void *TRekRpEVStylJazdy::operator new(std::size_t rozmiar)
{
    if (rozmiar != sizeof(TRekRpEVStylJazdy))
        return ::operator new(rozmiar);
    std::lock_guard zamek(sjPulaWierszy.Zamek);
    return sjWezMiejsce();
}

void TRekRpEVStylJazdy::operator delete(void *p, std::size_t rozmiar) noexcept
{
    if (!p)
        return;
    if (rozmiar != sizeof(TRekRpEVStylJazdy)) {
        ::operator delete(p);
        return;
    }
    std::lock_guard zamek(sjPulaWierszy.Zamek);
    sjOddajMiejsce(p);
}

void *TRekRpEVStylJazdy::NowyZZapasu(std::size_t rozmiar, TZapasMiejsc &zapas)
{
    if (rozmiar != sizeof(TRekRpEVStylJazdy))
        return ::operator new(rozmiar);
    if (zapas.m_ile == 0) {
        std::lock_guard zamek(sjPulaWierszy.Zamek);
        // a failed block leaves the places taken so far in the holder
        while (zapas.m_ile < TZapasMiejsc::kPaczka)
            zapas.m_miejsca[zapas.m_ile++] = sjWezMiejsce();
        // handed out from the end: the first place taken is the first used
        std::reverse(zapas.m_miejsca.begin(), zapas.m_miejsca.end());
    }
    return zapas.m_miejsca[--zapas.m_ile];
}

void TRekRpEVStylJazdy::operator delete(void *p, TZapasMiejsc &) noexcept
{
    operator delete(p, sizeof(TRekRpEVStylJazdy));
}

TRekRpEVStylJazdy::TZapasMiejsc::~TZapasMiejsc()
{
    if (m_ile == 0)
        return;
    std::lock_guard zamek(sjPulaWierszy.Zamek);
    while (m_ile > 0)
        sjOddajMiejsce(m_miejsca[--m_ile]);
}

void TRekRpEVStylJazdy::UsunWiersze(std::span<std::unique_ptr<TRekRpEVStylJazdy>> wiersze) noexcept
{
    // The rows in order, asking a few rows ahead for the memory that destroying a row reads (its
    // start, its strings, its template block): the rows of a previous run have long left the
    // cache.
    constexpr std::size_t kNaprzod = 16;
    std::array<void *, TZapasMiejsc::kPaczka> miejsca;
    std::size_t ile = 0;
    // the rows of one template block in a row let go of it in one step
    TParametryWierszaSJ::TZbiorka bloki;
    const auto oddaj = [&] {
        std::lock_guard zamek(sjPulaWierszy.Zamek);
        for (std::size_t k = 0; k < ile; ++k)
            sjOddajMiejsce(miejsca[k]);
        ile = 0;
    };
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        if (i + kNaprzod < wiersze.size() && wiersze[i + kNaprzod]) {
            // every line of the row, for writing: the rows of the run being made take these
            // places next
            const char *r = reinterpret_cast<const char *>(wiersze[i + kNaprzod].get());
            for (std::size_t o = 0; o < sizeof(TRekRpEVStylJazdy); o += 64)
                __builtin_prefetch(r + o, 1);
            __builtin_prefetch(r + sizeof(TRekRpEVStylJazdy) - 1, 1);
        }
        TRekRpEVStylJazdy *r = wiersze[i].release();
        if (!r)
            continue;
        bloki.Zbierz(r->Parametry);
        r->~TRekRpEVStylJazdy();
        miejsca[ile++] = r;
        if (ile == miejsca.size())
            oddaj();
    }
    if (ile > 0)
        oddaj();
}

void TRekRpEVStylJazdy::OddajPusteBloki()
{
    std::lock_guard zamek(sjPulaWierszy.Zamek);
    for (TSJBlokWierszy *b = sjPulaWierszy.ZMiejscem; b;) {
        TSJBlokWierszy *nastepny = b->Nastepny;
        if (b->Zywe == 0) {
            sjOddajBlok(b);
            --sjPulaWierszy.Puste;
        }
        b = nastepny;
    }
}

const QString &TTekstWierszaSJ::Pusty()
{
    static const QString pusty;
    return pusty;
}

const QString &TMiejscaWierszaSJ::Puste()
{
    static const QString pusty;
    return pusty;
}

QString TRekRpEVStylJazdy::Szablon() const
{
    if (SzablonJazdy != 0)
        return QString(QChar(SzablonJazdy));
    if (JazdyDrogowe >= 0)
        return QString::number(JazdyDrogowe);
    return QString();
}

TRekJazdaSJ TRekJazdaSJ::Z(const TRekStylJazdy &rec)
{
    TRekJazdaSJ j;
    j.Pojazd = rec.czytaj<std::int32_t>(0);
    j.Rodzaj = rec.czytaj<std::int32_t>(4);
    j.Start = rec.czytaj<double>(8);
    j.Koniec = rec.czytaj<double>(16);
    j.Dystans = rec.czytaj<std::int32_t>(56);
    j.PredkoscMax = rec.czytaj<std::int32_t>(60);
    j.ObrotyMax = rec.czytaj<std::int32_t>(64);
    j.Licznik = rec.czytaj<std::int32_t>(68);
    j.CzasAlarm = rec.czytaj<double>(72);
    j.CzasWysokie = rec.czytaj<double>(80);
    j.CzasOptymalne = rec.czytaj<double>(88);
    j.CzasNiskie = rec.czytaj<double>(96);
    j.CzasJalowe = rec.czytaj<double>(104);
    j.CzasObrotow = rec.czytaj<double>(112);
    j.Przekroczenia = rec.czytaj<std::int32_t>(120);
    j.UzyciaHamulca = rec.czytaj<std::int32_t>(124);
    j.HamowaniaAgresywne = rec.czytaj<std::int32_t>(128);
    j.HamowaniaNormalne = rec.czytaj<std::int32_t>(132);
    j.PrzyspieszeniaAgresywne = rec.czytaj<std::int32_t>(136);
    j.PrzyspieszeniaNormalne = rec.czytaj<std::int32_t>(140);
    j.AktywacjeABS = rec.czytaj<std::int32_t>(144);
    return j;
}

TParametryWierszaSJ::TParametryWierszaSJ(const TParametrySJ &parametry)
    : m_blok(new TBlok(parametry))
{
}

TParametryWierszaSJ &TParametryWierszaSJ::operator=(const TParametrySJ &parametry)
{
    TBlok *nowy = new TBlok(parametry);
    Oddaj(std::exchange(m_blok, nowy), 1);
    return *this;
}

const TParametrySJ &TParametryWierszaSJ::Domyslne()
{
    static const TParametrySJ blok;
    return blok;
}

TParametrySJ &TParametryWierszaSJ::Zmien()
{
    if (!m_blok) {
        m_blok = new TBlok;
    } else if (m_blok->Uzycia.load(std::memory_order_acquire) > 1) {
        TBlok *nowy = new TBlok(m_blok->Parametry);
        Oddaj(std::exchange(m_blok, nowy), 1);
    }
    return m_blok->Parametry;
}

#if defined(__SSE2__)
// The points in the lanes the ride's figures take them in (PV and PJL in the upper and the
// lower lane of their own pairs), converted once instead of for every ride. An event row of a
// kind without a count reads some count with points of 0, which gives the 0 that its count of
// none gives (an estimate of 0 decides itself).
struct TOObslRaportEVStyliJazdy::TPunktySzablonu
{
    TPunktySzablonu(const TParametrySJ &p, const std::array<TWierszZdarzen, 4> &zdarzenia)
    {
        std::array<std::int32_t, 4> punkty{};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto pole = PoleZdarzenia(zdarzenia[k].Rodzaj);
            Pola[k] = pole ? pole : &TRekJazdaSJ::Przekroczenia;
            punkty[k] = pole ? p.Zdarzenia[k].Punkty : 0;
        }
        AlWs = sjPara(p.PunktyAlarm, p.PunktyWysokie);
        OpNs = sjPara(p.PunktyOptymalne, p.PunktyNiskie);
        Jl = _mm_set_sd(double(p.PunktyJalowe));
        Pv = _mm_set_pd(double(p.PunktyPredkosc), 0.0);
        E12 = sjPara(punkty[0], punkty[1]);
        E34 = sjPara(punkty[2], punkty[3]);
        Interwal = p.Interwal;
        for (std::size_t k = 0; k < 4; ++k) {
            const TKlasaSJ &klasa = p.Style[k];
            if (k < 3)
                Progi[k] = klasa.Prog > 0 && !klasa.Nazwa.isEmpty()
                                   ? klasa.Prog
                                   : std::numeric_limits<std::int64_t>::max();
            Nazwy[k] = &klasa.Nazwa;
            Kolory[k] = klasa.Kolor;
        }
    }
    __m128d AlWs, OpNs, Jl, Pv, E12, E34;
    std::int32_t Interwal;
    std::array<std::int32_t TRekJazdaSJ::*, 4> Pola;
    // the style classes as KlasyfikujWBloku takes them: the thresholds of classes 1..3 (above
    // every sum for a class with no threshold above 0 or without a name), the four names (in
    // the block, which the rows scored with it hold) and colours
    std::array<std::int64_t, 3> Progi;
    std::array<const QString *, 4> Nazwy;
    std::array<velmo::TColor, 4> Kolory;
};
#else
struct TOObslRaportEVStyliJazdy::TPunktySzablonu
{
    TPunktySzablonu(const TParametrySJ &, const std::array<TWierszZdarzen, 4> &) {}
};
#endif

std::uint8_t TOObslRaportEVStyliJazdy::Przelicz()
{
    if (!Szablony)
        return kBrakTabeli;
    try {
        WyczyscWyniki();
        std::int32_t idDrogowy = 0, predkosc = 0;
        const std::int32_t idMiejski = Szablony->SzablonyPojazdu(Pojazd, idDrogowy, predkosc);
        const TRekSzablonSJ *miejski = Szablony->SzablonWgXID(idMiejski);
        const TRekSzablonSJ *drogowy = Szablony->SzablonWgXID(idDrogowy);
        if (miejski && drogowy) {
            for (std::size_t k = 0; k < 4; ++k)
                if (miejski->Parametry.Zdarzenia[k].Rodzaj
                    != drogowy->Parametry.Zdarzenia[k].Rodzaj)
                    return kRozneZdarzenia;
        }
        if (!miejski && !drogowy)
            return kBrakSzablonu;
        const TRekSzablonSJ &wzor = miejski ? *miejski : *drogowy;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int32_t rodzaj = wzor.Parametry.Zdarzenia[k].Rodzaj;
            WierszeZdarzen[k].Rodzaj = rodzaj;
            if (rodzaj >= 1 && rodzaj <= 6)
                WierszeZdarzen[k].Naglowek = TOBXML_SzablonySJ::NaglowekZdarzenia(rodzaj);
        }
        OcenJazdy(miejski, drogowy, predkosc);
        PodsumujOkres(miejski, drogowy);
        return kGotowe;
    } catch (...) {
        return kWyjatek;
    }
}

void TOObslRaportEVStyliJazdy::OcenJazdy(const TRekSzablonSJ *miejski, const TRekSzablonSJ *drogowy,
                                         std::int32_t predkosc)
{
    std::span<const TRekJazdaSJ> jazdy = Odcinek;
    if (jazdy.empty()) {
        if (!Jazdy)
            return;
        jazdy = *Jazdy;
    }
    Wyniki.reserve(Wyniki.size() + jazdy.size() + 1); // the rides and the summary
    const TParametryWierszaSJ blokMiejski =
            miejski ? TParametryWierszaSJ(miejski->Parametry) : TParametryWierszaSJ();
    const TParametryWierszaSJ blokDrogowy =
            drogowy ? TParametryWierszaSJ(drogowy->Parametry) : TParametryWierszaSJ();
    // every row takes one of these references: none is counted one by one
    TParametryWierszaSJ::TRezerwa rezerwaMiejski(blokMiejski, std::int64_t(jazdy.size()));
    TParametryWierszaSJ::TRezerwa rezerwaDrogowy(blokDrogowy, std::int64_t(jazdy.size()));
    // the two blocks' points made ready once for all the rides, picked by the ride's template
    const TPunktySzablonu punkty[2]
            = {{*blokDrogowy, WierszeZdarzen}, {*blokMiejski, WierszeZdarzen}};
    TRekRpEVStylJazdy::TZapasMiejsc miejsca;
    for (const TRekJazdaSJ &j : jazdy) {
        if (j.ParametryPojazdu())
            continue;
        const std::int64_t minuty = sjMinuty(j);
        if (MinCzasJazdy >= 1 && minuty < MinCzasJazdy)
            continue;
        if (MinDystans >= 1 && j.Dystans < MinDystans)
            continue;
        // every field has its initial value: no zeroing of the whole row before
        std::unique_ptr<TRekRpEVStylJazdy> w(new (miejsca) TRekRpEVStylJazdy(j));
        w->Pojazd = Pojazd;
        w->Rodzaj = TRekRpEVStylJazdy::kJazda;
        bool miasto = miejski != nullptr;
        if (miejski && drogowy && minuty > 0)
            miasto = sjMiastoWgPredkosci(predkosc, j.Dystans, minuty);
        w->SzablonJazdy = miasto ? u'M' : u'D';
        (miasto ? rezerwaMiejski : rezerwaDrogowy).Wypozycz(w->Parametry);
        PunktyJazdyMinuty(*w, minuty, punkty[miasto]);
        Wyniki.push_back(std::move(w));
    }
}

void TOObslRaportEVStyliJazdy::PunktyJazdy(TRekRpEVStylJazdy &w, const TRekSzablonSJ &szablon) const
{
    w.Parametry = TParametryWierszaSJ(szablon.Parametry);
    PunktyJazdyMinuty(w, sjMinuty(w.Jazda));
}

[[gnu::always_inline]] inline void
TOObslRaportEVStyliJazdy::PunktyJazdyMinuty(TRekRpEVStylJazdy &w, std::int64_t minuty) const
{
    PunktyJazdyMinuty(w, minuty, TPunktySzablonu(*w.Parametry, WierszeZdarzen));
}

[[gnu::always_inline]] inline void
TOObslRaportEVStyliJazdy::PunktyJazdyMinuty(TRekRpEVStylJazdy &w, std::int64_t minuty,
                                            const TPunktySzablonu &punkty) const
{
    const int wynik = PunktyJazdySzybko(w, minuty, punkty);
    if (wynik == kSJPunktyIKlasa)
        return;
    if (wynik == kSJBrakPunktow)
        PunktyJazdyKolejno(w, minuty);
    KlasyfikujWBloku(w);
}

#if defined(__SSE2__)
[[gnu::always_inline]] inline int
TOObslRaportEVStyliJazdy::PunktyJazdySzybko(TRekRpEVStylJazdy &w, std::int64_t minuty,
                                            const TPunktySzablonu &q) const
{
    // The ten figures of PunktyJazdyKolejno from their estimates in doubles, two at a time in
    // the pairs the row holds them in: (PAL, PWS), (POP, PNS), (PJL, PV), (PE1, PE2), (PE3, PE4).
    // Every lane is the arithmetic of sjZaokraglenieZOszacowania, operation for operation; a
    // figure whose estimate does not decide its rounding is then worked out on its own, as
    // PunktyJazdyKolejno would (a ride with one figure next to a half is common: whole seconds
    // and small counts). A time or a count of 0 and points of 0 give an estimate of 0, which
    // decides itself; a rounded estimate (below 2^20) times points (below 2^31) is exact in
    // doubles. Within one interval a count times its points is the product in doubles: exact up
    // to 2^53, and beyond the int32 range it stays beyond it, so the clamp below gives what the
    // saturated product in integers gives. The points are the row's block's, made ready in `q`.
    const TRekJazdaSJ &j = w.Jazda;
    const __m128d zero = _mm_setzero_pd();
    __m128d alWs = zero, opNs = zero, jl = zero;
    // per pair, bit 0 or 1: the lane's estimate does not decide its figure
    unsigned niepewneAlWs = 0, niepewneOpNs = 0, niepewneJl = 0;
    const double t = j.CzasObrotow;
    if (t > 0) {
        const double stoPrzez = sjStoPrzez(t);
        if (stoPrzez == 0)
            return kSJBrakPunktow;
        const __m128d s = _mm_set1_pd(stoPrzez);
        alWs = _mm_mul_pd(
                sjSzacunekPary(_mm_mul_pd(_mm_set_pd(j.CzasWysokie, j.CzasAlarm), s), niepewneAlWs),
                q.AlWs);
        opNs = _mm_mul_pd(sjSzacunekPary(_mm_mul_pd(_mm_set_pd(j.CzasNiskie, j.CzasOptymalne), s),
                                         niepewneOpNs),
                          q.OpNs);
        jl = _mm_mul_pd(sjSzacunekPary(_mm_mul_pd(_mm_set_sd(j.CzasJalowe), s), niepewneJl), q.Jl);
    }
    // PV in the upper lane, the lower one taken by PJL below
    __m128d pv = zero, e12 = zero, e34 = zero;
    unsigned niepewnePv = 0, niepewne12 = 0, niepewne34 = 0;
    if (q.Interwal > 0) {
        pv = _mm_mul_pd(_mm_set_pd(double(j.Przekroczenia), 0.0), q.Pv);
        e12 = _mm_mul_pd(sjPara(j.*q.Pola[0], j.*q.Pola[1]), q.E12);
        e34 = _mm_mul_pd(sjPara(j.*q.Pola[2], j.*q.Pola[3]), q.E34);
        if (minuty > q.Interwal) {
            constexpr std::int64_t kMaleMinuty = std::int64_t(1) << 30;
            if (minuty >= kMaleMinuty)
                return kSJBrakPunktow;
            const __m128d naMinute = _mm_set1_pd(double(q.Interwal) / double(minuty));
            pv = sjSzacunekPary(_mm_mul_pd(pv, naMinute), niepewnePv);
            e12 = sjSzacunekPary(_mm_mul_pd(e12, naMinute), niepewne12);
            e34 = sjSzacunekPary(_mm_mul_pd(e34, naMinute), niepewne34);
        }
    }
    const __m128d a = sjNasycPary(alWs);
    const __m128d b = sjNasycPary(opNs);
    const __m128d c = sjNasycPary(_mm_move_sd(pv, jl));
    const __m128d d = sjNasycPary(e12);
    const __m128d e = sjNasycPary(e34);
    // the components side by side in the row
    static_assert(offsetof(TRekRpEVStylJazdy, PE4) == offsetof(TRekRpEVStylJazdy, PAL) + 36);
    static_assert(offsetof(TRekRpEVStylJazdy, PJL) == offsetof(TRekRpEVStylJazdy, PAL) + 16);
    static_assert(offsetof(TRekRpEVStylJazdy, PE3) == offsetof(TRekRpEVStylJazdy, PAL) + 32);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&w.PAL),
                     _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(&w.PJL),
                     _mm_unpacklo_epi64(_mm_cvttpd_epi32(c), _mm_cvttpd_epi32(d)));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(&w.PE3), _mm_cvttpd_epi32(e));
    // bit n - 1: component n not decided by its estimate (PJL is the lower lane of its pair,
    // PV the upper one of its own)
    const unsigned niepewne = niepewneAlWs | niepewneOpNs << 2 | (niepewneJl & 1u) << 4
                              | (niepewnePv & 2u) << 4 | niepewne12 << 6 | niepewne34 << 8;
    if (niepewne != 0) {
        sjDokladneSkladniki(w, minuty, niepewne, WierszeZdarzen);
        return kSJPunkty;
    }
    // the sum of ten integers in the int32 range is exact in doubles, as it is in int64
    const __m128d s = _mm_add_pd(_mm_add_pd(_mm_add_pd(a, b), _mm_add_pd(c, d)), e);
    const std::int32_t psm = _mm_cvttsd_si32(sjNasycPary(_mm_add_sd(s, _mm_unpackhi_pd(s, s))));
    w.PSM = psm;
    // KlasyfikujWBloku with the block's classes made ready and the components still in the
    // lanes (read back from the row, they waited for the stores above)
    const std::size_t k = psm >= q.Progi[0] ? 0 : psm >= q.Progi[1] ? 1 : psm >= q.Progi[2] ? 2 : 3;
    w.Styl = TTekstWierszaSJ::Wskaz(*q.Nazwy[k]); // held by the row's block
    w.KolorStylu = q.Kolory[k];
    std::int8_t dominujacy = 0;
    if (k < 2)
        dominujacy = std::int8_t(sjPierwszySkrajny<true>(a, b, c, d, e) + 1);
    else if (k == 3)
        dominujacy = std::int8_t(sjPierwszySkrajny<false>(a, b, c, d, e) + 1);
    w.Dominujacy = dominujacy;
    return kSJPunktyIKlasa;
}
#else
[[gnu::always_inline]] inline int
TOObslRaportEVStyliJazdy::PunktyJazdySzybko(TRekRpEVStylJazdy &w, std::int64_t minuty,
                                            const TPunktySzablonu &) const
{
    // The ten figures of PunktyJazdyKolejno without a branch for each: every figure from its
    // estimate in doubles (sjZaokraglenieZOszacowania's arithmetic), the results taken only when
    // every estimate decides its rounding. A time or a count of 0 and points of 0 give an
    // estimate of 0, which decides itself, so they need no case of their own; a product of a
    // rounded estimate (below 2^20) and points (below 2^31) is exact in doubles. The figures stay
    // in named values (through an array, its stores of 4 bytes were loaded back as wider words
    // that waited for them all).
    const TParametrySJ &p = *w.Parametry;
    const TRekJazdaSJ &j = w.Jazda;
    bool pewne = true;
    double al = 0, ws = 0, op = 0, ns = 0, jl = 0;
    const double t = j.CzasObrotow;
    if (t > 0) {
        const double stoPrzez = sjStoPrzez(t);
        if (stoPrzez == 0)
            return kSJBrakPunktow;
        al = sjSzacunek(j.CzasAlarm * stoPrzez, pewne) * p.PunktyAlarm;
        ws = sjSzacunek(j.CzasWysokie * stoPrzez, pewne) * p.PunktyWysokie;
        op = sjSzacunek(j.CzasOptymalne * stoPrzez, pewne) * p.PunktyOptymalne;
        ns = sjSzacunek(j.CzasNiskie * stoPrzez, pewne) * p.PunktyNiskie;
        jl = sjSzacunek(j.CzasJalowe * stoPrzez, pewne) * p.PunktyJalowe;
    }
    std::int32_t pv = 0, pe1 = 0, pe2 = 0, pe3 = 0, pe4 = 0;
    if (p.Interwal > 0) {
        const std::int32_t l0 = j.Przekroczenia;
        const std::int32_t l1 = LiczbaZdarzen(j, WierszeZdarzen[0].Rodzaj);
        const std::int32_t l2 = LiczbaZdarzen(j, WierszeZdarzen[1].Rodzaj);
        const std::int32_t l3 = LiczbaZdarzen(j, WierszeZdarzen[2].Rodzaj);
        const std::int32_t l4 = LiczbaZdarzen(j, WierszeZdarzen[3].Rodzaj);
        if (minuty <= p.Interwal) {
            // within one interval the count times the points, exact in integers
            pv = sjNasyc(std::int64_t(l0) * p.PunktyPredkosc);
            pe1 = sjNasyc(std::int64_t(l1) * p.Zdarzenia[0].Punkty);
            pe2 = sjNasyc(std::int64_t(l2) * p.Zdarzenia[1].Punkty);
            pe3 = sjNasyc(std::int64_t(l3) * p.Zdarzenia[2].Punkty);
            pe4 = sjNasyc(std::int64_t(l4) * p.Zdarzenia[3].Punkty);
        } else {
            constexpr std::int64_t kMaleMinuty = std::int64_t(1) << 30;
            if (minuty >= kMaleMinuty)
                return kSJBrakPunktow;
            const double naMinute = double(p.Interwal) / double(minuty);
            const double e0 = sjSzacunek(double(l0) * double(p.PunktyPredkosc) * naMinute, pewne);
            const double e1 =
                    sjSzacunek(double(l1) * double(p.Zdarzenia[0].Punkty) * naMinute, pewne);
            const double e2 =
                    sjSzacunek(double(l2) * double(p.Zdarzenia[1].Punkty) * naMinute, pewne);
            const double e3 =
                    sjSzacunek(double(l3) * double(p.Zdarzenia[2].Punkty) * naMinute, pewne);
            const double e4 =
                    sjSzacunek(double(l4) * double(p.Zdarzenia[3].Punkty) * naMinute, pewne);
            if (!pewne)
                return kSJBrakPunktow;
            // below 2^20: no saturation needed
            pv = static_cast<std::int32_t>(e0);
            pe1 = static_cast<std::int32_t>(e1);
            pe2 = static_cast<std::int32_t>(e2);
            pe3 = static_cast<std::int32_t>(e3);
            pe4 = static_cast<std::int32_t>(e4);
        }
    }
    if (!pewne)
        return kSJBrakPunktow;
    w.PAL = sjNasycD(al);
    w.PWS = sjNasycD(ws);
    w.POP = sjNasycD(op);
    w.PNS = sjNasycD(ns);
    w.PJL = sjNasycD(jl);
    w.PV = pv, w.PE1 = pe1, w.PE2 = pe2, w.PE3 = pe3, w.PE4 = pe4;
    const std::int64_t suma = std::int64_t(w.PAL) + w.PWS + w.POP + w.PNS + w.PJL + pv + pe1 + pe2
                              + pe3 + pe4;
    w.PSM = sjNasyc(suma);
    return kSJPunkty;
}
#endif

void TOObslRaportEVStyliJazdy::PunktyJazdyKolejno(TRekRpEVStylJazdy &w, std::int64_t minuty) const
{
    const TParametrySJ &p = *w.Parametry;
    const TRekJazdaSJ &j = w.Jazda;
    // PSM adds the components up as they are set (read back from the row, the ten stores of 4
    // bytes would be loaded as wider words that wait for them all)
    std::int64_t suma = 0;
    const auto ustaw = [&suma](std::int32_t &skladnik, std::int32_t v) {
        skladnik = v;
        suma += v;
    };
    const double t = j.CzasObrotow;
    if (t > 0) {
        const double stoPrzez = sjStoPrzez(t);
        ustaw(w.PAL, sjProcentRazyPunkty(j.CzasAlarm, t, stoPrzez, p.PunktyAlarm));
        ustaw(w.PWS, sjProcentRazyPunkty(j.CzasWysokie, t, stoPrzez, p.PunktyWysokie));
        ustaw(w.POP, sjProcentRazyPunkty(j.CzasOptymalne, t, stoPrzez, p.PunktyOptymalne));
        ustaw(w.PNS, sjProcentRazyPunkty(j.CzasNiskie, t, stoPrzez, p.PunktyNiskie));
        ustaw(w.PJL, sjProcentRazyPunkty(j.CzasJalowe, t, stoPrzez, p.PunktyJalowe));
    } else {
        w.PAL = w.PWS = w.POP = w.PNS = w.PJL = 0;
    }
    if (p.Interwal > 0) {
        // q = minutes / interval in extended precision, raised to 1: exactly 1 when the minutes
        // are at most the interval (above it the quotient exceeds 1 by at least 1 / interval)
        const bool jedenInterwal = minuty <= p.Interwal;
        // The figure (count / q) × points is count × points × interval / minutes to a relative
        // 3 × 2^-64 (three roundings); count × points × (interval / minutes) in doubles is the
        // same to a relative 3 × 2^-53 (the minutes, below 2^30, and the interval are exact):
        // below 2^20 the two lie within 2^-30 of each other, and the estimate decides the
        // rounding unless it lies next to a half. One division for the five instead of five.
        constexpr std::int64_t kMaleMinuty = std::int64_t(1) << 30;
        const double naMinute = !jedenInterwal && minuty < kMaleMinuty
                                        ? double(p.Interwal) / double(minuty)
                                        : 0.0;
        auto punkty = [&](std::int32_t liczba, std::int32_t zaJedno) {
            // no events or no points give 0; within one interval the count times the points,
            // exact in integers as it is in extended precision (both below 2^31)
            if (liczba == 0 || zaJedno == 0)
                return std::int32_t(0);
            if (jedenInterwal)
                return sjNasyc(std::int64_t(liczba) * zaJedno);
            std::int64_t r = 0;
            // the estimate's figure lies below 2^20: no saturation needed
            if (naMinute != 0
                && sjZaokraglenieZOszacowania(double(liczba) * double(zaJedno) * naMinute, r))
                return std::int32_t(r);
            return sjPunktyZdarzenDokladnie(liczba, zaJedno, minuty, p.Interwal);
        };
        ustaw(w.PV, punkty(j.Przekroczenia, p.PunktyPredkosc));
        // the four event rows one by one (through an array of the fields' addresses every store
        // waited for its address to be loaded)
        ustaw(w.PE1, punkty(LiczbaZdarzen(j, WierszeZdarzen[0].Rodzaj), p.Zdarzenia[0].Punkty));
        ustaw(w.PE2, punkty(LiczbaZdarzen(j, WierszeZdarzen[1].Rodzaj), p.Zdarzenia[1].Punkty));
        ustaw(w.PE3, punkty(LiczbaZdarzen(j, WierszeZdarzen[2].Rodzaj), p.Zdarzenia[2].Punkty));
        ustaw(w.PE4, punkty(LiczbaZdarzen(j, WierszeZdarzen[3].Rodzaj), p.Zdarzenia[3].Punkty));
    } else {
        w.PV = w.PE1 = w.PE2 = w.PE3 = w.PE4 = 0;
    }
    w.PSM = sjNasyc(suma);
}

void TOObslRaportEVStyliJazdy::Klasyfikuj(TRekRpEVStylJazdy &w, const TRekSzablonSJ &szablon)
{
    w.Parametry = TParametryWierszaSJ(szablon.Parametry);
    KlasyfikujWBloku(w);
}

[[gnu::always_inline]] inline void TOObslRaportEVStyliJazdy::KlasyfikujWBloku(TRekRpEVStylJazdy &w)
{
    const TParametrySJ &p = *w.Parametry;
    w.Dominujacy = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const TKlasaSJ &klasa = p.Style[k];
        if (klasa.Prog > 0 && !klasa.Nazwa.isEmpty() && w.PSM >= klasa.Prog) {
            w.Styl = TTekstWierszaSJ::Wskaz(klasa.Nazwa); // held by the row's block
            w.KolorStylu = klasa.Kolor;
            if (k < 2)
                w.Dominujacy = std::int8_t(sjPierwszyNajwiekszy(sjSkladniki(w)) + 1);
            return;
        }
    }
    w.Styl = TTekstWierszaSJ::Wskaz(p.Style[3].Nazwa);
    w.KolorStylu = p.Style[3].Kolor;
    w.Dominujacy = std::int8_t(sjPierwszyNajmniejszy(sjSkladniki(w)) + 1);
}

void TOObslRaportEVStyliJazdy::PodsumujOkres(const TRekSzablonSJ *miejski,
                                             const TRekSzablonSJ *drogowy)
{
    auto s = std::make_unique<TRekRpEVStylJazdy>();
    s->Pojazd = Pojazd;
    s->Rodzaj = TRekRpEVStylJazdy::kPodsumowanie;
    TRekJazdaSJ &t = s->Jazda;
    t.Pojazd = Pojazd;
    double czasMiasto = 0, czasDroga = 0;
    std::int64_t drogowe = 0, n = 0;
    std::int64_t licznik = 0, dystans = 0, przekroczenia = 0;
    std::array<std::int64_t, 6> zdarzenia{};
    std::array<std::int64_t, 11> punkty{};
    // the totals added up in locals, in the rides' order, and stored once (added up in the
    // summary row itself, every one was stored and loaded again for every ride: the rides'
    // rows might have been the summary's)
    std::int32_t predkoscMax = t.PredkoscMax, obrotyMax = t.ObrotyMax;
    double czas = t.Start, czasObrotow = t.CzasObrotow, czasAlarm = t.CzasAlarm;
    double czasWysokie = t.CzasWysokie, czasOptymalne = t.CzasOptymalne;
    double czasNiskie = t.CzasNiskie, czasJalowe = t.CzasJalowe;
    for (const auto &w : Wyniki) {
        if (w->Rodzaj != TRekRpEVStylJazdy::kJazda)
            continue;
        const TRekJazdaSJ &j = w->Jazda;
        const double czasJazdy = j.Koniec - j.Start;
        if (w->SzablonJazdy == u'D') {
            czasDroga += czasJazdy;
            ++drogowe;
        } else {
            czasMiasto += czasJazdy;
        }
        predkoscMax = std::max(predkoscMax, j.PredkoscMax);
        obrotyMax = std::max(obrotyMax, j.ObrotyMax);
        licznik += j.Licznik;
        dystans += j.Dystans;
        czas += czasJazdy;
        czasObrotow += j.CzasObrotow;
        czasAlarm += j.CzasAlarm;
        czasWysokie += j.CzasWysokie;
        czasOptymalne += j.CzasOptymalne;
        czasNiskie += j.CzasNiskie;
        czasJalowe += j.CzasJalowe;
        przekroczenia += j.Przekroczenia;
        for (int k = 1; k <= 6; ++k)
            zdarzenia[std::size_t(k - 1)] += LiczbaZdarzen(j, k);
        const auto skladniki = sjSkladniki(*w);
        for (std::size_t k = 0; k < skladniki.size(); ++k)
            punkty[k] += skladniki[k];
        punkty[10] += w->PSM;
        ++n;
    }
    t.PredkoscMax = predkoscMax;
    t.ObrotyMax = obrotyMax;
    t.Start = czas;
    t.CzasObrotow = czasObrotow;
    t.CzasAlarm = czasAlarm;
    t.CzasWysokie = czasWysokie;
    t.CzasOptymalne = czasOptymalne;
    t.CzasNiskie = czasNiskie;
    t.CzasJalowe = czasJalowe;
    t.Licznik = sjNasyc(licznik);
    t.Dystans = sjNasyc(dystans);
    t.Przekroczenia = sjNasyc(przekroczenia);
    t.UzyciaHamulca = sjNasyc(zdarzenia[0]);
    t.HamowaniaNormalne = sjNasyc(zdarzenia[1]);
    t.HamowaniaAgresywne = sjNasyc(zdarzenia[2]);
    t.PrzyspieszeniaNormalne = sjNasyc(zdarzenia[3]);
    t.PrzyspieszeniaAgresywne = sjNasyc(zdarzenia[4]);
    t.AktywacjeABS = sjNasyc(zdarzenia[5]);
    for (int k = 1; k <= TRekRpEVStylJazdy::kSkladniki; ++k)
        s->Skladnik(k) = sjNasyc(punkty[std::size_t(k - 1)]);
    s->PSM = sjNasyc(n > 0 ? punkty[10] / n : punkty[10]);
    s->JazdyDrogowe = sjNasyc(drogowe);
    const TRekSzablonSJ *wzor = nullptr;
    if (!drogowy)
        wzor = miejski;
    else if (!miejski)
        wzor = drogowy;
    else
        wzor = czasMiasto > czasDroga ? miejski : drogowy;
    if (wzor)
        Klasyfikuj(*s, *wzor);
    Wyniki.push_back(std::move(s));
}
