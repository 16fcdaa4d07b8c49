// The driver details rows of the per-diem settlement: the formatted driver name, the stays cut at
// the changes of country inside the period, the details' distance rule, the working time, the
// valuation from the driver's per-diem rows (each matched once, the distance supplement running
// on across countries) and the download of one driver's details.
#include "costs/DietySzczegoly.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyReguly.h"
#include "costs/DietyRekordy.h"
#include "costs/Milog.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace velmo;

constexpr int kDszDriver = 7;
constexpr int kDszPoland = 36;
constexpr int kDszGermany = 13;
constexpr int kDszFrance = 5;

class DszFakeOptions : public TDietyOptions
{
public:
    QMap<QString, QString> Texts{
            {QStringLiteral("DrvLowDistEdit"), QStringLiteral("0.50")},
            {QStringLiteral("DrvDistEdit"), QStringLiteral("10000")},
            {QStringLiteral("DrvHighDistEdit"), QStringLiteral("0.60")},
            {QStringLiteral("PensionEdit"), QStringLiteral("2000")},
            {QStringLiteral("ConstChargeEdit"), QStringLiteral("150,50")},
            {QStringLiteral("WeekendValueEdit"), QStringLiteral("100")},
    };
    QSet<QString> Checked{QStringLiteral("TimeBaseChk")};

    QString OptionText(const QString &controlName) const override
    {
        return Texts.value(controlName);
    }
    bool OptionChecked(const QString &controlName) const override
    {
        return Checked.contains(controlName);
    }
    double ExchangeRate(const QString &) const override { return 1.0; }
    const TRate *CountryRate(const QString &) const override { return nullptr; }

    void Check(const char *name, bool on = true)
    {
        if (on)
            Checked.insert(QLatin1String(name));
        else
            Checked.remove(QLatin1String(name));
    }
};

// March 2024.
TDateTime dszAt(int day, int h, int m = 0)
{
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, m, 0, 0}, t);
    return t;
}

TRekZdarzenie dszEvent(std::int32_t sn, TDateTime t, int country, std::int32_t counter = 0)
{
    TRekZdarzenie e;
    e.UstawSN(sn);
    e.UstawCzas(t);
    e.UstawCKR(static_cast<std::uint8_t>(country));
    e.UstawLicznik2(counter);
    e.UstawId(1, kDszDriver);
    return e;
}

std::unique_ptr<TRateRecord> dszRate(int country, TDateTime start, TDateTime end, int metres,
                                     double timeRate = 0)
{
    auto r = std::make_unique<TRateRecord>();
    r->DriverId = kDszDriver;
    r->DriverName = QStringLiteral("Kowalski Jan");
    r->CountryNo = country;
    r->StartTime = start;
    r->EndTime = end;
    r->Distance = metres;
    r->TimeRate = timeRate;
    return r;
}

// The report's pieces the details read: options, rules (their supplement copies), rate rows.
struct DszReport
{
    DszFakeOptions options;
    TRateDataSource rates;
    std::unique_ptr<TPerDiemRules> rules;
    std::unique_ptr<TDriverDetails> details;

    DszReport() { Reset(); }
    // The rules take their copies of the tiers when they are made, as the report's do.
    void Reset()
    {
        rules = std::make_unique<TPerDiemRules>(&options);
        details = std::make_unique<TDriverDetails>(&options, *rules, rates);
        details->SetPeriod(dszAt(4, 0), dszAt(10, 23, 59));
    }
};

std::vector<TDetailRec *> dszPointers(std::vector<TDetailRec> &rows)
{
    std::vector<TDetailRec *> out;
    for (TDetailRec &r : rows)
        out.push_back(&r);
    return out;
}

} // namespace

TEST(DietySzczegoly, FormattedDriverName)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
            {"JanKowalski", "Jan Kowalski"},       // two parts written together
            {"Kowalski Jan T", "Kowalski Jan"},    // the bindings' " T" dropped
            {"  Kowalski Jan T ", "Kowalski Jan"}, // blanks around first
            {"JAN KOT", "JAN KOT"},                // a surname in capitals ending in T, whole
            {"KOT", "KOT"},
            {"Paweł Nowak", "Paweł Nowak"},  // a Polish small letter is a letter
            {"NowakŁukasz", "Nowak Łukasz"}, // a Polish capital starts the second part
            {"Nowak", "Nowak"},
            {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDetailsDriverName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
                << c.in;
}

TEST(DietySzczegoly, RowsAtCountryChangesInsideThePeriodOnly)
{
    DszReport r;
    std::vector<TRekZdarzenie> e{
            dszEvent(100, dszAt(3, 8), kDszGermany, 0),    // before the period
            dszEvent(100, dszAt(4, 6), kDszPoland, 1'000), // the period's first event
            dszEvent(100, dszAt(4, 12), kDszPoland, 300'000),
            dszEvent(100, dszAt(4, 14), kDszGermany, 400'000),   // into Germany
            dszEvent(100, dszAt(5, 9), kDszFrance, 900'000),     // into France
            dszEvent(100, dszAt(10, 20), kDszFrance, 1'500'000), // the period's last event
            dszEvent(100, dszAt(11, 7), kDszPoland, 1'600'000),  // after the period: no row
    };
    std::vector<TDetailRec> rows;
    r.details->BuildDetailRows(kDszDriver, QStringLiteral("Kowalski Jan"), e, rows);

    ASSERT_EQ(rows.size(), 3u);
    const struct
    {
        int country;
        const char *name;
        TDateTime entry, exit;
        int metres;
    } want[] = {
            {kDszPoland, "Polska", dszAt(4, 6), dszAt(4, 14), 399'000},
            {kDszGermany, "Niemcy", dszAt(4, 14), dszAt(5, 9), 500'000},
            // the last row exits at the period's last event, measured to the end of the list
            {kDszFrance, "Francja", dszAt(5, 9), dszAt(10, 20), 700'000},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].DriverId, kDszDriver);
        EXPECT_EQ(rows[i].DriverName, QStringLiteral("Kowalski Jan"));
        EXPECT_EQ(rows[i].CountryNo, want[i].country);
        EXPECT_EQ(rows[i].CountryName, QString::fromUtf8(want[i].name));
        EXPECT_EQ(rows[i].EntryTime, want[i].entry);
        EXPECT_EQ(rows[i].ExitTime, want[i].exit);
        EXPECT_EQ(rows[i].StayMinutes, TPerDiemRules::WholeMinutes(want[i].entry, want[i].exit));
        EXPECT_EQ(rows[i].Distance, want[i].metres);
    }
    // Germany to France: the exit of one is the entry of the next
    EXPECT_EQ(rows[1].ExitTime, rows[2].EntryTime);
}

TEST(DietySzczegoly, NoRowsWithoutEventsInThePeriod)
{
    DszReport r;
    std::vector<TDetailRec> rows;
    // the driver's last event lies before the period
    std::vector<TRekZdarzenie> before{dszEvent(100, dszAt(1, 8), kDszPoland),
                                      dszEvent(100, dszAt(2, 8), kDszGermany)};
    r.details->BuildDetailRows(kDszDriver, QString(), before, rows);
    // every event after it
    std::vector<TRekZdarzenie> after{dszEvent(100, dszAt(12, 8), kDszPoland)};
    r.details->BuildDetailRows(kDszDriver, QString(), after, rows);
    std::vector<TRekZdarzenie> none;
    r.details->BuildDetailRows(kDszDriver, QString(), none, rows);
    EXPECT_TRUE(rows.empty());
}

TEST(DietySzczegoly, DistanceRule)
{
    auto ev = [](std::int32_t sn, std::int32_t counter, bool jump = false, int gap = 0) {
        TRekZdarzenie e = dszEvent(sn, dszAt(5, 10), kDszPoland, counter);
        e.UstawFlage1(TRekZdarzenie::F1_SkokLicznika, jump);
        if (gap) {
            e.UstawFlage1(TRekZdarzenie::F1_Magnes, true);
            e.UstawDystansNaMagnesie(gap);
        }
        return e;
    };
    const struct
    {
        const char *what;
        std::vector<TRekZdarzenie> events;
        int plain;    // without the distance gaps
        int withGaps; // with "Doliczaj ubytki dystansu"
    } cases[] = {
            {"one vehicle", {ev(1, 1000), ev(1, 1500), ev(1, 4000)}, 3000, 3000},
            {"a leading separator starts nothing",
             {ev(-1, 50), ev(1, 1000), ev(1, 1200)},
             200,
             200},
            {"a counter jump is not driven",
             {ev(1, 1000), ev(1, 90'000, true), ev(1, 90'500)},
             500,
             500},
            {"another vehicle starts a new run",
             {ev(1, 1000), ev(2, 70'000), ev(2, 70'300)},
             300,
             300},
            {"a separator adds its step and ends the run",
             {ev(1, 1000), ev(1, 1400), ev(-1, 1600), ev(2, 9000), ev(2, 9100)},
             700,
             700},
            {"a mobile activity ends the run without a step",
             {ev(1, 1000), ev(1, 1400), ev(-2, 0), ev(1, 2000), ev(1, 2100)},
             500,
             500},
            {"gap amounts of vehicle events, not of their separator copies",
             {ev(1, 1000), ev(1, 1400, false, 250), ev(-1, 1400, false, 250)},
             400,
             650},
            {"never below 0", {ev(1, 5000), ev(1, 1000)}, 0, 0},
    };
    for (const auto &c : cases) {
        const int n = static_cast<int>(c.events.size());
        EXPECT_EQ(TDriverDetails::DetailDistance(c.events, 0, n - 1, false), c.plain) << c.what;
        EXPECT_EQ(TDriverDetails::DetailDistance(c.events, 0, n - 1, true), c.withGaps) << c.what;
    }
}

TEST(DietySzczegoly, WorkingAndDrivingMinutes)
{
    DszReport r;
    // the tachograph word with its valid bit and slot 1's activity code
    auto ev = [](int h, int m, int s, int state) {
        TRekZdarzenie e = dszEvent(100, dszAt(5, h, m) + s / 86400.0, kDszGermany);
        e.zapisz(TRekZdarzenie::kOffsetIdSpecjalny,
                 static_cast<std::int32_t>((1u << 24) | (static_cast<std::uint32_t>(state) << 16)));
        return e;
    };
    // 90 minutes of driving, 30 of work, a rest, 30 seconds of work, then rest
    std::vector<TRekZdarzenie> e{ev(8, 0, 0, 3), ev(9, 30, 0, 2), ev(10, 0, 0, 0), ev(10, 30, 0, 2),
                                 ev(10, 30, 30, 0)};
    std::vector<TDetailRec> rows;
    r.details->BuildDetailRows(kDszDriver, QString(), e, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].WorkMinutes, 120); // 5400 + 1800 + 30 seconds, whole minutes
    EXPECT_EQ(rows[0].DriveMinutes, 90); // driving and the work shorter than a minute
}

TEST(DietySzczegoly, DistanceSupplementRunsOnFromGermanyToFrance)
{
    DszReport r;
    r.options.Check("DistChk");
    r.Reset();
    // 6000 km in Germany, then 6000 km in France: the threshold of 10000 km falls in France
    r.rates.AddRate(dszRate(kDszGermany, dszAt(4, 14), dszAt(6, 9), 6'000'400));
    r.rates.AddRate(dszRate(kDszFrance, dszAt(6, 9), dszAt(9, 20), 6'000'700));
    std::vector<TDetailRec> rows(2);
    rows[0].CountryNo = kDszGermany;
    rows[0].EntryTime = dszAt(4, 14);
    rows[0].ExitTime = dszAt(6, 9);
    rows[1].CountryNo = kDszFrance;
    rows[1].EntryTime = dszAt(6, 9);
    rows[1].ExitTime = dszAt(9, 20);
    r.details->CalculateDetailAmounts(kDszDriver, dszPointers(rows));

    EXPECT_DOUBLE_EQ(rows[0].AllowanceTotal, 6000 * 0.50);
    // France continues at 6000 km: 4000 km below the threshold, 2000 above
    EXPECT_DOUBLE_EQ(rows[1].AllowanceTotal, 4000 * 0.50 + 2000 * 0.60);
    // together what the whole distance pays
    EXPECT_DOUBLE_EQ(rows[0].AllowanceTotal + rows[1].AllowanceTotal,
                     r.rules->DistanceRate(12'000, 0));
    EXPECT_DOUBLE_EQ(rows[1].RowTotal, rows[1].AllowanceTotal);
}

TEST(DietySzczegoly, DistanceSupplementBands)
{
    DszReport r;
    const struct
    {
        std::int64_t a, b;
        double want;
    } cases[] = {
            {0, 9'999, 9'999 * 0.50},                    // wholly below
            {0, 10'000, 10'000 * 0.50},                  // reaching the threshold
            {10'000, 500, 500 * 0.60},                   // starting at it
            {10'001, 500, 500 * 0.60},                   // wholly above
            {9'000, 3'000, 1'000 * 0.50 + 2'000 * 0.60}, // across it
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(r.details->DistanceSupplement(c.a, c.b, 0), c.want) << c.a << "+" << c.b;
    EXPECT_EQ(r.details->DistanceSupplement(0, 100, 3), 0.0); // no tiers for other kinds
}

TEST(DietySzczegoly, StayMatchedToItsRateRowOnce)
{
    DszReport r;
    r.rates.AddRate(dszRate(kDszGermany, dszAt(5, 10), dszAt(5, 10), 0, 80.0));
    // another driver's row and a row of another country at the same times do not match
    auto other = dszRate(kDszGermany, dszAt(5, 10), dszAt(5, 10), 0, 999.0);
    other->DriverId = kDszDriver + 1;
    r.rates.AddRate(std::move(other));
    r.rates.AddRate(dszRate(kDszFrance, dszAt(5, 10), dszAt(5, 10), 0, 555.0));

    std::vector<TDetailRec> rows(3);
    for (TDetailRec &d : rows) {
        d.CountryNo = kDszGermany;
        d.EntryTime = dszAt(5, 10);
        d.ExitTime = dszAt(5, 10);
    }
    rows[2].ExitTime = dszAt(5, 11); // a different exit: no match
    r.details->CalculateDetailAmounts(kDszDriver, dszPointers(rows));
    EXPECT_DOUBLE_EQ(rows[0].TimeRate, 80.0);
    EXPECT_DOUBLE_EQ(rows[0].AllowanceTotal, 80.0);
    for (int i : {1, 2}) {
        EXPECT_EQ(rows[i].TimeRate, 0.0) << i;
        EXPECT_EQ(rows[i].AllowanceTotal, 0.0) << i;
        EXPECT_EQ(rows[i].RowTotal, 0.0) << i;
    }
}

namespace {

// A cost that shows what the row held when it was asked.
class DszProbeProvider : public TMilogProvider
{
public:
    double CalculateDetail(const TDetailRec &rec) override { return rec.TimeRate + rec.NightRate; }
};

} // namespace

TEST(DietySzczegoly, AmountsOfAMatchedRow)
{
    DszReport r;
    auto rate = dszRate(kDszGermany, dszAt(5, 10), dszAt(6, 10), 0, 196.0);
    rate->NightRate = 150.0;
    rate->ActivityAmount = 40.0;
    rate->NightRideBonus = 12.0;
    rate->PlRate = 30.0;
    rate->PlNight = 45.0;
    rate->WeekendFlag = 1;
    rate->WeekendShare = 0.33;
    r.rates.AddRate(std::move(rate));
    TMilogManager milog;
    milog.Clear(); // the country providers of the program out, the probe in their place
    milog.Register<DszProbeProvider>(QStringLiteral("Default"));
    r.details->SetMilog(&milog);

    const struct
    {
        std::vector<const char *> on;
        double allowances;
        double extCosts;
    } cases[] = {
            {{"TimeBaseChk"}, 196.0, 0},
            {{}, 0, 0},
            {{"TimeBaseChk", "ActivitiesChk", "NightRideChk"}, 196.0 + 40 + 12, 0},
            {{"timeInPLChk"}, 30.0, 0},
            {{"timeInPLChk", "NightInPLChk"}, 75.0, 0},
            {{"NightInPLChk"}, 0, 0}, // the domestic lodging only with the domestic per diem
            {{"WeekendChk"}, 100.0, 0},
            {{"ExtCostsChk"}, 0, 196.0 + 150.0},
    };
    for (const auto &c : cases) {
        r.options.Checked.clear();
        for (const char *name : c.on)
            r.options.Check(name);
        r.Reset();
        r.details->SetMilog(&milog);
        std::vector<TDetailRec> rows(1);
        rows[0].CountryNo = kDszGermany;
        rows[0].CountryName = QStringLiteral("Niemcy");
        rows[0].EntryTime = dszAt(5, 10);
        rows[0].ExitTime = dszAt(6, 10);
        rows[0].ExtraAmount = 5;
        rows[0].ExtraText = QStringLiteral("x");
        r.details->CalculateDetailAmounts(kDszDriver, dszPointers(rows));
        std::string what;
        for (const char *name : c.on)
            what += std::string(name) + ' ';
        EXPECT_DOUBLE_EQ(rows[0].AllowanceTotal, c.allowances) << what;
        EXPECT_DOUBLE_EQ(rows[0].NightRate, 150.0) << what;
        EXPECT_DOUBLE_EQ(rows[0].ExtCosts, c.extCosts) << what;
        EXPECT_DOUBLE_EQ(rows[0].RowTotal, c.allowances + 150.0 + c.extCosts) << what;
        EXPECT_EQ(rows[0].ExtraAmount, 0.0);
        EXPECT_TRUE(rows[0].ExtraText.isEmpty());
    }
}

TEST(DietySzczegoly, PensionAndChargesPartInEveryRow)
{
    DszReport r;
    r.options.Check("PensionChk");
    r.options.Check("ConstChargeChk");
    std::vector<TDetailRec> rows(2);
    rows[1].CountryNo = kDszFrance;
    r.details->CalculateDetailAmounts(kDszDriver, dszPointers(rows));
    for (const TDetailRec &d : rows) {
        EXPECT_DOUBLE_EQ(d.PensionCharges, 2000 - 150.50);
        EXPECT_EQ(d.RowTotal, 0.0); // the part is counted once, by the page's footer
    }
    r.options.Check("PensionChk", false);
    EXPECT_DOUBLE_EQ(r.details->PensionCharges(kDszDriver), -150.50);
}

TEST(DietySzczegoly, FillDetailsReplacesTheRows)
{
    DszReport r;
    TDetailsDataSource source;
    std::vector<TRekZdarzenie> e{dszEvent(100, dszAt(4, 6), kDszPoland, 0),
                                 dszEvent(100, dszAt(4, 14), kDszGermany, 400'000),
                                 dszEvent(100, dszAt(5, 9), kDszGermany, 900'000)};
    r.rates.AddRate(dszRate(kDszGermany, dszAt(4, 14), dszAt(5, 9), 500'000, 120.0));
    r.details->FillDetails(kDszDriver, QStringLiteral("Kowalski Jan"), e, source);
    ASSERT_EQ(source.Count(), 2);
    EXPECT_EQ(source.Detail(1)->CountryName, QStringLiteral("Niemcy"));
    EXPECT_DOUBLE_EQ(source.Detail(1)->AllowanceTotal, 120.0);

    std::vector<TRekZdarzenie> poland{dszEvent(100, dszAt(6, 6), kDszPoland, 0),
                                      dszEvent(100, dszAt(6, 9), kDszPoland, 100)};
    r.details->FillDetails(kDszDriver, QStringLiteral("Kowalski Jan"), poland, source);
    ASSERT_EQ(source.Count(), 1);
    EXPECT_EQ(source.Detail(0)->CountryNo, kDszPoland);
}

TEST(DietySzczegoly, DownloadOfOneDriver)
{
    const TDriverDetailsDownload d
            = TDriverDetailsDownload::Of({310, 0, 205, 310}, dszAt(4, 15, 30), dszAt(10, 8));
    EXPECT_EQ(d.Vehicles, QByteArray("310,205"));
    EXPECT_EQ(d.FirstDay, dayNumber(dszAt(4, 0)));
    EXPECT_EQ(d.LastDay, dayNumber(dszAt(10, 0)));
    EXPECT_EQ(d.Start, dszAt(4, 0));
    EXPECT_EQ(TPerDiemRules::WholeMinutes(dszAt(10, 23, 59), d.End), 0);
    EXPECT_EQ(TDriverDetailsDownload::Caption(), QStringLiteral("Raport diet - Szczegóły"));

    // without a queue (or without a vehicle) the completion comes at once
    int done = 0;
    d.Queue(nullptr, [&done] { ++done; });
    TDriverDetailsDownload::Of({}, dszAt(4, 0), dszAt(5, 0)).Queue(nullptr, [&done] { ++done; });
    EXPECT_EQ(done, 2);
}
