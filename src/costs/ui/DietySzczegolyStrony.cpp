/*
 * Connects a driver's id to a details page and carries a request from download to display.
 * ShowDriverDetails queues the download; its completion sets the period, gathers the events, and
 * hands them to FillDriverDetails, which finds or makes the page and lets the shared
 * TDriverDetails write into the page's data source. CalculateDetailAmounts values rows already
 * there without gathering events again. The page manager holds the pages, so they are looked up
 * each time and not stored here.
 */
#include "costs/ui/DietySzczegolyStrony.h"

#include "costs/Diety.h"
#include "costs/DietyReguly.h"
#include "costs/DietySzczegoly.h"
#include "costs/ui/DietyStronaSzczegolow.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "reporting/ui/output/NW_ReportPage.h"

#include <QTabWidget>

#include <utility>

namespace velmo {

namespace {

// Without options every box counts as unticked.
bool dspChecked(const TDietyOptions *options, const char *name)
{
    return options && options->OptionChecked(QLatin1String(name));
}

} // namespace

TDriverDetailsPages::TDriverDetailsPages(TNW_ReportPageManager &pages, TDriverDetails &details,
                                         const TDietyOptions *options)
    : FPages(pages)
    , FDetails(details)
    , FOptions(options)
    , FAlive(std::make_shared<int>(0))
{
    // The cache pointer is read at each call, not captured, so a cache set up after this object is
    // still used. Without one the name is empty.
    FNames = [](std::int32_t driverId) {
        return OCacheDanychB ? OCacheDanychB->NazwaKierowcy(driverId) : QString();
    };
    FVehicles = &TDriverDetailsDownload::BoundVehicles;
}

TDriverDetailsPages::~TDriverDetailsPages() = default;

void TDriverDetailsPages::SetDriverNames(std::function<QString(std::int32_t)> names)
{
    FNames = std::move(names);
}

void TDriverDetailsPages::SetDriverVehicles(
        std::function<std::vector<std::int32_t>(std::int32_t)> sns)
{
    FVehicles = std::move(sns);
}

QString TDriverDetailsPages::DriverCaption(std::int32_t driverId) const
{
    return FormatDetailsDriverName(FNames ? FNames(driverId) : QString());
}

TDetailsReportPage *TDriverDetailsPages::Page(std::int32_t driverId) const
{
    // Null also when the id belongs to a page of another kind.
    return dynamic_cast<TDetailsReportPage *>(FPages.StronaOId(driverId));
}

void TDriverDetailsPages::ApplyOptions(TDetailsReportPage &page) const
{
    const TDietyOptions *options = FOptions;
    // The lambda holds the options pointer and not this object, and reads the box whenever the
    // source asks, so a changed tick counts at the next valuation.
    page.DataSource()->SetDriveOnlyOption(
            [options] { return dspChecked(options, "ExtCostOnlyRidesChk"); });
    page.ShowExtCosts(dspChecked(options, "ExtCostsChk"));
    page.ShowNight(dspChecked(options, "PrcNightRateChk"));
    const QString percent
            = options ? options->OptionText(QStringLiteral("PrcNightRateEdit")) : QString();
    // An option text of 25 gives "Nocleg (25%)"; without options the caption is "Nocleg (%)".
    page.SetNightCaption(QStringLiteral("Nocleg (") + percent + QStringLiteral("%)"));
    page.FilterCountry(QStringLiteral("Niemcy"), dspChecked(options, "ExtCostsOnlyGermanyChk"));
}

TDetailsReportPage *TDriverDetailsPages::FillDriverDetails(std::int32_t driverId,
                                                           std::span<TRekZdarzenie> events)
{
    const QString caption = DriverCaption(driverId);
    TDetailsReportPage *page = Page(driverId);
    // A page already there only gets its caption renewed; ApplyOptions runs here for a new page
    // alone.
    if (page) {
        page->UstawTytul(caption);
    } else {
        page = FPages.DodajStrone<TDetailsReportPage>(
                caption, driverId, dspChecked(FOptions, "ExtCostsOnlyGermanyChk"));
        ApplyOptions(*page);
    }
    // The source must be filled before OdswiezDane, which makes the grid read what is in it.
    FDetails.FillDetails(driverId, caption, events, *page->DataSource());
    page->OdswiezDane();
    return page;
}

void TDriverDetailsPages::CalculateDetailAmounts(TDetailsReportPage &page)
{
    FDetails.CalculateDetailAmounts(page.Key(), *page.DataSource());
    page.OdswiezDane();
}

void TDriverDetailsPages::CalculateAllPages()
{
    for (int i = 0; i < FPages.LiczbaStron(); ++i)
        if (auto *page = dynamic_cast<TDetailsReportPage *>(FPages.Strona(i)))
            CalculateDetailAmounts(*page);
}

void TDriverDetailsPages::ShowDriverDetails(std::int32_t driverId, TDateTime startDate,
                                            TDateTime endDate, GatherEvents gather,
                                            TOEventyToLocalCache *queue)
{
    const TDriverDetailsDownload download = TDriverDetailsDownload::Of(
            FVehicles ? FVehicles(driverId) : std::vector<std::int32_t>{}, startDate, endDate);
    std::weak_ptr<int> alive = FAlive;
    download.Queue(queue, [this, alive, driverId, download, gather = std::move(gather)] {
        // Must stay the first step: the callback holds a bare `this`, and the expired token is the
        // only sign that the object is gone.
        if (alive.expired())
            return;
        // The period is set on completion and not when queuing, because FDetails serves all
        // drivers. With driver 5 queued for January and driver 9 for February, setting it early
        // would cut driver 5's stays by February.
        FDetails.SetPeriod(download.Start, download.End);
        std::vector<TRekZdarzenie> events;
        // Without a gatherer the list stays empty and the page is filled from no events.
        if (gather)
            gather(driverId, events);
        TDetailsReportPage *page = FillDriverDetails(driverId, events);
        if (QTabWidget *tabs = page->KontrolkaStron())
            tabs->setCurrentWidget(page->Arkusz());
    });
}

void TDriverDetailsPages::ShowDriverDetails(std::int32_t driverId, TDateTime startDate,
                                            TDateTime endDate, GatherEvents gather)
{
    ShowDriverDetails(driverId, startDate, endDate, std::move(gather), OEventyToLocalCache);
}

} // namespace velmo
