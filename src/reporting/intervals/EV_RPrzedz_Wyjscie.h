#pragma once

#include "core/DateTime.h"
#include "reporting/intervals/EV_RPrzedz_Linie.h"
#include "reporting/intervals/EV_RPrzedz_Podsumowanie.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/statistics/EV_RStat_Wyjscie.h"

#include <QString>
#include <QStringList>

class TOBXML_EVPrzedz;

// The outputs of the interval report (each page as PDF, CSV or printout through the page's cell
// function) and the files of a periodic-report package: the report's option files and its
// definitions table, which an unattended run takes for itself without touching the definitions
// of the workstation it runs on.
namespace EV_RPrzedz_Wyjscie {

using EV_RStat_Wyjscie::TTabela;

enum Strona : int { Szczegoly = 0, Podsumowanie = 1 };

// The page's table for PDF and CSV: the grid's columns and rows 0 up to and including the
// number of the page's lines. The summary's heading row and all its lines are written; the
// interval grid has no heading row, so its table ends with one empty row.
TTabela TabelaSzczegolow(const EV_RPrzedz::ListaLinii &linie, bool jedenPojazd);
TTabela TabelaPodsumowania(const EV_RPrzedz::TPodsumowanieOkresow &p);
// The rows a printout takes of such a table: every interval line, or the summary's heading row
// and every summary line.
int WierszeWydruku(Strona s, const TTabela &t);

QString Tytul(Strona s);
// The title, "Pojazd: " + the vehicle text, "Od: " + start + "  Do: " + end.
QStringList TytulyPDF(Strona s, const QString &pojazd, TDateTime od, TDateTime doKonca);
// The vehicle text + ": " + the title.
QString TytulWydruku(Strona s, const QString &pojazd);

// The PDF export and the printout of a table under these titles are the statistics report's.
using EV_RStat_Wyjscie::EksportPDF;
using EV_RStat_Wyjscie::Wydruk;

// --- the periodic-report package ---

// The report's option files, copied from the program folder into a package under their names.
const QStringList &PlikiOpcji();
// The folder of the definitions within a package and within the program folder of the
// unattended run.
inline constexpr char kKatalogDefinicji[] = "AR_BazyXML/";

// Creates `folder` (ending with '/') + "AR_BazyXML/" with its parents, copies the option files
// from the program folder into `folder` and the stored definitions table (its compressed file,
// and the text file beside it when there is one) into "AR_BazyXML/". A copy that fails is skipped
// and logged; the others are still made. False when one failed.
bool PrzygotujAutoraport(const QString &folder, const TOBXML_EVPrzedz &definicje);
// The path of a package's definitions table in the program folder, under the file name of the
// given table's path; empty when the package holds no definitions.
QString DefinicjePaczki(const TOBXML_EVPrzedz &definicje);
// Replaces the records of `cel` (in memory only) with the definitions of the table at `sciezka`;
// false, `cel` unchanged, when it could not be read. Nothing is written over the stored table.
bool WczytajDefinicjePaczki(TOBXML_EVPrzedz &cel, const QString &sciezka);

} // namespace EV_RPrzedz_Wyjscie
