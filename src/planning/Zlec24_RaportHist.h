#pragma once
// The daily orders report: the orders of a period of at most 90 days as the server keeps their
// state, one row per order with the planned and the actual arrival at its target point and the
// delay; filtered by vehicle, driver and cargo, sorted by any column, and written as PDF, CSV or
// a text printout, each holding the rows as shown. The window (planning/ui/Zlec24_RaportHist.h)
// holds the controls and calls in here.

#include "core/DateTime.h"
#include "core/TColor.h"
#include "orders/AnalizaZlecenia24.h"
#include "reporting/output/ColumnOrder.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"
#include "server/Sublicencje.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TODrukowanieTekstowe;

namespace Zlec24_RaportHist {

inline constexpr int kKolumn = 10;
inline constexpr int kUwagi = 9;
inline constexpr int kMaksDni = 90;
inline constexpr char kTytul[] = "Raport zleceń dobowych";

// The three filters: vehicle name, driver, cargo.
enum Filtr : int { kFiltrPojazd, kFiltrKierowca, kFiltrLadunek, kFiltrow };

// One order of the report: its state, the analysis of it and its target point.
struct TWiersz
{
    TRekXMLZlec24StanAkt Stan;
    TRekAnalizaZlecenia24 Analiza;
    int Cel = 0;
};

// The column order of the grid, kept in zlec24stanhistkolejkol.cfg (read, never written).
velmo::ColumnOrderSpec SpecKolumn();
const std::vector<QString> &Naglowki();
// The first point with bit 0 of its flags; 0 when none.
int PunktDocelowy(const TRekXMLZlec24StanAkt &stan);
// The text of a logical column's cell, which is also its sort text.
QString TekstKomorki(const TWiersz &wiersz, int kolumna);
// The row's text a filter compares.
QString TekstFiltru(const TWiersz &wiersz, int filtr);
// Green for a carried-out order.
velmo::TColor KolorWiersza(const TWiersz &wiersz);
// A reversed period takes the last day as the first; one longer than 90 days is cut to the 90
// days before the last day.
void PoprawOkres(TDateTime &od, TDateTime &doDnia);
// The rows out of a Zlec24StanAkt answer in its order, analysed at `teraz`; blocks whose id or SN
// is not above 0 are skipped.
std::vector<TWiersz> CzytajWiersze(const QByteArray &odpowiedz, TDateTime teraz);

class TZlec24RaportHist
{
public:
    // Zlec24StanAkt from..to: the status, the answer in `tekst`; the program's own by default.
    using TZapytanie = std::function<int(TDateTime od, TDateTime do_, QByteArray &tekst)>;
    TZapytanie Zapytanie;
    std::function<TDateTime()> Teraz;

    TZlec24RaportHist();

    TDateTime Od = 0, Do = 0; // the controls' days

    // "Wyznacz": the period corrected, the rows of a 200 answer with their filters' values, then
    // the filters and the sort. Any other status leaves no rows and is remembered for the window
    // to show. The status.
    int Wyznacz();
    int StatusBledu() const { return m_statusBledu; }

    // The rows in the server's order.
    const std::vector<TWiersz> &Wiersze() const { return m_wiersze; }
    void UstawWiersze(std::vector<TWiersz> wiersze);
    // The filter's items: an empty one (no filter), then the distinct non-empty texts, sorted.
    const QStringList &WartosciFiltru(int filtr) const { return m_wartosci[std::size_t(filtr)]; }
    // The chosen texts; empty: no filter. Filtruj applies them.
    QString Filtry[kFiltrow];
    // The rows that pass every filter, sorted by the sort text of the sorted column (ties by
    // order number ascending in both directions).
    void Filtruj();
    // A double click on the header of logical column n: the same column flips the direction,
    // another one sorts ascending by it; then Filtruj.
    void Naglowek(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    // Grid rows: the header and the rows shown, at least 2.
    int LiczbaWierszySiatki() const;
    int LiczbaPokazanych() const { return int(m_indeks.size()); }
    // The row at grid row `wiersz` (1 the first), nullptr outside the rows shown.
    const TWiersz *WierszSiatki(int wiersz) const;

    velmo::ColumnOrder Kolumny;
    // The cell at grid position (kolumna, wiersz): the header in row 0.
    void Komorka(int kolumna, int wiersz, TKomorkaDruku &k) const;
    TFunkcjaKomorki FunkcjaKomorki() const;
    // The width of "Uwagi": the grid's width less the other shown columns and 35.
    int SzerokoscUwag(int szerokoscSiatki) const;

    QStringList TytulyPDF() const;
    WynikEksportu EksportPDF(TDrukPDFRdzen &pdf) const;
    WynikEksportu EksportCSV(TDrukPDFRdzen &pdf) const;
    // False when the printer setup was not accepted.
    bool Wydruk(TODrukowanieTekstowe &druk) const;

private:
    void przygotujTabele(TDrukPDFRdzen &pdf) const;

    std::vector<TWiersz> m_wiersze;
    std::vector<int> m_indeks;
    QStringList m_wartosci[kFiltrow];
    int m_kolumna = 0;
    bool m_malejaco = false;
    int m_statusBledu = 0;
};

} // namespace Zlec24_RaportHist
