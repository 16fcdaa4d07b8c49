#pragma once

// The report families of the unattended run: every report window the run can drive is reached
// through an adapter of this interface, registered under the report type text of the definition
// folder ("Przejazdy", "Eksploatacja Suma", ...). The runner (TOObslAutoRaporty) knows no report
// window; it creates the adapter of the run's type, drives it through these operations and names
// the files itself.
#include "reporting/output/DrukPDF.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One report window as the unattended run uses it.
class TRodzinaAutoRaportu
{
public:
    virtual ~TRodzinaAutoRaportu() = default;

    // Creates the report window on first use and shows it.
    virtual void Pokaz() = 0;
    // The run's vehicles (vehicle ids; the report takes its own copy).
    virtual void UstawPojazdy(const std::vector<std::int32_t> &ids) = 0;
    // The operation report's single vehicle; by default the list of that one vehicle.
    virtual void UstawPojazd(std::int32_t id) { UstawPojazdy({id}); }
    // The period: the family sets the dates only or the dates and times, as its window has them.
    virtual void UstawOkres(const QDateTime &od, const QDateTime &do_) = 0;
    // Called once after the period in the preparing step (the interval report loads the interval
    // definitions of the run here); nothing by default.
    virtual void PoUstawieniuOkresu() {}
    // The check box "Przelicz".
    virtual void UstawPrzelicz(bool przelicz) = 0;
    // The statistics report's recalculation-only mode of the "Przeliczenie" run; nothing by
    // default.
    virtual void UstawTylkoPrzeliczenie(bool tylko) { (void)tylko; }
    // The done flag: cleared before the computation, set by the report when its result is
    // complete (for the operation report: the computation and the addresses of positions).
    virtual void KasujZakonczono() = 0;
    virtual bool Zakonczono() const = 0;
    // The compute button's handler.
    virtual void Wyznacz() = 0;
    // The PDF / CSV file number `nr` (0-based, in the order the run names the files of the type)
    // saved under `plik` without asking: Zapisany when written, Anulowany when the report had no
    // data and wrote nothing, Blad when the write failed.
    virtual WynikEksportu ZapiszPDF(int nr, const QString &plik) = 0;
    virtual WynikEksportu ZapiszCSV(int nr, const QString &plik) = 0;
};

// Makes the adapter of one type (one per run, owned by the runner).
using TFabrykaRodzinyAutoRaportu = std::function<std::unique_ptr<TRodzinaAutoRaportu>()>;

// A report type's copy of its settings into a definition folder (the path ends with '/'): the
// report's option files from the program folder, under their own names. A source file that is
// not there is passed over; false when a file that is there could not be copied.
using TKopiaOpcjiAutoRaportu = std::function<bool(const QString &folder)>;

namespace RodzinyAutoRaportow {

// Registers (or replaces) the family of a type text.
void Zarejestruj(const QString &typ, TFabrykaRodzinyAutoRaportu fabryka);
// The family of a type text; nullptr when none is registered.
const TFabrykaRodzinyAutoRaportu *Znajdz(const QString &typ);
// Removes a type's family (tests).
void Wyrejestruj(const QString &typ);

// The copies of settings, by type text; every type whose report window exists has one, also the
// types the unattended run cannot make.
void ZarejestrujKopieOpcji(const QString &typ, TKopiaOpcjiAutoRaportu kopia);
// nullptr when the type has none.
const TKopiaOpcjiAutoRaportu *ZnajdzKopieOpcji(const QString &typ);
void WyrejestrujKopieOpcji(const QString &typ);

} // namespace RodzinyAutoRaportow
