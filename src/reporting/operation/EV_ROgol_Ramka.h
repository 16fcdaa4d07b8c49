#pragma once

#include "core/DateTime.h"
#include "reporting/operation/EV_ROgol_Wiersze.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The operation report window's frame without its controls: the selection over the detail rows
// and what sets it (the period of a run, a double click on a day or on a drive), the field
// helpers of the driver page's ";" lines, the driver grid's column widths, the driver
// statement's day table, and where the search box of the details page stands.
namespace EV_ROgol_Ramka {

// First and last selected detail row (indices of the visible rows); -1 = none.
struct TZaznaczenie
{
    int Od = -1;
    int Do = -1;
    friend bool operator==(const TZaznaczenie &, const TZaznaczenie &) = default;
};

// What the recomputation of a selection and the save of a selection as a route ask:
// 0 <= Od < Do < number of rows.
inline bool ZaznaczeniePoprawne(TZaznaczenie z, std::size_t liczbaWierszy)
{
    return z.Od >= 0 && z.Od < z.Do && static_cast<std::size_t>(z.Do) < liczbaWierszy;
}

// The end of a period rounded up to the last millisecond of its minute.
TDateTime GranicaKonca(TDateTime koniec);

// The selection of a period: the first row at or after `od`, up to the last row from there on
// that lies at or before the end's minute (GranicaKonca). A period after the last row selects the
// whole list. The end index starts from -1 each time, so a period holding no row selects nothing
// instead of leaving an index into the rows of an earlier run.
TZaznaczenie UstawZaznaczenie(const std::vector<TRekWierszSzczegolow *> &wiersze, TDateTime od,
                              TDateTime doKonca);

// A double click on the day column: from the first row of the clicked row's day to the first row
// of the next day (the last row when the day runs to the end of the list); the same on the drive
// column with the clicked row's drive or stop instead of its day. An index outside the list
// gives no selection.
TZaznaczenie ZaznaczenieDnia(const std::vector<TRekWierszSzczegolow *> &wiersze, int wiersz);
TZaznaczenie ZaznaczenieJazdy(const std::vector<TRekWierszSzczegolow *> &wiersze, int wiersz);

// The ";" fields of a driver page line: their number (the separators plus one), the n-th field
// from 0 (empty past the last one).
int LiczbaPolLinii(const QString &linia);
QString PoleLinii(const QString &linia, int n);

// A daily page text split at its first " \ ": the part up to and including the separator's blank,
// and the rest after the separator; without one, an empty first part and the whole text.
std::pair<QString, QString> RozdzielTekst(const QString &tekst);

// The driver grid's column widths: the widest field of each column over the lines (measured by
// the grid's font) plus 25; trailing columns narrower than 30 are dropped while more than three
// remain.
std::vector<int> SzerokosciDlaKierowcy(const QStringList &linie,
                                       const std::function<int(const QString &)> &szerokosc);

// The driver statement's daily mileage table: a heading list whose positions 0 and 1 hold "Dzień"
// and "Razem", and day rows of 100 slots (slot 0 the day number, slot 1 the day's total).
inline constexpr int kSlotyDnia = 100;
using TDzienDlaKierowcy = std::array<std::int32_t, kSlotyDnia>;

// The name's position among the headings from position 2; appended when absent.
int IndeksNazwyDlaKierowcy(QStringList &naglowki, const QString &nazwa);
// A new row for the day after position `pozycja` (-1: at the front).
void WstawDzienDlaKierowcy(std::vector<TDzienDlaKierowcy> &dni, int pozycja, std::int32_t dzien);
// An empty row for every day missing between two consecutive rows.
void UzupelnijDniDlaKierowcy(std::vector<TDzienDlaKierowcy> &dni);

// The left edge of the search box over the details grid: 30 pixels right of the left edge of the
// event column (kind 5), from the kinds and widths of the shown positions; -1 without that column.
inline constexpr int kKolumnaZdarzen = 5;
int LewaPolaWyszukiwania(const std::vector<int> &rodzajeNaPozycjach,
                         const std::vector<int> &szerokosciPozycji);

// Whether an event cell's first text holds the search text, with only a-z taken as A-Z on both
// sides (the Polish letters compare as they are). An empty search text matches nothing.
bool PasujeDoWyszukiwania(const QString &tekst, const QString &szukany);

// One search step over the grid rows 1..liczbaWierszy: down from the row after `ostatni`, up from
// the row before it to row 1; the first row that matches, or `ostatni` when none does.
int KrokSzukania(int ostatni, bool wGore, int liczbaWierszy,
                 const std::function<bool(int)> &pasuje);

} // namespace EV_ROgol_Ramka
