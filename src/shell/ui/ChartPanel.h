#pragma once

#include "shell/ChartPanel.h"

#include <QCategoryAxis>
#include <QChartView>
#include <QGraphicsItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPainterPath>
#include <QWidget>

#include <cstdint>
#include <functional>

class QScrollBar;
class QToolButton;
class QValueAxis;
class QAreaSeries;

// The time chart of the report windows (route animation, working time, vehicle data): a chart
// with zoom levels centred on a point, a history of zoom steps that is undone step by step, a
// centred caption box and a hover box the owner fills; and the panel that holds it with a scroll
// bar under it and a column of two zoom buttons at its right. Owners that want a button column of
// their own derive from TOChartPanel and replace TworzPanelPrzyciskow and TworzPrzyciski.
//
// The bottom axis counts date-time values (days) unless an owner labels it otherwise; series put
// their x values in the same unit.

// A line series that keeps all its points and hands the chart only those worth drawing (see
// ChartPanel::PunktyDoRysowania): a long series loads and zooms without the chart laying out
// every point, and its drawn points are worked out when the chart is next painted. A short series
// draws every point, so its drawn points are its own, index for index. Use Dane() and
// LiczbaDanych() for the series' points; points() are only those drawn.
class TSeriaWykresu : public QLineSeries
{
    Q_OBJECT
public:
    explicit TSeriaWykresu(QObject *parent = nullptr);

    void UstawDane(QList<QPointF> punkty);
    void DodajDane(double x, double y);
    void WyczyscDane() { UstawDane({}); }
    const QList<QPointF> &Dane() const { return m_dane; }
    qsizetype LiczbaDanych() const { return m_dane.size(); }

    // Hands the chart the points worth drawing over min .. max in that many pixel columns; does
    // nothing when neither the points nor the view changed since the last time.
    void OdswiezRysowane(double min, double max, int kolumny);
    bool Nieaktualna() const { return m_nieaktualna; }

private:
    QList<QPointF> m_dane;
    bool m_rosnace = true;
    bool m_nieaktualna = false;
    bool m_calosc = false; // the drawn points are all the points
    double m_min = 0, m_max = 0;
    int m_kolumny = 0;
};

// The bottom axis of time: a tick every increment (raised so that the labels keep apart), labelled
// by a function of the value ("hh:mm" by default).
class TOsCzasu : public QCategoryAxis
{
    Q_OBJECT
public:
    explicit TOsCzasu(QChart *chart, QObject *parent = nullptr);

    // The smallest distance between two ticks, in the axis's units (one hour of days at first).
    void UstawPrzyrost(double przyrost);
    double Przyrost() const { return m_przyrost; }
    // The label of a tick, from its value and the step between ticks.
    void UstawEtykiety(std::function<QString(double wartosc, double krok)> etykieta);
    // The ticks shown now.
    const std::vector<double> &Podzialka() const { return m_podzialka; }
    void Odswiez();

private:
    QChart *m_chart;
    double m_przyrost;
    std::function<QString(double, double)> m_etykieta;
    std::vector<double> m_podzialka;
    QStringList m_etykiety;
    double m_szerokosc = 0; // of the plot when the ticks were laid out
    bool m_odswiezanie = false;
};

// The hover box: a framed text at the chart's top left, hidden until the owner shows it. It
// sizes itself to its text unless the owner gives it a size. Its callout, when shown, is a pointer
// from the box's nearest edge to a point of the chart, drawn with the box as one outline; the
// point stays where it is in the chart when the box moves.
class TDymek : public QGraphicsItem
{
public:
    explicit TDymek(QGraphicsItem *parent);
    void UstawTekst(const QString &tekst);
    QString Tekst() const { return m_tekst; }
    void UstawAktywny(bool aktywny) { setVisible(aktywny); }
    bool Aktywny() const { return isVisible(); }
    // The box's top left in the chart.
    void UstawPolozenie(int lewa, int gora) { setPos(lewa, gora); }
    // The box's size; 0 x 0 (the default) sizes it to its text. A box of a given size centres
    // its text.
    void UstawRozmiar(int szerokosc, int wysokosc);
    // The box itself in its own coordinates, without the callout.
    QRectF Ramka() const;

    // Shows the callout pointing at `punkt` (chart coordinates).
    void PokazWskaznik(QPointF punkt);
    void UkryjWskaznik();
    bool WskaznikWidoczny() const { return m_wskaznik; }
    QPointF PunktWskaznika() const { return m_punkt; }
    // The outline drawn: the box and, when the callout is shown and its point lies outside the
    // box, the pointer (own coordinates).
    QPainterPath Obrys() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange zmiana, const QVariant &wartosc) override;

private:
    QString m_tekst;
    QFont m_font;
    QSize m_rozmiar;
    bool m_wskaznik = false;
    QPointF m_punkt;
};

// The caption box: HTML text in a frameless, transparent box of 400 x 30 pixels, its text
// centred.
class TNapis : public QGraphicsTextItem
{
public:
    static constexpr int kSzerokosc = 400;
    static constexpr int kWysokosc = 30;

    explicit TNapis(QGraphicsItem *parent);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

class TVelmoChart : public QChartView
{
    Q_OBJECT
public:
    explicit TVelmoChart(QWidget *owner = nullptr);
    ~TVelmoChart() override;

    QValueAxis *OsLewa() const { return m_osLewa; }
    TOsCzasu *OsDolna() const { return m_osDolna; }
    // Adds a series to the chart on the left and the bottom axis.
    void DodajSerie(QXYSeries *seria);
    // The same for an area over a long line series (a TSeriaWykresu as its upper series, whose
    // drawn points the chart works out as for a line).
    void DodajSerieObszaru(QAreaSeries *seria);
    // The chart's first series, its number of points and the x value of one of them.
    QXYSeries *PierwszaSeria() const;
    qsizetype LiczbaPunktowPierwszejSerii() const;
    double XPunktu(qsizetype indeks) const;

    // Zoom level `poziom` centred on point `indeks` of the first series: 0 resets (no zoom, empty
    // history), n > 0 shows one 2^n-th of the full range, kept inside it. Nothing for level -1,
    // without a series or with an empty first series.
    void UstawPoziomZoomu(std::int32_t poziom, std::int32_t indeks);
    // Undoes the last zoom step (nothing with an empty history).
    void CofnijZoom();
    bool MoznaCofnacZoom() const { return Historia.Liczba() > 0; }
    // Owners call it after they loaded new data: the history is emptied and the range shown
    // becomes the remembered one.
    virtual void ZerujHistorieZoom();
    // A zoom the user made with the mouse: the remembered range goes on the history as level -1.
    void ZapiszZoomMyszy(double min, double max);
    void ZapamietajZakres();
    // The rectangle of the plot (chart coordinates) that zoom level `poziom` shows around point
    // `indeks`, from the bottom axis range shown now.
    QRectF ObliczProstokatZoomu(std::int32_t poziom, std::int32_t indeks) const;
    // Adds a caption box at the top, centred on the chart; each call adds another.
    TNapis *DodajNapis(const QString &tekst);

    // The period of new data: any zoom is left (the chart would otherwise return to the old
    // period's range on its next reset), the bottom axis spans it, level 0, empty history.
    void UstawZakres(double min, double max);
    double ZakresOsiOd() const;
    double ZakresOsiDo() const;
    // The range the undo-zoom returns to: the range before the first zoom while zoomed.
    double PelnyZakresOd() const;
    double PelnyZakresDo() const;
    // The scroll bar takes its position and size from the bottom axis.
    void AktualizujSuwak();
    void UstawSuwak(QScrollBar *suwak);

    TDymek *Dymek = nullptr;
    TNapis *Napis = nullptr;
    QScrollBar *Suwak = nullptr;
    double ZakresMin = 0;
    double ZakresMax = 0;
    std::int32_t PoziomZoomu = 0;
    bool BezLimituZoomu = false;
    std::int32_t MaksPoziomZoomu = 3;
    bool ZoomProgramu = false;
    TZoomHistory Historia;

Q_SIGNALS:
    // The chart zoomed to a rectangle: the program's zoom to a level or the user's rubber band.
    void Zoom();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void TworzDymek();
    // The chart's undo-zoom: the axes return to their ranges before the first zoom.
    void cofnijZoomWykresu();
    void zoomDoProstokata(const QRectF &prostokat);
    void zapamietajPelny();
    void suwakPrzesuniety(int wartosc);
    void odswiezRysowane();

    QValueAxis *m_osLewa;
    TOsCzasu *m_osDolna;
    double m_pelnyOd = 0, m_pelnyDo = 1;
    bool m_suwakUstawiany = false;
};

class TOChartPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSzerokoscPrzyciskow = 24;
    static constexpr int kWysokoscSuwaka = 24;

    // The owner becomes the parent. Builds the chart, the button panel and the buttons, in that
    // order (TworzWykres, TworzPanelPrzyciskow, TworzPrzyciski through Inicjuj, which a derived
    // panel's constructor calls instead so that its own builders run).
    explicit TOChartPanel(QWidget *owner);
    ~TOChartPanel() override;

    // Lays the children out for the panel's size; the layout follows every later resize.
    void UlozElementy();
    // The point the buttons centre on, kept inside the first series.
    void UstawPozycje(std::int32_t indeks);

    void PowiekszClick();
    void PomniejszClick();
    void WykresZoom();
    void ZmianaRozmiaru();

    TVelmoChart *Wykres = nullptr;
    QScrollBar *Suwak = nullptr;
    std::int32_t Pozycja = 0;
    QWidget *PanelPrzyciskow = nullptr;
    QToolButton *PrzyciskPowieksz = nullptr;
    QToolButton *PrzyciskPomniejsz = nullptr;

    // The two glyph files beside the program, and the pictures they hold (ours, built in, when a
    // file is missing).
    static QIcon IkonaPrzycisku(const QString &plik);

protected:
    struct BezBudowania
    {
    };
    // For derived panels: builds nothing; the derived constructor calls Inicjuj.
    TOChartPanel(QWidget *owner, BezBudowania);
    void Inicjuj();

    virtual void TworzWykres();
    virtual void TworzPrzyciski();
    virtual void TworzPanelPrzyciskow();

    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_ulozone = false;
};
