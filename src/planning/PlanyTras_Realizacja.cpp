/*
 * Turns vehicle rows into the route plan realisation: each row gets its calendar day, plan and
 * checkpoints, then the vehicle's events decide which checkpoints were visited and when.
 * ZbudujWiersze must run first, because Wyznacz works on the points it lays out. Wyznacz groups
 * neighbouring rows of one vehicle into a job, loads the events once per job and hands each row to
 * WyznaczRealizacje, which picks one of three methods by the plan and the options. Results are
 * collected in the points of each row. Afterwards the visited points are counted, a copy is kept,
 * the area filter is applied and the area rows are summed.
 */
#include "planning/PlanyTras_Realizacja.h"

#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/IndeksCacheE.h"
#include "events/UruchamiaczFloty.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/output/OpcjeExpImp_Konwersja.h"
#include "reporting/output/OptionRecord.h"
#include "tables/BXML_KalendTras.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace PlanyTras_Realizacja {

namespace {

// TDateTime counts days with the time as a fraction, so floor gives midnight of the same day.
TDateTime calyDzien(TDateTime t)
{
    return std::floor(t);
}

// A point of any other kind is treated as the transit between two checkpoints.
bool jestCheckpoint(const TRekPunktRealizacji &p)
{
    return p.Rodzaj == 1;
}

// An event can lie in several areas at once; its area slots are numbered from 1 to 4.
bool wObszarze(const TRekZdarzenie &z, std::int32_t obszar)
{
    for (int i = 1; i <= 4; ++i)
        if (z.Obszar(i) == obszar)
            return true;
    return false;
}

// A field added to the checkpoint record takes part in comparing points only once it is listed
// here.
bool rowneCheckpointy(const TRekBXML_Checkpoint &a, const TRekBXML_Checkpoint &b)
{
    return a.I_O == b.I_O && a.I_P == b.I_P && a.I_K == b.I_K && a.I_S == b.I_S && a.I_Z == b.I_Z
           && a.S_A == b.S_A && a.S_B == b.S_B && a.S_C == b.S_C && a.I_D == b.I_D;
}

// The summary of the events from..to (indexes) as a transit's distance and times.
void podsumujPrzejazd(TRekPunktRealizacji &t, ListaZdarzen &lista, int od, int do_,
                      const TPojazd &p, int zrodlo)
{
    // With an invalid index range the calculation is skipped and the transit takes its values from
    // the summary just reset, so callers need not check the indexes themselves.
    TRekEV_PodsumowanieOgolne s;
    EVObliczenia::ZerujPodsumowanie(s);
    if (od >= 0 && do_ >= od && do_ < int(lista.size())) {
        EVObliczenia::TOpcjeObliczen opcje;
        opcje.Zrodlo = zrodlo;
        opcje.Tryb = p.TP1;
        EVObliczenia::ObliczPodsumowanie(lista, od, do_, p.Ustawienia,
                                         lista[std::size_t(od)].Czas(),
                                         lista[std::size_t(do_)].Czas(), opcje, s);
    }
    t.Dystans = s.Dystans();
    t.CzasJazdy = s.CzasJazdy();
    // Whatever part of the period was not driving counts as time outside driving, so both times
    // together give the whole period.
    t.CzasPozaJazda = s.CzasOkresu() - s.CzasJazdy();
}

// The stay holds indexes into the event list, not times, so it must be used with the very list it
// was found in, unchanged since then.
TDateTime czasWejscia(const ListaZdarzen &lista, const TRekPobytObs &s)
{
    return lista[std::size_t(s.IndeksWejscia)].Czas();
}

// Requires a closed stay: while a stay is open its exit index is -1.
// WyznaczPobytyWZalozonychObszarach closes every stay before returning.
TDateTime czasWyjscia(const ListaZdarzen &lista, const TRekPobytObs &s)
{
    return lista[std::size_t(s.IndeksWyjscia)].Czas();
}

// Puts checkpoints back to their state before the computation, keeping the kind and the plan data.
// WyznaczDlaWTK adds to counts and times, so old values would otherwise be counted again. Transits
// are left as they are.
void zerujWynikiPunktow(TRekEkran &w)
{
    for (auto &p : w.Punkty) {
        if (!jestCheckpoint(p))
            continue;
        TRekPunktRealizacji n = InicjujPunkt();
        n.Rodzaj = p.Rodzaj;
        n.Checkpoint = p.Checkpoint;
        p = n;
    }
}

} // namespace

// Times and distances are compared exactly, without a tolerance.
bool operator==(const TRekPunktRealizacji &a, const TRekPunktRealizacji &b)
{
    return a.Rodzaj == b.Rodzaj && rowneCheckpointy(a.Checkpoint, b.Checkpoint)
           && a.IloscPobytow == b.IloscPobytow && a.CzasPobytow == b.CzasPobytow
           && a.Przyjazd == b.Przyjazd && a.Wyjazd == b.Wyjazd && a.WSzeregu == b.WSzeregu
           && a.Dystans == b.Dystans && a.CzasJazdy == b.CzasJazdy
           && a.CzasPozaJazda == b.CzasPozaJazda && a.NumerDnia == b.NumerDnia
           && a.IndeksPobytu == b.IndeksPobytu;
}

// Gives the blank point used for checkpoints and transits alike. The kind keeps its default, which
// is what makes an unchanged blank point a transit.
TRekPunktRealizacji InicjujPunkt()
{
    TRekPunktRealizacji p;
    p.Checkpoint.I_O = p.Checkpoint.I_P = p.Checkpoint.I_K = 0;
    p.Checkpoint.I_S = p.Checkpoint.I_Z = p.Checkpoint.I_D = 0;
    // -1 means no arrival or departure is known. ZbudujObszary tests for a negative arrival to
    // report a missing stay, so 0 would not do here.
    p.Przyjazd = -1;
    p.Wyjazd = -1;
    return p;
}

// The texts are names of form controls, so renaming a control on the form has to be followed here.
TOpcje TOpcje::ZFormularza(const velmo::OptionForm &f)
{
    TOpcje o;
    o.BrakKolej = f.przelacznik(QStringLiteral("rbBrakKolej"));
    o.Przejazdy = f.przelacznik(QStringLiteral("cbPrzejazdy"));
    o.TylkoNiewykonane = f.przelacznik(QStringLiteral("cbTylkoNiewykonane"));
    return o;
}

// --- building the rows --------------------------------------------------------------------------

void UsunPowtorzonePojazdy(ListaWierszy &wiersze)
{
    // Compares with the last kept row only, so it drops neighbouring repeats: vehicles 7, 7, 9, 7
    // become 7, 9, 7.
    ListaWierszy kept;
    kept.reserve(wiersze.size());
    for (auto &w : wiersze)
        if (kept.empty() || kept.back()->IdPojazdu != w->IdPojazdu)
            kept.push_back(std::move(w));
    wiersze = std::move(kept);
}

// Expands each vehicle row into one row per calendar entry from the first to the last day, both
// included. Entries are matched by SN and keep the calendar's order. A vehicle with three entries
// gives three rows; one without entries keeps a single row with plan 0.
void WierszeZKalendarza(ListaWierszy &wiersze, const TOBXML_KalendTras &kalendarz, TDateTime od,
                        TDateTime do_)
{
    const TDateTime pierwszy = calyDzien(od), ostatni = calyDzien(do_);
    ListaWierszy wynik;
    wynik.reserve(wiersze.size());
    for (auto &w : wiersze) {
        bool pierwszyWpis = true;
        // The first entry takes over the row object itself, so later entries need this copy as
        // their pattern; by then w is empty.
        const TRekEkran wzor = *w;
        for (const auto &k : kalendarz.Rekordy) {
            if (k->SN != wzor.SN)
                continue;
            const TDateTime dzien = calyDzien(k->DATA);
            if (dzien < pierwszy || dzien > ostatni)
                continue;
            std::unique_ptr<TRekEkran> r;
            if (pierwszyWpis) {
                r = std::move(w);
                pierwszyWpis = false;
            } else {
                r = std::make_unique<TRekEkran>(wzor);
            }
            r->XIDKalendarza = k->XID;
            r->DzienPlanu = dzien;
            r->IdPlanu = k->I_P1;
            wynik.push_back(std::move(r));
        }
        // No entry matched, so w still owns its row and can be moved to the result.
        if (pierwszyWpis) {
            w->XIDKalendarza = 0;
            w->DzienPlanu = 0;
            w->IdPlanu = 0;
            wynik.push_back(std::move(w));
        }
    }
    wiersze = std::move(wynik);
}

// Fills the row's plan fields and replaces its points with the plan's checkpoints in plan order. A
// row with plan id 0, or with an id not found in the table, becomes a "BRAK" row without points
// and with one day.
void WczytajPlanWiersza(TRekEkran &w, const TOBXML_PlanyTras &plany, TDateTime teraz)
{
    w.Punkty.clear();
    const TRekBXML_PlanTras *plan = w.IdPlanu != 0 ? plany.PlanWgXID(w.IdPlanu) : nullptr;
    if (!plan) {
        w.KolorNapisu = 0;
        w.KolorTla = velmo::kolorRGB(255, 255, 255);
        w.DataPlanu = teraz;
        w.NazwaPlanu = QStringLiteral("BRAK");
        // Clears an id that has no plan behind it, so later code sees the same 0 as for a row
        // without a calendar entry.
        w.IdPlanu = 0;
        w.BezCzasow = false;
        w.IloscDni = 1;
        return;
    }
    w.KolorNapisu = plan->I_KN;
    w.KolorTla = plan->I_KT;
    w.DataPlanu = plan->XDATA;
    w.NazwaPlanu = plan->NAZWA;
    w.BezCzasow = plan->I_KO;
    w.IloscDni = plan->I_LD;
    if (plan->Checkpointy)
        for (const auto &c : *plan->Checkpointy) {
            // Starting from the blank point gives each checkpoint the -1 arrival and departure
            // that the later steps rely on.
            TRekPunktRealizacji p = InicjujPunkt();
            p.Rodzaj = 1;
            p.Checkpoint = c;
            w.Punkty.push_back(p);
        }
}

// Puts a blank transit between each two neighbouring checkpoints: A, B, C become A, transit, B,
// transit, C. A second call changes nothing, since no two checkpoints are neighbours any more.
void WstawPrzejazdy(TRekEkran &w)
{
    std::vector<TRekPunktRealizacji> nowe;
    nowe.reserve(w.Punkty.size() * 2);
    for (std::size_t i = 0; i < w.Punkty.size(); ++i) {
        if (i > 0 && jestCheckpoint(w.Punkty[i - 1]) && jestCheckpoint(w.Punkty[i]))
            nowe.push_back(InicjujPunkt());
        nowe.push_back(w.Punkty[i]);
    }
    w.Punkty = std::move(nowe);
}

// The repeats must go before the calendar step, which itself makes several neighbouring rows of
// one vehicle, one per planned day. Removing repeats afterwards would leave just the first day.
void ZbudujWiersze(ListaWierszy &wiersze, const TOBXML_KalendTras &kalendarz,
                   const TOBXML_PlanyTras &plany, const TBudowa &b)
{
    UsunPowtorzonePojazdy(wiersze);
    WierszeZKalendarza(wiersze, kalendarz, b.Od, b.Do);
    // The computation in order fills the transits, so they are needed there regardless of the
    // option; without order they appear on request.
    const bool przejazdy = !b.Opcje.BrakKolej || b.Opcje.Przejazdy;
    for (auto &w : wiersze) {
        WczytajPlanWiersza(*w, plany, b.Teraz);
        if (przejazdy)
            WstawPrzejazdy(*w);
    }
}

// Loads both tables from the folder and, in automatic mode, also fetches changes from the server
// before building. The calendar range runs from 35 days before b.Teraz to 2 days after it.
void ZbudujWiersze(ListaWierszy &wiersze, const TBudowa &b)
{
    TOBXML_KalendTras kalendarz(nullptr, b.Folder);
    kalendarz.Wczytaj();
    if (b.Automatycznie)
        kalendarz.PobierzZmianyZSerwera(QString(), b.Teraz - 35, b.Teraz + 2);
    TOBXML_PlanyTras plany(nullptr, b.Folder);
    plany.Wczytaj();
    if (b.Automatycznie)
        plany.PobierzZmianyZSerwera(QString(), 0, 0);
    ZbudujWiersze(wiersze, kalendarz, plany, b);
}

// --- one row ------------------------------------------------------------------------------------

TDateTime MomentPlanu(const TRekEkran &w, std::int32_t m)
{
    // Plan times are minutes from midnight of the plan day and may pass 1440: 1500 means 01:00 on
    // the next day. The value -1 stands for no time, so callers check for it first.
    return calyDzien(w.DzienPlanu) + double(m) / 1440.0;
}

// The latest planned moment including tolerances. Arrival 1000 with tolerance 30 and departure
// 1020 with tolerance 15 give max(1030, 1035) = 1035, that is 17:15.
TDateTime KoniecPlanu(const TRekEkran &w)
{
    std::int32_t m = 0;
    for (const auto &p : w.Punkty) {
        if (!jestCheckpoint(p))
            continue;
        m = std::max({m, p.Checkpoint.I_K + p.Checkpoint.I_Z, p.Checkpoint.I_P + p.Checkpoint.I_S});
    }
    // Without any planned time the plan lasts until 23:59 of its day.
    if (m == 0)
        m = 1439;
    return MomentPlanu(w, m);
}

// Reads the days of the period widened by dodatkoweDni on both sides, then prepares the list for
// the computation. The period boundaries are inserted last, and only when the period has a start.
// Stays keep indexes into this list, so it has to be complete before they are searched.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn, int dodatkoweDni,
                      TDateTime od, TDateTime do_, ListaZdarzen &lista)
{
    lista.clear();
    EV_Odczyt::CzytajDniKoncowe(indeks, sn, velmo::dayNumber(od) - dodatkoweDni,
                                velmo::dayNumber(do_) + dodatkoweDni, lista);
    EVObliczenia::OznaczZmianyIdentyfikatorow(lista);
    EVObliczenia::PrzetworzWejsciaWirtualne(sn, lista);
    if (od > 0)
        EVObliczenia::WstawGraniceOkresu(lista, od, do_);
}

// Finds the stays in the areas of the row's checkpoints between od and do_, ordered by entry. The
// exit is the first event outside the area, so the time up to that event belongs to the stay. With
// plan area 5 and events in 5, 5, none, 5 the stays are events 0 to 2 and 3 to 3.
ListaPobytow WyznaczPobytyWZalozonychObszarach(const TRekEkran &w, const ListaZdarzen &lista,
                                               TDateTime od, TDateTime do_)
{
    std::vector<std::int32_t> obszary;
    for (const auto &p : w.Punkty)
        if (jestCheckpoint(p) && p.Checkpoint.I_O > 0)
            obszary.push_back(p.Checkpoint.I_O);
    // Sorting allows the binary search below, and removing repeats gives each area one slot in
    // ostatni even when several checkpoints share it.
    std::sort(obszary.begin(), obszary.end());
    obszary.erase(std::unique(obszary.begin(), obszary.end()), obszary.end());

    ListaPobytow pobyty;
    // per plan area: its last stay, -1 none
    std::vector<int> ostatni(obszary.size(), -1);
    std::vector<int> otwarte; // the open stays
    const auto zamknij = [&](auto keep) {
        std::erase_if(otwarte, [&](int s) {
            if (keep(s))
                return false;
            return true;
        });
    };
    bool koniec = false;
    for (int i = 0; i < int(lista.size()) && !koniec; ++i) {
        const TRekZdarzenie &z = lista[std::size_t(i)];
        const TDateTime t = z.Czas();
        if (t < od)
            continue;
        // The first event after the period closes whatever is open, so an exit time can lie past
        // do_.
        if (t > do_) {
            for (int s : otwarte)
                pobyty[std::size_t(s)].IndeksWyjscia = i;
            otwarte.clear();
            koniec = true;
            break;
        }
        std::int32_t ids[4];
        for (int k = 0; k < 4; ++k)
            ids[k] = z.Obszar(k + 1);
        for (int k = 0; k < 4; ++k) {
            const auto it = std::lower_bound(obszary.begin(), obszary.end(), ids[k]);
            if (ids[k] <= 0 || it == obszary.end() || *it != ids[k])
                continue;
            const std::size_t a = std::size_t(it - obszary.begin());
            // An area with an open stay gets no second one; this also covers an event naming the
            // same area in two slots.
            if (ostatni[a] >= 0 && pobyty[std::size_t(ostatni[a])].IndeksWyjscia < 0)
                continue; // still inside
            ostatni[a] = int(pobyty.size());
            pobyty.push_back({ids[k], i, -1});
            otwarte.push_back(ostatni[a]);
        }
        // Runs after the entries are opened; a stay just opened survives because its area is among
        // ids. The predicate also writes the exit index of the stays it lets go.
        zamknij([&](int s) {
            const std::int32_t a = pobyty[std::size_t(s)].IdObszaru;
            if (std::find(std::begin(ids), std::end(ids), a) != std::end(ids))
                return true;
            pobyty[std::size_t(s)].IndeksWyjscia = i;
            return false;
        });
    }
    // The events ended while the vehicle was still inside, so the last event serves as the exit.
    // With an empty list nothing is open and the index cannot become -1.
    for (int s : otwarte)
        pobyty[std::size_t(s)].IndeksWyjscia = int(lista.size()) - 1;
    return pobyty;
}

namespace {

// Picks the stay in the checkpoint's area whose times differ least from the plan, or -1 when there
// is none. For a plan of 08:00 to 09:00, a stay of 07:50 to 09:05 scores 15 minutes and one of
// 10:00 to 10:30 scores 210, so the first wins. On a tie the earlier stay is kept.
int najblizszyPobyt(const TRekEkran &w, const TRekBXML_Checkpoint &c, const ListaPobytow &pobyty,
                    const ListaZdarzen &lista)
{
    TDateTime a = 0, d = 0;
    // A weight of 0 switches off the side that has no planned time of its own, so its placeholder
    // moment 0 does not affect the score.
    double wa = 1, wd = 1;
    if (c.I_P == -1) {
        d = MomentPlanu(w, c.I_K);
        wa = 0;
    } else if (c.I_K == -1 || c.I_K == c.I_P) {
        a = MomentPlanu(w, c.I_P);
        wd = 0;
    } else {
        a = MomentPlanu(w, c.I_P);
        d = MomentPlanu(w, c.I_K);
    }
    double best = 99999999;
    int wynik = -1;
    for (int s = 0; s < int(pobyty.size()); ++s) {
        const TRekPobytObs &p = pobyty[std::size_t(s)];
        if (p.IdObszaru != c.I_O)
            continue;
        const double v = std::fabs(czasWejscia(lista, p) - a) * wa
                         + std::fabs(czasWyjscia(lista, p) - d) * wd;
        if (v < best) {
            best = v;
            wynik = s;
        }
    }
    return wynik;
}

} // namespace

// Matches each checkpoint with its nearest stay, then fills the transits between matched
// checkpoints and finally the day numbers. The transits depend on the stay indexes set in the
// first loop.
void WyznaczZKolejnoscia(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo)
{
    // The window runs from midnight of the plan day to midnight after the day on which the plan
    // ends. A plan ending at minute 1500 therefore covers two full days.
    const TDateTime od = calyDzien(w.DzienPlanu), do_ = calyDzien(KoniecPlanu(w)) + 1;
    const ListaPobytow pobyty = WyznaczPobytyWZalozonychObszarach(w, lista, od, do_);

    for (auto &e : w.Punkty) {
        if (!jestCheckpoint(e))
            continue;
        // The index refers to the local list of stays, which is gone after this method. Later code
        // can rely just on its sign: 0 or more means visited.
        e.IndeksPobytu = najblizszyPobyt(w, e.Checkpoint, pobyty, lista);
        if (e.IndeksPobytu >= 0) {
            const TRekPobytObs &s = pobyty[std::size_t(e.IndeksPobytu)];
            e.Przyjazd = czasWejscia(lista, s);
            e.Wyjazd = czasWyjscia(lista, s);
        }
    }

    const int n = int(w.Punkty.size());
    for (int t = 1; t < n; ++t) {
        TRekPunktRealizacji &tr = w.Punkty[std::size_t(t)];
        const TRekPunktRealizacji &prev = w.Punkty[std::size_t(t - 1)];
        if (jestCheckpoint(tr) || !jestCheckpoint(prev) || prev.IndeksPobytu < 0)
            continue;
        const int s = prev.IndeksPobytu;
        // The transit leads to the next checkpoint with a later stay, not simply to the
        // neighbouring one. With stays 0, none and 2 at A, B and C, the transit after A ends at C
        // and the one after B stays blank.
        int f = -1;
        for (int k = t; k < n; ++k)
            if (jestCheckpoint(w.Punkty[std::size_t(k)])
                && w.Punkty[std::size_t(k)].IndeksPobytu > s) {
                f = k;
                break;
            }
        if (f < 0)
            continue;
        const TRekPobytObs &ps = pobyty[std::size_t(s)];
        const TRekPobytObs &pf = pobyty[std::size_t(w.Punkty[std::size_t(f)].IndeksPobytu)];
        podsumujPrzejazd(tr, lista, ps.IndeksWyjscia, pf.IndeksWejscia, p, zrodlo);
        // On a transit these fields mean its start and end: leaving the previous area and entering
        // the next.
        tr.Przyjazd = czasWyjscia(lista, ps);
        tr.Wyjazd = czasWejscia(lista, pf);
        std::int32_t suma = 0;
        for (int k = t; k <= f; ++k) {
            const TRekPunktRealizacji &e = w.Punkty[std::size_t(k)];
            if (!jestCheckpoint(e) || e.IndeksPobytu < 0)
                continue;
            // One reached checkpoint without a planned distance makes the whole sum unknown, which
            // is written as 0 rather than as a partial sum.
            if (e.Checkpoint.I_D <= 0) {
                suma = 0;
                break;
            }
            suma += e.Checkpoint.I_D;
        }
        tr.Checkpoint.I_D = suma;
    }

    // Gives each point its day within the plan, counted from 0. A checkpoint takes the day of its
    // arrival, the following transit that of the departure: arrival 1380 and departure 1500 give
    // day 0 for the checkpoint and day 1 for the transit. Points without times carry on the last
    // known day.
    std::int32_t d = 0;
    for (auto &e : w.Punkty) {
        if (jestCheckpoint(e) && e.Checkpoint.I_P >= 0)
            d = e.Checkpoint.I_P / 1440;
        e.NumerDnia = d;
        if (jestCheckpoint(e) && e.Checkpoint.I_K >= 0)
            d = e.Checkpoint.I_K / 1440;
    }
}

// Counts stays and their time per checkpoint area from midnight to the plan's end, whatever the
// order of visits. Results are added to the point, so the points must be freshly built.
void WyznaczBezKolejnosci(TRekEkran &w, const ListaZdarzen &lista)
{
    const TDateTime s = calyDzien(w.DzienPlanu), e = KoniecPlanu(w);
    for (auto &p : w.Punkty) {
        if (!jestCheckpoint(p))
            continue;
        const std::int32_t obszar = p.Checkpoint.I_O;
        bool pierwsze = true, wewnatrz = false;
        const TRekZdarzenie *poprzednie = nullptr;
        for (const TRekZdarzenie &z : lista) {
            const TDateTime t = z.Czas();
            if (t < s)
                continue;
            // The first event past the plan's end still closes an open stay, adding the interval
            // up to it; the remaining events then change nothing.
            if (t > e) {
                if (wewnatrz && poprzednie)
                    p.CzasPobytow += t - poprzednie->Czas();
                wewnatrz = false;
                continue;
            }
            if (wObszarze(z, obszar)) {
                if (pierwsze) {
                    ++p.IloscPobytow;
                    // A vehicle inside at its first event of the window is taken to have been
                    // there since midnight. Events at 06:00 and 06:10 inside and 06:20 outside
                    // give one stay of 360 + 10 + 10 = 380 minutes.
                    p.CzasPobytow += t - s;
                    wewnatrz = true;
                } else if (wewnatrz) {
                    p.CzasPobytow += t - poprzednie->Czas();
                } else {
                    ++p.IloscPobytow;
                    wewnatrz = true;
                }
            } else if (wewnatrz) {
                p.CzasPobytow += t - poprzednie->Czas();
                wewnatrz = false;
            }
            pierwsze = false;
            poprzednie = &z;
        }
    }
}

// Handles plans without times: the visit is recognised by the order of areas instead of by the
// clock. The window covers the plan's number of days from midnight of the plan day.
void WyznaczDlaWTK(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo)
{
    zerujWynikiPunktow(w);
    const TDateTime od = calyDzien(w.DzienPlanu);
    const ListaPobytow pobyty
            = WyznaczPobytyWZalozonychObszarach(w, lista, od, od + double(w.IloscDni));

    // Positions of the checkpoints within the points, so that runs can be followed across the
    // transits lying between them.
    std::vector<int> cps;
    for (int i = 0; i < int(w.Punkty.size()); ++i)
        if (jestCheckpoint(w.Punkty[std::size_t(i)]))
            cps.push_back(i);

    // the longest run of consecutive stays in the areas of consecutive checkpoints
    int bestI = -1, bestC = -1, bestReach = -1;
    // Tries each stay against each checkpoint as a start and follows both while the areas agree.
    // For checkpoints A, B, C and stays A, B, A, B, C, stay 0 gives a run of two and stay 2 a run
    // of three, so the latter is chosen.
    for (int i = 0; i < int(pobyty.size()); ++i) {
        int reachI = -1, cI = -1;
        for (int c = 0; c < int(cps.size()); ++c) {
            int j = i, k = c;
            while (j < int(pobyty.size()) && k < int(cps.size())
                   && pobyty[std::size_t(j)].IdObszaru
                              == w.Punkty[std::size_t(cps[std::size_t(k)])].Checkpoint.I_O) {
                ++j;
                ++k;
            }
            const int reach = j - 1;
            if (j > i && reach > reachI) {
                reachI = reach;
                cI = c;
            }
        }
        // A run needs at least two stays, as a single match says nothing about order. Between
        // equally long runs the earlier one is kept.
        if (reachI > i && (bestI < 0 || reachI - i > bestReach - bestI)) {
            bestI = i;
            bestC = cI;
            bestReach = reachI;
        }
    }
    if (bestI >= 0)
        for (int j = bestI; j <= bestReach; ++j) {
            // The run is gapless on both sides, so the stay's offset from the run's start is also
            // the checkpoint's offset.
            TRekPunktRealizacji &e = w.Punkty[std::size_t(cps[std::size_t(bestC + j - bestI)])];
            e.WSzeregu = true;
            e.Przyjazd = czasWejscia(lista, pobyty[std::size_t(j)]);
            e.Wyjazd = czasWyjscia(lista, pobyty[std::size_t(j)]);
        }

    // Counts and times take in every stay in the area, also those outside the run; arrival and
    // departure come from the run alone.
    for (int c : cps) {
        TRekPunktRealizacji &e = w.Punkty[std::size_t(c)];
        for (const auto &s : pobyty)
            if (s.IdObszaru == e.Checkpoint.I_O) {
                ++e.IloscPobytow;
                e.CzasPobytow += czasWyjscia(lista, s) - czasWejscia(lista, s);
            }
    }

    // This method leaves IndeksPobytu unset, so the stay is found again by the exact times copied
    // from it above.
    const auto stayOf = [&](const TRekPunktRealizacji &e) -> const TRekPobytObs * {
        for (const auto &s : pobyty)
            if (czasWejscia(lista, s) == e.Przyjazd && czasWyjscia(lista, s) == e.Wyjazd)
                return &s;
        return nullptr;
    };
    // Fills a transit when the checkpoints on both sides belong to the run. Rows built without
    // transits pass through untouched.
    for (int i = 0; i + 2 < int(w.Punkty.size()); ++i) {
        const TRekPunktRealizacji &a = w.Punkty[std::size_t(i)];
        TRekPunktRealizacji &t = w.Punkty[std::size_t(i + 1)];
        const TRekPunktRealizacji &b = w.Punkty[std::size_t(i + 2)];
        if (!jestCheckpoint(a) || jestCheckpoint(t) || !jestCheckpoint(b) || !a.WSzeregu
            || !b.WSzeregu)
            continue;
        const TRekPobytObs *sa = stayOf(a), *sb = stayOf(b);
        if (!sa || !sb)
            continue;
        podsumujPrzejazd(t, lista, sa->IndeksWyjscia, sb->IndeksWejscia, p, zrodlo);
        t.Przyjazd = czasWyjscia(lista, *sa);
        t.Wyjazd = czasWejscia(lista, *sb);
        t.Checkpoint.I_D = b.Checkpoint.I_D;
    }
}

// A plan without times takes precedence over the options, since the other two methods need planned
// times to match stays or to find the plan's end.
void WyznaczRealizacje(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo,
                       const TOpcje &o)
{
    if (w.BezCzasow)
        WyznaczDlaWTK(w, lista, p, zrodlo);
    else if (o.BrakKolej)
        WyznaczBezKolejnosci(w, lista);
    else
        WyznaczZKolejnoscia(w, lista, p, zrodlo);
}

// --- after the computation ----------------------------------------------------------------------

void PoliczOdwiedzone(ListaWierszy &wiersze, const TOpcje &o)
{
    for (auto &w : wiersze) {
        const bool kolejnosc = !w->BezCzasow && !o.BrakKolej;
        w->IloscPunktow = int(w->Punkty.size());
        w->IloscOdwiedzonych = 0;
        // The computation in order records a visit in IndeksPobytu and leaves IloscPobytow alone,
        // hence the second condition.
        for (const auto &p : w->Punkty)
            if (p.IloscPobytow > 0 || (kolejnosc && jestCheckpoint(p) && p.IndeksPobytu >= 0))
                ++w->IloscOdwiedzonych;
    }
}

// Works by the number of stays, which is why Wyznacz calls it just for the computation without
// order.
void UsunOdwiedzone(ListaWierszy &wiersze)
{
    for (auto &w : wiersze)
        std::erase_if(w->Punkty, [](const TRekPunktRealizacji &p) { return p.IloscPobytow > 0; });
}

// Copies the rows themselves, not the pointers, so filtering one list leaves the other intact.
ListaWierszy KopiujWiersze(const ListaWierszy &wiersze)
{
    ListaWierszy kopia;
    kopia.reserve(wiersze.size());
    for (const auto &w : wiersze)
        kopia.push_back(std::make_unique<TRekEkran>(*w));
    return kopia;
}

// Keeps checkpoints of the chosen areas and drops transits, whose neighbours may be gone. An empty
// filter means no filtering. The filter must be sorted, as the binary search depends on it.
void FiltrujObszary(ListaWierszy &wiersze, const std::vector<std::int32_t> &filtr)
{
    if (filtr.empty())
        return;
    for (auto &w : wiersze)
        std::erase_if(w->Punkty, [&](const TRekPunktRealizacji &p) {
            return !jestCheckpoint(p)
                   || !std::binary_search(filtr.begin(), filtr.end(), p.Checkpoint.I_O);
        });
}

TNazwy TNazwy::ZCache(TOCacheDanychB *cache)
{
    TNazwy n;
    // The global cache is looked up at each call, not when the names are set up, so it may be
    // created later. A cache passed in must outlive the returned object.
    n.Pojazd = [cache](std::int32_t id) {
        TOCacheDanychB *c = cache ? cache : OCacheDanychB;
        return c ? c->NazwaPojazdu(id) : QString();
    };
    n.Obszar = [cache](std::int32_t id) {
        TOCacheDanychB *c = cache ? cache : OCacheDanychB;
        return c ? c->NazwaObszaruWgIdSrv(id) : QString();
    };
    return n;
}

// Produces the areas page: the details, a separator, the sums per area in order of first delay, a
// second separator and the grand total. Without any rows the separators and the total are still
// there.
std::vector<TRekWierszObszaru> ZbudujObszary(const ListaWierszy &wiersze, const TOpcje &o,
                                             const TNazwy &nazwy)
{
    std::vector<TRekWierszObszaru> szczegoly, sumy;
    TRekWierszObszaru razem;
    razem.Rodzaj = TRekWierszObszaru::SumaCalkowita;
    for (const auto &w : wiersze) {
        const bool kolejnosc = !w->BezCzasow && !o.BrakKolej;
        for (const auto &p : w->Punkty) {
            if (!jestCheckpoint(p))
                continue;
            const TRekBXML_Checkpoint &c = p.Checkpoint;
            TRekWierszObszaru r;
            r.Rodzaj = TRekWierszObszaru::Szczegoly;
            r.IdPojazdu = w->IdPojazdu;
            r.NazwaPojazdu = (nazwy.Pojazd ? nazwy.Pojazd(w->IdPojazdu) : QString()).left(40);
            r.IdObszaru = c.I_O;
            r.NazwaObszaru = (nazwy.Obszar ? nazwy.Obszar(c.I_O) : QString()).left(40);
            // Each way of computing marks a missing stay differently: in order by the arrival left
            // at -1, otherwise by a stay count of 0.
            r.BrakPobytu = kolejnosc ? p.Przyjazd < 0 : p.IloscPobytow == 0;
            if (!w->BezCzasow) {
                if (c.I_P != -1) {
                    // For an arrival left at -1 the difference is far below zero, so a missing
                    // stay adds no delay. With a plan of 08:00, tolerance 10 and arrival at 08:15
                    // the delay is 15 minutes and is marked as too large.
                    const TDateTime d = p.Przyjazd - MomentPlanu(*w, c.I_P);
                    if (d > 0) {
                        r.Spoznienie = d;
                        r.SpoznienieZaDuze = Robocze::RoznicaMinut(d) > c.I_S;
                    }
                }
                // A departure equal to the arrival is no separate time, the same rule as in
                // najblizszyPobyt.
                if (c.I_K != -1 && c.I_K != c.I_P) {
                    const TDateTime d = p.Wyjazd - MomentPlanu(*w, c.I_K);
                    if (d > 0) {
                        r.Opoznienie = d;
                        r.OpoznienieZaDuze = Robocze::RoznicaMinut(d) > c.I_Z;
                    }
                }
            }
            // An area gets its sum row at its first delay, so areas without delays have none.
            if (r.Spoznienie > 0 || r.Opoznienie > 0) {
                auto it = std::find_if(sumy.begin(), sumy.end(), [&](const TRekWierszObszaru &s) {
                    return s.IdObszaru == r.IdObszaru;
                });
                if (it == sumy.end()) {
                    TRekWierszObszaru s;
                    s.Rodzaj = TRekWierszObszaru::SumaObszaru;
                    s.IdObszaru = r.IdObszaru;
                    s.NazwaObszaru = r.NazwaObszaru;
                    sumy.push_back(s);
                    it = std::prev(sumy.end());
                }
                if (r.Spoznienie > 0)
                    it->Spoznienie += r.Spoznienie;
                if (r.Opoznienie > 0)
                    it->Opoznienie += r.Opoznienie;
            }
            if (r.Spoznienie > 0)
                razem.Spoznienie += r.Spoznienie;
            if (r.Opoznienie > 0)
                razem.Opoznienie += r.Opoznienie;
            szczegoly.push_back(std::move(r));
        }
    }
    std::vector<TRekWierszObszaru> wynik = std::move(szczegoly);
    TRekWierszObszaru sep;
    sep.Rodzaj = TRekWierszObszaru::SeparatorObszarow;
    wynik.push_back(sep);
    wynik.insert(wynik.end(), sumy.begin(), sumy.end());
    sep.Rodzaj = TRekWierszObszaru::SeparatorSumy;
    wynik.push_back(sep);
    wynik.push_back(razem);
    return wynik;
}

// Accepts 1 or 3 from the saved options and takes 2 for any other value, also when reading them
// throws, so the report can be computed without them.
int ZrodloDystansu()
{
    try {
        velmo::OperationReportOptions opcje;
        opcje.Wczytaj();
        const int z = opcje.ZrodloLicznika();
        return z == 1 || z == 3 ? z : 2;
    } catch (...) {
        return 2;
    }
}

// --- the whole computation ----------------------------------------------------------------------

TPojazd PojazdZCache(TOCacheDanychB *cache, std::int32_t idPojazdu, std::int32_t sn)
{
    TOCacheDanychB *c = cache ? cache : OCacheDanychB;
    TPojazd p;
    p.Ustawienia = EVObliczenia::TUstawieniaPojazdu::Odczytaj(c, sn);
    p.TP1 = c ? c->PojazdTP1(idPojazdu) : 0;
    return p;
}

// Computes the rows in place and returns the kept copy with the areas page. Rows of one vehicle
// should be neighbours; a vehicle split into separate runs has its events loaded once per run.
TWynik Wyznacz(ListaWierszy &wiersze, const TObliczenia &o, const TNazwy &nazwy)
{
    // the runs of consecutive rows of one vehicle: each is one job of the fleet runner
    struct TPrzebieg
    {
        int pierwszy = 0, ile = 0;
        std::int32_t sn = 0;
        TPojazd pojazd;
        std::vector<TRekEkran> wyniki;
    };
    std::vector<TPrzebieg> przebiegi;
    for (int i = 0; i < int(wiersze.size()); ++i) {
        const TRekEkran &w = *wiersze[std::size_t(i)];
        if (przebiegi.empty() || wiersze[std::size_t(i - 1)]->IdPojazdu != w.IdPojazdu) {
            TPrzebieg p;
            p.pierwszy = i;
            p.sn = w.SN;
            // The vehicle's settings are fetched here, before the runner starts, so the jobs do
            // not reach for the cache.
            p.pojazd = o.Pojazd ? o.Pojazd(w.IdPojazdu, w.SN)
                                : PojazdZCache(nullptr, w.IdPojazdu, w.SN);
            przebiegi.push_back(std::move(p));
        }
        ++przebiegi.back().ile;
    }

    const int wszystkie = int(wiersze.size());
    int gotowe = 0;
    const TRekEkran *ostatni = nullptr;
    UruchamiaczFloty::TParametry r;
    r.Liczba = int(przebiegi.size());
    r.Watki = o.Watki;
    r.Przerwij = o.Przerwij;
    // A job reads the shared rows but writes to the results of its own run, so jobs do not disturb
    // one another.
    r.Praca = [&](int i) {
        TPrzebieg &p = przebiegi[std::size_t(i)];
        ListaZdarzen lista;
        if (o.Zdarzenia)
            o.Zdarzenia(p.sn, lista);
        else if (o.Indeks)
            WczytajZdarzenia(*o.Indeks, p.sn, 2, o.Od, o.Do, lista);
        // The period is widened by 2 days when reading from the index; the one list then serves
        // every row of the run.
        p.wyniki.reserve(std::size_t(p.ile));
        for (int k = 0; k < p.ile; ++k) {
            TRekEkran w = *wiersze[std::size_t(p.pierwszy + k)];
            WyznaczRealizacje(w, lista, p.pojazd, o.Zrodlo, o.Opcje);
            p.wyniki.push_back(std::move(w));
        }
    };
    // Moves a finished run into the rows and advances the progress. The counters have no lock, so
    // this and Postep rely on not being called at the same time. A run that is not delivered here
    // leaves its rows as they were built.
    r.Wstaw = [&](int i) {
        TPrzebieg &p = przebiegi[std::size_t(i)];
        for (int k = 0; k < p.ile; ++k)
            *wiersze[std::size_t(p.pierwszy + k)] = std::move(p.wyniki[std::size_t(k)]);
        p.wyniki.clear();
        gotowe += p.ile;
        if (p.ile > 0)
            ostatni = wiersze[std::size_t(p.pierwszy + p.ile - 1)].get();
    };
    r.Postep = [&](int) {
        if (o.Postep)
            o.Postep(gotowe, wszystkie, ostatni);
    };
    UruchamiaczFloty::Uruchom(r);

    PoliczOdwiedzone(wiersze, o.Opcje);
    if (o.Opcje.BrakKolej && o.Opcje.TylkoNiewykonane)
        UsunOdwiedzone(wiersze);
    TWynik wynik;
    // Taken after the computation but before the filter, so another filter can be applied to the
    // full result without reading events again.
    wynik.Kopia = KopiujWiersze(wiersze);
    if (!o.Filtr.empty())
        FiltrujObszary(wiersze, o.Filtr);
    // Built last, so the page and its sums cover just the checkpoints left by the filter.
    wynik.Obszary = ZbudujObszary(wiersze, o.Opcje, nazwy);
    return wynik;
}

void ZapiszOpcjeDoEksportu(const velmo::OptionForm &kontrolki, TOBXML_OpcjeExpImp &tabela)
{
    OpcjeExpImp_Konwersja::ZapiszOpcjePlanyTras(kontrolki, tabela);
}

} // namespace PlanyTras_Realizacja
