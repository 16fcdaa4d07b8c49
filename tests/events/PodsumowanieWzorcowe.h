/*
 * Resets a summary record and fills it from the events of one period. PodsumowanieOkresu clears
 * the summary, finds the period's index range by binary search and passes it on through
 * ObliczPodsumowanie, which looks backwards for the drive state in force before the range and then
 * calls oblicz. That function walks the range once, gathering sums and open stretches in local
 * variables, then writes them to the summary, derives distance, fuel and averages, and applies the
 * final corrections. The events have to be in time order, and the walk writes to them: it brings
 * the driving flag in line with the state in force. Many sums start from what the summary already
 * holds, so a period computed on its own needs the reset first.
 */
#pragma once

// The summary computation written the straightforward way, as it stood before the engine packed
// its events: every step reads the event records themselves, spans go through the shared
// routines and the reset builds the record field by field. The tests hold the engine to it, byte
// for byte, so that no speed-up can change a figure.
#include "core/DateTime.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "events/ObliczPodsumowanie.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace velmo::test::wzorzec {

using velmo::le::dodaj16;
using velmo::le::dodaj32;
using EVObliczenia::TOpcjeObliczen;
using EVObliczenia::TUstawieniaPojazdu;
using EVObliczenia::WpisKoduZdarzenia;
using Z = TRekZdarzenie;
using S = TRekEV_PodsumowanieOgolne;

inline constexpr std::uint32_t bit(int n)
{
    // n has to be 0 to 31, since a shift by the full width or more is undefined. Input numbers
    // from the settings are therefore limited before they get here.
    return std::uint32_t(1) << n;
}

// The bytes that a reset leaves alone: Pierwszy and every padding byte.
struct ZakresBajtow
{
    // Byte offset from the start of the summary image, and the number of bytes from there on.
    std::size_t od, dlugosc;
};
// The entry {156, 4}, for example, keeps bytes 156 to 159. The list depends on the exact layout of
// the record, so a field moved there has to be followed here.
constexpr ZakresBajtow kNietykane[] = {
        {156, 4}, {260, 4}, {1073, 3}, {1084, 4}, {6908, 1}, {6909, 3}, {6961, 3}, {7130, 2}, {7250, 2},
};

inline void ZerujPodsumowanie(TRekEV_PodsumowanieOgolne &s)
{
    // The old image and the code names are set aside first, because the assignment at the end
    // replaces the whole record and whatever was not carried over into the fresh one is gone.
    TRekEV_PodsumowanieOgolne::Obraz kept = s.obraz();
    // Codes count from 1 and the array from 0, so the name of code 1 sits in names[0].
    std::array<QByteArray, S::kKody> names;
    for (int i = 1; i <= S::kKody; ++i)
        names[std::size_t(i - 1)] = s.NazwaKodu(i);

    TRekEV_PodsumowanieOgolne fresh;
    // Writes through this pointer land directly in the fresh record, so the kept bytes are in
    // place before the setters below run.
    std::uint8_t *img = fresh.obraz().data();
    for (const ZakresBajtow &z : kNietykane)
        std::copy_n(kept.begin() + std::ptrdiff_t(z.od), z.dlugosc, img + z.od);
    // the padding inside the entries stays as well
    for (int i = 1; i <= S::kKody; ++i)
        std::copy_n(kept.begin() + std::ptrdiff_t(S::offsetKodu(i) + 45), 3, img + S::offsetKodu(i) + 45);
    // In each drive class, bytes 2 and 3 of the entry are kept; for class 1 these are
    // kOffsetKlasyJazd + 2 and + 3.
    for (int k = 1; k <= S::kKlasyJazd; ++k) {
        const std::size_t o = S::kOffsetKlasyJazd + S::kRozmiarKlasy * std::size_t(k - 1) + 2;
        std::copy_n(kept.begin() + std::ptrdiff_t(o), 2, img + o);
    }
    // In each refuel entry, bytes 14 and 15 are kept.
    for (int n = 1; n <= S::kTankowania; ++n) {
        const std::size_t o = S::kOffsetListaTankowan + S::kRozmiarTankowania * std::size_t(n - 1) + 14;
        std::copy_n(kept.begin() + std::ptrdiff_t(o), 2, img + o);
    }
    // The names of the codes survive the reset but their accumulated values do not: one cleared
    // value is written to each code, and zdarzenieZdefiniowane adds to it later.
    Robocze::TRekRQInfo_Interp empty;
    Robocze::InterpWyczysc(empty);
    for (int i = 1; i <= S::kKody; ++i) {
        fresh.UstawNazwaKodu(i, names[std::size_t(i - 1)]);
        fresh.UstawInterpKodu(i, empty);
    }
    fresh.UstawKolorGrupy(16777215);
    // The six idle-running figures get -1. A computation overwrites all six, so -1 remains after
    // the reset when the period holds no events, which tells that case from a computed 0.
    fresh.UstawCzasJalowy(-1.0);
    fresh.UstawCzasJazdyBezJalowego(-1.0);
    fresh.UstawPaliwoJalowyLicznik(-1.0);
    fresh.UstawPaliwoBezJalowegoLicznik(-1.0);
    fresh.UstawPaliwoJalowyPoziom(-1.0);
    fresh.UstawPaliwoBezJalowegoPoziom(-1.0);
    // The caller's record changes only here, once the fresh one is complete.
    s = std::move(fresh);
}

inline std::size_t offsetLicznika(int source)
{
    // Any number other than 1 and 3 means counter 2. The correction steps in oblicz use the same
    // fallback, so the two must agree.
    switch (source) {
    case 1:
        return Z::kOffsetLicznik1;
    case 3:
        return Z::kOffsetLicznik3;
    default:
        return Z::kOffsetLicznik2;
    }
}

// Integer fields of the summary wrap around like 32-bit registers.
inline std::int32_t wrap32(std::int64_t v)
{
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648. Callers widen
    // to 64 bits before they subtract, since overflow in signed 32-bit arithmetic would be
    // undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A field of an event through the record's own reader.
template<class T>
T pole(const Z &e, std::size_t offset)
{
    // T has to match the width and signedness of the stored field, because the offset says nothing
    // about either.
    return e.czytaj<T>(offset);
}

// The level fuel of an interval from event i to event j, accumulated while the walk passes over
// it: the refuels of events i + 1 to j and the drains of events i to j - 1.
struct PaliwoPrzedzialu
{
    // Level at the start event, then the refuels and drains met since.
    double poziomOd = 0, tankowania = 0, ubytki = 0;

    // Has to run before dojdz and do_. It clears both sums, so one object serves one interval
    // after another. A refuel at the start event is not added, as that event's level already
    // contains it.
    void start(const Z &e)
    {
        poziomOd = pole<double>(e, Z::kOffsetPaliwo);
        tankowania = 0;
        ubytki = 0;
    }
    // The walk reached e, the event after prev.
    void dojdz(const Z &prev, const Z &e)
    {
        // A drain belongs to the step that leaves its event, a refuel to the step that arrives at
        // it, hence the different events read here.
        if (pole<std::uint32_t>(prev, Z::kOffsetFlagi1) & bit(Z::F1_Ubytek))
            ubytki += pole<double>(prev, Z::kOffsetZmianaPaliwa);
        if (pole<std::uint32_t>(e, Z::kOffsetFlagi1) & bit(Z::F1_Tankowanie))
            tankowania += pole<double>(e, Z::kOffsetZmianaPaliwa);
    }
    // dojdz has to have been called for e first, or a refuel at e is missing. With a start level
    // of 100, a level of 90 at e, 30 refuelled and 5 drained, the result is 100 - 90 + 30 - 5 =
    // 35.
    double do_(const Z &e) const { return poziomOd - pole<double>(e, Z::kOffsetPaliwo) + tankowania - ubytki; }
};

inline void zdarzenieZdefiniowane(S &s, const Z &e)
{
    // Gives the 1-based slot of the event's code in the summary table, or 0 when there is no room
    // for it.
    const int i = WpisKoduZdarzenia(s, e.KodZdarzenia(), {});
    if (i == 0)
        return; // a full table counts no further codes
    s.UstawLiczbaKodu(i, dodaj32(s.LiczbaKodu(i), 1));
    // The event text is parsed to a value of its own, added to the sum read from the summary, and
    // the sum is written back; without the write-back the addition would stay in the local copy.
    Robocze::TRekRQInfo_Interp parsed;
    Robocze::InterpParsuj(e.TekstZdarzenia(), parsed);
    Robocze::TRekRQInfo_Interp sum = s.InterpKodu(i);
    Robocze::InterpDodaj(sum, parsed);
    s.UstawInterpKodu(i, sum);
}

inline void przeciazenie(S &s, std::int16_t reading, int klasa, bool first)
{
    // The class arrives as a two-bit field, so 0 is possible and means nothing is counted. A zero
    // reading has no direction and is dropped as well.
    if (klasa < 1 || klasa > 3 || reading == 0)
        return;
    // The flag picks the A or the B counters, the sign of the reading the positive or the negative
    // one. The counters are 16 bits wide.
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

inline double bezUjemnych(double v)
{
    // NaN needs its own test, since v < 0 is false for it and it would pass through.
    return (v < 0 || std::isnan(v)) ? 0.0 : v;
}

// The four-band (or five-class) distances brought to a total: a surplus goes to the first band
// with distance (or to the first class), a shortfall is taken from them in order.
template<std::size_t N>
inline void uzgodnij(std::array<std::int32_t, N> &parts, std::int32_t total, bool surplusToFirstUsed)
{
    // Summed in 64 bits, so that a few large 32-bit parts cannot overflow before the comparison
    // with the total.
    std::int64_t sum = 0;
    for (std::int32_t p : parts)
        sum += p;
    const std::int64_t d = std::int64_t(total) - sum;
    if (d > 0) {
        // Parts {100, 50} with a total of 170 leave a surplus of 20 and become {120, 50}.
        if (!surplusToFirstUsed) {
            parts[0] = wrap32(std::int64_t(parts[0]) + d);
            return;
        }
        // The first positive part takes the whole surplus. In {0, 50, 30} with a total of 100, the
        // second becomes 70.
        for (std::int32_t &p : parts)
            if (p > 0) {
                p = wrap32(std::int64_t(p) + d);
                return;
            }
        // With no positive part the surplus is dropped, and the parts stay below the total.
        return;
    }
    // Parts {30, 50, 20} with a total of 60 are 40 too many: the first gives 30, the second 10,
    // leaving {0, 40, 20}.
    std::int64_t rest = -d;
    for (std::int32_t &p : parts) {
        if (rest <= 0)
            break;
        // A part gives no more than it has, and a negative part gives nothing, so this step pushes
        // no part below zero.
        const std::int64_t take = std::min<std::int64_t>(rest, std::max<std::int32_t>(p, 0));
        p = wrap32(std::int64_t(p) - take);
        rest -= take;
    }
}

// Algorithms 2 to 10 of the computation over events first..last with the drive state stated
// before the range given.
inline void oblicz(std::vector<Z> &list, int first, int last, bool drivingBefore,
            const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
            const TOpcjeObliczen &o, S &s)
{
    // One offset serves all interval distances of the chosen source. Drives by length and the
    // refuel list read counter 2 whatever the source.
    const std::size_t offDist = offsetLicznika(o.Zrodlo);
    // Bit 8 of KSY2 switches on the figures for standing with the ignition on.
    const bool standing = settings.KSY2 & bit(8);
    const int pedal = settings.WejsciePedalu <= 31 ? settings.WejsciePedalu : -1;
    const int cruise = settings.WejscieTempomatu <= 31 ? settings.WejscieTempomatu : -1;
    // Both refer to the list itself, so they show the driving flags as the walk rewrites them. For
    // a range of one event they are the same record.
    const Z &f = list[std::size_t(first)];
    const Z &l = list[std::size_t(last)];

    // --- the sums, taken from the summary so that they go on adding to what it holds ---
    std::int64_t minutyJazdy = 0, dystansWKraju = 0;
    std::int64_t sredniGPS = s.SredniGPS();
    double czasJazdy = s.CzasJazdy(), czasWKraju = s.CzasWKraju(), czasZaGranica = s.CzasZaGranica();
    // Unsigned sums wrap around without undefined behaviour, and are cast back to signed when
    // written to the summary.
    std::uint32_t suma492 = std::uint32_t(s.SumaLicznik492()), suma494 = std::uint32_t(s.SumaLicznik494());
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
    for (int k = 1; k <= 5; ++k)
        czasKategorii[std::size_t(k)] = std::uint32_t(s.CzasWKategorii(k));
    double tankowania = s.Tankowania(), ubytki = s.Ubytki();
    std::uint32_t liczbaTankowan = std::uint32_t(s.LiczbaTankowan()),
                  liczbaUbytkow = std::uint32_t(s.LiczbaUbytkow());
    // Kept in 16 bits, the width of the summary fields, so they wrap where those fields would.
    std::uint16_t tankowaniaAdBlue = std::uint16_t(s.TankowaniaAdBlue()),
                  liczbaTankowanAdBlue = std::uint16_t(s.LiczbaTankowanAdBlue());
    std::uint32_t b12 = std::uint32_t(s.LiczbaB12()), b27 = std::uint32_t(s.LiczbaB27()),
                  alarmyTemp = std::uint32_t(s.LiczbaAlarmowTemperatury()),
                  skoki = std::uint32_t(s.LiczbaSkokowLicznika()),
                  sumaSkokow = std::uint32_t(s.SumaSkokowLicznika()),
                  magnes = std::uint32_t(s.LiczbaJazdNaMagnesie()),
                  sumaMagnes = std::uint32_t(s.SumaDystansuNaMagnesie()),
                  skokiPaliwa = std::uint32_t(s.LiczbaSkokowLicznikaPaliwa()),
                  sumaSkokowPaliwa = std::uint32_t(s.SumaSkokowLicznikaPaliwa());
    // Input k of the summary is element k - 1 here, which is also its bit number in the event's
    // input word.
    std::array<TStatystykaWejscia, 16> wejscia;
    for (int k = 1; k <= 16; ++k)
        wejscia[std::size_t(k - 1)] = s.StatystykaWejscia(k);
    std::uint32_t dystansTempomat = std::uint32_t(s.DystansTempomat());
    double postojLicznik = s.ZuzyciePostojLicznik(), postojPoziom = s.ZuzyciePostojPoziom();
    std::uint32_t krotkoLiczba = std::uint32_t(s.PedalKrotkoLiczba()),
                  krotkoCzas = std::uint32_t(s.PedalKrotkoCzas()),
                  dlugoLiczba = std::uint32_t(s.PedalDlugoLiczba()),
                  dlugoCzas = std::uint32_t(s.PedalDlugoCzas());

    // --- the states in force ---
    int band = pole<std::uint8_t>(f, Z::kOffsetPrzedzialPredkosci), category = pole<std::uint8_t>(f, Z::kOffsetKategoriaB);
    // Matters up to the first event that reports a drive state; an earlier event takes this value
    // over.
    bool driving = drivingBefore;
    // The starting value is not used for any interval, as the first event sets it before the first
    // interval is counted.
    bool home = true;
    // Ends as the common value of all events, or as 0 once two differ.
    int ckr = -1; // unset
    double gapTime = 0;
    // Index of the event that opened the engine-speed alarm, -1 when none is open.
    int alarmStart = -1;
    std::vector<TDateTime> openGaps; // gap starts waiting for their end, in order

    // idle running (Algorithm 4)
    double czasJalowy = 0, paliwoJalowyLicznik = 0, paliwoJalowyPoziom = 0;
    // Index of the latest engine-speed class change, -1 before the first one. idleFuel gathers the
    // fuel since that event.
    int held = -1;
    PaliwoPrzedzialu idleFuel;
    // standing with the ignition on (Algorithm 5)
    bool prevStands = false;
    // Index where the current standing run began, -1 outside a run.
    int runStart = -1;
    PaliwoPrzedzialu runFuel;
    // pedal presses (Algorithm 6)
    int pressStart = -1;
    // drives by length (Algorithm 8)
    std::array<TKlasaJazd, 5> klasy{};
    // These, the drive classes and the idle sums start at zero rather than from the summary, so a
    // second call on the same summary replaces them while the seeded sums go on growing.
    std::int32_t dlugieLiczba = 0, dlugieCzas = 0, najdluzszaDystans = 0, najdluzszaCzas = 0;
    int driveStart = -1;
    // Books one drive from event b to event e into its length class, the long-drive totals and the
    // two maxima. The longest distance and the longest time may come from different drives.
    auto zapiszJazde = [&](int b, int e) {
        const Z &zb = list[std::size_t(b)];
        const Z &ze = list[std::size_t(e)];
        const std::int32_t d = wrap32(std::int64_t(pole<std::int32_t>(ze, Z::kOffsetLicznik2)) - pole<std::int32_t>(zb, Z::kOffsetLicznik2));
        const std::int32_t t = static_cast<std::int32_t>(Robocze::RoznicaSekund(true, pole<double>(ze, Z::kOffsetCzas) - pole<double>(zb, Z::kOffsetCzas)));
        // Class limits by example: 1999 is class 1, 2000 class 2, 10000 class 3, 50000 and 99999
        // class 4, 100000 class 5. A negative distance falls into class 1.
        const int c = d < 2000 ? 1 : d < 10000 ? 2 : d < 50000 ? 3 : d > 99999 ? 5 : 4;
        TKlasaJazd &k = klasy[std::size_t(c - 1)];
        k.Liczba = dodaj16(k.Liczba, std::int16_t(1));
        k.Dystans = dodaj32(k.Dystans, d);
        k.Czas = dodaj32(k.Czas, t);
        // A drive of exactly 7200 is not yet a long one.
        if (t > 7200) {
            ++dlugieLiczba;
            dlugieCzas = dodaj32(dlugieCzas, t);
        }
        najdluzszaDystans = std::max(najdluzszaDystans, d);
        najdluzszaCzas = std::max(najdluzszaCzas, t);
    };
    // Books one press from event b to event e; a length of 5 is still short, 6 is long.
    auto zapiszNacisk = [&](int b, int e) {
        const std::int64_t t = Robocze::RoznicaSekund(true, pole<double>(list[std::size_t(e)], Z::kOffsetCzas) - pole<double>(list[std::size_t(b)], Z::kOffsetCzas));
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
    // Refuels beyond the list's size are left off it but still enter the totals. A refuel at the
    // last event is listed, though the totals leave it out. The amount is stored in tenths,
    // rounded half to even: 45.25 gives 452.5 and is stored as 452.
    int liczbaNaLiscie = 0;

    // The order inside the step matters: the interval from the previous event to e is booked under
    // the states in force before e, then the states change at e, then e's own marks are counted.
    // Changing the states first would book the interval under the wrong ones.
    for (int i = first; i <= last; ++i) {
        Z &e = list[std::size_t(i)];
        // The flags are copied before the driving bit may be rewritten below. Later steps that
        // need the drive state read the field again instead of using f1.
        const std::uint32_t f1 = pole<std::uint32_t>(e, Z::kOffsetFlagi1);
        const std::uint32_t f3 = pole<std::uint32_t>(e, Z::kOffsetFlagi3);
        const TDateTime czas = pole<double>(e, Z::kOffsetCzas);

        suma492 += pole<std::uint16_t>(e, Z::kOffsetLicznik492);
        suma494 += pole<std::uint16_t>(e, Z::kOffsetLicznik494);
        // Values 3, 3, 3 leave 3, while 3, 5, 3 leave 0. Once 0, it stays 0.
        if (i == first)
            ckr = pole<std::uint8_t>(e, Z::kOffsetCKR);
        else if (ckr != 0 && pole<std::uint8_t>(e, Z::kOffsetCKR) != ckr)
            ckr = 0;
        const std::int32_t predkosc = pole<std::int32_t>(e, Z::kOffsetPredkosc);
        if ((f1 & bit(Z::F1_PrzekroczeniePredkosci)) && predkosc > maxAlarmu)
            maxAlarmu = predkosc;
        maxPredkosc = std::max(maxPredkosc, pole<std::int32_t>(e, Z::kOffsetVMax));
        maxPredkosc = std::max(maxPredkosc, predkosc);

        // The first event closes no interval, so from here on there is a previous event to measure
        // from.
        if (i > first) {
            const Z &p = list[std::size_t(i - 1)];
            const TDateTime span = czas - pole<double>(p, Z::kOffsetCzas);
            const std::int32_t dist = pole<std::int32_t>(e, offDist);
            const std::int32_t pdist = pole<std::int32_t>(p, offDist);
            // The difference is taken in 64 bits, where two 32-bit readings cannot overflow it.
            const std::int64_t dd = std::int64_t(dist) - pdist;
            if (f1 & bit(Z::F1_KorektaLicznika))
                sumaPrzyrostow += std::uint32_t(e.PrzyrostLicznika(o.Zrodlo == 1 ? 1 : o.Zrodlo == 3 ? 3 : 2));
            // The state in force since the previous event; whether e itself starts or ends a drive
            // shows from the next interval on.
            if (driving) {
                czasJazdy += span;
                const std::int64_t m = Robocze::RoznicaMinut(span);
                // Each reading is weighted by the minutes of the interval it ends: 60 over 2
                // minutes and 30 over 1 minute give 150, and divided by 3 minutes after the walk,
                // 50.
                sredniGPS += std::int64_t(pole<std::int32_t>(e, Z::kOffsetGPS)) * m;
                minutyJazdy += m;
                maxObroty = std::max(maxObroty, pole<std::int32_t>(e, Z::kOffsetObrotyMax));
                // Each alarm event is counted, and a further one before the return to normal moves
                // the start forward, so the time runs from the latest. An alarm still open at the
                // end of the range adds no time.
                if (f1 & bit(Z::F1_Obroty)) {
                    ++alarmyObrotow;
                    alarmStart = i;
                }
                if ((f3 & bit(Z::F3_ObrotyWNormie)) && alarmStart >= 0) {
                    czasAlarmowObrotow += std::uint32_t(
                            Robocze::RoznicaSekund(true, czas - pole<double>(list[std::size_t(alarmStart)], Z::kOffsetCzas)));
                    alarmStart = -1;
                }
                if (f1 & bit(Z::F1_PrzekroczeniePredkosci))
                    ++alarmyPredkosci;
                const std::int64_t sec = Robocze::RoznicaSekund(false, span);
                // A band of 4 or more gets neither time nor distance here; the reconciliation
                // after the walk deals with the missing distance. Categories outside 1 to 5 share
                // slot 0.
                if (band < 4) {
                    czasPrzedzialu[std::size_t(band)] += std::uint32_t(sec);
                    dystansPrzedzialu[std::size_t(band)] += std::uint32_t(dd);
                }
                czasKategorii[category >= 1 && category <= 5 ? std::size_t(category) : 0]
                        += std::uint32_t(sec);
            }
            // Distance is kept for the home part alone, time for both parts.
            if (home) {
                czasWKraju += span;
                dystansWKraju += dd;
            } else {
                czasZaGranica += span;
            }

            // input statistics (Algorithm 3): changes at e, lines on from p to e
            std::uint32_t changed = pole<std::uint32_t>(e, Z::kOffsetFlagi2) & 0xFFFFu;
            const std::uint32_t in = pole<std::uint32_t>(e, Z::kOffsetWejscia);
            while (changed) {
                const int k = std::countr_zero(changed);
                changed &= changed - 1;
                TStatystykaWejscia &w = wejscia[std::size_t(k)];
                if (in & bit(k))
                    w.Wlaczenia = dodaj32(w.Wlaczenia, 1);
                else
                    w.Wylaczenia = dodaj16(w.Wylaczenia, std::int16_t(1));
            }
            // The lines on at the previous event are the ones that were on over the interval.
            // Reading them from e would credit a line with time before it was switched on.
            std::uint32_t on = pole<std::uint32_t>(p, Z::kOffsetWejscia) & 0xFFFFu;
            if (on) {
                // Fuel and engine-hour increases are the same for all lines, so they are worked
                // out once, and skipped when no line was on.
                const std::int32_t fuel = wrap32(std::int64_t(pole<std::int32_t>(e, Z::kOffsetLicznikPaliwa)) - pole<std::int32_t>(p, Z::kOffsetLicznikPaliwa));
                const std::int32_t mth = wrap32(std::int64_t(pole<std::int32_t>(e, Z::kOffsetMotogodziny)) - pole<std::int32_t>(p, Z::kOffsetMotogodziny));
                while (on) {
                    const int k = std::countr_zero(on);
                    on &= on - 1;
                    TStatystykaWejscia &w = wejscia[std::size_t(k)];
                    w.CzasWlaczenia += span;
                    w.DystansWlaczenia = wrap32(std::int64_t(w.DystansWlaczenia) + dd);
                    w.PaliwoWlaczenia = dodaj32(w.PaliwoWlaczenia, fuel);
                    w.PrzyrostMotogodzin = dodaj16(w.PrzyrostMotogodzin, std::int16_t(mth));
                    // Cruise distance needs the category stored in the previous event itself to be
                    // above 1, not the category state carried through the walk.
                    if (k == cruise && pole<std::uint8_t>(p, Z::kOffsetKategoriaB) > 1)
                        dystansTempomat += std::uint32_t(dd);
                }
            }
        }

        // the states change at e
        if (f3 & bit(Z::F3_PrzedzialPredkosci))
            band = pole<std::uint8_t>(e, Z::kOffsetPrzedzialPredkosci);
        // Band and category change at events whose flag announces it; the field of any other event
        // is not looked at.
        if (f3 & bit(Z::F3_KategoriaB))
            category = pole<std::uint8_t>(e, Z::kOffsetKategoriaB);
        // An event that reports the drive state sets it; any other event has its driving bit
        // overwritten with the state in force. After this step the record's bit equals driving,
        // which the standing and drive steps below rely on.
        if (f1 & bit(Z::F1_StanJazdy))
            driving = f1 & bit(Z::F1_Jazda);
        else if (bool(f1 & bit(Z::F1_Jazda)) != driving)
            e.UstawFlagi1(driving ? f1 | bit(Z::F1_Jazda) : f1 & ~bit(Z::F1_Jazda));
        home = f1 & bit(Z::F1_Kraj);

        // a gap end closes the gap starts before it
        if (i > first && (f1 & bit(Z::F1_BrakDanych)) && (f1 & bit(Z::F1_KoniecBraku))) {
            // Each waiting start gets its own span up to this end: starts at 10:00 and 11:00
            // closed at 12:00 add three hours.
            for (TDateTime start : openGaps)
                gapTime += czas - start;
            // Without this the same starts would be counted again at the next gap end.
            openGaps.clear();
        }

        // the marks of every event but the last (those of the last belong to the next range)
        if (i < last) {
            if (f1 & bit(Z::F1_Tankowanie)) {
                tankowania += pole<double>(e, Z::kOffsetZmianaPaliwa);
                ++liczbaTankowan;
            }
            if (f3 & bit(Z::F3_TankowanieAdBlue)) {
                tankowaniaAdBlue = std::uint16_t(tankowaniaAdBlue + std::uint16_t(e.TankowanieAdBlue()));
                ++liczbaTankowanAdBlue;
            }
            if (f1 & bit(Z::F1_Ubytek)) {
                ubytki += pole<double>(e, Z::kOffsetZmianaPaliwa);
                ++liczbaUbytkow;
            }
            if (f1 & bit(Z::F1_ZanikZasilania))
                ++b12;
            // Several temperature flags on one event count as one alarm.
            if (f1 & (bit(Z::F1_Temp1Max) | bit(Z::F1_Temp1Min) | bit(Z::F1_Temp2Max) | bit(Z::F1_Temp2Min)))
                ++alarmyTemp;
            // The jumps are summed in any case; whether they are taken off the distance is decided
            // after the walk.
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
                // Two classes of two bits each: a value of 6, 0110 in binary, gives class 2 for A
                // and class 1 for B.
                const std::int32_t klasy2 = e.KlasyPrzeciazen();
                przeciazenie(s, e.PrzeciazenieA(), klasy2 & 3, true);
                przeciazenie(s, e.PrzeciazenieB(), (klasy2 >> 2) & 3, false);
            }
            // A gap that starts at the last event does not get here; it is handled with the
            // period's end after the walk.
            if ((f1 & bit(Z::F1_BrakDanych)) && !(f1 & bit(Z::F1_KoniecBraku)))
                openGaps.push_back(czas);
            if (f1 & bit(Z::F1_Kodowane))
                zdarzenieZdefiniowane(s, e);
            if (f1 & bit(Z::F1_ZmianaTacho))
                ++b27;
        }

        // idle running between engine-speed class changes (Algorithm 4)
        if (held >= 0)
            idleFuel.dojdz(list[std::size_t(i - 1)], e);
        // A class change ends the stretch that began at the held event and starts a new one at e.
        // Changes between two such events do not split it.
        if (f1 & bit(Z::F1_KlasaObrotow)) {
            if (held >= 0) {
                const Z &h = list[std::size_t(held)];
                // The speed at the start of the stretch decides for all of it: 1 to 899 is idling,
                // 0 and 900 are not.
                if (pole<std::int32_t>(h, Z::kOffsetObroty) >= 1 && pole<std::int32_t>(h, Z::kOffsetObroty) <= 899) {
                    czasJalowy += czas - pole<double>(h, Z::kOffsetCzas);
                    // The counter holds tenths. Each reading is divided before the subtraction,
                    // because (a - b) / 10.0 may differ in the last bits and the results are
                    // compared byte for byte.
                    paliwoJalowyLicznik += pole<std::int32_t>(e, Z::kOffsetLicznikPaliwa) / 10.0 - pole<std::int32_t>(h, Z::kOffsetLicznikPaliwa) / 10.0;
                    paliwoJalowyPoziom += idleFuel.do_(e);
                }
            }
            held = i;
            idleFuel.start(e);
        }

        // standing with the ignition on (Algorithm 5), on the drive state written above
        const bool stands = !(pole<std::uint32_t>(e, Z::kOffsetFlagi1) & bit(Z::F1_Jazda)) && (pole<std::uint32_t>(e, Z::kOffsetWejscia) & 1u);
        if (standing) {
            // Counter fuel is added pair by pair while the earlier event stands; level fuel below
            // is taken once per run, from its first event to the one that ends it.
            if (i > first && prevStands)
                postojLicznik += pole<std::int32_t>(e, Z::kOffsetLicznikPaliwa) / 10.0
                                 - pole<std::int32_t>(list[std::size_t(i - 1)], Z::kOffsetLicznikPaliwa) / 10.0;
            if (runStart >= 0) {
                // Has to come before the run is closed, so that the changes on the way to e are
                // included.
                runFuel.dojdz(list[std::size_t(i - 1)], e);
                if (!stands) {
                    postojPoziom += runFuel.do_(e);
                    runStart = -1;
                }
            } else if (stands) {
                runStart = i;
                runFuel.start(e);
            }
        }
        // Set after use: above, it still has to speak of the previous event.
        prevStands = stands;

        // pedal presses (Algorithm 6)
        if (pedal >= 0) {
            const std::uint32_t pb = bit(pedal);
            if (pressStart < 0) {
                // A press starts with a change to on. A pedal already down at the first event
                // without a change there is not counted until it is pressed again.
                if ((pole<std::uint32_t>(e, Z::kOffsetFlagi2) & pb) && (pole<std::uint32_t>(e, Z::kOffsetWejscia) & pb))
                    pressStart = i;
            } else if ((pole<std::uint32_t>(e, Z::kOffsetFlagi2) & pb) && !(pole<std::uint32_t>(e, Z::kOffsetWejscia) & pb)) {
                zapiszNacisk(pressStart, i);
                pressStart = -1;
            }
        }

        // drives by length (Algorithm 8), on the drive state written above
        const bool jedzie = pole<std::uint32_t>(e, Z::kOffsetFlagi1) & bit(Z::F1_Jazda);
        // A drive runs from its first driving event to the first one that is not, so the distance
        // up to the stop is included. A range that begins in mid-drive starts the drive at its
        // first event.
        if (driveStart < 0) {
            if (jedzie)
                driveStart = i;
        } else if (!jedzie) {
            zapiszJazde(driveStart, i);
            driveStart = -1;
        }

        // the first four refuels (Algorithm 9)
        if ((f1 & bit(Z::F1_Tankowanie)) && liczbaNaLiscie < S::kTankowania)
            lista[std::size_t(liczbaNaLiscie++)]
                    = {czas, pole<std::int32_t>(e, Z::kOffsetLicznik2),
                       static_cast<std::int16_t>(velmo::roundHalfEvenToInt(pole<double>(e, Z::kOffsetZmianaPaliwa) * 10))};
    }
    for (TDateTime start : openGaps)
        gapTime += pole<double>(l, Z::kOffsetCzas) - start; // no gap end up to the last event: the gap runs to it
    // The last stretch has no class change to close it and runs to the last event. If that event
    // is itself the change, there is nothing to add.
    if (held >= 0 && held != last) {
        const Z &h = list[std::size_t(held)];
        if (pole<std::int32_t>(h, Z::kOffsetObroty) >= 1 && pole<std::int32_t>(h, Z::kOffsetObroty) <= 899) {
            czasJalowy += pole<double>(l, Z::kOffsetCzas) - pole<double>(h, Z::kOffsetCzas);
            paliwoJalowyLicznik += pole<std::int32_t>(l, Z::kOffsetLicznikPaliwa) / 10.0 - pole<std::int32_t>(h, Z::kOffsetLicznikPaliwa) / 10.0;
            paliwoJalowyPoziom += idleFuel.do_(l);
        }
    }
    // The walk has already passed the last event to runFuel, so the sums are complete here.
    if (standing && runStart >= 0)
        postojPoziom += runFuel.do_(l);
    // A press or drive still open is closed at the last event, even when it began there, and is
    // then counted with the same event at both ends.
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
    s.UstawTankowania(tankowania);
    s.UstawUbytki(ubytki);
    s.UstawLiczbaTankowan(std::int32_t(liczbaTankowan));
    s.UstawLiczbaUbytkow(std::int32_t(liczbaUbytkow));
    s.UstawTankowaniaAdBlue(std::int16_t(tankowaniaAdBlue));
    s.UstawLiczbaTankowanAdBlue(std::int16_t(liczbaTankowanAdBlue));
    s.UstawLiczbaB12(std::int32_t(b12));
    s.UstawLiczbaB27(std::int32_t(b27));
    s.UstawLiczbaAlarmowTemperatury(std::int32_t(alarmyTemp));
    s.UstawLiczbaSkokowLicznika(std::int32_t(skoki));
    s.UstawSumaSkokowLicznika(std::int32_t(sumaSkokow));
    s.UstawLiczbaJazdNaMagnesie(std::int32_t(magnes));
    s.UstawSumaDystansuNaMagnesie(std::int32_t(sumaMagnes));
    s.UstawLiczbaSkokowLicznikaPaliwa(std::int32_t(skokiPaliwa));
    s.UstawSumaSkokowLicznikaPaliwa(std::int32_t(sumaSkokowPaliwa));
    for (int k = 0; k < 4; ++k) {
        s.UstawCzasWPrzedziale(k, std::int32_t(czasPrzedzialu[std::size_t(k)]));
        s.UstawDystansWPrzedziale(k, std::int32_t(dystansPrzedzialu[std::size_t(k)]));
    }
    s.UstawCzasWKategoriiInnej(std::int32_t(czasKategorii[0]));
    for (int k = 1; k <= 5; ++k)
        s.UstawCzasWKategorii(k, std::int32_t(czasKategorii[std::size_t(k)]));
    for (int k = 1; k <= 16; ++k)
        s.UstawStatystykaWejscia(k, wejscia[std::size_t(k - 1)]);
    s.UstawDystansTempomat(std::int32_t(dystansTempomat));

    s.UstawMinutyJazdy(wrap32(minutyJazdy));
    // a 32-bit sum, computed wide: the quotient is what the 32-bit sum gives whenever it does
    // not overflow
    if (minutyJazdy > 0)
        sredniGPS /= minutyJazdy;
    s.UstawSredniGPS(wrap32(sredniGPS));

    const std::int32_t licznikPoczatek = pole<std::int32_t>(f, offDist), licznikKoniec = pole<std::int32_t>(l, offDist);
    s.UstawLicznikPoczatek(licznikPoczatek);
    s.UstawLicznikKoniec(licznikKoniec);
    // The plain counter difference. The options below correct it step by step, and the summary
    // gets it only after the last of them.
    std::int32_t dystans = wrap32(std::int64_t(licznikKoniec) - licznikPoczatek);
    s.UstawPrzyrostMotogodzin(wrap32(std::int64_t(pole<std::int32_t>(l, Z::kOffsetMotogodziny)) - pole<std::int32_t>(f, Z::kOffsetMotogodziny)));
    // The cap uses the difference before the corrections, so it must stay ahead of them.
    if (dystansWKraju > dystans)
        dystansWKraju = dystans;
    s.UstawDystansWKraju(wrap32(dystansWKraju));
    if (o.OdejmijPrzyrostyB18)
        dystans = wrap32(std::int64_t(dystans) - std::int32_t(sumaPrzyrostow));

    // the levels before the first and the last event's own change
    double paliwoPoczatek = pole<double>(f, Z::kOffsetPaliwo), paliwoKoniec = pole<double>(l, Z::kOffsetPaliwo);
    std::int32_t adBluePoczatek = f.PoziomAdBlue(), adBlueKoniec = l.PoziomAdBlue();
    // Takes an event's own change back out of its level: 80 after a refuel of 30 becomes 50. The
    // totals include the first event's changes and leave out the last one's, so without this the
    // consumption would be off by those amounts.
    auto przedZmiana = [](const Z &e, double &level, std::int32_t &adBlue) {
        if (e.Flaga1(Z::F1_Tankowanie))
            level -= pole<double>(e, Z::kOffsetZmianaPaliwa);
        if (e.Flaga1(Z::F1_Ubytek))
            level += pole<double>(e, Z::kOffsetZmianaPaliwa);
        if (e.Flaga3(Z::F3_TankowanieAdBlue))
            adBlue -= e.TankowanieAdBlue();
    };
    przedZmiana(f, paliwoPoczatek, adBluePoczatek);
    przedZmiana(l, paliwoKoniec, adBlueKoniec);
    s.UstawPaliwoPoczatek(paliwoPoczatek);
    s.UstawPaliwoKoniec(paliwoKoniec);
    s.UstawAdBluePoczatek(std::int16_t(adBluePoczatek));
    s.UstawAdBlueKoniec(std::int16_t(adBlueKoniec));

    TDateTime poczatek = pole<double>(f, Z::kOffsetCzas), koniec = pole<double>(l, Z::kOffsetCzas);
    // Written before the gap handling below may move both ends, so it stays the time between the
    // first and the last event.
    s.UstawCzasOkresu(koniec - poczatek);
    s.UstawLicznikPaliwaPoczatek(pole<std::int32_t>(f, Z::kOffsetLicznikPaliwa) / 10.0);
    s.UstawLicznikPaliwaKoniec(pole<std::int32_t>(l, Z::kOffsetLicznikPaliwa) / 10.0);

    // Start level 200, end level 150, 80 refuelled and 10 drained give 200 - 150 + 80 - 10 = 120.
    const double zuzyciePoziom = paliwoPoczatek - paliwoKoniec + tankowania - ubytki;
    s.UstawZuzyciePoziom(zuzyciePoziom);
    s.UstawZuzycieAdBlue(std::int16_t(std::int16_t(adBluePoczatek) - std::int16_t(adBlueKoniec)
                                      + std::int16_t(tankowaniaAdBlue)));
    double zuzycieLicznik = pole<std::int32_t>(l, Z::kOffsetLicznikPaliwa) / 10.0 - pole<std::int32_t>(f, Z::kOffsetLicznikPaliwa) / 10.0;
    // The division is in whole numbers: a sum of 57 takes off 5.
    if (!o.ZostawSkokiLicznikaPaliwa)
        zuzycieLicznik -= std::int32_t(sumaSkokowPaliwa) / 10;
    s.UstawZuzycieLicznik(zuzycieLicznik);

    // Jumps and magnet distance correct counter 2 alone; sources 1 and 3 keep their difference.
    if (o.Zrodlo != 1 && o.Zrodlo != 3) {
        if (!o.ZostawSkokiLicznika)
            dystans = wrap32(std::int64_t(dystans) - std::int32_t(sumaSkokow));
        if (o.DodajDystansNaMagnesie)
            dystans = wrap32(std::int64_t(dystans) + std::int32_t(sumaMagnes));
    }
    s.UstawDystans(dystans);

    // the two integer formulas of the average; the wide product keeps the first one exact
    const std::int64_t mJazdy = Robocze::RoznicaMinut(czasJazdy);
    // A distance of 150000 in 100 minutes gives 90000 and then 90. Above 1000000 the division
    // comes first and drops its remainder: 2000050 in 300 minutes gives 6666, 399960 and then 399.
    // Without driving minutes the field keeps its value.
    if (mJazdy > 0) {
        const std::int64_t v = dystans < 1000001 ? std::int64_t(dystans) * 60 / mJazdy
                                                 : (std::int64_t(dystans) / mJazdy) * 60;
        s.UstawSredniaPredkosc(wrap32(v / 1000));
    }

    const double k = dystans / 100000.0;
    // Without a positive distance the averages already in the summary are kept.
    double srPoziom = s.SrednieZuzyciePoziom(), srLicznik = s.SrednieZuzycieLicznik();
    if (k > 0) {
        srPoziom = zuzyciePoziom / k;
        srLicznik = zuzycieLicznik / k;
    }
    // In this mode the averages are per 60 minutes of driving and replace those per distance: 20
    // used in 120 minutes gives 10.
    if (o.Tryb == 14 && mJazdy > 0) {
        srPoziom = zuzyciePoziom / double(mJazdy) * 60;
        srLicznik = zuzycieLicznik / double(mJazdy) * 60;
    }

    // data coverage, with the gaps at the range's ends reaching to the period's ends
    if (from > 0 && f.Flaga1(Z::F1_BrakDanych) && f.Flaga1(Z::F1_KoniecBraku)) {
        // A gap end at the first event belongs to a gap begun before the range, which the walk
        // skipped. It is counted from the start of the period, and the period is widened to match.
        gapTime += pole<double>(f, Z::kOffsetCzas) - from;
        poczatek = from;
    }
    // The counterpart at the other end: a gap starting at the last event runs to the end of the
    // period. The walk did not queue it, so it is not counted twice.
    if (to > 0 && pole<double>(l, Z::kOffsetCzas) < to && l.Flaga1(Z::F1_BrakDanych) && !l.Flaga1(Z::F1_KoniecBraku)) {
        gapTime += to - pole<double>(l, Z::kOffsetCzas);
        koniec = to;
    }
    s.UstawPoczatek(poczatek);
    s.UstawKoniec(koniec);
    // Six hours of gaps in 24 give 100 - 25 = 75. The test for an empty period also prevents a
    // division by zero.
    if (gapTime <= 0 || koniec - poczatek <= 0)
        s.UstawProcentDanych(100);
    else
        s.UstawProcentDanych(100 - velmo::roundHalfEvenToInt(100 * gapTime / (koniec - poczatek)));

    std::array<std::int32_t, 4> pasma{};
    for (int b = 0; b < 4; ++b)
        pasma[std::size_t(b)] = s.DystansWPrzedziale(b);
    // Runs after the distance has had its corrections, so that the bands are matched to the final
    // figure. If no band has distance, a surplus stays unassigned.
    uzgodnij(pasma, dystans, true);
    for (int b = 0; b < 4; ++b)
        s.UstawDystansWPrzedziale(b, pasma[std::size_t(b)]);

    // Stored if all events shared one nonzero value; otherwise the field keeps what it had.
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
        // With the setting off both fields keep their previous values.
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
        // Element 0 is the ignition line. Its time on, less the driving time, is the standing
        // time.
        double postoj = wejscia[0].CzasWlaczenia - czasJazdy;
        // Written as a negation so that NaN ends as 0 too.
        if (!(postoj >= 0))
            postoj = 0;
        s.UstawCzasPostojuNaZaplonie(postoj);
        if (o.Tryb == 14 && postoj > 0) {
            // The averages are worked out again over driving and standing together: 12 used in 60
            // plus 30 minutes gives 8 per hour.
            const std::int64_t m = mJazdy + Robocze::RoznicaMinut(postoj);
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
    // The classes were measured on counter 2, the total on the chosen source with its corrections,
    // so they may differ. A surplus goes to class 1 even if that is empty; counts and times are
    // left alone.
    uzgodnij(dystansKlas, dystans, false);
    for (std::size_t c = 0; c < 5; ++c) {
        klasy[c].Dystans = dystansKlas[c];
        s.UstawKlasaJazd(int(c) + 1, klasy[c]);
    }
    s.UstawDlugieJazdyLiczba(std::int16_t(dlugieLiczba));
    s.UstawDlugieJazdyCzas(dlugieCzas);
    s.UstawNajdluzszaJazdaDystans(najdluzszaDystans);
    s.UstawNajdluzszaJazdaCzas(najdluzszaCzas);

    // --- Algorithm 9: the refuel list ---
    for (int n = 1; n <= S::kTankowania; ++n)
        s.UstawTankowanie(n, lista[std::size_t(n - 1)]);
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
    // The unclamped figure has to be saved before the next statement removes its sign.
    s.UstawZuzyciePoziomSurowe(s.ZuzyciePoziom());
    s.UstawZuzyciePoziom(bezUjemnych(s.ZuzyciePoziom()));
    s.UstawSrednieZuzyciePoziom(bezUjemnych(s.SrednieZuzyciePoziom()));
    // The first pair fixes the type for the bare braces that follow, so a field added here needs a
    // getter and setter of the same signature.
    for (auto [get, set] : {std::pair{&S::MaxPredkoscAlarmu, &S::UstawMaxPredkoscAlarmu},
                            {&S::MaxPredkosc, &S::UstawMaxPredkosc},
                            {&S::SredniaPredkosc, &S::UstawSredniaPredkosc},
                            {&S::MaxObroty, &S::UstawMaxObroty},
                            {&S::SredniGPS, &S::UstawSredniGPS},
                            {&S::ProcentDanych, &S::UstawProcentDanych},
                            {&S::LiczbaB12, &S::UstawLiczbaB12},
                            {&S::LiczbaAlarmowTemperatury, &S::UstawLiczbaAlarmowTemperatury},
                            {&S::LiczbaSkokowLicznika, &S::UstawLiczbaSkokowLicznika},
                            {&S::LiczbaJazdNaMagnesie, &S::UstawLiczbaJazdNaMagnesie},
                            {&S::LiczbaSkokowLicznikaPaliwa, &S::UstawLiczbaSkokowLicznikaPaliwa}})
        if ((s.*get)() < 0)
            (s.*set)(0);
    // Speeds and speed alarms make no sense without distance and are cleared.
    if (s.Dystans() == 0) {
        s.UstawMaxPredkoscAlarmu(0);
        s.UstawMaxPredkosc(0);
        s.UstawSredniaPredkosc(0);
        s.UstawLiczbaAlarmowPredkosci(0);
    }
    // Averages over less than 3000 are dropped, except in the mode where they are per hour and do
    // not depend on distance.
    if (s.Dystans() < 3000 && o.Tryb != 14) {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawSrednieZuzycieLicznik(0);
    }
    // Bit 10 of KSY2 blanks these level-based figures. It comes last, so that nothing fills them
    // again; the raw consumption saved above stays.
    if (settings.KSY2 & bit(10)) {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawZuzyciePoziom(0);
        s.UstawPaliwoPoczatek(0);
        s.UstawPaliwoKoniec(0);
        s.UstawZuzyciePostojPoziom(0);
    }
}

inline bool jazdaPrzedSkan(const std::vector<Z> &list, int first)
{
    // Searches back from the event before first for the nearest one that reports a drive state;
    // its driving bit is the answer. With no such event, or with first at 0, the vehicle counts as
    // standing.
    for (int i = first - 1; i >= 0; --i) {
        const std::uint32_t f1 = list[std::size_t(i)].Flagi1();
        if (f1 & bit(Z::F1_StanJazdy))
            return f1 & bit(Z::F1_Jazda);
    }
    return false;
}

inline std::pair<int, int> zakresOkresu(const std::vector<Z> &list, TDateTime from, TDateTime to)
{
    // Both searches need the list sorted by time. Events exactly at from or to belong to the
    // period: times 1, 3, 3, 5 with both limits at 3 give {1, 2}.
    const auto lo = std::lower_bound(list.begin(), list.end(), from,
                                     [](const Z &e, TDateTime t) { return e.Czas() < t; });
    // Covers an empty list, a period after the last event, a period falling between two events,
    // and from later than to.
    if (lo == list.end() || lo->Czas() > to)
        return {-1, -1};
    // Finds the first event after the period, hence the - 1 in the result, which names the last
    // event inside it.
    const auto hi = std::upper_bound(lo, list.end(), to,
                                     [](TDateTime t, const Z &e) { return t < e.Czas(); });
    return {static_cast<int>(lo - list.begin()), static_cast<int>(hi - list.begin()) - 1};
}


// EVObliczenia.ObliczPodsumowanie over events first..last, the drive state before them scanned for.
inline void ObliczPodsumowanie(std::vector<Z> &list, int first, int last,
                               const TUstawieniaPojazdu &settings, TDateTime from, TDateTime to,
                               const TOpcjeObliczen &o, S &s)
{
    // An empty or out-of-range request leaves both the summary and the events as they were.
    if (first < 0 || first > last || last >= static_cast<int>(list.size()))
        return;
    oblicz(list, first, last, jazdaPrzedSkan(list, first), settings, from, to, o, s);
}

// EVObliczenia.PodsumowanieOkresu.
inline void PodsumowanieOkresu(std::vector<Z> &list, TDateTime from, TDateTime to,
                               const TUstawieniaPojazdu &settings, const TOpcjeObliczen &o, S &s)
{
    // Runs before the range is looked up, so a period without events still yields a cleared
    // summary rather than old figures.
    ZerujPodsumowanie(s);
    const auto [first, last] = zakresOkresu(list, from, to);
    // The call names its namespace because the argument types from EVObliczenia would otherwise
    // bring that namespace's function of the same name into the lookup.
    if (first >= 0)
        wzorzec::ObliczPodsumowanie(list, first, last, settings, from, to, o, s);
}

} // namespace velmo::test::wzorzec
