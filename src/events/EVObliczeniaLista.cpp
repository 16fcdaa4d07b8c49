/*
 * Rewrites a time-ordered list of events in place so that periods can be summed up from it.
 * Markers held as bits in the flag words drive the work: steps here clear or set them, and events
 * left without a relevant marker are folded into their successor. Other steps insert events at the
 * edges of a period and divide a magnet episode that runs across an edge. The remaining functions
 * only read the list, to tell which data it holds or to find a highest speed. Nothing is kept
 * between calls; the list itself carries the result of one step to the next.
 */
#include "events/EVObliczeniaLista.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "events/EV_Odczyt.h"
#include "events/PodsumowanieOgolne.h"
#include "tables/ObslWeWirtual.h"

#include <algorithm>
#include <cmath>

namespace EVObliczenia {

namespace {

using R = TRekZdarzenie;

constexpr std::uint32_t bit(int n)
{
    return 1u << n;
}

// A record with SN -1 divides the list: merging never folds an event across it, and GPS weighting
// does not measure time from it.
bool separator(const R &r)
{
    return r.SN() == -1;
}

void ustaw(R &r, int b, bool on)
{
    r.UstawFlagi1(on ? r.Flagi1() | bit(b) : r.Flagi1() & ~bit(b));
}

// F1_BrakDanych alone opens a gap in the data; together with F1_KoniecBraku it closes one.
bool zaczynaPrzerwe(const R &r)
{
    return r.Flaga1(R::F1_BrakDanych) && !r.Flaga1(R::F1_KoniecBraku);
}

std::array<std::int32_t, 4> ids(const R &r)
{
    return {r.Id(1), r.Id(2), r.Id(3), r.Id(4)};
}

std::array<std::int32_t, 4> obszary(const R &r)
{
    return {r.Obszar(1), r.Obszar(2), r.Obszar(3), r.Obszar(4)};
}

// the areas of an event read in order up to the first value not above 0
bool maObszar(const R &r, std::int32_t area)
{
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t v = r.Obszar(k);
        if (v <= 0)
            return false;
        if (v == area)
            return true;
    }
    return false;
}

// Closes the hole it makes: removing 7 from {5, 7, 9, 0} gives {5, 9, 0, 0}. This matters because
// maObszar stops at the first value not above 0 and would miss areas behind a hole.
void usunObszar(R &r, std::int32_t area)
{
    std::array<std::int32_t, 4> kept{};
    std::size_t n = 0;
    for (int k = 1; k <= 4; ++k)
        if (r.Obszar(k) != area)
            kept[n++] = r.Obszar(k);
    for (int k = 1; k <= 4; ++k)
        r.UstawObszar(k, kept[std::size_t(k - 1)]);
}

// States the vehicle's condition at time t by inserting an altered copy of a neighbour: of the
// last event before t or, when there is none, of the first one after it. The list must be in time
// order and stays so.
void wstawGranice(ListaZdarzen &list, TDateTime t, int boundaryBit)
{
    // The list is in time order: the last event before t and the first after it by halves (a
    // month of events is read once less for each boundary).
    const auto first = std::lower_bound(list.begin(), list.end(), t,
                                        [](const R &r, double c) { return r.Czas() < c; });
    if (first != list.end() && first->Czas() == t)
        return; // an event exactly at the boundary states it already
    // Either index is -1 when there is no event on that side; both are -1 only for an empty list.
    const std::ptrdiff_t before = first - list.begin() - 1;
    const std::ptrdiff_t after = first == list.end() ? -1 : first - list.begin();
    if (before < 0 && after < 0)
        return;
    const std::size_t at = after < 0 ? list.size() : std::size_t(after);
    if (before >= 0) {
        const R &prev = list[std::size_t(before)];
        if (prev.Flaga1(R::F1_Jazda))
            return;
        // A copy by value, since the insertion below may move the list's storage and leave prev
        // dangling.
        R copy = prev;
        copy.UstawCzas(t);
        RedukujDoZwyklego(copy);
        ustaw(copy, boundaryBit, true);
        // The gap is read from prev because the copy has just lost its markers. An open gap is
        // stated again at the boundary.
        if (zaczynaPrzerwe(prev)) {
            ustaw(copy, R::F1_BrakDanych, true);
            ustaw(copy, R::F1_KoniecBraku, false);
        }
        // F1_Jazda is clear in the copy, as prev did not have it, so the boundary states a
        // standing vehicle.
        ustaw(copy, R::F1_StanJazdy, true);
        list.insert(list.begin() + std::ptrdiff_t(at), copy);
        return;
    }
    // the boundary lies before every event: a copy of the first states the time before it
    R &next = list[at];
    // The tests below use this untouched copy, because next itself loses or gains markers on the
    // way.
    const R orig = next;
    R copy = orig;
    copy.UstawCzas(t);
    RedukujDoZwyklego(copy);
    copy.UstawWejscia(0);
    copy.UstawWyjscia(0);
    // If the first event is itself a change, its ids became valid only then and do not hold for
    // the time before, so they are zeroed. Otherwise they are taken to hold at the boundary
    // already. The areas follow the same rule.
    if (orig.Flaga1(R::F1_ZmianaId))
        for (int k = 1; k <= 4; ++k)
            copy.UstawId(k, 0);
    if (orig.Flaga1(R::F1_ZmianaObszaru))
        for (int k = 1; k <= 4; ++k)
            copy.UstawObszar(k, 0);
    copy.UstawVMin(0);
    copy.UstawVMax(0);
    copy.UstawObrotyMax(0);
    copy.UstawSumaZZ(0);
    copy.UstawGPS(100);
    copy.UstawPredkosc(0);
    copy.UstawZmianaPaliwa(0);
    copy.UstawLicznik492(0);
    copy.UstawLicznik494(0);
    // The copy opens the gap in either case. If the first event opened it, the opening moves to
    // the boundary and is removed there; if the event closed it, it stays as the close of the gap
    // now opened.
    if (orig.Flaga1(R::F1_BrakDanych)) {
        if (!orig.Flaga1(R::F1_KoniecBraku))
            ustaw(next, R::F1_BrakDanych, false);
        ustaw(copy, R::F1_BrakDanych, true);
        ustaw(copy, R::F1_KoniecBraku, false);
    }
    // An event that states a change of driving implies the opposite before it: if it begins a
    // drive, the boundary states standing, and if it ends one, the boundary states driving.
    if (orig.Flaga1(R::F1_StanJazdy)) {
        ustaw(copy, R::F1_Jazda, !orig.Flaga1(R::F1_Jazda));
    } else if (orig.Flaga1(R::F1_Jazda)) {
        ustaw(copy, R::F1_KoniecBraku, false);
        ustaw(copy, R::F1_Jazda, false);
        ustaw(next, R::F1_BrakDanych, true);
        ustaw(next, R::F1_KoniecBraku, true);
    }
    ustaw(copy, boundaryBit, true);
    ustaw(copy, R::F1_StanJazdy, true);
    // The insertion has to be the last step, since it invalidates the reference next.
    list.insert(list.begin() + std::ptrdiff_t(at), copy);
}

// Divides a magnet episode between its own event and the event at index thr, so that each side of
// a period's edge gets its share. Only events before thr are searched, and a thr of 0 therefore
// changes nothing.
void podzielMagnes(ListaZdarzen &list, std::size_t thr)
{
    std::ptrdiff_t drive = -1, stop = -1, magnet = -1;
    for (std::size_t i = 0; i < thr; ++i) {
        const R &r = list[i];
        if (r.Flaga1(R::F1_StanJazdy)) {
            if (r.Flaga1(R::F1_Jazda))
                drive = std::ptrdiff_t(i);
            else
                stop = std::ptrdiff_t(i);
        }
        if (r.Flaga1(R::F1_Magnes))
            magnet = std::ptrdiff_t(i);
    }
    // The last drive must still be running at thr and the magnet event must belong to it; a stop
    // after the drive's start ends the matter.
    if (drive < 0 || stop >= drive || magnet < drive)
        return;
    R &m = list[std::size_t(magnet)];
    R &t = list[thr];
    // The episode's length is in minutes and the times are in days, hence the 1440. An episode
    // that ends by the time of t needs no division.
    if (!(m.Czas() + m.CzasNaMagnesie() / 1440.0 > t.Czas()))
        return;
    // The distance on the magnet is what counter 1 gained beyond counter 2. With gains of 30 and
    // 10, d is 20; an episode of 50 in 60 minutes, cut after 25 minutes, leaves 20 and 25 with m
    // and gives 30 and 35 to t. The sums stay the same. A counter that went backwards counts as no
    // gain.
    const std::int64_t d1 = std::max<std::int64_t>(0, std::int64_t(t.Licznik1()) - m.Licznik1());
    const std::int64_t d2 = std::max<std::int64_t>(0, std::int64_t(t.Licznik2()) - m.Licznik2());
    const std::int64_t d = d2 < d1 ? d1 - d2 : 0;
    const std::int64_t minutes = Robocze::RoznicaMinut(t.Czas() - m.Czas());
    if (d > 0 && d < m.DystansNaMagnesie() && minutes < m.CzasNaMagnesie()) {
        ustaw(t, R::F1_Magnes, true);
        t.UstawDystansNaMagnesie(std::int32_t(m.DystansNaMagnesie() - d));
        t.UstawCzasNaMagnesie(std::int32_t(m.CzasNaMagnesie() - minutes));
        m.UstawDystansNaMagnesie(std::int32_t(d));
        m.UstawCzasNaMagnesie(std::int32_t(minutes));
    }
}

// The events that a period's edge needs: at a time at which the vehicle drives (the drive state
// last stated before it is "driving"), the last event before it and the first at or after it.
// Thinned away, the summary from that time would start at the next marked event, which during a
// long drive lies up to an hour further on.
std::vector<bool> zdarzeniaGranic(const ListaZdarzen &list, const Granice &granice)
{
    std::vector<bool> held;
    if (granice.empty() || list.empty())
        return held;
    held.assign(list.size(), false);
    for (const TDateTime t : granice) {
        const auto at = std::lower_bound(list.begin(), list.end(), t,
                                         [](const R &r, TDateTime v) { return r.Czas() < v; });
        const std::size_t i = std::size_t(at - list.begin());
        bool driving = false;
        // Searches back to the nearest stated drive state; if none is found, the vehicle counts as
        // standing and nothing is held for this time.
        for (std::size_t k = i; k-- > 0;) {
            if (list[k].Flaga1(R::F1_StanJazdy)) {
                driving = list[k].Flaga1(R::F1_Jazda);
                break;
            }
        }
        if (!driving)
            continue;
        if (i > 0)
            held[i - 1] = true;
        if (i < list.size())
            held[i] = true;
    }
    return held;
}

// Both 0 and -1 stand for a missing reading.
bool obecna(double v)
{
    return v != 0 && v != -1;
}

} // namespace

// An event is plain when no flag is set apart from bits 1, 6 and 17 of the first word.
// RedukujDoZwyklego keeps the same three bits, so the two masks must change together.
bool CzyZwykle(const TRekZdarzenie &r)
{
    return (r.Flagi1() & ~(bit(1) | bit(6) | bit(17))) == 0 && r.Flagi2() == 0 && r.Flagi3() == 0
           && r.Flagi4() == 0 && r.Flagi5() == 0;
}

void RedukujDoZwyklego(TRekZdarzenie &r)
{
    r.UstawFlagi1(r.Flagi1() & (bit(1) | bit(6) | bit(17)));
    r.UstawFlagi2(0);
    r.UstawFlagi3(0);
    r.UstawFlagi4(0);
    r.UstawFlagi5(0);
}

void OznaczZmianyIdentyfikatorow(ListaZdarzen &list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        Wyprzedz<R::kOffsetId, R::kOffsetFlagi1, R::kOffsetIdSpecjalny>(list, i);
        R &r = list[i];
        std::int32_t special = 0;
        // The first id with its top bit set becomes the special id, and it and all ids after it
        // are zeroed: {12, 0x80000005, 7, 0} becomes {12, 0, 0, 0}.
        for (int k = 1; k <= 4; ++k) {
            if (special == 0 && (std::uint32_t(r.Id(k)) & 0x80000000u))
                special = r.Id(k);
            if (special != 0)
                r.UstawId(k, 0);
        }
        // written only when it changes: most events keep 0, and a month's events are written
        // back to memory for nothing otherwise
        if (r.IdSpecjalny() != special)
            r.UstawIdSpecjalny(special);
        // Compares with the event before, whose ids are already cleaned, so the pass must run
        // forwards. The first event always loses its id marker here; OznaczPierwszeZdarzenie can
        // set it again and would be undone if it ran earlier.
        if (r.Flaga1(R::F1_ZmianaId) && (i == 0 || ids(r) == ids(list[i - 1])))
            ustaw(r, R::F1_ZmianaId, false);
        if (i > 0 && r.IdSpecjalny() != list[i - 1].IdSpecjalny())
            ustaw(r, R::F1_ZmianaTacho, true);
    }
}

void PrzetworzWejsciaWirtualne(std::int32_t sn, ListaZdarzen &list)
{
    TOObslWeWirtual evaluation(nullptr);
    evaluation.OznaczZdarzeniaWirtualne(sn, list);
}

void PominPobytyBezWylaczeniaStacyjki(ListaZdarzen &list, const Granice &granice)
{
    const std::size_t n = list.size();
    // the first index at or after k where input 1 is off (n when none): a stay's check in one step
    std::vector<std::size_t> nextOff(n + 1, n);
    // Filled from the back: input 1 on, on, off, on gives 2, 2, 2, 4, where 4 is the list's length
    // and means it never goes off again.
    for (std::size_t k = n; k-- > 0;)
        nextOff[k] = (list[k].Wejscia() & 1u) ? nextOff[k + 1] : k;
    for (std::size_t i = 0; i < n; ++i) {
        if (!list[i].Flaga1(R::F1_ZmianaObszaru))
            continue;
        // Taken as a copy, because usunObszar changes the event's areas while the loop runs over
        // them.
        const std::array<std::int32_t, 4> areas = obszary(list[i]);
        for (const std::int32_t a : areas) {
            if (a <= 0)
                continue;
            // The stay runs from i up to, but not including, the next area change that no longer
            // has the area, or to the end of the list. Area changes that still include it do not
            // end it.
            std::size_t j = i + 1;
            while (j < n && !(list[j].Flaga1(R::F1_ZmianaObszaru) && !maObszar(list[j], a)))
                ++j;
            if (nextOff[i] < j)
                continue; // the ignition went off during the stay: the area stays
            for (std::size_t k = i; k < j; ++k)
                usunObszar(list[k], a);
        }
    }
    // The order matters: removed areas leave change markers that no longer change anything, and
    // only after these are cleared can their events become plain and be merged.
    UsunPowtorzoneZnaczniki14(list);
    ScalZdarzeniaBezZnacznikow(list, granice);
}

void UsunPowtorzoneZnaczniki14(ListaZdarzen &list)
{
    std::ptrdiff_t held = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        R &r = list[i];
        if (!r.Flaga1(R::F1_ZmianaObszaru))
            continue;
        // Compares with the last event that kept its marker, not with the direct neighbour, so a
        // run of equal area sets keeps only its first marker.
        if (held >= 0 && obszary(r) == obszary(list[std::size_t(held)]))
            ustaw(r, R::F1_ZmianaObszaru, false);
        else
            held = std::ptrdiff_t(i);
    }
}

// Folds each plain event into the one after it, keeping sums, extremes and the GPS value. A run of
// plain events thus collects in the next event that stays. Non-plain events, events at a period's
// edge, separators and the last event are kept.
void ScalZdarzeniaBezZnacznikow(ListaZdarzen &list, const Granice &granice)
{
    const std::vector<bool> held = zdarzeniaGranic(list, granice);
    // one compaction: w is the end of the kept events, r the event looked at
    const std::size_t n = list.size();
    std::size_t w = 0, r = 0;
    while (r < n) {
        const R &cur = list[r];
        if (!CzyZwykle(cur) || (!held.empty() && held[r])) {
            if (w != r)
                list[w] = list[r];
            ++w;
            ++r;
            continue;
        }
        if (separator(cur) || r + 1 >= n || separator(list[r + 1])) {
            // it stays, and so does the event after it
            for (std::size_t k = r; k < std::min(n, r + 2); ++k) {
                if (w != k)
                    list[w] = list[k];
                ++w;
            }
            r += 2;
            continue;
        }
        R &next = list[r + 1];
        next.UstawSumaZZ(next.SumaZZ() + cur.SumaZZ());
        next.UstawVMin(std::min(next.VMin(), cur.VMin()));
        next.UstawVMax(std::max(next.VMax(), cur.VMax()));
        next.UstawObrotyMax(std::max(next.ObrotyMax(), cur.ObrotyMax()));
        bool weighted = false;
        // Each GPS value is weighted by the time it covers since the last kept event: 80 over 2
        // minutes and 50 over 1 minute give 210 / 3 = 70. In a run, a grows with each folded
        // event, so the collected value keeps its full weight.
        if (w > 0 && !separator(list[w - 1])) {
            const double a = cur.Czas() - list[w - 1].Czas();
            const double b = next.Czas() - cur.Czas();
            if (a + b > 0) {
                next.UstawGPS(velmo::roundHalfEvenToInt((a * cur.GPS() + b * next.GPS()) / (a + b)));
                weighted = true;
            }
        }
        // The plain mean serves when there is no usable predecessor or no time has passed; the sum
        // is made in 64 bits so that it cannot overflow.
        if (!weighted)
            next.UstawGPS(std::int32_t((std::int64_t(cur.GPS()) + next.GPS()) / 2));
        ++r; // the plain event is dropped; the next one is looked at now
    }
    list.resize(w);
}

void WstawGraniceOkresu(ListaZdarzen &list, TDateTime start, TDateTime end)
{
    if (list.empty())
        return;
    wstawGranice(list, start, R::F1_PoczatekOkresu);
    // The second search sees the first insertion, so with no event inside the period the end can
    // be a copy of the start boundary.
    wstawGranice(list, end, R::F1_KoniecOkresu);
}

void PodzielNaGranicachOkresu(ListaZdarzen &list, TDateTime start, TDateTime end)
{
    const auto first = std::find_if(list.begin(), list.end(),
                                    [start](const R &r) { return r.Czas() >= start; });
    if (first != list.end())
        podzielMagnes(list, std::size_t(first - list.begin()));
    // The start takes the first event at or after it, the end the first one strictly after it, so
    // an event exactly at the end still belongs to the period.
    const auto second = std::find_if(list.begin(), list.end(),
                                     [end](const R &r) { return r.Czas() > end; });
    if (second != list.end())
        podzielMagnes(list, std::size_t(second - list.begin()));
}

void OznaczPierwszeZdarzenie(ListaZdarzen &list)
{
    if (list.empty())
        return;
    // Nothing precedes the first event, so the areas and ids it already has are marked as changes.
    // Slot 1 alone is tested.
    R &r = list.front();
    if (r.Obszar(1) != 0)
        ustaw(r, R::F1_ZmianaObszaru, true);
    if (r.Id(1) != 0)
        ustaw(r, R::F1_ZmianaId, true);
}

void DostepneDaneZdarzen(const ListaZdarzen &list, FlagiDanych &flags)
{
    // Only the positions listed are reset; the others keep what the caller put there.
    for (int p : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24, 40, 41, 42, 43, 44})
        flags[std::size_t(p)] = false;
    std::int32_t lastFuelCounter = 0;
    int fuelCounterChanges = 0;
    for (const R &r : list) {
        const std::array<double, 6> temps = {double(r.Temperatura1()), double(r.Temperatura2()),
                                             double(r.Temperatura3()), double(r.Temperatura4()),
                                             double(r.Temperatura5()), double(r.Temperatura6())};
        for (std::size_t k = 0; k < temps.size(); ++k)
            flags[k] = flags[k] || obecna(temps[k]);
        // Rounded before the test, so a fuel value of 0.4 counts as 0 and thus as missing.
        flags[6] = flags[6] || obecna(double(velmo::roundHalfEvenToInt64(r.Paliwo())));
        flags[7] = flags[7] || obecna(r.LicznikPaliwa());
        flags[8] = flags[8] || obecna(r.Obroty());
        flags[9] = flags[9] || r.Flaga1(R::F1_KlasaObrotow);
        if (r.LicznikPaliwa() != lastFuelCounter) {
            ++fuelCounterChanges;
            lastFuelCounter = r.LicznikPaliwa();
        }
        flags[20] = flags[20] || r.Flaga1(R::F1_ZmianaTacho);
        flags[21] = flags[21] || r.Flaga1(R::F1_Magnes);
        flags[22] = flags[22] || r.Motogodziny() > 0;
        flags[23] = flags[23] || r.Flaga1(R::F1_Uderzenie);
        if (r.PrzedzialPredkosci() <= 3)
            flags[40 + std::size_t(r.PrzedzialPredkosci())] = true;
        flags[44] = flags[44] || obecna(r.PoziomAdBlue());
    }
    // The comparison starts from 0, so a constant counter of 100 makes one change and does not
    // count, while 100 followed by 105 makes two and does.
    flags[10] = fuelCounterChanges > 1;
}

bool CzySluzbowe(const QString &text)
{
    const QByteArray bytes = velmo::toCp1250(text);
    // Polish letters are replaced before the upper-casing, so "służbowe" is found as well. The
    // other two words have no such letters and are sought in the unreplaced bytes; a match
    // anywhere in the text is enough.
    const QByteArray plain = Robocze::BezPolskichLiter(bytes).toUpper();
    const QByteArray upper = bytes.toUpper();
    return plain.contains("SLUZBOWE") || upper.contains("ROBOCZE") || upper.contains("PRACA");
}

std::int32_t LicznikWgZrodla(const TRekZdarzenie &r, int source)
{
    switch (source) {
    case 1:
        return r.Licznik1();
    case 3:
        return r.Licznik3();
    // A source other than 1 or 3 falls back to counter 2.
    default:
        return r.Licznik2();
    }
}

void MaxPredkoscZakresu(const ListaZdarzen &list, int first, int last, bool alarm, bool all,
                        TRekEV_PodsumowanieOgolne &summary)
{
    std::int32_t v = 0;
    // Both ends are inclusive and cut to the list. An empty list gives -1 here, so the loop does
    // not run and 0 is stored.
    const int end = std::min(last, int(list.size()) - 1);
    for (int i = std::max(first, 0); i <= end; ++i) {
        const R &r = list[std::size_t(i)];
        // The two switches add up: alarm takes VMax of speeding events only, all takes the
        // momentary speed of each event, and with both the higher value wins.
        if (alarm && r.Flaga1(R::F1_PrzekroczeniePredkosci))
            v = std::max(v, r.VMax());
        if (all)
            v = std::max(v, r.Predkosc());
    }
    summary.UstawMaxPredkoscAlarmu(v);
}

void MaxPredkoscZakresu(const TOEV_Odczyt &reader, int first, int last, bool alarm, bool all,
                        TRekEV_PodsumowanieOgolne &summary)
{
    MaxPredkoscZakresu(reader.Zdarzenia, first, last, alarm, all, summary);
}

// Uses the same inclusive, cut range as MaxPredkoscZakresu; an empty range gives false.
bool JestJazdaNaMagnesie(const ListaZdarzen &list, int first, int last)
{
    const int end = std::min(last, int(list.size()) - 1);
    for (int i = std::max(first, 0); i <= end; ++i)
        if (list[std::size_t(i)].Flaga1(R::F1_Magnes))
            return true;
    return false;
}

} // namespace EVObliczenia
