#pragma once

#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/statistics/EV_RStat_Raport.h"

#include <QString>
#include <QStringList>

class TODrukowanieTekstowe;
class TOBXML_OpcjeExpImp;

// The outputs of the statistics report: each page as PDF, CSV or printout through the page's cell
// function, the unattended entries' outputs to a given file, and the report's option files.
namespace EV_RStat_Wyjscie {

using EV_RStat_Raport::Strona;
using EV_RStat_Raport::TRaport;

// The table of a page: columns, rows with the heading row 0, and the cells. `bezSum` leaves the
// subtotal rows of "Statystyka 2" out (its CSV).
struct TTabela
{
    int Kolumny = 0;
    int Wiersze = 1;
    TFunkcjaKomorki Komorka;
};
TTabela Tabela(const TRaport &r, Strona s, int kolumnyStatystyki, bool bezSum = false);

// The page of an output: the forced sheet when not 0 (1 "Statystyka", 2 "Podsumowanie", any
// other "Statystyka 2"), else the active page.
Strona StronaWyjscia(int wymuszona, int aktywna);

QString Tytul(Strona s);
QStringList TytulyPDF(Strona s, TDateTime od, TDateTime doKonca);

WynikEksportu EksportPDF(const TTabela &t, Strona s, TDateTime od, TDateTime doKonca,
                         TDrukPDFRdzen &pdf);
// The report's flag for units is the caller's: set it before building the table.
WynikEksportu EksportCSV(const TTabela &t, TDrukPDFRdzen &pdf);
// False when the printer setup was cancelled.
bool Wydruk(const TTabela &t, Strona s, TDateTime od, TDateTime doKonca,
            TODrukowanieTekstowe &druk);

// The same two outputs under any report's titles: the whole PDF export of a table by the
// program's PDF options under the given title lines, and a printout of the table's first
// `wiersze` rows under the given title and period (false when the printer setup was cancelled).
WynikEksportu EksportPDF(const TTabela &t, const QStringList &tytuly, TDrukPDFRdzen &pdf);
bool Wydruk(const TTabela &t, int wiersze, const QString &tytul, TDateTime od, TDateTime doKonca,
            TODrukowanieTekstowe &druk);

// The five option files of the report.
const QStringList &PlikiOpcji();
// Each file of the program folder copied to prefix + its name; a failed copy is skipped (the
// others are still tried). False when one failed.
bool KopiujPlikiOpcji(const QString &prefiks);
// "EVStatOpcje" (the data-percentage threshold), "OpcjeEVStat_Kolumny" (the chooser's checked
// items) and "OpcjeEVStat_KolejKol" (the 70 order places).
void EksportujOpcje(const TRaport &r, TOBXML_OpcjeExpImp &tabela);

} // namespace EV_RStat_Wyjscie
