#include "reporting/trips/EV_PrzejazdyZdarzenia.h"

#include "core/RoboczeDaty.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace EV_PrzejazdyZdarzenia {

namespace {

using R = TRekZdarzenie;
constexpr double kSekunda = 1.0 / 86400;

std::int64_t minuty(const R &a, const R &b)
{
    return Robocze::RoznicaMinut(b.Czas() - a.Czas());
}

bool zmianaObszaru(const R &r)
{
    return r.Flaga1(R::F1_ZmianaObszaru);
}

std::array<std::int32_t, 4> obszary(const R &r)
{
    return {r.Obszar(1), r.Obszar(2), r.Obszar(3), r.Obszar(4)};
}

void ustawObszary(R &r, const std::array<std::int32_t, 4> &a)
{
    for (int k = 0; k < 4; ++k)
        r.UstawObszar(k + 1, a[std::size_t(k)]);
}

bool zawiera(const R &r, std::int32_t a)
{
    const auto o = obszary(r);
    return std::find(o.begin(), o.end(), a) != o.end();
}

// The id taken out, the others moving up in their order, the freed slot 0.
void usunObszar(R &r, std::int32_t a)
{
    std::array<std::int32_t, 4> o{};
    std::size_t n = 0;
    for (std::int32_t v : obszary(r))
        if (v != a)
            o[n++] = v;
    ustawObszary(r, o);
}

// The id placed before the first id smaller than it; the last id falls out.
void wstawObszar(R &r, std::int32_t a)
{
    auto o = obszary(r);
    std::size_t k = 0;
    while (k < 4 && o[k] >= a)
        ++k;
    if (k == 4)
        return;
    for (std::size_t j = 3; j > k; --j)
        o[j] = o[j - 1];
    o[k] = a;
    ustawObszary(r, o);
}

bool wolnySlot(const R &r)
{
    const auto o = obszary(r);
    return std::any_of(o.begin(), o.end(), [](std::int32_t v) { return v < 1; });
}

// For every index the next index after it whose event satisfies the test, or n.
template<class Test>
std::vector<std::size_t> nastepne(const ListaZdarzen &list, Test test)
{
    const std::size_t n = list.size();
    std::vector<std::size_t> r(n + 1, n);
    for (std::size_t i = n; i-- > 0;)
        r[i] = (i + 1 < n && test(list[i + 1])) ? i + 1 : r[i + 1];
    return r;
}

// Short drives or stops: from a segment start of the one kind to the next start of the other kind
// within `minutes`, every event (both ends included) gets the flags of the segment before.
void pomijajKrotkie(ListaZdarzen &list, int minutes, bool jazdy)
{
    if (minutes <= 0)
        return;
    auto poczatek = [jazdy](const R &r) { return jazdy ? PoczatekJazdy(r) : PoczatekPostoju(r); };
    auto koniec = [jazdy](const R &r) { return jazdy ? PoczatekPostoju(r) : PoczatekJazdy(r); };
    // the clearing reaches only up to the end found, so the ends after it stay where they are
    const std::vector<std::size_t> nast = nastepne(list, koniec);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!poczatek(list[i]))
            continue;
        const std::size_t j = nast[i];
        if (j >= list.size() || minuty(list[i], list[j]) > minutes)
            continue;
        for (std::size_t k = i; k <= j; ++k) {
            R &r = list[k];
            r.UstawFlage1(R::F1_StanJazdy, false);
            r.UstawFlage1(R::F1_Jazda, !jazdy);
        }
    }
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list);
}

} // namespace

bool PoczatekJazdy(const TRekZdarzenie &r)
{
    return r.Flaga1(R::F1_StanJazdy) && r.Flaga1(R::F1_Jazda);
}

bool PoczatekPostoju(const TRekZdarzenie &r)
{
    return r.Flaga1(R::F1_StanJazdy) && !r.Flaga1(R::F1_Jazda);
}

void PomijajKrotkieJazdy(ListaZdarzen &list, int minutes)
{
    pomijajKrotkie(list, minutes, true);
}

void PomijajKrotkiePostoje(ListaZdarzen &list, int minutes)
{
    pomijajKrotkie(list, minutes, false);
}

void MinimalneCzasyPobytow(ListaZdarzen &list, const std::function<int(std::int32_t)> &minimum)
{
    if (!minimum)
        return;
    for (std::size_t e = 0; e < list.size(); ++e) {
        if (!zmianaObszaru(list[e]))
            continue;
        for (std::int32_t a : obszary(list[e])) {
            if (a <= 0)
                continue;
            std::size_t f = e + 1;
            while (f < list.size() && !(zmianaObszaru(list[f]) && !zawiera(list[f], a)))
                ++f;
            if (f >= list.size())
                continue;
            const int m = minimum(a);
            if (m <= 0 || minuty(list[e], list[f]) > m)
                continue;
            for (std::size_t k = e; k <= f; ++k)
                usunObszar(list[k], a);
        }
    }
    EVObliczenia::UsunPowtorzoneZnaczniki14(list);
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list);
}

void PomijajKrotkieOpuszczenia(ListaZdarzen &list, int minutes)
{
    if (minutes <= 0 || list.empty())
        return;
    std::size_t p = 0; // the previous area-change event; the first event until one is passed
    for (std::size_t e = 0; e < list.size(); ++e) {
        if (!zmianaObszaru(list[e]))
            continue;
        for (std::int32_t a : obszary(list[p])) {
            if (a <= 0 || zawiera(list[e], a))
                continue;
            std::size_t r = e;
            while (r < list.size() && !(zmianaObszaru(list[r]) && zawiera(list[r], a)))
                ++r;
            if (r >= list.size())
                continue;
            const bool krotko = minuty(list[e], list[r]) <= minutes
                                || std::llabs(std::int64_t(list[r].Licznik1())
                                              - std::int64_t(list[e].Licznik1()))
                                           < 1000;
            if (!krotko)
                continue;
            // an event with every slot taken cannot hold the area, and a bridge with a hole in it
            // would be no bridge
            bool wolne = true;
            for (std::size_t k = e; k < r && wolne; ++k)
                wolne = wolnySlot(list[k]);
            if (!wolne)
                continue;
            for (std::size_t k = e; k < r; ++k)
                wstawObszar(list[k], a);
        }
        p = e;
    }
    EVObliczenia::UsunPowtorzoneZnaczniki14(list);
    EVObliczenia::ScalZdarzeniaBezZnacznikow(list);
}

void Przygotuj(ListaZdarzen &list, const TOpcjePrzygotowania &opcje, TDateTime start,
               TDateTime end)
{
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    if (opcje.WejsciaWirtualne)
        EVObliczenia::PrzetworzWejsciaWirtualne(opcje.SN, list);
    PomijajKrotkieJazdy(list, opcje.JazdaMinV);
    PomijajKrotkiePostoje(list, opcje.PostojMinV);
    if (opcje.MinTObs)
        MinimalneCzasyPobytow(list, opcje.MinCzasObszaru);
    PomijajKrotkieOpuszczenia(list, opcje.MinCzasOpuszczenia);
    if (start > 0)
        EVObliczenia::WstawGraniceOkresu(list, start, end);
}

void WczytajZdarzenia(TOEV_Odczyt &reader, int margin, TDateTime start, TDateTime end,
                      const TOpcjePrzygotowania &opcje)
{
    reader.WczytajZCache(opcje.SN, velmo::dayNumber(start) - margin,
                         velmo::dayNumber(end) + margin);
    Przygotuj(reader.Zdarzenia, opcje, start, end);
}

void PodzielOPolnocy(ListaZdarzen &list)
{
    // The cuts are found first and the list is then widened in place from its end: a month has
    // a cut at nearly every midnight, and inserting each would move the whole tail every time,
    // while a second list would be a copy of the month (and a fresh allocation at every run,
    // where the reader's list keeps its room).
    struct Ciecie
    {
        std::size_t i; // the event that becomes a boundary
        bool k;        // the kind of the segment it cuts: a drive
    };
    std::vector<Ciecie> ciecia;
    double t = 0;   // the time of the last segment boundary seen
    bool k = false; // its kind: a drive
    const std::size_t n0 = list.size();
    for (std::size_t i = 0; i < n0; ++i) {
        EVObliczenia::Wyprzedz<R::kOffsetCzas, R::kOffsetFlagi1>(list, i);
        const R &e = list[i];
        if (e.Flaga1(R::F1_StanJazdy)) {
            t = e.Czas();
            k = e.Flaga1(R::F1_Jazda);
        } else if (t > 0 && i > 0) {
            const double czas = e.Czas();
            const std::int64_t h = velmo::msOfDay(czas) / 60000;
            if (velmo::dayNumber(czas) > velmo::dayNumber(list[i - 1].Czas()) && h < 30
                && Robocze::RoznicaMinut(czas - t) > h) {
                ciecia.push_back({i, k});
                // the copy one second later is the segment's new boundary
                t = czas + kSekunda;
            }
        }
    }
    if (ciecia.empty())
        return;
    const std::size_t n = list.size();
    list.resize(n + ciecia.size());
    // from the end: every event moves up by the number of cuts before it and each cut leaves
    // room for its copy, so nothing is overwritten before it has moved
    std::size_t koniec = n; // the events [i, koniec) still to move
    for (std::size_t c = ciecia.size(); c-- > 0;) {
        const Ciecie &cut = ciecia[c];
        const std::size_t przesuniecie = c + 1; // the copies of this cut and those before it
        std::move_backward(list.begin() + std::ptrdiff_t(cut.i + 1),
                           list.begin() + std::ptrdiff_t(koniec),
                           list.begin() + std::ptrdiff_t(koniec + przesuniecie));
        R &e = list[cut.i];
        e.UstawFlage1(R::F1_StanJazdy, true);
        e.UstawFlage1(R::F1_Jazda, !cut.k);
        R kopia = e;
        kopia.UstawCzas(e.Czas() + kSekunda);
        for (std::size_t off = R::kOffsetFlagi1; off < R::kOffsetFlagi1 + 20; off += 4)
            kopia.zapisz(off, std::uint32_t(0));
        kopia.UstawFlage1(R::F1_StanJazdy, true);
        kopia.UstawFlage1(R::F1_Jazda, cut.k);
        list[cut.i + przesuniecie] = kopia;
        list[cut.i + c] = e;
        koniec = cut.i;
    }
}

} // namespace EV_PrzejazdyZdarzenia
