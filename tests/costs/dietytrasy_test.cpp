// Driver journeys of the per-diem settlement on hand-made event lists: the rows and routes cut
// from the countries of the events, the measures of a row, the weekend records, and the driver's
// list gathered from the cached day files of his vehicles.
#include "costs/DietyTrasy.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Zdarzenie.h"
#include "costs/Diety.h"
#include "costs/DietyMobilne.h"
#include "costs/DietyReguly.h"
#include "events/EV_Odczyt.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace velmo;

constexpr std::int32_t kDtrDriver = 7;
constexpr std::int32_t kDtrOther = 9;
constexpr int kDtrPL = 36, kDtrDE = 13, kDtrFR = 5;

// Options held in memory, so a test changes a setting by editing Texts or Checked before the call
// that reads it. A name that is not in Texts reads as an empty string. No country has a rate of
// its own, which leaves the foreign rows the average of 41 EUR, worth 164 at the exchange rate of
// 4.
class DtrOptions : public TDietyOptions
{
public:
    QMap<QString, QString> Texts{
            {QStringLiteral("AvgRateEdit"), QStringLiteral("41")},
            {QStringLiteral("AvgRateCbx"), QStringLiteral("EUR")},
            {QStringLiteral("WeekendValueEdit"), QStringLiteral("150")},
            {QStringLiteral("WeekendValueCbx"), QStringLiteral("PLN")},
    };
    QSet<QString> Checked{QStringLiteral("TimeBaseChk"), QStringLiteral("mobileAppInfoChk")};

    QString OptionText(const QString &n) const override { return Texts.value(n); }
    bool OptionChecked(const QString &n) const override { return Checked.contains(n); }
    double ExchangeRate(const QString &c) const override { return c == u"EUR" ? 4.0 : 1.0; }
    const TRate *CountryRate(const QString &) const override { return nullptr; }
};

// March 2024: the 4th is a Monday, the 9th a Saturday.
TDateTime dtrAt(int day, int h, int m = 0)
{
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, day, h, m, 0, 0}, t);
    return t;
}

TRekZdarzenie dtrEv(std::int32_t sn, TDateTime t, int country, std::int32_t id1 = kDtrDriver,
                    std::int32_t id2 = 0)
{
    TRekZdarzenie e;
    e.UstawSN(sn);
    e.UstawCzas(t);
    e.UstawCKR(static_cast<std::uint8_t>(country));
    e.UstawId(1, id1);
    e.UstawId(2, id2);
    return e;
}

// The tachograph word with the slot's activity code valid.
std::int32_t dtrTacho(int slot, int code)
{
    // Each slot has three bits, from bit 16 for slot 1 and from bit 19 for slot 2, below the
    // validity bit 24. Code 3 gives 0x01030000 in slot 1 and 0x01180000 in slot 2. A code above 7
    // would spill out of its field.
    return static_cast<std::int32_t>((1u << 24) | (std::uint32_t(code) << (slot == 1 ? 16 : 19)));
}

// Owns what the settlement works on; after a build the results are read from rates, times and
// routes. The journeys object is the last member, so it is destroyed before the sources it was
// given. The faked services hold this object's address, so a harness must stay where it was
// created.
struct DtrHarness
{
    QTemporaryDir tables;
    DtrOptions options;
    TPerDiemRules rules{&options};
    TRateDataSource rates;
    TTimeDataSource times;
    TRouteInfoList routes;
    std::vector<TOCacheDanychB::TPozycjaKTCH> bindings;
    QMap<std::int32_t, std::vector<TRekZdarzenie>> days; // by SN
    std::unique_ptr<TDriverJourneys> journeys;

    DtrHarness()
    {
        QDir().mkpath(tablesFolder());
        journeys = std::make_unique<TDriverJourneys>(&options, rules, rates, times, routes,
                                                     fakeServices(), tablesFolder());
        journeys->SetPeriod(dtrAt(4, 0), dtrAt(10, 23, 59));
        // One activity has a price. The negative amount for any other name means that the activity
        // is not counted at all. Case is ignored, so "Załadunek" in an event finds the lower-case
        // name here.
        journeys->SetActivityAmount([](const QString &name) {
            return name.compare(QStringLiteral("załadunek"), Qt::CaseInsensitive) == 0 ? 40.0
                                                                                       : -1.0;
        });
    }

    TDriverJourneyServices fakeServices()
    {
        TDriverJourneyServices s;
        // Reads the bindings at the time of the call, so a test may fill them after the harness is
        // built. The driver is ignored, which gives two drivers of one test the same vehicles.
        s.DriverVehicles = [this](std::int32_t, std::vector<TOCacheDanychB::TPozycjaKTCH> &l) {
            l.insert(l.end(), bindings.begin(), bindings.end());
        };
        s.VehicleSN = [](std::int32_t id) {
            return 100 + id;
        };
        s.VehicleNameOfSN = [](std::int32_t sn) {
            return QStringLiteral("V%1").arg(sn);
        };
        s.DriverName = [](std::int32_t id) {
            return QStringLiteral("Kierowca:%1").arg(id);
        };
        // The day range is ignored and a vehicle without an entry gives an empty list, so cutting
        // to the period is left to the code under test.
        s.ReadDays = [this](std::int32_t sn, std::int64_t, std::int64_t) {
            return days.value(sn);
        };
        return s;
    }

    void build(std::vector<TRekZdarzenie> events)
    {
        journeys->BuildRateRows(kDtrDriver, 0, events, QStringLiteral("Kowalski Jan"));
    }
    const TRateRecord &row(int i) const { return *rates.Rate(i); }
    QString tablesFolder() const { return tables.path() + QStringLiteral("/BazyXML/"); }
};

} // namespace

TEST(TDriverJourneys, CountryChangesCutRowsAndRoutes)
{
    // A row lasts from the first event of a country to the first event of the next one. In the
    // third case the events at 08, 09, 11 and 12 o'clock open rows; the step from Germany to
    // France stays in route 0, and the return at 12:00 starts route 1.
    struct Case
    {
        const char *name;
        std::vector<int> countries; // one event per hour from Monday 08:00
        std::vector<int> rowCountries;
        std::vector<int> rowRoutes;
        int routeEntries;
    };
    const std::vector<Case> cases = {
            {"in Poland all period", {kDtrPL, kDtrPL, kDtrPL}, {kDtrPL}, {0}, 1},
            {"abroad at the start", {kDtrDE, kDtrDE, kDtrPL, kDtrPL}, {kDtrDE, kDtrPL}, {0, 1}, 2},
            {"Poland, Germany, France, Poland",
             {kDtrPL, kDtrDE, kDtrDE, kDtrFR, kDtrPL, kDtrPL},
             {kDtrPL, kDtrDE, kDtrFR, kDtrPL},
             {0, 0, 0, 1},
             2},
            {"country 0 opens a route", {kDtrPL, 0, kDtrPL}, {kDtrPL, 0, kDtrPL}, {0, 0, 1}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DtrHarness h;
        std::vector<TRekZdarzenie> events;
        for (std::size_t k = 0; k < c.countries.size(); ++k)
            events.push_back(dtrEv(100, dtrAt(4, 8 + int(k)), c.countries[k]));
        h.build(events);
        ASSERT_EQ(h.rates.Count(), int(c.rowCountries.size()));
        EXPECT_EQ(h.times.Count(), h.rates.Count());
        for (int i = 0; i < h.rates.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(h.row(i).CountryNo, c.rowCountries[std::size_t(i)]);
            EXPECT_EQ(h.row(i).RouteNo, c.rowRoutes[std::size_t(i)]);
            EXPECT_EQ(h.row(i).Abroad, c.rowCountries[std::size_t(i)] != kDtrPL ? 1 : 0);
            EXPECT_EQ(h.row(i).DriverName, QStringLiteral("Kowalski Jan"));
            if (i > 0) {
                EXPECT_EQ(h.row(i).StartTime, h.row(i - 1).EndTime) << "rows follow each other";
            }
        }
        EXPECT_EQ(h.row(0).StartTime, dtrAt(4, 8));
        EXPECT_EQ(h.row(h.rates.Count() - 1).EndTime, events.back().Czas());
        ASSERT_EQ(h.routes.Count(), c.routeEntries);
        for (int r = 0; r < h.routes.Count(); ++r) {
            EXPECT_EQ(h.routes.Item(r).RouteNo, r);
            EXPECT_EQ(h.routes.Item(r).DriverId, kDtrDriver);
            EXPECT_EQ(h.routes.Item(r).TargetCountry, -1);
        }
    }
}

TEST(TDriverJourneys, RouteTextsRunFromDepartureToReturn)
{
    // Departure means the first crossing out of Poland: the route runs from 10:15 on the 4th, not
    // from the first event at 08:00, and ends with the first Polish event on the 6th at 17:40. The
    // Polish row before the crossing belongs to the same route and must carry the same text.
    DtrHarness h;
    h.build({dtrEv(100, dtrAt(4, 8), kDtrPL), dtrEv(100, dtrAt(4, 10, 15), kDtrDE),
             dtrEv(100, dtrAt(5, 9), kDtrFR), dtrEv(100, dtrAt(6, 17, 40), kDtrPL),
             dtrEv(100, dtrAt(6, 20), kDtrPL)});
    ASSERT_EQ(h.rates.Count(), 4);
    const QString route0 = QStringLiteral("Trasa 2024-03-04 10:15 - 2024-03-06 17:40");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.row(i).RouteText, route0) << i;
        EXPECT_EQ(h.row(i).RouteStart, dtrAt(4, 10, 15)) << i;
    }
    // the last Polish row opens route 1, which lasts to the end of the period's events
    EXPECT_EQ(h.row(3).RouteText, QStringLiteral("Trasa 2024-03-06 20:00 - 2024-03-06 20:00"));
    EXPECT_EQ(h.row(1).CountryName, QStringLiteral("Niemcy"));
    EXPECT_EQ(h.row(2).CountryName, QStringLiteral("Francja"));
    // valued on the way: the foreign rows at the average rate, the domestic day in Poland
    EXPECT_GT(h.row(1).TimeRate, 0);
    // Travel days are counted in steps of 24 hours from the route's start at 10:15, not from
    // midnight or the row's start. Row 2 runs from 09:00 on the 5th to 17:40 on the 6th: 75
    // minutes finish the first travel day, one full day follows and 445 minutes remain. The two
    // short parts give 0.33 each, so the sum is 1.66.
    EXPECT_DOUBLE_EQ(h.row(1).Coeff, 1.0) << "22 h 45 min inside the first travel day";
    EXPECT_DOUBLE_EQ(h.row(2).Coeff, 1.66) << "75 min, a travel day, 445 min";
    EXPECT_DOUBLE_EQ(h.row(0).PlRate, 0) << "2 h 15 min in Poland";
    EXPECT_DOUBLE_EQ(h.row(1).PlRate, 0) << "abroad";
}

TEST(TDriverJourneys, NoEventInThePeriodGivesNoRows)
{
    // The period runs from the 4th at 00:00 to the 10th at 23:59. The first two cases miss it by
    // one and two minutes. The third lies inside, but a single event spans no time, and a row
    // needs a start and an end.
    struct Case
    {
        const char *name;
        std::vector<TDateTime> times;
    };
    const std::vector<Case> cases = {
            {"the last event before the start", {dtrAt(1, 8), dtrAt(2, 8), dtrAt(3, 23, 59)}},
            {"every event after the end", {dtrAt(11, 0, 1), dtrAt(11, 8)}},
            {"a single event", {dtrAt(5, 8)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DtrHarness h;
        std::vector<TRekZdarzenie> events;
        for (TDateTime t : c.times)
            events.push_back(dtrEv(100, t, kDtrDE));
        h.build(events);
        EXPECT_EQ(h.rates.Count(), 0);
        EXPECT_EQ(h.routes.Count(), 0);
    }
}

TEST(TDriverJourneys, RowMeasuresStayInsideThePeriod)
{
    DtrHarness h;
    h.journeys->SetPeriod(dtrAt(4, 8), dtrAt(4, 12));
    auto drive = [](TRekZdarzenie e, std::int32_t odo, bool driving, const char *period = "") {
        e.UstawLicznik2(odo);
        e.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        e.UstawNazwaOkresu(period);
        return e;
    };
    std::vector<TRekZdarzenie> events = {
            drive(dtrEv(100, dtrAt(4, 7), kDtrPL), 0, true, "NOC"), // before the period
            drive(dtrEv(100, dtrAt(4, 8), kDtrPL), 1000, true, "NOC"),
            drive(dtrEv(100, dtrAt(4, 8, 30), kDtrPL), 6000, true, "NOC"),
            drive(dtrEv(100, dtrAt(4, 9), kDtrPL), 9000, true),
            drive(dtrEv(-1, dtrAt(4, 9, 10), kDtrPL), 9500, false), // a separator
            drive(dtrEv(100, dtrAt(4, 9, 20), kDtrPL), 9800, false),
            drive(dtrEv(200, dtrAt(4, 9, 30), kDtrPL), 50000, false),
            drive(dtrEv(200, dtrAt(4, 10), kDtrPL), 52000, false),
            drive(dtrEv(-2, dtrAt(4, 10, 10), kDtrPL), 0, false), // a mobile activity
            drive(dtrEv(200, dtrAt(4, 10, 20), kDtrPL), 52500, false),
            drive(dtrEv(200, dtrAt(4, 11), kDtrPL), 53000, false),
            drive(dtrEv(200, dtrAt(4, 13), kDtrPL), 90000, false), // after the period
    };
    // Index 3 is the event of 09:00. Its jump flag takes the 3000 between 6000 and 9000 out of the
    // distance, and the 700 of the third counter come in instead.
    events[3].UstawFlage1(TRekZdarzenie::F1_SkokLicznika, true); // 6000 -> 9000 not driven
    events[3].UstawFlage1(TRekZdarzenie::F1_Magnes, true);
    events[3].UstawLicznik3(700); // driven without the odometer signal
    h.build(events);
    ASSERT_EQ(h.rates.Count(), 1);
    const TRateRecord &r = h.row(0);
    // 5000 + 700 + 800 (over the separator) + 2000 + 500 (after the activity's new run) + 0
    EXPECT_EQ(r.Distance, 5000 + 700 + 800 + 2000 + 500);
    // An interval belongs to the period name of the event that opens it, here 08:00 to 08:30 and
    // 08:30 to 09:00.
    EXPECT_EQ(r.NightMinutes, 60) << "08:00 to 09:00 in NOC; 07:00 lies before the period";
    EXPECT_EQ(r.Vehicles, QStringLiteral("V100 V200 "));
    // Both are inclusive indexes into the list as it was passed, so the event before the period
    // still takes index 0. The row ends at event 10 at 11:00, not at the period's end at 12:00.
    EXPECT_EQ(r.FirstEvent, 1);
    EXPECT_EQ(r.LastEvent, 10);
    EXPECT_EQ(r.StartTime, dtrAt(4, 8));
    EXPECT_EQ(r.EndTime, dtrAt(4, 11));
}

TEST(TDriverJourneys, MobileActivityInsertsACountryChange)
{
    DtrHarness h;
    // The vehicle itself shows Germany first at 12:00. The report of 10:00 has to win, or two
    // foreign hours would be settled as domestic.
    TRekZdarzenie report = dtrEv(kMobileActivityEventSN, dtrAt(4, 10), kDtrDE);
    h.build({dtrEv(100, dtrAt(4, 8), kDtrPL), dtrEv(100, dtrAt(4, 9), kDtrPL), report,
             dtrEv(100, dtrAt(4, 12), kDtrDE), dtrEv(100, dtrAt(4, 14), kDtrDE)});
    ASSERT_EQ(h.rates.Count(), 2);
    EXPECT_EQ(h.row(0).EndTime, dtrAt(4, 10));
    EXPECT_EQ(h.row(1).CountryNo, kDtrDE);
    EXPECT_EQ(h.row(1).StartTime, dtrAt(4, 10));
    EXPECT_EQ(h.row(1).RouteStart, dtrAt(4, 10));
    EXPECT_EQ(h.row(1).Vehicles, QStringLiteral("V100 ")) << "the report names no vehicle";
}

TEST(TDriverJourneys, PaidActivities)
{
    // Pay needs the coded flag, a non-zero activity number and a name with a price; each of the
    // last three cases lacks one of these. The expected amount is the driver's own share: 40
    // alone, 40 / 2 = 20 when slot 2 holds a second driver.
    struct Case
    {
        const char *name;
        bool coded;
        std::int32_t code;
        const char *text;
        std::int32_t id2;
        int count;
        double amount;
    };
    const std::vector<Case> cases = {
            {"a driver alone", true, 5, "Załadunek", 0, 1, 40},
            {"a crew of two halves it", true, 5, "Załadunek", kDtrOther, 1, 20},
            {"an unknown name", true, 5, "Tankowanie", 0, 0, 0},
            {"not a coded event", false, 5, "Załadunek", 0, 0, 0},
            {"no activity number", true, 0, "Załadunek", 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DtrHarness h;
        TRekZdarzenie a = dtrEv(100, dtrAt(4, 9), kDtrPL, kDtrDriver, c.id2);
        a.UstawFlage1(TRekZdarzenie::F1_Kodowane, c.coded);
        a.UstawKodZdarzenia(c.code);
        // Event texts are Cp1250 bytes, while the literal is UTF-8. Without the conversion the "ł"
        // would not match the priced name.
        a.UstawTekstZdarzenia(toCp1250(QString::fromUtf8(c.text)));
        h.build({dtrEv(100, dtrAt(4, 8), kDtrPL), a, dtrEv(100, dtrAt(4, 10), kDtrPL)});
        ASSERT_EQ(h.rates.Count(), 1);
        EXPECT_EQ(h.row(0).ActivityCount, c.count);
        EXPECT_DOUBLE_EQ(h.row(0).ActivityAmount, c.amount);
    }
}

TEST(TDriverJourneys, ActivityAtACountryChangeIsPaidOnce)
{
    DtrHarness h;
    // This event is the last of the Polish row and the first of the German one. Counting both ends
    // of each row would pay it twice.
    TRekZdarzenie a = dtrEv(100, dtrAt(4, 9), kDtrDE);
    a.UstawFlage1(TRekZdarzenie::F1_Kodowane, true);
    a.UstawKodZdarzenia(5);
    a.UstawTekstZdarzenia(toCp1250(QStringLiteral("Załadunek")));
    h.build({dtrEv(100, dtrAt(4, 8), kDtrPL), a, dtrEv(100, dtrAt(4, 10), kDtrDE)});
    ASSERT_EQ(h.rates.Count(), 2);
    EXPECT_EQ(h.row(0).ActivityCount, 0);
    EXPECT_EQ(h.row(1).ActivityCount, 1) << "in the row of the event's country";
}

TEST(TDriverJourneys, WorkingAndDrivingMinutes)
{
    // A code holds until the next event, so the last one lasts no time. Codes 3, 3, 2, 0 give 30 +
    // 30 minutes of driving and 30 of other work, hence 90 and 60: driving is working time as
    // well.
    struct Case
    {
        const char *name;
        int slot;
        std::vector<int> codes; // one event every 30 minutes from 08:00
        int work, drive;
    };
    const std::vector<Case> cases = {
            {"slot 1 drives an hour, works half an hour", 1, {3, 3, 2, 0}, 90, 60},
            {"slot 2 reads its own bits", 2, {3, 3, 2, 0}, 90, 60},
            {"unknown states inside a drive do not break it", 1, {3, 6, 7, 3, 0}, 120, 120},
            {"availability works but does not drive", 1, {1, 0}, 30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DtrHarness h;
        std::vector<TRekZdarzenie> events;
        for (std::size_t k = 0; k < c.codes.size(); ++k) {
            TRekZdarzenie e = c.slot == 1 ? dtrEv(100, dtrAt(4, 8) + double(k) / 48, kDtrPL)
                                          : dtrEv(100, dtrAt(4, 8) + double(k) / 48, kDtrPL,
                                                  kDtrOther, kDtrDriver);
            // the other slot holds a contradicting state, which must not be read
            const int other = c.codes[k] == 3 ? 0 : 3;
            // Subtracting from 3 turns slot 1 into 2 and 2 into 1. Reading the wrong slot in the
            // first case would find 0, 0, 3, 3 and report 30 driving minutes instead of 60.
            e.UstawIdSpecjalny(dtrTacho(c.slot, c.codes[k]) | (dtrTacho(3 - c.slot, other)));
            events.push_back(e);
        }
        h.build(events);
        ASSERT_EQ(h.rates.Count(), 1);
        EXPECT_EQ(h.row(0).WorkMinutes, c.work);
        EXPECT_EQ(h.row(0).DriveMinutes, c.drive);
    }
}

TEST(TDriverJourneys, WeekendRecords)
{
    DtrHarness h;
    auto ev = [](TDateTime t, bool driving) {
        TRekZdarzenie e = dtrEv(100, t, kDtrPL);
        e.UstawFlage1(TRekZdarzenie::F1_Jazda, driving);
        return e;
    };
    // The flag holds until the next event. The stretch which begins on Friday lasts until Saturday
    // 10:00, yet none of it is expected in Saturday's record, which counts 10:00 to 18:00.
    const std::vector<TRekZdarzenie> events = {
            ev(dtrAt(8, 20), true),                               // Friday: no weekend day
            ev(dtrAt(9, 10), true),                               // Saturday: 8 h of driving
            ev(dtrAt(9, 18), false),      ev(dtrAt(10, 8), true), // Sunday: 7 h 55 min
            ev(dtrAt(10, 15, 55), false),
    };
    h.journeys->BuildWeekendRecords(kDtrDriver, events);
    ASSERT_EQ(h.rates.WeekendCount(), 2);
    EXPECT_EQ(h.rates.Weekend(0).Day, double(dayNumber(dtrAt(9, 0))));
    EXPECT_NEAR(h.rates.Weekend(0).DriveTime, 8.0 / 24, 1e-9);
    EXPECT_DOUBLE_EQ(h.rates.Weekend(0).Amount, 150);
    EXPECT_EQ(h.rates.Weekend(1).Day, double(dayNumber(dtrAt(10, 0))));
    EXPECT_NEAR(h.rates.Weekend(1).DriveTime, (7 * 60 + 55) / 1440.0, 1e-9);
    // Five minutes short of 8 hours earn nothing, while the full 8 hours earn the whole 150. The
    // record is still kept for its driving time.
    EXPECT_DOUBLE_EQ(h.rates.Weekend(1).Amount, 0);
    EXPECT_DOUBLE_EQ(h.rates.WeekendSum(kDtrDriver), 150);
}

// The driver's list from the day files of his vehicles: the bindings before the start's day left
// out, the vehicles in id order, the presence fenced by separators, and the stable sort keeping
// each separator beside the event of equal time it copies.
TEST(TDriverJourneys, GatherDriverEventsFromTheDayCache)
{
    velmo::test::TempProgramFolder dir;
    TOEV_Odczyt reader;
    DtrHarness h;
    TDriverJourneyServices s = h.fakeServices();
    s.ReadDays = TDriverJourneyServices::Program(reader).ReadDays;
    // The services go in through the constructor, so the object has to be made anew. It has none
    // of the settings given to the first one, which is why the period is set again.
    h.journeys = std::make_unique<TDriverJourneys>(&h.options, h.rules, h.rates, h.times, h.routes,
                                                   s, h.tablesFolder());
    h.journeys->SetPeriod(dtrAt(4, 0), dtrAt(5, 23, 59));

    // vehicle 1 (SN 101): the driver from 08:00 to 09:00, another one at 10:00
    ASSERT_TRUE(
            reader.ZapiszDoCache(101,
                                 {dtrEv(101, dtrAt(4, 8), kDtrPL), dtrEv(101, dtrAt(4, 9), kDtrPL),
                                  dtrEv(101, dtrAt(4, 10), kDtrPL, kDtrOther)},
                                 dayNumber(dtrAt(4, 0)), dayNumber(dtrAt(5, 0))));
    // vehicle 2 (SN 102): the driver from 10:00, the time the other one took vehicle 1
    ASSERT_TRUE(reader.ZapiszDoCache(
            102, {dtrEv(102, dtrAt(4, 10), kDtrDE), dtrEv(102, dtrAt(5, 11), kDtrDE)},
            dayNumber(dtrAt(4, 0)), dayNumber(dtrAt(5, 0))));
    // vehicle 3 (SN 103): bound only before the start, never read
    ASSERT_TRUE(reader.ZapiszDoCache(103, {dtrEv(103, dtrAt(4, 12), kDtrFR)},
                                     dayNumber(dtrAt(4, 0)), dayNumber(dtrAt(5, 0))));
    // Listed out of id order. The date does not cut the start of a vehicle's events: vehicle 2 is
    // bound with the 5th, and its event of the 4th at 10:00 is still expected. A date before the
    // period's first day drops the vehicle, so no 103 may appear.
    h.bindings = {{2, QStringLiteral("2024-03-05")},
                  {3, QStringLiteral("2024-03-03")},
                  {1, QStringLiteral("2024-03-04")}};

    std::vector<TRekZdarzenie> list;
    h.journeys->GatherDriverEvents(kDtrDriver, list, false);
    std::vector<std::int32_t> sns;
    for (const TRekZdarzenie &e : list)
        sns.push_back(e.SN());
    // Vehicle 1 gives two events and a separator where the other driver takes over at 10:00.
    // Vehicle 2 begins at 10:00 too and has to stay behind that separator. Its own closing one
    // stands at the end, though nobody follows.
    EXPECT_EQ(sns, (std::vector<std::int32_t>{101, 101, -1, 102, 102, -1}));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[2].Czas(), dtrAt(4, 10)) << "the separator copies the other driver's event";
    EXPECT_EQ(list[2].Id(1), kDtrOther);

    h.build(list);
    ASSERT_EQ(h.rates.Count(), 2);
    // The event that opens Germany also closes the Polish row, so its vehicle is named in both.
    EXPECT_EQ(h.row(0).Vehicles, QStringLiteral("V101 V102 ")) << "up to the event opening Germany";
    EXPECT_EQ(h.row(1).Vehicles, QStringLiteral("V102 "));
    EXPECT_EQ(h.row(1).StartTime, dtrAt(4, 10));
}

// The whole computation: the drivers table's name and kind (the name cache's for a driver it
// lacks), the mobile report merged into the driver's list, each list handed to the details once.
TEST(TDriverJourneys, ComputeDriversWithTheDriversTableAndTheMobileReports)
{
    DtrHarness h;
    {
        TOBXML_Kierowcy t(nullptr, h.tablesFolder());
        auto r = t.NowyRekord();
        r->I_ID = kDtrDriver;
        // The mobile report names the driver by this number and not by his id, so it is the link
        // between them.
        r->XID = 501;
        r->S_NZ = QStringLiteral("Jan");
        r->S_NW = QStringLiteral("Kowalski");
        r->I_TK = 1;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    TMobileAppServices ms;
    ms.DriverNameOfXid = [](std::int32_t) {
        return QString();
    };
    TMobileAppDataSource mobile(ms, h.tablesFolder());
    // The moment is written in pairs of digits from year to seconds: 2024-03-04 09:30:00, which
    // falls between two events of the vehicle. The country comes by name and has to end up as the
    // number the events use.
    mobile.ParseAnswer({"<AKTK>", "\t<XID>501</XID>", "\t<DATA>240304093000</DATA>",
                        "\t<AKTYW>Granica</AKTYW>", "\t<KR>Niemcy</KR>", "</AKTK>"});
    ASSERT_EQ(mobile.Count(), 1);
    h.journeys->SetMobileSource(&mobile);

    h.bindings = {{1, QStringLiteral("2024-03-04")}};
    h.days[101] = {dtrEv(101, dtrAt(4, 8), kDtrPL), dtrEv(101, dtrAt(4, 9), kDtrPL),
                   dtrEv(101, dtrAt(4, 10), kDtrDE, kDtrDriver, kDtrOther),
                   dtrEv(101, dtrAt(4, 11), kDtrDE, kDtrOther, kDtrDriver)};
    std::vector<std::pair<std::int32_t, std::size_t>> handed;
    int cleared = 0;
    // The first function receives each driver's list. The second empties the details and has to
    // run once for the whole computation, not once a driver, or the first driver's details would
    // be lost.
    h.journeys->SetDetailsHandler(
            [&](std::int32_t id, std::span<TRekZdarzenie> events) {
                handed.emplace_back(id, events.size());
            },
            [&] { ++cleared; });
    std::vector<int> steps;
    h.journeys->ComputeDrivers({kDtrDriver, kDtrOther}, [&](int done, int total) {
        steps.push_back(done);
        EXPECT_EQ(total, 2);
    });
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], (std::pair<std::int32_t, std::size_t>{kDtrDriver, 6u}))
            << "four events, the report and the closing separator";
    EXPECT_EQ(handed[1], (std::pair<std::int32_t, std::size_t>{kDtrOther, 3u}));

    // The first driver has a Polish row up to 09:30 and a German one, the second a German one.
    // Rows stand in the order the drivers were asked for.
    ASSERT_EQ(h.rates.Count(), 3);
    EXPECT_EQ(h.rates.Rate(0)->DriverName, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(h.rates.Rate(0)->DriverKind, 1);
    EXPECT_EQ(h.rates.Rate(0)->EndTime, dtrAt(4, 9, 30)) << "the report crosses the border";
    EXPECT_EQ(h.rates.Rate(1)->CountryNo, kDtrDE);
    EXPECT_EQ(h.rates.Rate(2)->DriverName, QStringLiteral("Kierowca:9"));
    EXPECT_EQ(h.rates.Rate(2)->DriverKind, 0);
    EXPECT_EQ(h.routes.Count(), 2);

    // without the option the report stays out of the list
    h.options.Checked.remove(QStringLiteral("mobileAppInfoChk"));
    std::vector<TRekZdarzenie> list;
    h.journeys->GatherDriverEvents(kDtrDriver, list);
    EXPECT_EQ(list.size(), 5u);
}

// A driver who changes vehicles every hour, each time at the moment another driver takes the one
// he leaves: the separator closing each vehicle has the time of the next vehicle's first event
// and stays before it, so every presence keeps its fence.
TEST(TDriverJourneys, StableSortKeepsSeparatorsBesideTheirEvents)
{
    DtrHarness h;
    // Twenty vehicles make sixty entries. A short list could come out right from an unstable sort
    // by chance.
    constexpr int kVehicles = 20;
    std::vector<std::int32_t> expected;
    for (int v = 1; v <= kVehicles; ++v) {
        // Bindings go in from vehicle 20 down to 1, so the order of the result cannot come from
        // them.
        h.bindings.push_back({kVehicles + 1 - v, QStringLiteral("2024-03-04")});
        const TDateTime t = dtrAt(4, 2) + double(v) / 24;
        h.days[100 + v] = {dtrEv(100 + v, t, kDtrPL), dtrEv(100 + v, t + 1.0 / 48, kDtrPL),
                           dtrEv(100 + v, t + 1.0 / 24, kDtrPL, kDtrOther)};
        expected.insert(expected.end(), {100 + v, 100 + v, -1});
    }
    std::vector<TRekZdarzenie> list;
    h.journeys->GatherDriverEvents(kDtrDriver, list, false);
    std::vector<std::int32_t> sns;
    for (const TRekZdarzenie &e : list)
        sns.push_back(e.SN());
    EXPECT_EQ(sns, expected);
}
