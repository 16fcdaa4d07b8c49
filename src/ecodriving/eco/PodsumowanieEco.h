#pragma once

#include "ecodriving/eco/SekcjaParametru.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPaintDevice;
class TRaportEcoDriving3Dane;

// The graphics of the "Podsumowanie" page, drawn after every scoring from the ranked rows (best
// first): the best three and the worst three with their totals and trends, the column chart of
// these six against the group's average, the histogram of all totals and the pie of the totals by
// points class. The pictures are painted at 96 dots per inch, so a point size maps to the pixels
// the page's positions were laid out for; the charts are data that the window's charts show.
namespace PodsumowanieEco {

using TListaRankingu = std::vector<TRekWybPojazd *>;

// Where the page shows them (left, top, width, height in pixels of its scroll box).
inline constexpr QRect kImPods1{40, 35, 681, 121};
inline constexpr QRect kImPodsWykr{40, 160, 776, 156};
inline constexpr QRect kImPods2{40, 325, 676, 121};
inline constexpr QRect kImPodsPoj{834, 15, 700, 411};
inline constexpr QRect kChPods{40, 480, 1061, 250};
inline constexpr QRect kChIlPkt{1107, 480, 400, 250};

inline constexpr int kWysokoscWiersza = 40; // one name line of the best/worst pictures

// The drawing colours: the best rows, the worst rows, the group column.
inline const QColor kZielony{0, 255, 1};
inline const QColor kCzerwony{254, 0, 0};
inline const QColor kKolumnaGrupy{228, 252, 252};

// The worst total (the last row's), the best (the first row's) and the mean of all totals; all 0
// without rows.
struct TZakresOcen
{
    double Najgorsza = 0, Najlepsza = 0, Srednia = 0;
};
TZakresOcen ZakresOcen(const TListaRankingu &lista);

// h(s): the height of the column of a total in a chart H pixels high, 60 pixels for the worst,
// H - 10 for the best. With equal best and worst totals every column stands at full height.
int WysokoscSlupka(double s, const TZakresOcen &z, int H);

// A white picture of the size at 96 dots per inch.
QImage NowyObraz(QSize rozmiar);

// One line of the best/worst pictures: the text, the total at x + 580 and, when a previous
// score exists (above 0), its trend mark at (x + 640, y + 12). Bold is added to the painter's
// font, whose size becomes 24.
void RysujWierszCzolowki(QPainter &p, int x, int y, double poprzednia, double ocena,
                         const QString &tekst, const QColor &kolor);
// A column of the group chart, H pixels high: a black-edged box `szerokosc` wide rising
// `wysokosc` from the bottom row, its label in white 14-point bold centred near its top.
void RysujSlupek(QPainter &p, int H, int x, int szerokosc, int wysokosc, const QString &etykieta,
                 const QColor &kolor);
// The three texts on the group column of that height: "Średnia grupy:", "dla <n> <noun>" and
// the mean.
void RysujOpisSredniej(QPainter &p, int H, int x, int wysokosc, int n, const QString &nazwaGrupy,
                       double srednia);

// The group chart over the whole device; gives the mean it drew.
double RysujWykresGrupy(QPaintDevice &obraz, const TListaRankingu &lista,
                        const QString &nazwaGrupy);

// The names drawn in the best and worst pictures, in drawing order, and the group's mean.
struct TCzolowka
{
    QStringList Najlepsi, Najgorsi;
    double SredniaGrupy = 0;
};
// The best-three and worst-three pictures and the group chart; with fewer than five ranked rows
// all three stay white and the lists empty.
TCzolowka RysujCzolowke(QPaintDevice &imPods1, QPaintDevice &imPodsWykr, QPaintDevice &imPods2,
                        const TListaRankingu &lista, const QString &nazwaGrupy);

// The two charts as the page creates them, empty: the histogram's bars with the three series
// that mark the chosen row, and the pie.
TWykresEco NowyWykresOcen();
TWykresEco NowyWykresKlas();
// Series 1 of the histogram: every ranked row's total, coloured from green (best) to red.
void RysujHistogramOcen(TWykresEco &chPods, const TListaRankingu &lista);
// The pie's five slices, always all five and in their order, each the count of its class.
void RysujRozkladOcen(TWykresEco &chIlPkt, const TListaRankingu &lista);

// All five into the report's data, as the scoring run calls it.
void RysujPodsumowanie(TRaportEcoDriving3Dane &dane, const TListaRankingu &lista);

// The row of a click at pixel row y of a best/worst picture that lists these names: the first
// row of that name; none below the lines drawn.
TRekWybPojazd *WierszNazwy(const TRaportEcoDriving3Dane &dane, const QStringList &nazwy, int y);

// The face of the summary pictures (Calibri or one of its widths) in that size, and a text with
// the top of its line at (x, y), for the page's other pictures.
QFont CzcionkaPodsumowania(int punkty, bool pogrubiona = false);
void TekstPodsumowania(QPainter &p, int x, int y, const QString &tekst);

} // namespace PodsumowanieEco
