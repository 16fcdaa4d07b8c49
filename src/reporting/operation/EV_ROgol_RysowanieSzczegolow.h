#pragma once

#include "reporting/operation/EV_ROgol_Wiersze.h"
#include "reporting/output/DrukPDF.h"

#include <QFont>
#include <QRect>

class QPainter;

// The drawing of one cell of the operation report's details grid from its rich cell: the
// background (darker for the current cell), the day column's gradient (darker inside the
// selection), the state pictures, the grey hatch of data gaps, the yellow search mark, the bars
// and the texts in their places and sizes. The grid's delegate and the benchmarks draw with it.
namespace EV_ROgol_RysowanieSzczegolow {

struct TStanKomorki
{
    int Kolumna = 0;                              // column kind
    const TRekWierszSzczegolow *Wiersz = nullptr; // none: a row past the list
    bool Zaznaczony = false;                      // the row lies inside the selection
    bool Biezaca = false;                         // the grid's current cell
    bool Znacznik = false;                        // the event text matches the search box
};

void RysujKomorke(QPainter &p, const QRect &r, const TRekDrukZaawWysw &c, const TStanKomorki &s,
                  const QFont &podstawa);

} // namespace EV_ROgol_RysowanieSzczegolow
