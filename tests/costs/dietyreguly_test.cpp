// The per-diem rules on rate rows: part-days and travel days, the rates of a country, the domestic
// allowances and lump sums, the supplements, the target-country settlement, the recalculation and
// the pivot's own summaries, with the options read through a fake of the options window.
#include "costs/DietyReguly.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/DietyRekordy.h"
#include "costs/Milog.h"
#include "tables/BXML_KierowcyKoszty.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using namespace velmo;

// The options at the window's defaults, with EUR at 4 PLN and a few countries.
class DrFakeOptions : public TDietyOptions
{
public:
    // The texts stay raw, as typed in the window, so a test also exercises their parsing. A
    // control missing from this map gives an empty text, which reads as 0.
    QMap<QString, QString> Texts{
            {QStringLiteral("NightRideEdit"), QStringLiteral("0")},
            {QStringLiteral("NightRideCbx"), QStringLiteral("PLN")},
            {QStringLiteral("WeekendValueEdit"), QStringLiteral("150")},
            {QStringLiteral("WeekendValueCbx"), QStringLiteral("PLN")},
            {QStringLiteral("DistAbroadEdit"), QStringLiteral("1")},
            {QStringLiteral("DistAbroadCbx"), QStringLiteral("PLN")},
            {QStringLiteral("DrvLowDistEdit"), QStringLiteral("0.50")},
            {QStringLiteral("DrvDistEdit"), QStringLiteral("10000")},
            {QStringLiteral("DrvHighDistEdit"), QStringLiteral("0.60")},
            {QStringLiteral("StdLowDistEdit"), QStringLiteral("0.40")},
            {QStringLiteral("StdDistEdit"), QStringLiteral("10000")},
            {QStringLiteral("StdHighDistEdit"), QStringLiteral("0.50")},
            {QStringLiteral("Std2LowDistEdit"), QStringLiteral("0.40")},
            {QStringLiteral("Std2DistEdit"), QStringLiteral("10000")},
            {QStringLiteral("Std2HighDistEdit"), QStringLiteral("0.50")},
            {QStringLiteral("AvgRateEdit"), QStringLiteral("41")},
            {QStringLiteral("AvgRateCbx"), QStringLiteral("EUR")},
            {QStringLiteral("AvgNightRateEdit"), QStringLiteral("140")},
            {QStringLiteral("AvgNightRateCbx"), QStringLiteral("EUR")},
            {QStringLiteral("PrcNightRateEdit"), QStringLiteral("25")},
            {QStringLiteral("PensionEdit"), QStringLiteral("0")},
            {QStringLiteral("ConstChargeEdit"), QStringLiteral("0")},
            {QStringLiteral("FraMinHourWageTextEdit"), QStringLiteral("9.61")},
    };
    // A control not listed here counts as unchecked. Lodging, night driving, pension, charges,
    // weekends and distance are therefore off until a test turns them on.
    QSet<QString> Checked{QStringLiteral("TimeBaseChk"), QStringLiteral("CountryListChk"),
                          QStringLiteral("ExtCostsChk")};
    // PLN has no entry because ExchangeRate falls back to 1 and leaves PLN amounts unchanged.
    // kDrEur below must stay equal to the EUR rate here, as the expected amounts are built from
    // it.
    QMap<QString, double> Rates{{QStringLiteral("EUR"), 4.0}, {QStringLiteral("NOK"), 0.4}};
    // Columns are symbol, Polish name, daily rate, lodging limit and currency. Czechia has no row,
    // so the tests with "Czechy" reach the average rates of 41 and 140 EUR.
    std::vector<TRate> Countries{
            {QStringLiteral("DE"), QStringLiteral("Niemcy"), 49, 150, QStringLiteral("EUR")},
            {QStringLiteral("FR"), QStringLiteral("Francja"), 50, 180, QStringLiteral("EUR")},
            {QStringLiteral("NO"), QStringLiteral("Norwegia"), 451, 1500, QStringLiteral("NOK")},
    };

    QString OptionText(const QString &controlName) const override
    {
        return Texts.value(controlName);
    }
    bool OptionChecked(const QString &controlName) const override
    {
        return Checked.contains(controlName);
    }
    // An unknown currency converts at 1 instead of failing: with Rates emptied, 49 EUR a day
    // counts as 49 PLN.
    double ExchangeRate(const QString &currency) const override
    {
        return Rates.value(currency, 1.0);
    }
    // The comparison is exact, letter case included, and null tells the rules to use the averages.
    // The pointer leads into Countries, so it holds only while that vector is not changed.
    const TRate *CountryRate(const QString &name) const override
    {
        for (const TRate &r : Countries)
            if (r.Name == name)
                return &r;
        return nullptr;
    }

    // A change after the rules object is built is seen by code that reads the window on each call,
    // but not by the supplement values copied in its constructor.
    void Check(const char *name, bool on = true)
    {
        if (on)
            Checked.insert(QLatin1String(name));
        else
            Checked.remove(QLatin1String(name));
    }
    void Set(const char *name, const char *text)
    {
        Texts[QLatin1String(name)] = QString::fromUtf8(text);
    }
};

// March 2024: the 4th is a Monday, the 9th a Saturday.
TDateTime drAt(int day, int h, int m, int s = 0)
{
    // The result of the encoding is not looked at, so the arguments must form a real date and
    // time. A TDateTime counts days, which is why the tests add minutes as n / 1440.0.
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, m, s, 0}, t);
    return t;
}

constexpr double kDrEur = 4.0;
// These numbers go into CountryNo and are passed as target countries; Poland is 36 throughout.
// They must agree with the numbers the rules translate into the country names of the rate table.
constexpr int kDrGermany = 13;
constexpr int kDrFrance = 5;
constexpr int kDrCzechia = 24;

// Builds a row of driver 7 with the fields the rules read. Without a route start the row opens its
// own route, so its travel days turn at its own start time.
TRateRecord drRow(int country, const char *name, TDateTime start, TDateTime end,
                  TDateTime routeStart = 0)
{
    TRateRecord r;
    r.DriverId = 7;
    r.DriverName = QStringLiteral("Kowalski Jan");
    r.CountryNo = country;
    // Abroad follows from the country number at this moment. A test that changes CountryNo later
    // must set Abroad itself if it wants the two to agree.
    r.Abroad = country != 36 ? 1 : 0;
    r.CountryName = QString::fromUtf8(name);
    r.StartTime = start;
    r.EndTime = end;
    r.Duration = end - start;
    // Day holds the whole day number of the start, without the time of day.
    r.Day = static_cast<double>(dayNumber(start));
    r.RouteStart = routeStart != 0 ? routeStart : start;
    return r;
}

} // namespace

// Part of a day pays in three bands: up to 480 minutes a third, up to 720 a half, above that the
// full day. The upper limits belong to the lower band, so 480 gives 40 PLN and 481 gives 60. Zero
// and negative lengths pay nothing.
TEST(TPerDiemRules, CalcRateValueBands)
{
    struct Case
    {
        std::int64_t minutes;
        // The coefficient is rounded for display while the value is not: a third of 120 PLN is 40,
        // not 0.33 * 120 = 39.6.
        double value, coeff;
    };
    // 60 EUR at 2 PLN: a full day of 120 PLN.
    const std::vector<Case> cases = {
            {-5, 0, 0},     {0, 0, 0},      {1, 40, 0.33},   {480, 40, 0.33},
            {481, 60, 0.5}, {720, 60, 0.5}, {721, 120, 1.0}, {1440, 120, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        // Starting from -1 reveals a call that leaves the coefficient unset, even where 0 is
        // expected.
        double coeff = -1;
        EXPECT_DOUBLE_EQ(TPerDiemRules::CalcRateValue(c.minutes, coeff, 60, 2), c.value);
        EXPECT_DOUBLE_EQ(coeff, c.coeff);
    }
}

// A stay is cut at the travel-day boundaries counted from the route start, and the parts are
// valued separately. From 06:00 to 20:00 with a boundary at 08:00 there are 2 h, a third, and 12
// h, a half: 33.33 + 50 PLN. Uncut, the 14 h would pay a full day of 100.
TEST(TPerDiemRules, CalcTimeRateCutsTravelDays)
{
    struct Case
    {
        const char *name;
        TDateTime routeStart, start, end;
        double value, coeff;
    };
    // A full day of 100 PLN; the route started at 08:00, so travel days turn at 08:00.
    const TDateTime r3 = drAt(3, 8, 0), r4 = drAt(4, 8, 0);
    // The exact third is kept for the value, while the coefficients add up the rounded parts: 0.33
    // + 0.5 = 0.83 and 0.33 + 2 = 2.33.
    const double third = 100.0 / 3;
    const std::vector<Case> cases = {
            {"exactly 24 h from the route start: one day, an empty last part", r4, r4,
             drAt(5, 8, 0), 100, 1.0},
            {"two hours before the boundary, then half a day", r3, drAt(4, 6, 0), drAt(4, 20, 0),
             third + 50, 0.83},
            {"two hours before the boundary, then two travel days", r3, drAt(4, 6, 0),
             drAt(6, 8, 0), third + 200, 2.33},
            {"inside one travel day before the boundary", r3, drAt(4, 6, 0), drAt(4, 7, 0), third,
             0.33},
            {"inside one travel day after the boundary, 12 h 01", r3, drAt(4, 9, 0), drAt(4, 21, 1),
             100, 1.0},
            {"a day and a half from the boundary", r4, r4, drAt(5, 20, 0), 150, 1.5},
            {"two days and a half", r4, r4, drAt(6, 20, 0), 250, 2.5},
            {"a stay entered later crosses the boundary", r3, drAt(4, 12, 0), drAt(5, 9, 0),
             100 + third, 1.33},
            {"an empty stay", r4, r4, r4, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double coeff = -1;
        // The rate of 50 at an exchange of 2 makes the full day of 100 PLN used in the table.
        const double v = TPerDiemRules::CalcTimeRate(coeff, c.routeStart, c.start, c.end, 50, 2);
        EXPECT_NEAR(v, c.value, 1e-9);
        EXPECT_NEAR(coeff, c.coeff, 1e-9);
    }
}

// One row in Germany from Monday 08:00 to Tuesday 20:00 (a day and a half, one whole night), with
// the lodging allowance at its percent.
TEST(TPerDiemRules, CalculateRatesChoosesTheCountryRate)
{
    // An empty setup leaves the defaults. A countryNo of -1 values the row at its own country, any
    // other number at that country's rates. A coeff of 0.77 means the rules left the row's
    // coefficient alone.
    struct Case
    {
        const char *name;
        std::function<void(DrFakeOptions &, TRateRecord &)> setup;
        int countryNo;
        double timeRate, nightRate, coeff;
    };
    // A day in Germany is 196 PLN and an average day 164 PLN. The row's 36 h make 24 h plus 12 h,
    // so 1.5 days: 294 PLN or 246 PLN.
    const double de = 49 * kDrEur, avg = 41 * kDrEur;
    // The lodging is the country's limit times the percent times the exchange for one night: 150 *
    // 0.25 * 4 = 150 PLN, or 140 PLN at the average limit. Daily rate and lodging fall back
    // separately: without the detailed list the day takes the average while the lodging stays at
    // the row of the table.
    const std::vector<Case> cases = {
            {"the country's own row", {}, -1, 1.5 * de, 150 * 0.25 * kDrEur, 1.5},
            {"a name the table lacks takes the averages",
             [](DrFakeOptions &, TRateRecord &r) { r.CountryName = QStringLiteral("Czechy"); }, -1,
             1.5 * avg, 140 * 0.25 * kDrEur, 1.5},
            {"names match with their letter case",
             [](DrFakeOptions &, TRateRecord &r) { r.CountryName = QStringLiteral("niemcy"); }, -1,
             1.5 * avg, 140 * 0.25 * kDrEur, 1.5},
            {"without the detailed list the average rate, the row's lodging",
             [](DrFakeOptions &o, TRateRecord &) { o.Check("CountryListChk", false); }, -1,
             1.5 * avg, 150 * 0.25 * kDrEur, 1.5},
            {"the average lodging checked",
             [](DrFakeOptions &o, TRateRecord &) { o.Check("AvgNightRateChk"); }, -1, 1.5 * de,
             140 * 0.25 * kDrEur, 1.5},
            {"without the percent no lodging",
             [](DrFakeOptions &o, TRateRecord &) { o.Check("PrcNightRateChk", false); }, -1,
             1.5 * de, 0, 1.5},
            {"the percent read with a comma",
             [](DrFakeOptions &o, TRateRecord &) { o.Set("PrcNightRateEdit", "12,5"); }, -1,
             1.5 * de, 150 * 0.125 * kDrEur, 1.5},
            {"another country's rates", {}, kDrFrance, 1.5 * 50 * kDrEur, 180 * 0.25 * kDrEur, 1.5},
            {"a currency without a row converts at 1",
             [](DrFakeOptions &o, TRateRecord &) { o.Rates.clear(); }, -1, 1.5 * 49, 150 * 0.25,
             1.5},
            {"without the time base nothing",
             [](DrFakeOptions &o, TRateRecord &) { o.Check("TimeBaseChk", false); }, -1, 0, 0,
             0.77},
            {"a row in Poland gets nothing",
             [](DrFakeOptions &, TRateRecord &r) {
                 // Number, flag and name change together, so the row is Polish whichever of them
                 // is read.
                 r.CountryNo = 36;
                 r.Abroad = 0;
                 r.CountryName = QStringLiteral("Polska");
             },
             -1, 0, 0, 0.77},
            {"an unreadable average counts 0",
             [](DrFakeOptions &o, TRateRecord &r) {
                 // Only the daily average becomes 0. The average lodging is still read, and the
                 // coefficient still comes from the time, so they stay at 140 PLN and 1.5.
                 o.Set("AvgRateEdit", "abc");
                 r.CountryName = QStringLiteral("Czechy");
             },
             -1, 0, 140 * 0.25 * kDrEur, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DrFakeOptions options;
        // The percent is switched on before the setup runs, so that a case can switch it off
        // again.
        options.Check("PrcNightRateChk");
        TRateRecord row = drRow(kDrGermany, "Niemcy", drAt(4, 8, 0), drAt(5, 20, 0));
        // These starting values differ from the expected results, so a 0 in the table shows that
        // the amount was really written. The coefficient is the one field that may keep its value,
        // when nothing is computed.
        row.Coeff = 0.77;
        row.TimeRate = row.NightRate = row.TimeTotal = 9;
        if (c.setup)
            c.setup(options, row);
        // The rules are built after the setup because their constructor already copies some of the
        // options.
        TPerDiemRules rules(&options);
        rules.CalculateRates(row, c.countryNo);
        EXPECT_NEAR(row.TimeRate, c.timeRate, 1e-9);
        EXPECT_NEAR(row.NightRate, c.nightRate, 1e-9);
        EXPECT_NEAR(row.TimeTotal, c.timeRate + c.nightRate, 1e-9);
        EXPECT_NEAR(row.Coeff, c.coeff, 1e-12);
    }
}

// Below 24 h, less than 8 h pays 0, up to 12 h pays 15 and more pays 30. From 24 h on, a whole day
// pays 30 and the rest, even an empty one, adds 15 up to 8 h and 30 beyond. So 24 h gives 30 + 15
// = 45, 32 h 1 min gives 30 + 30 = 60, and 48 h gives 60 + 15 = 75.
TEST(TPerDiemRules, DomesticRate)
{
    struct Case
    {
        const char *name;
        int minutes;
        double amount;
    };
    const std::vector<Case> cases = {
            {"7 h 59", 479, 0},       {"8 h", 480, 15},   {"12 h", 720, 15},
            {"12 h 1 min", 721, 30},  {"24 h", 1440, 45}, {"32 h", 1920, 45},
            {"32 h 1 min", 1921, 60}, {"48 h", 2880, 75}, {"nothing", 0, 0},
    };
    DrFakeOptions options;
    TPerDiemRules rules(&options);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTime start = drAt(4, 6, 0);
        // The length goes in as a fraction of a day added to a date, so reading it back can miss
        // the whole minute by a tiny amount. The cases at 480, 720 and 1920 minutes need the rules
        // to tolerate that.
        TRateRecord row = drRow(36, "Polska", start, start + c.minutes / 1440.0);
        row.PlRate = 99;
        rules.CalculateDomesticRate(row);
        EXPECT_DOUBLE_EQ(row.PlRate, c.amount);
    }
    // A row abroad is set to 0, not skipped, so an amount left from an earlier valuation cannot
    // stay in it.
    TRateRecord abroad = drRow(kDrGermany, "Niemcy", drAt(4, 6, 0), drAt(5, 6, 0));
    abroad.PlRate = 99;
    rules.CalculateDomesticRate(abroad);
    EXPECT_EQ(abroad.PlRate, 0);
}

// A night pays 45 when at least 360 minutes fall between 21:00 and 07:00, with the closing minute
// counted in. From 20:00 to 02:59 there are 180 minutes up to midnight and 179 + 1 after it, just
// enough; ending at 02:58 gives 359 and pays nothing. In a longer stay the nights before the last
// pay in full, and the last is measured on its own.
TEST(TPerDiemRules, DomesticNightAmount)
{
    struct Case
    {
        const char *name;
        TDateTime s, e;
        double amount;
    };
    const std::vector<Case> cases = {
            {"22:00 to 05:00 the next day: 421 night minutes", drAt(4, 22, 0), drAt(5, 5, 0), 45},
            {"01:00 to 06:30 the same day: 5 h 30", drAt(4, 1, 0), drAt(4, 6, 30), 0},
            {"00:00 to 06:00 the same day: 360 + 1", drAt(4, 0, 0), drAt(4, 6, 0), 45},
            {"01:01 to 07:30 the same day: 359 + 1 up to 07:00", drAt(4, 1, 1), drAt(4, 7, 30), 45},
            {"01:02 to 07:30 the same day: 358 + 1 up to 07:00", drAt(4, 1, 2), drAt(4, 7, 30), 0},
            {"21:00 to 02:00: under 6 h", drAt(4, 21, 0), drAt(5, 2, 0), 0},
            {"20:00 to 02:59: 180 + 180", drAt(4, 20, 0), drAt(5, 2, 59), 45},
            {"20:00 to 02:58: 180 + 179", drAt(4, 20, 0), drAt(5, 2, 58), 0},
            {"two nights, the last one long enough", drAt(4, 10, 0), drAt(6, 3, 0), 90},
            {"two nights, the last one short", drAt(4, 10, 0), drAt(6, 1, 0), 45},
            {"three nights from a morning start", drAt(4, 6, 0), drAt(7, 8, 0), 135},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(TPerDiemRules::DomesticNightAmount(c.s, c.e), c.amount);
    }
}

namespace {

// A serial number of -1 makes the event a separator, from which a break of the driver is measured.
TRekZdarzenie drEvent(std::int32_t sn, TDateTime t)
{
    TRekZdarzenie e;
    e.UstawSN(sn);
    e.UstawCzas(t);
    return e;
}

} // namespace

// The breaks of a row in Poland are the gaps from a separator to the next event of the driver.
TEST(TPerDiemRules, DomesticNightsOverTheEvents)
{
    // The order matters: the row refers to these events by index, and a break is read from a
    // separator and the event right after it.
    const std::vector<TRekZdarzenie> events = {
            drEvent(1001, drAt(4, 6, 0)),  // 0: before the row
            drEvent(1001, drAt(4, 8, 0)),  // 1: the row starts
            drEvent(-1, drAt(4, 22, 0)),   // 2: the driver leaves
            drEvent(1001, drAt(5, 5, 0)),  // 3: back after a night: 45
            drEvent(1001, drAt(5, 9, 0)),  // 4: no separator before: nothing
            drEvent(-1, drAt(5, 12, 0)),   // 5: a short break
            drEvent(1002, drAt(5, 14, 0)), // 6: 2 h: nothing
            drEvent(-1, drAt(5, 21, 0)),   // 7: the last night, outside the row
            drEvent(1002, drAt(6, 6, 0)),  // 8
    };
    DrFakeOptions options;
    TPerDiemRules rules(&options);
    TRateRecord row = drRow(36, "Polska", drAt(4, 8, 0), drAt(5, 20, 0));
    // The indices limit the search to events 1 to 6. The separators at 2 and 5 count, and the one
    // at 7 is left out, although its break from 21:00 to 06:00 would pay.
    row.FirstEvent = 1;
    row.LastEvent = 6;
    row.PlRate = 30;
    rules.CalculateDomesticNights(row, events);
    // The break from 22:00 to 05:00 pays 45 and the two hours at noon pay 0. The stretch from
    // event 3 to event 4 is not a break, as no separator opens it.
    EXPECT_DOUBLE_EQ(row.PlNight, 45);
    rules.CalculatePlTotal(row);
    EXPECT_DOUBLE_EQ(row.PlTotal, 30) << "the lodging for Poland unchecked";
    // The option is read when the total is made, so calculating the total again is enough: 30 + 45
    // = 75. The night amount itself is worked out even with the option off.
    options.Check("NightInPLChk");
    rules.CalculatePlTotal(row);
    EXPECT_DOUBLE_EQ(row.PlTotal, 75);

    // A last index beyond the list is cut to its end instead of reading past it. Event 7 now
    // counts, giving 45 + 45. The result replaces the earlier 45; adding to it would give 135.
    row.LastEvent = 99; // past the list: up to its last event
    rules.CalculateDomesticNights(row, events);
    EXPECT_DOUBLE_EQ(row.PlNight, 90);

    TRateRecord abroad = drRow(kDrGermany, "Niemcy", drAt(4, 8, 0), drAt(5, 20, 0));
    abroad.FirstEvent = 0;
    abroad.LastEvent = 8;
    rules.CalculateDomesticNights(abroad, events);
    EXPECT_EQ(abroad.PlNight, 0);
}

// The bonuses are checked one by one from a row that has 125 night minutes and 123.456 km. Started
// hours of night driving count as full ones, so 125 minutes pay 3 * 10 EUR = 120 PLN, while the
// distance is paid to the metre.
TEST(TPerDiemRules, Bonuses)
{
    struct Case
    {
        const char *name;
        std::function<void(DrFakeOptions &, TRateRecord &)> setup;
        double nightRide, foreignKm, pension, charges;
    };
    const std::vector<Case> cases = {
            {"nothing checked", {}, 0, 0, 0, 0},
            {"night driving of 125 minutes pays 3 hours",
             [](DrFakeOptions &o, TRateRecord &) {
                 o.Check("NightRideChk");
                 o.Set("NightRideEdit", "10");
                 o.Set("NightRideCbx", "EUR");
             },
             3 * 10 * kDrEur, 0, 0, 0},
            {"night driving of 59 minutes pays 1 hour",
             [](DrFakeOptions &o, TRateRecord &r) {
                 o.Check("NightRideChk");
                 o.Set("NightRideEdit", "2.5");
                 r.NightMinutes = 59;
             },
             2.5, 0, 0, 0},
            {"no night driving pays nothing",
             [](DrFakeOptions &o, TRateRecord &r) {
                 o.Check("NightRideChk");
                 o.Set("NightRideEdit", "10");
                 // With 0 minutes the rounding up must not produce a first hour.
                 r.NightMinutes = 0;
             },
             0, 0, 0, 0},
            {"kilometres abroad, a comma in the amount",
             [](DrFakeOptions &o, TRateRecord &) {
                 o.Check("DistAbroadChk");
                 o.Set("DistAbroadEdit", "0,5");
                 o.Set("DistAbroadCbx", "EUR");
             },
             0, 0.5 * kDrEur * 123.456, 0, 0},
            {"kilometres in Poland pay nothing",
             [](DrFakeOptions &o, TRateRecord &r) {
                 o.Check("DistAbroadChk");
                 // Just the country number changes here and Abroad keeps its 1, so the number
                 // alone has to stop the payment.
                 r.CountryNo = 36;
             },
             0, 0, 0, 0},
            {"pension and fixed charge",
             [](DrFakeOptions &o, TRateRecord &) {
                 o.Check("PensionChk");
                 o.Set("PensionEdit", "3200.50");
                 o.Check("ConstChargeChk");
                 o.Set("ConstChargeEdit", "120,25");
             },
             0, 0, 3200.5, 120.25},
            {"amounts that do not read count 0",
             [](DrFakeOptions &o, TRateRecord &) {
                 // The options are checked, so the zeros come from the texts: an empty one, one
                 // with a letter and one with two points. An unreadable amount counts as 0 and
                 // does not stop the valuation.
                 o.Check("PensionChk");
                 o.Set("PensionEdit", "");
                 o.Check("ConstChargeChk");
                 o.Set("ConstChargeEdit", "x1");
                 o.Check("DistAbroadChk");
                 o.Set("DistAbroadEdit", "1.2.3");
             },
             0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DrFakeOptions options;
        TRateRecord row = drRow(kDrGermany, "Niemcy", drAt(4, 8, 0), drAt(5, 20, 0));
        row.NightMinutes = 125;
        row.Distance = 123456;
        // The starting 9 shows that an unchecked bonus is written as 0 and not left as it was.
        row.ForeignKmBonus = row.NightRideBonus = row.Pension = row.Charges = 9;
        if (c.setup)
            c.setup(options, row);
        TPerDiemRules rules(&options);
        rules.CalculateBonuses(row);
        // Minutes and flag are filled from the row even when night driving is not paid; the option
        // decides about the amount alone.
        EXPECT_EQ(row.NightRideMinutes, row.NightMinutes);
        EXPECT_EQ(row.NightRideFlag, row.NightMinutes > 0 ? 1 : 0);
        EXPECT_NEAR(row.NightRideBonus, c.nightRide, 1e-9);
        EXPECT_NEAR(row.ForeignKmBonus, c.foreignKm, 1e-9);
        EXPECT_NEAR(row.Pension, c.pension, 1e-9);
        EXPECT_NEAR(row.Charges, c.charges, 1e-9);
    }
}

TEST(TPerDiemRules, ExtCostsThroughTheManager)
{
    DrFakeOptions options;
    TMilogManager manager(&options);
    // The settings are loaded before the rules ask the manager for a cost, so the French hourly
    // wage of 9.61 is in place.
    manager.LoadSettings();
    TPerDiemRules rules(&options, &manager);
    TRateRecord row = drRow(kDrFrance, "Francja", drAt(4, 8, 0), drAt(4, 18, 0));
    row.WorkMinutes = 480;
    rules.CalculateExtCosts(row);
    // The 480 minutes of work are paid as 8.5 hours: 8.5 * 9.61 EUR * 4 = 326.74 PLN.
    EXPECT_NEAR(row.ExtCosts, 8.5 * 9.61 * kDrEur, 1e-3);
    // Switching the option off clears the cost computed a moment ago.
    options.Check("ExtCostsChk", false);
    rules.CalculateExtCosts(row);
    EXPECT_EQ(row.ExtCosts, 0);
    // The manager is optional: without one the cost is 0 even with the option checked.
    TPerDiemRules noManager(&options);
    options.Check("ExtCostsChk");
    noManager.CalculateExtCosts(row);
    EXPECT_EQ(row.ExtCosts, 0);
}

// Kilometres up to the threshold pay the low rate and just the excess pays the high one. A
// driver's 12 000 km give 10 000 * 0.50 + 2 000 * 0.60 = 6 200.
TEST(TPerDiemRules, DistanceTiers)
{
    struct Case
    {
        const char *name;
        std::int64_t km;
        // The kind picks the tier set: 0 the driver, 1 the trainee, 2 the second trainee. Any
        // other number, negative ones included, must give 0 and not index outside the sets.
        int kind;
        double amount;
    };
    const std::vector<Case> cases = {
            {"driver 9 999 km", 9999, 0, 4999.5},
            {"driver 10 000 km", 10000, 0, 5000},
            {"driver 12 000 km", 12000, 0, 6200},
            {"trainee 12 000 km", 12000, 1, 5000},
            {"second trainee 12 000 km at its own tiers", 12000, 2, 2000 * 0.3 + 10000 * 0.1},
            {"second trainee below its threshold", 1500, 2, 150},
            {"no kilometres", 0, 0, 0},
            {"another kind pays nothing", 12000, 3, 0},
            {"a negative kind pays nothing", 12000, -1, 0},
    };
    DrFakeOptions options;
    options.Set("Std2LowDistEdit", "0,1");
    options.Set("Std2HighDistEdit", "0.3");
    // The constructor takes the tiers here, so the second trainee's rates have to be set before
    // it.
    TPerDiemRules rules(&options);
    options.Set("DrvLowDistEdit", "9"); // an edit after the copy changes nothing
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rules.DistanceRate(c.km, c.kind), c.amount, 1e-9);
    }

    // The copies are taken again; a threshold that is not a whole number counts 0.
    options.Set("DrvLowDistEdit", "0.50");
    options.Set("DrvDistEdit", "10000.5");
    rules.CopySupplementParams();
    EXPECT_EQ(rules.SupplementParams().Tiers[0].Threshold, 0);
    // With a threshold of 0 the whole distance is excess and takes the high rate: 100 * 0.60 = 60.
    EXPECT_NEAR(rules.DistanceRate(100, 0), 60, 1e-9);
}

// The amount is a lump sum that does not grow with the driving time. The first two cases stand on
// both sides of 0.33 of a day, which is 7 h 55 min 12 s.
TEST(TPerDiemRules, WeekendAmount)
{
    struct Case
    {
        const char *name;
        double days;
        double amount;
    };
    const std::vector<Case> cases = {
            {"7 h 55 min", (7 * 60 + 55) / 1440.0, 0},
            {"7 h 55 min 13 s", (7 * 3600 + 55 * 60 + 13) / 86400.0, 150 * kDrEur},
            {"8 h", 8 / 24.0, 150 * kDrEur},
            {"no driving", 0, 0},
    };
    DrFakeOptions options;
    options.Set("WeekendValueCbx", "EUR");
    TPerDiemRules rules(&options);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(rules.WeekendAmount(c.days), c.amount, 1e-9);
    }
    // The copied value is already in PLN: 150 EUR at 4 is 600.
    EXPECT_NEAR(rules.SupplementParams().WeekendValue, 150 * kDrEur, 1e-9);
    // No new copy is taken here, yet the amount drops to 0. The weekend amount follows the window
    // at once, unlike the distance tiers, which wait for CopySupplementParams.
    options.Set("WeekendValueEdit", "");
    EXPECT_EQ(rules.WeekendAmount(0.5), 0) << "an empty amount counts 0";
}

// Comma and point both work as the decimal sign and outer spaces are ignored. A text with both
// signs is refused, not taken as grouped thousands. "nan" and "inf" count 0, so they cannot spread
// through the sums.
TEST(TDietyOptions, NumbersReadWithCommaOrPoint)
{
    struct Case
    {
        const char *text;
        double number;
        // A fraction is refused as a whole number and not cut: "-3,25" gives 0, not -3.
        std::int32_t integer;
    };
    const std::vector<Case> cases = {
            {"0,5", 0.5, 0},     {"0.5", 0.5, 0},         {"12", 12, 12}, {" 12 ", 12, 12},
            {"-3,25", -3.25, 0}, {"10000", 10000, 10000}, {"", 0, 0},     {"abc", 0, 0},
            {"1.000,5", 0, 0},   {"1,000.5", 0, 0},       {"nan", 0, 0},  {"inf", 0, 0},
    };
    DrFakeOptions options;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        options.Set("AvgRateEdit", c.text);
        EXPECT_DOUBLE_EQ(options.OptionNumber(QStringLiteral("AvgRateEdit")), c.number);
        EXPECT_EQ(options.OptionInteger(QStringLiteral("AvgRateEdit")), c.integer);
    }
    // A control that does not exist reads like an empty one.
    EXPECT_EQ(options.OptionNumber(QStringLiteral("NoSuchEdit")), 0);
    // The control holds a currency name, and the result is the exchange rate of that currency.
    EXPECT_DOUBLE_EQ(options.OptionExchange(QStringLiteral("AvgRateCbx")), kDrEur);
}

// A route in Germany and France of S to E: two whole days and a rest, shared by the durations.
TEST(TPerDiemRules, TargetCountryBands)
{
    struct Case
    {
        int restMinutes;
        double restPart; // of the full day
    };
    // The bands differ from those of CalcRateValue: here the limits belong to the higher band.
    // Exactly 480 minutes pay a half and 720 a full day, where the per-country rule pays a third
    // and a half.
    const std::vector<Case> cases = {
            {479, 1.0 / 3}, {480, 0.5}, {719, 0.5}, {720, 1.0}, {1439, 1.0}, {1, 1.0 / 3},
    };
    const double fr = 50 * kDrEur;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.restMinutes);
        DrFakeOptions options;
        options.Check("PrcNightRateChk");
        TPerDiemRules rules(&options);
        const TDateTime s = drAt(4, 8, 0), mid = drAt(5, 8, 0);
        const TDateTime e = drAt(6, 8, 0) + c.restMinutes / 1440.0;
        // This row lies before the route's time abroad and must take no share of it.
        TRateRecord pl = drRow(36, "Polska", drAt(4, 0, 0), s);
        TRateRecord de = drRow(kDrGermany, "Niemcy", s, mid, s);
        TRateRecord frRow = drRow(kDrFrance, "Francja", mid, e, s);
        TRateRecord other = drRow(kDrFrance, "Francja", mid, e, s);
        // Same driver, country and hours as the row before; the route number alone keeps it out.
        other.RouteNo = 1;
        std::vector<TRateRecord *> rows{&pl, &de, &frRow, &other};

        std::vector<TRateRecord *> found;
        // The search keeps the rows of this route and driver that lie abroad, in their order in
        // the list.
        TPerDiemRules::FindRouteRecords(rows, 0, 7, found);
        ASSERT_EQ(found, (std::vector<TRateRecord *>{&de, &frRow}));

        rules.CalculateRatesForOneCountry(rows, 0, 7, kDrFrance);
        // The route is valued as one stay at the French rate of 200 PLN a day. With a rest of 480
        // minutes this is 200 * 2.5 = 500 PLN.
        const double value = fr * (2 + c.restPart);
        // Two whole days give two nights of lodging, whatever the length of the rest.
        const double lodging = 180 * 0.25 * kDrEur * 2;
        // The rows share the sums by their lengths in days. Germany has 1 day of the total, so
        // with a rest of 480 minutes it gets 500 / 2.3333 = 214.29 PLN.
        const double total = e - s;
        EXPECT_NEAR(de.TimeRate + frRow.TimeRate, value, 1e-6);
        EXPECT_NEAR(de.TimeRate, value * 1.0 / total, 1e-6);
        EXPECT_NEAR(de.NightRate, lodging * 1.0 / total, 1e-6);
        EXPECT_NEAR(frRow.TimeTotal, frRow.TimeRate + frRow.NightRate, 1e-9);
        // The coefficient here is the row's share of the route, rounded to two places: 1 / 2.3333
        // gives 0.43. It is not a number of days as in the per-country valuation.
        EXPECT_NEAR(de.Coeff, roundHalfEven(100.0 / total) / 100, 1e-12);
        EXPECT_EQ(pl.TimeRate, 0) << "Poland is not part of the settlement";
        EXPECT_EQ(other.TimeRate, 0) << "another route";
    }
}

TEST(TPerDiemRules, TargetCountryLodgingAndSeparateNights)
{
    DrFakeOptions options;
    options.Check("PrcNightRateChk");
    options.Check("TimeBaseChk", false);
    TPerDiemRules rules(&options);
    // The route lasts 3 days and 2 h. The first row passes one midnight and the second two.
    const TDateTime s = drAt(4, 8, 0), mid = drAt(5, 20, 0), e = drAt(7, 10, 0);
    TRateRecord de = drRow(kDrGermany, "Niemcy", s, mid, s);
    TRateRecord cz = drRow(kDrCzechia, "Czechy", mid, e, s);
    std::vector<TRateRecord *> rows{&de, &cz};

    // Three days and a rest; the lodging is computed without the time base.
    rules.CalculateRatesForOneCountry(rows, 0, 7, kDrGermany);
    // Three whole days at the target's limit: 150 * 0.25 * 4 * 3 = 450 PLN, shared by both rows.
    // In the per-country valuation, switching the time base off removes the lodging too.
    const double lodging = 150 * 0.25 * kDrEur * 3;
    EXPECT_EQ(de.TimeRate, 0);
    EXPECT_NEAR(de.NightRate + cz.NightRate, lodging, 1e-6);

    // Each row's own nights (calendar-day changes) at its own country, the average without a row.
    options.Check("SeparateNightRateChk");
    options.Check("TimeBaseChk");
    rules.CalculateRatesForOneCountry(rows, 0, 7, kDrGermany);
    // One midnight in Germany pays 150 PLN and two in Czechia, at the average limit, pay 2 * 140 =
    // 280. The daily rates still come from the target country for the route as a whole.
    EXPECT_NEAR(de.NightRate, 1 * 150 * 0.25 * kDrEur, 1e-9);
    EXPECT_NEAR(cz.NightRate, 2 * 140 * 0.25 * kDrEur, 1e-9);
    EXPECT_NEAR(de.TimeTotal, de.TimeRate + de.NightRate, 1e-9);
    EXPECT_NEAR(de.TimeRate + cz.TimeRate, 49 * kDrEur * (3 + 1.0 / 3), 1e-6);
}

// A route whose rows abroad have no length leaves nothing to share instead of dividing by 0.
TEST(TPerDiemRules, TargetCountryOfAnEmptyRoute)
{
    DrFakeOptions options;
    TPerDiemRules rules(&options);
    const TDateTime s = drAt(4, 8, 0);
    // Start and end are equal, so the total length by which the shares are divided is 0.
    TRateRecord de = drRow(kDrGermany, "Niemcy", s, s, s);
    // An old amount is put in to show that it is cleared even with nothing to share.
    de.TimeRate = 5;
    std::vector<TRateRecord *> rows{&de};
    rules.CalculateRatesForOneCountry(rows, 0, 7, kDrGermany);
    EXPECT_EQ(de.TimeRate, 0);
    EXPECT_EQ(de.NightRate, 0);
    EXPECT_EQ(de.TimeTotal, 0);
    EXPECT_EQ(de.Coeff, 0);
}

namespace {

// Two drivers with two routes each: Poland, Germany, France, Poland for the first; Poland,
// Czechia, Poland for the second. The letter case of a name does not make another driver.
struct DrFixture
{
    // Rows owns the records and Ptrs points into it. Adding a row later may move the records and
    // leave the pointers dangling, and a copied fixture would still point into the first one.
    std::vector<TRateRecord> Rows;
    std::vector<TRateRecord *> Ptrs;

    DrFixture()
    {
        // The order of the calls fixes the indices used by the tests: 0 to 3 are the first
        // driver's rows, with Germany at 1 and France at 2, and 4 to 6 the second driver's, with
        // Czechia at 5.
        auto add = [this](std::int32_t driver, const char *name, int kind, int route, int country,
                          const char *countryName, TDateTime start, TDateTime end,
                          TDateTime routeStart, std::int32_t metres) {
            TRateRecord r = drRow(country, countryName, start, end, routeStart);
            r.DriverId = driver;
            r.DriverName = QString::fromUtf8(name);
            r.DriverKind = kind;
            r.RouteNo = route;
            r.Distance = metres;
            Rows.push_back(r);
        };
        // From a to c there are 60 h abroad, split at b into 30 h in Germany and 30 h in France.
        const TDateTime a = drAt(4, 8, 0), b = drAt(5, 14, 0), c = drAt(6, 20, 0);
        add(7, "Kowalski Jan", 0, 0, 36, "Polska", drAt(4, 0, 0), a, a, 200'500);
        add(7, "Kowalski Jan", 0, 0, kDrGermany, "Niemcy", a, b, a, 800'600);
        add(7, "KOWALSKI JAN", 0, 0, kDrFrance, "Francja", b, c, a, 1'000'300);
        add(7, "Kowalski Jan", 0, 1, 36, "Polska", c, drAt(8, 0, 0), c, 100'000);
        const TDateTime d = drAt(5, 6, 0), e = drAt(6, 6, 0);
        add(9, "Nowak Piotr", 1, 0, 36, "Polska", drAt(4, 0, 0), d, d, 50'900);
        add(9, "Nowak Piotr", 1, 0, kDrCzechia, "Czechy", d, e, d, 600'000);
        add(9, "Nowak Piotr", 1, 1, 36, "Polska", e, drAt(8, 0, 0), e, 10'000);
        // The pointers are taken after the last push_back, because growing the vector can move its
        // elements.
        for (TRateRecord &r : Rows)
            Ptrs.push_back(&r);
    }
};

} // namespace

TEST(TPerDiemRules, RecalculateReportKeepsTheTargets)
{
    DrFakeOptions options;
    TPerDiemRules rules(&options);
    DrFixture f;
    // The rows are first valued per country, which gives the German amount that clearing the
    // target must bring back at the new exchange rate.
    for (TRateRecord *r : f.Ptrs)
        rules.ValueNewRow(*r, {});
    const double germanyOwn = f.Rows[1].TimeRate;
    // 08:00 on the 4th to 14:00 on the 5th: a day and 6 h, a third.
    EXPECT_NEAR(germanyOwn, 49 * kDrEur * (1 + 1.0 / 3), 1e-9);

    // The result is the number of the country chosen, or -1 when the row cannot set a target.
    EXPECT_EQ(rules.SetRouteTarget(f.Ptrs, f.Rows[0]), -1) << "Poland is never a target";
    ASSERT_EQ(rules.SetRouteTarget(f.Ptrs, f.Rows[2]), kDrFrance);
    const double routeValue = f.Rows[1].TimeRate + f.Rows[2].TimeRate;
    // 08:00 on the 4th to 20:00 on the 6th: two days and 720 minutes, a full day.
    EXPECT_NEAR(routeValue, 50 * kDrEur * 3, 1e-6);

    // EUR goes up to 5 and the rates are valued again: route 0 of the first driver keeps France.
    options.Rates[QStringLiteral("EUR")] = 5.0;
    options.Set("DrvDistEdit", "20000");
    // An entry holds route, driver and target country, and -1 means valued per country. The driver
    // is needed because both drivers have routes 0 and 1.
    std::vector<TRouteInfoEntry> routes{{0, 7, kDrFrance}, {1, 7, -1}, {0, 9, -1}, {1, 9, -1}};
    std::vector<int> steps;
    // The progress call comes once per row with a rising count and the number of all rows.
    rules.RecalculateReport(f.Ptrs, routes, [&](int done, int total) {
        EXPECT_EQ(total, 7);
        steps.push_back(done);
    });
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Three days at 50 EUR and the new exchange of 5 make 750 PLN. Valued per country, the two
    // rows would not give this sum.
    EXPECT_NEAR(f.Rows[1].TimeRate + f.Rows[2].TimeRate, 50 * 5 * 3, 1e-6);
    EXPECT_NEAR(f.Rows[5].TimeRate, 41 * 5, 1e-9) << "Czechia per country at the average";
    EXPECT_EQ(rules.SupplementParams().Tiers[0].Threshold, 20000) << "the tiers copied again";

    // Back to every country separately.
    rules.ClearRouteTarget(f.Ptrs, f.Rows[1]);
    // Clearing the target through one row values it again at its own rate and the current
    // exchange: 49 * 5 * 4 / 3 = 326.67 PLN.
    EXPECT_NEAR(f.Rows[1].TimeRate, 49 * 5 * (1 + 1.0 / 3), 1e-9);
    EXPECT_EQ(f.Rows[5].DriverId, 9);
}

TEST(TPerDiemRules, PivotSummariesOfTwoDriversWithTwoRoutes)
{
    DrFakeOptions options;
    options.Check("PensionChk");
    options.Set("PensionEdit", "3000");
    options.Check("ConstChargeChk");
    options.Set("ConstChargeEdit", "100");
    options.Check("DistChk");
    options.Check("WeekendChk");
    options.Check("ActivitiesChk");
    options.Check("timeInPLChk");
    options.Check("ImportChargesChk");
    TPerDiemRules rules(&options);
    DrFixture f;
    for (TRateRecord *r : f.Ptrs)
        rules.ValueNewRow(*r, {});
    // The activity amounts are put in after the valuation, straight into the rows, to be picked up
    // by the totals.
    f.Rows[1].ActivityAmount = 40;
    f.Rows[5].ActivityAmount = 20;

    // The summary adds the amounts stored in these records, 600 + 600, and does not work them out
    // again from the window's 150 PLN.
    const std::vector<TWeekendRec> weekends{{7, drAt(9, 0, 0), 0.4, 600},
                                            {9, drAt(9, 0, 0), 0.2, 0},
                                            {7, drAt(10, 0, 0), 0.5, 600}};
    QTemporaryDir dir;
    TOBXML_KierowcyKoszty charges(nullptr, dir.path());
    std::vector<std::unique_ptr<TRekKierowcyKoszty>> imported;
    // The amounts are in grosze, so 12 345 is 123.45 PLN. The entry for April must stay out of the
    // sums, as the context below is dated in March.
    for (auto [driver, grosze, month] :
         {std::tuple{7, 12'345, 3}, std::tuple{7, 5'000, 4}, std::tuple{9, -2'000, 3}}) {
        auto r = charges.NowyRekord();
        r->I_KID = driver;
        r->I_KW = grosze;
        r->I_MI = month;
        r->I_RK = 2024;
        imported.push_back(std::move(r));
    }
    // The records are handed over to the table, and the local list must not be used for them
    // afterwards.
    charges.DopiszImportowane(std::move(imported));
    const TPerDiemSummaryContext ctx{weekends, &charges, drAt(1, 0, 0)};

    const std::vector<const TRateRecord *> all(f.Ptrs.begin(), f.Ptrs.end());
    const std::vector<const TRateRecord *> first(f.Ptrs.begin(), f.Ptrs.begin() + 4);
    const std::vector<const TRateRecord *> france{f.Ptrs[2]};
    // The second member is the level of the cell. At 0 the amounts due per driver are included; on
    // the country line at 2 pension, charges and weekends give 0, while the distance is still
    // paid.
    const TPerDiemSummaryCell grand{all, 0}, driver1{first, 0}, franceLine{france, 2};

    EXPECT_DOUBLE_EQ(rules.SumPension(grand), 6000) << "once per driver";
    // The four rows contain "KOWALSKI JAN" too. Treated as another driver, that spelling would
    // double the pension.
    EXPECT_DOUBLE_EQ(rules.SumPension(driver1), 3000) << "the name's letter case";
    EXPECT_DOUBLE_EQ(rules.SumPension(franceLine), 0);
    // The fixed charge is subtracted, 100 for each of the two drivers, while imported amounts keep
    // their own sign: -200 + 123.45 - 20 = -96.55.
    EXPECT_NEAR(rules.SumCharges(grand, ctx), -200 + 123.45 - 20, 1e-4);
    EXPECT_DOUBLE_EQ(rules.SumCharges(franceLine, ctx), 0);
    // Driver 1: 2 101.4 km → 2 101 km at 0.50; driver 2 (trainee): 660.9 km → 660 km at 0.40.
    EXPECT_NEAR(rules.SumDistanceBonus(grand), 2101 * 0.5 + 660 * 0.4, 1e-9);
    // The country line is valued on its own distance, 1 000.3 km cut to 1 000. With two tiers in
    // play, such lines need not add up to the driver's amount.
    EXPECT_NEAR(rules.SumDistanceBonus(franceLine), 1000 * 0.5, 1e-9) << "tiers from 0 km";
    EXPECT_DOUBLE_EQ(rules.SumWeekend(grand, ctx), 1200);
    EXPECT_DOUBLE_EQ(rules.SumWeekend(franceLine, ctx), 0);

    // These parts are stored in the rows and simply add up. The others depend on the whole cell,
    // so the total has to take them from the summaries and not from row fields.
    double plain = 0;
    for (const TRateRecord *r : all)
        plain += r->TimeTotal + r->PlRate + r->ActivityAmount;
    EXPECT_NEAR(rules.SumTotal(grand, ctx),
                plain + 6000 + (-200 + 123.45 - 20) + 2101 * 0.5 + 660 * 0.4 + 1200, 1e-4);
    // On the French line just the row's own total and 1 000 km at 0.50 remain.
    EXPECT_NEAR(rules.SumTotal(franceLine, ctx), f.Rows[2].TimeTotal + 500, 1e-9);

    // The check marks are read on each call, so the summaries drop these parts without a new
    // valuation. The fixed charge has its own option and stays at -200.
    options.Check("DistChk", false);
    options.Check("WeekendChk", false);
    options.Check("ImportChargesChk", false);
    EXPECT_EQ(rules.SumDistanceBonus(grand), 0);
    EXPECT_EQ(rules.SumWeekend(grand, ctx), 0);
    EXPECT_DOUBLE_EQ(rules.SumCharges(grand, ctx), -200);
    // A cell without rows has no driver, so even the amounts due per driver add nothing.
    const TPerDiemSummaryCell empty{{}, 0};
    EXPECT_EQ(rules.SumTotal(empty, ctx), 0);
}

TEST(TPerDiemRules, DisplayTexts)
{
    // The hours run on past 24 and are not turned into days: 1 day, 2 h and 5 min give 26h. The
    // next case shows the blank that pads hours of one digit.
    EXPECT_EQ(TPerDiemRules::TimeText(1 + 2.0 / 24 + 5.0 / 1440), QStringLiteral("26h 5m"));
    EXPECT_EQ(TPerDiemRules::TimeText(0), QStringLiteral(" 0h 0m"));
    // Metres are cut to whole kilometres, not rounded, and a negative distance shows as 0.
    EXPECT_EQ(TPerDiemRules::DistanceText(123'999), QStringLiteral("123km"));
    EXPECT_EQ(TPerDiemRules::DistanceText(-5'000), QStringLiteral("0km"));
    DrFakeOptions options;
    TPerDiemRules rules(&options);
    // With the activities switched off the text is 0.00 whatever the amount; otherwise it has two
    // places and a point.
    EXPECT_EQ(rules.ActivityAmountText(12.345), QStringLiteral("0.00"));
    options.Check("ActivitiesChk");
    EXPECT_EQ(rules.ActivityAmountText(12.5), QStringLiteral("12.50"));
}
