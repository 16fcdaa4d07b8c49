#pragma once

// The data sources of the per-diem settlement: the computed rate rows behind the report's pivot
// (TRateDataSource, also the pivot layer's source), the chronology rows (TTimeDataSource), the
// country stays of a driver's details page (TDetailsDataSource) and the target country kept per
// route (TRouteInfoList). Each grid source answers its cells by the identifiers of its grid (the
// column ids of the shared grid layer, the field indexes of the pivot); a value a source does not
// give is an invalid QVariant.

#include "costs/DietyRekordy.h"
#include "reporting/output/GridModel.h"
#include "reporting/pivot/PivotSource.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo {

// Minutes as "%dh%.2dm": hours = minutes div 60, the rest two digits (125 gives "2h05m").
QString FormatMinutes(int minutes);

// The rate rows of the per-diem report, its pivot's records. Owns the rate records, the sorted
// list of the drivers' names (letter case ignored, no name twice) and the weekend supplements.
class TRateDataSource : public grid::ReportTableModel, public pivot::PivotSource
{
    Q_OBJECT
public:
    // The pivot fields in creation order: a cell's identifier is its field's index.
    enum Field {
        fKierowca,           // "Kierowca": DriverName
        fKraj,               // "Kraj": CountryName
        fData,               // "Data": Day
        fDietaCzas,          // "Dieta (czas)": TimeTotal
        fDietaDystans,       // "Dieta (dystans)": Distance, metres
        fDietaDystZagranica, // "Dieta (dyst. zagranica)": ForeignKmBonus
        fJazdaNocna,         // "Jazda nocna": NightRideBonus
        fPensja,             // "Pensja": Pension
        fObciazenia,         // "Obciążenia": Charges
        fDodatekWeekendowy,  // "Dodatek weekendowy": WeekendShare
        fLiczbaCzynnosci,    // "Liczba czynności": ActivityCount
        fKwotaZaCzynnosci,   // "Kwota za czynności": ActivityAmount
        fDystans,            // "Dystans": Distance
        fCzas,               // "Czas": Duration
        fDietaPolska,        // "Dieta - Polska": PlTotal
        fTrasa,              // "Trasa": RouteText
        fKosztyZagr,         // "Koszty zagr.": ExtCosts
        fSuma,               // "Suma (PLN)": no value, the pivot's summary computes it
        kFieldCount
    };
    // The caption of a field ("Kierowca", ...).
    static QString FieldCaption(int field);

    explicit TRateDataSource(QObject *parent = nullptr);
    ~TRateDataSource() override;

    // Appends a rate record (none is ignored) and its driver's name to the name list.
    void AddRate(std::unique_ptr<TRateRecord> rate);
    void AddWeekend(const TWeekendRec &weekend);
    // Every rate record, the name list and the weekend records; ClearWeekends the last alone.
    void Clear();
    void ClearWeekends();
    // The place of a name in the sorted name list, letter case ignored; -1 when absent.
    int DriverIndex(const QString &name) const;
    int DriverCount() const { return static_cast<int>(m_names.size()); }
    const QStringList &DriverNames() const { return m_names; }
    // The sum of the weekend supplements of a driver, 0 when none.
    double WeekendSum(std::int32_t driverId) const;
    int WeekendCount() const { return static_cast<int>(m_weekends.size()); }
    const TWeekendRec &Weekend(int i) const { return m_weekends[static_cast<size_t>(i)]; }
    int Count() const { return static_cast<int>(m_rates.size()); }
    // The record of a row; the computation values it in place and then calls DataChanged.
    TRateRecord *Rate(int i) const { return m_rates[static_cast<size_t>(i)].get(); }
    // The rows were valued again: the grids and the pivot read them anew.
    void DataChanged();

    // A cell by row and field index; invalid for a row out of range and for "Suma (PLN)".
    QVariant Value(int row, int field) const;

    // the grid's model (rowCount() without a parent is the pivot's, the same count)
    int rowCount(const QModelIndex &parent) const override;
    QVariant rawValue(int row, int columnId) const override { return Value(row, columnId); }

    // the pivot's source
    int rowCount() const override { return Count(); }
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, pivot::TextColumn &out) const override;

private:
    std::vector<std::unique_ptr<TRateRecord>> m_rates;
    QStringList m_names; // sorted, letter case ignored
    std::vector<TWeekendRec> m_weekends;
};

// Appends every rate record of a driver to the list, in row order.
void RatesOfDriver(const TRateDataSource &source, std::int32_t driverId,
                   std::vector<TRateRecord *> &list);

// The "Chronologia" grid: the rate records of the rate source, held without owning them (the
// report empties this source whenever it empties the rate source).
class TTimeDataSource : public grid::ReportTableModel
{
    Q_OBJECT
public:
    enum Column {
        cKierowca, // DriverName
        cKraj,     // CountryName
        cWjazd,    // StartTime
        cWyjazd,   // EndTime
        cSkladowa, // "Składowa diety": Coeff
        cPojazdy,  // Vehicles
    };

    explicit TTimeDataSource(QObject *parent = nullptr);

    void Add(const TRateRecord *rate);
    void Clear();
    int Count() const { return static_cast<int>(m_rates.size()); }
    const TRateRecord *Rate(int i) const { return m_rates[static_cast<size_t>(i)]; }
    void DataChanged();

    QVariant Value(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override { return Value(row, columnId); }

private:
    std::vector<const TRateRecord *> m_rates;
};

// The country stays of one driver, the rows of the driver's details page. Its model columns are
// the page's columns; Value answers every identifier of the stays' cells.
class TDetailsDataSource : public grid::ReportTableModel
{
    Q_OBJECT
public:
    // The cells' identifiers.
    enum Ident {
        iDriverId = 0,
        iDriverName = 1,
        iCountryNo = 2,
        iCountryName = 3, // "Kraj"
        iEntryTime = 4,   // "Wjazd"
        iExitTime = 5,    // "Wyjazd"
        iMinutes = 8,     // "Czas pracy": driving minutes with "Tylko jazda", else working ones
        iStayMinutes = 9, // minutes from entry to exit
        iAllowances = 10, // "Dieta (zagr.)"
        iExtCosts = 11,   // "Koszty zagr."
        iDistance = 12,   // "Dystans", metres
        iCosts = 13,      // "Koszty": always 0
        iTotal = 14,      // "Suma"
        iNight = 15,      // "Nocleg (...%)"
        iNote = 16,
    };

    explicit TDetailsDataSource(QObject *parent = nullptr);
    ~TDetailsDataSource() override;

    // Whether the per-diem options' "Tylko jazda" is checked, asked whenever a work-time cell
    // is read; unchecked without a question.
    void SetDriveOnlyOption(std::function<bool()> driveOnly);
    bool DriveOnly() const { return m_driveOnly && m_driveOnly(); }

    void Add(const TDetailRec &detail);
    void Clear();
    int Count() const { return static_cast<int>(m_details.size()); }
    // The row of a stay; the details rows value it in place and then call DataChanged.
    TDetailRec *Detail(int i) const { return m_details[static_cast<size_t>(i)].get(); }
    void DataChanged();
    // The caption of a column (the lodging column's changes with the options).
    void SetCaption(int ident, const QString &caption);

    QVariant Value(int row, int ident) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant rawValue(int row, int columnId) const override { return Value(row, columnId); }
    QString displayText(int row, int columnId) const override;
    // "Dystans" and "Czas pracy" like their cells, money "%.2f"; the grid footer's "Koszty" and
    // "Suma" add the pension-and-charges part of the first row, once.
    QString footerText(int columnId, const QVariant &value) const override;
    QString groupFooterText(int columnId, const QVariant &value) const override;

private:
    QString figureText(int columnId, const QVariant &value, bool pageFooter) const;

    std::vector<std::unique_ptr<TDetailRec>> m_details;
    std::function<bool()> m_driveOnly;
};

// The target country of each route of each driver.
class TRouteInfoList
{
public:
    void Add(std::int32_t routeNo, std::int32_t driverId, std::int32_t targetCountry);
    void Clear() { m_entries.clear(); }
    // The place of the entry of a route and driver, -1 when none.
    int Find(std::int32_t routeNo, std::int32_t driverId) const;
    int Count() const { return static_cast<int>(m_entries.size()); }
    const TRouteInfoEntry &Item(int i) const { return m_entries[static_cast<size_t>(i)]; }
    // Sets the target country of a route's entry; nothing when there is none.
    void SetTarget(std::int32_t routeNo, std::int32_t driverId, std::int32_t targetCountry);

private:
    std::vector<TRouteInfoEntry> m_entries;
};

} // namespace velmo
