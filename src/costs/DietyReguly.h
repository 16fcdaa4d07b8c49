#pragma once

// The rules of the per-diem settlement on its rate rows: how one stay of a driver in one country
// is valued (travel days cut into part-days, the rate and currency of the country, lodging), the
// domestic allowances and lodging lump sums, the supplements, the settlement of a whole route at
// the rate of one target country, the recalculation after the options changed and the pivot's
// own summaries. Every amount is in PLN.
//
// The parameters live in the per-diem options window and are read from it at the moment a rule
// runs, through TDietyOptions; the distance tiers and the weekend amount of the details are the
// copies the report keeps (CopySupplementParams). The rows are owned elsewhere: the rules only
// fill the value fields of the rows they are given.

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/DietyRekordy.h"
#include "costs/Milog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TOBXML_KierowcyKoszty;

namespace velmo {

// What the per-diem rules read of the options window besides the texts and check states of its
// controls.
class TDietyOptions : public TMilogOptions
{
public:
    // The row of the options' country table whose name equals the name exactly (letter case
    // counts); none when the table has no such row.
    virtual const TRate *CountryRate(const QString &name) const = 0;

    // The number in an edit, read with "," or "." as the decimal separator whatever the system
    // says; an empty text or one that does not read counts 0.
    double OptionNumber(const QString &controlName) const;
    // The whole number in an edit (the distance tier thresholds); a text that does not read as a
    // whole number counts 0.
    std::int32_t OptionInteger(const QString &controlName) const;
    // The exchange rate of the currency chosen in a currency lookup ("AvgRateCbx").
    double OptionExchange(const QString &currencyControlName) const;
};

// The daily rate and the lodging of one country as the options give them.
struct TPerDiemCountryRate
{
    double DailyRate = 0; // full per diem of one travel day, in RateCurrency
    QString RateCurrency;
    double LodgingLimit = 0; // lodging limit of one night, in LodgingCurrency
    QString LodgingCurrency;
    double LodgingPerNight = 0; // the lodging allowance: the limit at the percent, else 0
};

// The supplement parameters the report keeps as copies of the options: the three distance tier
// sets (driver, trainee, second trainee) and the weekend amount of the driver details.
struct TPerDiemSupplementParams
{
    struct Tier
    {
        double Low = 0;             // PLN per km up to the threshold
        std::int32_t Threshold = 0; // km
        double High = 0;            // PLN per km above the threshold
    };
    Tier Tiers[3];
    double WeekendValue = 0; // PLN of one weekend day
};

// The rows of one pivot cell and what the summaries need besides them.
struct TPerDiemSummaryCell
{
    std::span<const TRateRecord *const> Rows;
    int Level = 0; // > 0: a route or country line below the driver line
};

// What the summaries read besides the rows: the weekend records of the computation and the
// imported charges of the drivers for the month of the report's start.
struct TPerDiemSummaryContext
{
    std::span<const TWeekendRec> Weekends;
    const TOBXML_KierowcyKoszty *Charges = nullptr; // none: no imported charges
    TDateTime ReportStart = 0;
};

class TPerDiemRules
{
public:
    // The report's coefficient of a part-day of up to 480 minutes.
    static constexpr double kThirdCoeff = 0.33;
    static constexpr std::int32_t kPoland = 36;

    // Takes the supplement copies from the options at once, as the report does when it is made.
    explicit TPerDiemRules(const TDietyOptions *options, TMilogManager *milog = nullptr);

    // Whole minutes from start to end, the span truncated (negative when end lies before start).
    static std::int64_t WholeMinutes(TDateTime start, TDateTime end);

    // The value of one part of a travel day: 1 to 480 minutes a third (coefficient 0.33), 481 to
    // 720 a half, more a full day, none for 0 or fewer.
    static double CalcRateValue(std::int64_t minutes, double &coeff, double rate, double exchange);
    // The value of a stay from start to end cut into the travel days of the route that began at
    // routeStart; coeffSum gets the sum of the parts' coefficients.
    static double CalcTimeRate(double &coeffSum, TDateTime routeStart, TDateTime start,
                               TDateTime end, double rate, double exchange);

    // The rate and lodging of the country of that name: its row of the options' table when the
    // detailed list is on and has it, else the averages.
    TPerDiemCountryRate RateOf(const QString &countryName) const;

    // TimeRate, NightRate, TimeTotal and Coeff of a row abroad at the rates of countryNo, or of
    // its own country for -1.
    void CalculateRates(TRateRecord &row, std::int32_t countryNo) const;
    // The domestic per diem: 30 PLN a whole day, 15 or 30 PLN for the rest.
    void CalculateDomesticRate(TRateRecord &row) const;
    // The domestic lodging lump sums of the driver's breaks inside the row (events are the
    // driver's list the row's FirstEvent and LastEvent index).
    void CalculateDomesticNights(TRateRecord &row, std::span<const TRekZdarzenie> events) const;
    // The lump sum of one break from s to e: 45 PLN a night of at least 360 night minutes.
    static double DomesticNightAmount(TDateTime s, TDateTime e);
    void CalculatePlTotal(TRateRecord &row) const;
    // Night driving, kilometres abroad, pension and fixed charge. The night-driving supplement
    // takes the row's minutes of driving inside the night period.
    void CalculateBonuses(TRateRecord &row) const;
    // The foreign minimum-wage cost through the manager.
    void CalculateExtCosts(TRateRecord &row) const;
    // The valuation of a new row in its order: rates, domestic rate and nights, domestic total,
    // supplements, foreign costs.
    void ValueNewRow(TRateRecord &row, std::span<const TRekZdarzenie> events) const;

    // Copies the distance tiers and the weekend amount from the options.
    void CopySupplementParams();
    const TPerDiemSupplementParams &SupplementParams() const { return FParams; }
    // The distance supplement of km kilometres at the tiers of the driver kind (0, 1, 2; other
    // kinds pay 0).
    double DistanceRate(std::int64_t km, std::int32_t kind) const;
    // The weekend amount of a day with that much driving (days): above 0.33 of a day.
    double WeekendAmount(double drivingDays) const;

    // Every row of that route and driver that is abroad, in the order of rows.
    static void FindRouteRecords(std::span<TRateRecord *const> rows, std::int32_t route,
                                 std::int32_t driver, std::vector<TRateRecord *> &list);
    // Settles the route's rows abroad at the rate of one country, shared by their durations.
    void CalculateRatesForOneCountry(std::span<TRateRecord *const> rows, std::int32_t route,
                                     std::int32_t driver, std::int32_t countryNo) const;
    // The target country of the row's route settled at the row's own country: the country set, or
    // -1 when the row is in Poland and nothing changed. The caller keeps the route's target.
    std::int32_t SetRouteTarget(std::span<TRateRecord *const> rows, const TRateRecord &row) const;
    // Every row of the row's driver and route valued again per country. The caller sets the
    // route's target to -1.
    void ClearRouteTarget(std::span<TRateRecord *const> rows, const TRateRecord &row) const;
    // Values every row again after the options changed: the supplement copies are taken again,
    // each row's rates, domestic total and foreign costs are recomputed (step is told after each
    // row, with its number from 1), then every route with a target is settled at its target
    // again. Domestic allowances, supplements and measured values keep their values.
    void RecalculateReport(std::span<TRateRecord *const> rows,
                           std::span<const TRouteInfoEntry> routes,
                           const std::function<void(int done, int total)> &step = {});

    // The pivot's own summaries of a cell. Distinct drivers are told apart by name, letter case
    // ignored, as the report's driver list does.
    double SumPension(const TPerDiemSummaryCell &cell) const;
    double SumCharges(const TPerDiemSummaryCell &cell, const TPerDiemSummaryContext &ctx) const;
    double SumDistanceBonus(const TPerDiemSummaryCell &cell) const;
    double SumWeekend(const TPerDiemSummaryCell &cell, const TPerDiemSummaryContext &ctx) const;
    double SumTotal(const TPerDiemSummaryCell &cell, const TPerDiemSummaryContext &ctx) const;
    // The display texts of "Czas" (days), "Dystans" (metres) and "Kwota za czynności".
    static QString TimeText(double days);
    static QString DistanceText(double metres);
    QString ActivityAmountText(double amount) const;

private:
    bool Checked(const char *controlName) const;
    double Number(const char *controlName) const;
    double Exchange(const char *currencyControlName) const;
    static bool IsAbroad(const TRateRecord &row) { return row.CountryNo != kPoland; }
    // The first row of each distinct driver of the cell, in the order of the rows.
    static std::vector<const TRateRecord *> DistinctDrivers(const TPerDiemSummaryCell &cell);

    const TDietyOptions *FOptions = nullptr;
    TMilogManager *FMilog = nullptr;
    TPerDiemSupplementParams FParams;
};

} // namespace velmo
