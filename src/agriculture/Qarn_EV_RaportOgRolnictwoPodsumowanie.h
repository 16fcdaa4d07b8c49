#pragma once

#include "agriculture/Qarn_EVObliczenia.h"
#include "agriculture/Qarn_EV_ROgol_Opcje.h"
#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_ProgiJazdy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The "Podsumowanie" page of the machine-operation report: which summary parameters are listed
// for the vehicle and the options, the caption and value of each, the period list and the rows of
// the details list. The row makers are read by the grids and the export alike; the units follow
// the window's unit switch.
namespace Qarn_ROgRol_Podsumowanie {

// What the vehicle's events hold (the operation report's presence flags, its fuel flags corrected
// by the vehicle's settings) and whether fuel invoices were found.
using TDostepneDane = EV_ROgol_Podsumowanie::TDostepneDane;

// One row of the parameter list: the code (0 a separator, -1 while empty), caption and value.
struct TPodsOgItem
{
    std::int32_t Id = -1;
    QString Podpis, Wartosc;
};
// One row of the period list.
struct TPodsOgOkresItem
{
    std::int32_t Id = 0;
    QString Tekst;
};

// The codes of the event-kind counters: 69 + entry 1..32.
inline constexpr std::int32_t kPierwszyKodZdarzen = 70, kOstatniKodZdarzen = 101;

// What the page reads of the run and the vehicle.
struct TKontekst
{
    const TRekOpcjeRolnictwo *Opcje = nullptr; // defaults when not given
    TDostepneDane Dane;
    std::int32_t TP1 = 0;                   // 14: a farm machine
    std::int32_t KSY2 = 0;                  // bit 8: work at standstill
    std::int32_t Norma = 0;                 // tenths of a litre per 100 km (per hour for type 14)
    std::int32_t EmisjaCO2 = 0;             // grams per km
    std::int32_t StawkaWebasto = 0;         // tenths of a litre per hour
    std::int32_t StawkaAgregatu = 0;        // tenths of a litre per hour
    int NumerWebasto = 0, NumerAgregat = 0; // inputs 1..32, 0 none
    // The column chooser: whether it shows a number; every number when not given.
    std::function<bool(int)> Widoczny;
    // Event names for entries without one (the program's names cache when not given).
    std::function<QString(std::int32_t kind)> NazwaZdarzenia;
    bool BezJednostek = false; // the unit switch (an export without units)

    // The whole-period summary (event names are stored into it) and the per-period ones.
    TGRekEV_PodsumowanieOgolne *Calosc = nullptr;
    const Qarn_EVObliczenia::ListaPodsumowan *Okresy = nullptr;
    int WybranyOkres = 0;      // 0 the whole period, k the k-th advanced period
    int LiczbaProgowJazdy = 0; // the driving-threshold count of the chosen period

    bool T14() const { return TP1 == 14; }
    // The summary of the chosen period; nullptr when that period does not exist.
    const TGRekEV_PodsumowanieOgolne *Wybrane() const;
};

// UstalListeParametrow: the codes in display order for the vehicle and options. The list has no
// fixed length, so every option with all 32 event kinds still lists every row. Names of event
// entries that have none are taken from the event names and stored in the whole-period summary.
std::vector<std::int32_t> UstalListeParametrow(const TKontekst &k);

// The caption and value of one code for the chosen summary (no row when there is none).
bool TekstParametru(std::int32_t code, const TKontekst &k, TPodsOgItem &item);
// WierszParametru: the row at position `pos` (from 1) of the list; false beyond the list.
bool WierszParametru(const std::vector<std::int32_t> &lista, int pos, const TKontekst &k,
                     TPodsOgItem &item);
// Every row of the list that is produced (WypelnijParametry's content).
std::vector<TPodsOgItem> WierszeParametrow(const std::vector<std::int32_t> &lista,
                                           const TKontekst &k);

// WypelnijOkresy: "Całość" (id 1), then one row per advanced period (ids 1, 2, ...) with the
// first ":" of its name turned into a line break and the blanks after it removed.
std::vector<TPodsOgOkresItem> WypelnijOkresy(const Qarn_EVObliczenia::ListaPodsumowan &okresy);


// The driving-threshold entries with a positive level; with a period name only those whose
// event lies in that period.
int LiczbaProgow(const std::vector<EV_ROgol_ProgiJazdy::TRekProgJazdy> &progi,
                 const std::vector<TRekZdarzenie> &zdarzenia, const QByteArray &nazwaOkresu);

} // namespace Qarn_ROgRol_Podsumowanie
