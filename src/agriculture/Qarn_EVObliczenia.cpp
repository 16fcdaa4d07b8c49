/*
 * Condenses recorded events into summaries: a full one, a short one, one per implement period and
 * one per named group. The public functions turn a time range into a first and last index, check
 * the pair, and walk two parallel arrays that share one index: the packed events for flags, times
 * and counters, the full records for the rarer details. The full pass adds onto what the summary
 * already holds, so the summary has to be reset before it. Group summaries are built run by run: a
 * run is summarised by the full pass and added to its group, and the weighted sums kept there
 * become means once the last run is in.
 */
#include "agriculture/Qarn_EVObliczenia.h"

#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeUrzadzenia.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>

namespace Qarn_EVObliczenia {

namespace {

using Z = TRekZdarzenie;
using K = EVObliczenia::TSkrotZdarzenia;
using S = TGRekEV_PodsumowanieOgolne;

constexpr std::uint32_t qarnBit(int n)
{
    // The unsigned one makes bit 31 usable as a flag; n has to lie in 0..31, as a longer shift is
    // undefined.
    return std::uint32_t(1) << n;
}

// Integer fields of the summary wrap like 32-bit registers.
std::int32_t qarnWrap(std::int64_t v)
{
    // The reduction is done on unsigned types, where it is defined modulo 2^32: a sum of
    // 2147483648 comes back as -2147483648. Callers therefore add in 64 bits first and wrap the
    // result once.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}
std::int16_t qarnWrap16(std::int64_t v)
{
    // The same reduction modulo 2^16, for example 40000 becomes -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

// The passes test this bit on the event that opens a gap, since a state holds from its event until
// the next one.
constexpr std::uint32_t kQarnJazda = qarnBit(Z::F1_Jazda);

int qarnIndeksLicznika(int source)
{
    // Source 1 reads counter 0, source 3 counter 2, and other values fall to counter 1. The index
    // counts from 0, while PrzyrostLicznika counts from 1, hence the src + 1 at its call.
    return source == 1 ? 0 : source == 3 ? 2 : 1;
}

// The whole minutes of a gap between consecutive events: the packed seconds when the binding
// has them (their sixtieth is exactly RoznicaMinut), else the general routine.
std::int64_t qarnMinutyOdstepu(const K &e, TDateTime span)
{
    // A negative Sekundy means the seconds were not packed. The remainder is dropped per gap: 125
    // seconds count as 2 minutes, so the summed minutes can be fewer than those of the whole time.
    return e.Sekundy >= 0 ? std::int64_t(std::uint32_t(e.Sekundy) / 60) : Robocze::RoznicaMinut(span);
}

bool qarnZakresPoprawny(const Zdarzenia &events, int first, int last)
{
    // Both ends are inclusive, and an empty list fails because last < 0 cannot hold. The two lists
    // must also be equally long, since the passes read both with the same index.
    const int n = static_cast<int>(events.skroty().size());
    return first >= 0 && first <= last && last < n && n == static_cast<int>(events.lista().size());
}

// The tank balance of a stretch from event a to the event reached: level at a less level at the
// end, plus the refuels of the events after a, less the drains of the events before the end.
struct QarnBilans
{
    double poziomOd = 0, tankowania = 0, ubytki = 0;
    void start(const Z &e)
    {
        // Has to run before dojdz, which then has to be called for each following index without a
        // gap, or marks in between are lost from the balance.
        poziomOd = e.Paliwo();
        tankowania = ubytki = 0;
    }
    // the walk reached event i from i - 1
    void dojdz(const K *k, const Z *r, int i)
    {
        // The drain is taken from the event being left and the refuel from the event being
        // reached. So the starting event's own drain counts and its refuel does not, while the end
        // event's refuel counts and its drain does not.
        if (k[i - 1].F1 & qarnBit(Z::F1_Ubytek))
            ubytki += r[i - 1].ZmianaPaliwa();
        if (k[i].F1 & qarnBit(Z::F1_Tankowanie))
            tankowania += r[i].ZmianaPaliwa();
    }
    // Start level 100, a refuel of 50 on the way and an end level of 120 give 100 - 120 + 50 - 0 =
    // 30 used.
    double do_(const Z &e) const { return poziomOd - e.Paliwo() + tankowania - ubytki; }
};

// The level of an event before its own refuel or drain.
double qarnPoziomPrzed(const Z &e)
{
    // Undoing the event's own change lets both ends of a range be treated alike, because the first
    // event's marks are summed and the last one's are not. With a first event at 150 after a
    // refuel of 50 and a last one at 120, the use is 100 - 120 + 50 = 30.
    double v = e.Paliwo();
    const std::uint32_t f1 = e.Flagi1();
    if (f1 & qarnBit(Z::F1_Tankowanie))
        v -= e.ZmianaPaliwa();
    if (f1 & qarnBit(Z::F1_Ubytek))
        v += e.ZmianaPaliwa();
    return v;
}

void qarnKodZdarzenia(S &s, const Z &e)
{
    // Finds or makes the entry of this code. Entries count from 1, which leaves 0 free to say that
    // there is no room.
    const int i = EVObliczenia::WpisKoduZdarzenia(s, e.KodZdarzenia(), {});
    if (i == 0)
        return; // all 32 entries in use: the event is dropped
    s.UstawLiczbaKodu(i, velmo::le::dodaj32(s.LiczbaKodu(i), 1));
    Robocze::TRekRQInfo_Interp parsed;
    Robocze::InterpParsuj(e.TekstZdarzenia(), parsed);
    // This is a copy of the entry's sum, so the addition takes effect only through the write-back
    // two lines below.
    Robocze::TRekRQInfo_Interp sum = s.InterpKodu(i);
    Robocze::InterpDodaj(sum, parsed);
    s.UstawInterpKodu(i, sum);
}

void qarnUderzenie(S &s, std::int16_t value, int severity, bool frontRear)
{
    // The caller cuts the class out of two bits, so 0 does arrive here and means no class to
    // count. A zero value has no sign to choose a counter by.
    if (severity < 1 || severity > 3 || value == 0)
        return;
    const auto one = std::int16_t(1);
    if (frontRear) {
        // The sign picks between the positive and the negative counter of the axis; frontRear
        // picks the axis, A when true and B when false.
        if (value > 0)
            s.UstawPrzeciazeniaADodatnie(severity, velmo::le::dodaj16(s.PrzeciazeniaADodatnie(severity), one));
        else
            s.UstawPrzeciazeniaAUjemne(severity, velmo::le::dodaj16(s.PrzeciazeniaAUjemne(severity), one));
    } else {
        if (value > 0)
            s.UstawPrzeciazeniaBDodatnie(severity, velmo::le::dodaj16(s.PrzeciazeniaBDodatnie(severity), one));
        else
            s.UstawPrzeciazeniaBUjemne(severity, velmo::le::dodaj16(s.PrzeciazeniaBUjemne(severity), one));
    }
}

double qarnBezUjemnych(double v)
{
    // NaN needs its own test, because the comparison v < 0 is false for it and it would pass
    // through.
    return (v < 0 || std::isnan(v)) ? 0.0 : v;
}

// The clamps that end every summary of the unit.
void qarnKlamry(S &s, int kind)
{
    if (s.Dystans() < 0)
        s.UstawDystans(0);
    if (s.PrzyrostMotogodzin() < 0)
        s.UstawPrzyrostMotogodzin(0);
    if (s.Tankowania() < 0)
        s.UstawTankowania(0);
    if (s.Ubytki() < 0)
        s.UstawUbytki(0);
    // The raw value has to be saved before the clamp on the next line: qarnDodajDoGrupy sums the
    // raw values, so that a negative run still offsets a positive one.
    s.UstawZuzyciePoziomSurowe(s.ZuzyciePoziom());
    s.UstawZuzyciePoziom(qarnBezUjemnych(s.ZuzyciePoziom()));
    s.UstawSrednieZuzyciePoziom(qarnBezUjemnych(s.SrednieZuzyciePoziom()));
    // These fields are 32-bit integers reached by their offsets in the record, so a field of
    // another width must not be added to this list.
    for (std::size_t off : {S::kOffsetMaxPredkoscAlarmu, S::kOffsetMaxPredkosc,
                            S::kOffsetSredniaPredkosc, S::kOffsetMaxObroty, S::kOffsetSredniGPS,
                            S::kOffsetProcentDanych, S::kOffsetLiczbaB12,
                            S::kOffsetLiczbaAlarmowTemperatury, S::kOffsetLiczbaSkokowLicznika,
                            S::kOffsetLiczbaJazdNaMagnesie, S::kOffsetLiczbaSkokowLicznikaPaliwa})
        if (s.czytaj<std::int32_t>(off) < 0)
            s.zapisz<std::int32_t>(off, 0);
    // A negative distance was already raised to 0 above, so it ends here too: without distance no
    // speed figure is kept.
    if (s.Dystans() == 0) {
        s.UstawMaxPredkoscAlarmu(0);
        s.UstawMaxPredkosc(0);
        s.UstawSredniaPredkosc(0);
        s.UstawLiczbaAlarmowPredkosci(0);
    }
    // Below 3000 m a figure per 100 km would blow up, so it is dropped. Kind 14 is spared, since
    // its averages are per hour and do not depend on distance.
    if (s.Dystans() < 3000 && kind != 14) {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawSrednieZuzycieLicznik(0);
    }
}

// The average speed by its two integer forms: D x 60 / M / 1000 up to 1000000 m, else
// (D / M) x 60 / 1000.
std::int32_t qarnSredniaPredkosc(std::int32_t d, std::int64_t m)
{
    if (m <= 0)
        return 0;
    // Both forms cut off fractions, but at different points. 90000 m in 60 minutes gives 90. For
    // 1500000 m in 900 minutes the second form gives 1666 x 60 / 1000 = 99, where the first would
    // give 100, so the branches are not interchangeable.
    const std::int64_t v = d <= 1000000 ? std::int64_t(d) * 60 / m / 1000 : (std::int64_t(d) / m) * 60 / 1000;
    return qarnWrap(v);
}

// The six component slots of an event.
using QarnSloty = std::array<std::int32_t, 6>;
QarnSloty qarnSloty(const Z &e)
{
    // Component slots count from 1 in the record and from 0 in this array.
    QarnSloty out;
    for (int n = 0; n < 6; ++n)
        out[std::size_t(n)] = e.Komponent(n + 1);
    return out;
}
// Whether the previous examined event carried the identifier (its slots up to the first empty).
bool qarnNiesiony(const QarnSloty &previous, bool have, std::int32_t id)
{
    if (!have)
        return false;
    // The search stops at the first zero slot: with {5, 0, 7} the identifier 5 is found and 7 is
    // not. Before the first examined event `have` is false and nothing counts as carried.
    for (std::int32_t p : previous) {
        if (p == 0)
            return false;
        if (p == id)
            return true;
    }
    return false;
}
bool qarnZawiera(const QarnSloty &slots, std::int32_t id)
{
    // Unlike qarnNiesiony this looks through the six slots without stopping at an empty one, so in
    // {5, 0, 7} it finds 7. It decides whether an open component stays open.
    return std::find(slots.begin(), slots.end(), id) != slots.end();
}

// What a stretch from event a to event b adds to an input line.
void qarnDodajOdcinek(TGRekLinieWirtZlicz &line, const K *k, int a, int b, int src)
{
    // Works on the difference of the counters at the two ends, so neighbouring stretches add up: a
    // to b and then b to c give the same as a to c. The sums are formed in 64 bits and wrapped
    // once.
    line.CzasPracy += k[b].Czas - k[a].Czas;
    line.Dystans = qarnWrap(std::int64_t(line.Dystans) + k[b].Licznik[src] - k[a].Licznik[src]);
    line.Paliwo = qarnWrap(std::int64_t(line.Paliwo) + k[b].LicznikPaliwa - k[a].LicznikPaliwa);
    line.Motogodziny = qarnWrap16(std::int64_t(line.Motogodziny) + k[b].Motogodziny - k[a].Motogodziny);
}

bool qarnDefinicjaLinii(const TRekBXML_WejscieWirtualne &v)
{
    // Turns away just one combination: both I_LI and I_MA zero together with I_KN equal to 1.
    return !(v.I_LI == 0 && v.I_MA == 0 && v.I_KN == 1);
}

// The input-line pass: lines from the virtual inputs; an event with changed inputs and flag 26
// (the virtual-input mark) activates the first matching definition, any other event with changed
// inputs ends the activity.
void qarnLinieWejsc(const ListaWejsc &inputs, const K *k, int n, int src, S &s)
{
    // The list may already hold lines, so the indexes used here count from this base.
    const std::size_t base = s.LinieWirt.size();
    std::vector<int> lineOf(inputs.size(), -1);
    for (std::size_t d = 0; d < inputs.size(); ++d) {
        const TRekBXML_WejscieWirtualne &v = inputs[d];
        if (!qarnDefinicjaLinii(v))
            continue;
        // Definitions without a line keep -1 in lineOf, which the activation loop below uses to
        // pass over them.
        lineOf[d] = int(s.LinieWirt.size() - base);
        s.LinieWirt.push_back({v.NAZWA, v.XID, 0, 0, 0, 0, 0, 0});
    }
    // Taken after the last push_back, because growing the vector would move the lines and leave
    // the pointer dangling.
    TGRekLinieWirtZlicz *lines = s.LinieWirt.data() + base;
    int active = -1;
    // Starts at 1 because a stretch needs two events. The inputs of event 0 are therefore not
    // examined, and a line can become active from event 1 on.
    for (int i = 1; i < n; ++i) {
        const K &e = k[i];
        // The stretch that ends at this event belongs to the line active before it, so it has to
        // be added before the event may change the active line.
        if (active >= 0)
            qarnDodajOdcinek(lines[active], k, i - 1, i, src);
        if (!e.F2)
            continue;
        // Cleared first, so a changed input without the flag, or without a matching definition,
        // leaves no line active. If the same definition matches again it counts as another
        // activation.
        active = -1;
        if (!(e.F1 & qarnBit(Z::F1_Kodowane)))
            continue;
        for (std::size_t d = 0; d < inputs.size(); ++d) {
            const TRekBXML_WejscieWirtualne &v = inputs[d];
            // This test is stricter than the one that made the lines: a definition with just one
            // of I_LI and I_MA set has a line, but it is passed over here and its figures stay 0.
            if (v.I_LI == 0 || v.I_MA == 0 || v.I_KN == 1 || lineOf[d] < 0)
                continue;
            if (TOBXML_WejsciaWirtualne::CzyAktywne(e.Wejscia, v)) {
                active = lineOf[d];
                lines[active].Aktywacje = velmo::le::dodaj32(lines[active].Aktywacje, 1);
                break;
            }
        }
    }
}

// The component-line pass over the events with component identifiers.
void qarnLinieKomponentow(const ListaPrzyrzadow &implements, const K *k, const Z *r, int n,
                          int src, S &s)
{
    const std::size_t base = s.LinieWirt.size();
    // The last value, 1, tells component lines from the input lines, which carry 0 there.
    for (const TRekKompRolniczy &row : implements)
        s.LinieWirt.push_back({row.NAZWA, row.idKomponentu, 0, 0, 0, 0, 0, 1});
    TGRekLinieWirtZlicz *lines = s.LinieWirt.data() + base;
    const int count = int(implements.size());
    // An open component: the index of its line, the full identifier as the events carry it, and
    // the event index from which its stretch counts.
    struct Otwarty
    {
        int linia;
        std::int32_t id;
        int od;
    };
    std::vector<Otwarty> open;
    QarnSloty previous{};
    bool have = false;
    for (int i = 0; i < n; ++i) {
        // Events without component identifiers close nothing and open nothing, so a component
        // stays open across them.
        if (!(k[i].F3 & EVObliczenia::kBitKomponentow))
            continue;
        const QarnSloty slots = qarnSloty(r[i]);
        // Closing comes before opening. After an erase the next entry moves into position o, so
        // the index advances only when an entry is kept.
        for (std::size_t o = 0; o < open.size();) {
            if (qarnZawiera(slots, open[o].id)) {
                ++o;
                continue;
            }
            qarnDodajOdcinek(lines[open[o].linia], k, open[o].od, i, src);
            open.erase(open.begin() + std::ptrdiff_t(o));
        }
        for (std::int32_t id : slots) {
            if (id <= 0)
                continue;
            // The first identifier carried over from the previous examined event ends the look at
            // the slots. After {5}, the slots {9, 5} open 9 and stop at 5, while {5, 9} stop at
            // once and open nothing.
            if (qarnNiesiony(previous, have, id))
                break;
            // Lines are matched on the low 24 bits, for example 0x02000011 matches Id 0x11, but
            // the open entry keeps the full identifier because the closing test compares whole
            // slots. An identifier without a line is not opened.
            const std::int32_t low = id & 0xFFFFFF;
            for (int l = 0; l < count; ++l)
                if (lines[l].Id == low) {
                    lines[l].Aktywacje = velmo::le::dodaj32(lines[l].Aktywacje, 1);
                    open.push_back({l, id, i});
                    break;
                }
        }
        previous = slots;
        have = true;
    }
    // Components that no event closed are counted up to the last event of the range.
    for (const Otwarty &o : open)
        qarnDodajOdcinek(lines[o.linia], k, o.od, n - 1, src);
}

// The main pass and the passes after it over n >= 1 events (k packed, r their records).
void qarnOblicz(const ListaWejsc *inputs, const ListaPrzyrzadow *implements, const K *k,
                const Z *r, int n, bool standing, const TPrzelaczniki &sw, int kind, int source,
                TDateTime from, TDateTime to, S &s)
{
    const int last = n - 1;
    const int src = qarnIndeksLicznika(source);
    // Without a list of virtual inputs the statistics of the 16 plain inputs are gathered instead;
    // with a list they are left as the summary had them.
    const bool standardInputs = inputs == nullptr;
    const K &f = k[0];
    const K &l = k[last];
    const Z &fr = r[0];
    const Z &lr = r[last];

    // The running figures start from what the summary holds, not from 0, so a summary that was not
    // reset gets this range added on top.
    double czasJazdy = s.CzasJazdy(), czasWKraju = s.CzasWKraju(), czasZaGranica = s.CzasZaGranica();
    std::int64_t gpsSuma = 0, gpsWaga = 0, dystansWKraju = 0;
    std::int32_t maxAlarmu = s.MaxPredkoscAlarmu(), maxPredkosc = s.MaxPredkosc(), maxObroty = s.MaxObroty();
    // The counters and sums are unsigned because their overflow then wraps, while signed overflow
    // would be undefined; they are cast back when stored.
    std::uint32_t korekty = std::uint32_t(s.SumaPrzyrostow());
    std::uint32_t alarmyObrotow = std::uint32_t(s.LiczbaAlarmowObrotow()),
                  czasAlarmowObrotow = std::uint32_t(s.CzasAlarmowObrotow()),
                  alarmyPredkosci = std::uint32_t(s.LiczbaAlarmowPredkosci());
    std::array<std::uint32_t, 4> stany{};
    for (int b = 0; b < 4; ++b)
        stany[std::size_t(b)] = std::uint32_t(s.CzasWPrzedziale(b));
    double tankowania = s.Tankowania(), ubytki = s.Ubytki();
    std::uint32_t liczbaTankowan = std::uint32_t(s.LiczbaTankowan()),
                  liczbaUbytkow = std::uint32_t(s.LiczbaUbytkow()),
                  zaniki = std::uint32_t(s.LiczbaB12()), temperatury = std::uint32_t(s.LiczbaAlarmowTemperatury()),
                  skoki = std::uint32_t(s.LiczbaSkokowLicznika()), sumaSkokow = std::uint32_t(s.SumaSkokowLicznika()),
                  awarie = std::uint32_t(s.LiczbaJazdNaMagnesie()),
                  sumaAwarii = std::uint32_t(s.SumaDystansuNaMagnesie()),
                  skokiPaliwa = std::uint32_t(s.LiczbaSkokowLicznikaPaliwa()),
                  sumaSkokowPaliwa = std::uint32_t(s.SumaSkokowLicznikaPaliwa()),
                  zmianyKierowcy = std::uint32_t(s.LiczbaB27());
    std::array<TStatystykaWejscia, 16> wejscia;
    for (int w = 0; w < 16; ++w)
        wejscia[std::size_t(w)] = s.StatystykaWejscia(w + 1);
    double postojLicznik = s.ZuzyciePostojLicznik(), postojPoziom = s.ZuzyciePostojPoziom();

    // The current band and the time it began. Bands 0 to 3 have a time total; time in a higher
    // band is not added anywhere.
    int stan = f.Pasmo;
    TDateTime stanOd = f.Czas;
    int alarmOd = -1;
    double bezDanych = 0;
    std::vector<TDateTime> otwarteBraki;
    // idle pass
    double czasJalowy = 0, jalowyLicznik = 0, jalowyPoziom = 0;
    // Index of the last engine-speed event, -1 before the first; bilansJalowy holds the fuel
    // balance since that event.
    int held = -1;
    QarnBilans bilansJalowy;
    // standstill pass
    bool prevStands = false;
    // Index where the current standstill began, -1 while there is none.
    int runOd = -1;
    QarnBilans bilansPostoju;

    // A filter that spares most of the tests below for unmarked events. A mark handled in that
    // block has to be listed here too, or it would not be seen.
    constexpr std::uint32_t kZnaczniki
            = qarnBit(Z::F1_Tankowanie) | qarnBit(Z::F1_Ubytek) | qarnBit(Z::F1_ZanikZasilania)
              | qarnBit(Z::F1_Temp1Max) | qarnBit(Z::F1_Temp1Min) | qarnBit(Z::F1_Temp2Max)
              | qarnBit(Z::F1_Temp2Min) | qarnBit(Z::F1_SkokLicznika) | qarnBit(Z::F1_Magnes)
              | qarnBit(Z::F1_SkokLicznikaPaliwa) | qarnBit(Z::F1_Uderzenie)
              | qarnBit(Z::F1_BrakDanych) | qarnBit(Z::F1_Kodowane) | qarnBit(Z::F1_ZmianaTacho);

    for (int i = 0; i <= last; ++i) {
        const K &e = k[i];
        const std::uint32_t f1 = e.F1;
        if (f1 & qarnBit(Z::F1_PrzekroczeniePredkosci))
            maxAlarmu = std::max(maxAlarmu, r[i].Predkosc());
        maxPredkosc = std::max(maxPredkosc, e.MaxPredkosc);
        // The time up to this event goes to the band being left; the new band counts from here on.
        if ((e.F3 & qarnBit(Z::F3_PrzedzialPredkosci)) && e.Pasmo != stan) {
            if (stan <= 3)
                stany[std::size_t(stan)] += std::uint32_t(Robocze::RoznicaSekund(false, e.Czas - stanOd));
            stan = e.Pasmo;
            stanOd = e.Czas;
        }
        if (i > 0) {
            const K &p = k[i - 1];
            const TDateTime span = e.Czas - p.Czas;
            const std::int64_t dd = std::int64_t(e.Licznik[src]) - p.Licznik[src];
            if (f1 & qarnBit(Z::F1_KorektaLicznika))
                korekty += std::uint32_t(r[i].PrzyrostLicznika(src + 1));
            // Everything in this block belongs to the gap from event i - 1 to i and depends on
            // whether the vehicle was driving when the gap began.
            if (p.F1 & kQarnJazda) {
                czasJazdy += span;
                const std::int64_t m = qarnMinutyOdstepu(e, span);
                // The value at the end of the gap is weighted by the gap's minutes: 80 over 10
                // minutes and 50 over 5 sum to 1050, and 1050 / 15 gives a mean of 70.
                gpsSuma += std::int64_t(e.GPS) * m;
                gpsWaga += m;
                maxObroty = std::max(maxObroty, e.ObrotyMax);
                if (f1 & qarnBit(Z::F1_Obroty)) {
                    ++alarmyObrotow;
                    // A further alarm before the speed is back to normal moves the start, so the
                    // time added below runs from the latest alarm event.
                    alarmOd = i;
                }
                if ((e.F3 & qarnBit(Z::F3_ObrotyWNormie)) && alarmOd >= 0) {
                    czasAlarmowObrotow += std::uint32_t(Robocze::RoznicaSekund(true, e.Czas - k[alarmOd].Czas));
                    alarmOd = -1;
                }
                if (f1 & qarnBit(Z::F1_PrzekroczeniePredkosci))
                    ++alarmyPredkosci;
            }
            // Inside the country both time and distance are summed, outside it only the time.
            if (p.F1 & qarnBit(Z::F1_Kraj)) {
                czasWKraju += span;
                dystansWKraju += dd;
            } else {
                czasZaGranica += span;
            }
            if (standardInputs) {
                std::uint32_t changed = e.F2 & 0xFFFFu;
                // Visits the set bits from the lowest up: countr_zero gives the index and changed
                // & (changed - 1) clears that bit, so 0b1010 yields inputs 1 and 3 and then ends.
                while (changed) {
                    const int b = std::countr_zero(changed);
                    changed &= changed - 1;
                    TStatystykaWejscia &w = wejscia[std::size_t(b)];
                    if (e.Wejscia & qarnBit(b))
                        w.Wlaczenia = velmo::le::dodaj32(w.Wlaczenia, 1);
                    else
                        w.Wylaczenia = velmo::le::dodaj16(w.Wylaczenia, std::int16_t(1));
                }
                // The gap is credited to the inputs that were on at its start, so an input
                // switched on by this event gets nothing yet.
                std::uint32_t on = p.Wejscia & 0xFFFFu;
                while (on) {
                    const int b = std::countr_zero(on);
                    on &= on - 1;
                    TStatystykaWejscia &w = wejscia[std::size_t(b)];
                    w.CzasWlaczenia += span;
                    w.DystansWlaczenia = qarnWrap(std::int64_t(w.DystansWlaczenia) + dd);
                    w.PaliwoWlaczenia = qarnWrap(std::int64_t(w.PaliwoWlaczenia) + e.LicznikPaliwa - p.LicznikPaliwa);
                    w.PrzyrostMotogodzin = qarnWrap16(std::int64_t(w.PrzyrostMotogodzin) + e.Motogodziny - p.Motogodziny);
                }
            }
            // a gap end closes every gap start before it
            if ((f1 & qarnBit(Z::F1_BrakDanych)) && (f1 & qarnBit(Z::F1_KoniecBraku))) {
                // Every open start adds its own time: starts at 10:00 and 10:10 closed at 10:20
                // add 20 + 10 minutes.
                for (TDateTime start : otwarteBraki)
                    bezDanych += e.Czas - start;
                otwarteBraki.clear();
            }
        }
        // the marks of every event but the last
        if (i < last && (f1 & kZnaczniki)) {
            // The last event is left out because neighbouring runs share their border event:
            // PodsumowaniaWgGrup ends a run on the event that starts the next one, and its marks
            // would otherwise count twice.
            const Z &ev = r[i];
            if (f1 & qarnBit(Z::F1_Tankowanie)) {
                tankowania += ev.ZmianaPaliwa();
                ++liczbaTankowan;
            }
            if (f1 & qarnBit(Z::F1_Ubytek)) {
                ubytki += ev.ZmianaPaliwa();
                ++liczbaUbytkow;
            }
            if (f1 & qarnBit(Z::F1_ZanikZasilania))
                ++zaniki;
            if (f1 & (qarnBit(Z::F1_Temp1Max) | qarnBit(Z::F1_Temp1Min) | qarnBit(Z::F1_Temp2Max) | qarnBit(Z::F1_Temp2Min)))
                ++temperatury;
            if (f1 & qarnBit(Z::F1_SkokLicznika)) {
                ++skoki;
                sumaSkokow += std::uint32_t(ev.SkokLicznika());
            }
            if (f1 & qarnBit(Z::F1_Magnes)) {
                ++awarie;
                sumaAwarii += std::uint32_t(ev.DystansNaMagnesie());
            }
            if (f1 & qarnBit(Z::F1_SkokLicznikaPaliwa)) {
                ++skokiPaliwa;
                sumaSkokowPaliwa += std::uint32_t(ev.SkokLicznikaPaliwa());
            }
            if (f1 & qarnBit(Z::F1_Uderzenie)) {
                // Two bits per axis: bits 0 and 1 for A, bits 2 and 3 for B. The value 6 (0b0110)
                // means class 2 for A and class 1 for B.
                const std::int32_t classes = ev.KlasyPrzeciazen();
                qarnUderzenie(s, ev.PrzeciazenieA(), classes & 3, true);
                qarnUderzenie(s, ev.PrzeciazenieB(), (classes >> 2) & 3, false);
            }
            if ((f1 & qarnBit(Z::F1_BrakDanych)) && !(f1 & qarnBit(Z::F1_KoniecBraku)))
                otwarteBraki.push_back(e.Czas);
            if (f1 & qarnBit(Z::F1_Kodowane))
                qarnKodZdarzenia(s, ev);
            if (f1 & qarnBit(Z::F1_ZmianaTacho))
                ++zmianyKierowcy;
        }
        // idle pass: stretches between engine-speed events started at 1..899 rpm
        if (held >= 0)
            bilansJalowy.dojdz(k, r, i);
        // The balance was brought up to this event just above, so it can be closed here before a
        // new stretch starts from the same event.
        if (f1 & qarnBit(Z::F1_KlasaObrotow)) {
            if (held >= 0) {
                // The speed at the start of the stretch decides, not the one at its end; 0 is not
                // idle running.
                const std::int32_t obroty = r[held].Obroty();
                if (obroty >= 1 && obroty <= 899) {
                    czasJalowy += e.Czas - k[held].Czas;
                    // The fuel counter is kept in tenths, hence the division by 10.0.
                    jalowyLicznik += e.LicznikPaliwa / 10.0 - k[held].LicznikPaliwa / 10.0;
                    jalowyPoziom += bilansJalowy.do_(r[i]);
                }
            }
            // A new stretch starts at each engine-speed event whatever its speed; the range of 1
            // to 899 is tested when the stretch is closed.
            held = i;
            bilansJalowy.start(r[i]);
        }
        // standstill pass: events after one standing with input 1 on
        const bool stands = !(f1 & kQarnJazda) && (e.Wejscia & 1u);
        if (standing) {
            // By the counter the standstill fuel is added gap by gap, while by the tank level it
            // is taken once per standstill, from its balance.
            if (i > 0 && prevStands)
                postojLicznik += e.LicznikPaliwa / 10.0 - k[i - 1].LicznikPaliwa / 10.0;
            if (runOd >= 0) {
                bilansPostoju.dojdz(k, r, i);
                if (!stands) {
                    // The first event that no longer stands supplies the end level, so the fuel
                    // used up to it still belongs to the standstill.
                    postojPoziom += bilansPostoju.do_(r[i]);
                    runOd = -1;
                }
            } else if (stands) {
                runOd = i;
                bilansPostoju.start(r[i]);
            }
        }
        prevStands = stands;
    }
    if (stan <= 3)
        stany[std::size_t(stan)] += std::uint32_t(Robocze::RoznicaSekund(true, l.Czas - stanOd));
    for (TDateTime start : otwarteBraki)
        bezDanych += l.Czas - start;
    // When the last event is itself an engine-speed event, the loop has already closed the stretch
    // before it, and the one it started has no length.
    if (held >= 0 && held != last) {
        const std::int32_t obroty = r[held].Obroty();
        if (obroty >= 1 && obroty <= 899) {
            czasJalowy += l.Czas - k[held].Czas;
            jalowyLicznik += l.LicznikPaliwa / 10.0 - k[held].LicznikPaliwa / 10.0;
            jalowyPoziom += bilansJalowy.do_(lr);
        }
    }
    if (standing && runOd >= 0)
        postojPoziom += bilansPostoju.do_(lr);

    // From here on the totals are written back; later steps read some of them from the summary
    // again, so they have to be stored first.
    s.UstawCzasJazdy(czasJazdy);
    s.UstawCzasWKraju(czasWKraju);
    s.UstawCzasZaGranica(czasZaGranica);
    s.UstawMaxPredkoscAlarmu(maxAlarmu);
    s.UstawMaxPredkosc(maxPredkosc);
    s.UstawMaxObroty(maxObroty);
    s.UstawSumaPrzyrostow(std::int32_t(korekty));
    s.UstawLiczbaAlarmowObrotow(std::int32_t(alarmyObrotow));
    s.UstawCzasAlarmowObrotow(std::int32_t(czasAlarmowObrotow));
    s.UstawLiczbaAlarmowPredkosci(std::int32_t(alarmyPredkosci));
    for (int b = 0; b < 4; ++b)
        s.UstawCzasWPrzedziale(b, std::int32_t(stany[std::size_t(b)]));
    s.UstawTankowania(tankowania);
    s.UstawUbytki(ubytki);
    s.UstawLiczbaTankowan(std::int32_t(liczbaTankowan));
    s.UstawLiczbaUbytkow(std::int32_t(liczbaUbytkow));
    s.UstawLiczbaB12(std::int32_t(zaniki));
    s.UstawLiczbaAlarmowTemperatury(std::int32_t(temperatury));
    s.UstawLiczbaSkokowLicznika(std::int32_t(skoki));
    s.UstawSumaSkokowLicznika(std::int32_t(sumaSkokow));
    s.UstawLiczbaJazdNaMagnesie(std::int32_t(awarie));
    s.UstawSumaDystansuNaMagnesie(std::int32_t(sumaAwarii));
    s.UstawLiczbaSkokowLicznikaPaliwa(std::int32_t(skokiPaliwa));
    s.UstawSumaSkokowLicznikaPaliwa(std::int32_t(sumaSkokowPaliwa));
    s.UstawLiczbaB27(std::int32_t(zmianyKierowcy));
    if (standardInputs)
        for (int w = 0; w < 16; ++w)
            s.UstawStatystykaWejscia(w + 1, wejscia[std::size_t(w)]);

    // step 6: the GPS quality weighted by the driving minutes
    s.UstawMinutyJazdy(qarnWrap(gpsWaga));
    s.UstawSredniGPS(qarnWrap(gpsWaga > 0 ? gpsSuma / gpsWaga : gpsSuma));

    // step 7: counters, distance and fuel
    s.UstawLicznikPoczatek(f.Licznik[src]);
    s.UstawLicznikKoniec(l.Licznik[src]);
    // The plain counter difference; the corrections, jumps and missing stretches are applied to it
    // step by step below.
    std::int32_t dystans = qarnWrap(std::int64_t(l.Licznik[src]) - f.Licznik[src]);
    const std::int32_t motogodziny = qarnWrap(std::int64_t(l.Motogodziny) - f.Motogodziny);
    s.UstawPrzyrostMotogodzin(motogodziny);
    // The limit is the plain counter difference, so this has to stand before the corrections
    // change the distance.
    if (dystansWKraju > dystans)
        dystansWKraju = dystans;
    s.UstawDystansWKraju(qarnWrap(dystansWKraju));
    if (sw.BezRecznychKorekt)
        dystans = qarnWrap(std::int64_t(dystans) - std::int32_t(korekty));
    const double paliwoPoczatek = qarnPoziomPrzed(fr), paliwoKoniec = qarnPoziomPrzed(lr);
    s.UstawPaliwoPoczatek(paliwoPoczatek);
    s.UstawPaliwoKoniec(paliwoKoniec);
    TDateTime poczatek = f.Czas, koniec = l.Czas;
    s.UstawCzasOkresu(koniec - poczatek);
    s.UstawLicznikPaliwaPoczatek(f.LicznikPaliwa / 10.0);
    s.UstawLicznikPaliwaKoniec(l.LicznikPaliwa / 10.0);
    // The two levels are those before the events' own refuel or drain, which matches tankowania
    // and ubytki holding the first event's marks and not the last one's.
    const double zuzyciePoziom = paliwoPoczatek - paliwoKoniec + tankowania - ubytki;
    s.UstawZuzyciePoziom(zuzyciePoziom);
    double zuzycieLicznik = l.LicznikPaliwa / 10.0 - f.LicznikPaliwa / 10.0;
    // The jumps are in tenths like the counter. This division is between integers, so 25 tenths
    // take off 2.
    if (!sw.BezSkokowLicznikaPaliwa)
        zuzycieLicznik -= std::int32_t(sumaSkokowPaliwa) / 10;
    s.UstawZuzycieLicznik(zuzycieLicznik);
    // Jumps and magnet stretches are corrected only when counter 1 is in use, that is for sources
    // other than 1 and 3.
    if (source != 1 && source != 3) {
        if (!sw.BezSkokowLicznika)
            dystans = qarnWrap(std::int64_t(dystans) - std::int32_t(sumaSkokow));
        if (sw.UwzgledniajBrakiLicznika)
            dystans = qarnWrap(std::int64_t(dystans) + std::int32_t(sumaAwarii));
    }
    s.UstawDystans(dystans);

    // step 8: the average speed
    const std::int64_t mJazdy = Robocze::RoznicaMinut(czasJazdy);
    // Without a whole driving minute the field keeps the value it had.
    if (mJazdy > 0)
        s.UstawSredniaPredkosc(qarnSredniaPredkosc(dystans, mJazdy));

    // step 9: consumption per 100 km, per hour for farm machines
    double srPoziom = s.SrednieZuzyciePoziom(), srLicznik = s.SrednieZuzycieLicznik();
    // Metres to hundreds of kilometres: 250000 m is 2.5, so 50 units of fuel give 20 per 100 km.
    // At 0 or less the averages keep their earlier values.
    const double setkiKm = dystans / 100000.0;
    if (setkiKm > 0) {
        srPoziom = zuzyciePoziom / setkiKm;
        srLicznik = zuzycieLicznik / setkiKm;
    }
    if (kind == 14) {
        // The engine minutes come first, the driving minutes stand in when the engine counter did
        // not advance. 12 units in 90 minutes give 12 / 90 x 60 = 8 per hour.
        const std::int64_t m = motogodziny >= 1 ? motogodziny : mJazdy;
        if (m >= 1) {
            srPoziom = zuzyciePoziom / double(m) * 60;
            srLicznik = zuzycieLicznik / double(m) * 60;
        }
    }

    // step 10: the data share
    if (from > 0 && f.Czas > from && (f.F1 & qarnBit(Z::F1_BrakDanych)) && (f.F1 & qarnBit(Z::F1_KoniecBraku))) {
        // The first event ends a gap that began earlier, so the time from the start of the asked
        // range is missing too, and the period is widened to contain it. CzasOkresu, set above,
        // still spans just the events.
        bezDanych += f.Czas - from;
        poczatek = from;
    }
    if (to > 0 && l.Czas < to && (l.F1 & qarnBit(Z::F1_BrakDanych)) && !(l.F1 & qarnBit(Z::F1_KoniecBraku))) {
        // The mirror case: the last event opens a gap, which is counted up to the end of the asked
        // range.
        bezDanych += to - l.Czas;
        koniec = to;
    }
    s.UstawPoczatek(poczatek);
    s.UstawKoniec(koniec);
    // The divisor is the widened period, so the two cases above have to come first. 6 hours
    // missing out of 24 give 100 - 25 = 75; a half is rounded to the even number. The test on the
    // length keeps an empty period from dividing by 0.
    if (bezDanych > 0 && koniec - poczatek > 0)
        s.UstawProcentDanych(100 - velmo::roundHalfEvenToInt(100 * bezDanych / (koniec - poczatek)));
    else
        s.UstawProcentDanych(100);

    // the input-line and component-line passes
    if (inputs)
        qarnLinieWejsc(*inputs, k, n, src, s);
    // Runs after the input lines, so in LinieWirt the component lines follow them;
    // qarnDodajDoGrupy adds lines by position and relies on the same order in every run.
    if (implements)
        qarnLinieKomponentow(*implements, k, r, n, src, s);

    // the idle figures
    s.UstawCzasJalowy(czasJalowy);
    s.UstawPaliwoJalowyLicznik(jalowyLicznik);
    s.UstawPaliwoJalowyPoziom(jalowyPoziom);
    const double praca = czasJazdy - czasJalowy;
    s.UstawCzasJazdyBezJalowego(praca > 0 ? praca : 0);
    s.UstawPaliwoBezJalowegoLicznik(zuzycieLicznik - jalowyLicznik);
    s.UstawPaliwoBezJalowegoPoziom(zuzyciePoziom - jalowyPoziom);

    // standstill figures and the work time at standstill
    if (standing) {
        s.UstawZuzyciePostojLicznik(postojLicznik);
        s.UstawZuzyciePostojPoziom(postojPoziom);
        // The on-time of input 1 less the driving time. It reads the statistics back from the
        // summary, so they must have been stored by now.
        double postoj = s.StatystykaWejscia(1).CzasWlaczenia - czasJazdy;
        // Written as a negation so that NaN is turned into 0 as well as a negative time.
        if (!(postoj >= 0))
            postoj = 0;
        s.UstawCzasPostojuNaZaplonie(postoj);
        if (postoj > 0 && kind == 14) {
            // Replaces the hourly average of step 9. Without engine minutes the standstill is
            // added to the driving time: 60 driving and 30 standing minutes divide by 90.
            const std::int64_t m = motogodziny >= 1 ? motogodziny : mJazdy + Robocze::RoznicaMinut(postoj);
            if (m >= 1) {
                srPoziom = zuzyciePoziom / double(m) * 60;
                srLicznik = zuzycieLicznik / double(m) * 60;
            }
        }
    } else {
        s.UstawCzasPostojuNaZaplonie(0);
    }
    // Stored only now, since both step 9 and the standstill step may have set them.
    s.UstawSrednieZuzyciePoziom(srPoziom);
    s.UstawSrednieZuzycieLicznik(srLicznik);

    // Has to stay last: the clamps work on the stored fields and depend on the final distance and
    // averages.
    qarnKlamry(s, kind);
}

// The marks the short summary counts: refuels, drains and fuel-counter jumps.
constexpr std::uint32_t kQarnZnacznikiProste
        = qarnBit(Z::F1_Tankowanie) | qarnBit(Z::F1_Ubytek) | qarnBit(Z::F1_SkokLicznikaPaliwa);

// The counts and sums of the short summary's marks, event by event in index order.
struct QarnZnacznikiProste
{
    double tankowania = 0, ubytki = 0;
    std::uint32_t liczbaTankowan = 0, liczbaUbytkow = 0, skokiPaliwa = 0, sumaSkokowPaliwa = 0;
    // An event with several marks counts under each of them. The flags come from the packed event,
    // so the full record is read just for the amounts.
    void dodaj(const Z &e, std::uint32_t f1)
    {
        if (f1 & qarnBit(Z::F1_Tankowanie)) {
            tankowania += e.ZmianaPaliwa();
            ++liczbaTankowan;
        }
        if (f1 & qarnBit(Z::F1_Ubytek)) {
            ubytki += e.ZmianaPaliwa();
            ++liczbaUbytkow;
        }
        if (f1 & qarnBit(Z::F1_SkokLicznikaPaliwa)) {
            ++skokiPaliwa;
            sumaSkokowPaliwa += std::uint32_t(e.SkokLicznikaPaliwa());
        }
    }
};

// The first positive driver id of events a..b but `skip`; 0 when none.
std::int32_t qarnKierowca(const Z *r, int a, int b, int skip)
{
    // Goes forward from a, so the earliest driver of the range wins; ids of 0 or below are passed
    // over.
    for (int i = a; i <= b; ++i) {
        if (i == skip)
            continue;
        const std::int32_t id = r[i].Id(1);
        if (id > 0)
            return id;
    }
    return 0;
}

// The short summary of events a..b from its marks' counts and sums: times, engine minutes, fuel
// and CAN figures, consumption only per hour for kind 14, then the clamps.
void qarnProsteZapisz(const K *k, const Z *r, int a, int b, const QarnZnacznikiProste &m,
                      bool bezSkokowPaliwa, int kind, bool withTotalTime, S &s)
{
    s.UstawTankowania(m.tankowania);
    s.UstawUbytki(m.ubytki);
    s.UstawLiczbaTankowan(std::int32_t(m.liczbaTankowan));
    s.UstawLiczbaUbytkow(std::int32_t(m.liczbaUbytkow));
    s.UstawLiczbaSkokowLicznikaPaliwa(std::int32_t(m.skokiPaliwa));
    s.UstawSumaSkokowLicznikaPaliwa(std::int32_t(m.sumaSkokowPaliwa));
    s.UstawPoczatek(k[a].Czas);
    s.UstawKoniec(k[b].Czas);
    // OkresyPrzyrzadow passes false, and CzasOkresu then keeps the value of the reset summary.
    if (withTotalTime)
        s.UstawCzasOkresu(k[b].Czas - k[a].Czas);
    const std::int32_t motogodziny = qarnWrap(std::int64_t(k[b].Motogodziny) - k[a].Motogodziny);
    s.UstawPrzyrostMotogodzin(motogodziny);
    const double od = qarnPoziomPrzed(r[a]), do_ = qarnPoziomPrzed(r[b]);
    s.UstawPaliwoPoczatek(od);
    s.UstawPaliwoKoniec(do_);
    s.UstawLicznikPaliwaPoczatek(k[a].LicznikPaliwa / 10.0);
    s.UstawLicznikPaliwaKoniec(k[b].LicznikPaliwa / 10.0);
    // Works like the full summary: levels before the events' own marks, plus the counted refuels,
    // less the counted drains.
    const double poziom = od - do_ + m.tankowania - m.ubytki;
    s.UstawZuzyciePoziom(poziom);
    double licznik = k[b].LicznikPaliwa / 10.0 - k[a].LicznikPaliwa / 10.0;
    if (!bezSkokowPaliwa)
        licznik -= std::int32_t(m.sumaSkokowPaliwa) / 10;
    s.UstawZuzycieLicznik(licznik);
    // no distance here: consumption only per hour for farm machines
    if (kind == 14 && motogodziny > 0) {
        // 5 units in 30 engine minutes give 10 per hour. There is no fallback to driving minutes
        // here, so without engine minutes both averages are 0.
        s.UstawSrednieZuzyciePoziom(poziom / double(motogodziny) * 60);
        s.UstawSrednieZuzycieLicznik(licznik / double(motogodziny) * 60);
    } else {
        s.UstawSrednieZuzyciePoziom(0);
        s.UstawSrednieZuzycieLicznik(0);
    }
    qarnKlamry(s, kind);
}

// The short summary of PodsumowanieProste over events a..b; the marks of event `skip` (the
// range's last) are not counted. Gives the first positive driver id.
std::int32_t qarnProste(const K *k, const Z *r, int a, int b, int skip, bool bezSkokowPaliwa,
                        int kind, bool withTotalTime, S &s)
{
    QarnZnacznikiProste m;
    for (int i = a; i <= b; ++i)
        if (i != skip && (k[i].F1 & kQarnZnacznikiProste))
            m.dodaj(r[i], k[i].F1);
    qarnProsteZapisz(k, r, a, b, m, bezSkokowPaliwa, kind, withTotalTime, s);
    return qarnKierowca(r, a, b, skip);
}

// A summary reset as ZerujPodsumowanie leaves a new one: each period's summary is a copy of it,
// one pass over the record instead of the zeroing of a new record and the reset after it.
const S &qarnPodsumowanieZerowe()
{
    // Built once, on the first call, and shared afterwards; it is handed out as const so that no
    // caller can alter the pattern that later copies are made from.
    static const S reset = [] {
        S s;
        // The qualified name picks the reset of this namespace, which also clears the lines, and
        // not the one of EVObliczenia.
        Qarn_EVObliczenia::ZerujPodsumowanie(s);
        return s;
    }();
    return reset;
}

bool qarnPolnoc(TDateTime t)
{
    // A TDateTime counts days, so a value without a fraction is midnight: 45000.0 is, 45000.5 is
    // noon.
    return t == std::floor(t);
}

// Adds a group run into its group summary.
void qarnDodajDoGrupy(S &g, const S &run)
{
    // Pierwszy is 1 until a run is added, so the start values come from the first run. The end
    // values below are overwritten by each run, which makes time order of the calls a condition.
    if (g.Pierwszy()) {
        g.UstawPoczatek(run.Poczatek());
        g.UstawLicznikPoczatek(run.LicznikPoczatek());
        g.UstawPaliwoPoczatek(run.PaliwoPoczatek());
        g.UstawPierwszy(0);
    }
    g.UstawKoniec(run.Koniec());
    g.UstawLicznikKoniec(run.LicznikKoniec());
    g.UstawPaliwoKoniec(run.PaliwoKoniec());
    g.UstawCzasJazdy(g.CzasJazdy() + run.CzasJazdy());
    g.UstawCzasOkresu(g.CzasOkresu() + run.CzasOkresu());
    g.UstawCzasWKraju(g.CzasWKraju() + run.CzasWKraju());
    g.UstawCzasZaGranica(g.CzasZaGranica() + run.CzasZaGranica());
    g.UstawCzasPostojuNaZaplonie(g.CzasPostojuNaZaplonie() + run.CzasPostojuNaZaplonie());
    // Adds one 32-bit field of the run to the same field of the group, found by its offset; the
    // sum is wrapped as in the passes.
    const auto add32 = [&](std::size_t off) {
        g.zapisz<std::int32_t>(off, qarnWrap(std::int64_t(g.czytaj<std::int32_t>(off)) + run.czytaj<std::int32_t>(off)));
    };
    for (std::size_t off :
         {S::kOffsetDystans, S::kOffsetPrzyrostMotogodzin, S::kOffsetCzasAlarmowObrotow,
          S::kOffsetDystansWKraju, S::kOffsetLiczbaTankowan, S::kOffsetLiczbaUbytkow,
          S::kOffsetLiczbaB12, S::kOffsetLiczbaSkokowLicznika, S::kOffsetLiczbaSkokowLicznikaPaliwa,
          S::kOffsetLiczbaJazdNaMagnesie, S::kOffsetSumaDystansuNaMagnesie,
          S::kOffsetSumaSkokowLicznika, S::kOffsetSumaSkokowLicznikaPaliwa,
          S::kOffsetLiczbaAlarmowTemperatury, S::kOffsetLiczbaAlarmowObrotow,
          S::kOffsetLiczbaAlarmowPredkosci, S::kOffsetLiczbaB27, S::kOffsetSumaPrzyrostow})
        add32(off);
    for (int b = 0; b < 4; ++b)
        add32(S::kOffsetCzasWPrzedzialach + 4 * std::size_t(b));
    // Twelve 16-bit counters in a row, which matches the two axes, two signs and three classes
    // counted by qarnUderzenie.
    for (std::size_t o = 0; o < 12; ++o) {
        const std::size_t off = S::kOffsetPrzeciazeniaA + 2 * o;
        g.zapisz<std::int16_t>(off, qarnWrap16(std::int64_t(g.czytaj<std::int16_t>(off)) + run.czytaj<std::int16_t>(off)));
    }
    g.UstawTankowania(g.Tankowania() + run.Tankowania());
    g.UstawUbytki(g.Ubytki() + run.Ubytki());
    // Sums the value saved before the clamp: runs of -5 and 20 make 15, where the clamped ones
    // would make 20.
    g.UstawZuzyciePoziom(g.ZuzyciePoziom() + run.ZuzyciePoziomSurowe());
    g.UstawZuzycieLicznik(g.ZuzycieLicznik() + run.ZuzycieLicznik());
    // idle values of a measured run; the group's still unmeasured ones start from 0
    if (run.CzasJalowy() >= 0) {
        for (std::size_t off : {S::kOffsetCzasJalowy, S::kOffsetCzasJazdyBezJalowego,
                                S::kOffsetPaliwoJalowyLicznik, S::kOffsetPaliwoBezJalowegoLicznik,
                                S::kOffsetPaliwoJalowyPoziom, S::kOffsetPaliwoBezJalowegoPoziom}) {
            double v = g.czytaj<double>(off);
            // Exactly -1 marks a value not measured yet; adding to it directly would leave the
            // total 1 too small.
            if (v == -1.0)
                v = 0;
            g.zapisz<double>(off, v + run.czytaj<double>(off));
        }
    }
    g.UstawMaxPredkoscAlarmu(std::max(g.MaxPredkoscAlarmu(), run.MaxPredkoscAlarmu()));
    g.UstawMaxPredkosc(std::max(g.MaxPredkosc(), run.MaxPredkosc()));
    g.UstawMaxObroty(std::max(g.MaxObroty(), run.MaxObroty()));
    for (int i = 1; i <= S::kKody; ++i) {
        const std::int32_t code = run.KodZdarzenia(i);
        if (code == 0)
            continue;
        // Entries are matched by code and not by position, since two summaries may have met the
        // codes in a different order. A code that finds no room in the group is dropped.
        const int j = EVObliczenia::WpisKoduZdarzenia(g, code, run.NazwaKodu(i));
        if (j == 0)
            continue;
        g.UstawLiczbaKodu(j, velmo::le::dodaj32(g.LiczbaKodu(j), run.LiczbaKodu(i)));
        Robocze::TRekRQInfo_Interp sum = g.InterpKodu(j);
        Robocze::InterpDodaj(sum, run.InterpKodu(i));
        g.UstawInterpKodu(j, sum);
    }
    for (int w = 1; w <= S::kWejscia; ++w) {
        TStatystykaWejscia a = g.StatystykaWejscia(w);
        const TStatystykaWejscia b = run.StatystykaWejscia(w);
        a.Wlaczenia = velmo::le::dodaj32(a.Wlaczenia, b.Wlaczenia);
        a.Wylaczenia = velmo::le::dodaj16(a.Wylaczenia, b.Wylaczenia);
        a.PrzyrostMotogodzin = velmo::le::dodaj16(a.PrzyrostMotogodzin, b.PrzyrostMotogodzin);
        a.CzasWlaczenia += b.CzasWlaczenia;
        a.DystansWlaczenia = velmo::le::dodaj32(a.DystansWlaczenia, b.DystansWlaczenia);
        a.PaliwoWlaczenia = velmo::le::dodaj32(a.PaliwoWlaczenia, b.PaliwoWlaczenia);
        g.UstawStatystykaWejscia(w, a);
    }
    // weighted sums, turned into means once every run is in
    g.UstawSredniGPS(qarnWrap(std::int64_t(g.SredniGPS()) + std::int64_t(run.SredniGPS()) * run.MinutyJazdy()));
    g.UstawMinutyJazdy(qarnWrap(std::int64_t(g.MinutyJazdy()) + run.MinutyJazdy()));
    // The data share is weighted by the minutes of the run's period, not by its driving minutes.
    const std::int64_t minuty = Robocze::RoznicaMinut(run.CzasOkresu());
    g.UstawProcentDanych(qarnWrap(std::int64_t(g.ProcentDanych()) + std::int64_t(run.ProcentDanych()) * minuty));
    g.UstawMinutyOkresu(qarnWrap(std::int64_t(g.MinutyOkresu()) + minuty));
    // the input lines summed over the runs (every run makes the same lines)
    if (g.LinieWirt.size() != run.LinieWirt.size()) {
        // The first run with lines gives the group its list; later runs are added line by line at
        // the same positions.
        g.LinieWirt = run.LinieWirt;
    } else {
        for (std::size_t i = 0; i < g.LinieWirt.size(); ++i) {
            TGRekLinieWirtZlicz &a = g.LinieWirt[i];
            const TGRekLinieWirtZlicz &b = run.LinieWirt[i];
            a.Aktywacje = velmo::le::dodaj32(a.Aktywacje, b.Aktywacje);
            a.Motogodziny = velmo::le::dodaj16(a.Motogodziny, b.Motogodziny);
            a.CzasPracy += b.CzasPracy;
            a.Dystans = velmo::le::dodaj32(a.Dystans, b.Dystans);
            a.Paliwo = velmo::le::dodaj32(a.Paliwo, b.Paliwo);
        }
    }
}

void qarnSrednieGrupy(S &g, int kind)
{
    // Must run once per group and after its last run, because it replaces the weighted sums by
    // means: 1050 / 15 becomes 70, and a second call would divide the 70 again. With no minutes
    // the result is 100.
    g.UstawSredniGPS(g.MinutyJazdy() > 0 ? g.SredniGPS() / g.MinutyJazdy() : 100);
    g.UstawProcentDanych(g.MinutyOkresu() > 0 ? g.ProcentDanych() / g.MinutyOkresu() : 100);
    const double setkiKm = g.Dystans() / 100000.0;
    double srPoziom = 0, srLicznik = 0;
    // The averages are formed anew from the group's totals, since the averages of runs of
    // different length cannot simply be added.
    if (setkiKm > 0) {
        srPoziom = g.ZuzyciePoziom() / setkiKm;
        srLicznik = g.ZuzycieLicznik() / setkiKm;
    }
    const std::int64_t mJazdy = Robocze::RoznicaMinut(g.CzasJazdy());
    if (kind == 14) {
        // The same choice as in the full summary: engine minutes if there are some, else driving
        // minutes.
        const std::int64_t m = g.PrzyrostMotogodzin() >= 1 ? g.PrzyrostMotogodzin() : mJazdy;
        if (m >= 1) {
            srPoziom = g.ZuzyciePoziom() / double(m) * 60;
            srLicznik = g.ZuzycieLicznik() / double(m) * 60;
        }
    }
    g.UstawSrednieZuzyciePoziom(srPoziom);
    g.UstawSrednieZuzycieLicznik(srLicznik);
    g.UstawSredniaPredkosc(qarnSredniaPredkosc(g.Dystans(), mJazdy));
}

} // namespace

void ZerujPodsumowanie(TGRekEV_PodsumowanieOgolne &s)
{
    EVObliczenia::ZerujPodsumowanie(s);
    // The lines live in a vector beside the record's fields and are emptied separately; otherwise
    // the passes would append to the old ones.
    s.LinieWirt.clear();
}

void ZwolnijPodsumowania(ListaPodsumowan &list)
{
    // The list owns its summaries, so pointers to them taken earlier are no longer valid after
    // this.
    list.clear();
}

std::pair<int, int> ZakresZdarzen(const Zdarzenia &events, TDateTime from, TDateTime to)
{
    // Gives inclusive indexes; the callers here take a negative first index as no events in the
    // range.
    return events.zakres(from, to);
}

void PodsumowanieProste(const Zdarzenia &events, TOCacheDanychB *, bool bezSkokowPaliwa, int kind,
                        TGRekEV_PodsumowanieOgolne &s, TDateTime from, TDateTime to, int &first,
                        int &last, std::int32_t &driver)
{
    // Reset comes before the range check, so a range without events leaves an empty summary and
    // driver 0 instead of old figures.
    ZerujPodsumowanie(s);
    driver = 0;
    std::tie(first, last) = events.zakres(from, to);
    if (first < 0 || !qarnZakresPoprawny(events, first, last))
        return;
    // The last index is passed twice: as the end of the range and as the event whose marks and
    // driver are skipped.
    driver = qarnProste(events.skroty().data(), events.lista().data(), first, last, last,
                        bezSkokowPaliwa, kind, true, s);
}

void ObliczPodsumowanie(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *, const TPrzelaczniki &sw,
                        int kind, int source, TGRekEV_PodsumowanieOgolne &s, int first, int last,
                        TDateTime from, TDateTime to)
{
    // On a bad range the summary is left untouched. It is not reset on a good one either, so the
    // caller has to do that.
    if (!qarnZakresPoprawny(events, first, last))
        return;
    // Bit 8 of the KSY2 setting switches the standstill figures on.
    const bool standing = events.ustawienia().KSY2 & qarnBit(8);
    // Both pointers are moved to the first event, so inside the pass indexes run from 0 to last -
    // first.
    qarnOblicz(inputs, implements, events.skroty().data() + first, events.lista().data() + first,
               last - first + 1, standing, sw, kind, source, from, to, s);
}

void PodsumowanieOkresu(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *names, const TPrzelaczniki &sw,
                        int kind, int source, TGRekEV_PodsumowanieOgolne &s, TDateTime from,
                        TDateTime to)
{
    ZerujPodsumowanie(s);
    const auto [first, last] = events.zakres(from, to);
    if (first >= 0)
        ObliczPodsumowanie(inputs, implements, events, names, sw, kind, source, s, first, last,
                           from, to);
}

std::pair<int, int> OkresyPrzyrzadow(bool virtualInputs, bool components, const ListaWejsc &defs,
                                     TOCacheDanychB *names, bool bezSkokowPaliwa, int kind,
                                     TDateTime from, TDateTime to, const Zdarzenia &events,
                                     ListaOkresow &result)
{
    const auto [first, last] = events.zakres(from, to);
    if (first < 0 || !qarnZakresPoprawny(events, first, last))
        return {-1, -1};
    const K *k = events.skroty().data();
    const Z *r = events.lista().data();
    // Without a cache from the caller the global one is used; it may be null too, which is tested
    // where a name is wanted.
    TOCacheDanychB *cache = names ? names : OCacheDanychB;

    // One walk over the packed events finds both kinds of periods and what their records need
    // later: the marks of the period summaries and the last drive-state event before each end.
    // Every figure is then taken from those, not from a walk over each period's events again.
    struct Okres
    {
        int od;
        int koniec = -1; // the event that ends it, -1 while it runs to the range's last event
        int stan = -1;   // the last event stating the drive state, up to the end (never the last)
        std::int32_t id = 0;
        std::uint32_t wejscia = 0;
        const TRekBXML_WejscieWirtualne *definicja = nullptr;
    };
    std::vector<Okres> wirtualne, komponenty;
    std::vector<int> znaczniki; // the events before the range's last with a refuel, drain or jump
    int stan = -1;
    // Closes a period at event i. The drive state is taken as known at this moment, which includes
    // event i itself, because zdarzenie updates stan before it closes anything.
    auto zamknij = [&](Okres &o, int i) {
        o.koniec = i;
        o.stan = stan;
    };

    // the virtual-input periods: the first event, then every event with changed inputs. When
    // the first event's inputs are 0 or it falls on midnight, the next flag-21 event takes its
    // place; until one is met the periods are made as from the first event (what stands when
    // there is none) and dropped when it is met, so no scan ahead for it is needed.
    int start = first;
    bool czekaNaStart = virtualInputs && (k[first].Wejscia == 0 || qarnPolnoc(k[first].Czas));
    // An index and not a pointer, since the vector may move its periods when it grows.
    int otwartyWirtualny = -1;
    // the component periods: the first event, then every event with component identifiers
    struct Otwarty
    {
        std::size_t okres;
        std::int32_t id;
    };
    std::vector<Otwarty> otwarte;
    QarnSloty previous{};
    bool have = false;

    auto zdarzenie = [&](int i) {
        const K &e = k[i];
        // The range's last event is kept out of both the drive state and the marks, as its marks
        // belong to whatever follows.
        if (i < last) {
            if (e.F1 & qarnBit(Z::F1_StanJazdy))
                stan = i;
            if (e.F1 & kQarnZnacznikiProste)
                znaczniki.push_back(i);
        }
        if (czekaNaStart && i > first && (e.F1 & qarnBit(Z::F1_Przeliczenie))) {
            czekaNaStart = false;
            start = i;
            // Drops the periods made so far from the provisional start. The component periods are
            // not touched, as they do not depend on this start.
            wirtualne.clear();
            otwartyWirtualny = -1;
        }
        if (virtualInputs && (i == start || e.F2 != 0)) {
            // The open period ends on the event that changes the inputs, and the same event may
            // begin the next one below.
            if (otwartyWirtualny >= 0 && i != start) {
                zamknij(wirtualne[std::size_t(otwartyWirtualny)], i);
                otwartyWirtualny = -1;
            }
            const std::uint32_t in = e.Wejscia;
            // No inputs, or input 1 alone, makes no period; the value 3 (inputs 1 and 2) does.
            if (in != 0 && in != 1) {
                Okres &o = wirtualne.emplace_back(Okres{i});
                o.wejscia = in;
                // The first matching definition in list order wins; without one the period is kept
                // and described by its raw inputs later.
                const auto match = std::find_if(defs.begin(), defs.end(), [&](const TRekBXML_WejscieWirtualne &d) {
                    return TOBXML_WejsciaWirtualne::CzyAktywne(in, d);
                });
                if (match != defs.end())
                    o.definicja = &*match;
                otwartyWirtualny = int(wirtualne.size()) - 1;
            }
        }
        // The first event is examined even without the component flag, so components already
        // attached when the range begins get their period.
        if (components && (i == first || (e.F3 & EVObliczenia::kBitKomponentow))) {
            const QarnSloty slots = qarnSloty(r[i]);
            for (std::size_t o = 0; o < otwarte.size();) {
                if (qarnZawiera(slots, otwarte[o].id)) {
                    ++o;
                    continue;
                }
                zamknij(komponenty[otwarte[o].okres], i);
                otwarte.erase(otwarte.begin() + std::ptrdiff_t(o));
            }
            for (std::int32_t id : slots) {
                if (id <= 0)
                    continue;
                // The rule of qarnLinieKomponentow: new identifiers are taken up to the first one
                // carried over, and the rest of the slots is not looked at.
                if (qarnNiesiony(previous, have, id))
                    break;
                komponenty.emplace_back(Okres{i}).id = id;
                otwarte.push_back({komponenty.size() - 1, id});
            }
            previous = slots;
            have = true;
        }
    };
    // The first event is always examined; of the later ones only those carrying something the
    // walk reads (a drive state, a mark, changed inputs, components, the awaited flag 21): most
    // events of a working day carry none of it and cost only the test of their flags.
    constexpr std::uint32_t kF1Zawsze = qarnBit(Z::F1_StanJazdy) | kQarnZnacznikiProste;
    // A zero mask switches the test off, so with virtual inputs not wanted a changed input does
    // not cause a visit.
    const std::uint32_t maskaF2 = virtualInputs ? ~std::uint32_t(0) : 0;
    const std::uint8_t maskaF3 = components ? EVObliczenia::kBitKomponentow : 0;
    zdarzenie(first);
    // Built after the first event was handled. Flag 21 is part of the mask while the start is
    // awaited and is dropped once it is met, which saves visits to later events with it.
    std::uint32_t maskaF1 = kF1Zawsze | (czekaNaStart ? qarnBit(Z::F1_Przeliczenie) : 0);
    for (int i = first + 1; i <= last; ++i) {
        const K &e = k[i];
        if (!((e.F1 & maskaF1) | (e.F2 & maskaF2) | (e.F3 & maskaF3)))
            continue;
        zdarzenie(i);
        if (!czekaNaStart)
            maskaF1 = kF1Zawsze;
    }
    // the periods nothing ended run to the range's last event
    for (std::vector<Okres> *list : {&wirtualne, &komponenty})
        for (Okres &o : *list)
            if (o.koniec < 0)
                o.stan = stan;

    const std::size_t count = wirtualne.size() + komponenty.size();
    if (count == 0)
        return {-1, -1};
    // room for them at once; a caller appending call after call still grows geometrically
    const std::size_t need = result.size() + count;
    // With capacity 100, 98 entries and 5 new ones, room for 200 is reserved and not for 103, so
    // repeated calls do not copy the list each time.
    if (result.capacity() < need)
        result.reserve(std::max(need, 2 * result.capacity()));

    // numbered in the order made: the virtual-input periods, then the component periods
    std::size_t numer = 0;
    auto dodaj = [&](const Okres &o, std::uint8_t rodzaj) -> TGRekKomponentRoln & {
        TGRekKomponentRoln &p = result.emplace_back();
        const int a = o.od;
        // A period that nothing ended closes on the range's last event.
        const int b = o.koniec >= 0 ? o.koniec : last;
        p.Rodzaj = rodzaj;
        p.PierwszyIndeks = a;
        p.Poczatek = k[a].Czas;
        p.OstatniIndeks = b;
        p.Koniec = k[b].Czas;
        // Distance and engine minutes are set just for periods that an event ended; one still
        // running at the end of the range keeps the defaults of the new entry.
        if (o.koniec >= 0) {
            p.DystansGPS = qarnWrap(std::int64_t(k[b].Licznik[0]) - k[a].Licznik[0]);
            p.Motogodziny = qarnWrap(std::int64_t(k[b].Motogodziny) - k[a].Motogodziny);
        }
        // The number has eight bits, so after 255 the count starts again at 0.
        p.Numer = static_cast<std::uint8_t>(numer++);
        // the drive state: input bit 0 of the first event, then each event stating it up to the
        // end (never the range's last); the packed events hold each stated state as it is
        p.Ruch = (o.stan >= a ? (k[o.stan].F1 & kQarnJazda) : (k[a].Wejscia & 1u)) ? 1 : 0;
        // its own summary over its events but the range's last: the marks of a..b by index
        QarnZnacznikiProste m;
        // The walk collected the marks in ascending order, which the binary search needs. The end
        // event b is included; the range's last one was not collected in the first place.
        for (auto z = std::lower_bound(znaczniki.begin(), znaczniki.end(), a);
             z != znaczniki.end() && *z <= b; ++z)
            m.dodaj(r[*z], k[*z].F1);
        p.Podsumowanie = std::make_unique<TGRekEV_PodsumowanieOgolne>(qarnPodsumowanieZerowe());
        qarnProsteZapisz(k, r, a, b, m, bezSkokowPaliwa, kind, false, *p.Podsumowanie);
        p.IdKierowcy = qarnKierowca(r, a, b, last);
        return p;
    };
    for (const Okres &o : wirtualne) {
        TGRekKomponentRoln &p = dodaj(o, 0);
        if (o.definicja) {
            // Copied into the period, so the result does not depend on the list of definitions
            // after the call.
            p.WejscieWirtualne = *o.definicja;
            p.WejscieWirtualne->DATA = k[o.od].Czas;
            p.ZnacznikWejscia = 1;
            p.Id = o.definicja->XID;
            p.Nazwa = o.definicja->NAZWA;
        } else {
            TRekBXML_WejscieWirtualne d;
            // No definition matched: one is made up with id -1 and the raw inputs as both I_LI and
            // I_MA, and the mark 2 tells it from a real one, which has 1.
            d.XID = -1;
            d.I_LI = std::int32_t(o.wejscia);
            d.I_MA = std::int32_t(o.wejscia);
            d.DATA = k[o.od].Czas;
            p.WejscieWirtualne = d;
            p.ZnacznikWejscia = 2;
            p.Id = -1;
        }
    }
    for (const Okres &o : komponenty) {
        TGRekKomponentRoln &p = dodaj(o, 1);
        // The full identifier is kept here, while the component lines are matched on its low 24
        // bits.
        p.Id = o.id;
        p.Nazwa = cache ? cache->NazwaKomponentu(o.id) : QString();
    }
    return {first, last};
}

void PodsumowaniaWgGrup(const ListaWejsc *inputs, const ListaPrzyrzadow *implements,
                        const Zdarzenia &events, TOCacheDanychB *names, const TPrzelaczniki &sw,
                        int kind, int source, ListaPodsumowan &result, TDateTime from, TDateTime to)
{
    // The result list should come in empty: groups already in it would be matched by name and have
    // their means divided once more at the end.
    const auto [first, last] = events.zakres(from, to);
    if (first < 0 || !qarnZakresPoprawny(events, first, last))
        return;
    const Z *r = events.lista().data();
    constexpr std::size_t kTekst = Z::kOffsetNazwaOkresu;

    // the group of an event: its text, looked up only when the text bytes change
    auto grupa = [&](int i) -> S * {
        const Z &e = r[i];
        const QByteArray text = e.NazwaOkresu();
        const std::int32_t n1 = e.KolorNapisuOkresu(), n2 = e.KolorOkresu();
        for (auto &g : result)
            if (g->NazwaGrupy() == text) {
                // A zero colour does not erase one that is set, while a later colour other than
                // zero replaces it.
                if (n1 != 0)
                    g->UstawKolorNapisuGrupy(n1);
                if (n2 != 0)
                    g->UstawKolorGrupy(n2);
                return g.get();
            }
        auto g = std::make_unique<S>();
        ZerujPodsumowanie(*g);
        // Tells qarnDodajDoGrupy that the start values are still to be taken from the first run.
        g->UstawPierwszy(1);
        g->UstawNazwaGrupy(text.isEmpty() ? QByteArrayView("", 0) : QByteArrayView(text));
        if (n1 != 0)
            g->UstawKolorNapisuGrupy(n1);
        g->UstawKolorGrupy(n2);
        // The list holds pointers, so a summary keeps its address when the list grows and
        // `current` stays valid below.
        result.push_back(std::move(g));
        return result.back().get();
    };
    auto sameText = [&](int a, int b) {
        const std::uint8_t *x = r[a].bajty.data() + kTekst, *y = r[b].bajty.data() + kTekst;
        // The first byte is the length and the text follows it. The limit of 40 keeps the
        // comparison inside the text field, and bytes beyond the length are ignored.
        const std::size_t len = std::min<std::size_t>(x[0], 40);
        // the text and the two numbers after it (140, 144)
        constexpr std::size_t kLiczby = Z::kOffsetKolorNapisuOkresu - kTekst;
        return x[0] == y[0] && std::memcmp(x + 1, y + 1, len) == 0
               && std::memcmp(x + kLiczby, y + kLiczby, 8) == 0;
    };
    S run;
    auto zamknij = [&](S *g, int a, int b) {
        // The one work summary is reused for each run and has to be reset, because the full pass
        // adds onto it.
        ZerujPodsumowanie(run);
        ObliczPodsumowanie(inputs, implements, events, names, sw, kind, source, run, a, b);
        qarnDodajDoGrupy(*g, run);
    };

    S *current = grupa(first);
    int runStart = first;
    for (int i = first + 1; i <= last; ++i) {
        if (sameText(i, i - 1))
            continue;
        S *next = grupa(i);
        // A change of colour alone, or a text that leads to the same group, does not split the
        // run.
        if (next == current)
            continue;
        // the first event of the new group is the run's last
        zamknij(current, runStart, i);
        current = next;
        runStart = i;
    }
    // A run of one event has no gap to measure. If the group changes on the very last event 5, the
    // run 0 to 5 is closed in the loop, 5 - 5 + 1 is 1, and the new group stays in the list
    // without a run.
    if (last - runStart + 1 >= 2)
        zamknij(current, runStart, last);

    // All runs are in by now, which the turning of sums into means requires.
    for (auto &g : result)
        qarnSrednieGrupy(*g, kind);
    // A single group without a real name means the events are not divided at all, so the caller
    // gets an empty list.
    if (result.size() == 1) {
        const QByteArray text = result.front()->NazwaGrupy();
        if (text.isEmpty() || text == "Niezdefiniowany")
            ZwolnijPodsumowania(result);
    }
}

} // namespace Qarn_EVObliczenia
