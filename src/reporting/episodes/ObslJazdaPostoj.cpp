/*
 * Cuts the caller's position list into episodes in Epizody, by one of two computations, and lets
 * callers look up the episode around a position index. The lookups answer for whichever
 * computation ran last and rely on its index order. Episodes keep pointers into the caller's
 * vector, so that vector must stay alive and unmoved for as long as episodes or durations are
 * read. The clock is shared by all objects and serves just for a stop still open at the end of the
 * list.
 */
#include "reporting/episodes/ObslJazdaPostoj.h"

#include "core/RoboczeDaty.h"
#include "events/PomoceEVZdarzenieStare.h"

#include <utility>

namespace {

std::function<TDateTime()> &zegar()
{
    // Empty until ustawZegar fills it, and setting an empty function brings velmo::now() back.
    static std::function<TDateTime()> z;
    return z;
}

TDateTime teraz()
{
    return zegar() ? zegar()() : velmo::now();
}

bool zaplon(const TRekZdarzenieStare &r)
{
    return PomoceEV::StanZdarzeniaBit0(r);
}

} // namespace

TOObslJazdaPostoj::TOObslJazdaPostoj(QObject *parent)
    : QObject(parent)
{}

void TOObslJazdaPostoj::ustawZegar(std::function<TDateTime()> z)
{
    zegar() = std::move(z);
}

void TOObslJazdaPostoj::WyznaczPostoje(int progPredkosci, int minCzas, bool tylkoZaplon)
{
    Epizody.clear();
    if (!Pozycje)
        return;
    const std::vector<TRekZdarzenieStare> &p = *Pozycje;
    const int n = int(p.size());
    int pierwszy = -1, ostatni = -1; // the open group, -1 = none
    // The time runs to the last standing position, not to the moving one that ended the group.
    const auto kwalifikuje = [&]() {
        for (int k = pierwszy; k <= ostatni; ++k)
            if (!zaplon(p[std::size_t(k)]))
                return true;
        return Robocze::RoznicaMinut(p[std::size_t(ostatni)].Czas() - p[std::size_t(pierwszy)].Czas())
               >= minCzas;
    };
    const auto dodaj = [&](bool otwarty) {
        TRekOdcinek e;
        e.PierwszaPozycja = &p[std::size_t(pierwszy)];
        e.OstatniaPozycja = &p[std::size_t(ostatni)];
        e.PierwszyIndeks = pierwszy;
        e.OstatniIndeks = ostatni;
        e.Otwarty = otwarty ? 1 : 0;
        Epizody.push_back(e);
    };
    for (int i = 0; i < n; ++i) {
        const TRekZdarzenieStare &r = p[std::size_t(i)];
        bool stoi;
        // With tylkoZaplon neither counter nor speed matters. Otherwise the counter is tested
        // first and ends a group even with the ignition off: from a start at 1000, 21000 can still
        // join, 21001 cannot.
        if (tylkoZaplon) {
            stoi = !zaplon(r);
        } else if (pierwszy >= 0
                   && std::int64_t(r.DS2()) - p[std::size_t(pierwszy)].DS2() > 20000) {
            // a stop never takes more than 20 km of the counter: a slow drive is no stop
            stoi = false;
        } else if (!zaplon(r)) {
            stoi = true;
        } else {
            // The first position has no predecessor, so its speed alone decides.
            stoi = r.Predkosc() <= progPredkosci
                   && (i == 0 || PomoceEV::OdlegloscZdarzen(p[std::size_t(i - 1)], r) < 150);
        }
        if (stoi) {
            if (pierwszy < 0)
                pierwszy = i;
            ostatni = i;
        } else if (pierwszy >= 0) {
            if (kwalifikuje())
                dodaj(false);
            pierwszy = ostatni = -1;
        }
    }
    // No moving position closed this group, so it is marked open and CzasPostoju counts it up to
    // the clock; minCzas is still judged on recorded times.
    if (pierwszy >= 0 && kwalifikuje())
        dodaj(true);
}

void TOObslJazdaPostoj::WyznaczOdcinki()
{
    Epizody.clear();
    if (!Pozycje || Pozycje->size() < 2)
        return;
    const std::vector<TRekZdarzenieStare> &p = *Pozycje;
    const auto rodzaj = [](const TRekZdarzenieStare &r) {
        return !zaplon(r) ? 0 : r.Predkosc() > 0 ? 2 : 1;
    };
    const auto ustawOstatni = [&](TRekOdcinek &e, int i) {
        e.OstatniIndeks = i;
        e.OstatniaPozycja = &p[std::size_t(i)];
    };
    const auto nowy = [&](int i) {
        TRekOdcinek e;
        e.PierwszyIndeks = e.OstatniIndeks = i;
        e.PierwszaPozycja = e.OstatniaPozycja = &p[std::size_t(i)];
        e.Rodzaj = rodzaj(p[std::size_t(i)]);
        Epizody.push_back(e);
    };
    nowy(0);
    // Neighbours share their boundary position: kinds 0, 0, 2, 2 give segments 0-2 and 2-3.
    for (int i = 1; i < int(p.size()); ++i) {
        // a segment ends on the first position of the next one
        ustawOstatni(Epizody.back(), i);
        if (rodzaj(p[std::size_t(i)]) != Epizody.back().Rodzaj)
            nowy(i);
    }
    // Going left to right, a chain of short segments takes the kind of the last long one before
    // it; the first segment keeps its own kind.
    for (std::size_t k = 1; k < Epizody.size(); ++k) {
        TRekOdcinek &e = Epizody[k];
        if (Robocze::RoznicaSekund(true, e.OstatniaPozycja->Czas() - e.PierwszaPozycja->Czas()) < 60)
            e.Rodzaj = Epizody[k - 1].Rodzaj;
    }
    // After an erase k stays put, so a run of equal kinds folds into one. It runs before the
    // counter test, which needs whole segments, and again after it, because a changed kind can
    // match its neighbours.
    const auto scal = [&]() {
        std::size_t k = 0;
        while (k + 1 < Epizody.size()) {
            if (Epizody[k + 1].Rodzaj == Epizody[k].Rodzaj) {
                ustawOstatni(Epizody[k], Epizody[k + 1].OstatniIndeks);
                Epizody.erase(Epizody.begin() + std::ptrdiff_t(k + 1));
            } else {
                ++k;
            }
        }
    };
    scal();
    for (TRekOdcinek &e : Epizody) {
        if (e.Rodzaj != 1)
            continue;
        // The counter is read two positions inside each end: indices 10 to 20 compare 18 with 12.
        // A segment over 10 to 11 is too short for that and uses its ends.
        int a = e.OstatniIndeks - 2;
        if (a < e.PierwszyIndeks)
            a = e.OstatniIndeks;
        int b = e.PierwszyIndeks + 2;
        if (b > e.OstatniIndeks)
            b = e.PierwszyIndeks;
        if (std::int64_t(p[std::size_t(a)].DS2()) - p[std::size_t(b)].DS2() >= 1000)
            e.Rodzaj = 2;
    }
    scal();
}

// Where two segments share a boundary index, the earlier one is returned.
const TRekOdcinek *TOObslJazdaPostoj::epizodIndeksu(int indeks) const
{
    for (const TRekOdcinek &e : Epizody) {
        if (e.PierwszyIndeks > indeks)
            return nullptr;
        if (indeks <= e.OstatniIndeks)
            return &e;
    }
    return nullptr;
}

bool TOObslJazdaPostoj::CzyPostoj(int indeks) const
{
    return epizodIndeksu(indeks) != nullptr;
}

// On a miss czas is left untouched.
bool TOObslJazdaPostoj::CzasPostoju(int indeks, TDateTime &czas) const
{
    const TRekOdcinek *e = epizodIndeksu(indeks);
    if (!e)
        return false;
    czas = (e->Otwarty ? teraz() : e->OstatniaPozycja->Czas()) - e->PierwszaPozycja->Czas();
    return true;
}
