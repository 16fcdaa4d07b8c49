#pragma once

#include "core/DateTime.h"
#include "events/CacheDanychB.h"
#include "events/EVObliczeniaLista.h"
#include "events/ObliczPodsumowanie.h"
#include "reporting/intervals/EV_RPrzedz_Wykrywanie.h"
#include "reporting/intervals/EV_RpPrzedzOpcje.h"
#include "reporting/operation/EV_ROgol_Opcje.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TOBXML_FakTank;
namespace EV_Odczyt {
class TIndeksCacheE;
}

// The interval rows of a vehicle or of several: the events read from the cache, the detection of
// every selected definition, the moves to drive boundaries, merging, limits, numbering, the sums
// of every row and where it starts and ends, rows in time order. Nothing here shows a window or
// asks the server: a vehicle is computed from a job prepared on the GUI thread, so that several
// vehicles can be computed at once on the fleet runner.
namespace EV_RPrzedz {

using ListaZdarzen = std::vector<TRekZdarzenie>;

// One item of the choice "Tylko wybrane przedziały": a definition's name and whether it is checked.
struct TPozycjaWyboru
{
    QString Tekst;
    bool Zaznaczona = true;
};
using ListaWyboru = std::vector<TPozycjaWyboru>;
// A definition is computed when the choice is empty or holds its exact name checked.
bool CzyWybrany(const TRekDefPrzedzialu &d, const ListaWyboru &wybor);

// False only when "Wiele pojazdów" is on and the number of chosen vehicles is not 1.
bool TrybJednegoPojazdu(const TRekOpcjePrzedz &opcje, int wybranePojazdy);

// What every vehicle of a computation shares, prepared on the GUI thread.
struct TUstawieniaObliczen
{
    TDateTime PierwszyDzien = 0, OstatniDzien = 0;
    // the operation report's saved options: the odometer source and the engine's four switches
    TRekOpcjeROgol OpcjeROgol;
    // the virtual-input pass (the engine's by default)
    std::function<void(std::int32_t sn, ListaZdarzen &)> WejsciaWirtualne;
};

// One vehicle's job: who it is and what its computation reads besides the events.
struct TZadaniePojazdu
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    std::int32_t TP1 = 0;
    QString NazwaPojazdu; // up to 64 characters
    TOCacheDanychB::OpisyWejsc OpisyWejsc = TOCacheDanychB::DomyslneOpisyWejsc();
    EVObliczenia::TUstawieniaPojazdu Ustawienia;
    ListaFaktur Faktury; // dated from the first day to the last day + 1
};
// The job from the name caches (the global one for nullptr) and the invoice table.
TZadaniePojazdu PrzygotujZadanie(std::int32_t idPojazdu, const TUstawieniaObliczen &u,
                                 TOCacheDanychB *cache, const TOBXML_FakTank *faktury);

// One vehicle's result: its events (the rows point into them) and its rows.
struct TWynikPojazdu
{
    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    ListaZdarzen Zdarzenia;
    ListaPrzedzialow Przedzialy;
    EVObliczenia::FlagiDanych Flagi{};
    int BledySum = 0; // rows whose sums failed (the caller beeps and logs)
};

// The vehicle's cached days from the first day - 2 to the last day + 2, then the identifier
// changes and the virtual inputs.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &indeks, const TZadaniePojazdu &z,
                      const TUstawieniaObliczen &u, ListaZdarzen &lista);
// The event items of the detection.
ListaElementow BudujElementy(const ListaZdarzen &lista, const TZadaniePojazdu &z, TNazwy &nazwy);

// Steps of the computation, each on the rows in list order.
void DosunDoJazdy(ListaPrzedzialow &rows, const ListaZdarzen &lista);
// Merge, limits and numbering; the distance by the odometer source 1, 2 or 3.
void ScalIFiltruj(ListaPrzedzialow &rows, int zrodloLicznika);
// An average speed not below the maximum (the sources disagree) becomes the maximum div 3.
void PoprawSredniaPredkosc(TRekEV_PodsumowanieOgolne &s);
// The sums of every row; the number of rows whose sums failed.
int ObliczSumyPrzedzialow(ListaPrzedzialow &rows, ListaZdarzen &lista, const TZadaniePojazdu &z,
                          const TUstawieniaObliczen &u, TNazwy &nazwy);
void OpiszPolozenie(ListaPrzedzialow &rows, TNazwy &nazwy);
void SortujPrzedzialy(ListaPrzedzialow &rows);
// The whole computation over the events of `w` (steps 1 to 11).
void ObliczPojazd(TWynikPojazdu &w, const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
                  const TZadaniePojazdu &z, const TUstawieniaObliczen &u, TNazwy &nazwy);

// The computation of a report run: one vehicle or several, the rows vehicle after vehicle.
class TObliczeniaPrzedzialow
{
public:
    struct TParametry
    {
        int Watki = 0; // 0: the machine's, 1: serial on the calling thread
        std::function<bool()> Przerwij;
        std::function<void(int gotowe, int wszystkie)> Postep;
    };

    // The vehicles' results in vehicle order; the rows of all of them in that order.
    std::vector<std::unique_ptr<TWynikPojazdu>> Pojazdy;
    ListaPrzedzialow Przedzialy;

    // Frees the rows and the events.
    void WyczyscWyniki();
    // Reads and computes every job: each vehicle on the fleet runner with its own event list,
    // put in place by its position, so the rows equal the serial computation's. One job is the
    // one-vehicle computation. Returns the vehicles computed. Failed sums beep once and are
    // logged.
    int Oblicz(const std::vector<TZadaniePojazdu> &zadania, const EV_Odczyt::TIndeksCacheE &indeks,
               const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
               const TUstawieniaObliczen &u, TNazwy &nazwy, const TParametry &p);
    // The two computations a finished download starts: one vehicle, or several in the order
    // they were chosen.
    int ObliczJedenPojazd(const TZadaniePojazdu &zadanie, const EV_Odczyt::TIndeksCacheE &indeks,
                          const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
                          const TUstawieniaObliczen &u, TNazwy &nazwy, const TParametry &p)
    {
        return Oblicz({zadanie}, indeks, definicje, wybor, u, nazwy, p);
    }
    int ObliczWielePojazdow(const std::vector<TZadaniePojazdu> &zadania,
                            const EV_Odczyt::TIndeksCacheE &indeks,
                            const TOBXML_EVPrzedz &definicje, const ListaWyboru &wybor,
                            const TUstawieniaObliczen &u, TNazwy &nazwy, const TParametry &p)
    {
        return Oblicz(zadania, indeks, definicje, wybor, u, nazwy, p);
    }
    // The rows again after the definitions, the choice or the options changed: the whole run
    // of every vehicle again from the day cache, so that no vehicle is computed over another's
    // events and the rows equal a fresh computation.
    int Przelicz(const std::vector<TZadaniePojazdu> &zadania,
                 const EV_Odczyt::TIndeksCacheE &indeks, const TOBXML_EVPrzedz &definicje,
                 const ListaWyboru &wybor, const TUstawieniaObliczen &u, TNazwy &nazwy,
                 const TParametry &p)
    {
        return Oblicz(zadania, indeks, definicje, wybor, u, nazwy, p);
    }

private:
    void zbierzWiersze(const std::vector<TZadaniePojazdu> &zadania);
};

} // namespace EV_RPrzedz
