/*
 * Splits each stay on a field by the implement periods found in it, has the coverage of the
 * resulting stays calculated, and puts the list back in order. The list is flat: a header is
 * followed by its stays up to the next header, and the regrouping helpers rely on that. The first
 * period reuses the stay itself, later ones become copies held apart until the request is over.
 * Results go into the stays through borrowed pointers, so the stays in the request must stay alive
 * until the answer is read. Insertion, removal, sorting and header totals then follow in that
 * order.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoPrzyrzady.h"

#include "agriculture/ExcLog.h"
#include "core/RoboczeDaty.h"

#include <QStringList>

#include <algorithm>
#include <exception>
#include <memory>

namespace Qarn_ROgRol_Przyrzady {

using Qarn_ROgRol_Strony::PoleNaglowek;
using Qarn_ROgRol_Strony::PolePobyt;

namespace {

// Both fields must match, because a component (kind 1) is named by its id and stays in the list
// whatever its input mark.
bool przyrzadyNiezdefiniowany(const TRekRolPodsObszar &r)
{
    return r.RodzajPrzyrzadu == 0 && r.RodzajWejscia == 2;
}

// The per-hectare block, the totals, the coverage figures and the request integers to zero;
// the stay's summary, name and width are set by its periods.
void przyrzadyZerujWyniki(TRekRolPodsumowanie &r)
{
    // Figures of an earlier run would otherwise remain when the request brings no answer. The
    // caller sets JestWynik and the two field areas again right after.
    r.JestWynik = 0;
    r.DystansNaHa = r.PaliwoCANNaHa = r.SrednieCANNaHa = r.PaliwoNaHa = r.SrednieNaHa = 0;
    r.Efektywnosc = r.Zapas = 0;
    r.PowBrutto = r.PowNetto = r.PowPrzyrzadu = 0;
    r.Wyliczone = 0;
    r.PowPokryta = r.ProcentBez = r.ProcentZ = r.Dystans = 0;
    r.Sumy = TSumyPolaPokrycia();
    r.A = r.B = 0;
}

Qarn_LiczPokrycie::TPobytPokrycia przyrzadyWidok(TRekRolPodsObszar *r, std::int32_t idPojazdu)
{
    Qarn_LiczPokrycie::TPobytPokrycia p;
    p.Ruch = r->Ruch;
    p.IdPola = r->IdPola;
    p.Czas = r->Czas;
    p.CzasTrwania = r->CzasTrwania;
    p.IdPojazdu = idPojazdu;
    // Points into the stay itself, so the answer lands there without copying back. The stay is
    // held by a unique_ptr, so moving list entries about does not change its address.
    p.Wynik = &r->Rol;
    return p;
}

} // namespace

// Lists the masked bits counted from 1: bits 1011 with mask 0011 leave the lowest two and give
// "[1,2]". With none left it reads "[0]".
QString NazwaNiezdefiniowanego(std::int32_t bity, std::int32_t maska)
{
    QStringList numery;
    for (int b = 0; b < 12; ++b)
        if ((bity & maska) & (1 << b))
            numery << QString::number(b + 1);
    return QStringLiteral("Niezdefiniowane [")
           + (numery.isEmpty() ? QStringLiteral("0") : numery.join(QLatin1Char(',')))
           + QLatin1Char(']');
}

bool PorownajKoniecPola(const TRekRolPodsObszar *a, const TRekRolPodsObszar *b)
{
    const TDateTime ka = a->Czas + a->CzasTrwania, kb = b->Czas + b->CzasTrwania;
    // The field id decides only between equal end times; two equal stays compare false both ways,
    // as a sort requires.
    if (ka != kb)
        return ka < kb;
    return a->IdPola < b->IdPola;
}

void UporzadkujGrupy(ListaPobytow &pobyty)
{
    // Comparing stays by start and anything else as equal is no ordering a sort may rely on;
    // only the stays move, among the places stays held, and other records stay where they are.
    // A group whose stays are in order already is left as it is (the stable sort would keep it).
    std::size_t i = 0;
    std::vector<std::size_t> miejsca;
    std::vector<std::unique_ptr<TRekRolPodsObszar>> stays;
    while (i < pobyty.size()) {
        if (pobyty[i]->Rodzaj != PoleNaglowek) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        miejsca.clear();
        bool wKolejnosci = true;
        for (; j < pobyty.size() && pobyty[j]->Rodzaj != PoleNaglowek; ++j)
            if (pobyty[j]->Rodzaj == PolePobyt) {
                // Each stay is compared with the last stay noted, not with its neighbour, as other
                // records may lie between them.
                if (!miejsca.empty() && pobyty[j]->Czas < pobyty[miejsca.back()]->Czas)
                    wKolejnosci = false;
                miejsca.push_back(j);
            }
        if (wKolejnosci) {
            i = j;
            continue;
        }
        stays.clear();
        stays.reserve(miejsca.size());
        // Moving leaves null pointers at these places until they are refilled below, so nothing
        // may read the group in between.
        for (std::size_t m : miejsca)
            stays.push_back(std::move(pobyty[m]));
        std::stable_sort(stays.begin(), stays.end(),
                         [](const auto &a, const auto &b) { return a->Czas < b->Czas; });
        // The places were noted in rising order, so with places 3, 5 and 6 the earliest stay goes
        // to 3 and the latest to 6, while record 4 is untouched.
        for (std::size_t k = 0; k < miejsca.size(); ++k)
            pobyty[miejsca[k]] = std::move(stays[k]);
        i = j;
    }
}

void UsunPusteNaglowki(ListaPobytow &pobyty)
{
    ListaPobytow wynik;
    wynik.reserve(pobyty.size());
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        if (pobyty[i]->Rodzaj == PoleNaglowek) {
            bool maPobyt = false;
            // Looks only at records behind the header, which have not been moved out yet and so
            // are not null. Records of other kinds do not keep a header, though they themselves
            // stay in the list.
            for (std::size_t j = i + 1; j < pobyty.size() && pobyty[j]->Rodzaj != PoleNaglowek; ++j)
                if (pobyty[j]->Rodzaj == PolePobyt) {
                    maPobyt = true;
                    break;
                }
            if (!maPobyt)
                continue;
        }
        wynik.push_back(std::move(pobyty[i]));
    }
    pobyty = std::move(wynik);
}

void PodsumujNaglowki(ListaPobytow &pobyty)
{
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        if (pobyty[i]->Rodzaj != PoleNaglowek)
            continue;
        std::int32_t n = 0;
        TDateTime czas = 0;
        for (std::size_t j = i + 1; j < pobyty.size() && pobyty[j]->Rodzaj != PoleNaglowek; ++j)
            if (pobyty[j]->Rodzaj == PolePobyt) {
                ++n;
                czas += pobyty[j]->CzasTrwania;
            }
        // A header without stays keeps its former number and time.
        if (n > 0)
            pobyty[i]->Numer = n;
        if (czas > 0)
            pobyty[i]->CzasTrwania = czas;
    }
}

int ObliczPracePrzyrzadow(ListaPobytow &pobyty, const TKontekstPrzyrzadow &k)
{
    // Also the result when something is thrown before the request is made.
    int status = Qarn_LiczPokrycie::kStatusNicDoWyslania;
    bool zmiana = false;
    // Declared outside the first try block, so copies made before an exception still reach the
    // list in the finishing steps.
    ListaPobytow nowe;
    try {
        std::vector<TRekRolPodsObszar *> doPokrycia;
        Qarn_EVObliczenia::ListaOkresow okresy;
        // Runs from the back because a stay may be erased on the way: that shifts only records
        // already visited.
        for (std::size_t idx = pobyty.size(); idx-- > 0;) {
            TRekRolPodsObszar *s = pobyty[idx].get();
            if (s->Rodzaj != PolePobyt)
                continue;
            const std::optional<TPolePrzyrzadow> pole
                    = k.ZnajdzPole ? k.ZnajdzPole(s->IdPola) : std::nullopt;
            // A stay on an unknown field is left as it is and takes no part in the request.
            if (!pole)
                continue;
            przyrzadyZerujWyniki(s->Rol);
            s->Rol.JestWynik = 1;
            s->Rol.PowBrutto = pole->Brutto;
            s->Rol.PowNetto = pole->Netto;
            // The template of the later periods is the stay as it is now; what the first period
            // changes in it (times, movement, summary, name, kinds, width) every later period
            // sets anew, so a copy of the stay made when a later period comes is the template.
            doPokrycia.push_back(s);
            okresy.clear();
            const auto [pierwszy, ostatni]
                    = k.Okresy ? k.Okresy(s->Czas, s->Czas + s->CzasTrwania, okresy)
                               : std::pair<int, int>{-1, -1};
            // No period found, or no period source given, removes the stay. Its pointer has to
            // leave the request list first, since the erase destroys the record.
            if (pierwszy == -1 || ostatni == -1) {
                doPokrycia.pop_back();
                pobyty.erase(pobyty.begin() + std::ptrdiff_t(idx));
                zmiana = true;
                continue;
            }
            for (TGRekKomponentRoln &p : okresy) {
                TRekRolPodsObszar *r = nullptr;
                if (p.Numer == 0) {
                    r = s;
                } else {
                    // The limit itself counts as too short: with a minimum of 5, a period of 5
                    // minutes is skipped and one of 6 is kept. The first period is not tested.
                    if (k.MinTObs1 && k.MinimalnyCzasPola
                        && Robocze::RoznicaMinut(p.Koniec - p.Poczatek)
                                   <= k.MinimalnyCzasPola(s->IdPola))
                        continue;
                    nowe.push_back(std::make_unique<TRekRolPodsObszar>(*s));
                    r = nowe.back().get();
                }
                r->Ruch = p.Ruch;
                r->Czas = p.Poczatek;
                r->CzasTrwania = p.Koniec - p.Poczatek;
                // the period list is made anew for every stay: its summaries are moved
                if (p.Podsumowanie)
                    r->Rol.Podsumowanie = std::move(*p.Podsumowanie);
                else
                    r->Rol.Podsumowanie = TGRekEV_PodsumowanieOgolne();
                // The second name is the key for the width. It stays empty for an undefined input
                // or a period without a name, and the width is then 1.
                QString nazwa, wyszukiwana;
                if (p.Rodzaj == 1) {
                    nazwa = k.NazwaKomponentu ? k.NazwaKomponentu(p.Id) : p.Nazwa;
                    wyszukiwana = nazwa;
                } else if (p.WejscieWirtualne && p.ZnacznikWejscia == 2) {
                    nazwa = NazwaNiezdefiniowanego(p.WejscieWirtualne->I_LI,
                                                   p.WejscieWirtualne->I_MA);
                } else {
                    nazwa = p.WejscieWirtualne ? p.WejscieWirtualne->NAZWA : p.Nazwa;
                    wyszukiwana = nazwa;
                }
                if (nazwa.isEmpty())
                    nazwa = QStringLiteral("Niezdefiniowane");
                r->Rol.NazwaPrzyrzadu = nazwa;
                r->RodzajPrzyrzadu = p.Rodzaj;
                r->RodzajWejscia = p.WejscieWirtualne ? p.ZnacznikWejscia : 1;
                r->Rol.Szerokosc = wyszukiwana.isEmpty()
                                           ? 1
                                           : (k.Szerokosc ? k.Szerokosc(wyszukiwana) : 0);
            }
        }
        if (!nowe.empty()) {
            zmiana = true;
            for (const auto &r : nowe)
                if (r->RodzajPrzyrzadu == 1 || r->RodzajWejscia != 2)
                    doPokrycia.push_back(r.get());
        }
        // Sorted before the views are built, because the same view list is used for sending and
        // for reading the answer.
        std::stable_sort(doPokrycia.begin(), doPokrycia.end(), PorownajKoniecPola);
        std::vector<Qarn_LiczPokrycie::TPobytPokrycia> widok;
        widok.reserve(doPokrycia.size());
        for (TRekRolPodsObszar *r : doPokrycia)
            widok.push_back(przyrzadyWidok(r, k.IdPojazdu));
        QByteArray odpowiedz;
        status = Qarn_LiczPokrycie::WyslijLiczPokrycie(widok, k.OpcjePokrycia, k.Kanal, odpowiedz);
        // The answer is read only after a good status; otherwise the zeroed results stand.
        if (status == Qarn_LiczPokrycie::kStatusOK && !widok.empty())
            Qarn_LiczPokrycie::CzytajWynikPokrycia(widok, odpowiedz, k.OpcjePokrycia);
        const QString tekst = Qarn_LiczPokrycie::TekstStatusu(status, k.OpcjePokrycia);
        if (!tekst.isEmpty() && k.Komunikat)
            k.Komunikat(tekst);
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(k.FolderLogu), QStringLiteral("Excn.log"), e);
    }
    // the finishing steps run whatever the request gave
    try {
        for (auto &r : nowe) {
            auto it = std::find_if(pobyty.begin(), pobyty.end(), [&r](const auto &w) {
                // Lands in front of a stay of the same field that starts no later. The exact place
                // is not final, as UporzadkujGrupy sorts each group by start afterwards.
                return w->Rodzaj == r->Rodzaj && w->IdPola == r->IdPola && w->Czas <= r->Czas;
            });
            if (it == pobyty.end()) {
                // no later-starting place: after the field's last record
                auto ostatni = std::find_if(pobyty.rbegin(), pobyty.rend(), [&r](const auto &w) {
                    return w->IdPola == r->IdPola;
                });
                // The base of a reverse iterator is the place just behind the record found: a
                // match at index 4 inserts at 5. A field without records goes to the end.
                it = ostatni == pobyty.rend() ? pobyty.end() : ostatni.base();
            }
            pobyty.insert(it, std::move(r));
        }
        nowe.clear();
        if (!k.NiezdefiniowaneWejscia) {
            const auto przed = pobyty.size();
            // Done after the insertion, so it catches undefined stays changed in place as well as
            // new ones.
            pobyty.erase(std::remove_if(pobyty.begin(), pobyty.end(),
                                        [](const auto &w) {
                                            return w->Rodzaj == PolePobyt
                                                   && przyrzadyNiezdefiniowany(*w);
                                        }),
                         pobyty.end());
            if (pobyty.size() != przed)
                zmiana = true;
        }
        UporzadkujGrupy(pobyty);
        // Headers are touched only when stays were added or removed. Empty ones go first, so the
        // totals are formed for the remaining groups.
        if (zmiana) {
            UsunPusteNaglowki(pobyty);
            PodsumujNaglowki(pobyty);
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(k.FolderLogu), QStringLiteral("Excn.log"), e);
    }
    return status;
}

} // namespace Qarn_ROgRol_Przyrzady
