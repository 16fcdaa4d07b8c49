#pragma once

#include "agriculture/Qarn_EV_RaportOgRolnictwoEksport.h"
#include "reporting/ui/output/Qarn_WydrukExportPDF.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;
class TOQarn_EV_RaportOgRolnictwo;
namespace velmo {
class ReportGridView;
}

// The print preview and the PDF of the machine-operation report's pages, through the shared
// report print path: one composition per page of its lists that have rows (on "Podsumowanie" the
// parameter list, the input lines and the details, rows with an empty first text left out), the
// header lines, the orientation of the program's print option and the bottom margin by the
// orientation of the page setup. "Szczegóły" and "Korytarze" print nothing.
namespace Qarn_ROgRol_Wydruk {

using Qarn_ROgRol_Eksport::Strona;

// The bottom margins (thousandths of a millimetre).
inline constexpr int kMarginesDolnyPion = 14500;
inline constexpr int kMarginesDolnyPoz = 15500;

// The page's title line; empty for a page that does not print.
QString TytulStrony(Strona s);
// The four header lines of a page.
QStringList LinieNaglowka(const QString &tytul, const QString &pojazd, const QString &odD,
                          const QString &odT, const QString &doD, const QString &doT);

// What a page gives the print.
struct TZrodloWydruku
{
    Strona StronaRaportu = Strona::Inna;
    std::vector<velmo::ReportGridView *> Listy; // the page's lists in their order
    QString Pojazd, OdD, OdT, DoD, DoT;
    bool Poziomo = false; // the program's print orientation
};

// A prepared print: the shared print path and the print copies of the summary lists, kept as
// long as the preview draws.
struct TWydruk
{
    TOQarn_WydrukExportPDF W;
    std::vector<std::unique_ptr<QWidget>> Kopie;
};

// The print of a page; nullptr when the page prints nothing (a page without a print, or a list
// page whose list has no rows). "Podsumowanie" is prepared even when none of its lists has rows.
std::unique_ptr<TWydruk> Przygotuj(const TZrodloWydruku &z);

// The page's source from the window (its current page, lists and header fields).
TZrodloWydruku ZrodloOkna(const TOQarn_EV_RaportOgRolnictwo &okno);

// The preview window of a prepared print (the caller shows and frees it; `wydruk` must live as
// long). In PDF mode it offers "Eksport do PDF" and not printing, in direct-print mode printing
// and not the PDF export; both offer the page setup.
QPrintPreviewDialog *UtworzPodglad(TWydruk &wydruk, bool trybPdf, QWidget *parent = nullptr);

// "Eksport do PDF" (`trybPdf`) and "Wydruk bezpośredni" of the window's current page: the
// preview, maximised. A failure while preparing is appended to the report's "Excn.log" and no
// preview is shown. False when no preview was shown.
bool ExportPDFBtnClick(TOQarn_EV_RaportOgRolnictwo &okno, bool trybPdf);

} // namespace Qarn_ROgRol_Wydruk
