#pragma once

#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"
#include "reporting/trips/EV_Przejazdy.h"
#include "reporting/trips/EV_PrzejazdyKomorki.h"

#include <QString>
#include <QStringList>

#include <vector>

class TODrukowanieTekstowe;
class TOBXML_OpcjeExpImp;
namespace velmo {
class ColumnChoice;
class ColumnOrder;
}

// The outputs of the trips report: what its active page shows (the rows of "Raport" through the
// grid's cell function, or the stop places of "Podsumowanie") as a PDF, a CSV text or a printout,
// the automatic entry points of the periodic reports, and the report's option files.
namespace EV_PrzejazdyWyjscie {

enum Strona { Raport = 0, Podsumowanie = 1 };

// The table of a page: columns, grid rows with the title row 0, and the cells.
struct TTabela
{
    int Kolumny = 0;
    int Wiersze = 1;
    TFunkcjaKomorki Komorka;
};

// `kolumny`: the ids of the grid's shown columns in their order (page "Raport").
TTabela Tabela(const EV_Przejazdy::TRaport &r, Strona s, const std::vector<int> &kolumny,
               const EV_PrzejazdyKomorki::TKontekst &k);

struct TOpis
{
    Strona Aktywna = Raport;
    QString Pojazd; // the text of the vehicle field
    TDateTime Od = 0, Do = 0;
};
QStringList TytulyPDF(const TOpis &o);
QString TytulCSV(const TOpis &o);

WynikEksportu EksportPDF(const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf);
WynikEksportu EksportCSV(const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf);
// False when the printer setup was cancelled.
bool Wydruk(const TTabela &t, const TOpis &o, TODrukowanieTekstowe &druk);

// The automatic outputs: to the given file, no dialog, the result not opened.
WynikEksportu AutoPDF(const QString &plik, const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf);
WynikEksportu AutoCSV(const QString &plik, const TTabela &t, const TOpis &o, TDrukPDFRdzen &pdf);

// The six option files of the report.
const QStringList &PlikiOpcji();
// Each option file of the program folder copied to prefix + its name (those missing skipped);
// false when a copy failed.
bool KopiujPlikiOpcji(const QString &prefiks);
// The options record, the chosen columns and the 22 order entries into the export table.
void ZapiszOpcjeDoTabeli(const TRekOpcjePrzej &rekord, const velmo::ColumnChoice &wybor,
                         const velmo::ColumnOrder &kolejnosc, TOBXML_OpcjeExpImp &tabela);

} // namespace EV_PrzejazdyWyjscie
