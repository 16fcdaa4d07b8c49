#pragma once
// The page "Graficzne" of the working-time report from card files: one chart panel per card day
// in the report's scroll box, each block of one activity drawn as an area of its own colour (an
// area series has one colour), a caption box of the day's four totals, the hover annotation with
// its callout (a click on a block shows the nearer of its two points, a mouse move without the
// left button the nearest point of the chart), the chart menu's zoom and the wheel's scrolling. The
// report window owns one TWykresyCzP_DDD over its scroll box and calls:
//   - UstawLegende(Legenda(kolory)) when it is created and after its colour options close with OK;
//   - Wyczysc() and then FillDayChart(i, day, totals, false) for every day in day-list order
//     after "Wyznacz";
//   - FillDayChart(i, day, totals, true) for every day after the colour options close with OK.
// The newer working-time window shows its day charts through the same page, their blocks drawn
// by TBlokiWykresu (TRysowanie::Wielokaty): a month's run makes 31 charts at once.
#include "core/DateTime.h"
#include "tacho/WykresyCzP_DDD.h"

#include <QColor>
#include <QGraphicsObject>
#include <QObject>
#include <QPoint>
#include <QPolygonF>

#include <vector>

class QAction;
class QChart;
class QGraphicsSimpleTextItem;
class QMenu;
class QScrollArea;
class QValueAxis;
class TCardActivityDailyRecord;
class TOChartPanel;
class TVelmoChart;

// The blocks of one day's chart in a single graphics item over the plot: each block the outline
// from its two points down to the plot's bottom, filled in its colour and edged a shade darker,
// clipped to the plot, the way an area series draws its run. A series per block brings its
// legend marker, axis attachments and items, which is most of what a day's chart costs to make;
// this item follows the plot's place and the axes' ranges by itself. Blocks are drawn in their
// order, a later one over the edge it shares with the one before.
class TBlokiWykresu : public QGraphicsObject
{
    Q_OBJECT
public:
    struct TBlok
    {
        double Od = 0; // x of the start and the end, in the bottom axis's unit
        double Do = 0;
        double Wysokosc = 0;
        QColor Kolor;
    };

    // A child of `wykres`, on its plot, in the values of the two axes.
    TBlokiWykresu(QChart *wykres, QValueAxis *osX, QValueAxis *osY);

    void UstawBloki(std::vector<TBlok> bloki);
    const std::vector<TBlok> &Bloki() const { return m_bloki; }
    // Block k's outline in the item's coordinates (the plot's top left is 0, 0): its start and
    // end at its height, then the end's and the start's feet on the plot's bottom.
    QPolygonF Obrys(qsizetype k) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPointF miejsce(double x, double y) const;
    void dopasuj();

    QChart *m_wykres;
    QValueAxis *m_osX;
    QValueAxis *m_osY;
    std::vector<TBlok> m_bloki;
    QSizeF m_rozmiar;
};

class TWykresyCzP_DDD : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLewa = 50;
    static constexpr int kOdstep = 310;
    static constexpr int kWysokosc = 300;

    // The day's totals of the caption box, in minutes.
    struct TSumy
    {
        int Jazda = 0;
        int Praca = 0;
        int Odpoczynek = 0;
        int Dostepnosc = 0;
    };

    // How a chart draws its blocks: an area series each (the chart's series are its blocks), or
    // all of them in one TBlokiWykresu, the chart then holding a single hidden line series through
    // the blocks' points, which carries the zoom and the mapping of values to places as the first
    // area did. The two draw the same pixels; the item and its one line are made and removed in a
    // fraction of the time of a series per block.
    enum class TRysowanie { Serie, Wielokaty };

    // The panels go into `chartsPanel`'s widget (created when it has none); the object becomes
    // the scroll box's child.
    explicit TWykresyCzP_DDD(QScrollArea *chartsPanel, TRysowanie rysowanie = TRysowanie::Serie);
    ~TWykresyCzP_DDD() override;

    void UstawLegende(const WykresyCzP_DDD::TLegenda &legenda) { m_legenda = legenda; }
    const WykresyCzP_DDD::TLegenda &Legenda() const { return m_legenda; }

    // The chart of day `indeks` (0 = first in the day list). Without reuse a new panel is placed
    // at left 50, top indeks x 310, the scroll box's client width less 100 wide, 300 high, with
    // the day's date as its title and the totals as its caption. With reuse the panel already at
    // that index keeps its chart, title and caption and only its blocks are drawn again (in the
    // legend's colours now); an index without a panel does nothing then.
    void FillDayChart(int indeks, const TCardActivityDailyRecord &dzien, const TSumy &sumy,
                      bool reuse);
    void FillDayChart(int indeks, TDateTime data,
                      const std::vector<WykresyCzP_DDD::TZmiana> &zmiany, const TSumy &sumy,
                      bool reuse);
    // Removes every panel (a new "Wyznacz").
    void Wyczysc();

    int LiczbaDni() const { return int(m_dni.size()); }
    TOChartPanel *Panel(int indeks) const;
    TVelmoChart *Wykres(int indeks) const;
    // The model points of a day's chart (block k is points 2k and 2k + 1).
    const std::vector<WykresyCzP_DDD::TPunkt> &Punkty(int indeks) const;
    QGraphicsSimpleTextItem *Tytul(int indeks) const;
    TRysowanie Rysowanie() const { return m_rysowanie; }
    // The block item of a day's chart (drawing by TRysowanie::Wielokaty only).
    TBlokiWykresu *Bloki(int indeks) const;

    // The annotation of point `punkt` of the chart: its text, its box centred over the point's
    // block and its callout at the point. Nothing for a chart that is not one of these or a point
    // outside it.
    void ShowAnnotation(TVelmoChart *wykres, qsizetype punkt);
    // The annotation of the point nearest to `mysz` (the chart view's viewport coordinates);
    // nothing for a chart without points.
    void PokazNajblizszy(TVelmoChart *wykres, QPoint mysz);
    // A point's place in the chart's coordinates (those of its hover box's parent).
    QPointF PolozeniePunktu(TVelmoChart *wykres, qsizetype punkt) const;

    // The chart menu: remembers `wykres` and enables "Cofnij" when its zoom history holds a step
    // (what a popup over a chart does before the menu shows).
    void PrzygotujMenu(TVelmoChart *wykres);
    TVelmoChart *ZapamietanyWykres() const { return m_zapamietany; }

    QMenu *chartMenu = nullptr;
    QAction *Zoom2Mit = nullptr;
    QAction *Zoom4Mit = nullptr;
    QAction *Zoom8Mit = nullptr;
    QAction *BackZoomMit = nullptr;
    QAction *ResetZoomMit = nullptr;

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    struct TDzien
    {
        TOChartPanel *panel = nullptr;
        QGraphicsSimpleTextItem *tytul = nullptr;
        TBlokiWykresu *bloki = nullptr;
        std::vector<WykresyCzP_DDD::TPunkt> punkty;
    };
    TDzien *dzien(const TVelmoChart *wykres);
    void rysujBloki(TDzien &d);
    void klik(TDzien &d, QPoint mysz);
    void zoom(int poziom);
    void dopasujTresc();

    QScrollArea *m_chartsPanel;
    TRysowanie m_rysowanie;
    QWidget *m_tresc;
    WykresyCzP_DDD::TLegenda m_legenda;
    std::vector<TDzien> m_dni;
    TVelmoChart *m_zapamietany = nullptr;
    QPoint m_wcisniecie;
};
