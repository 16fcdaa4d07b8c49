#pragma once

#include "tracking/NW_OknoSledzenia.h"
#include "tracking/ZarzadzanieSledzeniem.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QWebEngineView;
class TExternalContainerWeb;
class TOPokazNajblizszePojazdy;
class TOSMW_Opcje;
class QAction;
class TOObsl_Obszary;
class TOBXML_Korytarze;

namespace velmo {
class ReportGridView;
namespace sledzenie {
class TNWModelPojazdow;
}
}

// "Śledzenie": the tracked vehicles on the web map page beside their grid. The registry opens it
// as window kind 5; the page start-up, the callbacks and the window's files are its logic's
// (TNW_OknoSledzeniaLogika), this holds the controls: the page view, the grid panel with its
// buttons, the splitter and the timers.
class TONW_OknoSledzenia : public QWidget, public velmo::sledzenie::OknoSledzenia
{
    Q_OBJECT
public:
    explicit TONW_OknoSledzenia(QWidget *parent = nullptr);
    ~TONW_OknoSledzenia() override;

    QObject *Obiekt() override { return this; }
    void NowyStanPojazdu(std::int32_t idPojazdu, const TStanPojazdu &stan) override;
    void Pokaz() override;

    velmo::sledzenie::TNW_OknoSledzeniaLogika &Logika() { return *m_logika; }
    // The SMS panel for a vehicle's serial number, installed by the start-up (the panel lies in
    // an area above this one); without it the window's "SMS" commands are disabled.
    static std::function<void(std::int32_t sn)> &PanelSMS();
    QWebEngineView *WebBrowser() const { return m_web; }
    TExternalContainerWeb &Kontener() { return *m_kontener; }
    // A grid column by id as wide as its widest text line + 5 pixels; its width now.
    void dopasujKolumne(int id);
    int SzerokoscKolumny(int id) const;

    void FormShow();
    void TiZD1Timer();
    void WebBrowserDocumentComplete(bool ok);
    void cxSplitterMoved();

    QPushButton *SelectVehiclesBtn, *SelectAllvehicles, *MapBtn, *cxButton1;
    QMenu *MapPopupMenu, *VehiclePopupMenu, *AreaPopupMenu, *MarkerPopupMenu;
    QMenu *GridPopupMenu, *ChooseMapMenu;
    QAction *MapDistMeasureBtn = nullptr, *ptvMapMit = nullptr, *GoogleMapMit = nullptr;
    // The window's options form: its check boxes hold what the page shows
    // (opcjeekrsledzmapawew.bic, read at creation and written at destruction).
    TOSMW_Opcje *FOptions = nullptr;
    // The one-vehicle window opened by "Szczegóły".
    QPointer<QWidget> FVehicleWindow;
    velmo::ReportGridView *Siatka() const { return VehiclesGrid; }
    // The grid menu at a point of the grid's viewport; false when no row is under it.
    bool VehiclesGridContextPopup(const QPoint &pozycja);
    // The grid command of an item (its caption) of the grid menu.
    QAction *PozycjaMenuSiatki(const QString &napis) const;
    void VehiclesGridTableViewDataControllerFilterChanged();

protected:
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void otworzMenu(int target, int x, int y);
    void zbudujMenu();
    // The display options between the logic and the form's check boxes.
    void opcjeDoFormy();
    void pokazNajblizsze(float lat, float lng);

    QWebEngineView *m_web;
    std::unique_ptr<TExternalContainerWeb> m_kontener;
    std::unique_ptr<velmo::sledzenie::TNW_OknoSledzeniaLogika> m_logika;
    QSplitter *m_splitter;
    QWidget *VehiclesPanel;
    velmo::ReportGridView *VehiclesGrid;
    velmo::sledzenie::TNWModelPojazdow *m_model = nullptr;
    QTimer *TiZD1, *RefreshTimer;
    TOPokazNajblizszePojazdy *m_najblizsze = nullptr;
    bool m_pokazane = false;
    bool m_klepsydra = false; // the wait cursor is this window's override
    void UstawKlepsydre(bool wlaczona);
    // the fixed areas and the corridor table the vehicles' positions are looked up in
    std::unique_ptr<TOObsl_Obszary> m_obszary;
    std::unique_ptr<TOBXML_Korytarze> m_korytarze;
};
