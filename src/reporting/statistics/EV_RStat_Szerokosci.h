#pragma once

#include "reporting/output/KomorkaDruku.h"

#include <QFont>

#include <vector>

// The fitted column widths of the statistics grids: each column as wide as its widest text line
// ("|" breaks a line) in the cell's own font size, plus 10, at least 20. A fleet's grid has tens
// of thousands of cells, so a line is measured from the advances of its characters, each looked
// up once per font (kerning is left out: a pixel or two on a long text).
namespace EV_RStat_Szerokosci {

// `wiersze` counts the heading row 0; `tytulyPogrubione`: the headings are measured bold.
std::vector<int> Dopasuj(const TFunkcjaKomorki &komorka, int kolumny, int wiersze,
                         const QFont &czcionka, bool tytulyPogrubione);

} // namespace EV_RStat_Szerokosci
