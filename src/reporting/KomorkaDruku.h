#pragma once

#include "core/TColor.h"

#include <QString>

#include <cstdint>
#include <functional>

// The cell function of a report window: for a column and a row it gives the cell's text, its
// font size in points, its background and its text colour; row 0 holds the column headings,
// rows 1.. the data. A window writes one such function and hands it unchanged to its grid (the
// model below, shown by ReportGridView), to the PDF writer, to the CSV writer and to the text
// printer, so that all of them show the same cells.
//
// The function gets a cell with the usual preset (8 points, white, black) and overwrites what it
// wants. It is asked for the same cell more than once and answers the same each time.
struct TKomorkaDruku
{
    QString Tekst;
    std::int32_t Rozmiar = 8;
    velmo::TColor Tlo = velmo::kKolorBialy;
    velmo::TColor Kolor = velmo::kKolorCzarny;
};
using TFunkcjaKomorki = std::function<void(int kolumna, int wiersz, TKomorkaDruku &komorka)>;
