#pragma once
// The driver's events of the working-time report from device events: which vehicles belong to
// the driver, and, vehicle after vehicle, the runs of cached events that carry his identifier,
// fenced by separators. The list this collection hands over is the input of the activity
// intervals and of the driving-limits analysis:
// - single driver: a leading separator (a copy of the first vehicle's first event), then per
//   vehicle each run of consecutive events carrying the driver id, copied whole and followed by a
//   separator (a copy of the first event after the run that does not carry the id, or of the
//   vehicle's last event); the list always ends with a separator and two separators never follow
//   each other;
// - group: per driver, a driver header (SN -2, the id at byte 52, time 0, the name at 96) and
//   that driver's list in the single form.
// Within a vehicle the events keep the cache order; vehicles follow the driver's vehicle list, so
// times are not monotonic across vehicles. Everything here is headless: the day reader, the name
// lookups and the bar window come in through the interfaces below.
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/CacheDanychB.h"
#include "tacho/EV_CzasPracyRekordy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOEV_Odczyt;

namespace czas_pracy {

using ListaZdarzen = std::vector<TRekZdarzenie>;
// A vehicle of the driver: its id and the assignment date as "yyyy-mm-dd". No id occurs twice.
using TPojazdKierowcy = TOCacheDanychB::TPozycjaKTCH;
using ListaPojazdowKierowcy = std::vector<TPojazdKierowcy>;

// An entry of the group of drivers ("Limity grupowe"): the driver id and the entry kind word the
// driver picker gave, in the picker's order.
struct TWpisGrupy
{
    std::int32_t IdKierowcy = 0;
    std::int32_t Rodzaj = 0;
    friend bool operator==(const TWpisGrupy &, const TWpisGrupy &) = default;
};

// The device type whose vehicles are neither downloaded nor searched.
inline constexpr std::int32_t kTypBezZdarzenKierowcy = 15;
// The capacity of the name in a driver header (a short string at byte 96).
inline constexpr int kDlugoscNazwyNaglowka = 40;

// --- the markers -------------------------------------------------------------------------------

// True when one of the four identifier words holds the driver id. An id of 0 or less is no
// driver: empty words hold 0, so such an id never matches.
bool NosiKierowce(const TRekZdarzenie &r, std::int32_t idKierowcy);
bool CzySeparator(const TRekZdarzenie &r);
bool CzyNaglowek(const TRekZdarzenie &r);
// A separator: a copy of `wzor` with SN -1, or a record of zeros but its SN without one.
TRekZdarzenie Separator(const TRekZdarzenie *wzor);
// A driver header: SN -2, the id in the first identifier word, time 0, the name (cut to 40
// bytes of cp1250) at byte 96; every other byte zero.
TRekZdarzenie NaglowekKierowcy(std::int32_t idKierowcy, const QString &nazwa);
QString NazwaZNaglowka(const TRekZdarzenie &naglowek);

// Appends the driver's runs of one vehicle's records (in cache order, identifier words already
// marked) to the target list, with the separators of the contract above: a leading separator when
// the list is empty or does not end with one (a copy of the vehicle's first record; zeros when
// the vehicle has none), one before a run when needed, one after each run, and one after the last
// record, never two in a row. With `bezPoczatkowego` (the newer report) a vehicle without records
// adds nothing and an empty target list gets no leading separator: the list then starts with the
// separator before the driver's first run (a copy of that run's first record), or with the one
// after the vehicle's last record when the driver has no run.
void WybierzZdarzeniaKierowcy(ListaZdarzen &cel, const ListaZdarzen &rekordy,
                              std::int32_t idKierowcy, bool bezPoczatkowego = false);

// --- what the collection needs from outside ----------------------------------------------------

// The name cache's lookups (TOCacheDanychB by default, see NazwyCacheDanychB).
class TNazwyZbierania
{
public:
    virtual ~TNazwyZbierania() = default;
    virtual std::int32_t SNPojazdu(std::int32_t idPojazdu) = 0;
    virtual QString NazwaPojazdu(std::int32_t idPojazdu) = 0;
    virtual std::int32_t PojazdTP1(std::int32_t idPojazdu) = 0;
    virtual QString NazwaKierowcy(std::int32_t idKierowcy) = 0;
    // The driver's vehicle entries (TOCacheDanychB::PozycjeKTCH), appended.
    virtual void PozycjeKTCH(std::int32_t idKierowcy, ListaPojazdowKierowcy &lista) = 0;
};
// The lookups of OCacheDanychB (fallback values while it does not exist).
std::shared_ptr<TNazwyZbierania> NazwyCacheDanychB();

// The bar window of a reading ("Przetwarzanie pojazdu", one step per vehicle) and the program's
// cancel flag. The window connects it to its TOPasekPostepu and the main state's flag; every
// method does nothing by default.
class TPostepZbierania
{
public:
    virtual ~TPostepZbierania() = default;
    // The bar with `kroki` steps (created and placed by the window when it is not there yet).
    virtual void Pokaz(const QString &tekst, int kroki) { (void)tekst, (void)kroki; }
    // The label shows the vehicle being read; pending window messages are handled here.
    virtual void Etykieta(const QString &tekst) { (void)tekst; }
    virtual void Krok() {}
    virtual void Ukryj() {}
    // The reading is over (also after a cancel): the window frees its bar.
    virtual void Zakoncz() {}
    // The shared cancel flag cleared before a driver's vehicles are read, and asked after each.
    virtual void WyczyscPrzerwanie() {}
    virtual bool Przerwano() { return false; }
};

// The cached days of a vehicle: (SN, first day, last day) -> the records of the days that have a
// file, in day and file order.
using TCzytnikDni
        = std::function<ListaZdarzen(std::int32_t sn, std::int64_t dzienOd, std::int64_t dzienDo)>;
// TOEV_Odczyt::WczytajZCache of the reader (which must outlive the function); the reader's list is
// handed over and left empty.
TCzytnikDni CzytnikCache(TOEV_Odczyt &odczyt);

struct TUslugiZbierania
{
    TCzytnikDni Czytnik;
    TNazwyZbierania *Nazwy = nullptr;   // required
    TPostepZbierania *Postep = nullptr; // none: nothing shown, never cancelled
};

// --- the vehicles ------------------------------------------------------------------------------

// The driver's vehicle list from the driver's vehicle entries, each vehicle once (the first entry
// kept).
ListaPojazdowKierowcy PojazdyKierowcy(TNazwyZbierania &nazwy, std::int32_t idKierowcy);
// The group's vehicle list: the union of every group driver's entries, a vehicle added only when
// its id is not there yet (so the first entry's date stays).
ListaPojazdowKierowcy PojazdyGrupy(TNazwyZbierania &nazwy, const std::vector<TWpisGrupy> &grupa);
// "Lista pojazdów": per entry the vehicle's name, two blanks and the date text.
QStringList LiniePojazdow(TNazwyZbierania &nazwy, const ListaPojazdowKierowcy &pojazdy);
// The download vehicle text: the SNs of the chosen vehicles joined by ",", leaving out device type
// 15 and vehicles without a serial number (the download queue's list ends at the first entry that
// is not a number above 0, so one would cut off the vehicles after it).
QByteArray ListaSN(TNazwyZbierania &nazwy, const std::vector<std::int32_t> &wybranePojazdy);
// The widened search: every chosen vehicle but device type 15 whose cached days from the first to
// the last day hold a record carrying one of the drivers' ids is added to the list (unless it is
// there already), with the date text of the last day, so that it passes the date filter.
void SzukajPojazdowKierowcy(const TUslugiZbierania &uslugi,
                            const std::vector<std::int32_t> &idKierowcow, std::int64_t ostatniDzien,
                            std::int64_t pierwszyDzien,
                            const std::vector<std::int32_t> &wybranePojazdy,
                            ListaPojazdowKierowcy &pojazdyKierowcy);

// --- the reading -------------------------------------------------------------------------------

// One driver over the vehicles: the bar shows "Przetwarzanie pojazdu" with one step per vehicle
// and the cancel flag is cleared; per vehicle the label shows its name, its cached days from
// (from date - margin) to (to date + margin) are read, their identifier words marked
// (EVObliczenia::OznaczZmianyIdentyfikatorow) and the driver's runs appended to `cel`; the bar
// advances and, when the cancel flag is now set, the remaining vehicles are skipped. The bar is
// hidden at the end. False when cancelled.
bool ZdarzeniaKierowcy(const TUslugiZbierania &uslugi, std::int32_t idKierowcy,
                       const ListaPojazdowKierowcy &pojazdy, TDateTime od, TDateTime do_,
                       int margines, ListaZdarzen &cel);

// What WczytajZdarzenia reads: one driver, or the group (Grupowo) with every driver against the
// same vehicles.
struct TZakresZbierania
{
    bool Grupowo = false;
    std::int32_t IdKierowcy = 0;
    std::vector<TWpisGrupy> Grupa;
    ListaPojazdowKierowcy PojazdyKierowcy;
    TDateTime Od = 0, Do = 0; // from and to, date and time
};

// The vehicles read: the entries whose date text is not less (as text) than the from date written
// as "yyyy-mm-dd".
ListaPojazdowKierowcy PojazdyOdDnia(const ListaPojazdowKierowcy &pojazdy, TDateTime od);
// The new event list: the vehicles of PojazdyOdDnia; in group mode, per group driver in order, a
// header (the driver's name from the name cache) and that driver's runs; otherwise the chosen
// driver's runs. A cancel ends the reading after the current vehicle, also for the rest of a
// group (drivers not read get no header: a header with nothing behind it would read as a driver
// without events). The bar window is released at the end (TPostepZbierania::Zakoncz).
ListaZdarzen WczytajZdarzenia(const TUslugiZbierania &uslugi, const TZakresZbierania &zakres,
                              int margines);

} // namespace czas_pracy
