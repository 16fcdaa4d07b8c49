#pragma once

// The drivers' details pages of the per-diem report: one page per driver on the report's page
// control, held by the report's page manager under the driver's id with the driver's formatted
// name as caption. A page is made the first time a driver's details are filled and emptied and
// refilled on every later request; the rows are cut and valued by TDriverDetails.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TNW_ReportPageManager;
class TOEventyToLocalCache;

namespace velmo {

class TDetailsReportPage;
class TDietyOptions;
class TDriverDetails;

class TDriverDetailsPages
{
public:
    // Gathers a driver's events of the details' period into the list, as the journeys do (the
    // vehicles bound on or after the start, separators, no mobile activities).
    using GatherEvents
            = std::function<void(std::int32_t driverId, std::vector<TRekZdarzenie> &events)>;

    // The manager, the details and the options are the report window's and outlive this object.
    TDriverDetailsPages(TNW_ReportPageManager &pages, TDriverDetails &details,
                        const TDietyOptions *options);
    ~TDriverDetailsPages();
    TDriverDetailsPages(const TDriverDetailsPages &) = delete;
    TDriverDetailsPages &operator=(const TDriverDetailsPages &) = delete;

    // The name cache's display name of a driver (OCacheDanychB by default).
    void SetDriverNames(std::function<QString(std::int32_t driverId)> names);
    // The serial numbers of the vehicles a driver is bound to, whatever the binding's date (the
    // name cache's bindings by default).
    void SetDriverVehicles(std::function<std::vector<std::int32_t>(std::int32_t driverId)> sns);

    // The caption of a driver's page: the formatted display name.
    QString DriverCaption(std::int32_t driverId) const;
    // The page of a driver; none before the driver's first details.
    TDetailsReportPage *Page(std::int32_t driverId) const;

    // The driver's page taken (its caption renewed) or made with the options' columns, its rows
    // replaced by the driver's stays in the details' period, valued and shown.
    TDetailsReportPage *FillDriverDetails(std::int32_t driverId, std::span<TRekZdarzenie> events);
    // The rows of one page valued again and shown.
    void CalculateDetailAmounts(TDetailsReportPage &page);
    // Every details page valued again, as after the options were confirmed.
    void CalculateAllPages();
    // What the options show on a page: "Koszty zagr." with "Doliczaj koszty zagraniczne", the
    // lodging column and its percentage with "Limit za nocleg", the work time as driving with
    // "Tylko jazda", only "Niemcy" with "Pokaż tylko Niemcy".
    void ApplyOptions(TDetailsReportPage &page) const;

    // "Szczegóły kierowcy": the period is the start date to the end date 23:59; the events of
    // every vehicle bound to the driver are downloaded for those days (no recalculation); once
    // they are in the cache the driver's events are gathered, the page filled and made the
    // active page. The queue's completion after this object is gone does nothing.
    void ShowDriverDetails(std::int32_t driverId, TDateTime startDate, TDateTime endDate,
                           GatherEvents gather, TOEventyToLocalCache *queue);
    // The same on the program's download queue (OEventyToLocalCache).
    void ShowDriverDetails(std::int32_t driverId, TDateTime startDate, TDateTime endDate,
                           GatherEvents gather);

private:
    TNW_ReportPageManager &FPages;
    TDriverDetails &FDetails;
    const TDietyOptions *FOptions = nullptr;
    std::function<QString(std::int32_t)> FNames;
    std::function<std::vector<std::int32_t>(std::int32_t)> FVehicles;
    // Gone with this object, so that a download finishing later finds nothing to fill.
    std::shared_ptr<int> FAlive;
};

} // namespace velmo
