/*
 * Builds the rows of a daily report from a time-ordered list of events, and gives the text and
 * colours of its cells and those of a second table over groups. The rows are made in stages that
 * depend on each other: event ranges per day, ranges for empty days, week and total rows, and last
 * the figures, which a callback computes for each non-empty range. The cell functions then only
 * read the finished rows through their context. A column's kind number is the index into the
 * headings, the mapping to the summary page, the background rules and the visibility rules, so
 * these have to change together.
 */
#include "reporting/operation/EV_ROgol_Dzienne.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeLiczby.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_KomorkiPodsumowania.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace EV_ROgol_Dzienne {

namespace {

using R = TRekZdarzenie;
using S = TRekEV_PodsumowanieOgolne;
using velmo::kolorRGB;
using velmo::TColor;

// A TDateTime counts days, so 86399 of these added to a midnight give 23:59:59 of the same day.
constexpr double kSekunda = 1.0 / 86400;

// What the rows read of an event: its time, its flag words and its inputs, from the records
// themselves or from the summary engine's packed copy of them (a fraction of the memory to walk).
struct WidokRekordow
{
    // A reference, not a copy: the view must not outlive the vector, and is made just for the
    // length of a call.
    const std::vector<R> &z;
    int size() const { return int(z.size()); }
    TDateTime czas(int i) const { return z[size_t(i)].Czas(); }
    std::uint32_t f1(int i) const { return z[size_t(i)].Flagi1(); }
    std::uint32_t f2(int i) const { return z[size_t(i)].Flagi2(); }
    std::uint32_t we(int i) const { return z[size_t(i)].Wejscia(); }
};

// Has to offer the same members as WidokRekordow, since the templates below are instantiated with
// both; an accessor added to one is needed in the other.
struct WidokSkrotow
{
    const std::vector<EVObliczenia::TSkrotZdarzenia> &z;
    int size() const { return int(z.size()); }
    TDateTime czas(int i) const { return z[size_t(i)].Czas; }
    std::uint32_t f1(int i) const { return z[size_t(i)].F1; }
    std::uint32_t f2(int i) const { return z[size_t(i)].F2; }
    std::uint32_t we(int i) const { return z[size_t(i)].Wejscia; }
};

template <class W>
std::int32_t dzienZdarzenia(const W &z, int i)
{
    return static_cast<std::int32_t>(std::floor(z.czas(i)));
}

// input 1 is the ignition
template <class W>
bool zaplon(const W &z, int i)
{
    return z.we(i) & 1u;
}

template <class W>
bool poczatekLuki(const W &z, int i)
{
    // A record with both bits set closes a gap and so does not count as the beginning of one.
    const std::uint32_t f = z.f1(i);
    return ((f >> R::F1_BrakDanych) & 1u) && !((f >> R::F1_KoniecBraku) & 1u);
}


std::unique_ptr<TRekPodsDzien> nowyWiersz(std::int32_t rodzaj, std::int32_t dzien)
{
    auto r = std::make_unique<TRekPodsDzien>();
    r->Rodzaj = rodzaj;
    r->NumerDnia = dzien;
    EVObliczenia::ZerujPodsumowanie(r->Podsumowanie);
    return r;
}

// Driving minutes as a percentage of one day of 1440 minutes, whatever the length of the row;
// wyznaczDzienne later divides week and total rows by their days. 360 minutes give 25, and 180
// minutes give 12.5, which rounds half to even, to 12.
std::int32_t udzial(const S &s)
{
    if (s.CzasOkresu() <= 0)
        return 0;
    return velmo::roundHalfEvenToInt(double(Robocze::RoznicaMinut(s.CzasJazdy())) * 100.0 / 1440.0);
}

} // namespace

namespace {

// Finds when work began and ended on a row's day from the ignition input. A result of 0 means that
// no such moment was found; the caller then discards the other one too.
template <class W>
void pracaDnia(const W &z, const TRekPodsDzien &d, TDateTime &start, TDateTime &stop)
{
    start = stop = 0;
    const int a = d.PierwszeZdarzenie, b = d.OstatnieZdarzenie;
    // A row without events, or with a range outside the list, leaves both times at 0.
    if (a < 0 || b < a || b >= z.size())
        return;
    const std::int32_t dzien = d.NumerDnia;
    // one pass finds the day's first and last event and its last data gap begun with the
    // ignition on
    int pierwsze = -1, ostatnie = -1, luka = -1;
    for (int i = a; i <= b; ++i) {
        // The range of a row also holds the first event of the next day with data, so each event
        // is tested against the day itself.
        if (dzienZdarzenia(z, i) != dzien)
            continue;
        if (pierwsze < 0)
            pierwsze = i;
        ostatnie = i;
        if (poczatekLuki(z, i) && zaplon(z, i))
            luka = i;
    }
    if (pierwsze < 0)
        return;
    // The first event of the day with the ignition on gives the start; when there is none, start
    // stays 0.
    for (int i = pierwsze; i <= ostatnie; ++i) {
        if (dzienZdarzenia(z, i) != dzien || !zaplon(z, i))
            continue;
        // switched on already before the day's first event: the work began at midnight
        start = (i == pierwsze && i > 0 && zaplon(z, i - 1)) ? TDateTime(dzien) : z.czas(i);
        break;
    }
    // With the ignition on at the last event and still on at the one after it, the work ran past
    // midnight and the day is closed at 23:59:59.
    if (zaplon(z, ostatnie) && ostatnie + 1 < z.size() && zaplon(z, ostatnie + 1)) {
        stop = dzien + 86399 * kSekunda;
    } else {
        for (int i = ostatnie; i >= pierwsze; --i) {
            if (dzienZdarzenia(z, i) != dzien)
                continue;
            // Going backwards, the stop is the last event itself if the ignition is on there, else
            // the latest event with the ignition off and the lowest bit of the second flag word
            // set.
            if (((z.f2(i) & 1u) && !zaplon(z, i)) || (i == ostatnie && zaplon(z, i))) {
                stop = z.czas(i);
                break;
            }
        }
    }
    // a data gap that begins while the ignition is on ends the work no earlier than itself
    if (luka >= 0 && z.czas(luka) > stop)
        stop = z.czas(luka);
}

// Fills `dni` from scratch; the end of the range comes before its beginning in the parameters.
// Events must be in time order, because the scan stops at the first one past the end. `oblicz`
// gets the first and last index of a row, both included, and is called in row order.
template <class W>
void wyznaczDzienne(const W &z, TDateTime koniec, TDateTime poczatek, const TObliczZakres &oblicz,
                    ListaDni &dni)
{
    dni.clear();
    const auto d0 = static_cast<std::int32_t>(std::floor(poczatek));
    const auto d1 = static_cast<std::int32_t>(std::floor(koniec));
    // One row per calendar day, with or without events; a range that ends on an earlier day than
    // it begins gives no rows and ends the function.
    for (std::int32_t d = d0; d <= d1; ++d)
        dni.push_back(nowyWiersz(Dzien, d));
    if (dni.empty())
        return;

    // the ranges: a day from its first event to the next day's first event, the last day to the
    // last event in the range; each row takes one range, searched from the previous match on
    std::size_t szukaj = 0;
    // Gives a range to the day's row if it has none yet, a first event below 0 marking a free row.
    // Days come in rising order, so the search can start at the last match; a day without a row is
    // ignored.
    const auto przypisz = [&](std::int32_t dzien, int a, int b) {
        for (std::size_t k = szukaj; k < dni.size(); ++k)
            if (dni[k]->NumerDnia == dzien && dni[k]->PierwszeZdarzenie < 0) {
                dni[k]->PierwszeZdarzenie = a;
                dni[k]->OstatnieZdarzenie = b;
                szukaj = k;
                return;
            }
    };
    std::int32_t dzienPoprzedni = -1;
    int pierwszeDnia = -1, ostatnieWZakresie = -1;
    for (int i = 0; i < z.size(); ++i) {
        const TDateTime t = z.czas(i);
        if (t < poczatek)
            continue;
        if (t > koniec)
            break;
        const std::int32_t d = static_cast<std::int32_t>(std::floor(t));
        if (pierwszeDnia < 0) {
            dzienPoprzedni = d;
            pierwszeDnia = i;
        } else if (d != dzienPoprzedni) {
            // The closing index is the first event of the new day, so the stretch across midnight
            // belongs to the earlier day and no interval between events is lost. With events 0 to
            // 4 on one day and 5 to 9 on the next, the ranges are 0 to 5 and 5 to 9.
            przypisz(dzienPoprzedni, pierwszeDnia, i);
            dzienPoprzedni = d;
            pierwszeDnia = i;
        }
        ostatnieWZakresie = i;
    }
    // The last day has no following event to close it. If it holds a single event, both indexes
    // are equal and the row counts as empty below.
    if (pierwszeDnia >= 0)
        przypisz(dzienPoprzedni, pierwszeDnia, ostatnieWZakresie);

    // days without events: an empty range at the last event before them, or, before the first
    // day with events, at that day's first event
    const TRekPodsDzien *ostatniZDanymi = nullptr;
    for (auto &r : dni) {
        if (r->PierwszeZdarzenie >= 0) {
            ostatniZDanymi = r.get();
        } else if (ostatniZDanymi) {
            // Equal indexes make an empty range, which the last loop skips, yet keep the row
            // usable as the first or last of a week, whose range is read from those rows.
            r->PierwszeZdarzenie = r->OstatnieZdarzenie = ostatniZDanymi->OstatnieZdarzenie;
        }
    }
    const auto pierwszyZDanymi = std::find_if(dni.begin(), dni.end(), [](const auto &r) {
        return r->PierwszeZdarzenie >= 0;
    });
    // Without a single event in the range the list is emptied, so there is not even a total row;
    // the code below can then rely on front() and back().
    if (pierwszyZDanymi == dni.end()) {
        dni.clear();
        return;
    }
    for (auto it = dni.begin(); it != pierwszyZDanymi; ++it)
        (*it)->PierwszeZdarzenie = (*it)->OstatnieZdarzenie = (*pierwszyZDanymi)->PierwszeZdarzenie;

    // a week row after each ISO week; the last week's only when it holds more than one event
    ListaDni zTygodniami;
    // Room for the days, their weeks and the total: 10 days can touch three weeks, which makes 14
    // rows, just what 10 + 1 + 3 reserves.
    zTygodniami.reserve(dni.size() + dni.size() / 7 + 3);
    std::size_t poczatekTygodnia = 0;
    // Takes positions in zTygodniami, not in dni, whose pointers have been moved out by then.
    // NumerDnia holds the last day of the week and PierwszyDzien the first.
    const auto wierszTygodnia = [&](std::size_t od, std::size_t doK) {
        auto w = nowyWiersz(Tydzien, zTygodniami[doK]->NumerDnia);
        w->PierwszyDzien = zTygodniami[od]->NumerDnia;
        w->PierwszeZdarzenie = zTygodniami[od]->PierwszeZdarzenie;
        w->OstatnieZdarzenie = zTygodniami[doK]->OstatnieZdarzenie;
        return w;
    };
    int tydzien = -1;
    for (auto &r : dni) {
        const int t = Robocze::TydzienRoku(r->NumerDnia);
        // The days are consecutive, so a changed week number is enough to see the border, also at
        // the turn of the year. With day rows at 0 to 2, the week row goes to 3 and the next week
        // starts at 4.
        if (!zTygodniami.empty() && t != tydzien) {
            zTygodniami.push_back(wierszTygodnia(poczatekTygodnia, zTygodniami.size() - 1));
            poczatekTygodnia = zTygodniami.size();
        }
        tydzien = t;
        zTygodniami.push_back(std::move(r));
    }
    {
        // The loop closes a week only when the next one begins, so the last week is handled here.
        auto w = wierszTygodnia(poczatekTygodnia, zTygodniami.size() - 1);
        if (w->OstatnieZdarzenie > w->PierwszeZdarzenie)
            zTygodniami.push_back(std::move(w));
    }
    // Must be built before it is appended, since its end is taken from the row that is last at
    // that moment.
    auto suma = nowyWiersz(Suma, 0);
    suma->PierwszeZdarzenie = zTygodniami.front()->PierwszeZdarzenie;
    suma->OstatnieZdarzenie = zTygodniami.back()->OstatnieZdarzenie;
    zTygodniami.push_back(std::move(suma));
    dni = std::move(zTygodniami);

    // each row computed, the availability summed over the week and the whole range
    TDateTime dyspTygodnia = 0, dyspCalosci = 0;
    // Week rows come after their days and the total comes last, so the availability sums are
    // complete when those rows are reached.
    for (auto &r : dni) {
        // A range with one event or none has no interval to measure: the callback is not run and
        // the summary stays as nowyWiersz zeroed it.
        if (r->PierwszeZdarzenie >= r->OstatnieZdarzenie) {
            r->UdzialJazdy = 0;
            r->JazdaDobowa = 0;
            continue;
        }
        oblicz(r->PierwszeZdarzenie, r->OstatnieZdarzenie, r->Podsumowanie);
        r->UdzialJazdy = udzial(r->Podsumowanie);
        r->JazdaDobowa = r->Podsumowanie.CzasJazdy();
        r->PracaStart = r->PracaStop = r->Dyspozycyjnosc = 0;
        if (r->Rodzaj == Dzien) {
            pracaDnia(z, *r, r->PracaStart, r->PracaStop);
            // A start without a stop, or the reverse, is no working day, so both are cleared and
            // their cells stay blank.
            if (r->PracaStart == 0 || r->PracaStop == 0)
                r->PracaStart = r->PracaStop = 0;
            if (r->PracaStop > r->PracaStart) {
                r->Dyspozycyjnosc = r->PracaStop - r->PracaStart;
                dyspTygodnia += r->Dyspozycyjnosc;
                dyspCalosci += r->Dyspozycyjnosc;
            }
            continue;
        }
        std::int32_t dniOkresu = 1;
        if (r->Rodzaj == Tydzien) {
            // A week is averaged over its days in the list, those without events included: 10
            // hours of driving in a week cut to 5 days give 2 hours a day.
            dniOkresu = std::max(1, r->NumerDnia - r->PierwszyDzien + 1);
            r->Dyspozycyjnosc = dyspTygodnia;
            dyspTygodnia = 0;
        } else {
            // The total is averaged from the day of its first event to the day of its last, so
            // empty days at the edges of the range do not lower it.
            dniOkresu = dzienZdarzenia(z, r->OstatnieZdarzenie)
                        - dzienZdarzenia(z, r->PierwszeZdarzenie) + 1;
            r->Dyspozycyjnosc = dyspCalosci;
        }
        r->JazdaDobowa /= dniOkresu;
        // The share was computed against a single day: 2520 minutes over 7 days give 175, and the
        // division brings it to 25. It was rounded once already, so this is a second rounding.
        r->UdzialJazdy = velmo::roundHalfEvenToInt(double(r->UdzialJazdy) / dniOkresu);
    }
}

} // namespace

// The rule that fills the day rows, open to callers that hold a row and the full records; the
// row's indexes must refer to this same list.
void PracaDnia(const std::vector<R> &z, const TRekPodsDzien &d, TDateTime &start, TDateTime &stop)
{
    pracaDnia(WidokRekordow{z}, d, start, stop);
}

void WyznaczDzienne(const std::vector<R> &zdarzenia, TDateTime koniec, TDateTime poczatek,
                    const TObliczZakres &oblicz, ListaDni &dni)
{
    wyznaczDzienne(WidokRekordow{zdarzenia}, koniec, poczatek, oblicz, dni);
}

// The indexes handed to `oblicz` are positions in this packed list, so whatever the callback reads
// has to line up with it one to one.
void WyznaczDzienne(const std::vector<EVObliczenia::TSkrotZdarzenia> &zdarzenia, TDateTime koniec,
                    TDateTime poczatek, const TObliczZakres &oblicz, ListaDni &dni)
{
    wyznaczDzienne(WidokSkrotow{zdarzenia}, koniec, poczatek, oblicz, dni);
}

// --- cells -------------------------------------------------------------------------------------

namespace {

// The Robocze helpers return their text as CP1250 bytes; decoding them in any other way would
// spoil the Polish letters.
QString t(const QByteArray &cp1250)
{
    return velmo::fromCp1250(cp1250);
}

QString litry(double v)
{
    return t(Robocze::LiczbaTekst1(v));
}

QString czas(double span)
{
    return t(Robocze::CzasTrwaniaTekst(span));
}

// Adds the unit to a value on screen and in print, but leaves it out for CSV, where the cell holds
// the bare value.
struct Jednostki
{
    const TKontekstKomorek &ctx;
    QString operator()(const char *unit) const
    {
        return ctx.EksportCSV ? QString() : QString::fromUtf8(unit);
    }
};

// Fuel cost per whole kilometre in hundredths, rounded, above 1000 m only.
QString koszt(double litryPaliwa, const S &s, const TKontekstKomorek &ctx, const Jednostki &u)
{
    // Also keeps the divisor below from being 0. Exactly 1000 m still gives a blank cell.
    if (s.Dystans() <= 1000)
        return {};
    // Whole kilometres only, so 1999 m count as 1. A price of 650, 8 litres and 100 km give 52,
    // shown as hundredths.
    const std::int64_t km = s.Dystans() / 1000;
    return t(Robocze::SetneNaTekst(
                   velmo::roundHalfEvenToInt(double(ctx.CenaPaliwa) * litryPaliwa / double(km))))
           + u(" PLN/km");
}

// The kinds whose value is the summary page's own (its kind number there), -1 for the page's own
// rule: the summary page's routine gives them, one copy of each figure's text.
constexpr int kRodzajPodsumowaniaDzienne[kRodzajeDzienne] = {
        -1, 4,  -1, -1, 5,  6,  7,  8,  9,  10, 11, 12, 13, -1, 15, 16, 17, 18, -1, 20, 21, 22,
        -1, -1, -1, -1, 42, -1, -1, -1, -1, 52, 53, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 57};

// Lends the row's summary to the summary page's own routine. Only the four fields set here are
// filled, so a kind can be mapped to that routine only if it needs nothing more.
QString wartoscPodsumowania(int rodzaj, const S &s, const TKontekstKomorek &ctx)
{
    EV_ROgol_KomorkiPodsumowania::TKontekstKomorek k;
    k.Podsumowanie = &s;
    k.Pojazd.TP1 = ctx.TP1;
    k.CenaPaliwa = ctx.CenaPaliwa;
    k.EksportCSV = ctx.EksportCSV;
    return EV_ROgol_KomorkiPodsumowania::WartoscRodzaju(rodzaj, k);
}

// Indexed by kind. Entry 1 is null because KomorkaDzienne picks that heading by TP1 and does not
// read the table for it.
const char *const kNaglowkiDzienne[kRodzajeDzienne] = {
        "Okres", nullptr, "Jazda |dobowa", "Jazda |/postój", "Dystans", "Paliwo |pocz.",
        "Paliwo |kon.", "Zużycie", "Średnie zuż.", "Zatankowano", "Ubyło", "Tankowania", "Ubytki",
        "V max", "V śred.", "Il. przekr. |prędkości", "Obroty |maks.", "Il. przekr. |obrotów",
        "Jakość GPS", "Il. zanik. |zasilania", "Zużycie |(can)", "Śr. zuż. |(can)",
        "Ilość |danych", "Praca |start", "Praca |stop", "Dyspozycyjność", "Praca |na postoju",
        "Średni koszt", "Średni koszt| (can)", "Licznik |początkowy", "Licznik |końcowy",
        "Zużycie |na postoju", "Zużycie |na postoju (can)", "Czas biegu |jałowego",
        "Czas biegu |roboczego", "Zuż. na biegu |jał. (can)", "Zuż. na biegu |rob. (can)",
        "Średnie zuż. |na jał. (can)", "Średnie zuż. |na rob. (can)", "Zuż. na |biegu jał.",
        "Zuż. na |biegu rob.", "Średnie zuż. |na jał.", "Średnie zuż. |na rob.", "Motogodziny"};

// Here entry 4 is the null one, chosen by TP1 in KomorkaOkresowe.
const char *const kNaglowkiOkresowe[kRodzajeOkresowe] = {
        "Okres", "Łączny |czas", "Czas |w kraju", "Czas |za granicą", nullptr, "Dystans",
        "Paliwo |pocz.", "Paliwo |kon.", "Zużycie", "Średnie |zużycie", "Zatankowano", "Ubyło",
        "Tankowania", "Ubytki", "V max", "V śred.", "Il. przekr. |prędkości", "Obroty |maks.",
        "Il. przekr. |obrotow", "Jakość GPS", "Il. zanik. |zasilania", "Zużycie |(can)",
        "Śr. zuż. |(can)"};

const TColor kCzas = kolorRGB(251, 255, 240);
const TColor kRuch = kolorRGB(240, 251, 255);
const TColor kPaliwo = kolorRGB(255, 251, 240);
const TColor kDomyslne = kolorRGB(255, 251, 250);

// Kind 0 and kinds 31 to 42 belong to no colour group and take the default background.
TColor tloDzienne(int rodzaj)
{
    if ((rodzaj >= 1 && rodzaj <= 3) || (rodzaj >= 23 && rodzaj <= 26))
        return kCzas;
    if (rodzaj == 4 || (rodzaj >= 13 && rodzaj <= 19) || rodzaj == 22 || rodzaj == 29
        || rodzaj == 30 || rodzaj == 43)
        return kRuch;
    if ((rodzaj >= 5 && rodzaj <= 12) || rodzaj == 20 || rodzaj == 21 || rodzaj == 27
        || rodzaj == 28)
        return kPaliwo;
    return kDomyslne;
}

TColor tloOkresowe(int rodzaj)
{
    if (rodzaj >= 1 && rodzaj <= 4)
        return kCzas;
    if (rodzaj == 5 || (rodzaj >= 14 && rodzaj <= 20))
        return kRuch;
    // Catches only 6 to 13 and those from 21 on, because the tests above have already taken the
    // rest; their order matters.
    if (rodzaj >= 6)
        return kPaliwo;
    return kDomyslne;
}

// Grid row 0 is the heading, so data row w is element w - 1. Null stands for a missing list or a
// row outside it.
const TRekPodsDzien *wiersz(const TKontekstKomorek &ctx, int w)
{
    if (!ctx.Dni || w < 1 || w > int(ctx.Dni->size()))
        return nullptr;
    return (*ctx.Dni)[size_t(w - 1)].get();
}

TColor tloOkresuDzienne(const TRekPodsDzien &r)
{
    switch (r.Rodzaj) {
    case Tydzien:
        return kolorRGB(245, 254, 253);
    case Suma:
        return kolorRGB(255, 254, 233);
    default:
        break;
    }
    // Days 1, 3 and 5 differ slightly from their neighbours to make stripes, and day 7 has a
    // colour of its own.
    switch (Robocze::DzienTygodnia(r.NumerDnia)) {
    case 1:
    case 3:
    case 5:
        return kolorRGB(255, 254, 253);
    case 7:
        return kolorRGB(255, 239, 238);
    default:
        return kolorRGB(255, 251, 240);
    }
}

QString tekstDzienne(int rodzaj, const TRekPodsDzien &r, const TKontekstKomorek &ctx)
{
    const S &s = r.Podsumowanie;
    // A mapped kind is answered by the summary page and does not reach the switch. Each kind
    // marked -1 has its case below; a new one without a case would show blank.
    if (const int k = kRodzajPodsumowaniaDzienne[rodzaj]; k >= 0)
        return wartoscPodsumowania(k, s, ctx);
    const Jednostki u{ctx};
    const auto n = [](std::int64_t v) { return QString::number(v); };
    switch (rodzaj) {
    case 0:
        if (r.Rodzaj == Tydzien)
            return QStringLiteral("Tydzień: ") + n(Robocze::TydzienRoku(r.NumerDnia));
        if (r.Rodzaj == Suma)
            return QStringLiteral("Podsumowanie");
        return t(Robocze::NazwaDniaKrotka(Robocze::DzienTygodnia(r.NumerDnia))) + QStringLiteral(" \\ ")
               + t(Robocze::DataTekst(r.NumerDnia));
    case 2:
        // Kept in days, so 0.25 becomes 6 hours; in week and total rows it is the average per day.
        return litry(r.JazdaDobowa * 24.0) + u("h");
    case 3:
        return n(r.UdzialJazdy) + u("%");
    case 13:
        return n(s.MaxPredkosc()) + u("km/h");
    case 18:
        // Under a minute of driving the cell stays blank instead of showing a GPS figure.
        return Robocze::RoznicaSekund(true, s.CzasJazdy()) > 59 ? n(s.SredniGPS()) + u("%")
                                                                : QString();
    case 22:
        return s.CzasJazdy() > 0 ? n(s.ProcentDanych()) + u("%") : QString();
    case 23:
        // 0 stands for a time that was not found and leaves the cell blank, so a start at midnight
        // must be a full date and time, as pracaDnia gives it.
        return r.PracaStart > 0 ? t(Robocze::CzasTekst(r.PracaStart)) : QString();
    case 24:
        return r.PracaStop > 0 ? t(Robocze::CzasTekst(r.PracaStop)) : QString();
    case 25:
        return r.Dyspozycyjnosc > 0 ? czas(r.Dyspozycyjnosc) : QString();
    case 27:
        return koszt(s.ZuzyciePoziom(), s, ctx, u);
    case 28:
        return koszt(s.ZuzycieLicznik(), s, ctx, u);
    case 29:
        // A counter below 1 is treated as having no reading and is left blank rather than shown as
        // 0.
        return s.LicznikPoczatek() >= 1 ? t(Robocze::DystansTekst(s.LicznikPoczatek())) + u("km   ")
                                        : QString();
    case 30:
        return s.LicznikKoniec() >= 1 ? t(Robocze::DystansTekst(s.LicznikKoniec())) + u("km   ")
                                      : QString();
    default:
        return {};
    }
}

// "Okresowe" numbers its kinds as the summary page does; only the maximum speed is shown at 0 too.
QString tekstOkresowe(int rodzaj, const S &s, const TKontekstKomorek &ctx)
{
    if (rodzaj == 14)
        return QString::number(s.MaxPredkosc()) + Jednostki{ctx}("km/h");
    return wartoscPodsumowania(rodzaj, s, ctx);
}

void naglowek(const char *tekst, TKomorkaDruku &k)
{
    k.Tekst = QString::fromUtf8(tekst);
    k.Tlo = kTloNaglowka;
    k.Kolor = velmo::kKolorBialy;
}

} // namespace

void KomorkaDzienne(int rodzaj, int w, const TKontekstKomorek &ctx, TKomorkaDruku &k)
{
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    k.Kolor = velmo::kKolorCzarny;
    // An unknown kind is drawn as the first column, which also keeps the table lookups below
    // within bounds.
    if (rodzaj < 0 || rodzaj >= kRodzajeDzienne)
        rodzaj = 0;
    if (w == 0) {
        naglowek(rodzaj == 1 ? (ctx.TP1 == 14 ? "Czas pracy" : "Czas jazdy")
                             : kNaglowkiDzienne[rodzaj],
                 k);
        return;
    }
    const TRekPodsDzien *r = wiersz(ctx, w);
    k.Tlo = r && rodzaj == 0 ? tloOkresuDzienne(*r) : tloDzienne(rodzaj);
    // Week and total rows get the same colour scaled by 95, applied after the column's background
    // is chosen so that it works for each column.
    if (r && r->Rodzaj != Dzien)
        k.Tlo = Robocze::SkalujKolor(k.Tlo, 95);
    // The background is set by now, so a row without results still keeps the look of the grid.
    if (!r || ctx.BrakWynikow)
        return;
    // An exception raised while the text is made stays within this cell, and the others can still
    // be drawn.
    try {
        k.Tekst = tekstDzienne(rodzaj, *r, ctx);
    } catch (const std::exception &) {
        k.Tekst = QStringLiteral("???");
    }
}

void KomorkaOkresowe(int rodzaj, int w, const TKontekstKomorek &ctx, TKomorkaDruku &k)
{
    k = TKomorkaDruku{};
    k.Rozmiar = 10;
    k.Kolor = velmo::kKolorCzarny;
    if (rodzaj < 0 || rodzaj >= kRodzajeOkresowe)
        rodzaj = 0;
    if (w == 0) {
        naglowek(rodzaj == 4 ? (ctx.TP1 == 14 ? "Czas |pracy" : "Czas |jazdy")
                             : kNaglowkiOkresowe[rodzaj],
                 k);
        return;
    }
    const std::size_t grupy = ctx.Grupy ? ctx.Grupy->size() : 0;
    // the groups, then the whole range
    const S *s = nullptr;
    // With 3 groups, rows 1 to 3 are the groups and row 4 the whole range; further rows have no
    // summary and stay blank.
    if (w >= 1 && std::size_t(w) <= grupy)
        s = (*ctx.Grupy)[size_t(w - 1)].get();
    else if (std::size_t(w) == grupy + 1)
        s = ctx.PodsumowanieCalosci;
    k.Tlo = tloOkresowe(rodzaj);
    if (rodzaj == 0) {
        k.Tlo = kDomyslne;
        // In the first column a group brings its own background and text colour; the whole range
        // keeps the default pair.
        if (s && s != ctx.PodsumowanieCalosci) {
            k.Tlo = s->KolorGrupy();
            k.Kolor = s->KolorNapisuGrupy();
        }
    }
    if (!s || ctx.BrakWynikow)
        return;
    if (rodzaj == 0) {
        k.Tekst = s == ctx.PodsumowanieCalosci ? Robocze::TekstUI(QStringLiteral("Całość"))
                                               : velmo::fromCp1250(s->NazwaGrupy());
        return;
    }
    k.Tekst = tekstOkresowe(rodzaj, *s, ctx);
}

// For day and week rows the first colour is the one tloOkresuDzienne gives, so the two functions
// should be changed together; the total row has a pair of its own.
std::pair<TColor, TColor> GradientOkresu(int w, const TKontekstKomorek &ctx)
{
    const TRekPodsDzien *r = wiersz(ctx, w);
    if (!r)
        return {kDomyslne, kDomyslne};
    if (r->Rodzaj == Tydzien)
        return {kolorRGB(245, 254, 253), kolorRGB(240, 246, 235)};
    if (r->Rodzaj == Suma)
        return {kolorRGB(255, 221, 210), kolorRGB(250, 246, 215)};
    switch (Robocze::DzienTygodnia(r->NumerDnia)) {
    case 1:
    case 3:
    case 5:
        return {kolorRGB(255, 254, 253), kolorRGB(250, 246, 235)};
    case 7:
        return {kolorRGB(255, 239, 238), kolorRGB(255, 234, 232)};
    default:
        return {kolorRGB(255, 251, 240), kolorRGB(240, 236, 225)};
    }
}

bool PokazanaDzienne(int rodzaj, const TWarunkiKolumn &w)
{
    // The texts are keys passed to the Zaznaczona callback and must match the names it knows
    // letter for letter. Without a callback each option counts as ticked.
    const auto z = [&w](const char *nazwa) {
        return !w.Zaznaczona || w.Zaznaczona(QString::fromUtf8(nazwa));
    };
    static const char *const kNazwy[] = {
            nullptr, "Czas jazdy", "Jazda dobowa", "Jazda / postoj", "Dystans",
            "Paliwo początkowe", "Paliwo końcowe", "Zużycie", "Średnie zużycie", "Zatankowano",
            "Ubyło", "Tankowania", "Ubytki", "Prędkość maksymalna", "Prędkość średnia",
            "Ilość przekroczenia prędkości", "Obroty maksymalne", "Ilość przekroczenia obrotów",
            "Jakość GPS", "Ilość zaników zasilania", "Zużycie (can)", "Średnie zużycie (can)",
            "Ilość danych", "Praca: Start", "Praca: Stop", "Praca: Start", "Czas jazdy", "Zużycie",
            "Zużycie (can)", "Początkowy i końcowy licznik kilometrów",
            "Początkowy i końcowy licznik kilometrów"};
    if (rodzaj == 0)
        return true;
    // Some columns share an option: 25 follows 23, 26 follows 1, 27 follows 7, 28 follows 20, and
    // 29 and 30 go together.
    if (rodzaj >= 1 && rodzaj <= 30)
        return z(kNazwy[rodzaj]);
    // From here on a ticked option is not enough: the data for the column must be there as well.
    if (rodzaj == 31)
        return w.DanePaliwa && w.PracaNaPostoju && z("Zużycie na postoju");
    if (rodzaj == 32)
        return w.DanePaliwaCAN && w.PracaNaPostoju && z("Zużycie na postoju");
    if (rodzaj == 33 || rodzaj == 34)
        return w.DaneJalowe && w.ObrotyJalowe && z("Czasy obrotów jałowych / roboczych");
    // These are the idling columns read from CAN, hence the extra condition on its counter; 39 to
    // 42 share their option but do without it.
    if (rodzaj >= 35 && rodzaj <= 38)
        return w.DaneJalowe && w.ObrotyJalowe && w.LicznikCANZmienny
               && z("Zużycie na obrotach jałowych / roboczych");
    if (rodzaj >= 39 && rodzaj <= 42)
        return w.DaneJalowe && w.ObrotyJalowe && z("Zużycie na obrotach jałowych / roboczych");
    if (rodzaj == 43)
        return z("Motogodziny");
    return false;
}

bool PokazanaOkresowe(int rodzaj, const TWarunkiKolumn &w)
{
    static const char *const kNazwy[] = {
            "Dystans", "Paliwo początkowe", "Paliwo końcowe", "Zużycie", "Średnie zużycie",
            "Zatankowano", "Ubyło", "Tankowania", "Ubytki", "Prędkość maksymalna",
            "Prędkość średnia", "Ilość przekroczenia prędkości", "Obroty maksymalne",
            "Ilość przekroczenia obrotów", "Jakość GPS", "Ilość zaników zasilania",
            "Zużycie (can)", "Średnie zużycie (can)"};
    if (rodzaj >= 0 && rodzaj <= 4)
        return true;
    // The table starts at kind 5, hence the shift: kind 5 reads entry 0 and kind 22 entry 17.
    if (rodzaj >= 5 && rodzaj < kRodzajeOkresowe)
        return !w.Zaznaczona || w.Zaznaczona(QString::fromUtf8(kNazwy[rodzaj - 5]));
    return false;
}

bool OkresWiersza(const ListaDni &dni, int w, TDateTime odRaportu, TDateTime doRaportu,
                  TDateTime &od, TDateTime &doKonca)
{
    // For the heading or a row past the end both outputs are left untouched.
    if (w < 1 || w > int(dni.size()))
        return false;
    const TRekPodsDzien &r = *dni[size_t(w - 1)];
    switch (r.Rodzaj) {
    case Dzien:
        od = r.NumerDnia;
        doKonca = r.NumerDnia + 86399 * kSekunda;
        break;
    case Tydzien:
        // From midnight of the week's first listed day to 23:59:59 of its last, so a week cut by
        // the edge of the report covers only its days in the list.
        od = r.PierwszyDzien;
        doKonca = r.NumerDnia + 86399 * kSekunda;
        break;
    default:
        // The total row has no day of its own and takes the bounds of the report as they were
        // given.
        od = odRaportu;
        doKonca = doRaportu;
        break;
    }
    return true;
}

} // namespace EV_ROgol_Dzienne
