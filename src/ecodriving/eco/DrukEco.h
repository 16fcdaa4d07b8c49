#pragma once

#include "core/DateTime.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;
class TRaportEcoDriving3Dane;
struct TRekWybPojazd;

// The pictures and the page layout of the eco-driving report's PDF documents. The documents are
// made of pictures (painted here, at 96 dots per inch) and of the page's charts, placed on the PDF
// writer's pages in drawing units; the window composes them.
namespace DrukEco {

// --- the summary document's header
// 400 x 100: "Utworzono: " and the day, and "Okres: " with the period.
QImage ObrazUtworzono(TDateTime dzis, TDateTime od, TDateTime do_);
// 800 x 100: "Ecodriving" centred in the report's blue.
QImage ObrazTytulu();

// --- the analysis document
// 800 x 22: a section's title centred, bold, on white.
QImage TytulSekcji(const QString &tytul);

// What the comparison bars show: the totals of the ranked rows in their ranking order (best
// first), the shown row's place (0 when it is not ranked) and its total (-1: not classified).
struct TDaneSlupkow
{
    std::vector<double> Oceny;
    int Miejsce = 0;
    double Ocena = -1;
};
TDaneSlupkow DaneSlupkow(const TRaportEcoDriving3Dane &d, const TRekWybPojazd *pokazany);

// The comparison bars on a picture of `obraz` size, from x, in the lowest `wysokosc` pixels: the
// three best rows, the shown row's wide bar and the three worst rows. With fewer than three ranked
// rows the bars that exist are drawn, each in its own place; with all totals equal every bar
// stands at full height. A shown row that is not ranked stands at the smallest height.
void RysujSlupkiPorownania(QPainter &p, QSize obraz, int x, int wysokosc, const TDaneSlupkow &s);

// What the analysis document's header shows of the row: the mode, the name, the registration
// number or the driver's first extra text, the make or the second extra text, the distance in
// whole kilometres (a driver's: of his vehicles' rows together).
struct TDaneNaglowka
{
    TDateTime Od = 0, Do = 0;
    bool Kierowcy = false;
    QString Nazwa, Opis1, Opis2;
    std::int64_t DystansKm = 0;
};
// The header's figures of the row of that name in the list (the names cache's texts).
TDaneNaglowka DaneNaglowka(const TRaportEcoDriving3Dane &d, const QString &nazwa);
// 800 x 300 on white: the title, the period, the row's figures and the comparison bars.
QImage NaglowekSzczegolow(const TDaneNaglowka &n, const TDaneSlupkow &s);
// The same on any painter (tests record it).
void RysujNaglowekSzczegolow(QPainter &p, const TDaneNaglowka &n, const TDaneSlupkow &s);

// --- the analysis document's page breaks
// A section as the walk sees it: its picture's height and, for the fuel parameter, the fuel
// picture's height at its scale of 0.6 (0 when the panel was never made).
struct TSekcjaDoDruku
{
    int WysokoscObrazu = 0;
    bool Paliwo = false;
    int WysokoscPaliwa = 0;
};
struct TMiejsceDruku
{
    int Strona = 1;
    int Y = 0;
    int YPaliwa = 0; // the fuel picture's y (fuel sections only)
};
struct TUkladSzczegolow
{
    std::vector<TMiejsceDruku> Sekcje; // one per section, in their order
    TMiejsceDruku BlokTras;            // the route block's charts
    int Stron = 1;
};
// The first section's y under the header, and the y of a page begun by a break.
inline constexpr int kPierwszaSekcja = 340, kGoraStrony = 30;
// The walk over the sections and the route block on pages `wysokoscStrony` high (the writer's
// page units): a section goes to a new page when the page is lower than y + its picture's height
// - 180, the route block when it is lower than its height (chart, picture and information box)
// + y - 100.
TUkladSzczegolow UlozSzczegoly(int wysokoscStrony, const std::vector<TSekcjaDoDruku> &sekcje,
                               int wysokoscBlokuTras);

} // namespace DrukEco
