#pragma once
// "Raport czasu pracy (identyfikacja)": for the chosen vehicles and days, when each driver
// identified in a vehicle logged in and out, how long he worked and how far he drove, one row per
// driver, day and vehicle, from the per-driver daily sums, shown as a pivot that can be
// rearranged, written to PDF or a spreadsheet and printed.
#include "core/DateTime.h"
#include "costs/RaportCzasuPracyIdLogika.h"

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TOQarn_WydrukExportPDF;
class TWprowadzDate;
struct TRekSumaDzienna2;

namespace velmo::pivot {
class PivotEngine;
class PivotFieldChooser;
class PivotModel;
class PivotView;
} // namespace velmo::pivot

class TOEV_RaportDallas2 : public QWidget
{
    Q_OBJECT
public:
    // What the window asks of the program; its own services by default, fakes in tests.
    struct Uslugi
    {
        // The per-driver daily sums of the vehicles (serial numbers joined by ",") over the days
        // firstDay..lastDay queued for download; `done` runs once they are in the cache.
        std::function<void(const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                           bool recalculate, std::function<void()> done)>
                Download;
        // The cached per-driver daily sums of the vehicles and days firstDay..lastDay.
        std::function<void(const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay,
                           std::vector<TRekSumaDzienna2> &sums)>
                ReadSums;
        // The vehicle picker with the current choice marked; nothing when cancelled.
        std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
                ChooseVehicles;
        std::function<std::int32_t(std::int32_t vehicleId)> VehicleSN;
        velmo::TWorkTimeIdNames Names;
    };

    explicit TOEV_RaportDallas2(QWidget *parent = nullptr);
    TOEV_RaportDallas2(QWidget *parent, Uslugi uslugi);
    ~TOEV_RaportDallas2() override;

    // The handlers.
    void ePojazdyClick();
    void bWyznaczClick();
    void ColumnsBtnClick();
    bool PdfBtnClick();
    bool xlsBtnClick();
    void PrintBtnClick();

    void UstawPojazdy(const std::vector<std::int32_t> &vehicles);
    const std::vector<std::int32_t> &Pojazdy() const { return m_vehicles; }
    TDateTime PierwszaData() const;
    TDateTime OstatniaData() const;
    void UstawOkres(TDateTime first, TDateTime last);
    // Whether a download is under way ("Wyznacz" disabled until it ends).
    bool Zajety() const;

    // The print job of the pivot with its three header lines (the preview and the PDF use it).
    void PrzygotujWydruk(TOQarn_WydrukExportPDF &w) const;
    // How the preview is shown (the composer's own preview by default).
    std::function<void(TOQarn_WydrukExportPDF &)> PokazPodglad;

    velmo::TDXGridDataSource_RekEkran &Wiersze() const { return *m_rows; }
    velmo::pivot::PivotEngine &Silnik() const { return *m_engine; }
    velmo::pivot::PivotModel *ModelPrzestawny() const { return m_pivotModel; }

    QLineEdit *ePojazdy = nullptr;
    TWprowadzDate *eOdD = nullptr;
    TWprowadzDate *eDoD = nullptr;
    QPushButton *bWyznacz = nullptr;
    QCheckBox *cbPrzelicz = nullptr;
    QToolButton *ColumnsBtn = nullptr;
    QToolButton *PdfBtn = nullptr;
    QToolButton *xlsBtn = nullptr;
    QToolButton *PrintBtn = nullptr;
    QTabWidget *PageControl = nullptr;
    velmo::pivot::PivotView *PivotGrid = nullptr;
    velmo::pivot::PivotFieldChooser *Customization = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void PoPobraniu(const QByteArray &vehicles, std::int32_t firstDay, std::int32_t lastDay);
    void OdswiezPrzestawna();

    Uslugi m_uslugi;
    std::unique_ptr<velmo::TDXGridDataSource_RekEkran> m_rows;
    std::unique_ptr<velmo::pivot::PivotEngine> m_engine;
    velmo::pivot::PivotModel *m_pivotModel = nullptr;
    std::vector<std::int32_t> m_vehicles;
    // Gone with the window, so that a download finishing later computes nothing.
    std::shared_ptr<int> m_alive;
};

namespace velmo {
// The factory of the command "Czas pracy (identyfikacja prosta)": one window, made on first use,
// owned by the main window.
void registerWorkTimeIdReportWindow();
} // namespace velmo
