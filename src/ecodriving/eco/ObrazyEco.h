#pragma once

#include <QImage>

// The small pictures the eco-driving pages draw: the trend marks of a score against the previous
// period's and the arrow of the rank card. Drawn here once, on first use, in code.
namespace ObrazyEco {

// 16 x 16 with their own transparency: a green arrow up (the score rose), a blue arrow to the
// right (unchanged), a red arrow down (it fell).
const QImage &ImEcoLepszy();
const QImage &ImEcoBezZmian();
const QImage &ImEcoGorszy();

// 12 x 11 on white (drawn with white as the transparent colour): a dark arrow pointing left, at
// the bar beside the rank card.
const QImage &ImStrzalka();

// 11 x 9 with its own transparency: a dark arrow pointing down, its tip in the bottom row, over
// the bars of the route block's information rows.
const QImage &ImStrzalkaD();

// The trend mark of a total against the previous one: better when higher, worse when lower. The
// callers decide first whether a previous score exists.
const QImage &ObrazTrendu(double poprzednia, double ocena);

} // namespace ObrazyEco
