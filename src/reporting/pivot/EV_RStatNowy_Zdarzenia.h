#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/ObliczPodsumowanie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "tables/SpecialDayRows.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace EV_Odczyt {
class TIndeksCacheE;
}
class TOCacheDanychB;
class TEVSummaryDataSource;
class TOEventyToLocalCache;

// The pivot tables' rows computed from cached events ("Wyznacz1" and "Wyznacz"): per vehicle and
// day one row for every combination of driver, special-day label and country met that day, summed
// over the runs of consecutive events that carry the combination. The vehicles are computed on
// the fleet runner; the rows are added in the vehicles' order, so the result equals the serial
// computation's. Nothing here shows a window, asks the server or writes a file.
namespace EV_RStatNowy_Zdarzenia {

using ListaZdarzen = std::vector<TRekZdarzenie>;

inline constexpr char kNiepoprawnyZakres[] = "Niepoprawny zakres dat";
inline constexpr char kUwaga[] = "Uwaga";

// "Wyznacz1" steps 1-2: a last day after now is cut to now; false when the last day then lies
// before the first (the window warns with kNiepoprawnyZakres, caption kUwaga, and stops before
// the download).
bool SprawdzOkres(TDateTime first, TDateTime &last, TDateTime now);

// "Wyznacz1" step 4: the event download of the chosen vehicles' SN list for the first day - 2 ..
// the last day on queue 1, captioned "Tabele przestawne", with the server recalculation flag; the
// callback comes on the GUI thread when the download ended.
void ZlecPobranie(TOEventyToLocalCache &queue, const QByteArray &sns, std::int64_t firstDay,
                  std::int64_t lastDay, bool recalculate, std::function<void()> done);

// What every vehicle's computation shares, prepared on the GUI thread.
struct TUstawienia
{
    std::int64_t PierwszyDzien = 0, OstatniDzien = 0; // the chosen days (day numbers)
    // the operation report's options: its four check boxes and its odometer source
    TRekOpcjeROgol OpcjeROgol;
    std::vector<glowny::TDzienSpecjalny> DniSpecjalne; // the special days for the labels
};

// One chosen vehicle's job.
struct TZadanie
{
    std::int32_t SN = 0;
    std::int32_t TP1 = 11;
    EVObliczenia::TUstawieniaPojazdu Ustawienia;
};
// The job of a chosen vehicle (id, TP1 value) from the name caches (global one for nullptr).
TZadanie PrzygotujZadanie(std::int32_t vehicleId, std::int32_t tp1, TOCacheDanychB *names);

// One computed combination: the merged summary and where its row goes.
struct TKombinacja
{
    std::int32_t Kierowca = 0;
    QByteArray Etykieta;
    int Kraj = 0;
    std::int32_t Dzien = 0;
    TRekEV_PodsumowanieOgolne Podsumowanie;
};
// a deque: the summaries are large and never move once computed
using WynikPojazdu = std::deque<TKombinacja>;

// The vehicle's events of the chosen days from the cache with the preparation passes: driver
// identifiers, special-day labels, and boundary events at the period's first 00:00 and last
// 23:59:59.
void WczytajZdarzenia(const EV_Odczyt::TIndeksCacheE &index, const TZadanie &z,
                      const TUstawienia &u, ListaZdarzen &list);

// The combination's summary over the day's events first..last: runs of its driver, country and
// label, each ended by (and including) the first event that differs, merged.
void PodsumujKombinacje(const EVObliczenia::TObliczeniaZdarzen &engine, std::int32_t driver,
                        int country, const QByteArray &label, int first, int last,
                        const EVObliczenia::TOpcjeObliczen &options,
                        TRekEV_PodsumowanieOgolne &out);

// One day: its events (before the day's end 23:59:59.000, not before its start), the drivers,
// labels and countries in the order met, and every combination of them in that order (driver,
// then label, then country), also one that no event carries.
void ObliczDzien(const EVObliczenia::TObliczeniaZdarzen &engine, std::int32_t day,
                 const EVObliczenia::TOpcjeObliczen &options, WynikPojazdu &out);

// A vehicle's combinations over every chosen day of its prepared list.
void ObliczPojazd(ListaZdarzen &list, const TZadanie &z, const TUstawienia &u, WynikPojazdu &out);

struct TParametry
{
    int Watki = 0; // 0: the machine's, 1: serial on the calling thread
    std::function<bool()> Przerwij;
    std::function<void(int gotowe)> Postep; // finished vehicles
};

// The computation (ObliczZeZdarzen step 3): the data source emptied, then the rows of every
// vehicle in the jobs' order through TEVSummaryDataSource::DodajWiersz. Returns the number of
// events read. The caller reloads the invoices before and distributes their litres after.
std::int64_t ObliczZeZdarzen(TEVSummaryDataSource &source, const std::vector<TZadanie> &jobs,
                             const EV_Odczyt::TIndeksCacheE &index, const TUstawienia &u,
                             const TParametry &p);

} // namespace EV_RStatNowy_Zdarzenia
