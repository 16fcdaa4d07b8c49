// The foreign minimum-wage costs: the country rules through the manager, for rate rows and for
// country stays alike, with the options read through a fake of the options window.
#include "costs/Milog.h"

#include "costs/DietyRekordy.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace velmo;

// The containers are public so that a test can change an option between two calls and see which
// values the manager has kept and which it reads again.
class MilogFakeOptions : public TMilogOptions
{
public:
    QMap<QString, QString> Texts{
            {QStringLiteral("GerMinHourWageTextEdit"), QStringLiteral("8.5")},
            {QStringLiteral("PolMinHourWageTextEdit"), QStringLiteral("10")},
            {QStringLiteral("GerMinFoodRateTextEdit"), QStringLiteral("7.63")},
            {QStringLiteral("GerMinLodgeRateTextEdit"), QStringLiteral("7.43")},
            {QStringLiteral("NorMinHourWageTextEdit"), QStringLiteral("158.32")},
            {QStringLiteral("FraMinHourWageTextEdit"), QStringLiteral("9.61")},
    };
    QSet<QString> Checked;
    // Value of one unit of the currency in PLN: the wage 8.5 at 4.0 becomes 34 PLN an hour.
    QMap<QString, double> Rates{{QStringLiteral("EUR"), 4.0}, {QStringLiteral("NOK"), 0.4}};

    QString OptionText(const QString &controlName) const override
    {
        // An unknown control gives an empty text, which ReadRate turns into 0.
        return Texts.value(controlName);
    }
    bool OptionChecked(const QString &controlName) const override
    {
        return Checked.contains(controlName);
    }
    double ExchangeRate(const QString &currency) const override
    {
        // A currency without a row counts as 1, so clearing Rates leaves the foreign wages
        // unconverted. The cases with noRates depend on this.
        return Rates.value(currency, 1.0);
    }
};

// The year and month are fixed at March 2024, as the cases differ just in day and time of day.
TDateTime milogAt(int day, int h, int m)
{
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, m, 0, 0}, t);
    return t;
}

// One row of the table below, filled by position, so a new field has to be added at the same place
// in all the cases.
struct MilogCase
{
    const char *name;
    QString country;
    int work;  // minutes
    int drive; // minutes
    TDateTime first;
    TDateTime last;
    double timeRate;
    double nightRate;
    bool onlyRides;
    const char *gerWage; // option text
    const char *polWage; // option text
    bool noRates;        // the options have no currency rows
    // Cost in PLN, written in most cases as hours times pay so that the rounded hours can be read
    // off the formula.
    double expected;
};

} // namespace

// EUR at 4: the German hourly pay is 34 PLN against 10 PLN, the food minimum 30.52 PLN a day, the
// lodging minimum 29.72 PLN a night. NOK at 0.4: 63.328 PLN an hour; France 38.44 PLN an hour.
TEST(TMilogManager, CostsOfTheCountryRules)
{
    // The span d4 to d4e stays within one day, with no night. The span d4e to d5 lasts just ten
    // hours but crosses midnight, so it counts as two days of food and one night.
    const TDateTime d4 = milogAt(4, 8, 0), d4e = milogAt(4, 20, 0), d5 = milogAt(5, 6, 0);
    // Paid time is the full hours plus a half when 0 to 30 minutes are left over, or plus one when
    // more are: 480 gives 8.5, 510 gives 8.5, 511 gives 9 and 0 gives 0.5. Germany then subtracts
    // the Polish pay and the part of each allowance above its minimum. Over two days that is 204 -
    // (100 - 61.04) - (50 - 29.72) = 144.76. Without a EUR row the Polish wage is lowered to 5,
    // because at 10 the result would be negative and cut to 0.
    const std::vector<MilogCase> cases = {
            {"Germany 8 h 00 pays 8.5 h", "Niemcy", 480, 300, d4, d4e, 0, 0, false, "8.5", "10",
             false, 8.5 * 34 - 8.5 * 10},
            {"Germany 8 h 30 pays 8.5 h", "Niemcy", 510, 0, d4, d4e, 0, 0, false, "8.5", "10",
             false, 8.5 * 34 - 8.5 * 10},
            {"Germany 8 h 31 pays 9 h", "Niemcy", 511, 0, d4, d4e, 0, 0, false, "8.5", "10", false,
             9 * 34 - 9 * 10},
            {"Germany without work pays half an hour", "Niemcy", 0, 0, d4, d4, 0, 0, false, "8.5",
             "10", false, 0.5 * 34 - 0.5 * 10},
            {"Germany within one day: whole lodging, one day of food", "Niemcy", 480, 0, d4, d4e,
             100, 50, false, "8.5", "10", false, 204 - (100 - 30.52) - 50},
            {"Germany over two days: one night, two days of food", "Niemcy", 480, 0, d4e, d5, 100,
             50, false, "8.5", "10", false, 204 - (100 - 2 * 30.52) - (50 - 29.72)},
            {"Germany: allowances below the minimums deduct nothing", "Niemcy", 480, 0, d4e, d5, 20,
             10, false, "8.5", "10", false, 204},
            {"Germany: a cost that would be negative is 0", "Niemcy", 480, 0, d4, d4e, 500, 0,
             false, "8.5", "10", false, 0},
            {"Germany: work counted without Tylko jazda", "Niemcy", 600, 480, d4, d4e, 0, 0, false,
             "8.5", "10", false, 10.5 * 34 - 10.5 * 10},
            {"Germany: driving counted with Tylko jazda", "Niemcy", 600, 480, d4, d4e, 0, 0, true,
             "8.5", "10", false, 204},
            {"Germany: a decimal comma in the options", "Niemcy", 480, 0, d4, d4e, 0, 0, false,
             "8,5", "10", false, 204},
            {"Germany: no EUR row takes the rate 1", "Niemcy", 480, 0, d4, d4e, 0, 0, false, "8.5",
             "5", true, 8.5 * 8.5 - 8.5 * 5},
            {"Norway 8 h 00", "Norwegia", 480, 0, d4, d4e, 100, 50, false, "8.5", "10", false,
             8.5 * 63.328},
            {"Norway 8 h 31", "Norwegia", 511, 0, d4, d4e, 0, 0, false, "8.5", "10", false,
             9 * 63.328},
            {"Norway without work pays half an hour", "Norwegia", 0, 0, d4, d4, 0, 0, false, "8.5",
             "10", false, 0.5 * 63.328},
            {"Norway with Tylko jazda", "Norwegia", 600, 60, d4, d4e, 0, 0, true, "8.5", "10",
             false, 1.5 * 63.328},
            {"Norway: no NOK row takes the rate 1", "Norwegia", 480, 0, d4, d4e, 0, 0, false, "8.5",
             "10", true, 8.5 * 158.32},
            {"France 8 h 00, no deductions", "Francja", 480, 0, d4, d4e, 500, 500, false, "8.5",
             "10", false, 8.5 * 38.44},
            {"France 8 h 31", "Francja", 511, 0, d4, d4e, 0, 0, false, "8.5", "10", false,
             9 * 38.44},
            {"the name without case: NIEMCY", "NIEMCY", 480, 0, d4, d4e, 0, 0, false, "8.5", "10",
             false, 204},
            {"the name without case: norwegia", "norwegia", 511, 0, d4, d4e, 0, 0, false, "8.5",
             "10", false, 9 * 63.328},
            {"another country costs 0", "Czechy", 480, 0, d4, d4e, 0, 0, false, "8.5", "10", false,
             0},
            {"no country costs 0", "", 480, 0, d4, d4e, 0, 0, false, "8.5", "10", false, 0},
    };

    // Options and manager are built anew for each case, so a box ticked or rates cleared in one
    // case cannot leak into the next.
    for (const MilogCase &c : cases) {
        SCOPED_TRACE(c.name);
        MilogFakeOptions options;
        options.Texts[QStringLiteral("GerMinHourWageTextEdit")] = QString::fromUtf8(c.gerWage);
        options.Texts[QStringLiteral("PolMinHourWageTextEdit")] = QString::fromUtf8(c.polWage);
        if (c.onlyRides)
            options.Checked.insert(QStringLiteral("ExtCostOnlyRidesChk"));
        if (c.noRates)
            options.Rates.clear();
        // The manager keeps using the options through this pointer, so they are declared first and
        // outlive it.
        TMilogManager manager(&options);
        // The wages are read at this call, so the texts have to be set before it; a later change
        // would leave the case with the old wage.
        manager.LoadSettings();

        TRateRecord rate;
        rate.CountryName = c.country;
        rate.DriverName = QStringLiteral("Kowalski Jan");
        rate.StartTime = c.first;
        rate.EndTime = c.last;
        rate.WorkMinutes = c.work;
        rate.DriveMinutes = c.drive;
        rate.TimeRate = c.timeRate;
        rate.NightRate = c.nightRate;
        EXPECT_NEAR(manager.CalculateRate(rate), c.expected, 1e-3) << "rate row";

        // The same figures go in through the other record type, whose times are named EntryTime
        // and ExitTime, and must give the same cost.
        TDetailRec stay;
        stay.CountryName = c.country;
        stay.DriverName = QStringLiteral("Kowalski Jan");
        stay.EntryTime = c.first;
        stay.ExitTime = c.last;
        stay.WorkMinutes = c.work;
        stay.DriveMinutes = c.drive;
        stay.TimeRate = c.timeRate;
        stay.NightRate = c.nightRate;
        EXPECT_NEAR(manager.CalculateDetail(stay), c.expected, 1e-3) << "country stay";
    }
}

TEST(TMilogManager, RegistersTheFourProvidersInOrder)
{
    TMilogManager manager;
    // Stops the test on a wrong count, because the lines below dereference the providers without a
    // null check.
    ASSERT_EQ(manager.Count(), 4);
    EXPECT_EQ(manager.Provider(0)->Name(), QStringLiteral("Default"));
    EXPECT_EQ(manager.Provider(1)->Name(), QStringLiteral("Niemcy"));
    EXPECT_EQ(manager.Provider(2)->Name(), QStringLiteral("Norwegia"));
    EXPECT_EQ(manager.Provider(3)->Name(), QStringLiteral("Francja"));
    // The name alone would not show that the right rules stand behind it, so the class is checked
    // as well.
    EXPECT_NE(dynamic_cast<TGermanyMilogProvider *>(manager.Provider(1)), nullptr);
    EXPECT_NE(dynamic_cast<TNorwayMilogProvider *>(manager.Provider(2)), nullptr);
    EXPECT_NE(dynamic_cast<TFranceMilogProvider *>(manager.Provider(3)), nullptr);
    // The valid indexes are 0 to 3; one past the end and a negative one both give null instead of
    // failing.
    EXPECT_EQ(manager.Provider(4), nullptr);
    EXPECT_EQ(manager.Provider(-1), nullptr);

    // With the providers gone even a known country finds no rules, and the cost is 0 rather than
    // an error.
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0);
    TRateRecord rate;
    rate.CountryName = QStringLiteral("Niemcy");
    rate.WorkMinutes = 480;
    EXPECT_EQ(manager.CalculateRate(rate), 0);
}

// The wages are those of the last LoadSettings (what the options window last confirmed or
// restored); the exchange rate and "Tylko jazda" are read when the row is computed.
TEST(TMilogManager, WagesFromTheLastLoadExchangeRateLive)
{
    MilogFakeOptions options;
    TMilogManager manager(&options);
    TRateRecord rate;
    rate.CountryName = QStringLiteral("Francja");
    rate.WorkMinutes = 480;
    // Before the first LoadSettings the wage is 0, so 8.5 paid hours still cost nothing.
    EXPECT_NEAR(manager.CalculateRate(rate), 0, 1e-9) << "nothing loaded yet";

    manager.LoadSettings();
    EXPECT_NEAR(manager.CalculateRate(rate), 8.5 * 38.44, 1e-3);

    options.Texts[QStringLiteral("FraMinHourWageTextEdit")] = QStringLiteral("20");
    EXPECT_NEAR(manager.CalculateRate(rate), 8.5 * 38.44, 1e-3) << "an unconfirmed edit";
    // The new exchange rate counts at once while the wage stays at the loaded 9.61: 8.5 * 9.61 * 5
    // = 408.425.
    options.Rates[QStringLiteral("EUR")] = 5.0;
    EXPECT_NEAR(manager.CalculateRate(rate), 8.5 * 9.61 * 5, 1e-3);

    // Now the edited wage of 20 is taken over too, giving 8.5 * 20 * 5 = 850.
    manager.LoadSettings();
    EXPECT_NEAR(manager.CalculateRate(rate), 8.5 * 20 * 5, 1e-3);
}

TEST(TMilogProvider, ReadRateTakesCommaOrPointAndReadsOtherTextsAsZero)
{
    MilogFakeOptions options;
    // The base provider is used directly, without a manager, so it has to be given its options by
    // hand before ReadRate is called.
    TMilogProvider provider;
    provider.SetOptions(&options);
    const struct
    {
        const char *text;
        // Blanks around a number are dropped. A text that is not a number as a whole counts as 0,
        // so "1.2.3" does not yield 1.2.
        double value;
    } cases[] = {{"7.63", 7.63}, {"7,63", 7.63}, {" 10 ", 10}, {"", 0}, {"abc", 0}, {"1.2.3", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The control name is arbitrary: the fake looks up whatever key it is given, and each
        // round overwrites the same entry.
        options.Texts[QStringLiteral("X")] = QString::fromUtf8(c.text);
        EXPECT_DOUBLE_EQ(provider.ReadRate(QStringLiteral("X")), c.value);
    }
}
