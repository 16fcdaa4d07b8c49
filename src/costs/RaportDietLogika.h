#pragma once
// What the per-diem report window computes without widgets: its pivot fields with their
// summaries and display texts, which fields the options show, the bold cell of a route's target
// country, the vehicles its download takes, and the texts of its printouts.
#include "core/DateTime.h"
#include "costs/DietyReguly.h"
#include "events/CacheDanychB.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velmo::pivot {
class PivotEngine;
}

namespace velmo {

class TRateDataSource;
class TRouteInfoList;

// A chosen driver's vehicle binding (a copy of an entry of TOCacheDanychB::PozycjeKTCH).
struct TPerDiemBinding
{
    std::int32_t DriverId = 0;
    TOCacheDanychB::TPozycjaKTCH Binding;
};

// The report's pivot fields in the order of TRateDataSource::Field: "Kierowca", "Trasa" and
// "Kraj" in the rows, the shown data fields in their places, the rest hidden at the end of the
// data area; the areas each may go to, the custom summaries of the rules (the context is asked
// for each cell) and the display texts of "Czas", "Dystans" and "Kwota za czynności".
void BuildPerDiemPivotFields(pivot::PivotEngine &engine, const TPerDiemRules &rules,
                             const TRateDataSource &rates,
                             std::function<TPerDiemSummaryContext()> context);

// Shows the fields the options ask for ("Suma (PLN)" always); a field shown again goes to the end
// of the data area. True when any field changed.
bool ApplyPerDiemFieldVisibility(pivot::PivotEngine &engine, const TDietyOptions &options);

// The rows of a set of records of the rate source, in record order.
std::vector<const TRateRecord *> PerDiemRows(const TRateDataSource &rates,
                                             const std::vector<int> &records);

// Whether a pivot cell shows its rows' country in bold: its rows (taken in order) never change
// country, and that country is the target of the first row's route.
bool PerDiemCellBold(std::span<const TRateRecord *const> rows, const TRouteInfoList &routes);

// The vehicles to download: every binding dated ("yyyy-mm-dd") on or after the start's day, each
// vehicle once in binding order, as their serial numbers joined by "," (a vehicle without a
// serial number is left out).
QByteArray PerDiemVehiclesToDownload(const std::vector<TPerDiemBinding> &bindings,
                                     TDateTime startDate,
                                     const std::function<std::int32_t(std::int32_t)> &vehicleSN);

// The three header lines of a printout: the generator, the title and the period
// ("Okres: od yyyy-mm-dd hh:nn do yyyy-mm-dd hh:nn").
QStringList PerDiemPrintTitles(const QString &title, TDateTime start, TDateTime end);

// What the memo under a printed details page says, as the options give it.
struct TPerDiemMemo
{
    bool NightOn = false;   // "Limit za nocleg"
    QString NightPercent;   // its edit's text
    QStringList Currencies; // the seven currency lines
    bool RatesFromBank = false; // "Aktualizuj kursy walut"
    TDateTime RatesDate = 0;
};

// The memo's lines in order: the lodging percentage (with its option), "Kursy walut:", the
// currency lines, where the rates come from, the signature line, an empty line and the receipt
// line.
QStringList PerDiemMemoLines(const TPerDiemMemo &memo);

// The rows a details page's spreadsheet carries above its grid (the title, the driver and the
// period) and below it (the currency lines in one row, the lodging percentage with its option).
std::vector<QStringList> PerDiemDetailsTitleRows(const QString &driverName, TDateTime startDate,
                                                 TDateTime endDate);
std::vector<QStringList> PerDiemDetailsNoteRows(const TPerDiemMemo &memo);

} // namespace velmo
