/*
 * Values driver stays row by row, writing the resulting amounts back into the rate rows it is
 * given, and sums them for pivot cells. A new row goes through ValueNewRow, where the domestic
 * total has to follow the domestic rate and nights it adds up. Settling a route at one target
 * country overwrites the per-country rates, so a recalculation does it last. Times are turned into
 * whole milliseconds before they are compared, and bands are chosen on truncated minutes. Options
 * are read when a rule runs, except the distance tiers, which are kept in FParams until
 * CopySupplementParams is called again.
 */
#include "costs/DietyReguly.h"

#include "maps/NazwyKrajow.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velmo {

namespace {

constexpr std::int64_t kDrMsPerMinute = 60'000;
constexpr std::int64_t kDrMsPerHour = 60 * kDrMsPerMinute;
// The first word of a separator in the driver's event list.
constexpr std::int32_t kDrSeparator = -1;
constexpr double kDrDomesticDay = 30.0;
constexpr double kDrDomesticHalf = 15.0;
constexpr double kDrNightLumpSum = 45.0;
constexpr std::int64_t kDrNightMinutes = 360;

// A moment in whole milliseconds, so that the travel-day boundaries and the bands compare exactly
// however the days were added up in floating point.
std::int64_t drMs(TDateTime t)
{
    // TDateTime counts days, so 0.5 becomes half of kMsPerDay. Rounding instead of truncating
    // keeps a sum such as 0.4999999999 days from falling one millisecond short of a boundary.
    return roundHalfEvenToInt64(t * static_cast<double>(kMsPerDay));
}

std::int64_t drMinutesMs(std::int64_t startMs, std::int64_t endMs)
{
    // Only the difference is truncated, not each end: 10:00:30 to 10:01:29 is 59 seconds and gives
    // 0 minutes, although the clock minute changed.
    return (endMs - startMs) / kDrMsPerMinute;
}

double drRound2(double v)
{
    return roundHalfEven(v * 100.0) / 100.0;
}

QString drCountryName(std::int32_t countryNo)
{
    return NazwyKrajow::Nazwa(countryNo);
}

} // namespace

// --- TDietyOptions -------------------------------------------------------------------------------

double TDietyOptions::OptionNumber(const QString &controlName) const
{
    QString text = OptionText(controlName).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

std::int32_t TDietyOptions::OptionInteger(const QString &controlName) const
{
    bool ok = false;
    const std::int32_t v = OptionText(controlName).trimmed().toInt(&ok);
    return ok ? v : 0;
}

double TDietyOptions::OptionExchange(const QString &currencyControlName) const
{
    return ExchangeRate(OptionText(currencyControlName).trimmed());
}

// --- TPerDiemRules: options ----------------------------------------------------------------------

TPerDiemRules::TPerDiemRules(const TDietyOptions *options, TMilogManager *milog)
    : FOptions(options)
    , FMilog(milog)
{
    // The options are already queried here, so they must be ready to answer before the rules are
    // constructed.
    CopySupplementParams();
}

bool TPerDiemRules::Checked(const char *controlName) const
{
    // Without options every switch reads as off, Number gives 0 and Exchange gives 1, so the rules
    // still run and yield zero amounts instead of failing.
    return FOptions && FOptions->OptionChecked(QLatin1String(controlName));
}

double TPerDiemRules::Number(const char *controlName) const
{
    return FOptions ? FOptions->OptionNumber(QLatin1String(controlName)) : 0;
}

double TPerDiemRules::Exchange(const char *currencyControlName) const
{
    return FOptions ? FOptions->OptionExchange(QLatin1String(currencyControlName)) : 1;
}

// --- Part-days and travel days -------------------------------------------------------------------

std::int64_t TPerDiemRules::WholeMinutes(TDateTime start, TDateTime end)
{
    return drMinutesMs(drMs(start), drMs(end));
}

// The coefficient is for display and summing, while the value comes from an exact division. 480
// minutes at a rate of 90 and an exchange of 1 pay 30, not 90 * 0.33 = 29.70.
double TPerDiemRules::CalcRateValue(std::int64_t minutes, double &coeff, double rate,
                                    double exchange)
{
    const double v = rate * exchange;
    // Empty and reversed parts pay nothing. CalcTimeRate relies on this when a stay ends exactly
    // on a travel-day boundary and its last part has no length.
    if (minutes <= 0) {
        coeff = 0;
        return 0;
    }
    if (minutes <= 480) {
        coeff = kThirdCoeff;
        return v / 3;
    }
    if (minutes <= 720) {
        coeff = 0.5;
        return v / 2;
    }
    coeff = 1.0;
    return v;
}

// Travel days run from the route start's time of day to the same time on the next day. With a
// route start at 08:00, a stay from day 1 10:00 to day 3 14:00 is cut into 1320, 1440 and 360
// minutes. The coefficients are 1 + 1 + 0.33 = 2.33, and a rate of 60 pays 60 + 60 + 20 = 140.
double TPerDiemRules::CalcTimeRate(double &coeffSum, TDateTime routeStart, TDateTime start,
                                   TDateTime end, double rate, double exchange)
{
    coeffSum = 0;
    double value = 0;
    auto part = [&](std::int64_t fromMs, std::int64_t toMs) {
        double coeff = 0;
        value += CalcRateValue(drMinutesMs(fromMs, toMs), coeff, rate, exchange);
        coeffSum += coeff;
    };

    const std::int64_t s = drMs(start);
    const std::int64_t e = drMs(end);
    // The travel day's boundary on the stay's first calendar day: the route start's time of day.
    const std::int64_t ds = dayNumber(start) * kMsPerDay + msOfDay(routeStart);
    std::int64_t c = 0;
    // A stay that starts at or after the boundary first runs to tomorrow's boundary. One that
    // starts earlier first finishes the travel day that began the calendar day before. In both
    // cases c is left at the end of the travel day after that first part.
    if (s >= ds) {
        const std::int64_t next = ds + kMsPerDay;
        if (e < next) {
            part(s, e);
            return value;
        }
        part(s, next);
        c = ds + 2 * kMsPerDay;
    } else {
        if (e < ds) {
            part(s, e);
            return value;
        }
        part(s, ds);
        c = ds + kMsPerDay;
    }
    // The comparison is strict, so when the stay ends exactly at c the loop stops and the closing
    // part below takes that whole day. Using <= would count the day here and leave the closing
    // part empty.
    while (c < e) {
        part(c - kMsPerDay, c);
        c += kMsPerDay;
    }
    part(c - kMsPerDay, e);
    return value;
}

// --- Rates of a country --------------------------------------------------------------------------

TPerDiemCountryRate TPerDiemRules::RateOf(const QString &countryName) const
{
    TPerDiemCountryRate r;
    const TRate *row = FOptions ? FOptions->CountryRate(countryName) : nullptr;
    auto text = [this](const char *control) {
        return FOptions ? FOptions->OptionText(QLatin1String(control)).trimmed() : QString();
    };

    // The daily rate and the lodging pick their source separately, so a country can have its own
    // lodging limit together with the average daily rate. Each amount keeps its own currency
    // because the two sources may differ.
    if (row && Checked("CountryListChk")) {
        r.DailyRate = row->DailyRate;
        r.RateCurrency = row->Currency;
    } else {
        r.DailyRate = Number("AvgRateEdit");
        r.RateCurrency = text("AvgRateCbx");
    }
    if (!Checked("AvgNightRateChk") && row) {
        r.LodgingLimit = row->LodgingLimit;
        r.LodgingCurrency = row->Currency;
    } else {
        r.LodgingLimit = Number("AvgNightRateEdit");
        r.LodgingCurrency = text("AvgNightRateCbx");
    }
    // The limit is scaled but not converted: 150 at 25 percent gives 37.5, still in
    // LodgingCurrency. Callers apply the exchange rate.
    r.LodgingPerNight
            = Checked("PrcNightRateChk") ? r.LodgingLimit * Number("PrcNightRateEdit") / 100 : 0;
    return r;
}

namespace {

double drExchange(const TDietyOptions *options, const QString &currency)
{
    return options ? options->ExchangeRate(currency) : 1;
}

} // namespace

void TPerDiemRules::CalculateRates(TRateRecord &row, std::int32_t countryNo) const
{
    // The amounts are cleared before the early return, so a row in Poland, or any row while the
    // time base is off, does not keep amounts from an earlier valuation.
    row.TimeRate = 0;
    row.NightRate = 0;
    row.TimeTotal = 0;
    if (!Checked("TimeBaseChk") || !IsAbroad(row))
        return;

    const TPerDiemCountryRate rate
            = RateOf(countryNo == -1 ? row.CountryName : drCountryName(countryNo));
    row.TimeRate = CalcTimeRate(row.Coeff, row.RouteStart, row.StartTime, row.EndTime,
                                rate.DailyRate, drExchange(FOptions, rate.RateCurrency));
    // Repeated additions of 0.33 leave floating-point residue. TimeRate was computed from the
    // parts themselves and does not depend on this rounding.
    row.Coeff = drRound2(row.Coeff);
    // A night here is a completed 24 hours of the stay, not a midnight passed: 47 hours give 1
    // night, and 23 hours give none even across midnight.
    const std::int64_t nights = (drMs(row.EndTime) - drMs(row.StartTime)) / kMsPerDay;
    row.NightRate = static_cast<double>(nights) * rate.LodgingPerNight
                    * drExchange(FOptions, rate.LodgingCurrency);
    row.TimeTotal = row.TimeRate + row.NightRate;
}

// --- Domestic allowances -------------------------------------------------------------------------

void TPerDiemRules::CalculateDomesticRate(TRateRecord &row) const
{
    row.PlRate = 0;
    if (IsAbroad(row))
        return;
    const std::int64_t m = WholeMinutes(row.StartTime, row.EndTime);
    if (m <= 0)
        return;
    const std::int64_t d = m / 1440;
    const std::int64_t r = m % 1440;
    double amount = kDrDomesticDay * static_cast<double>(d);
    if (d == 0) {
        if (r > 720)
            amount += kDrDomesticDay;
        else if (r >= 480)
            amount += kDrDomesticHalf;
    } else {
        amount += r > 480 ? kDrDomesticDay : kDrDomesticHalf;
    }
    row.PlRate = amount;
}

// A break runs from a separator to the next ordinary event. With several separators in a row the
// last one sets the start, and a break still open at the row's last event is not counted. The
// amount is stored whatever NightInPLChk says; CalculatePlTotal and SumTotal apply that switch.
void TPerDiemRules::CalculateDomesticNights(TRateRecord &row,
                                            std::span<const TRekZdarzenie> events) const
{
    row.PlNight = 0;
    if (IsAbroad(row) || events.empty())
        return;
    const int n = static_cast<int>(events.size());
    // The row's indexes are clamped to the list, so an index outside it shortens the scan instead
    // of reading past the span. If first ends up after last, the loop does not run and the sum
    // stays 0.
    const int first = std::max(0, row.FirstEvent);
    const int last = std::min(n - 1, row.LastEvent);
    // Zero means that no break is open.
    TDateTime gapStart = 0;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const TRekZdarzenie &e = events[static_cast<std::size_t>(i)];
        if (e.SN() == kDrSeparator) {
            gapStart = e.Czas();
            continue;
        }
        if (gapStart > 0)
            sum += DomesticNightAmount(gapStart, e.Czas());
        gapStart = 0;
    }
    row.PlNight = sum;
}

// Night time is 21:00 to 07:00, and k is the number of midnights the break passes. Breaks shorter
// than 360 minutes in total are dropped first, since they cannot hold a paid night.
double TPerDiemRules::DomesticNightAmount(TDateTime s, TDateTime e)
{
    if (WholeMinutes(s, e) < kDrNightMinutes)
        return 0;
    const std::int64_t k = dayNumber(e) - dayNumber(s);
    const std::int64_t ts = msOfDay(s);
    const std::int64_t te = msOfDay(e);
    const std::int64_t seven = 7 * kDrMsPerHour;
    const std::int64_t nine = 21 * kDrMsPerHour;
    const std::int64_t lastSecond = kMsPerDay - 1000; // 23:59:59
    // Night minutes are whole-minute spans each counted one more.
    const std::int64_t morning = drMinutesMs(0, std::min(te, seven)) + 1;

    if (k == 0) {
        // Within one calendar day only the time before 07:00 can reach the limit, because the
        // evening has at most 180 minutes. From 00:30 to 08:00 the count is 390 + 1 = 391, which
        // pays 45.
        const std::int64_t u = std::min(seven, te);
        return ts < u && drMinutesMs(ts, u) + 1 >= kDrNightMinutes ? kDrNightLumpSum : 0;
    }
    if (k == 1) {
        // A start before 21:00 is moved up to 21:00. From 22:00 to 04:00 the evening gives 120 and
        // the morning 241, together 361, so the night is paid.
        const std::int64_t evening = drMinutesMs(std::max(ts, nine), lastSecond) + 1;
        return evening + morning >= kDrNightMinutes ? kDrNightLumpSum : 0;
    }
    if (k < 0)
        return 0;
    // The first night counts whole whatever the break's start; the last one by its minutes.
    const std::int64_t fullEvening = drMinutesMs(nine, lastSecond) + 1;
    // With k midnights, k - 1 nights are paid outright and the last one needs 180 morning minutes
    // beside its full evening. For k = 2, an end at 06:00 pays 90, while an end at 02:00 has 180 +
    // 121 = 301 and pays 45.
    double amount = kDrNightLumpSum * static_cast<double>(k - 1);
    if (fullEvening + morning >= kDrNightMinutes)
        amount += kDrNightLumpSum;
    return amount;
}

void TPerDiemRules::CalculatePlTotal(TRateRecord &row) const
{
    row.PlTotal = row.PlRate + (Checked("NightInPLChk") ? row.PlNight : 0);
}

// --- Supplements ---------------------------------------------------------------------------------

void TPerDiemRules::CalculateBonuses(TRateRecord &row) const
{
    row.ForeignKmBonus = 0;
    row.NightRideBonus = 0;
    row.Pension = 0;
    row.Charges = 0;

    // The night-driving supplement is fed by the row's driving inside the night period.
    row.NightRideMinutes = row.NightMinutes;
    row.NightRideFlag = row.NightMinutes > 0 ? 1 : 0;
    // Whole hours plus one are paid: 130 minutes count as 3 hours. The flag test keeps a row
    // without night driving from being paid that extra hour.
    if (Checked("NightRideChk") && row.NightRideFlag)
        row.NightRideBonus = static_cast<double>(row.NightRideMinutes / 60 + 1)
                             * Number("NightRideEdit") * Exchange("NightRideCbx");
    // Distance is in metres and the supplement is per kilometre, hence the division by 1000.
    if (Checked("DistAbroadChk") && IsAbroad(row))
        row.ForeignKmBonus = Number("DistAbroadEdit") * Exchange("DistAbroadCbx")
                             * static_cast<double>(row.Distance) / 1000;
    // Pension and the fixed charge are taken without an exchange rate. Each row of a driver gets
    // the full amount, so summaries must count it once per driver and not once per row.
    if (Checked("PensionChk"))
        row.Pension = Number("PensionEdit");
    if (Checked("ConstChargeChk"))
        row.Charges = Number("ConstChargeEdit");
}

void TPerDiemRules::CalculateExtCosts(TRateRecord &row) const
{
    row.ExtCosts = FMilog && Checked("ExtCostsChk") ? FMilog->CalculateRate(row) : 0;
}

void TPerDiemRules::ValueNewRow(TRateRecord &row, std::span<const TRekZdarzenie> events) const
{
    CalculateRates(row, -1);
    CalculateDomesticRate(row);
    CalculateDomesticNights(row, events);
    CalculatePlTotal(row);
    CalculateBonuses(row);
    CalculateExtCosts(row);
}

void TPerDiemRules::CopySupplementParams()
{
    // The first index is the driver kind that DistanceRate receives; the order of these lines must
    // match it.
    static const char *const kTierControls[3][3] = {
            {"DrvLowDistEdit", "DrvDistEdit", "DrvHighDistEdit"},
            {"StdLowDistEdit", "StdDistEdit", "StdHighDistEdit"},
            {"Std2LowDistEdit", "Std2DistEdit", "Std2HighDistEdit"},
    };
    for (int k = 0; k < 3; ++k) {
        TPerDiemSupplementParams::Tier &t = FParams.Tiers[k];
        t.Low = Number(kTierControls[k][0]);
        t.Threshold = FOptions ? FOptions->OptionInteger(QLatin1String(kTierControls[k][1])) : 0;
        t.High = Number(kTierControls[k][2]);
    }
    FParams.WeekendValue = Number("WeekendValueEdit") * Exchange("WeekendValueCbx");
}

double TPerDiemRules::DistanceRate(std::int64_t km, std::int32_t kind) const
{
    // The kind indexes the tier array directly, so this check also keeps the access within bounds.
    if (kind < 0 || kind > 2)
        return 0;
    const TPerDiemSupplementParams::Tier &t = FParams.Tiers[kind];
    if (km < t.Threshold)
        return static_cast<double>(km) * t.Low;
    // Only the kilometres above the threshold get the higher-tier rate. With a threshold of 8000
    // and rates of 0.10 and 0.20, 10000 km pay 800 + 400 = 1200.
    return static_cast<double>(t.Threshold) * t.Low
           + static_cast<double>(km - t.Threshold) * t.High;
}

double TPerDiemRules::WeekendAmount(double drivingDays) const
{
    // The limit is the rounded 0.33 and not a true third: 0.33 * 1440 = 475.2 minutes, so a full 8
    // hours of driving is above it. The amount is read from the options on each call and not from
    // FParams.
    return drivingDays > kThirdCoeff ? Number("WeekendValueEdit") * Exchange("WeekendValueCbx") : 0;
}

// --- Target country ------------------------------------------------------------------------------

void TPerDiemRules::FindRouteRecords(std::span<TRateRecord *const> rows, std::int32_t route,
                                     std::int32_t driver, std::vector<TRateRecord *> &list)
{
    // Matches are appended and the list is not cleared, so the caller passes an empty one.
    for (TRateRecord *row : rows)
        if (row && row->RouteNo == route && row->DriverId == driver && IsAbroad(*row))
            list.push_back(row);
}

// The route is valued as one stay from its earliest start to its latest end, and the result is
// divided among its rows abroad. Time between those rows counts towards the stay as well.
void TPerDiemRules::CalculateRatesForOneCountry(std::span<TRateRecord *const> rows,
                                                std::int32_t route, std::int32_t driver,
                                                std::int32_t countryNo) const
{
    std::vector<TRateRecord *> list;
    FindRouteRecords(rows, route, driver, list);
    if (list.empty())
        return;

    // The minimum and maximum are searched for because the rows need not be in time order.
    std::int64_t s = drMs(list.front()->StartTime);
    std::int64_t e = drMs(list.front()->EndTime);
    for (const TRateRecord *row : list) {
        s = std::min(s, drMs(row->StartTime));
        e = std::max(e, drMs(row->EndTime));
    }

    const TPerDiemCountryRate rate = RateOf(drCountryName(countryNo));
    const double rateExchange = drExchange(FOptions, rate.RateCurrency);
    const double lodgingExchange = drExchange(FOptions, rate.LodgingCurrency);

    double value = 0;
    double lodging = 0;
    const std::int64_t span = e - s;
    if (span > 0) {
        // Whole days that leave a part over, then the part in bands one minute apart from the
        // part-days of a stay.
        std::int64_t n = 0;
        // The strict comparison always leaves a remainder, a full day at most. Exactly 48 hours
        // give n = 1 and a rest of 1440 minutes: two daily rates but one night of lodging.
        while (s + (n + 1) * kMsPerDay < e)
            ++n;
        const std::int64_t rest = drMinutesMs(s + n * kMsPerDay, e);
        if (Checked("TimeBaseChk")) {
            const double day = rate.DailyRate * rateExchange;
            value = day * static_cast<double>(n);
            // Here 480 minutes already pay a half and 720 a full day, while CalcRateValue still
            // pays a third and a half for them. Merging the two would change amounts at these
            // limits.
            if (rest < 480)
                value += day / 3;
            else if (rest < 720)
                value += day / 2;
            else
                value += day;
        }
        lodging = rate.LodgingPerNight * static_cast<double>(n) * lodgingExchange;
    }

    for (TRateRecord *row : list) {
        // A route without length has nothing to share out.
        const double share = span > 0 ? row->Duration * static_cast<double>(kMsPerDay)
                                                / static_cast<double>(span)
                                      : 0;
        row->TimeRate = value * share;
        row->NightRate = lodging * share;
        row->TimeTotal = row->TimeRate + row->NightRate;
        // On a route settled this way Coeff holds the row's share of the route, not the sum of
        // part-day coefficients that CalculateRates stores.
        row->Coeff = drRound2(share);
    }

    if (!Checked("SeparateNightRateChk"))
        return;
    // With separate night rates, the shared lodging is replaced by each row's own country's
    // lodging. Nights are midnights passed here, so 23:00 to 01:00 counts as one. TimeTotal has to
    // be added up again afterwards.
    for (TRateRecord *row : list) {
        const std::int64_t nights = dayNumber(row->EndTime) - dayNumber(row->StartTime);
        const TPerDiemCountryRate own = RateOf(row->CountryName);
        row->NightRate = static_cast<double>(nights) * own.LodgingPerNight
                         * drExchange(FOptions, own.LodgingCurrency);
        row->TimeTotal = row->TimeRate + row->NightRate;
    }
}

std::int32_t TPerDiemRules::SetRouteTarget(std::span<TRateRecord *const> rows,
                                           const TRateRecord &row) const
{
    const std::int32_t c = row.CountryNo;
    if (c == kPoland)
        return -1;
    CalculateRatesForOneCountry(rows, row.RouteNo, row.DriverId, c);
    return c;
}

void TPerDiemRules::ClearRouteTarget(std::span<TRateRecord *const> rows,
                                     const TRateRecord &row) const
{
    const std::int32_t route = row.RouteNo;
    const std::int32_t driver = row.DriverId;
    // Rows in Poland are passed too; CalculateRates just leaves them at zero.
    for (TRateRecord *r : rows)
        if (r && r->RouteNo == route && r->DriverId == driver)
            CalculateRates(*r, -1);
}

void TPerDiemRules::RecalculateReport(std::span<TRateRecord *const> rows,
                                      std::span<const TRouteInfoEntry> routes,
                                      const std::function<void(int done, int total)> &step)
{
    CopySupplementParams();
    const int total = static_cast<int>(rows.size());
    int done = 0;
    for (TRateRecord *row : rows) {
        if (row) {
            CalculateRates(*row, -1);
            CalculatePlTotal(*row);
            CalculateExtCosts(*row);
        }
        // Empty entries are reported as well, so the count always reaches the total.
        if (step)
            step(++done, total);
    }
    // This must follow the loop above, which puts every row back at its own country's rate and
    // would otherwise wipe out the target settlement. The -1 marks a route without a target.
    for (const TRouteInfoEntry &route : routes)
        if (route.TargetCountry != -1)
            CalculateRatesForOneCountry(rows, route.RouteNo, route.DriverId, route.TargetCountry);
}

// --- Pivot summaries -----------------------------------------------------------------------------

std::vector<const TRateRecord *> TPerDiemRules::DistinctDrivers(const TPerDiemSummaryCell &cell)
{
    std::vector<const TRateRecord *> out;
    QSet<QString> seen;
    for (const TRateRecord *row : cell.Rows) {
        if (!row)
            continue;
        // The first row found stands for the driver, so the summaries take pension, charges, id
        // and kind from that row.
        const QString key = row->DriverName.toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back(row);
    }
    return out;
}

double TPerDiemRules::SumPension(const TPerDiemSummaryCell &cell) const
{
    // Pension belongs to the driver as a whole. Showing it on route or country lines too would
    // repeat it under the driver line.
    if (cell.Level > 0)
        return 0;
    double sum = 0;
    for (const TRateRecord *row : DistinctDrivers(cell))
        sum += row->Pension;
    return sum;
}

double TPerDiemRules::SumCharges(const TPerDiemSummaryCell &cell,
                                 const TPerDiemSummaryContext &ctx) const
{
    if (cell.Level > 0)
        return 0;
    const bool imported = ctx.Charges && Checked("ImportChargesChk");
    double sum = 0;
    for (const TRateRecord *row : DistinctDrivers(cell)) {
        // Fixed charges are stored as positive amounts and deducted here; the imported sum is
        // added with the sign it comes with.
        sum -= row->Charges;
        if (imported)
            sum += ctx.Charges->SumaMiesiaca(row->DriverId, ctx.ReportStart);
    }
    return sum;
}

// Kilometres are added up per driver before rounding down and before the tiers apply: two rows of
// 600 m make 1.2 km and count as 1. Since the rate changes at the threshold, the amounts of
// partial cells need not add up to that of the whole.
double TPerDiemRules::SumDistanceBonus(const TPerDiemSummaryCell &cell) const
{
    if (!Checked("DistChk"))
        return 0;
    double sum = 0;
    for (const TRateRecord *driver : DistinctDrivers(cell)) {
        const QString key = driver->DriverName.toCaseFolded();
        double km = 0;
        for (const TRateRecord *row : cell.Rows)
            if (row && row->DriverName.toCaseFolded() == key)
                km += static_cast<double>(row->Distance) / 1000;
        sum += DistanceRate(static_cast<std::int64_t>(std::floor(km)), driver->DriverKind);
    }
    return sum;
}

double TPerDiemRules::SumWeekend(const TPerDiemSummaryCell &cell,
                                 const TPerDiemSummaryContext &ctx) const
{
    if (cell.Level > 0 || !Checked("WeekendChk"))
        return 0;
    double sum = 0;
    // Weekend records are matched by driver only, not by the cell's rows, so the whole amount
    // appears on the driver line and detail lines give 0.
    for (const TRateRecord *driver : DistinctDrivers(cell))
        for (const TWeekendRec &w : ctx.Weekends)
            if (w.DriverId == driver->DriverId)
                sum += w.Amount;
    return sum;
}

double TPerDiemRules::SumTotal(const TPerDiemSummaryCell &cell,
                               const TPerDiemSummaryContext &ctx) const
{
    const bool timeInPl = Checked("timeInPLChk");
    const bool nightInPl = Checked("NightInPLChk");
    const bool activities = Checked("ActivitiesChk");
    const bool extCosts = Checked("ExtCostsChk");
    double sum = 0;
    for (const TRateRecord *row : cell.Rows) {
        if (!row)
            continue;
        sum += row->TimeTotal + row->ForeignKmBonus + row->NightRideBonus;
        // Domestic nights count only together with the domestic rate, so NightInPLChk has no
        // effect here while timeInPLChk is off.
        if (timeInPl) {
            sum += row->PlRate;
            if (nightInPl)
                sum += row->PlNight;
        }
        if (activities)
            sum += row->ActivityAmount;
        if (extCosts)
            sum += row->ExtCosts;
    }
    // These sums stay outside the row loop because they work per driver; each applies its own
    // switches and level check.
    return sum + SumPension(cell) + SumCharges(cell, ctx) + SumDistanceBonus(cell)
           + SumWeekend(cell, ctx);
}

QString TPerDiemRules::TimeText(double days)
{
    // Hours are not wrapped into days: 1.5 days are 2160 minutes and read "36h 0m", with single
    // digits padded by a space.
    const std::int64_t m = drMs(days) / kDrMsPerMinute;
    return QString::asprintf("%2dh%2dm", static_cast<int>(m / 60), static_cast<int>(m % 60));
}

QString TPerDiemRules::DistanceText(double metres)
{
    // Metres are cut down to whole kilometres, so 1999 reads "1km"; zero and negative values read
    // "0km".
    const std::int64_t km = metres > 0 ? static_cast<std::int64_t>(metres / 1000) : 0;
    return QString::number(km) + QStringLiteral("km");
}

QString TPerDiemRules::ActivityAmountText(double amount) const
{
    // The same switch decides whether SumTotal adds the activity amounts, so the text shows zero
    // exactly when they are left out of the total.
    return Checked("ActivitiesChk") ? QString::asprintf("%.2f", amount) : QStringLiteral("0.00");
}

} // namespace velmo
