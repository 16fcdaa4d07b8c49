#pragma once
// The outputs of the working-time report from device events: which table the active page
// exports, the four titles and the period line, the PDF ("wydruk.pdf" in the program folder
// without a dialog for "Wydruk bezpośredni" on the limits page), the CSV, the printing as text,
// and the options the periodic reports store for the report.
#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

class TODrukowanieTekstowe;
class TOBXML_OpcjeExpImp;
class TRekOpcjeRTar;
namespace velmo {
class ColumnChoice;
}

namespace EV_CzasPracyWyjscie {

enum Tabela { Szczegoly, Podsumowanie, Wykroczenia, PodsumowanieLimitow };

// The pages of the window, in their order.
enum Strona {
    StronaSzczegoly,
    StronaPodsumowanie,
    StronaGraficznie,
    StronaLimity,
    StronaLimityGrupowe
};

// The table of the active page: the limits page by its inner page (0 "Wykroczenia", 1
// "Podsumowanie"), "Graficznie" and "Limity grupowe" the summary.
Tabela TabelaStrony(int strona, int stronaLimitow);
// "Wydruk bezpośredni" writes the PDF "wydruk.pdf" (the limits tables) instead of printing.
bool WydrukDoPliku(Tabela t);
// The program folder's "wydruk.pdf".
QString PlikWydruku();

// A grid as the outputs take it: its columns, its rows with the header row 0, and its cells.
struct TTabela
{
    int Kolumny = 0;
    int Wiersze = 2;
    TFunkcjaKomorki Komorka;
};

// The title of a table (its first line; the driver caption follows).
QString Tytul(Tabela t);
// "Okres: " with the two date-times in the program's formats.
QString LiniaOkresu(TDateTime od, TDateTime doKonca);
QStringList TytulyPDF(Tabela t, const QString &kierowca, TDateTime od, TDateTime doKonca);

// The PDF through the program's PDF settings; `plik` empty asks for the name (an empty answer
// ends silently), otherwise it is written there without asking.
WynikEksportu EksportPDF(const TTabela &tabela, const QStringList &tytuly, TDrukPDFRdzen &pdf,
                         const QString &plik = QString());
WynikEksportu EksportCSV(const TTabela &tabela, TDrukPDFRdzen &pdf);
// Every row, the header included, as one white print row; false when the printer setup was
// cancelled.
bool Wydruk(const TTabela &tabela, Tabela t, const QString &kierowca, TDateTime od,
            TDateTime doKonca, TODrukowanieTekstowe &druk);

// The options the periodic reports keep for this report: the options record, the visible
// columns of the details chooser and the 42 entries of the summary column order.
void EksportujOpcje(const TRekOpcjeRTar &rekord, const velmo::ColumnChoice &kolumnySzczegolow,
                    std::span<const std::int32_t> kolejnoscPodsumowania,
                    TOBXML_OpcjeExpImp &tabela);

} // namespace EV_CzasPracyWyjscie
