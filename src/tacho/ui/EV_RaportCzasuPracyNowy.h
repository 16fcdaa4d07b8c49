#pragma once
// The working-time report window "Czas pracy kierowców" built on the report generator
// (tacho/WT_ReportGenerator.h): a driver (or several drivers on "Raport grupowy") and a period,
// "Wyznacz", and the generator's results in six grids and a page of day charts; the shown grid
// exported to PDF or to a spreadsheet; the grids' layouts and the last page kept in the folder
// "raporty/czas_pracy/". One window, made on first use and kept (oknoRaportuCzasuPracyNowego).
//
// The fleet-state window opens it for one driver (SetDrivers, the name, "Wyznacz" for today) and
// the periodic-report configuration copies its settings into a report's folder (ExportSettings).
#include "core/DateTime.h"
#include "tacho/CzasPracy_ZrodlaDanych.h"
#include "tacho/EV_WykresyCzasuPracy.h"
#include "tacho/WT_ReportGenerator.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TOEV_ROgol_Opcje;
class TOEV_RTar_Opcje;
class TPolaOkresu;
class TWprowadzCzas;
class TWprowadzDate;
class TWykresyCzP_DDD;

namespace velmo {
class ReportGridView;
}

class TOEV_RaportCzasuPracyNowy : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 8;
    // The view numbers (the settings file, the exports, the report caption).
    enum Widok : int {
        WidokSzczegoly = 0,
        WidokPodsumowanie = 1,
        WidokWykresy = 2,
        WidokWykroczenia = 3,
        WidokLimity = 4,
        WidokPodsumowanieGrupowe = 5,
        WidokWykroczeniaGrupowe = 6,
    };

    // The generator: the program's (from device events) unless a test gives its own.
    explicit TOEV_RaportCzasuPracyNowy(QWidget *parent = nullptr,
                                       std::unique_ptr<TWT_ReportGenerator> generator = {});
    ~TOEV_RaportCzasuPracyNowy() override;

    // The settings folder "raporty/czas_pracy/" in the program folder, with its trailing '/'.
    static QString KatalogUstawien();

    int CurrentView() const;
    // The grid of a view; none for "Wykresy" and numbers outside 0..6.
    velmo::ReportGridView *ViewGrid(int widok) const;
    void ShowView(int widok);
    bool TrybGrupowy() const;

    void InitDates();
    void MainPageControlChange();
    void eIdentClick();
    void bWyznaczClick();
    void OnReportReady();
    void Button1Click();
    // The exports of the shown view; false when nothing was written.
    bool ExportPdfBtnClick();
    bool ExportCsvBtnClick();
    void AutoReportMitClick();
    void SingleDriverMitClick();
    // The report menu over a grid at a point of its viewport (what the grids' context popups
    // do); the two group grids remember the point for "Przejdź do raportu pojedynczego kierowcy".
    void PokazMenuRaportu(velmo::ReportGridView *siatka, QPoint gdzie, bool pokaz = true);
    // The driver of the row under the remembered point of the shown group grid, and the
    // individual report run for him.
    void GoToDriver();

    void SetDrivers(const std::vector<TWT_DriverEntry> &kierowcy);
    // Copies the layouts, "ustawienia.ini" and the report's option files into a periodic
    // report's folder; false when a file could not be written or copied.
    bool ExportSettings(const QString &katalog);

    void StoreLayouts();
    void RestoreLayouts();
    void ReadSettings();
    bool WriteSettings();
    // The lines of the PDF's caption for the shown view.
    QStringList ReportCaption() const;

    TWT_ReportGenerator &Generator() { return *m_generator; }
    TDateTime DataOd() const;
    TDateTime DataDo() const;
    TDateTime CzasOd() const;
    TDateTime CzasDo() const;
    void UstawOkres(TDateTime od, TDateTime doKonca);

    TWTDetails_DataSource &Szczegoly() { return *m_szczegoly; }
    TWTSummary_DataSource &Podsumowanie() { return *m_podsumowanie; }
    TWTLimit_DataSource &Limity() { return *m_limity; }
    TWTLimitErr_DataSource &Wykroczenia() { return *m_wykroczenia; }
    TWTLimitErr_DataSource &WykroczeniaGrupowe() { return *m_wykroczeniaGrupowe; }
    TWTMultiSummary_DataSource &PodsumowanieGrupowe() { return *m_podsumowanieGrupowe; }
    TWykresyCzP_DDD &Wykresy() { return *m_wykresy; }
    const EV_WykresyCzasuPracy::TUstawieniaWykresow &Kolory() const { return m_kolory; }
    TOEV_RTar_Opcje &OpcjeCzasuPracy() { return *m_opcjeRTar; }
    TOEV_ROgol_Opcje &OpcjeOgolne() { return *m_opcjeROgol; }

    // Hooks that tests replace: the driver pickers (one driver: id and name, id 0 when cancelled;
    // several: the marked ids, nothing when cancelled), the options dialog, the name of a driver,
    // and the new automatic report operation of the main form.
    std::function<std::pair<std::int32_t, QString>()> WybierzKierowce;
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzGrupe;
    std::function<int(QWidget &)> PokazDialog;
    std::function<QString(std::int32_t)> NazwaKierowcy;
    std::function<void(const QString &, const QList<std::int32_t> &)> NowyAutoraport;

    // The controls.
    QLineEdit *eIdent = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QToolButton *Button1 = nullptr;
    QToolButton *ExportPdfBtn = nullptr;
    QToolButton *ExportCsvBtn = nullptr;
    QPushButton *bWyznacz = nullptr;
    QCheckBox *cbPrzelicz = nullptr;
    QTabWidget *MainPageControl = nullptr;
    QWidget *singleReportTabSheet = nullptr;
    QWidget *MultiReportTabSheet = nullptr;
    QTabWidget *SingleReportPageControl = nullptr;
    QTabWidget *LimitsPageControl = nullptr;
    QTabWidget *MultiReportPageControl = nullptr;
    velmo::ReportGridView *DetailsGrid = nullptr;
    velmo::ReportGridView *SummaryGrid = nullptr;
    QScrollArea *ChartsPanel = nullptr;
    velmo::ReportGridView *LimitErrGrid = nullptr;
    velmo::ReportGridView *LimitGrid = nullptr;
    velmo::ReportGridView *MultiSummaryGrid = nullptr;
    velmo::ReportGridView *MultiLimitErrGrid = nullptr;
    QMenu *RaportMenu = nullptr;
    QAction *SingleDriverMit = nullptr;
    QAction *AutoReportMit = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void FormCreate();
    void FormResize();
    void utworzKontrolki();
    velmo::ReportGridView *utworzSiatke(const char *nazwa,
                                        CzasPracy_ZrodlaDanych::TWT_DataSourceBase *zrodlo);
    void przebudujWykresy();
    void dopasujWykresy();
    void odswiez(CzasPracy_ZrodlaDanych::TWT_DataSourceBase &zrodlo,
                 const std::function<void()> &wypelnij);
    void ustawPrzyciski(bool wolne);
    QString plikUkladu(int widok) const;
    QString nazwaKierowcy(std::int32_t id) const;

    std::unique_ptr<TWT_ReportGenerator> m_generator;
    TOEV_RTar_Opcje *m_opcjeRTar = nullptr;
    TOEV_ROgol_Opcje *m_opcjeROgol = nullptr;
    TWTDetails_DataSource *m_szczegoly = nullptr;
    TWTSummary_DataSource *m_podsumowanie = nullptr;
    TWTLimit_DataSource *m_limity = nullptr;
    TWTLimitErr_DataSource *m_wykroczenia = nullptr;
    TWTLimitErr_DataSource *m_wykroczeniaGrupowe = nullptr;
    TWTMultiSummary_DataSource *m_podsumowanieGrupowe = nullptr;
    TWykresyCzP_DDD *m_wykresy = nullptr;
    EV_WykresyCzasuPracy::TUstawieniaWykresow m_kolory;
    QWidget *m_pasek = nullptr;
    TPolaOkresu *m_okres = nullptr;
    QPoint m_punktMenu{-1, -1};
    velmo::ReportGridView *m_siatkaMenu = nullptr;
    bool m_zapisano = false;
};

extern TOEV_RaportCzasuPracyNowy *OEV_RaportCzasuPracyNowy;

namespace velmo {
// The window, made on first use (owned by `owner`) and kept.
TOEV_RaportCzasuPracyNowy *oknoRaportuCzasuPracyNowego(QWidget *owner);
// The fleet-state window's "Raport czasu pracy dla kierowcy ": the driver, his name and
// "Wyznacz" for today 00:00 to 23:59 (`dzien` in place of today when given), the window shown.
void raportCzasuPracyKierowcy(std::int32_t idKierowcy, QWidget *owner, TDateTime dzien = 0);
} // namespace velmo
