/*
 * Derives the parameters of a recurring service series from its occurrences, generates copies and
 * applies edits to an existing series. ZastosujZmiane is the dispatcher: it takes the change bits
 * one by one and runs the matching step, which reads and changes the occurrences through
 * TCelSerii. The steps rely on Wystapienia being ordered from earliest to latest, since front and
 * back serve as the first and last occurrence. Date loops advance through serieKrokDaty, so they
 * end when a step can't move forward.
 */
#include "fleet/SerieSerwisowe.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace velmo::serie {

namespace {

// Readings are stepped in 64 bits: a finish value near the 32-bit limit must end the loop, not
// wrap around below it.
constexpr std::int64_t kSerieMaksWartosc = std::numeric_limits<std::int32_t>::max();

// The next date of a loop, or nothing when the step would not move it forward.
std::optional<TDateTime> serieKrokDaty(TDateTime data, std::int32_t krok)
{
    // NastepnaData returns its input for an unknown unit or an invalid month result, and a zero
    // count adds nothing; without this test the loops would never end. The negated comparison also
    // stops on a NaN.
    const TDateTime n = NastepnaData(data, krok);
    if (!(n > data))
        return std::nullopt;
    return n;
}

// Turns a stepped reading into a copy's value: 0 and anything outside 32 bits become "no value",
// so 2147483647 is kept and 2147483648 is not.
std::optional<std::int32_t> serieNiezerowa(std::int64_t v)
{
    if (v == 0 || v > kSerieMaksWartosc || v < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return std::int32_t(v);
}

} // namespace

TDateTime CzescDaty(TDateTime data)
{
    return TDateTime(dayNumber(data));
}

TDateTime NastepnaData(TDateTime data, std::int32_t krok)
{
    const std::int32_t ile = IloscKroku(krok);
    switch (JednostkaZKroku(krok)) {
    case kDni:
        return data + ile;
    case kTygodnie:
        return data + 7.0 * ile;
    // Callers step from the previous result, so a clamped day carries on: 31 January plus one
    // month is 28 February in a common year, and the next step gives 28 March.
    case kMiesiace: {
        const TDateTime dzien = CzescDaty(data);
        // QDate holds no time, so the time of day is set aside and added back after the month
        // step.
        const TDateTime pora = data - dzien;
        const DateTimeParts p = decodeDateTime(dzien);
        // QDate::addMonths keeps the day of the month and clamps it to the month's last day
        const QDate d = QDate(p.year, p.month, p.day).addMonths(ile);
        if (!d.isValid())
            return data;
        return TDateTime(daysFromCivil(d.year(), d.month(), d.day())) + pora;
    }
    default:
        return data;
    }
}

// Without occurrences only the step is filled in. The reading intervals come from the first two
// occurrences alone: 10000, 15000, 20000 give an interval of 5000 and a finish of 20000.
TDaneSerii OdbudujSerie(const std::vector<TWystapienie> &w, std::int32_t krok)
{
    TDaneSerii s;
    s.Interval_time = krok;
    if (w.empty())
        return s;
    s.GroupStartTime = CzescDaty(w.front().Start);
    s.GroupEndTime = CzescDaty(w.back().Start);
    if (w.size() > 1) {
        s.Interval_lkm = w[1].Licznik - w[0].Licznik;
        s.Interval_mh = w[1].Motogodziny - w[0].Motogodziny;
    }
    // A finish value is kept only for a rising reading; 0 means no limit, and GenerujSerie then
    // falls back on the end date.
    s.FinishLkm = s.Interval_lkm > 0 ? w.back().Licznik : 0;
    s.FinishMh = s.Interval_mh > 0 ? w.back().Motogodziny : 0;
    s.IntervalType = kWgCzasu | (s.Interval_lkm >= 1 ? kWgLicznika : 0)
                     | (s.Interval_mh >= 1 ? kWgMotogodzin : 0);
    return s;
}

// Returns the number of copies made. The first lies one step after GroupStartTime, because the
// occurrence on the start date already exists.
int GenerujSerie(const TDaneSerii &dane, std::int32_t licznik, std::int32_t motogodziny,
                 TCelSerii &cel)
{
    int dodane = 0;
    std::optional<TDateTime> d = serieKrokDaty(dane.GroupStartTime, dane.Interval_time);
    if (!d)
        return 0;
    const bool wgLicznika = dane.IntervalType & kWgLicznika;
    // The odometer wins when both reading bits are set; engine hours then neither limit the series
    // nor go into the copies.
    const bool wgMotogodzin = !wgLicznika && (dane.IntervalType & kWgMotogodzin);
    if (!wgLicznika && !wgMotogodzin) {
        // The end day is included: start 45000, end 45021 and a weekly step give copies on 45007,
        // 45014 and 45021.
        while (d && *d <= dane.GroupEndTime) {
            cel.DodajKopie(ZrodloKopii::Najwczesniejsze, *d, std::nullopt, std::nullopt);
            ++dodane;
            d = serieKrokDaty(*d, dane.Interval_time);
        }
        return dodane;
    }
    const std::int64_t krok = wgLicznika ? dane.Interval_lkm : dane.Interval_mh;
    const std::int64_t koniec = wgLicznika ? dane.FinishLkm : dane.FinishMh;
    if (krok <= 0)
        return 0;
    std::int64_t v = std::int64_t(wgLicznika ? licznik : motogodziny) + krok;
    // A positive finish value replaces the end date as the limit. From a reading of 10000 with
    // interval 5000 and finish 22000, copies get 15000 and 20000; 25000 ends the loop. The 32-bit
    // check keeps the cast below exact when only the date limits.
    while (d && v <= kSerieMaksWartosc && (koniec > 0 ? v <= koniec : *d <= dane.GroupEndTime)) {
        const auto wartosc = std::optional<std::int32_t>(std::int32_t(v));
        cel.DodajKopie(ZrodloKopii::Najwczesniejsze, *d, wgLicznika ? wartosc : std::nullopt,
                       wgLicznika ? std::nullopt : wartosc);
        ++dodane;
        d = serieKrokDaty(*d, dane.Interval_time);
        v += krok;
    }
    return dodane;
}

namespace {

// Bit 1: the new end on every occurrence, then the occurrences after it deleted from the latest.
void serieKoniecWczesniej(const TDaneSerii &dane, TCelSerii &cel)
{
    cel.UstawKoniec(dane.GroupEndTime);
    cel.UsuwanieGrupowe(true);
    for (;;) {
        // Read again on each round, since every deletion changes which occurrence is last.
        const std::vector<TWystapienie> w = cel.Wystapienia();
        // Only the day is compared, so an occurrence at 10:00 on the end day stays.
        if (w.empty() || !(CzescDaty(w.back().Start) > dane.GroupEndTime))
            break;
        cel.UsunWystapienie(int(w.size()) - 1);
    }
    cel.UsuwanieGrupowe(false);
}

// Bit 2: copies after the latest occurrence up to the new end, the readings stepped on.
void serieKoniecPozniej(const TDaneSerii &dane, TCelSerii &cel)
{
    cel.UstawKoniec(dane.GroupEndTime);
    const std::vector<TWystapienie> w = cel.Wystapienia();
    if (w.empty())
        return;
    std::int64_t lk = w.back().Licznik, mh = w.back().Motogodziny;
    // The time of day is dropped before stepping; otherwise a copy due at 10:00 on the end day
    // would exceed an end date at midnight and be left out.
    std::optional<TDateTime> d = serieKrokDaty(CzescDaty(w.back().Start), dane.Interval_time);
    while (d && *d <= dane.GroupEndTime) {
        lk += dane.Interval_lkm;
        mh += dane.Interval_mh;
        // Both readings are stepped whatever the interval type; one that stays at 0 is passed as
        // no value.
        cel.DodajKopie(ZrodloKopii::Edytowane, *d, serieNiezerowa(lk), serieNiezerowa(mh));
        d = serieKrokDaty(*d, dane.Interval_time);
    }
}

// Bits 128 and 64: copies after the latest occurrence up to the raised finish value.
void serieFinishWiecej(const TDaneSerii &dane, TCelSerii &cel, bool licznik)
{
    const std::int64_t koniec = licznik ? dane.FinishLkm : dane.FinishMh;
    const std::int64_t krok = licznik ? dane.Interval_lkm : dane.Interval_mh;
    // 0 means no finish limit, so there is nothing to extend to and the target stays unchanged.
    if (koniec == 0)
        return;
    if (licznik)
        cel.UstawFinishLkm(dane.FinishLkm);
    else
        cel.UstawFinishMh(dane.FinishMh);
    const std::vector<TWystapienie> w = cel.Wystapienia();
    if (w.empty() || krok <= 0)
        return;
    std::int64_t v = std::int64_t(licznik ? w.back().Licznik : w.back().Motogodziny) + krok;
    std::optional<TDateTime> d = serieKrokDaty(CzescDaty(w.back().Start), dane.Interval_time);
    // Only the finish value limits this loop, not the end date. With the latest reading at 20000,
    // interval 5000 and finish 32000, copies get 25000 and 30000.
    while (d && v <= koniec) {
        const auto wartosc = std::optional<std::int32_t>(std::int32_t(v));
        cel.DodajKopie(ZrodloKopii::Edytowane, *d, licznik ? wartosc : std::nullopt,
                       licznik ? std::nullopt : wartosc);
        d = serieKrokDaty(*d, dane.Interval_time);
        v += krok;
    }
}

// Bits 32 and 16: occurrences above the lowered finish value deleted, the value set on the rest.
void serieFinishMniej(const TDaneSerii &dane, TCelSerii &cel, bool licznik)
{
    const std::int32_t koniec = licznik ? dane.FinishLkm : dane.FinishMh;
    if (koniec == 0)
        return;
    cel.UsuwanieGrupowe(true);
    const std::vector<TWystapienie> w = cel.Wystapienia();
    // Going backwards keeps the indices of the single snapshot valid, as a deletion shifts only
    // positions already visited. With finish 18000 and readings 10000, 15000, 20000, index 2 is
    // deleted and the other two take the new finish; a reading equal to it stays.
    for (int i = int(w.size()) - 1; i >= 0; --i) {
        const std::int32_t v = licznik ? w[size_t(i)].Licznik : w[size_t(i)].Motogodziny;
        if (v > koniec)
            cel.UsunWystapienie(i);
        else if (licznik)
            cel.UstawFinishLkmWystapienia(i, koniec);
        else
            cel.UstawFinishMhWystapienia(i, koniec);
    }
    cel.UsuwanieGrupowe(false);
}

} // namespace

// Deletes from the end, so the survivor, if requested, is index 0, the earliest. An empty series
// passes through without a deletion.
void UsunSerie(TCelSerii &cel, bool zostawNajwczesniejsze)
{
    cel.UsuwanieGrupowe(true);
    const int zostaw = zostawNajwczesniejsze ? 1 : 0;
    for (int n = int(cel.Wystapienia().size()); n > zostaw; --n)
        cel.UsunWystapienie(n - 1);
    cel.UsuwanieGrupowe(false);
}

void ZastosujZmiane(std::int32_t flaga, const TDaneSerii &dane, TCelSerii &cel)
{
    // The order comes from kKolejnoscBitow, not from bit values, and matters because each step
    // works on the occurrences the previous one left.
    for (const std::int32_t bit : kKolejnoscBitow) {
        if (!(flaga & bit))
            continue;
        flaga &= ~bit;
        // The flag is stored without the current bit before its step runs, so the target then
        // holds only the bits not yet handled.
        cel.UstawFlage(flaga);
        switch (bit) {
        case kKoniecWczesniej:
            serieKoniecWczesniej(dane, cel);
            break;
        case kKoniecPozniej:
            serieKoniecPozniej(dane, cel);
            break;
        case kFinishLkmWiecej:
            serieFinishWiecej(dane, cel, true);
            break;
        case kFinishMhWiecej:
            serieFinishWiecej(dane, cel, false);
            break;
        case kFinishLkmMniej:
            serieFinishMniej(dane, cel, true);
            break;
        case kFinishMhMniej:
            serieFinishMniej(dane, cel, false);
            break;
        case kPolaWspolne:
            cel.KopiujPolaWspolne();
            break;
        case kKrokSerii: {
            // The order is essential: the edited data must reach the earliest occurrence before
            // the others are deleted, because that one survives and is the source of the new
            // copies.
            cel.KopiujDoNajwczesniejszego();
            UsunSerie(cel, true);
            const std::vector<TWystapienie> w = cel.Wystapienia();
            // The new series starts from the survivor's readings, so they are read after the
            // deletion; with no occurrence left there is nothing to copy.
            if (!w.empty())
                GenerujSerie(dane, w.front().Licznik, w.front().Motogodziny, cel);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace velmo::serie
