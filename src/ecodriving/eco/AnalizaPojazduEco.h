#pragma once

#include "ecodriving/eco/SekcjaParametru.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
struct TKontekstTabelEco;

// The vehicle analysis of the "Szczegóły" page: the heading, the highlight of the shown row in a
// section's histogram and the picture beside it (value boxes, the best/worst bar, the rank card).
// Everything is painted with a QPainter, into the section's picture or any other device.
namespace AnalizaPojazduEco {

// Rows with less data than this are not analysed (the data share is a whole percentage).
inline constexpr int kMinimumDanych = 71;

// The page's pictures' font: Calibri where it is installed, else a face of its widths, sized in
// pixels for 96 per inch; and a text drawn with its top-left corner at (x, y).
QFont CzcionkaStrony(int punkty, bool pogrubiona = false);
void TekstOdGory(QPainter &p, int x, int y, const QString &t);

inline const QColor kCzerwony{255, 0, 0};
inline const QColor kZielony{0, 128, 0};
inline const QColor kNiebieskiNazwy{49, 106, 197};
inline const QColor kZnacznik{0, 204, 255};

// A value-box percentage: three decimals below 0.1, two below 1, else one, then "%".
QString TekstProcentu(double wartosc);
// The text after a value on the best/worst bar: "% normy)", ... , "%)" for an unknown parameter.
QString JednostkaParametru(int k);
// The row's value against the group value: green when it is on the better side, red otherwise;
// an equal value is green for a lower-is-better parameter and red for the others.
QColor KolorWzgledemSredniej(int k, double wartosc, double srednia);
// The shown row's 0-based place among the section's rows, -1 when it is not there.
int PozycjaWSekcji(const TSekcjaParametru &s, const TRekWybPojazd *wiersz);

// The heading's text: the name with "    Ocena: " and the score, or "    (nieklasyfikowany)".
QString TekstNaglowka(const TRekWybPojazd &r);
// Paints the heading (text at the top left, the trend mark after it when both this and the
// previous score are above 0) and gives the width of the text.
int RysujNaglowek(QPainter &p, const TRekWybPojazd &r);

// The two lines of a message in 24 points at (60, 20) and (60, 60).
void RysujKomunikat(QPainter &p, const QString &linia1, const QString &linia2);
// "Za mała ilość danych" / "do wyznaczenia tej oceny" on every section of a row with too little
// data: the section's lines and marker go, its picture and pie are emptied.
void PokazBrakDanych(TSekcjaParametru &s);

// The dotted lines and the marker at the shown row's bar, the bar darkened to 80 % and the bar
// highlighted before given its own colour back. A row that is not in the section leaves only the
// lines and the marker removed.
void WyroznijPojazdNaWykresie(TSekcjaParametru &s, const TRekWybPojazd *wiersz);

// The pieces of the section's picture, at their positions.
void RysujPoleWartosci(QPainter &p, int x, int y, const QString &linia1, const QString &linia2,
                       double wartosc, const QColor &kolor);
void RysujPasekSkrajnych(QPainter &p, const TSekcjaParametru &s, int x, int y);
void RysujKarteMiejsca(QPainter &p, const TSekcjaParametru &s, const TRekWybPojazd &r, int x,
                       int y);

// The section's picture for the shown row: white, then either "Brak niezbędnych danych" or the
// two value boxes, the best/worst bar, the rank card and the parameter's table (when the table's
// context is given). The table may write figures back into the row.
struct TRysowanieSekcji
{
    bool Kierowcy = false; // "kierowcy" instead of "pojazdu" in the row's value box
    const TKontekstTabelEco *Tabele = nullptr;
};
void RysujSekcjeParametru(QPainter &p, TSekcjaParametru &s, TRekWybPojazd *wiersz,
                          const TRysowanieSekcji &u);
// The same into the section's picture.
void RysujSekcjeParametru(TSekcjaParametru &s, TRekWybPojazd *wiersz, const TRysowanieSekcji &u);

} // namespace AnalizaPojazduEco
