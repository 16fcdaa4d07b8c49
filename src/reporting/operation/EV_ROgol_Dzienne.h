#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The operation report's pages "Dzienne" (a row per calendar day of the range, a subtotal after
// each ISO week, a final summary row, each with its event summary and the day's work start, work
// stop and availability) and "Okresowe" (a row per advanced-period group and the whole range):
// the rows and the cell texts the grids, the outputs and the width fitting all read.
namespace EV_ROgol_Dzienne {

enum RodzajWiersza : std::int32_t { Dzien = 1, Tydzien = 2, Suma = 3 };

struct TRekPodsDzien
{
    std::int32_t Rodzaj = Dzien;
    std::int32_t NumerDnia = 0;      // the day; a week row: its last day in the range; 0: summary
    std::int32_t PierwszyDzien = 0;  // week rows: the first day of the week in the range
    std::int32_t PierwszeZdarzenie = -1; // event indexes of the row; -1 while unknown
    std::int32_t OstatnieZdarzenie = -1;
    std::int32_t UdzialJazdy = 0;    // driving minutes in percent of 24 hours ("Jazda |/postój")
    TDateTime JazdaDobowa = 0;       // "Jazda |dobowa"
    TDateTime PracaStart = 0;        // 0: none
    TDateTime PracaStop = 0;
    TDateTime Dyspozycyjnosc = 0;
    TRekEV_PodsumowanieOgolne Podsumowanie;
};
using ListaDni = std::vector<std::unique_ptr<TRekPodsDzien>>;

// The summary of events first..last into a reset summary, with the report's odometer source, the
// vehicle's TP1 and its four counter options.
using TObliczZakres = std::function<void(int first, int last, TRekEV_PodsumowanieOgolne &wynik)>;

// TOEV_RaportOgolny.WyznaczDzienne over [poczatek, koniec]: the day rows with their event ranges
// (a day's range ends on the next day's first event; days without events take an empty range at
// their neighbour's event), a week row after each ISO week (the last one only when it holds more
// than one event), the summary row, each computed. Empty when the range holds no event.
void WyznaczDzienne(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime koniec,
                    TDateTime poczatek, const TObliczZakres &oblicz, ListaDni &dni);
// The same over the summary engine's packed copy of the list (the binding the summaries use):
// the same rows, with a fraction of the memory walked.
void WyznaczDzienne(const std::vector<EVObliczenia::TSkrotZdarzenia> &zdarzenia, TDateTime koniec,
                    TDateTime poczatek, const TObliczZakres &oblicz, ListaDni &dni);

// The work start and stop of a day row over its event range (input 1 is the ignition): the first
// ignition-on of the day (midnight when the ignition was on already before the day's first
// event), the last switching off (23:59:59 when it stays on into the next day; the day's last
// event when its ignition is on), moved to a later data gap that starts with the ignition on.
void PracaDnia(const std::vector<TRekZdarzenie> &zdarzenia, const TRekPodsDzien &dzien,
               TDateTime &start, TDateTime &stop);

// What the cells read besides the rows.
struct TKontekstKomorek
{
    const ListaDni *Dni = nullptr;
    const TRekEV_PodsumowanieOgolne *PodsumowanieCalosci = nullptr;        // "Okresowe": "Całość"
    const std::vector<std::unique_ptr<TRekEV_PodsumowanieOgolne>> *Grupy = nullptr; // its groups
    std::int32_t TP1 = 0;          // 14: a work machine ("Czas pracy", litres per hour)
    std::int32_t CenaPaliwa = 500; // hundredths per litre ("Koszt paliwa")
    bool EksportCSV = false;       // units left out
    bool BrakWynikow = false;      // every data cell empty
};

inline constexpr int kRodzajeDzienne = 44;
inline constexpr int kRodzajeOkresowe = 23;
inline constexpr velmo::TColor kTloNaglowka = velmo::kolorRGB(242, 0, 71);

// The cell of a column kind and a grid row (row 0 the headings): text, font size 10, background
// and font colour. "???" when the cell cannot be formed.
void KomorkaDzienne(int rodzaj, int wiersz, const TKontekstKomorek &ctx, TKomorkaDruku &k);
void KomorkaOkresowe(int rodzaj, int wiersz, const TKontekstKomorek &ctx, TKomorkaDruku &k);

// The kind 0 gradient of "Dzienne" (top, bottom colour) for a grid row.
std::pair<velmo::TColor, velmo::TColor> GradientOkresu(int wiersz, const TKontekstKomorek &ctx);

// Which kinds are shown, by the column chooser's entries (by name) and the run's data.
struct TWarunkiKolumn
{
    std::function<bool(const QString &nazwa)> Zaznaczona; // an entry of the column chooser
    bool DanePaliwa = false;     // the run found fuel-probe data
    bool DanePaliwaCAN = false;  // CAN fuel data
    bool DaneJalowe = false;     // idle-state data
    bool LicznikCANZmienny = false; // the CAN fuel counter changed more than once
    bool PracaNaPostoju = false; // KSY2 bit 8
    bool ObrotyJalowe = false;   // the report option "Obroty jałowe"
};
bool PokazanaDzienne(int rodzaj, const TWarunkiKolumn &w);
bool PokazanaOkresowe(int rodzaj, const TWarunkiKolumn &w);

// The double click on a "Dzienne" row: the range it opens (a day from 00:00 to 23:59:59, a week
// from its first day to its last, the summary the report's own period). False for a row past the
// list.
bool OkresWiersza(const ListaDni &dni, int wiersz, TDateTime odRaportu, TDateTime doRaportu,
                  TDateTime &od, TDateTime &doKonca);

} // namespace EV_ROgol_Dzienne
