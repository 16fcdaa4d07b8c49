/*
 * Reads one vehicle's events and brings them into the form the farm report works on.
 * WczytajZdarzenia finds the vehicle's SN, asks the recalculation bookkeeping where needed, fills
 * the reader's list from the cache or an archive, and hands that same list to FiltrujZdarzenia,
 * which changes it in place. The request and selection checks pass through to the operation
 * report, so both reports follow the same rules. The remaining functions work on data given to
 * them and keep no state.
 */
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"

#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/EV_Odczyt.h"
#include "reporting/areavisits/EV_RpOdwiedzinObs.h"
#include "tables/SpecialDayRows.h"

#include <algorithm>
#include <cmath>

namespace Qarn_ROgRol_Odczyt {

EV_RaportOgolny::TZadanie ZbudujZadanie(std::int32_t sn, TDateTime od, TDateTime doKonca,
                                        bool przelicz, bool nieprzeliczajOstatniejDoby)
{
    // The operation report builds the whole request; only the caption is replaced, so any change
    // to its rules takes effect here as well.
    EV_RaportOgolny::TZadanie z
            = EV_RaportOgolny::ZbudujZadanie(sn, od, doKonca, przelicz, nieprzeliczajOstatniejDoby);
    z.Opis = QStringLiteral("Eksploatacja maszyn");
    return z;
}

QString SprawdzWybor(std::int32_t idPojazdu, TDateTime od, TDateTime doKonca)
{
    return EV_RaportOgolny::SprawdzWybor(idPojazdu, od, doKonca);
}

bool CzyAutoPrzeliczenie(TStanyOdczytuPojazdow &stany, std::int32_t sn, int minutes,
                         TDateTime endDate, TDateTime startDate)
{
    return stany.CzyOdswiezycPojazd(sn, minutes, endDate, startDate);
}

void FiltrujZdarzenia(ListaZdarzen &list, std::int32_t sn, const velmo::FarmReportOptions &opcje,
                      const TParametryOdczytu &parametry)
{
    const TRekOpcjeRolnictwo &o = opcje.Rekord;
    EVObliczenia::OznaczZmianyIdentyfikatorow(list);
    // A function supplied in the parameters takes the place of the built-in pass, so exactly one
    // of the two runs; the virtual inputs below follow the same pattern.
    if (parametry.OznaczDniSpecjalne)
        parametry.OznaczDniSpecjalne(sn, list);
    else
        glowny::OznaczDniSpecjalne(sn, list);
    if (parametry.PrzetworzWejsciaWirtualne)
        parametry.PrzetworzWejsciaWirtualne(sn, list);
    else
        EVObliczenia::PrzetworzWejsciaWirtualne(sn, list);

    // Zero or a negative limit switches the pass off; the same holds for the minimum absence
    // below.
    const std::int32_t jazdaMin = o.liczba(TRekOpcjeRolnictwo::JazdaMinV);
    if (jazdaMin > 0)
        EV_ROgol_Odczyt::PominKrotkieJazdy(list, jazdaMin);
    if (o.przelacznik(TRekOpcjeRolnictwo::PominObsZACC))
        EV_RpOdwiedzinObs::RozciagnijIdentyfikatory14(list);
    if (o.przelacznik(TRekOpcjeRolnictwo::MinTObs1))
        EV_ROgol_Odczyt::UwzglednijMinimalneCzasyPobytow(list, opcje.MinCzasy);
    const std::int32_t minOpuszczenie = o.liczba(TRekOpcjeRolnictwo::MinCzasOpuszczenia);
    if (minOpuszczenie > 0)
        EV_ROgol_Odczyt::PominKrotkieOpuszczenia(list, minOpuszczenie);
    if (parametry.Od > 0) {
        // This must be asked before the boundaries go in, since afterwards the front is the
        // boundary itself. With a start of 100.0 and a first event at 102.4 the copy at 100.0 is
        // dropped later, because day 102 is after day 100; with a first event at 100.3 it stays.
        const bool przedWszystkimi = !list.empty() && list.front().Czas() > parametry.Od;
        EVObliczenia::WstawGraniceOkresu(list, parametry.Od, parametry.Do);
        // The start boundary put before every event is a copy of the first one. When that event
        // lies on a later day, the copy would give the start's day (which holds no data) the
        // first event's state up to that event, more than 24 hours of it: such a day is a day
        // without events, so the copy goes.
        if (przedWszystkimi && list.size() > 1 && list.front().Czas() == parametry.Od
            && list.front().Flaga1(TRekZdarzenie::F1_PoczatekOkresu)
            && std::floor(list[1].Czas()) > std::floor(parametry.Od))
            list.erase(list.begin());
    }
    // Comes last, so that it works on the list as the boundaries, and the possible removal of the
    // first one, have left it.
    if (o.przelacznik(TRekOpcjeRolnictwo::Okres))
        EV_ROgol_Odczyt::OznaczOkresNaPoczatku(list);
}

std::int32_t WczytajZdarzenia(TOEV_Odczyt &reader, TStanyOdczytuPojazdow &stany,
                              const velmo::FarmReportOptions &opcje,
                              TParametryOdczytu &parametry)
{
    std::int32_t sn = 0;
    // A lookup given by the caller goes before the global cache; with neither, the SN stays 0.
    if (parametry.SNPojazdu)
        sn = parametry.SNPojazdu(parametry.IdPojazdu);
    else if (OCacheDanychB)
        sn = OCacheDanychB->SNPojazdu(parametry.IdPojazdu);

    // Only whole days count from here on; the exact times matter again when the filters insert the
    // boundaries.
    const std::int64_t dzienOd = velmo::dayNumber(parametry.Od);
    const std::int64_t dzienDo = velmo::dayNumber(parametry.Do);
    if (parametry.BezCacheMetadanych) {
        // with "Przelicz" ticked the bookkeeping is kept up to date all the same
        const bool auto_ = CzyAutoPrzeliczenie(stany, sn, 15, TDateTime(dzienDo),
                                               TDateTime(dzienOd));
        // The bookkeeping was asked before this condition, not inside it: its answer may restamp
        // the vehicle, and a short-circuit would skip that whenever "Przelicz" is ticked.
        if (!parametry.Przelicz && auto_)
            parametry.Automatycznie = true;
    }
    // Clears the answer left in the reader by an earlier read.
    reader.OdpowiedzCache = 0;
    // "Odczytaj dane z archiwum": the events of a route metadata file instead of the cache
    if (parametry.ZArchiwum)
        parametry.ArchiwumOdczytane = reader.WczytajMetadane(QString());
    else
        reader.WczytajZCache(sn, dzienOd - parametry.DodatkoweDni,
                             dzienDo + parametry.DodatkoweDni);
    FiltrujZdarzenia(reader.Zdarzenia, sn, opcje, parametry);
    return sn;
}

void PoliczOdcinki(TWierszeSzczegolow &wiersze, const ListaZdarzen &zdarzenia,
                   const TRekOpcjeRolnictwo &opcje)
{
    wiersze.UzupelnijOdcinki(zdarzenia, opcje.zrodloLicznika());
}

void ZrobListeKomponentowRFID(std::int32_t sn, const TOQarn_BXML_KompRolnicze &przyrzady,
                              bool saKomponenty, Qarn_EVObliczenia::ListaPrzyrzadow &lista)
{
    // Cleared before the early return, so an old list never survives a call.
    lista.clear();
    if (!saKomponenty)
        return;
    for (const auto &r : przyrzady.Rekordy)
        if (r->SN == sn && r->idKomponentu != 0)
            lista.push_back(*r);
    // The stable sort keeps rows of equal name in table order. Capitals come before small letters,
    // so "Z" precedes "a".
    std::stable_sort(lista.begin(), lista.end(), [](const TRekKompRolniczy &a,
                                                    const TRekKompRolniczy &b) {
        return QString::compare(a.NAZWA, b.NAZWA, Qt::CaseSensitive) < 0;
    });
}

void WejsciaWirtualnePojazdu(std::int32_t sn,
                             const std::vector<TRekBXML_WejscieWirtualne> &wejscia,
                             Qarn_EVObliczenia::ListaWejsc &lista)
{
    // Matching rows are added to an emptied list, so a vehicle without virtual inputs yields an
    // empty one.
    lista.clear();
    for (const auto &w : wejscia)
        if (w.SN == sn)
            lista.push_back(w);
}

bool LicznikMaMetry(const ListaZdarzen &zdarzenia, const TRekOpcjeRolnictwo &opcje)
{
    const int zrodlo = opcje.zrodloLicznika();
    // One event off a whole thousand is enough and ends the search: 12000 does not count, 12350
    // does. An empty list gives false.
    return std::any_of(zdarzenia.begin(), zdarzenia.end(), [zrodlo](const TRekZdarzenie &r) {
        return EV_ROgol_Wiersze::LicznikZdarzenia(r, zrodlo) % 1000 != 0;
    });
}

} // namespace Qarn_ROgRol_Odczyt
