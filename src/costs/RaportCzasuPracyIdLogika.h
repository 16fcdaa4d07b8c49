#pragma once
// What the working-time report by identification computes without widgets: one row per vehicle,
// driver identifier and day from the per-driver daily sums (the log-in and log-out of the day,
// the work time and distance added up, a day that runs past midnight carried over to the next),
// the rows as the pivot's source, the pivot's seven fields with their summaries and display
// texts, and the header lines of its printouts.
#include "core/DateTime.h"
#include "reporting/pivot/PivotField.h"
#include "reporting/pivot/PivotSource.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct TRekSumaDzienna2;

namespace velmo::pivot {
class PivotEngine;
}

namespace velmo {

// One row of the report: a driver identified in a vehicle on a day.
struct TRekEkranDallas
{
    std::int32_t IdPojazdu = 0;
    std::int32_t Identyfikator = 0;
    TDateTime Dzien = 0;        // a whole day number
    QString NazwaPojazdu;       // at most 64 characters
    QString NazwaKierowcy;      // at most 64 characters
    TDateTime Zalogowanie = -1; // time of day; -1 none yet
    TDateTime Wylogowanie = -1; // time of day; -1 none yet
    TDateTime CzasPracy = 0;    // days
    std::int32_t Dystans = 0;   // metres
};

// What a new row asks of the name caches; the program's own by default (Program()).
struct TWorkTimeIdNames
{
    std::function<std::int32_t(std::int32_t sn)> VehicleIdOfSN;
    std::function<QString(std::int32_t vehicleId)> VehicleName;
    std::function<QString(std::int32_t vehicleId, std::int32_t driverId)> DriverName;

    // Through OCacheDanychB (ids 0 and empty names without it).
    static TWorkTimeIdNames Program();
};

// The report's rows, owned, and what the pivot reads of them. The cell identifiers are the
// fields' creation order.
class TDXGridDataSource_RekEkran : public pivot::PivotSource
{
public:
    enum Pole { pPojazd = 0, pKierowca, pDzien, pDystans, pZalogowanie, pWylogowanie, pCzasPracy };
    static constexpr int kLiczbaPol = 7;
    static constexpr int kDlugoscNazwy = 64;

    void Clear();
    int Count() const { return int(m_rows.size()); }
    const TRekEkranDallas &Row(int i) const { return m_rows[std::size_t(i)]; }
    TRekEkranDallas &Row(int i) { return m_rows[std::size_t(i)]; }

    // The row of (vehicle, identifier, day), made with its names when there is none yet.
    TRekEkranDallas &Wiersz(std::int32_t vehicleId, std::int32_t identifier, std::int32_t day,
                            const TWorkTimeIdNames &names);

    int rowCount() const override { return Count(); }
    // Log-in and log-out of -1 are empty values; the day is its number.
    void fetchNumbers(int index, std::vector<double> &out) const override;
    void fetchTexts(int index, pivot::TextColumn &out) const override;

private:
    struct Klucz
    {
        std::int32_t vehicle, identifier, day;
        bool operator==(const Klucz &) const = default;
    };
    struct KluczHash
    {
        std::size_t operator()(const Klucz &k) const noexcept;
    };
    std::vector<TRekEkranDallas> m_rows;
    std::unordered_map<Klucz, int, KluczHash> m_index;
};

// The driver identifier of a daily sum: its first identifier entry, the low half unsigned and the
// high half as a signed 16-bit number, so that a high half read negative gives a negative value.
std::int32_t WorkTimeIdIdentifier(const TRekSumaDzienna2 &sum);

// Makes the rows of the daily sums (in the order read) into `rows`, which it empties first: sums
// of identifier 0 (the whole vehicle's) are skipped; each row takes the earliest log-in and the
// latest log-out of its sums and adds their work time and distance; a sum that ends on a later
// calendar day than it begins logs out at 23:59:59, and the same driver's row of the next day in
// that vehicle starts at 00:00:00 (made when missing, its log-out left empty) unless the vehicle
// id or the identifier is not above 0.
void ObliczRaportCzasuPracyId(const std::vector<TRekSumaDzienna2> &sums,
                              TDXGridDataSource_RekEkran &rows, const TWorkTimeIdNames &names);

// The display texts of the pivot's cells.
QString WorkTimeIdDayText(const pivot::GroupValue &day);   // "yyyy-mm-dd", "--" when empty
QString WorkTimeIdDistanceText(const pivot::CellValue &m); // "2 km" (halves to even), "-"
QString WorkTimeIdTimeText(const pivot::CellValue &t);     // "hh:mm:ss", "--"
QString WorkTimeIdDurationText(const pivot::CellValue &t); // the duration text, "--"

// The seven fields in the order of the cell identifiers: "Kierowca", "Dzień", "Pojazd" in the
// rows, "Zalogowanie", "Wylogowanie", "Dystans", "Czas pracy" in the data area; counts for the
// texts and the day, sums for the distance and the work time, the earliest log-in and the latest
// log-out as custom summaries.
void BuildWorkTimeIdPivotFields(pivot::PivotEngine &engine);

// The three header lines of the printouts: the generator, the title and the period of the two
// dates ("Okres: yyyy-mm-dd-yyyy-mm-dd").
QStringList WorkTimeIdPrintTitles(TDateTime firstDate, TDateTime lastDate);

} // namespace velmo
