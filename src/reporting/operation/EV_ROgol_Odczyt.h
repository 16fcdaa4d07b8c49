#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/EVObliczeniaLista.h"
#include "reporting/operation/EV_ROgol_Opcje.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TOEV_Odczyt;

// The operation report's reading of one vehicle: the period's events from the day cache, then the
// passes that change the list in place before any row or summary is made of it (marks of the
// engine and of the global state, and the report's own filters, each switched by an option).
// Every pass is linear in the events: a month of a large fleet is read vehicle by vehicle.
namespace EV_ROgol_Odczyt {

using ListaZdarzen = std::vector<TRekZdarzenie>;
// The times whose driving events every thinning below keeps (see EVObliczenia::Granice).
using EVObliczenia::Granice;

// The area list of an event: Obszar1..Obszar4 read from the first slot up to the first id that is
// not above 0.
bool ListaMaObszar(const TRekZdarzenie &r, std::int32_t area);

// A drive (Flagi1 bits 0 and 1) that the next stop (bit 0 without bit 1) follows within `minutes`
// whole minutes loses its drive-state marks, stop included; then the list is thinned. A drive
// without a stop after it is kept.
void PominKrotkieJazdy(ListaZdarzen &list, int minutes, const Granice &granice = {});
// An area stay shorter than the area's minimum (whole minutes from the area-change event to the
// first later area change without the area, at most the minimum) is taken out of the area lists;
// then repeated area marks are cleared and the list is thinned. `minuty(area)` gives an area's
// minimum (0 or less: none).
void UwzglednijMinimalneCzasyPobytow(ListaZdarzen &list,
                                     const std::function<std::int32_t(std::int32_t)> &minuty,
                                     const Granice &granice = {});
// The same with the minimum stays of the options' per-area list.
void UwzglednijMinimalneCzasyPobytow(ListaZdarzen &list,
                                     const TRekListaIndeks<TRekMinCzasObszaru> &minCzasy,
                                     const Granice &granice = {});
// An area left for at most `minutes` whole minutes, or for less than 1000 m of counter 1, is put
// back into the lists of the events in between (only when each of them has a free slot); then
// repeated area marks are cleared and the list is thinned.
void PominKrotkieOpuszczenia(ListaZdarzen &list, int minutes, const Granice &granice = {});
// With an advanced period in force at the first event (a name other than empty and
// "Niezdefiniowany"), the first event is marked as a period change so the report opens with it.
void OznaczOkresNaPoczatku(ListaZdarzen &list);

// The pass of the engine that removes area stays without ignition-off (kept here so the report's
// order of passes reads in one place).
void PominPobytyBezWylaczeniaStacyjki(ListaZdarzen &list, const Granice &granice = {});

// The per-vehicle read records: when the program keeps no metadata cache, they tell whether a
// vehicle's data should be recomputed automatically. They live as long as the report window; other
// windows ask the operation report window's instance so that they share the records.
struct TRekStanOdczytuPojazdu
{
    std::int32_t SN = 0;
    TDateTime CzasSprawdzenia = 0; // whole seconds
    TDateTime OdczytOd = 0;
    TDateTime OdczytDo = 0;
};

class TStanyOdczytuPojazdow
{
public:
    using Zegar = std::function<TDateTime()>;
    void ustawZegar(Zegar zegar) { m_zegar = std::move(zegar); }

    // True for a vehicle not asked before, for a period reaching beyond the one asked so far, or
    // when more than `minutes` whole minutes passed since the last check; a true answer restamps
    // the check. The asked span only widens.
    bool CzyOdswiezycPojazd(std::int32_t sn, int minutes, TDateTime end, TDateTime start);
    const TRekStanOdczytuPojazdu *Stan(std::int32_t sn) const;
    void Wyczysc() { m_stany.clear(); }

private:
    TDateTime teraz() const;
    std::unordered_map<std::int32_t, TRekStanOdczytuPojazdu> m_stany;
    Zegar m_zegar;
};

// What WczytajIFiltrujZdarzenia needs from the report window.
struct TParametryOdczytu
{
    std::int32_t IdPojazdu = 0;
    int DodatkoweDni = 2;
    TDateTime Od = 0; // the exact period of the date and time controls
    TDateTime Do = 0;
    bool Przelicz = false;           // "Przelicz" checked
    bool Automatycznie = false;      // "Automatycznie": in and out
    bool BezCacheMetadanych = false; // the advanced option "Nie używaj cache metadanych"
    // "Odczytaj dane z archiwum": the events come from a route metadata file the user picks, not
    // from the day cache; a cancelled choice keeps the events the reader holds. Out: false when
    // the chosen file could not be read (the reader then holds no events).
    bool ZArchiwum = false;
    bool ArchiwumOdczytane = true;
    // The vehicle's SN from its id (the name caches by default).
    std::function<std::int32_t(std::int32_t)> SNPojazdu;
    // The special days of the global state entered into the events as advanced periods (the
    // global state's marking of the special-days table by default).
    std::function<void(std::int32_t sn, ListaZdarzen &)> OznaczDniSpecjalne;
    // The virtual-input pass of the engine by default.
    std::function<void(std::int32_t sn, ListaZdarzen &)> PrzetworzWejsciaWirtualne;
};

// Reads the vehicle's events into the reader's list and filters them; returns the SN read.
std::int32_t WczytajIFiltrujZdarzenia(TOEV_Odczyt &reader, TStanyOdczytuPojazdow &stany,
                                      const velmo::OperationReportOptions &opcje,
                                      TParametryOdczytu &parametry);
// The times at which the period of the reading starts and ends, and the midnights in between:
// the thinnings keep the reports around them while the vehicle drives, so that the summary of the
// period and of each of its days covers the drives it cuts (empty without a start).
Granice GranicePodsumowan(TDateTime od, TDateTime do_);
// The passes alone, on a list already read (steps 4 to 11 of the reading).
void FiltrujZdarzenia(ListaZdarzen &list, std::int32_t sn,
                      const velmo::OperationReportOptions &opcje,
                      const TParametryOdczytu &parametry);

} // namespace EV_ROgol_Odczyt
