#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "tables/BXML_PlanyTras.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOBXML_KalendTras;
class TOBXML_OpcjeExpImp;
class TOCacheDanychB;
namespace EV_Odczyt {
class TIndeksCacheE;
}
namespace velmo {
struct OptionForm;
}

// The realisation of route plans: for every vehicle and calendar day of a period with a plan, the
// vehicle's stays in the plan's areas (from its cached events) compared with the plan's
// checkpoints, and the lateness and delay per vehicle and area. Headless: the report window builds
// the rows through ZbudujWiersze, runs Wyznacz and shows the rows and the areas page.
namespace PlanyTras_Realizacja {

using ListaZdarzen = std::vector<TRekZdarzenie>;

// One entry of a row: a checkpoint of the plan, or the transit between the checkpoints around it.
struct TRekPunktRealizacji
{
    std::int32_t Rodzaj = 0; // 1 checkpoint, 0 transit
    // a copy of the plan's checkpoint; a transit holds only I_D (its allowed distance, km)
    TRekBXML_Checkpoint Checkpoint;
    std::int32_t IloscPobytow = 0;
    TDateTime CzasPobytow = 0;
    TDateTime Przyjazd = -1;  // a transit's start; -1 none
    TDateTime Wyjazd = -1;    // a transit's end; -1 none
    bool WSzeregu = false;    // in the matched run of a plan without times
    std::int32_t Dystans = 0; // metres
    TDateTime CzasJazdy = 0;
    TDateTime CzasPozaJazda = 0;
    std::int32_t NumerDnia = 0;
    std::int32_t IndeksPobytu = -1; // the matched stay (ordered mode); -1 none

    friend bool operator==(const TRekPunktRealizacji &a, const TRekPunktRealizacji &b);
};

// A new entry: arrival and departure -1, every other value 0.
TRekPunktRealizacji InicjujPunkt();

// One row of the report: a vehicle and a calendar day.
struct TRekEkran
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    std::int32_t XIDKalendarza = 0;
    TDateTime DzienPlanu = 0;
    velmo::TColor KolorNapisu = 0;
    velmo::TColor KolorTla = 0;
    QString NazwaPlanu;
    bool BezCzasow = false;
    std::int32_t IloscDni = 0;
    std::int32_t IdPlanu = 0;
    TDateTime DataPlanu = 0;
    std::int32_t IloscPunktow = 0;
    std::int32_t IloscOdwiedzonych = 0;
    std::vector<TRekPunktRealizacji> Punkty;

    friend bool operator==(const TRekEkran &, const TRekEkran &) = default;
};
using ListaWierszy = std::vector<std::unique_ptr<TRekEkran>>;

// A stay of the vehicle in one of the plan's areas: its entry event and the first event outside
// the area (-1 while the stay is open), as indexes into the vehicle's event list.
struct TRekPobytObs
{
    std::int32_t IdObszaru = 0;
    std::int32_t IndeksWejscia = -1;
    std::int32_t IndeksWyjscia = -1;
};
using ListaPobytow = std::vector<TRekPobytObs>;

// A row of the areas page.
struct TRekWierszObszaru
{
    enum : std::int32_t {
        Szczegoly = 1,
        SumaObszaru = 2,
        SumaCalkowita = 3,
        SeparatorObszarow = 10,
        SeparatorSumy = 11
    };
    std::int32_t Rodzaj = 0;
    std::int32_t IdPojazdu = 0;
    std::int32_t IdObszaru = 0;
    QString NazwaPojazdu; // up to 40
    QString NazwaObszaru; // up to 40
    TDateTime Spoznienie = 0;
    TDateTime Opoznienie = 0;
    bool SpoznienieZaDuze = false;
    bool OpoznienieZaDuze = false;
    bool BrakPobytu = false;

    friend bool operator==(const TRekWierszObszaru &, const TRekWierszObszaru &) = default;
};

// The report options as the option dialog's controls stand.
struct TOpcje
{
    bool BrakKolej = false;        // "Kolejność odwiedzin nieistotna"
    bool Przejazdy = false;        // "Przejazd między obszarami"
    bool TylkoNiewykonane = false; // "Tylko niewykonane wizyty"

    static TOpcje ZFormularza(const velmo::OptionForm &f);
};

// What the transits' summaries need of the vehicle.
struct TPojazd
{
    EVObliczenia::TUstawieniaPojazdu Ustawienia;
    std::int32_t TP1 = 0; // the summary's mode
};
// The vehicle's settings and TP1 from the names cache (the global one for nullptr).
TPojazd PojazdZCache(TOCacheDanychB *cache, std::int32_t idPojazdu, std::int32_t sn);

// --- building the rows

// Of consecutive rows of the same vehicle the first is kept.
void UsunPowtorzonePojazdy(ListaWierszy &wiersze);
// One row per calendar entry of the vehicle's SN whose whole day lies in [od, do] (whole days,
// both included), the first reusing the vehicle's row; a vehicle without entries keeps its row
// with day and plan 0.
void WierszeZKalendarza(ListaWierszy &wiersze, const TOBXML_KalendTras &kalendarz, TDateTime od,
                        TDateTime do_);
// The row's plan, its looks and one checkpoint entry per checkpoint; "BRAK" when it is missing.
void WczytajPlanWiersza(TRekEkran &w, const TOBXML_PlanyTras &plany, TDateTime teraz);
// A transit entry between every two neighbouring checkpoint entries.
void WstawPrzejazdy(TRekEkran &w);

struct TBudowa
{
    QString Folder;             // the tables' folder (the program's for empty)
    bool Automatycznie = false; // the unattended mode imports the calendar and the plans first
    TDateTime Teraz = 0;
    TDateTime Od = 0, Do = 0;
    TOpcje Opcje;
};
// Steps 1-6 of the building: repeated vehicles removed, a fresh calendar (imported for now - 35
// to now + 2 days in the unattended mode), the calendar's rows, fresh plans (all imported in the
// unattended mode), each row's plan, the transits. The tables' loads and imports fail quietly:
// the rows then read "BRAK".
void ZbudujWiersze(ListaWierszy &wiersze, const TBudowa &b);
// The same over tables loaded by the caller.
void ZbudujWiersze(ListaWierszy &wiersze, const TOBXML_KalendTras &kalendarz,
                   const TOBXML_PlanyTras &plany, const TBudowa &b);

// --- computing one row

// The planned moment of minute m of the row's plan.
TDateTime MomentPlanu(const TRekEkran &w, std::int32_t m);
// The planned end of the row: the largest I_K + I_Z and I_P + I_S, 1439 when that is 0.
TDateTime KoniecPlanu(const TRekEkran &w);

// The vehicle's events of [first day - 2, last day + 2] from the day cache only, with the
// identifier changes marked, the virtual inputs run and, when the first day is above 0, the
// period's boundaries inserted.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, std::int32_t sn, int dodatkoweDni,
                      TDateTime od, TDateTime do_, ListaZdarzen &lista);

ListaPobytow WyznaczPobytyWZalozonychObszarach(const TRekEkran &w, const ListaZdarzen &lista,
                                               TDateTime od, TDateTime do_);

void WyznaczZKolejnoscia(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo);
void WyznaczBezKolejnosci(TRekEkran &w, const ListaZdarzen &lista);
void WyznaczDlaWTK(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo);
// The way of the row: without times, unordered or ordered.
void WyznaczRealizacje(TRekEkran &w, ListaZdarzen &lista, const TPojazd &p, int zrodlo,
                       const TOpcje &o);

// --- after the computation

// The counts of every row: entries, and entries with a stay; in the ordered mode a checkpoint
// with a matched stay counts as visited.
void PoliczOdwiedzone(ListaWierszy &wiersze, const TOpcje &o);
void UsunOdwiedzone(ListaWierszy &wiersze);
ListaWierszy KopiujWiersze(const ListaWierszy &wiersze);
// Only the checkpoint entries whose area is in the sorted filter stay; an empty filter keeps all.
void FiltrujObszary(ListaWierszy &wiersze, const std::vector<std::int32_t> &filtr);

// The names the areas page shows (the names cache by default).
struct TNazwy
{
    std::function<QString(std::int32_t idPojazdu)> Pojazd;
    std::function<QString(std::int32_t idObszaru)> Obszar;
    static TNazwy ZCache(TOCacheDanychB *cache);
};
std::vector<TRekWierszObszaru> ZbudujObszary(const ListaWierszy &wiersze, const TOpcje &o,
                                             const TNazwy &nazwy);

// The odometer source of the operation report's options: 1 GPS, 3 analogue tachograph, else 2;
// 2 when the options cannot be read.
int ZrodloDystansu();

// --- the whole computation

struct TObliczenia
{
    TOpcje Opcje;
    TDateTime Od = 0, Do = 0;
    int Zrodlo = 2;
    int Watki = 0; // the fleet runner's workers (1: in order on the calling thread)
    // the vehicle's settings for the summaries, read on the calling thread (PojazdZCache when
    // empty)
    std::function<TPojazd(std::int32_t idPojazdu, std::int32_t sn)> Pojazd;
    // the events of one vehicle (a worker thread; WczytajZdarzenia by default when Indeks is set)
    std::function<void(std::int32_t sn, ListaZdarzen &lista)> Zdarzenia;
    const EV_Odczyt::TIndeksCacheE *Indeks = nullptr;
    // the calling thread: rows finished of all, and the last finished row
    std::function<void(int gotowe, int wszystkie, const TRekEkran *ostatni)> Postep;
    std::function<bool()> Przerwij;
    std::vector<std::int32_t> Filtr;
};

struct TWynik
{
    ListaWierszy Kopia; // every computed row, before the filter
    std::vector<TRekWierszObszaru> Obszary;
};

// Steps 3 and 5-8 over rows built by ZbudujWiersze: each vehicle's events read once and its rows
// computed on the fleet runner, the counts, the removal of visited entries, the kept copy, the
// filter and the areas page. The rows equal those of computing the vehicles in order.
TWynik Wyznacz(ListaWierszy &wiersze, const TObliczenia &o, const TNazwy &nazwy);

// The export of the options: "EVRpPlanyTras" with rbKolejnosc, cbPrzejazdy and cbTylkoNiewykonane
// as they stand in the dialog's controls. Exceptions go to the caller.
void ZapiszOpcjeDoEksportu(const velmo::OptionForm &kontrolki, TOBXML_OpcjeExpImp &tabela);

} // namespace PlanyTras_Realizacja
