#pragma once

#include "core/DateTime.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/KomorkaDruku.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// The outputs of the operation report: the shown page as a PDF (in a file the user names, or in
// the program folder's "wydruk.pdf" for direct printing) or as a ";"-separated CSV file. The
// window hands over the page's tables (column count, last row and the page's own cell routine)
// and the texts of its titles; what each page writes and with which titles is decided here, the
// drawing itself is the PDF writer's.
namespace EV_ROgol_Eksport {

// The pages by their fixed index in the window.
enum Strona : int {
    StronaSzczegoly = 0,
    StronaPodsumowanie = 1,
    StronaDzienne = 2,
    StronaOkresowe = 3,
    StronaSumy = 4,
    StronaObszary = 5,
    StronaKomunikator = 6,
    StronaDlaKierowcy = 7,
    StronaKorytarze = 8,
    StronaEco = 9,
    StronaKomponenty = 10,
};

// One table of a page: `Kolumny` columns in the grid's current order, rows 0..N (row 0 the
// headings), the plain cells and, for the details page's PDF, its rich cells.
struct TTabela
{
    int Kolumny = 0;
    int N = -1;
    TFunkcjaKomorki Komorka;
    TFunkcjaKomorkiZaaw KomorkaZaawansowana;
};

// Which table of a page: the page's own, the summary page's input grid or its event list.
enum class Rodzaj { Strony, Wejscia, Lista };

// What the window gives the outputs.
struct TZrodlo
{
    QString Pojazd; // the text of the vehicle field
    TDateTime Od = 0, Do = 0;
    QString NazwaOkresu;    // the summary page's sub-period ("Całość", a period, empty)
    int RodzajListy = 0;    // the kind of the summary page's event list
    QString NazwaKoduListy; // the event name of a list of kind 25
    bool ListaPusta = true; // the summary page's event list holds no row
    // The table of a page; `csv` while the cells are asked for a CSV file (units left out).
    std::function<TTabela(int strona, Rodzaj rodzaj, bool csv)> Tabela;
};

QString TytulPdf(int strona);
QString TytulCsv(int strona);
// The title of an event list by its kind; empty for kinds without one (0, 22 and unknown).
QString TytulListy(int rodzaj, const QString &nazwaKodu);

// "Eksport do PDF" of a page; with `plikStaly` ("Wydruk bezpośredni") that file instead of the
// unattended path or the dialog, and nothing for the eco page. A file that cannot be created or
// written is told to the user (in the unattended mode written to the trace) and leaves no file.
WynikEksportu Pdf(int strona, int listaAktywna, const TZrodlo &z, const QString &plikStaly = {});
// "Eksport do Excel (CSV)" of a page; nothing for the eco page.
WynikEksportu Csv(int strona, int listaAktywna, const TZrodlo &z);

// The header picture of the eco page's PDF ("Raport kierowcy", the vehicle, the dates).
QImage NaglowekRaportuKierowcy(const QString &pojazd, TDateTime od, TDateTime doKonca,
                               TDateTime dzis);

} // namespace EV_ROgol_Eksport
