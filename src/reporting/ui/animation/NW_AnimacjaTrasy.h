#pragma once

#include "reporting/animation/NW_AnimacjaTrasy.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QWebEngineView;
class TExternalContainer;
class TModelPozycjiTrasy;
class TSingleRawDataSource;
class TRouteInfoDataSource;
class TWykresyAnimacji;
class TONW_TimeScrollBar;
class TOObsl_Obszary;
class TPolaOkresu;
class TRAWDataSource;
class TWprowadzCzas;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
}

// "Animacja trasy": one vehicle's route over a period replayed on the web map page, beside the
// position grid, the focused position's details and the time bar; every view follows the one
// current position. One instance, created on first use and hidden on close. The page protocol,
// the computation and the files are its logic's (velmo::animacja::TNW_AnimacjaTrasyLogika); this
// holds the controls.
class TONW_AnimacjaTrasy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 12;

    // Without a page host the window shows the page in a browser view; tests and shots give one
    // that records the scripts instead (the map area then stays blank).
    explicit TONW_AnimacjaTrasy(QWidget *owner = nullptr,
                                std::unique_ptr<TExternalContainer> kontener = {});
    ~TONW_AnimacjaTrasy() override;

    velmo::animacja::TNW_AnimacjaTrasyLogika &Logika() { return *m_logika; }
    TExternalContainer &Kontener() { return *m_kontener; }
    TRAWDataSource &Zrodlo() { return *m_zrodlo; }
    TONW_TimeScrollBar *Suwak() const { return m_suwak; }
    velmo::ReportGridView *EventsGrid() const { return m_siatka; }
    velmo::ReportGridView *EventVVGrid() const { return m_szczegoly; }
    velmo::ReportGridView *RouteInfoVVGrid() const { return m_podsumowanie; }
    TRouteInfoDataSource *Podsumowanie() const { return m_modelPodsumowania; }

    // --- what the opening windows use -----------------------------------------------------------
    void UstawPojazd(std::int32_t id);
    // "Wyznacz": the period of the four controls, then the logic's computation.
    void CalcBtnClick();
    void setWyznaczPoStarcieMapy(bool v);
    // The program's one window (made by the command registry) is what the show-on-map request
    // drives in its route-animation mode.
    void PodlaczDoRaportuMapy();
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;

    void ePojazdNazwaClick();
    // The state box and input-icon hints of a cell of the position grid at a viewport point.
    QString PodpowiedzSiatki(const QPoint &punkt) const;
    // The page's menus (targets 1 .. 3) and their route items.
    QMenu *MapPopupMenu = nullptr, *RoutePopupMenu = nullptr, *AreaPopupMenu = nullptr;
    // the chart menu, opened at PunktMenuWykresu of the active chart
    QMenu *ChartPopupMenu = nullptr;
    QPointF PunktMenuWykresu;
    TWykresyAnimacji &Wykresy() { return *m_wykresy; }
    QTabWidget *Strony() const { return ChartsPageControl; }
    // the chart menu's items on the position nearest to PunktMenuWykresu
    void RouteStartMitClick();
    void RouteEndMitClick();
    void ClearRouteSelectionMitClick();
    void ShowOnMapMitClick();
    void ClearZoomMitClick();
    QPushButton *CalcBtn = nullptr, *ePojazdNazwa = nullptr;
    QPushButton *ExportRouteBtn = nullptr, *ExportRouteToPdfBtn = nullptr;
    // the map menu's measuring item (its caption follows the measuring state)
    QAction *dxmapDistMeasureBarBtn = nullptr;
    // the grid menu's items, linked into the menus of the three grids
    QAction *GridGoToExplReportBarBtn = nullptr, *GridGoToRideReportBarBtn = nullptr;
    QAction *CopyDatePeriodMit = nullptr, *PasteDatePeriodMit = nullptr;

    // --- the map tools, exports and report links ---------------------------------------------
    void MapSaveAsImgBarBtnClick();
    void ExportRouteBtnClick();
    void ExportRouteToPdfBtnClick();
    void CopyDatePeriodMitClick();
    void PasteDatePeriodBtnClick();
    // the operation report and the trips report for the window's vehicle and period
    void PokazRaportEksploatacji();
    void PokazRaportPrzejazdow();
    // The picture of the map as the browser shows it (empty without a browser view).
    QImage ObrazMapy() const;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    // a double click on the window's own surface copies the page's coordinates too
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool zapiszNowyKorytarz(const velmo::animacja::TNowyKorytarz &k);
    bool zapiszKorytarzZTrasy(const std::vector<velmo::MicroPoint> &slad, const QString &nazwa);
    QWidget *mapa() const;
    void zbudujGore(QWidget *gora);
    void zbudujPrzyciski(QWidget *panel);
    void zbudujMenu();
    velmo::animacja::TPanele panele() const;
    void ustawPanele(const velmo::animacja::TPanele &p);
    void odswiezPojazd(const QString &tekst);
    void klepsydra(bool wlaczona);
    int wierszSiatki(int wiersz) const; // model row -> view row (the grid is never sorted)

    std::unique_ptr<TRAWDataSource> m_zrodlo;
    std::unique_ptr<TExternalContainer> m_kontener;
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::unique_ptr<velmo::animacja::TNW_AnimacjaTrasyLogika> m_logika;
    std::unique_ptr<TWykresyAnimacji> m_wykresy;
    int punktMenu() const;
    QWebEngineView *m_web = nullptr;
    TONW_TimeScrollBar *m_suwak = nullptr;
    velmo::ReportGridView *m_siatka = nullptr, *m_szczegoly = nullptr, *m_podsumowanie = nullptr;
    TRouteInfoDataSource *m_modelPodsumowania = nullptr;
    TModelPozycjiTrasy *m_model = nullptr;
    TSingleRawDataSource *m_modelSzczegolow = nullptr;
    TPolaOkresu *m_okres = nullptr;
    QSplitter *m_glowny = nullptr, *m_lewy = nullptr, *m_info = nullptr, *m_prawy = nullptr;
    QWidget *m_routePanel = nullptr, *m_chartPanel = nullptr;
    QTabWidget *ChartsPageControl = nullptr;
    QTimer *TiAutoLadujAnimacje = nullptr;
    bool m_paneleUstawione = false;
    bool m_klepsydra = false;
};

// The one window, once it was made.
extern TONW_AnimacjaTrasy *ONW_AnimacjaTrasy;

namespace velmo {
// The command registry's factory of the window (the main window's "Trasy pojazdów").
void registerRouteAnimationWindow();
// The window with a computed route over a recording page, for the shots.
void registerRouteAnimationShots();
} // namespace velmo
