#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "events/PodsumowanieOgolne.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TRekWierszSzczegolow;
class TListaWierszySzczegolow;

// The operation report's page "Dla kierowcy": a statement for the driver and the vehicle's
// keeper as text lines whose cells are separated by ";" (odometer, distance with its private
// share and charge, fuel by invoices, really used and by the norm, the invoices, the registered
// refuels, the alarms, the daily distances by advanced-period name), one line per grid row.
namespace EV_ROgol_Kierowca {

// What the statement reads of the report.
struct TKontekstZestawienia
{
    QString NazwaPojazdu;
    TDateTime Od = 0, Do = 0; // the report's period (date and time)
    const TRekEV_PodsumowanieOgolne *Podsumowanie = nullptr; // the whole computed range
    const EV_ROgol_Przedzial::ListaPodsumowan *Grupy = nullptr; // per advanced-period group
    const std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> *Faktury = nullptr;
    const std::vector<TRekWierszSzczegolow *> *WierszeSzczegolow = nullptr; // the details page's
    const TListaWierszySzczegolow *WierszeZdarzen = nullptr;                // all
    bool DanePaliwa = false;    // fuel-probe data present
    bool DanePaliwaCAN = false; // CAN fuel data present
    int NumerWebasto = 0, NumerAgregat = 0; // input lines 1..32, 0 none
    std::int32_t StawkaWebasto = 0, StawkaAgregatu = 0; // tenths of a litre per hour
    std::int32_t Norma = 0;          // tenths of a litre per 100 km
    std::int32_t Odplatnosc = 0;     // the rate per km in hundredths
    bool OdplatnoscPraca = false;    // "Za pracę": the business distance is charged
    bool PominTankowania = false;    // "Pomiń zarejestrowane tankowania w raporcie dla kierowcy"
    int ZrodloLicznika = 2;
    std::function<QString(double dlugosc, double szerokosc)> Adres; // the full address line
    bool EksportCSV = false;         // the "L" units left out
};

// The statement lines; the daily table's lines go under its "Dzienne przebiegi" line. The list
// is emptied first.
void ZestawienieDlaKierowcy(const TKontekstZestawienia &ctx, const QStringList &dziennePrzebiegi,
                            QStringList &linie);

// The daily distance table over the whole event list (nothing with fewer than two events): a
// day's distance is counted from each event to the next, for the earlier event's day, in
// "Razem" and in the column of the earlier event's advanced-period name (the first 98 names; a
// later name's column stays empty); the days of [od, doKonca] by date, then "Suma" with the
// column sums in metres divided once.
void DziennePrzebiegi(const std::vector<TRekZdarzenie> &zdarzenia, TDateTime od,
                      TDateTime doKonca, int zrodloLicznika, QStringList &linie);

// Whether a line is drawn as a title (red, white font): the first line and those whose first
// cell names one of the statement's lists.
bool LiniaTytulowa(const QStringList &linie, int wiersz);

// The cell of a column and a line (line 0 the first): its ";" piece, size 10.
void KomorkaDlaKierowcy(int kolumna, int wiersz, const QStringList &linie, TKomorkaDruku &k);

// A charge of `setne` hundredths as text with two decimals, wide enough for any product.
QString SetneTekst(std::int64_t setne);

} // namespace EV_ROgol_Kierowca
