#pragma once

// Driver journeys of the per-diem settlement: for every chosen driver, the events of all vehicles
// the driver used are gathered into one time-ordered list (with separators fencing the driver's
// presence in each vehicle, and optionally the mobile-application activities), cut into one rate
// row per country stay, the rows grouped into routes (a route leaves Poland and comes back), each
// row measured (distance, night driving, paid activities, working and driving time, vehicles)
// and valued by the per-diem rules; the driver's weekend driving days become weekend records,
// and the list is handed to the driver details before it is freed.
//
// The computation's state (period, working-time builder, drivers table) lives in one object per
// report; it runs on the GUI thread inside the completion of the report's event download, when
// the day files are in the cache.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/CzasPracy.h"
#include "costs/DietyRekordy.h"
#include "events/CacheDanychB.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TOBXML_Kierowcy;
class TOEV_Odczyt;

namespace velmo {

class TDietyOptions;
class TMobileAppDataSource;
class TPerDiemRules;
class TRateDataSource;
class TRouteInfoList;
class TTimeDataSource;

// What the journeys ask of the name cache and of the event day cache; the program's services by
// default, fakes in tests.
struct TDriverJourneyServices
{
    // Appends the driver's vehicle bindings (TOCacheDanychB::PozycjeKTCH).
    std::function<void(std::int32_t driverId, std::vector<TOCacheDanychB::TPozycjaKTCH> &list)>
            DriverVehicles;
    // The serial number of a vehicle id (0 when unknown).
    std::function<std::int32_t(std::int32_t vehicleId)> VehicleSN;
    // The vehicle's name of a serial number ("Brak:" and the number when none).
    std::function<QString(std::int32_t sn)> VehicleNameOfSN;
    // The name cache's display name of a driver id.
    std::function<QString(std::int32_t driverId)> DriverName;
    // The cached events of the whole days firstDay..lastDay of one vehicle, in time order.
    std::function<std::vector<TRekZdarzenie>(std::int32_t sn, std::int64_t firstDay,
                                             std::int64_t lastDay)>
            ReadDays;

    // OCacheDanychB's lookups (fallbacks while it does not exist) and the plain day files through
    // the reader, which must outlive the services.
    static TDriverJourneyServices Program(TOEV_Odczyt &reader);
};

// The rows, routes and weekend records of one computation. The sources and the rules are the
// report's; the object only fills them.
class TDriverJourneys
{
public:
    // A driver's event list handed to the details rows: the driver id and the list (time order,
    // separators SN -1, mobile activities SN -2), valid during the call only.
    using DetailsHandler
            = std::function<void(std::int32_t driverId, std::span<TRekZdarzenie> events)>;

    TDriverJourneys(const TDietyOptions *options, TPerDiemRules &rules, TRateDataSource &rates,
                    TTimeDataSource &times, TRouteInfoList &routes, TDriverJourneyServices services,
                    const QString &tablesFolder = QString());
    ~TDriverJourneys();

    // The report's start and end (date plus time).
    void SetPeriod(TDateTime start, TDateTime end);
    TDateTime PeriodStart() const { return FStart; }
    TDateTime PeriodEnd() const { return FEnd; }
    // The activities merged into the drivers' lists when "Uwzględniaj dane z aplikacji mobilnej"
    // is on; none merges nothing.
    void SetMobileSource(const TMobileAppDataSource *mobile) { FMobile = mobile; }
    // The amount of an activity by name, case ignored (-1 when unknown): the options' activity
    // table. Without one no activity is paid.
    void SetActivityAmount(std::function<double(const QString &name)> amount)
    {
        FActivityAmount = std::move(amount);
    }
    // The driver details: called with each driver's list after his rows and weekend records;
    // ClearDetails before the first driver, so that the previous computation's pages go.
    void SetDetailsHandler(DetailsHandler fill, std::function<void()> clearDetails = {})
    {
        FFillDetails = std::move(fill);
        FClearDetails = std::move(clearDetails);
    }

    // The whole computation for the chosen drivers in the order of choice: the drivers table
    // loaded, the rows, the chronology, the routes and the details cleared, then per driver his
    // name and kind, his events, the rows, the weekend records and the details; step is told
    // after each driver (done from 1). The sources are told to refresh at the end.
    void ComputeDrivers(const std::vector<std::int32_t> &driverIds,
                        const std::function<void(int done, int total)> &step = {});

    // The driver's name and kind: from the drivers table ("S_NZ S_NW", I_TK), or the name
    // cache's name and kind 0 for a driver the table does not hold.
    void DriverNameAndKind(std::int32_t driverId, QString &name, std::int32_t &kind) const;

    // The driver's events of the period: from each vehicle the driver is bound to on or after the
    // start's day (by vehicle id), the whole days of the period read from the cache, the driver's
    // presence fenced by separators; the list sorted stably by time (a separator stays beside the
    // event it copies), a leading separator left out; the mobile activities merged in when asked
    // and the option is on.
    void GatherDriverEvents(std::int32_t driverId, std::vector<TRekZdarzenie> &list,
                            bool withMobileActivities = true);

    // The rows and routes of one driver's list. Nothing for fewer than two events, nor when no
    // event lies in the period.
    void BuildRateRows(std::int32_t driverId, std::int32_t kind, std::span<TRekZdarzenie> events,
                       const QString &name);
    // The weekend-supplement records of the driver's Saturdays and Sundays.
    void BuildWeekendRecords(std::int32_t driverId, std::span<const TRekZdarzenie> events);

private:
    // One row over the events s..e (period-bounded), measured, added and valued.
    void CloseRow(std::unique_ptr<TRateRecord> row, std::span<TRekZdarzenie> events, int s, int e,
                  bool countLastActivity);
    void RewriteRouteTexts(int firstRow, TDateTime end);
    QString VehicleNames(std::span<const TRekZdarzenie> events, int s, int e) const;

    const TDietyOptions *FOptions = nullptr;
    TPerDiemRules &FRules;
    TRateDataSource &FRates;
    TTimeDataSource &FTimes;
    TRouteInfoList &FRoutes;
    TDriverJourneyServices FServices;
    const TMobileAppDataSource *FMobile = nullptr;
    std::function<double(const QString &)> FActivityAmount;
    DetailsHandler FFillDetails;
    std::function<void()> FClearDetails;
    std::unique_ptr<TOBXML_Kierowcy> FDrivers;

    TDateTime FStart = 0;
    TDateTime FEnd = 0;

    // The state of the driver being cut into rows.
    std::int32_t FDriverId = 0;
    std::int32_t FDriverKind = 0;
    QString FDriverName;
    std::int32_t FRouteNo = 0;
    TDateTime FRouteStart = 0;

    TWorkIntervals FWork;
};

} // namespace velmo
