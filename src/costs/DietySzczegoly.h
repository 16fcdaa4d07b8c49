#pragma once

// The driver details of the per-diem settlement: one driver's stays per country in the report's
// period, cut from the driver's event list at every change of country, measured (distance,
// working and driving time) and valued from the driver's per-diem rows, for the details page
// that is printed as a settlement with the driver's signature.
//
// The event list is the one the driver journeys gather: 528-byte event records of several
// vehicles in time order, separators (first word -1) fencing the driver's presence in each
// vehicle, mobile-application activities (first word -2) merged in when the report asks for
// them. The working-time intervals write the driver's state into the list's events, so the list
// is taken writable; the day files of the cache are never touched.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/CzasPracy.h"
#include "costs/DietyRekordy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TOBXML_KierowcyKoszty;
class TOEventyToLocalCache;

namespace velmo {

class TDetailsDataSource;
class TDietyOptions;
class TMilogManager;
class TPerDiemRules;
class TRateDataSource;

// The driver's name as the details page shows it, from the name cache's display name: without
// surrounding blanks; without the " T" that names taken from the vehicle bindings end in; and
// with a blank put between two parts written together ("JanKowalski" gives "Jan Kowalski"):
// before the first capital letter (A-Z or a Polish capital) from the second character on that
// follows a small letter, unless a blank comes first. Names in capitals keep their letters
// ("JAN KOT"), and Polish small letters are letters ("Paweł Nowak").
QString FormatDetailsDriverName(const QString &name);

// The download the details of one driver need: the serial numbers of every vehicle the driver is
// bound to (whatever the binding's date), comma-separated, and the whole days of the period.
struct TDriverDetailsDownload
{
    QByteArray Vehicles;
    std::int32_t FirstDay = 0;
    std::int32_t LastDay = 0;
    TDateTime Start = 0; // the period: the start date 00:00 ...
    TDateTime End = 0;   // ... to the end date 23:59

    // The caption of the download while it runs.
    static QString Caption() { return QStringLiteral("Raport diet - Szczegóły"); }

    // The vehicles in the order of the bindings, each serial number once; a vehicle without a
    // serial number (0) is left out.
    static TDriverDetailsDownload Of(const std::vector<std::int32_t> &vehicleSNs,
                                     TDateTime startDate, TDateTime endDate);
    // The serial numbers of every vehicle the driver is bound to, whatever the binding's date,
    // from the name cache (none while it does not exist).
    static std::vector<std::int32_t> BoundVehicles(std::int32_t driverId);
    // Queued on the report queue of the download queue (queue 1, events, no recalculation);
    // `done` runs on the GUI thread once the day files are in the cache, at once when there is no
    // queue or no vehicle.
    void Queue(TOEventyToLocalCache *queue, std::function<void()> done) const;
};

// Cuts, measures and values the details rows of one driver after another. The options are read
// at the moment a rule runs; the distance tiers and the weekend amount are the copies the
// report's rules keep; the per-diem rows are those of the report's rate source.
class TDriverDetails
{
public:
    TDriverDetails(const TDietyOptions *options, const TPerDiemRules &rules,
                   const TRateDataSource &rates, TMilogManager *milog = nullptr);

    // The report's start and end (date plus time).
    void SetPeriod(TDateTime start, TDateTime end);
    TDateTime PeriodStart() const { return FStart; }
    TDateTime PeriodEnd() const { return FEnd; }
    // The imported charges of the drivers ("Import kosztów"); none adds no imported charge.
    void SetCharges(const TOBXML_KierowcyKoszty *charges) { FCharges = charges; }
    // The minimum-wage costs of "Doliczaj koszty zagraniczne"; none costs 0.
    void SetMilog(TMilogManager *milog) { FMilog = milog; }

    // The stays of the period: from the first event at or after the start to the last at or
    // before the end, a row at every change of country number (the first event starts one). A
    // row's exit is the next row's entry, the last row's the last event of the period; a row's
    // measures run over its events up to the next row's first, the last row's to the end of the
    // list. No rows when no event lies in the period. The rows are appended unvalued.
    void BuildDetailRows(std::int32_t driverId, const QString &name,
                         std::span<TRekZdarzenie> events, std::vector<TDetailRec> &out);

    // The metres of the events s..e by the details' own rule: the counter steps between
    // consecutive events of one vehicle, from the first vehicle event of the range on, a step
    // into an event with a counter jump (bit 22) not counted; another vehicle starts a new run
    // without a step; a separator adds its step (it copies the vehicle's event where the
    // driver's presence ends) and ends the run; a mobile-application activity carries no counter
    // and ends the run without a step. With `addGaps` ("Doliczaj ubytki dystansu"), the distance
    // gap amounts of the vehicle events with bit 28 are added. Never below 0.
    static std::int32_t DetailDistance(std::span<const TRekZdarzenie> events, int s, int e,
                                       bool addGaps);

    // The pension-and-charges part of a driver: the pension, less the fixed charge, plus the
    // driver's imported charges of the month of the report's start, each when its option is on.
    double PensionCharges(std::int32_t driverId) const;

    // Values the rows from the driver's per-diem rows: each row takes the rate row of its country
    // whose start and end equal its entry and exit exactly, each rate row once; the distance
    // supplement runs on over the rows in order, from the kilometres of the rows matched before.
    // A row without a match keeps only the pension-and-charges part and the foreign cost.
    void CalculateDetailAmounts(std::int32_t driverId, std::span<TDetailRec *const> rows) const;
    void CalculateDetailAmounts(std::int32_t driverId, TDetailsDataSource &rows) const;

    // The rows of a details source replaced by the driver's stays, valued. The caller refreshes
    // the grid.
    void FillDetails(std::int32_t driverId, const QString &name, std::span<TRekZdarzenie> events,
                     TDetailsDataSource &rows);

    // The distance supplement of b km driven after a km at the tiers of a driver kind (0, 1, 2;
    // other kinds pay 0).
    double DistanceSupplement(std::int64_t a, std::int64_t b, std::int32_t kind) const;

private:
    bool Checked(const char *controlName) const;
    double Number(const char *controlName) const;
    // Working and driving minutes of the events s..e, whose states are marked.
    void WorkAndDrive(std::span<const TRekZdarzenie> events, int s, int e, TDetailRec &row);

    const TDietyOptions *FOptions = nullptr;
    const TPerDiemRules &FRules;
    const TRateDataSource &FRates;
    TMilogManager *FMilog = nullptr;
    const TOBXML_KierowcyKoszty *FCharges = nullptr;
    TDateTime FStart = 0;
    TDateTime FEnd = 0;

    TWorkIntervals FWork;
};

} // namespace velmo
