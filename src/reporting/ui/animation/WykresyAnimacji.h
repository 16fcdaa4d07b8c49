#pragma once

#include "reporting/animation/WykresyTrasy.h"
#include "reporting/ui/output/NW_ReportPage.h"
#include "shell/ui/ChartPanel.h"

#include <QGraphicsObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QLabel;
class QTabWidget;
class TNW_ChartPage;
class TRAWDataSource;

// The chart panel of the route animation's pages: three 28-pixel buttons (zoom in, zoom out,
// undo the last zoom) in a column beside a single chart, or in a row over the line check boxes
// of a group chart.
class TATChartPanel : public TOChartPanel
{
    Q_OBJECT
public:
    explicit TATChartPanel(QWidget *owner);

    // 0: the buttons in a column, 28 pixels; 1 (group charts): in a row on a 100-pixel panel.
    void UstawUklad(int tryb);
    // A ticked check box for the next line of the chart, which shows or hides that line.
    QCheckBox *DodajPoleSerii(const QString &tytul);
    void CofnijClick();

    QToolButton *PrzyciskCofnij = nullptr;
    std::uint8_t UkladPoziomy = 0;
    std::vector<QCheckBox *> PolaSerii;

protected:
    struct BezBudowaniaAT
    {
    };
    TATChartPanel(QWidget *owner, BezBudowaniaAT);
    void TworzPrzyciski() override;
    void TworzPanelPrzyciskow() override;
};

// What a chart page draws over its chart after the chart is painted: the three markers (a
// vertical line of 4 pixels inside the plot for each one set) and, on the fuel chart, the
// standing stretches in their own colours. It also passes the chart's double clicks on.
class TNakladkaWykresu : public QGraphicsObject
{
    Q_OBJECT
public:
    TNakladkaWykresu(TNW_ChartPage &strona, TVelmoChart &wykres);
    QRectF boundingRect() const override;
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override;
    // The screen x (chart coordinates) of point i of the first series.
    double XEkranowe(qsizetype i) const;
    // The marker lines drawn at the last paint, by their screen x (tests).
    std::vector<double> Narysowane;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TNW_ChartPage &m_strona;
    TVelmoChart &m_wykres;
};

// One chart page of the route animation's page control.
class TNW_ChartPage : public TNW_ReportPage
{
public:
    struct Znacznik
    {
        std::int32_t indeks = -1;
        std::uint32_t kolor = 0; // Windows colour
    };

    using TNW_ReportPage::TNW_ReportPage;
    void UtworzArkusz() override;
    virtual void UtworzPanel();

    void UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor);
    TVelmoChart *Wykres() const { return Panel ? Panel->Wykres : nullptr; }

    TATChartPanel *Panel = nullptr;
    std::array<Znacznik, 3> Znaczniki;
    TNakladkaWykresu *Nakladka = nullptr;
    // the fuel chart's point colours, one per point (empty: every point in the series' colour)
    std::vector<std::uint32_t> KoloryPunktow;
    std::function<void(TNW_ChartPage &, const QPoint &)> OnMenu;
    std::function<void(TNW_ChartPage &, const QPointF &)> OnDblClick;
};

// The input lines' panel: four rows of a check box, a colour label and a combo box of the
// vehicle's inputs; each row draws its input's on/off line on a level of its own.
class TLineInChartPanel : public TATChartPanel
{
    Q_OBJECT
public:
    explicit TLineInChartPanel(QWidget *owner);

    struct Linia
    {
        QCheckBox *widoczna = nullptr;
        QLabel *kolor = nullptr;
        QComboBox *wejscie = nullptr;
        std::uint32_t barwa = 0; // Windows colour of the label and the line
    };

    // The vehicle's input names into the rows' lists, and that many rows.
    void Przygotuj(int liczbaLinii, std::int32_t idPojazdu);
    // The same from descriptions given (tests; Przygotuj reads them from the vehicle cache).
    void PrzygotujZOpisow(int liczbaLinii, const TOCacheDanychB::OpisyWejsc &opisy);
    void RysujLinie(int wejscie, int linia, std::uint32_t kolor);
    void RysujWszystkie();
    void Wyczysc();
    // A colour label clicked: the colour dialog, and its colour for the line when accepted.
    void ZmienKolor(int linia);

    TOCacheDanychB::OpisyWejsc OpisyWejsc{};
    const TRAWDataSource *Pozycje = nullptr;
    double Od = 0, Do = 0;
    std::vector<Linia> Linie;
    // the colour dialog (replaceable for tests): the colour chosen, nothing when cancelled
    std::function<std::optional<QColor>(const QColor &)> DialogKoloru;

protected:
    void TworzPrzyciski() override;
    void TworzPanelPrzyciskow() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

// The input lines' page ("Wejścia").
class TNW_LineInChartPage : public TNW_ChartPage
{
public:
    using TNW_ChartPage::TNW_ChartPage;
    void UtworzPanel() override;
    TLineInChartPanel *PanelWejsc() const { return static_cast<TLineInChartPanel *>(Panel); }
};

// The route animation's chart pages: built by the first "Wyznacz" and refilled by every later
// one, in their fixed order; the markers set on every page at once.
class TWykresyAnimacji
{
public:
    TWykresyAnimacji(QTabWidget *kontrolka, const TRAWDataSource &zrodlo);
    ~TWykresyAnimacji();

    // every page in its order for the period od .. do_ (the input lines' page is added by its
    // own builder after them)
    void Wypelnij(double od, double do_);
    void WykresCzujnika(int id);
    void WykresGrupy(const QString &tytul, const std::vector<int> &id);
    void UstawZnacznik(int numer, std::int32_t indeks, std::uint32_t kolor);
    // The "Wejścia" page: refilled when it exists, else made for the vehicle's inputs.
    void WykresWejsc(std::int32_t idPojazdu, double od, double do_);

    TNW_ReportPageManager &Menedzer() { return *m_menedzer; }
    TNW_ChartPage *Strona(int idStrony) const;
    TNW_ChartPage *AktywnaStrona() const;
    // the point of the active chart's first series whose screen x is nearest to x; -1 for none
    int NajblizszyPunkt(const TNW_ChartPage &strona, double x) const;
    // the point whose x value is nearest to the chart's value under the mouse; -1 for none
    int PunktPodMysza(const TNW_ChartPage &strona, const QPointF &punkt) const;

    std::function<void(TNW_ChartPage &, const QPoint &)> OnMenu;
    std::function<void(TNW_ChartPage &, const QPointF &)> OnDblClick;

private:
    template<class Strona>
    Strona *nowaStrona(const QString &tytul, int id);
    void zakresDolny(TVelmoChart &w);

    std::unique_ptr<TNW_ReportPageManager> m_menedzer;
    const TRAWDataSource &m_zrodlo;
    double m_od = 0, m_do = 0;
};

// A Windows colour as a QColor.
QColor KolorQt(std::uint32_t kolor);
