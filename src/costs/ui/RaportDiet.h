#pragma once
// "Diety": the per-diem report window. The user chooses drivers and a period and presses
// "Wyznacz": the drivers' vehicles are downloaded, the journeys cut into country rows and valued,
// and the results shown as a pivot of amounts per driver, route and country ("Raport"), the
// country stays in time order ("Chronologia"), the activities the drivers reported from the mobile
// application ("Aplikacja mobilna") and one details page per driver, the settlement the driver
// signs. Each can be written to PDF and to a spreadsheet file.
#include "core/DateTime.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyTrasy.h"
#include "costs/RaportDietLogika.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TOEventyToLocalCache;
class TNW_ReportPageManager;
class TOBXML_KierowcyKoszty;
class TODietyOpcje;
class TOEV_Odczyt;
class TWprowadzCzas;
class TWprowadzDate;

namespace velmo {
class ReportGridView;
class TDetailsReportPage;
class TDriverDetails;
class TDriverDetailsPages;
class TDriverJourneys;
class TPerDiemRules;
class TRateDataSource;
class TRouteInfoList;
class TTimeDataSource;
namespace pivot {
class PivotEngine;
class PivotFieldChooser;
class PivotModel;
class PivotView;
} // namespace pivot
} // namespace velmo

class TORaportDiet : public QWidget
{
    Q_OBJECT
public:
    // What the window asks of the program; its own services by default, fakes in tests.
    struct Uslugi
    {
        // The event download of the vehicles (serial numbers joined by ",") over the whole days
        // firstDay..lastDay on the report queue; `done` runs once the day files are in the cache.
        std::function<void(const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                           bool recalculate, std::function<void()> done)>
                Download;
        // The details download of "Szczegóły kierowcy" runs on this queue (none: done at once).
        std::function<TOEventyToLocalCache *()> DetailsQueue;
        // The driver picker with the current choice marked; nothing when cancelled.
        std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
                ChooseDrivers;
        // The name cache's display name of a driver and the serial numbers of every vehicle he is
        // bound to (the details pages').
        std::function<QString(std::int32_t)> DriverName;
        std::function<std::vector<std::int32_t>(std::int32_t)> DriverVehicleSNs;
    };

    // `journeys` and `mobile` reach the name and event caches and the server; `tablesFolder` is
    // the drivers table's folder (the login's when empty).
    explicit TORaportDiet(QWidget *parent = nullptr);
    TORaportDiet(QWidget *parent, Uslugi uslugi, velmo::TDriverJourneyServices journeys,
                 velmo::TMobileAppServices mobile, const QString &tablesFolder = QString());
    ~TORaportDiet() override;

    // The handlers.
    void ePojazdClick();
    void bSumyDzienneClick();
    void OpcjeBtnClick();
    void ColumnsBtnClick();
    bool PdfBtnClick();
    bool xlsBtnClick();
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();
    void TargetCountryMitClick();
    void NoTargetCountryMitClick();
    void DriverDetailsMitClick();
    // What follows a confirmed options window: the recalculation, the details pages valued again,
    // the fields the options show.
    void PoZmianieOpcji();

    // The chosen drivers, as the picker returned them, and their vehicle bindings.
    void UstawKierowcow(const std::vector<std::int32_t> &drivers);
    const std::vector<std::int32_t> &Kierowcy() const { return m_drivers; }
    const std::vector<velmo::TPerDiemBinding> &Powiazania() const { return m_bindings; }

    // The report's start and end (date plus time) as the four controls give them.
    TDateTime Poczatek() const;
    TDateTime Koniec() const;
    void UstawOkres(TDateTime start, TDateTime end);
    // Whether a computation is under way ("Wyznacz" disabled).
    bool Zajety() const;

    // How the options window is shown (exec by default); QDialog::Accepted goes on.
    std::function<int()> PokazOpcje;

    TODietyOpcje &Opcje() const { return *m_opcje; }
    velmo::TRateDataSource &Stawki() const { return *m_rates; }
    velmo::TTimeDataSource &Chronologia() const { return *m_times; }
    velmo::TRouteInfoList &Trasy() const { return *m_routes; }
    velmo::TMobileAppDataSource &Mobilne() const { return *m_mobile; }
    velmo::TDriverDetailsPages &StronySzczegolow() const { return *m_pages; }
    TNW_ReportPageManager &Strony() const { return *m_pageManager; }
    velmo::pivot::PivotEngine &Silnik() const { return *m_engine; }
    velmo::pivot::PivotModel *ModelPrzestawny() const { return m_pivotModel; }
    // The rows of the pivot cell that is current (none: no rows).
    std::vector<const velmo::TRateRecord *> WierszeBiezacejKomorki() const;
    QString FolderRaportu() const { return m_folder; }

    QLineEdit *ePojazd = nullptr;
    TWprowadzDate *eOdD = nullptr;
    TWprowadzCzas *eOdT = nullptr;
    TWprowadzDate *eDoD = nullptr;
    TWprowadzCzas *eDoT = nullptr;
    QPushButton *bSumyDzienne = nullptr;
    QCheckBox *cbPrzelicz = nullptr;
    QToolButton *OpcjeBtn = nullptr;
    QToolButton *ColumnsBtn = nullptr;
    QToolButton *PdfBtn = nullptr;
    QToolButton *xlsBtn = nullptr;
    QToolButton *bbKopiujWstawDaty = nullptr;
    QTabWidget *ReportPageControl = nullptr;
    velmo::pivot::PivotView *RatesPivotGrid = nullptr;
    velmo::ReportGridView *TimeGrid = nullptr;
    velmo::ReportGridView *MobileAppGrid = nullptr;
    velmo::pivot::PivotFieldChooser *Customization = nullptr;
    QPlainTextEdit *DetailsMemo = nullptr;
    QMenu *PivotMenu = nullptr;
    QAction *TargetCountryMit = nullptr;
    QAction *NoTargetCountryMit = nullptr;
    QAction *DriverDetailsMit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const QString &tablesFolder);
    void UstawWidocznoscPol();
    void WlaczSterowanie(bool on);
    void PoPobraniu();
    void OdswiezPrzestawna();
    std::vector<velmo::TRateRecord *> WszystkieWiersze() const;
    // The first row of the current pivot cell (none without one).
    velmo::TRateRecord *PierwszyWiersz() const;
    velmo::TPerDiemMemo Notatka() const;
    void ReportPageControlCanCloseEx(int index);
    void RatesPivotGridContextPopup(const QModelIndex &cell, const QPoint &globalPos);
    // Every details page freed with its tab.
    void UsunStronySzczegolow();

    Uslugi m_uslugi;
    QString m_folder;
    std::unique_ptr<TOEV_Odczyt> m_reader;
    std::unique_ptr<TOBXML_KierowcyKoszty> m_charges;
    TODietyOpcje *m_opcje = nullptr;
    std::unique_ptr<velmo::TRateDataSource> m_rates;
    std::unique_ptr<velmo::TTimeDataSource> m_times;
    std::unique_ptr<velmo::TRouteInfoList> m_routes;
    std::unique_ptr<velmo::TMobileAppDataSource> m_mobile;
    std::unique_ptr<velmo::TPerDiemRules> m_rules;
    std::unique_ptr<velmo::TDriverJourneys> m_journeys;
    std::unique_ptr<velmo::TDriverDetails> m_details;
    std::unique_ptr<TNW_ReportPageManager> m_pageManager;
    std::unique_ptr<velmo::TDriverDetailsPages> m_pages;
    std::unique_ptr<velmo::pivot::PivotEngine> m_engine;
    velmo::pivot::PivotModel *m_pivotModel = nullptr;
    std::vector<std::int32_t> m_drivers;
    std::vector<velmo::TPerDiemBinding> m_bindings;
    std::function<std::int32_t(std::int32_t)> m_vehicleSN;
    std::function<void(std::int32_t, std::vector<TOCacheDanychB::TPozycjaKTCH> &)>
            m_driverVehicles;
    // The period of the computation under way or last made.
    TDateTime m_runStart = 0;
    TDateTime m_runEnd = 0;
    std::int32_t m_detailsDriver = -1;
    int m_fixedTabs = 0;
    // Gone with the window, so that a download finishing later computes nothing.
    std::shared_ptr<int> m_alive;
};

namespace velmo {
// The factory of the command "Diety": one window, made on first use, owned by the main window.
void registerPerDiemReportWindow();
} // namespace velmo
