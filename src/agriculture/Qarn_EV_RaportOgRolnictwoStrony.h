#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Dzienne.h"
#include "reporting/operation/EV_ROgol_Sumy.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOCacheDanychB;
class TOCacheUwag;

// The period pages of the machine-operation report computed from the events: "Dzienne" (a row
// per day, per ISO week and the total), "Sumy" (groups by field, identifier, period and home
// country) and the visits to farm fields of "Obszary"; the rows of the chosen period and the
// recomputation of the pages in their order. The day and sums rules are the operation report's
// (EV_ROgol_Dzienne, EV_ROgol_Sumy) with every summary computed by the farm summariser.
namespace Qarn_ROgRol_Strony {

// The settings every period summary of the report is computed with.
struct TUstawieniaPodsumowan
{
    const Qarn_EVObliczenia::ListaWejsc *Wejscia = nullptr;      // the window's virtual inputs
    const Qarn_EVObliczenia::ListaPrzyrzadow *Przyrzady = nullptr; // the farm implements
    TOCacheDanychB *Nazwy = nullptr;                               // the program's when none
    Qarn_EVObliczenia::TPrzelaczniki Przelaczniki;
    int TP1 = 0;    // the vehicle's kind (14: a farm machine)
    int Zrodlo = 2; // the options' distance source
};
// The four summary switches of the options.
Qarn_EVObliczenia::TPrzelaczniki PrzelacznikiZOpcji(const TRekOpcjeRolnictwo &o);

// The farm summary of events first..last into a reset summary; the day and sums pages keep its
// shared part.
EV_ROgol_Dzienne::TObliczZakres Oblicznik(const Qarn_EVObliczenia::Zdarzenia &zdarzenia,
                                          const TUstawieniaPodsumowan &u);

// WyznaczZakresWierszy: the first day-range row at or after `start` and the last one not after
// the end of the minute of `end` (59.999 s). No row at or after the start: the whole list; rows
// after the start but none inside the end limit: `last` keeps its value.
void WyznaczZakresWierszy(const std::vector<TRekWierszSzczegolow *> &wiersze, TDateTime end,
                          TDateTime start, int &first, int &last);

// WyznaczDzienne: the operation report's day, week and total rows over [start, end].
void WyznaczDzienne(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end, TDateTime start,
                    const EV_ROgol_Dzienne::TObliczZakres &oblicz, EV_ROgol_Dzienne::ListaDni &dni);

// WyznaczSumy: the groups with their runs (the last-index skip), finished and ordered by the first
// ticked split (its column's order), else by "Ilość".
void WyznaczSumy(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end, TDateTime start,
                 const EV_ROgol_Sumy::TGrupowanie &grupowanie,
                 const EV_ROgol_Dzienne::TObliczZakres &oblicz, const EV_ROgol_Sumy::TNazwy &nazwy,
                 EV_ROgol_Sumy::ListaGrup &grupy);

// One entry of the field-visit list.
enum RodzajPobytu : std::uint8_t { PoleNaglowek = 1, PolePobyt = 2, PoleKod = 3 };
struct TRekRolPodsObszar
{
    std::uint8_t Rodzaj = PolePobyt;
    std::int32_t IdPola = 0;
    QString NazwaPola;  // header: the field's name
    TDateTime Czas = 0; // the visit's (or code's) start; header: its first entry's
    TDateTime CzasTrwania = 0; // visit: to its end event; header: the sum of its visits
    std::int32_t Licznik = 0;  // the start event's counter by the report's source (metres)
    std::int32_t Numer = 0;    // visit: its ordinal in the field; header: the visits; code: 1
    QString TekstPola;         // header: the field's text
    std::int32_t ZaDlugo = 0;  // the field's maximum stay when the visit was longer, else 0
    std::int32_t ZaKrotko = 0; // the field's minimum stay when the visit was shorter, else 0
    QString Uwaga;
    velmo::TColor KolorNapisuUwagi = 0;
    velmo::TColor KolorTlaUwagi = 0;
    QString NazwaKodu, TekstKodu; // code entries
    // the work of implements (farm machines): the implement period's movement mark (0: no
    // movement), 1 a component's period or 0 a virtual input's, 1 a defined input (or a
    // component) or 2 an input pattern no virtual input defines, and the stay's farm figures
    std::uint8_t Ruch = 0;
    std::uint8_t RodzajPrzyrzadu = 0;
    std::uint8_t RodzajWejscia = 0;
    TRekRolPodsumowanie Rol;
};
using ListaPobytow = std::vector<std::unique_ptr<TRekRolPodsObszar>>;

inline constexpr std::int32_t kRodzajUwagPol = 4;
// The notes' sub-key of an entry.
inline std::int32_t KodUwagi(const TRekRolPodsObszar &w)
{
    return std::int32_t(w.Rodzaj) * 10000000 + w.IdPola;
}

struct TParametryPobytow
{
    std::function<std::int32_t(const TRekZdarzenie &)> Licznik; // the report's source
    std::function<bool(std::int32_t)> JestPolem; // a farm field of the report's field list
    bool KodyTerminala = false;                  // `cbPobytyObs_RQ`
    std::int32_t SN = 0;
    TOCacheUwag *Uwagi = nullptr; // the program's notes when none; no notes without either
    std::function<QString(std::int32_t)> NazwaPola;
    std::function<QString(std::int32_t)> TekstPola;
    // minimum and maximum stay in minutes (0: unset); false when unknown
    std::function<bool(std::int32_t, std::int32_t &, std::int32_t &)> ParametryPola;
    std::function<QString(std::int32_t)> NazwaZdarzenia;
    QString FolderLogu; // the report's log folder for "Excn.log"
};

// WyznaczPobytyWObszarach over [start, end]: each visit to a farm field (a visit running past the
// end ends at the last event inside the period), the terminal codes met inside a field when asked
// for, ordered by field and latest first, a header per field; the notes of every entry.
void WyznaczPobytyWObszarach(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime end,
                             TDateTime start, const TParametryPobytow &p, ListaPobytow &wiersze);

// PrzeliczStrony: the steps in their order (field visits, period summaries, sums, daily,
// communicator), the cancel asked before the first and after each step; after each step not
// cancelled `krok` advances the bar and lets the window paint. 0 when done or when the row range
// is empty or invalid, 1 when cancelled.
struct TKrokiStron
{
    std::function<void()> Pobyty, Okresy, Sumy, Dzienne, Komunikator;
};
int PrzeliczStrony(int first, int last, int rowCount, const TKrokiStron &kroki,
                   const std::function<bool()> &przerwano, const std::function<void()> &krok);

} // namespace Qarn_ROgRol_Strony
