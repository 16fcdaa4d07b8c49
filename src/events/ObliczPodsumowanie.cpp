#include "events/ObliczPodsumowanie.h"

#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

using velmo::le::dodaj16;
using velmo::le::dodaj32;

namespace EVObliczenia {

namespace {

using Z = TRekZdarzenie;
using S = TRekEV_PodsumowanieOgolne;

constexpr std::uint32_t bit(int n)
{
    return std::uint32_t(1) << n;
}

// Integer fields of the summary wrap around like 32-bit registers: stored summaries hold them so.
std::int32_t wrap32(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A field of an event at its offset: the record's bytes are little-endian, so on such a host the
// field is the bytes as they stand (one load instead of one per byte); elsewhere the record's own
// reader assembles it.
template<class T>
T pole(const Z &e, std::size_t offset)
{
    if constexpr (std::endian::native == std::endian::little) {
        T v;
        std::memcpy(&v, e.bajty.data() + offset, sizeof v);
        return v;
    } else {
        return e.czytaj<T>(offset);
    }
}

// The spans in whole seconds and minutes exactly as Robocze.RoznicaSekund and RoznicaMinut give
// them (the span rounded half to even to milliseconds, then cut into days and the time of day),
// inline: they are asked for at every driving interval. Spans beyond a million days go to the
// shared routines.
constexpr std::int64_t kMsDnia = 86400000;

std::int64_t naMs(double x)
{
    std::int64_t t = static_cast<std::int64_t>(x); // toward zero, exact below 2^53
    const double frac = x - static_cast<double>(t);
    if (frac > 0.5 || (frac == 0.5 && (t & 1)))
        ++t;
    else if (frac < -0.5 || (frac == -0.5 && (t & 1)))
        --t;
    return t;
}

std::int64_t sekundyDni(TDateTime span)
{
    const std::int64_t total = naMs(span * double(kMsDnia));
    const std::int64_t days = total / kMsDnia;
    const std::int64_t ms = (total < 0 ? -total : total) % kMsDnia;
    return days * 86400 + ms / 1000;
}

std::int64_t sekundy(TDateTime span)
{
    if (!(std::fabs(span) < 1e6))
        return Robocze::RoznicaSekund(false, span);
    const std::int64_t r = sekundyDni(span);
    return r < 0 ? 86400 : r;
}
std::int64_t sekundyZLimitem(TDateTime span)
{
    if (!(std::fabs(span) < 1e6))
        return Robocze::RoznicaSekund(true, span);
    if (span > 2)
        return 86400;
    const std::int64_t r = sekundyDni(span);
    return (r < 0 || r > 86400) ? 86400 : r;
}
std::int64_t minuty(TDateTime span)
{
    const double a = std::fabs(span);
    if (!(a >= 1.156e-5 && a <= 999999.0))
        return 0;
    return naMs(a * double(kMsDnia)) / 60000;
}

// The seconds (uncapped) of a span between events of a list in time order, from its rounded
// count of milliseconds; -1 for any other span, which goes to the routines above. Its minutes are
// the seconds / 60: below 1.156e-5 days (where minuty gives 0) the seconds are 0 as well.
std::int32_t sekundyKolejnych(TDateTime span)
{
    if (!(span >= 0 && span <= 20000.0)) // 20000 days: the seconds fit in 31 bits
        return -1;
    // below 2^52, adding and taking away 2^52 rounds to a whole number half to even, as naMs
    // does, without a call
    constexpr double k2p52 = 4503599627370496.0;
    const double x = span * double(kMsDnia);
    return static_cast<std::int32_t>(static_cast<std::uint64_t>((x + k2p52) - k2p52) / 1000);
}

using K = TSkrotZdarzenia;

constexpr std::uint32_t kBitJazdy = bit(Z::F1_Jazda);

// The marks of Flagi1 that some step of the computation reads beyond the drive and country states;
// most events carry none of them.
constexpr std::uint32_t kRzadkie1
        = bit(Z::F1_Tankowanie) | bit(Z::F1_Ubytek) | bit(Z::F1_BrakDanych)
          | bit(Z::F1_KoniecBraku) | bit(Z::F1_Temp1Max) | bit(Z::F1_Temp1Min)
          | bit(Z::F1_Temp2Max) | bit(Z::F1_Temp2Min) | bit(Z::F1_Obroty)
          | bit(Z::F1_ZanikZasilania) | bit(Z::F1_PrzekroczeniePredkosci)
          | bit(Z::F1_KorektaLicznika) | bit(Z::F1_SkokLicznika) | bit(Z::F1_SkokLicznikaPaliwa)
          | bit(Z::F1_KlasaObrotow) | bit(Z::F1_Kodowane) | bit(Z::F1_ZmianaTacho)
          | bit(Z::F1_Magnes) | bit(Z::F1_Uderzenie);
// The bits of Flagi3 the computation reads; the packed form keeps only these, and its bit 7 says
// the event carries one of them, a rare mark of Flagi1 or any Flagi2 bit (input changes).
constexpr std::uint32_t kFlagi3Czytane = bit(Z::F3_ObrotyWNormie) | bit(Z::F3_PrzedzialPredkosci)
                                         | bit(Z::F3_KategoriaB) | bit(Z::F3_TankowanieAdBlue);
constexpr std::uint8_t kRzadkie = 0x80;
static_assert((kFlagi3Czytane & kRzadkie) == 0);
// Bit 6 of the packed Flagi3: a common event in a common stretch. Neither it nor the list's
// previous event carries a rare mark, its span has its seconds, the previous event has no input
// line but the first on, and the drive state, the country and the first input line are those of
// the previous event. Over a stretch of such events no state changes, so the walk takes them in
// a loop that only adds the spans (see przebieg).
constexpr std::uint8_t kZwykly = 0x40;
static_assert(((kFlagi3Czytane | kRzadkie) & kZwykly) == 0);
static_assert(((kFlagi3Czytane | kRzadkie | kZwykly) & kBitKomponentow) == 0);

// The distance counter of a source as an index into K::Licznik.
int indeksLicznika(int source)
{
    return source == 1 ? 0 : source == 3 ? 2 : 1;
}

// The drive state in force after an event, given the state before it.
bool stanPo(std::uint32_t f1, bool before)
{
    return (f1 & bit(Z::F1_StanJazdy)) ? bool(f1 & kBitJazdy) : before;
}

K skrot(const Z &e, bool driving)
{
    K k;
    k.Czas = pole<double>(e, Z::kOffsetCzas);
    k.F1 = (pole<std::uint32_t>(e, Z::kOffsetFlagi1) & ~kBitJazdy) | (driving ? kBitJazdy : 0u);
    k.F2 = pole<std::uint32_t>(e, Z::kOffsetFlagi2);
    k.Wejscia = pole<std::uint32_t>(e, Z::kOffsetWejscia);
    const std::uint32_t f3 = pole<std::uint32_t>(e, Z::kOffsetFlagi3) & kFlagi3Czytane;
    k.F3 = static_cast<std::uint8_t>(f3);
    if ((k.F1 & kRzadkie1) || f3 || k.F2)
        k.F3 |= kRzadkie;
    // the component mark, for the passes that follow the component slots: it is no rare mark of
    // this computation, which never reads it
    k.F3 |= static_cast<std::uint8_t>(pole<std::uint32_t>(e, Z::kOffsetFlagi3) & kBitKomponentow);
    k.CKR = pole<std::uint8_t>(e, Z::kOffsetCKR);
    k.Pasmo = pole<std::uint8_t>(e, Z::kOffsetPrzedzialPredkosci);
    k.Kategoria = pole<std::uint8_t>(e, Z::kOffsetKategoriaB);
    k.Licznik[0] = pole<std::int32_t>(e, Z::kOffsetLicznik1);
    k.Licznik[1] = pole<std::int32_t>(e, Z::kOffsetLicznik2);
    k.Licznik[2] = pole<std::int32_t>(e, Z::kOffsetLicznik3);
    k.LicznikPaliwa = pole<std::int32_t>(e, Z::kOffsetLicznikPaliwa);
    k.Motogodziny = pole<std::int32_t>(e, Z::kOffsetMotogodziny);
    k.MaxPredkosc = std::max(pole<std::int32_t>(e, Z::kOffsetVMax), pole<std::int32_t>(e, Z::kOffsetPredkosc));
    k.ObrotyMax = pole<std::int32_t>(e, Z::kOffsetObrotyMax);
    k.GPS = pole<std::int32_t>(e, Z::kOffsetGPS);
    k.Licznik492 = pole<std::uint16_t>(e, Z::kOffsetLicznik492);
    k.Licznik494 = pole<std::uint16_t>(e, Z::kOffsetLicznik494);
    k.Sekundy = -1;
    return k;
}

// Packs `count` events from `first` into `out` (emptied first) with the drive state carried
// from `driving` (the state before first); `written`, when given, receives the indices whose
// record still shows another drive state.
void spakuj(const std::vector<Z> &list, int first, std::size_t count, bool driving,
            std::vector<K> &out, std::vector<int> *written)
{
    out.clear();
    out.reserve(count);
    TDateTime previous = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const Z &e = list[std::size_t(first) + n];
        const std::uint32_t f1 = pole<std::uint32_t>(e, Z::kOffsetFlagi1);
        driving = stanPo(f1, driving);
        K &k = out.emplace_back(skrot(e, driving));
        if (n > 0) {
            k.Sekundy = sekundyKolejnych(k.Czas - previous);
            const K &p = out[n - 1];
            if (!((k.F3 | p.F3) & kRzadkie) && k.Sekundy >= 0 && !(p.Wejscia & 0xFFFEu)
                && !((k.F1 ^ p.F1) & (kBitJazdy | bit(Z::F1_Kraj)))
                && !((k.Wejscia ^ p.Wejscia) & 1u))
                k.F3 |= kZwykly;
        }
        previous = k.Czas;
        if (written && bool(f1 & kBitJazdy) != driving)
            written->push_back(first + int(n));
    }
}

void zapiszStanJazdy(Z &e, bool driving)
{
    const std::uint32_t f1 = e.Flagi1();
    e.UstawFlagi1(driving ? f1 | kBitJazdy : f1 & ~kBitJazdy);
}

// The level fuel of an interval from event i to event j, accumulated while the walk passes over
// it: the refuels of events i + 1 to j and the drains of events i to j - 1.
struct PaliwoPrzedzialu
{
    double poziomOd = 0, tankowania = 0, ubytki = 0;

    void start(const Z &e)
    {
        poziomOd = pole<double>(e, Z::kOffsetPaliwo);
        tankowania = 0;
        ubytki = 0;
    }
    // The walk reached event i from i - 1.
    void dojdz(const K *k, const Z *r, int i)
    {
        if (k[i - 1].F1 & bit(Z::F1_Ubytek))
            ubytki += pole<double>(r[i - 1], Z::kOffsetZmianaPaliwa);
        if (k[i].F1 & bit(Z::F1_Tankowanie))
            tankowania += pole<double>(r[i], Z::kOffsetZmianaPaliwa);
    }
    double do_(const Z &e) const { return poziomOd - pole<double>(e, Z::kOffsetPaliwo) + tankowania - ubytki; }
};

void zdarzenieZdefiniowane(S &s, const Z &e)
{
    const int i = WpisKoduZdarzenia(s, e.KodZdarzenia(), {});
    if (i == 0)
        return; // a full table counts no further codes
    s.UstawLiczbaKodu(i, dodaj32(s.LiczbaKodu(i), 1));
    Robocze::TRekRQInfo_Interp parsed;
    Robocze::InterpParsuj(e.TekstZdarzenia(), parsed);
    Robocze::TRekRQInfo_Interp sum = s.InterpKodu(i);
    Robocze::InterpDodaj(sum, parsed);
    s.UstawInterpKodu(i, sum);
}

void przeciazenie(S &s, std::int16_t reading, int klasa, bool first)
{
    if (klasa < 1 || klasa > 3 || reading == 0)
        return;
    if (first) {
        if (reading > 0)
            s.UstawPrzeciazeniaADodatnie(klasa, dodaj16(s.PrzeciazeniaADodatnie(klasa), std::int16_t(1)));
        else
            s.UstawPrzeciazeniaAUjemne(klasa, dodaj16(s.PrzeciazeniaAUjemne(klasa), std::int16_t(1)));
    } else {
        if (reading > 0)
            s.UstawPrzeciazeniaBDodatnie(klasa, dodaj16(s.PrzeciazeniaBDodatnie(klasa), std::int16_t(1)));
        else
            s.UstawPrzeciazeniaBUjemne(klasa, dodaj16(s.PrzeciazeniaBUjemne(klasa), std::int16_t(1)));
    }
}

double bezUjemnych(double v)
{
    return (v < 0 || std::isnan(v)) ? 0.0 : v;
}

// The four-band (or five-class) distances brought to a total: a surplus goes to the first band
// with distance (or to the first class), a shortfall is taken from them in order.
template<std::size_t N>
void uzgodnij(std::array<std::int32_t, N> &parts, std::int32_t total, bool surplusToFirstUsed)
{
    std::int64_t sum = 0;
    for (std::int32_t p : parts)
        sum += p;
    const std::int64_t d = std::int64_t(total) - sum;
    if (d > 0) {
        if (!surplusToFirstUsed) {
            parts[0] = wrap32(std::int64_t(parts[0]) + d);
            return;
        }
        for (std::int32_t &p : parts)
            if (p > 0) {
                p = wrap32(std::int64_t(p) + d);
                return;
            }
        return;
    }
    std::int64_t rest = -d;
    for (std::int32_t &p : parts) {
        if (rest <= 0)
            break;
        const std::int64_t take = std::min<std::int64_t>(rest, std::max<std::int32_t>(p, 0));
        p = wrap32(std::int64_t(p) - take);
        rest -= take;
    }
}

// The statistics of input line w + 1 read and written in place: the record's own accessors are
// not inlined here, and a call per line is a good part of a short range's cost.
TStatystykaWejscia statystyka(const S &s, int w)
{
    const std::size_t o = S::kOffsetStatystykiWejsc + S::kRozmiarStatystyki * std::size_t(w);
    TStatystykaWejscia out;
    out.Wlaczenia = s.czytaj<std::int32_t>(o);
    out.Wylaczenia = s.czytaj<std::int16_t>(o + 4);
    out.PrzyrostMotogodzin = s.czytaj<std::int16_t>(o + 6);
    out.CzasWlaczenia = s.czytaj<double>(o + 8);
    out.DystansWlaczenia = s.czytaj<std::int32_t>(o + 16);
    out.PaliwoWlaczenia = s.czytaj<std::int32_t>(o + 20);
    return out;
}

void ustawStatystyke(S &s, int w, const TStatystykaWejscia &v)
{
    const std::size_t o = S::kOffsetStatystykiWejsc + S::kRozmiarStatystyki * std::size_t(w);
    s.zapisz(o, v.Wlaczenia);
    s.zapisz(o + 4, v.Wylaczenia);
    s.zapisz(o + 6, v.PrzyrostMotogodzin);
    s.zapisz(o + 8, v.CzasWlaczenia);
    s.zapisz(o + 16, v.DystansWlaczenia);
    s.zapisz(o + 20, v.PaliwoWlaczenia);
}

// The marks of an event before the range's last (Algorithm 2, step 6), kept apart from the walk:
// few events carry any.
struct Znaczniki
{
    double tankowania, ubytki;
    std::uint32_t liczbaTankowan, liczbaUbytkow;
    std::uint16_t tankowaniaAdBlue, liczbaTankowanAdBlue;
    std::uint32_t b12, b27, alarmyTemp, skoki, sumaSkokow, magnes, sumaMagnes, skokiPaliwa,
            sumaSkokowPaliwa;
    std::vector<TDateTime> openGaps; // gap starts waiting for their end, in order

    static constexpr std::uint32_t kMaska1
            = bit(Z::F1_Tankowanie) | bit(Z::F1_Ubytek) | bit(Z::F1_ZanikZasilania)
              | bit(Z::F1_Temp1Max) | bit(Z::F1_Temp1Min) | bit(Z::F1_Temp2Max)
              | bit(Z::F1_Temp2Min) | bit(Z::F1_SkokLicznika) | bit(Z::F1_Magnes)
              | bit(Z::F1_SkokLicznikaPaliwa) | bit(Z::F1_Uderzenie) | bit(Z::F1_BrakDanych)
              | bit(Z::F1_Kodowane) | bit(Z::F1_ZmianaTacho);
    static constexpr std::uint32_t kMaska3 = bit(Z::F3_TankowanieAdBlue);

    explicit Znaczniki(const S &s)
        : tankowania(s.Tankowania())
        , ubytki(s.Ubytki())
        , liczbaTankowan(std::uint32_t(s.LiczbaTankowan()))
        , liczbaUbytkow(std::uint32_t(s.LiczbaUbytkow()))
        , tankowaniaAdBlue(std::uint16_t(s.TankowaniaAdBlue()))
        , liczbaTankowanAdBlue(std::uint16_t(s.LiczbaTankowanAdBlue()))
        , b12(std::uint32_t(s.LiczbaB12()))
        , b27(std::uint32_t(s.LiczbaB27()))
        , alarmyTemp(std::uint32_t(s.LiczbaAlarmowTemperatury()))
        , skoki(std::uint32_t(s.LiczbaSkokowLicznika()))
        , sumaSkokow(std::uint32_t(s.SumaSkokowLicznika()))
        , magnes(std::uint32_t(s.LiczbaJazdNaMagnesie()))
        , sumaMagnes(std::uint32_t(s.SumaDystansuNaMagnesie()))
        , skokiPaliwa(std::uint32_t(s.LiczbaSkokowLicznikaPaliwa()))
        , sumaSkokowPaliwa(std::uint32_t(s.SumaSkokowLicznikaPaliwa()))
    {}

    [[gnu::noinline]] void licz(S &s, const K &k, const Z &e)
    {
        const std::uint32_t f1 = k.F1;
        if (f1 & bit(Z::F1_Tankowanie)) {
            tankowania += pole<double>(e, Z::kOffsetZmianaPaliwa);
            ++liczbaTankowan;
        }
        if (k.F3 & bit(Z::F3_TankowanieAdBlue)) {
            tankowaniaAdBlue = std::uint16_t(tankowaniaAdBlue + std::uint16_t(e.TankowanieAdBlue()));
            ++liczbaTankowanAdBlue;
        }
        if (f1 & bit(Z::F1_Ubytek)) {
            ubytki += pole<double>(e, Z::kOffsetZmianaPaliwa);
            ++liczbaUbytkow;
        }
        if (f1 & bit(Z::F1_ZanikZasilania))
            ++b12;
        if (f1 & (bit(Z::F1_Temp1Max) | bit(Z::F1_Temp1Min) | bit(Z::F1_Temp2Max) | bit(Z::F1_Temp2Min)))
            ++alarmyTemp;
        if (f1 & bit(Z::F1_SkokLicznika)) {
            ++skoki;
            sumaSkokow += std::uint32_t(e.SkokLicznika());
        }
        if (f1 & bit(Z::F1_Magnes)) {
            ++magnes;
            sumaMagnes += std::uint32_t(e.DystansNaMagnesie());
        }
        if (f1 & bit(Z::F1_SkokLicznikaPaliwa)) {
            ++skokiPaliwa;
            sumaSkokowPaliwa += std::uint32_t(e.SkokLicznikaPaliwa());
        }
        if (f1 & bit(Z::F1_Uderzenie)) {
            const std::int32_t klasy2 = e.KlasyPrzeciazen();
            przeciazenie(s, e.PrzeciazenieA(), klasy2 & 3, true);
            przeciazenie(s, e.PrzeciazenieB(), (klasy2 >> 2) & 3, false);
        }
        if ((f1 & bit(Z::F1_BrakDanych)) && !(f1 & bit(Z::F1_KoniecBraku)))
            openGaps.push_back(k.Czas);
        if (f1 & bit(Z::F1_Kodowane))
            zdarzenieZdefiniowane(s, e);
        if (f1 & bit(Z::F1_ZmianaTacho))
            ++b27;
    }
};

// What a range gives of the figures that do not depend on the states: the 32-bit sums of
// Licznik492 and Licznik494 and the CKR value in force at the end (the first event's while every
// event has it, else 0).
struct SumyZakresu
{
    std::uint32_t licznik492 = 0, licznik494 = 0;
    int ckr = 0;
};

SumyZakresu sumyZakresu(const K *k, int n)
{
    SumyZakresu out;
    out.ckr = k[0].CKR;
    for (int i = 0; i < n; ++i) {
        out.licznik492 += k[i].Licznik492;
        out.licznik494 += k[i].Licznik494;
        if (k[i].CKR != k[0].CKR)
            out.ckr = 0;
    }
    return out;
}

// The figures a common stretch adds to, event by event: the span sums in the walk's order of
// addition (floating sums must keep it), the rest summed in any order.
struct SumyPrzebiegu
{
    double czasJazdy, czasWKraju, czasZaGranica, czasWejscia0, postojLicznik;
    std::int64_t minuty, gps;
    std::uint32_t sekundy;
    std::int32_t maxPredkosc, maxObroty;
};

// The walk's common step over the events from i on while they are common (kZwykly), at most up
// to last - 1, with the states of the stretch fixed: driving (D), in the home country (H), the
// first input line on (On0), standing with the ignition on counted (Postoj). It returns where it
// stopped. The distance, fuel counter and engine-hour differences of the events telescope: the
// caller adds them from the stretch's ends.
template<bool D, bool H, bool On0, bool Postoj>
int przebieg(const K *k, int i, int last, SumyPrzebiegu &s)
{
    double czasJazdy = s.czasJazdy, czasWKraju = s.czasWKraju, czasZaGranica = s.czasZaGranica,
           czasWejscia0 = s.czasWejscia0, postojLicznik = s.postojLicznik;
    std::int64_t minuty = s.minuty, gps = s.gps;
    std::uint32_t sek = s.sekundy;
    std::int32_t maxPredkosc = s.maxPredkosc, maxObroty = s.maxObroty;
    TDateTime poprzedni = k[i - 1].Czas;
    double paliwoPoprzednie = k[i - 1].LicznikPaliwa / 10.0;
    for (; i < last; ++i) {
        const K &e = k[i];
        if (!(e.F3 & kZwykly))
            break;
        const TDateTime span = e.Czas - poprzedni;
        poprzedni = e.Czas;
        maxPredkosc = std::max(maxPredkosc, e.MaxPredkosc);
        if constexpr (D) {
            czasJazdy += span;
            const std::uint32_t sekundy = std::uint32_t(e.Sekundy);
            const std::int64_t m = sekundy / 60;
            gps += std::int64_t(e.GPS) * m;
            minuty += m;
            sek += sekundy;
            maxObroty = std::max(maxObroty, e.ObrotyMax);
        }
        if constexpr (H)
            czasWKraju += span;
        else
            czasZaGranica += span;
        if constexpr (On0)
            czasWejscia0 += span;
        if constexpr (Postoj) {
            const double paliwo = e.LicznikPaliwa / 10.0;
            postojLicznik += paliwo - paliwoPoprzednie;
            paliwoPoprzednie = paliwo;
        }
    }
    s = {czasJazdy, czasWKraju, czasZaGranica, czasWejscia0, postojLicznik, minuty, gps, sek,
         maxPredkosc, maxObroty};
    return i;
}

using Przebieg = int (*)(const K *, int, int, SumyPrzebiegu &);

template<std::size_t... V>
constexpr std::array<Przebieg, sizeof...(V)> przebiegi(std::index_sequence<V...>)
{
    return {&przebieg<bool(V & 1), bool(V & 2), bool(V & 4), bool(V & 8)>...};
}
// indexed by D | H << 1 | On0 << 2 | Postoj << 3
constexpr auto kPrzebiegi = przebiegi(std::make_index_sequence<16>());

// Algorithms 2 to 10 of the computation over n >= 1 events: k their packed form, r their records.
void oblicz(const K *k, const Z *r, int n, const SumyZakresu &sumy,
            const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
            const TOpcjeObliczen &o, S &s)
{
    const int last = n - 1;
    const int zrodlo = indeksLicznika(o.Zrodlo);
    const bool standing = settings.KSY2 & bit(8);
    const int pedal = settings.WejsciePedalu <= 31 ? settings.WejsciePedalu : -1;
    const int cruise = settings.WejscieTempomatu <= 31 ? settings.WejscieTempomatu : -1;
    const K &f = k[0];
    const K &l = k[last];
    const Z &fr = r[0];
    const Z &lr = r[last];

    // --- the sums, taken from the summary so that they go on adding to what it holds ---
    std::int64_t minutyJazdy = 0, dystansWKraju = 0;
    std::int64_t sredniGPS = s.SredniGPS();
    double czasJazdy = s.CzasJazdy(), czasWKraju = s.CzasWKraju(), czasZaGranica = s.CzasZaGranica();
    const std::uint32_t suma492 = std::uint32_t(s.SumaLicznik492()) + sumy.licznik492,
                        suma494 = std::uint32_t(s.SumaLicznik494()) + sumy.licznik494;
    std::int32_t maxAlarmu = s.MaxPredkoscAlarmu(), maxPredkosc = s.MaxPredkosc(),
                 maxObroty = s.MaxObroty();
    std::uint32_t sumaPrzyrostow = std::uint32_t(s.SumaPrzyrostow());
    std::uint32_t alarmyObrotow = std::uint32_t(s.LiczbaAlarmowObrotow()),
                  czasAlarmowObrotow = std::uint32_t(s.CzasAlarmowObrotow()),
                  alarmyPredkosci = std::uint32_t(s.LiczbaAlarmowPredkosci());
    std::array<std::uint32_t, 4> czasPrzedzialu{}, dystansPrzedzialu{};
    for (int b = 0; b < 4; ++b) {
        czasPrzedzialu[std::size_t(b)] = std::uint32_t(s.CzasWPrzedziale(b));
        dystansPrzedzialu[std::size_t(b)] = std::uint32_t(s.DystansWPrzedziale(b));
    }
    std::array<std::uint32_t, 6> czasKategorii{}; // [0] = the other categories
    czasKategorii[0] = std::uint32_t(s.CzasWKategoriiInnej());
    for (int c = 1; c <= 5; ++c)
        czasKategorii[std::size_t(c)] = std::uint32_t(s.CzasWKategorii(c));
    Znaczniki z(s);
    std::array<TStatystykaWejscia, 16> wejscia;
    for (int w = 0; w < 16; ++w)
        wejscia[std::size_t(w)] = statystyka(s, w);
    std::uint32_t dystansTempomat = std::uint32_t(s.DystansTempomat());
    double postojLicznik = s.ZuzyciePostojLicznik(), postojPoziom = s.ZuzyciePostojPoziom();
    std::uint32_t krotkoLiczba = std::uint32_t(s.PedalKrotkoLiczba()),
                  krotkoCzas = std::uint32_t(s.PedalKrotkoCzas()),
                  dlugoLiczba = std::uint32_t(s.PedalDlugoLiczba()),
                  dlugoCzas = std::uint32_t(s.PedalDlugoCzas());

    // --- the states in force ---
    int band = f.Pasmo, category = f.Kategoria;
    const int ckr = sumy.ckr;
    double gapTime = 0;
    int alarmStart = -1;

    // idle running (Algorithm 4)
    double czasJalowy = 0, paliwoJalowyLicznik = 0, paliwoJalowyPoziom = 0;
    int held = -1;
    PaliwoPrzedzialu idleFuel;
    // standing with the ignition on (Algorithm 5)
    bool prevStands = false;
    int runStart = -1;
    PaliwoPrzedzialu runFuel;
    // pedal presses (Algorithm 6)
    int pressStart = -1;
    const std::uint32_t pb = pedal >= 0 ? bit(pedal) : 0u;
    // drives by length (Algorithm 8)
    std::array<TKlasaJazd, 5> klasy{};
    std::int32_t dlugieLiczba = 0, dlugieCzas = 0, najdluzszaDystans = 0, najdluzszaCzas = 0;
    int driveStart = -1;
    auto zapiszJazde = [&](int b, int e) {
        const std::int32_t d = wrap32(std::int64_t(k[e].Licznik[1]) - k[b].Licznik[1]);
        const std::int32_t t = static_cast<std::int32_t>(sekundyZLimitem(k[e].Czas - k[b].Czas));
        const int c = d < 2000 ? 1 : d < 10000 ? 2 : d < 50000 ? 3 : d > 99999 ? 5 : 4;
        TKlasaJazd &kl = klasy[std::size_t(c - 1)];
        kl.Liczba = dodaj16(kl.Liczba, std::int16_t(1));
        kl.Dystans = dodaj32(kl.Dystans, d);
        kl.Czas = dodaj32(kl.Czas, t);
        if (t > 7200) {
            ++dlugieLiczba;
            dlugieCzas = dodaj32(dlugieCzas, t);
        }
        najdluzszaDystans = std::max(najdluzszaDystans, d);
        najdluzszaCzas = std::max(najdluzszaCzas, t);
    };
    auto zapiszNacisk = [&](int b, int e) {
        const std::int64_t t = sekundyZLimitem(k[e].Czas - k[b].Czas);
        if (t <= 5) {
            ++krotkoLiczba;
            krotkoCzas += std::uint32_t(t);
        } else {
            ++dlugoLiczba;
            dlugoCzas += std::uint32_t(t);
        }
    };
    // refuel list (Algorithm 9)
    std::array<TWpisTankowania, S::kTankowania> lista{};
    int liczbaNaLiscie = 0;

    // the drive and country states in force after the previous event
    bool driving = false, home = true;
    // input line 1 (the ignition, on most of the time) is summed in registers
    TStatystykaWejscia &w0 = wejscia[0];
    double czasWejscia0 = w0.CzasWlaczenia;
    std::int32_t dystansWejscia0 = w0.DystansWlaczenia, paliwoWejscia0 = w0.PaliwoWlaczenia;
    std::int16_t motogodzinyWejscia0 = w0.PrzyrostMotogodzin;

    // The band and category times and distances summed since the band and the category in force
    // took force (the 32-bit sums wrap, so they may go to the tables in any grouping).
    std::uint32_t czasPasma = 0, dystansPasma = 0, czasKategorii0 = 0;
    auto zamknijPasmo = [&] {
        if (band < 4) {
            czasPrzedzialu[std::size_t(band)] += czasPasma;
            dystansPrzedzialu[std::size_t(band)] += dystansPasma;
        }
        czasPasma = dystansPasma = 0;
    };
    auto zamknijKategorie = [&] {
        czasKategorii[category >= 1 && category <= 5 ? std::size_t(category) : 0] += czasKategorii0;
        czasKategorii0 = 0;
    };

    // One step of the walk. An event packed without rare marks takes the short form, which
    // leaves out every branch that only such marks (or the range's ends) can take.
    auto krok = [&]<bool Pelny>(int i) __attribute__((always_inline)) {
        const K &e = k[i];
        const std::uint32_t f1 = e.F1;
        const std::uint32_t f3 = e.F3;
        const TDateTime czas = e.Czas;

        if constexpr (Pelny) {
            if (f1 & bit(Z::F1_PrzekroczeniePredkosci))
                maxAlarmu = std::max(maxAlarmu, pole<std::int32_t>(r[i], Z::kOffsetPredkosc));
        }
        maxPredkosc = std::max(maxPredkosc, e.MaxPredkosc);

        if (!Pelny || i > 0) {
            const K &p = k[i - 1];
            const TDateTime span = czas - p.Czas;
            const std::int64_t dd = std::int64_t(e.Licznik[zrodlo]) - p.Licznik[zrodlo];
            if constexpr (Pelny) {
                if (f1 & bit(Z::F1_KorektaLicznika))
                    sumaPrzyrostow += std::uint32_t(r[i].PrzyrostLicznika(zrodlo + 1));
            }
            if (driving) {
                czasJazdy += span;
                std::int64_t sec, m;
                if (e.Sekundy >= 0) {
                    sec = e.Sekundy;
                    m = std::uint32_t(e.Sekundy) / 60;
                } else {
                    sec = sekundy(span);
                    m = minuty(span);
                }
                sredniGPS += std::int64_t(e.GPS) * m;
                minutyJazdy += m;
                maxObroty = std::max(maxObroty, e.ObrotyMax);
                if constexpr (Pelny) {
                    if (f1 & bit(Z::F1_Obroty)) {
                        ++alarmyObrotow;
                        alarmStart = i;
                    }
                    if ((f3 & bit(Z::F3_ObrotyWNormie)) && alarmStart >= 0) {
                        czasAlarmowObrotow += std::uint32_t(sekundyZLimitem(czas - k[alarmStart].Czas));
                        alarmStart = -1;
                    }
                    if (f1 & bit(Z::F1_PrzekroczeniePredkosci))
                        ++alarmyPredkosci;
                }
                czasPasma += std::uint32_t(sec);
                dystansPasma += std::uint32_t(dd);
                czasKategorii0 += std::uint32_t(sec);
            }
            if (home) {
                czasWKraju += span;
                dystansWKraju += dd;
            } else {
                czasZaGranica += span;
            }

            // input statistics (Algorithm 3): changes at e, lines on from p to e
            if constexpr (Pelny) {
                std::uint32_t changed = e.F2 & 0xFFFFu;
                while (changed) {
                    const int b = std::countr_zero(changed);
                    changed &= changed - 1;
                    TStatystykaWejscia &w = wejscia[std::size_t(b)];
                    if (e.Wejscia & bit(b))
                        w.Wlaczenia = dodaj32(w.Wlaczenia, 1);
                    else
                        w.Wylaczenia = dodaj16(w.Wylaczenia, std::int16_t(1));
                }
            }
            std::uint32_t on = p.Wejscia & 0xFFFFu;
            if (on) {
                const std::int32_t fuel = wrap32(std::int64_t(e.LicznikPaliwa) - p.LicznikPaliwa);
                const std::int32_t mth = wrap32(std::int64_t(e.Motogodziny) - p.Motogodziny);
                const bool cruising = p.Kategoria > 1;
                if (on & 1u) {
                    czasWejscia0 += span;
                    dystansWejscia0 = wrap32(std::int64_t(dystansWejscia0) + dd);
                    paliwoWejscia0 = dodaj32(paliwoWejscia0, fuel);
                    motogodzinyWejscia0 = dodaj16(motogodzinyWejscia0, std::int16_t(mth));
                    if (cruise == 0 && cruising)
                        dystansTempomat += std::uint32_t(dd);
                    on &= ~1u;
                }
                while (on) {
                    const int b = std::countr_zero(on);
                    on &= on - 1;
                    TStatystykaWejscia &w = wejscia[std::size_t(b)];
                    w.CzasWlaczenia += span;
                    w.DystansWlaczenia = wrap32(std::int64_t(w.DystansWlaczenia) + dd);
                    w.PaliwoWlaczenia = dodaj32(w.PaliwoWlaczenia, fuel);
                    w.PrzyrostMotogodzin = dodaj16(w.PrzyrostMotogodzin, std::int16_t(mth));
                    if (b == cruise && cruising)
                        dystansTempomat += std::uint32_t(dd);
                }
            }
        }

        // the states change at e
        if constexpr (Pelny) {
            if (f3 & bit(Z::F3_PrzedzialPredkosci)) {
                zamknijPasmo();
                band = e.Pasmo;
            }
            if (f3 & bit(Z::F3_KategoriaB)) {
                zamknijKategorie();
                category = e.Kategoria;
            }
        }
        driving = f1 & kBitJazdy;
        home = f1 & bit(Z::F1_Kraj);

        if constexpr (Pelny) {
            // a gap end closes the gap starts before it
            if (i > 0 && (f1 & bit(Z::F1_BrakDanych)) && (f1 & bit(Z::F1_KoniecBraku))) {
                for (TDateTime start : z.openGaps)
                    gapTime += czas - start;
                z.openGaps.clear();
            }

            // the marks of every event but the last (those of the last belong to the next range)
            if (i < last && ((f1 & Znaczniki::kMaska1) || (f3 & Znaczniki::kMaska3)))
                z.licz(s, e, r[i]);
        }

        // idle running between engine-speed class changes (Algorithm 4)
        if (held >= 0)
            idleFuel.dojdz(k, r, i);
        if constexpr (Pelny) {
            if (f1 & bit(Z::F1_KlasaObrotow)) {
                if (held >= 0) {
                    const std::int32_t obroty = pole<std::int32_t>(r[held], Z::kOffsetObroty);
                    if (obroty >= 1 && obroty <= 899) {
                        czasJalowy += czas - k[held].Czas;
                        paliwoJalowyLicznik += e.LicznikPaliwa / 10.0 - k[held].LicznikPaliwa / 10.0;
                        paliwoJalowyPoziom += idleFuel.do_(r[i]);
                    }
                }
                held = i;
                idleFuel.start(r[i]);
            }
        }

        // standing with the ignition on (Algorithm 5), on the drive state in force
        const bool stands = !driving && (e.Wejscia & 1u);
        if (standing) {
            if ((!Pelny || i > 0) && prevStands)
                postojLicznik += e.LicznikPaliwa / 10.0 - k[i - 1].LicznikPaliwa / 10.0;
            if (runStart >= 0) {
                runFuel.dojdz(k, r, i);
                if (!stands) {
                    postojPoziom += runFuel.do_(r[i]);
                    runStart = -1;
                }
            } else if (stands) {
                runStart = i;
                runFuel.start(r[i]);
            }
        }
        prevStands = stands;

        if constexpr (Pelny) {
            // pedal presses (Algorithm 6)
            if (pb && (e.F2 & pb)) {
                if (pressStart < 0) {
                    if (e.Wejscia & pb)
                        pressStart = i;
                } else if (!(e.Wejscia & pb)) {
                    zapiszNacisk(pressStart, i);
                    pressStart = -1;
                }
            }
        }

        // drives by length (Algorithm 8), on the drive state in force
        if (driveStart < 0) {
            if (driving)
                driveStart = i;
        } else if (!driving) {
            zapiszJazde(driveStart, i);
            driveStart = -1;
        }

        if constexpr (Pelny) {
            // the first four refuels (Algorithm 9)
            if ((f1 & bit(Z::F1_Tankowanie)) && liczbaNaLiscie < S::kTankowania)
                lista[std::size_t(liczbaNaLiscie++)]
                        = {czas, e.Licznik[1],
                           static_cast<std::int16_t>(velmo::roundHalfEvenToInt(pole<double>(r[i], Z::kOffsetZmianaPaliwa) * 10))};
        }
    };
    // the range's ends take the full step whatever they carry
    krok.template operator()<true>(0);
    // with the cruise control on the first input line a common step adds to it as well: such
    // vehicles take the step for every event
    const bool zPrzebiegami = cruise != 0;
    for (int i = 1; i < last;) {
        if (zPrzebiegami && (k[i].F3 & kZwykly)) {
            const K &p0 = k[i - 1];
            const bool on0 = p0.Wejscia & 1u;
            const std::size_t v = std::size_t(driving) | std::size_t(home) << 1
                                  | std::size_t(on0) << 2 | std::size_t(standing && prevStands) << 3;
            SumyPrzebiegu sp{czasJazdy, czasWKraju, czasZaGranica, czasWejscia0, postojLicznik,
                             minutyJazdy, sredniGPS, 0, maxPredkosc, maxObroty};
            const int j = kPrzebiegi[v](k, i, last, sp);
            czasJazdy = sp.czasJazdy;
            czasWKraju = sp.czasWKraju;
            czasZaGranica = sp.czasZaGranica;
            czasWejscia0 = sp.czasWejscia0;
            postojLicznik = sp.postojLicznik;
            minutyJazdy = sp.minuty;
            sredniGPS = sp.gps;
            maxPredkosc = sp.maxPredkosc;
            maxObroty = sp.maxObroty;
            const K &pl = k[j - 1];
            const std::int64_t dd = std::int64_t(pl.Licznik[zrodlo]) - p0.Licznik[zrodlo];
            if (driving) {
                czasPasma += sp.sekundy;
                czasKategorii0 += sp.sekundy;
                dystansPasma += std::uint32_t(dd);
            }
            if (home)
                dystansWKraju += dd;
            if (on0) {
                dystansWejscia0 = wrap32(std::int64_t(dystansWejscia0) + dd);
                paliwoWejscia0 = dodaj32(paliwoWejscia0,
                                         wrap32(std::int64_t(pl.LicznikPaliwa) - p0.LicznikPaliwa));
                motogodzinyWejscia0 = dodaj16(motogodzinyWejscia0,
                                              std::int16_t(wrap32(std::int64_t(pl.Motogodziny)
                                                                  - p0.Motogodziny)));
            }
            i = j;
            continue;
        }
        if (k[i].F3 & kRzadkie)
            krok.template operator()<true>(i);
        else
            krok.template operator()<false>(i);
        ++i;
    }
    if (last > 0)
        krok.template operator()<true>(last);
    zamknijPasmo();
    zamknijKategorie();
    w0.CzasWlaczenia = czasWejscia0;
    w0.DystansWlaczenia = dystansWejscia0;
    w0.PaliwoWlaczenia = paliwoWejscia0;
    w0.PrzyrostMotogodzin = motogodzinyWejscia0;

    for (TDateTime start : z.openGaps)
        gapTime += l.Czas - start; // no gap end up to the last event: the gap runs to it
    if (held >= 0 && held != last) {
        const std::int32_t obroty = pole<std::int32_t>(r[held], Z::kOffsetObroty);
        if (obroty >= 1 && obroty <= 899) {
            czasJalowy += l.Czas - k[held].Czas;
            paliwoJalowyLicznik += l.LicznikPaliwa / 10.0 - k[held].LicznikPaliwa / 10.0;
            paliwoJalowyPoziom += idleFuel.do_(lr);
        }
    }
    if (standing && runStart >= 0)
        postojPoziom += runFuel.do_(lr);
    if (pressStart >= 0)
        zapiszNacisk(pressStart, last);
    if (driveStart >= 0)
        zapiszJazde(driveStart, last);

    // --- Algorithm 2, after the walk ---
    s.UstawCzasJazdy(czasJazdy);
    s.UstawCzasWKraju(czasWKraju);
    s.UstawCzasZaGranica(czasZaGranica);
    s.UstawSumaLicznik492(std::int32_t(suma492));
    s.UstawSumaLicznik494(std::int32_t(suma494));
    s.UstawMaxPredkoscAlarmu(maxAlarmu);
    s.UstawMaxPredkosc(maxPredkosc);
    s.UstawMaxObroty(maxObroty);
    s.UstawSumaPrzyrostow(std::int32_t(sumaPrzyrostow));
    s.UstawLiczbaAlarmowObrotow(std::int32_t(alarmyObrotow));
    s.UstawCzasAlarmowObrotow(std::int32_t(czasAlarmowObrotow));
    s.UstawLiczbaAlarmowPredkosci(std::int32_t(alarmyPredkosci));
    const double tankowania = z.tankowania, ubytki = z.ubytki;
    s.UstawTankowania(tankowania);
    s.UstawUbytki(ubytki);
    s.UstawLiczbaTankowan(std::int32_t(z.liczbaTankowan));
    s.UstawLiczbaUbytkow(std::int32_t(z.liczbaUbytkow));
    s.UstawTankowaniaAdBlue(std::int16_t(z.tankowaniaAdBlue));
    s.UstawLiczbaTankowanAdBlue(std::int16_t(z.liczbaTankowanAdBlue));
    s.UstawLiczbaB12(std::int32_t(z.b12));
    s.UstawLiczbaB27(std::int32_t(z.b27));
    s.UstawLiczbaAlarmowTemperatury(std::int32_t(z.alarmyTemp));
    s.UstawLiczbaSkokowLicznika(std::int32_t(z.skoki));
    s.UstawSumaSkokowLicznika(std::int32_t(z.sumaSkokow));
    s.UstawLiczbaJazdNaMagnesie(std::int32_t(z.magnes));
    s.UstawSumaDystansuNaMagnesie(std::int32_t(z.sumaMagnes));
    s.UstawLiczbaSkokowLicznikaPaliwa(std::int32_t(z.skokiPaliwa));
    s.UstawSumaSkokowLicznikaPaliwa(std::int32_t(z.sumaSkokowPaliwa));
    for (int b = 0; b < 4; ++b) {
        s.UstawCzasWPrzedziale(b, std::int32_t(czasPrzedzialu[std::size_t(b)]));
        s.UstawDystansWPrzedziale(b, std::int32_t(dystansPrzedzialu[std::size_t(b)]));
    }
    s.UstawCzasWKategoriiInnej(std::int32_t(czasKategorii[0]));
    for (int c = 1; c <= 5; ++c)
        s.UstawCzasWKategorii(c, std::int32_t(czasKategorii[std::size_t(c)]));
    for (int w = 0; w < 16; ++w)
        ustawStatystyke(s, w, wejscia[std::size_t(w)]);
    s.UstawDystansTempomat(std::int32_t(dystansTempomat));

    s.UstawMinutyJazdy(wrap32(minutyJazdy));
    // a 32-bit sum, computed wide: the quotient is what the 32-bit sum gives whenever it does
    // not overflow
    if (minutyJazdy > 0)
        sredniGPS /= minutyJazdy;
    s.UstawSredniGPS(wrap32(sredniGPS));

    const std::int32_t licznikPoczatek = f.Licznik[zrodlo], licznikKoniec = l.Licznik[zrodlo];
    s.UstawLicznikPoczatek(licznikPoczatek);
    s.UstawLicznikKoniec(licznikKoniec);
    std::int32_t dystans = wrap32(std::int64_t(licznikKoniec) - licznikPoczatek);
    s.UstawPrzyrostMotogodzin(wrap32(std::int64_t(l.Motogodziny) - f.Motogodziny));
    if (dystansWKraju > dystans)
        dystansWKraju = dystans;
    s.UstawDystansWKraju(wrap32(dystansWKraju));
    if (o.OdejmijPrzyrostyB18)
        dystans = wrap32(std::int64_t(dystans) - std::int32_t(sumaPrzyrostow));

    // the levels before the first and the last event's own change
    double paliwoPoczatek = pole<double>(fr, Z::kOffsetPaliwo), paliwoKoniec = pole<double>(lr, Z::kOffsetPaliwo);
    std::int32_t adBluePoczatek = fr.PoziomAdBlue(), adBlueKoniec = lr.PoziomAdBlue();
    auto przedZmiana = [](const Z &e, double &level, std::int32_t &adBlue) {
        if (e.Flaga1(Z::F1_Tankowanie))
            level -= pole<double>(e, Z::kOffsetZmianaPaliwa);
        if (e.Flaga1(Z::F1_Ubytek))
            level += pole<double>(e, Z::kOffsetZmianaPaliwa);
        if (e.Flaga3(Z::F3_TankowanieAdBlue))
            adBlue -= e.TankowanieAdBlue();
    };
    przedZmiana(fr, paliwoPoczatek, adBluePoczatek);
    przedZmiana(lr, paliwoKoniec, adBlueKoniec);
    s.UstawPaliwoPoczatek(paliwoPoczatek);
    s.UstawPaliwoKoniec(paliwoKoniec);
    s.UstawAdBluePoczatek(std::int16_t(adBluePoczatek));
    s.UstawAdBlueKoniec(std::int16_t(adBlueKoniec));

    TDateTime poczatek = f.Czas, koniec = l.Czas;
    s.UstawCzasOkresu(koniec - poczatek);
    s.UstawLicznikPaliwaPoczatek(f.LicznikPaliwa / 10.0);
    s.UstawLicznikPaliwaKoniec(l.LicznikPaliwa / 10.0);

    const double zuzyciePoziom = paliwoPoczatek - paliwoKoniec + tankowania - ubytki;
    s.UstawZuzyciePoziom(zuzyciePoziom);
    s.UstawZuzycieAdBlue(std::int16_t(std::int16_t(adBluePoczatek) - std::int16_t(adBlueKoniec)
                                      + std::int16_t(z.tankowaniaAdBlue)));
    double zuzycieLicznik = l.LicznikPaliwa / 10.0 - f.LicznikPaliwa / 10.0;
    if (!o.ZostawSkokiLicznikaPaliwa)
        zuzycieLicznik -= std::int32_t(z.sumaSkokowPaliwa) / 10;
    s.UstawZuzycieLicznik(zuzycieLicznik);

    if (o.Zrodlo != 1 && o.Zrodlo != 3) {
        if (!o.ZostawSkokiLicznika)
            dystans = wrap32(std::int64_t(dystans) - std::int32_t(z.sumaSkokow));
        if (o.DodajDystansNaMagnesie)
            dystans = wrap32(std::int64_t(dystans) + std::int32_t(z.sumaMagnes));
    }
    s.UstawDystans(dystans);
    // the two integer formulas of the average; the wide product keeps the first one exact
    const std::int64_t mJazdy = minuty(czasJazdy);
    if (mJazdy > 0) {
        const std::int64_t v = dystans < 1000001 ? std::int64_t(dystans) * 60 / mJazdy
                                                 : (std::int64_t(dystans) / mJazdy) * 60;
        s.UstawSredniaPredkosc(wrap32(v / 1000));
    }

    const double setkiKm = dystans / 100000.0;
    double srPoziom = s.SrednieZuzyciePoziom(), srLicznik = s.SrednieZuzycieLicznik();
    if (setkiKm > 0) {
        srPoziom = zuzyciePoziom / setkiKm;
        srLicznik = zuzycieLicznik / setkiKm;
    }
    if (o.Tryb == 14 && mJazdy > 0) {
        srPoziom = zuzyciePoziom / double(mJazdy) * 60;
        srLicznik = zuzycieLicznik / double(mJazdy) * 60;
    }

    // data coverage, with the gaps at the range's ends reaching to the period's ends
    if (from > 0 && (f.F1 & bit(Z::F1_BrakDanych)) && (f.F1 & bit(Z::F1_KoniecBraku))) {
        gapTime += f.Czas - from;
        poczatek = from;
    }
    if (to > 0 && l.Czas < to && (l.F1 & bit(Z::F1_BrakDanych)) && !(l.F1 & bit(Z::F1_KoniecBraku))) {
        gapTime += to - l.Czas;
        koniec = to;
    }
    s.UstawPoczatek(poczatek);
    s.UstawKoniec(koniec);
    if (gapTime <= 0 || koniec - poczatek <= 0)
        s.UstawProcentDanych(100);
    else
        s.UstawProcentDanych(100 - velmo::roundHalfEvenToInt(100 * gapTime / (koniec - poczatek)));

    std::array<std::int32_t, 4> pasma{};
    for (int b = 0; b < 4; ++b)
        pasma[std::size_t(b)] = s.DystansWPrzedziale(b);
    uzgodnij(pasma, dystans, true);
    for (int b = 0; b < 4; ++b)
        s.UstawDystansWPrzedziale(b, pasma[std::size_t(b)]);

    if (ckr > 0)
        s.UstawStalyCKR(std::uint8_t(ckr));

    // --- Algorithm 4: idle running ---
    s.UstawCzasJalowy(czasJalowy);
    s.UstawPaliwoJalowyLicznik(paliwoJalowyLicznik);
    s.UstawPaliwoJalowyPoziom(paliwoJalowyPoziom);
    s.UstawPaliwoBezJalowegoLicznik(zuzycieLicznik - paliwoJalowyLicznik);
    s.UstawPaliwoBezJalowegoPoziom(zuzyciePoziom - paliwoJalowyPoziom);
    const double bezJalowego = czasJazdy - czasJalowy;
    s.UstawCzasJazdyBezJalowego(bezJalowego >= 0 ? bezJalowego : 0);

    // --- Algorithms 5 and 6 ---
    if (standing) {
        s.UstawZuzyciePostojLicznik(postojLicznik);
        s.UstawZuzyciePostojPoziom(postojPoziom);
    }
    s.UstawPedalKrotkoLiczba(std::int32_t(krotkoLiczba));
    s.UstawPedalKrotkoCzas(std::int32_t(krotkoCzas));
    s.UstawPedalDlugoLiczba(std::int32_t(dlugoLiczba));
    s.UstawPedalDlugoCzas(std::int32_t(dlugoCzas));

    // --- Algorithm 7: standing time with the ignition on ---
    if (!standing) {
        s.UstawCzasPostojuNaZaplonie(0);
    } else {
        double postoj = wejscia[0].CzasWlaczenia - czasJazdy;
        if (!(postoj >= 0))
            postoj = 0;
        s.UstawCzasPostojuNaZaplonie(postoj);
        if (o.Tryb == 14 && postoj > 0) {
            const std::int64_t m = mJazdy + minuty(postoj);
            if (m > 0) {
                srPoziom = zuzyciePoziom / double(m) * 60;
                srLicznik = zuzycieLicznik / double(m) * 60;
            }
        }
    }
    s.UstawSrednieZuzyciePoziom(srPoziom);
    s.UstawSrednieZuzycieLicznik(srLicznik);

    // --- Algorithm 8: drives by length, reconciled to the distance ---
    std::array<std::int32_t, 5> dystansKlas{};
    for (std::size_t c = 0; c < 5; ++c)
        dystansKlas[c] = klasy[c].Dystans;
    uzgodnij(dystansKlas, dystans, false);
    for (std::size_t c = 0; c < 5; ++c) {
        klasy[c].Dystans = dystansKlas[c];
        const std::size_t at = S::kOffsetKlasyJazd + S::kRozmiarKlasy * c;
        s.zapisz(at, klasy[c].Liczba);
        s.zapisz(at + 4, klasy[c].Dystans);
        s.zapisz(at + 8, klasy[c].Czas);
    }
    s.UstawDlugieJazdyLiczba(std::int16_t(dlugieLiczba));
    s.UstawDlugieJazdyCzas(dlugieCzas);
    s.UstawNajdluzszaJazdaDystans(najdluzszaDystans);
    s.UstawNajdluzszaJazdaCzas(najdluzszaCzas);

    // --- Algorithm 9: the refuel list ---
    for (std::size_t t = 0; t < lista.size(); ++t) {
        const std::size_t at = S::kOffsetListaTankowan + S::kRozmiarTankowania * t;
        s.zapisz(at, lista[t].Czas);
        s.zapisz(at + 8, lista[t].Licznik2);
        s.zapisz(at + 12, lista[t].Litry10);
    }
    s.TankowaniaDni.clear();

    // --- Algorithm 10: final corrections ---
    if (s.Dystans() < 0)
        s.UstawDystans(0);
    if (s.PrzyrostMotogodzin() < 0)
        s.UstawPrzyrostMotogodzin(0);
    if (s.Tankowania() < 0)
        s.UstawTankowania(0);
    if (s.Ubytki() < 0)
        s.UstawUbytki(0);
    s.UstawZuzyciePoziomSurowe(s.ZuzyciePoziom());
    s.UstawZuzyciePoziom(bezUjemnych(s.ZuzyciePoziom()));
    s.UstawSrednieZuzyciePoziom(bezUjemnych(s.SrednieZuzyciePoziom()));
    // the integer fields raised to 0, read and written at their offsets (a call per field through
    // member pointers is a good part of a short range's cost)
    for (std::size_t off : {S::kOffsetMaxPredkoscAlarmu, S::kOffsetMaxPredkosc,
                            S::kOffsetSredniaPredkosc, S::kOffsetMaxObroty, S::kOffsetSredniGPS,
                            S::kOffsetProcentDanych, S::kOffsetLiczbaB12,
                            S::kOffsetLiczbaAlarmowTemperatury, S::kOffsetLiczbaSkokowLicznika,
                            S::kOffsetLiczbaJazdNaMagnesie, S::kOffsetLiczbaSkokowLicznikaPaliwa})
        if (s.czytaj<std::int32_t>(off) < 0)
            s.zapisz<std::int32_t>(off, 0);
    if (s.Dystans() == 0) {
        s.UstawMaxPredkoscAlarmu(0);
        s.UstawMaxPredkosc(0);
        s.UstawSredniaPredkosc(0);
        s.UstawLiczbaAlarmowPredkosci(0);
    }
    if (s.Dystans() < 3000 && o.Tryb != 14) {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawSrednieZuzycieLicznik(0);
    }
    if (settings.KSY2 & bit(10)) {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawZuzyciePoziom(0);
        s.UstawPaliwoPoczatek(0);
        s.UstawPaliwoKoniec(0);
        s.UstawZuzyciePostojPoziom(0);
    }
}

bool jazdaPrzedSkan(const std::vector<Z> &list, int first)
{
    for (int i = first - 1; i >= 0; --i) {
        const std::uint32_t f1 = list[std::size_t(i)].Flagi1();
        if (f1 & bit(Z::F1_StanJazdy))
            return f1 & kBitJazdy;
    }
    return false;
}

bool zakresPoprawny(const std::vector<Z> &list, int first, int last)
{
    return first >= 0 && first <= last && last < static_cast<int>(list.size());
}

std::pair<int, int> zakresOkresu(const std::vector<Z> &list, TDateTime from, TDateTime to)
{
    const auto lo = std::lower_bound(list.begin(), list.end(), from,
                                     [](const Z &e, TDateTime t) { return e.Czas() < t; });
    if (lo == list.end() || lo->Czas() > to)
        return {-1, -1};
    const auto hi = std::upper_bound(lo, list.end(), to,
                                     [](TDateTime t, const Z &e) { return t < e.Czas(); });
    return {static_cast<int>(lo - list.begin()), static_cast<int>(hi - list.begin()) - 1};
}

// The computation straight from the records of first..last: they are packed (and their drive
// state written) first, into a buffer the thread keeps for the next call.
void obliczZListy(std::vector<Z> &list, int first, int last, bool drivingBefore,
                  const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
                  const TOpcjeObliczen &o, S &s)
{
    thread_local std::vector<K> packed;
    spakuj(list, first, std::size_t(last - first + 1), drivingBefore, packed, nullptr);
    for (std::size_t n = 0; n < packed.size(); ++n) {
        Z &e = list[std::size_t(first) + n];
        if (bool(e.Flagi1() & kBitJazdy) != bool(packed[n].F1 & kBitJazdy))
            zapiszStanJazdy(e, packed[n].F1 & kBitJazdy);
    }
    const int n = last - first + 1;
    oblicz(packed.data(), list.data() + first, n, sumyZakresu(packed.data(), n), settings, from,
           to, o, s);
}

TOpcjeObliczen opcje(bool magnet, bool keepOdo, bool keepFuel, bool subtract, int mode, int source)
{
    return {magnet, keepOdo, keepFuel, subtract, mode, source};
}

} // namespace

int WpisKoduZdarzenia(TRekEV_PodsumowanieOgolne &s, std::int32_t code, QByteArrayView name)
{
    for (int i = 1; i <= S::kKody; ++i)
        if (s.KodZdarzenia(i) == code)
            return i;
    for (int i = 1; i <= S::kKody; ++i) {
        if (s.KodZdarzenia(i) != 0)
            continue;
        s.UstawKodZdarzenia(i, code);
        // an empty view may carry no data pointer, which the record's text writer copies from
        s.UstawNazwaKodu(i, name.isEmpty() ? QByteArrayView("", 0) : name);
        s.UstawLiczbaKodu(i, 0);
        Robocze::TRekRQInfo_Interp empty;
        Robocze::InterpWyczysc(empty);
        s.UstawInterpKodu(i, empty);
        return i;
    }
    return 0;
}

TUstawieniaPojazdu TUstawieniaPojazdu::Odczytaj(TOCacheDanychB *names, std::int32_t sn)
{
    TUstawieniaPojazdu out;
    TOCacheDanychB *cache = names ? names : OCacheDanychB;
    if (!cache)
        return out;
    const std::int32_t id = cache->IdPojazduZSN(sn);
    out.KSY2 = cache->PojazdKSY2(id);
    const TOCacheDanychB::OpisyWejsc inputs = cache->OpisyWejscPojazdu(id);
    out.WejsciePedalu = TOCacheDanychB::NumerWejscia(inputs, QStringLiteral("Pedał w podłodze"));
    out.WejscieTempomatu = TOCacheDanychB::NumerWejscia(inputs, QStringLiteral("Tempomat"));
    return out;
}

TObliczeniaZdarzen::TObliczeniaZdarzen(std::vector<TRekZdarzenie> &list,
                                       const TUstawieniaPojazdu &settings)
    : m_lista(&list)
    , m_ustawienia(settings)
{
    spakuj(list, 0, list.size(), false, m_skroty, &m_doZapisu);
    // the sums up to each event and, for each event, the next one with another CKR, so that a
    // range has them at once
    const std::size_t n = m_skroty.size();
    m_suma492.resize(n);
    m_suma494.resize(n);
    m_innyCKR.resize(n);
    std::uint32_t a = 0, b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        m_suma492[i] = a += m_skroty[i].Licznik492;
        m_suma494[i] = b += m_skroty[i].Licznik494;
    }
    for (std::size_t i = n; i-- > 0;)
        m_innyCKR[i] = i + 1 == n ? int(n)
                       : m_skroty[i + 1].CKR != m_skroty[i].CKR ? int(i + 1)
                                                                 : m_innyCKR[i + 1];
}

TObliczeniaZdarzen::TObliczeniaZdarzen(std::vector<TRekZdarzenie> &list, TOCacheDanychB *names)
    : TObliczeniaZdarzen(list, list.empty() ? TUstawieniaPojazdu{}
                                            : TUstawieniaPojazdu::Odczytaj(names, list.front().SN()))
{}

bool TObliczeniaZdarzen::jazdaPrzed(int i) const
{
    if (i <= 0)
        return false;
    if (m_skroty.size() != m_lista->size())
        return jazdaPrzedSkan(*m_lista, std::min(i, static_cast<int>(m_lista->size())));
    // the state in force after the event before i
    return m_skroty[std::size_t(std::min(i, static_cast<int>(m_skroty.size()))) - 1].F1 & kBitJazdy;
}

std::pair<int, int> TObliczeniaZdarzen::zakres(TDateTime from, TDateTime to) const
{
    if (m_skroty.size() != m_lista->size())
        return zakresOkresu(*m_lista, from, to);
    // on the packed times: the search stays in far fewer cache lines than on the records
    const auto lo = std::lower_bound(m_skroty.begin(), m_skroty.end(), from,
                                     [](const K &e, TDateTime t) { return e.Czas < t; });
    if (lo == m_skroty.end() || lo->Czas > to)
        return {-1, -1};
    const auto hi = std::upper_bound(lo, m_skroty.end(), to,
                                     [](TDateTime t, const K &e) { return t < e.Czas; });
    return {static_cast<int>(lo - m_skroty.begin()), static_cast<int>(hi - m_skroty.begin()) - 1};
}

void TObliczeniaZdarzen::ObliczPodsumowanie(int first, int last, TDateTime from, TDateTime to,
                                            const TOpcjeObliczen &options,
                                            TRekEV_PodsumowanieOgolne &summary) const
{
    std::vector<Z> &list = *m_lista;
    if (!zakresPoprawny(list, first, last))
        return;
    if (m_skroty.size() != list.size()) {
        // a list that changed size since it was packed is computed from its records
        obliczZListy(list, first, last, jazdaPrzedSkan(list, first), m_ustawienia, from, to,
                     options, summary);
        return;
    }
    // the drive state of the range's events that do not state it goes into the list, once
    const auto a = std::lower_bound(m_doZapisu.begin(), m_doZapisu.end(), first);
    const auto b = std::upper_bound(a, m_doZapisu.end(), last);
    for (auto it = a; it != b; ++it)
        zapiszStanJazdy(list[std::size_t(*it)], m_skroty[std::size_t(*it)].F1 & kBitJazdy);
    m_doZapisu.erase(a, b);
    SumyZakresu sumy;
    const auto przed = [&](const std::vector<std::uint32_t> &prefix) {
        return first > 0 ? prefix[std::size_t(first) - 1] : 0u;
    };
    sumy.licznik492 = m_suma492[std::size_t(last)] - przed(m_suma492);
    sumy.licznik494 = m_suma494[std::size_t(last)] - przed(m_suma494);
    sumy.ckr = m_innyCKR[std::size_t(first)] > last ? m_skroty[std::size_t(first)].CKR : 0;
    oblicz(m_skroty.data() + first, list.data() + first, last - first + 1, sumy, m_ustawienia,
           from, to, options, summary);
}

void TObliczeniaZdarzen::PodsumowanieOkresu(TDateTime from, TDateTime to,
                                            const TOpcjeObliczen &options,
                                            TRekEV_PodsumowanieOgolne &summary) const
{
    ZerujPodsumowanie(summary);
    const auto [first, last] = zakres(from, to);
    if (first >= 0)
        ObliczPodsumowanie(first, last, from, to, options, summary);
}

void ObliczPodsumowanie(std::vector<TRekZdarzenie> &list, int first, int last,
                        const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
                        const TOpcjeObliczen &options, TRekEV_PodsumowanieOgolne &summary)
{
    if (!zakresPoprawny(list, first, last))
        return;
    obliczZListy(list, first, last, jazdaPrzedSkan(list, first), settings, from, to, options,
                 summary);
}

void ObliczPodsumowanie(TOEV_Odczyt &reader, int first, int last, TOCacheDanychB *names,
                        TDateTime from, TDateTime to, bool addMagnetDistance, bool keepOdometerJumps,
                        bool keepFuelCounterJumps, bool subtractB18Increments, int mode, int source,
                        TRekEV_PodsumowanieOgolne &summary)
{
    std::vector<TRekZdarzenie> &list = reader.Zdarzenia;
    const TUstawieniaPojazdu settings = list.empty()
                                                ? TUstawieniaPojazdu{}
                                                : TUstawieniaPojazdu::Odczytaj(names, list.front().SN());
    ObliczPodsumowanie(list, first, last, settings, from, to,
                       opcje(addMagnetDistance, keepOdometerJumps, keepFuelCounterJumps,
                             subtractB18Increments, mode, source),
                       summary);
}

void PodsumowanieOkresu(TOEV_Odczyt &reader, TDateTime from, TDateTime to, bool addMagnetDistance,
                        bool keepOdometerJumps, bool keepFuelCounterJumps,
                        bool subtractB18Increments, int mode, int source, TOCacheDanychB *names,
                        TRekEV_PodsumowanieOgolne &summary)
{
    ZerujPodsumowanie(summary);
    const auto [first, last] = zakresOkresu(reader.Zdarzenia, from, to);
    if (first >= 0)
        ObliczPodsumowanie(reader, first, last, names, from, to, addMagnetDistance,
                           keepOdometerJumps, keepFuelCounterJumps, subtractB18Increments, mode,
                           source, summary);
}

} // namespace EVObliczenia
