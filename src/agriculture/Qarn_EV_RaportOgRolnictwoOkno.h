#pragma once

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "reporting/operation/EV_ROgol_Podsumowanie.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"
#include "reporting/operation/EV_ROgol_Sumy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the machine-operation report's window reads and writes without its widgets: the summary
// parameters of its column chooser, the vehicle's fuel invoices of the period, the kinds of data
// the events hold, the split boxes of "Sumy" in "Pos_Sumy_fiszki.ini", the layout files of its
// lists and the placing of the run's check boxes.
namespace Qarn_ROgRol_Okno {

// The 44 summary parameters of the column chooser, in the chooser's order.
const QStringList &NazwyParametrow();
// The parameters hidden on the first use (no chooser file yet).
const QStringList &DomyslnieUkryteParametry();

// The vehicle's fuel invoices dated within [od, doKonca] from the invoices table of the table
// folder (the program's one when empty). A table that cannot be read, or anything thrown while
// reading it, is written to "Excn.log" of `folderLogu` and leaves the list empty; false then.
bool WczytajFaktury(std::int32_t sn, TDateTime od, TDateTime doKonca, const QString &folderLogu,
                    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> &lista,
                    const QString &folderTabel = QString());

// UstawDostepnoscDanych without the window: what the events hold, whether invoices were found,
// and for a chosen vehicle its two device settings: bit 10 of KSY2 clears the fuel-level flag,
// KSY21 gives the CAN-fuel flag.
struct TUstawieniaDanych
{
    bool PojazdWybrany = false;
    std::int32_t KSY2 = 0;
    bool KSY21 = false;
};
EV_ROgol_Podsumowanie::TDostepneDane DostepnoscDanych(const std::vector<TRekZdarzenie> &zdarzenia,
                                                      bool saFaktury,
                                                      const TUstawieniaDanych &pojazd);

// The four split boxes of "Sumy" as "Pos_Sumy_fiszki.ini" keeps them (section "OknoSumy").
struct TFiszkiSum
{
    bool Obszary = true, Identy = false, Okresy = false, KrajZagr = false;
    EV_ROgol_Sumy::TGrupowanie Grupowanie() const { return {Obszary, Identy, Okresy, KrajZagr}; }
    friend bool operator==(const TFiszkiSum &, const TFiszkiSum &) = default;
};
inline constexpr char kPlikFiszekSum[] = "Pos_Sumy_fiszki.ini";
// Without the file "Obszary" alone is ticked; a key missing from the file ticks its box, a key
// ticks it only when it reads "1". A file that cannot be read is logged and gives the defaults.
TFiszkiSum WczytajFiszkiSum(const QString &plik, const QString &folderLogu);
// The four keys written "1" or "0"; a failed write is logged (the previous file stays whole).
bool ZapiszFiszkiSum(const QString &plik, const TFiszkiSum &f, const QString &folderLogu);

// The lists that keep a layout file, by their number in the window's list order (0 cxPodsOg ..
// 9 cxKomunikator), with the file and the section the layout is written under.
struct TPlikUkladu
{
    int Lista;
    const char *Plik;
    const char *Sekcja;
};
const std::vector<TPlikUkladu> &PlikiUkladu();

// UlozPolaWyboru: the left edges of the check boxes given in placing order ("Z serwera",
// "Automatycznie", "Przelicz", "Ignoruj braki") with their widths: the first visible box at x,
// each further visible one at x less its own width less 5, x taking that value; -1 for a box
// that is not visible.
struct TPoleWyboru
{
    bool Widoczne = true;
    int Szerokosc = 0;
};
std::vector<int> UlozPolaWyboru(int x, const std::vector<TPoleWyboru> &pola);

// The parameter rows whose id is an event counter (drawn as a group head, never a drop target).
inline bool CzyLicznikZdarzen(std::int32_t id)
{
    return id >= 70 && id <= 101;
}

} // namespace Qarn_ROgRol_Okno
