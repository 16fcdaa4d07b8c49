#pragma once
// The generator of the newer working-time report ("Czas pracy kierowców") from device events, for
// one driver (the individual report) or a list of drivers (the group report). It finds the
// vehicles the drivers used, has queue 1 of the event download bring their days into the day
// cache, collects the cached records that carry each driver's identifier and builds from them the
// activity intervals, the summary rows, the chart points, the limits and violations, and the group
// report's rows. The report window owns one generator, fills its inputs, calls Generate and reads
// the result lists in the completion callback. Everything runs on the GUI thread.
//
// The computation reuses the older report's primitives with the newer report's switches:
// intervals (EV_OdcinkiCzasuPracy, TWariantOdcinkow), summaries (EV_PodsumowaniaCzasuPracy,
// TWariantPodsumowan), the driver's runs (EV_ZdarzeniaKierowcy) and the rules engine
// (AnalizaCzasPracyKierowcy).
//
// A second Generate while a download is pending is not refused here: each queued request calls
// OnEventsReady when its download ends and recomputes from the inputs as they are then. The window
// keeps "Wyznacz" disabled until the callback.
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "tacho/EV_OdcinkiCzasuPracy.h"
#include "tacho/EV_ZbieranieCzasuPracy.h"
#include "tacho/EV_ZdarzeniaKierowcy.h"
#include "tacho/LimitTypes.h"
#include "tacho/WT_ReportRecords.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOBXML_Kierowcy;

// The chart points of the intervals: a break drawn as rest; one point per calendar day part of
// an interval (a day lying wholly inside a longer interval gets none); a closing rest point from
// the last interval's end to 23:59.
TWT_ChartPointList WT_ChartPoints(const TWT_IntervalList &intervals);
class TOEV_Odczyt;

namespace velmo {
class WorkingTimeReportOptions;
class OperationReportOptions;
} // namespace velmo

// What the generator asks outside itself; every member has a default that reaches the program's
// globals (the name cache, the download queue, the day cache, server access, the cursor).
struct TWT_Services
{
    // The name cache's lookups: serials, names, device types, the driver's assigned vehicles.
    std::shared_ptr<czas_pracy::TNazwyZbierania> Names;
    // Serial to vehicle id, vehicle names by serial and the input-state texts.
    std::shared_ptr<czas_pracy::TZrodloOpisowPojazdow> Descriptions;
    // The event download queue (TOEventyToLocalCache::DodajZadanie).
    std::shared_ptr<czas_pracy::TKolejkaZdarzen> Queue;
    // The cached days of a vehicle (TOEV_Odczyt::WczytajZCache of a reader of the generator's).
    czas_pracy::TCzytnikDni Reader;
    // TODostepXML::PojazdyIdentyfikatora: status and the answer lines.
    std::function<int(QByteArrayView ident, TDateTime od, TDateTime do_, QList<QByteArray> &lines)>
            VehiclesOfIdentifier;
    // The wait cursor on (true) and restored (false).
    std::function<void(bool)> WaitCursor;
    // Today's date (the date of the vehicles found on the server).
    std::function<QDate()> Today;
    // The driver picker of SelectDrivers: fills the generator's driver id and name (individual)
    // or its driver list (group); false when cancelled.
    std::function<bool(class TWT_ReportGenerator &)> PickDrivers;
    // The server recalculation: start for a vehicle text (the job text back, empty when refused)
    // and the job's state value. No server command of this edition answers it: by default a start
    // is refused and the state is -1.
    std::function<QString(const QByteArray &vehicles, TDateTime od, TDateTime do_)> StartRecalc;
    std::function<int(const QString &job)> RecalcState;

    // Every member that is empty filled with the program's default.
    void FillDefaults();
};

class TWT_ReportGenerator
{
public:
    explicit TWT_ReportGenerator(TWT_Services services = {});
    virtual ~TWT_ReportGenerator();
    TWT_ReportGenerator(const TWT_ReportGenerator &) = delete;
    TWT_ReportGenerator &operator=(const TWT_ReportGenerator &) = delete;

    // --- the sixteen operations, in slot order ---
    virtual TWT_DriverList &Drivers() = 0;
    virtual TWT_VehicleList &Vehicles() = 0;
    virtual void BuildChartPoints() = 0;
    virtual int DriverCount() = 0;
    virtual void ClearIntervals() = 0;
    virtual TWT_DetailRecord MakeDetailRecord(const TWT_IntervalRecord &r) = 0;
    virtual TWT_SummaryRecord MakeSummaryRecord(const TWT_SummaryRow &r) = 0;
    virtual TWT_LimitRecord MakeLimitRecord(const TLimitSummaryRecord &r) = 0;
    virtual TWT_LimitErrRecord MakeLimitErrRecord(const TViolationRecord &r) = 0;
    virtual TWT_MultiSummaryRecord MakeMultiSummaryRecord(const TWT_MultiSummaryRecord &r) = 0;
    virtual void Generate() = 0;
    virtual void RefreshVehicles() = 0;
    virtual void SelectDrivers() = 0;
    virtual void StartServerRecalc() = 0;
    virtual int ServerRecalcState() = 0;
    virtual void StopServerRecalc() {}

    // --- the non-virtual operations ---
    void ClearChartPoints() { ChartPoints.clear(); }
    // Each appends one record per element of its list, in list order.
    void FillDetails(std::vector<TWT_DetailRecord> &out);
    void FillLimitErrors(std::vector<TWT_LimitErrRecord> &out);
    void FillLimits(std::vector<TWT_LimitRecord> &out);
    void FillMultiSummary(std::vector<TWT_MultiSummaryRecord> &out);
    void FillSummary(std::vector<TWT_SummaryRecord> &out);
    // S_OPn (n = 1..5) of the driver's record in the generator's driver table; empty when the
    // driver is not there or n is outside 1..5.
    QString DriverExtraText(std::int32_t driverId, int n) const;

    // --- the fields ---
    TOBXML_Kierowcy &DriverTable() { return *m_driverTable; }
    // Colours as 0xRRGGBB, set by the window; the leading rest interval takes RestColour.
    std::int32_t DriveColour = 0, WorkColour = 0, AvailabilityColour = 0, RestColour = 0;
    std::int32_t SelectedDriverId = 0; // set only by SelectDrivers
    std::int32_t DriverId = 0;         // the driver of the individual report
    QString DriverName;                // empty: no driver chosen
    TWT_IntervalList Intervals;
    TWT_SummaryRowList Summaries;
    TSummaryList Limits;
    TViolationList Violations;
    TWT_MultiSummaryList GroupRows;
    TWT_ChartPointList ChartPoints;
    TDateTime DateFrom = 0, DateTo = 0;                            // date parts only
    TDateTime TimeFrom = 0, TimeTo = 0;                            // time parts only
    std::uint8_t GroupMode = 0;                                    // 1: the group report
    velmo::WorkingTimeReportOptions *WorkingTimeOptions = nullptr; // not owned
    velmo::OperationReportOptions *OperationOptions = nullptr;     // not owned: distance source
    std::uint8_t ChartsAndLimits = 1; // 0: no chart points and no limits
    std::uint8_t Recompute = 0;       // the download has the server recompute the days first
    std::function<void()> OnComplete; // called at the end of every completed run

    // The period's start and end (dates with their times).
    TDateTime PeriodStart() const { return DateFrom + TimeFrom; }
    TDateTime PeriodEnd() const { return DateTo + TimeTo; }

protected:
    // Around the records of one FillDetails: what MakeDetailRecord reads from the options is
    // read once for the whole list.
    virtual void BeginDetails() {}
    virtual void EndDetails() {}

    TWT_Services m_services;

private:
    std::unique_ptr<TOBXML_Kierowcy> m_driverTable;
};

class TWT_ReportGeneratorEV : public TWT_ReportGenerator
{
public:
    explicit TWT_ReportGeneratorEV(TWT_Services services = {});
    ~TWT_ReportGeneratorEV() override;

    TWT_DriverList &Drivers() override { return m_drivers; }
    TWT_VehicleList &Vehicles() override { return m_vehicles; }
    void BuildChartPoints() override;
    int DriverCount() override;
    void ClearIntervals() override { Intervals.clear(); }
    TWT_DetailRecord MakeDetailRecord(const TWT_IntervalRecord &r) override;
    TWT_SummaryRecord MakeSummaryRecord(const TWT_SummaryRow &r) override;
    TWT_LimitRecord MakeLimitRecord(const TLimitSummaryRecord &r) override;
    TWT_LimitErrRecord MakeLimitErrRecord(const TViolationRecord &r) override;
    TWT_MultiSummaryRecord MakeMultiSummaryRecord(const TWT_MultiSummaryRecord &r) override;
    void Generate() override;
    void RefreshVehicles() override;
    void SelectDrivers() override;
    void StartServerRecalc() override;
    int ServerRecalcState() override;
    void StopServerRecalc() override;

    // The download's callback: the reading, the individual report's lists, the filters, then
    // the completion callback, always.
    void OnEventsReady();
    void ReadEvents();
    void BuildIntervals();
    void BuildSummaries();
    void ComputeLimits();
    void FindVehiclesOnServer();
    void ClearSummaries() { Summaries.clear(); }
    void ClearLimits() { Limits.clear(); }
    void ClearViolations() { Violations.clear(); }
    void ClearMultiSummary() { GroupRows.clear(); }

    // The collected events of the last reading (the event reader's list).
    std::vector<TRekZdarzenie> &Events();
    TOEV_Odczyt &EventReader() { return *m_reader; }

    // The fields added by this class.
    std::int32_t RecalcVehicleCount = 0;
    std::int32_t RecalcLastState = 0;
    std::int32_t RecalcRunning = 0;
    QString RecalcJob;

    // The options as the computation reads them (the stored defaults without option records).
    czas_pracy::TOpcjeCzasuPracy IntervalOptions() const;
    bool RoundToWeeks() const; // "Zaokrąglaj zakres do pełnych tygodni"

protected:
    void BeginDetails() override;
    void EndDetails() override;

private:
    // One driver's events over his vehicles into `out` (appended).
    void collectDriver(std::int32_t driverId, const TWT_VehicleList &vehicles,
                       std::vector<TRekZdarzenie> &out);
    void runGroup();

    std::unique_ptr<TOEV_Odczyt> m_reader;
    std::unique_ptr<TOEV_Odczyt> m_dayReader;
    TWT_VehicleList m_vehicles;
    TWT_DriverList m_drivers;
    // The queue's callback may come after the generator is gone: it holds a weak reference.
    std::shared_ptr<TWT_ReportGeneratorEV *> m_alive;
    // "Rozróżniaj stany: służbowy / prywatny" while FillDetails runs; read per record otherwise.
    std::optional<bool> m_detailsBusinessPrivate;
};
