/*
 * Turns the report's settings and time-ordered events into the rows of its period pages.
 * PrzelacznikiZOpcji supplies the switches that Oblicznik binds into a summary function, in the
 * form WyznaczDzienne and WyznaczSumy take and pass on to the operation report's rules.
 * WyznaczPobytyWObszarach works alone: it collects raw entries in one pass, sorts them, puts
 * headers between them and fetches their notes last. PrzeliczStrony knows none of these functions;
 * it runs the callbacks it is given in a fixed order and stops when asked to.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"

#include "agriculture/ExcLog.h"
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "reporting/common/CacheUwag.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Qarn_ROgRol_Strony {

namespace {

using R = TRekZdarzenie;

// The field may sit in a different slot from one event to the next, so all four are searched; a
// field moving from slot 1 to slot 3 still counts as the same visit.
bool strPoleWSlotach(const R &r, std::int32_t id)
{
    for (int k = 1; k <= 4; ++k)
        if (r.Obszar(k) == id)
            return true;
    return false;
}

} // namespace

Qarn_EVObliczenia::TPrzelaczniki PrzelacznikiZOpcji(const TRekOpcjeRolnictwo &o)
{
    Qarn_EVObliczenia::TPrzelaczniki p;
    // The first option says what to include, the other three what to leave out. The switches have
    // the same sense as their options, so none is negated.
    p.UwzgledniajBrakiLicznika = o.przelacznik(TRekOpcjeRolnictwo::UwzgledniajBrakiLKM);
    p.BezSkokowLicznika = o.przelacznik(TRekOpcjeRolnictwo::NieUwzgledniajSkokowLKM);
    p.BezSkokowLicznikaPaliwa = o.przelacznik(TRekOpcjeRolnictwo::NieUwzgledniajSkokowLPal);
    p.BezRecznychKorekt = o.przelacznik(TRekOpcjeRolnictwo::NieUwzgledniajKorLKM);
    return p;
}

EV_ROgol_Dzienne::TObliczZakres Oblicznik(const Qarn_EVObliczenia::Zdarzenia &zdarzenia,
                                          const TUstawieniaPodsumowan &u)
{
    // The events are captured by reference and the settings by copy. The event list, and the lists
    // and names the settings point to, must outlive the returned function.
    return [&zdarzenia, u](int first, int last, TRekEV_PodsumowanieOgolne &wynik) {
        TGRekEV_PodsumowanieOgolne s;
        Qarn_EVObliczenia::ZerujPodsumowanie(s);
        Qarn_EVObliczenia::ObliczPodsumowanie(u.Wejscia, u.Przyrzady, zdarzenia, u.Nazwy,
                                              u.Przelaczniki, u.TP1, u.Zrodlo, s, first, last);
        // Copies only the shared base part of the farm summary, so the farm-only figures end here.
        wynik = static_cast<const TRekEV_PodsumowanieOgolne &>(s);
    };
}

// Expects rows in ascending time. Minutes count whole at the end: with an end of 10:30:20 a row at
// 10:30:45 is still in, one at 10:31:00 is not. An empty list gives first 0 and last -1, a range
// that PrzeliczStrony turns down.
void WyznaczZakresWierszy(const std::vector<TRekWierszSzczegolow *> &wiersze, TDateTime end,
                          TDateTime start, int &first, int &last)
{
    const int n = static_cast<int>(wiersze.size());
    // the end of the end's minute: its whole minutes with 59.999 s
    const double minuty = std::floor(end * 1440.0 + 1e-7);
    // The 1e-7 above lifts a whole minute stored a hair too low as a fraction of a day; without it
    // floor would fall back to the minute before.
    const TDateTime granica = (minuty * 60.0 + 59.999) / 86400.0;
    int f = -1;
    for (int i = 0; i < n; ++i) {
        if (wiersze[size_t(i)]->Czas >= start) {
            f = i;
            break;
        }
    }
    if (f < 0) {
        first = 0;
        last = n - 1;
        return;
    }
    first = f;
    for (int i = n - 1; i >= f; --i) {
        if (wiersze[size_t(i)]->Czas <= granica) {
            last = i;
            return;
        }
    }
}

void WyznaczDzienne(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end, TDateTime start,
                    const EV_ROgol_Dzienne::TObliczZakres &oblicz, EV_ROgol_Dzienne::ListaDni &dni)
{
    // The namespace is needed: this is the operation report's function of the same name, not a
    // call to itself.
    EV_ROgol_Dzienne::WyznaczDzienne(zdarzenia, end, start, oblicz, dni);
}

void WyznaczSumy(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end, TDateTime start,
                 const EV_ROgol_Sumy::TGrupowanie &grupowanie,
                 const EV_ROgol_Dzienne::TObliczZakres &oblicz, const EV_ROgol_Sumy::TNazwy &nazwy,
                 EV_ROgol_Sumy::ListaGrup &grupy)
{
    // The operation report's order (by field name, identifier name, period, home country) puts
    // the first ticked split first, which is the farm page's order; with no split ticked there
    // is one group.
    EV_ROgol_Sumy::WyznaczSumy(zdarzenia, end, start, grupowanie, oblicz, nazwy, grupy);
}

// Needs events in ascending time, as both loops stop at the first one past the end. Entries gather
// in a local list, so an exception before the sort leaves the result empty; a later one leaves the
// rows moved so far. Either way the notes step still runs on what there is.
void WyznaczPobytyWObszarach(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end,
                             TDateTime start, const TParametryPobytow &p, ListaPobytow &wiersze)
{
    wiersze.clear();
    try {
        const int n = static_cast<int>(zdarzenia.size());
        ListaPobytow wpisy;
        const R *poprzednie = nullptr;
        auto licznik = [&p](const R &r) {
            return p.Licznik ? p.Licznik(r) : r.Licznik2();
        };
        for (int i = 0; i < n; ++i) {
            const R &e = zdarzenia[size_t(i)];
            // Events before the start are skipped without becoming the previous event, so a visit
            // already under way begins at the first event inside the period.
            if (e.Czas() < start)
                continue;
            if (e.Czas() > end)
                break;
            for (int k = 1; k <= 4; ++k) {
                const std::int32_t id = e.Obszar(k);
                if (id <= 0)
                    continue;
                // A visit opens only when the event before did not have this field. Later events
                // of the same visit fail this test and add no second entry.
                if (!poprzednie || !strPoleWSlotach(*poprzednie, id)) {
                    int koniec = i;
                    for (int j = i + 1; j < n; ++j) {
                        const R &x = zdarzenia[size_t(j)];
                        if (x.Czas() > end)
                            break;
                        // Set before the field test, so the first event outside the field closes
                        // the visit. With events at 10:00 and 10:05 in the field and one at 10:10
                        // outside it, the visit lasts 10 minutes. An event with no successor in
                        // the period gives a duration of 0.
                        koniec = j;
                        if (!strPoleWSlotach(x, id))
                            break;
                    }
                    auto w = std::make_unique<TRekRolPodsObszar>();
                    w->Rodzaj = PolePobyt;
                    w->IdPola = id;
                    w->Czas = e.Czas();
                    w->CzasTrwania = zdarzenia[size_t(koniec)].Czas() - e.Czas();
                    w->Licznik = licznik(e);
                    w->Numer = 1;
                    std::int32_t min = 0, max = 0;
                    if (p.ParametryPola && p.ParametryPola(id, min, max)) {
                        const std::int64_t minuty = Robocze::RoznicaMinut(w->CzasTrwania);
                        // The broken limit itself is stored, not the difference: a 3 minute visit
                        // against a minimum of 5 gives ZaKrotko 5. A stay equal to a limit breaks
                        // neither.
                        if (min > 0 && minuty < min)
                            w->ZaKrotko = min;
                        if (max > 0 && minuty > max)
                            w->ZaDlugo = max;
                    }
                    wpisy.push_back(std::move(w));
                }
                if (p.KodyTerminala && e.KodZdarzenia() > 0) {
                    auto w = std::make_unique<TRekRolPodsObszar>();
                    w->Rodzaj = PoleKod;
                    w->IdPola = id;
                    w->Czas = e.Czas();
                    w->Licznik = licznik(e);
                    w->Numer = 1;
                    if (p.NazwaZdarzenia)
                        w->NazwaKodu = p.NazwaZdarzenia(e.KodZdarzenia());
                    w->TekstKodu = velmo::fromCp1250(e.TekstZdarzenia());
                    wpisy.push_back(std::move(w));
                }
            }
            poprzednie = &e;
        }

        // Grouping by field is what lets one pass place the headers. The stable sort keeps a visit
        // ahead of a code from the same event, because the visit was added first.
        std::stable_sort(wpisy.begin(), wpisy.end(), [](const auto &a, const auto &b) {
            if (a->IdPola != b->IdPola)
                return a->IdPola < b->IdPola;
            return a->Czas > b->Czas;
        });

        // a header before the first kept entry of each farm field; the visits numbered in order
        std::int32_t pole = 0;
        bool jestPole = false;
        TRekRolPodsObszar *naglowek = nullptr;
        for (auto &w : wpisy) {
            // Identifiers here are above 0, so the starting 0 always differs from the first
            // entry's. For an area that is no farm field the header stays null and its entries are
            // dropped below.
            if (w->IdPola != pole || !naglowek) {
                pole = w->IdPola;
                jestPole = p.JestPolem && p.JestPolem(pole);
                naglowek = nullptr;
                if (jestPole) {
                    // The copy gives the header the time and counter of its first entry, which is
                    // the latest one. Number and duration are reset because they are then counted
                    // up from the visits.
                    auto h = std::make_unique<TRekRolPodsObszar>(*w);
                    h->Rodzaj = PoleNaglowek;
                    h->NazwaPola = p.NazwaPola ? p.NazwaPola(pole) : QString();
                    h->TekstPola = p.TekstPola ? p.TekstPola(pole) : QString();
                    h->Numer = 0;
                    h->CzasTrwania = 0;
                    wiersze.push_back(std::move(h));
                    // The plain pointer stays valid while the list grows, since growth moves the
                    // unique_ptr and not the record it owns.
                    naglowek = wiersze.back().get();
                }
            }
            if (!jestPole)
                continue;
            if (w->Rodzaj == PolePobyt) {
                // Entries run from the latest back, so the latest visit gets number 1, and the
                // header ends up holding the number of visits.
                w->Numer = ++naglowek->Numer;
                naglowek->CzasTrwania += w->CzasTrwania;
            }
            wiersze.push_back(std::move(w));
        }
    } catch (const std::exception &ex) {
        Qarn_ExcLog::ZapiszWyjatek(p.FolderLogu, QStringLiteral("Excn.log"), ex);
    }

    TOCacheUwag *uwagi = p.Uwagi ? p.Uwagi : OCacheUwag;
    if (!uwagi)
        return;
    for (auto &w : wiersze) {
        // A header and its first entry share a time, so the kind in the sub-key keeps their notes
        // apart: for field 12 the header asks with 10000012 and the visit with 20000012.
        const TOCacheUwag::Wynik u = uwagi->PobierzUwage(kRodzajUwagPol, p.SN, w->Czas, KodUwagi(*w));
        w->Uwaga = u.tekst;
        w->KolorNapisuUwagi = u.kolorNapisu;
        w->KolorTlaUwagi = u.kolorTla;
    }
}

int PrzeliczStrony(int first, int last, int rowCount, const TKrokiStron &kroki,
                   const std::function<bool()> &przerwano, const std::function<void()> &krok)
{
    // A range of one row (first equal to last) also counts as nothing to do and gives 0, the same
    // result as a finished run.
    if (first >= last || first < 0 || last < 0 || first >= rowCount || last >= rowCount)
        return 0;
    if (przerwano && przerwano())
        return 1;
    // Pointers are listed so that the callbacks are not copied. An empty step is passed over but
    // still asks for the cancel and advances the progress.
    for (const auto *k : {&kroki.Pobyty, &kroki.Okresy, &kroki.Sumy, &kroki.Dzienne,
                          &kroki.Komunikator}) {
        if (*k)
            (*k)();
        // Asked after the last step too, so a run whose steps have all finished can still return
        // 1.
        if (przerwano && przerwano())
            return 1;
        if (krok)
            krok();
    }
    return 0;
}

} // namespace Qarn_ROgRol_Strony
