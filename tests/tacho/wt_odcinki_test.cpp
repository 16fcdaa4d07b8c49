// The newer report's activity intervals, summary rows and chart points, as the generator builds
// them from collected events.
#include "WtGenTestowe.h"

#include "reporting/workingtime/EV_RTar_Opcje.h"

#include <gtest/gtest.h>

namespace {

using namespace wtgentest;
using czptest::Ev;
using czptest::kKierowca;
using czptest::opisy;
using R = TRekOpcjeRTar;

// Runs the generator's interval step over collected events (day 3 by default).
struct Intervals : Rig
{
    // A reference to the generator that Rig hands out. Tests change its dates and times through it
    // before they call run().
    TWT_ReportGeneratorEV &g;
    Intervals(int d1 = 3, int d2 = 3)
        : g(individual(d1, d2))
    {
        // The neutral setting for the tests: with both minimums at 0 even an interval of 45 s
        // stays in the result, and a break keeps its own kind instead of becoming a rest. A test
        // that needs a filter sets its option after construction.
        number(R::MinT, 0);
        number(R::MinPrzerwa, 0);
        option(R::PrzerwaJakOdp, false);
    }
    // The events go straight into the generator, so only the interval step is tested, without
    // collecting days or choosing vehicles. The result is one text per interval, with its kind,
    // start and end.
    QStringList run(std::vector<TRekZdarzenie> events)
    {
        g.Events() = std::move(events);
        g.BuildIntervals();
        return opisy(g.Intervals);
    }
};

TEST(WtGenIntervals, TheNewerReportsEdgeCases)
{
    struct Case
    {
        const char *name;
        // May be empty, which leaves the basic setting. It has to run before the events are
        // processed, since it changes options and dates. With We4SluzbPryw on, the 08:00 stretch
        // without the input is of kind 3 and the ones with it are of kind 2, and the record at
        // 10:00 with rest activity becomes a drive kind as well.
        std::function<void(Intervals &)> set;
        std::vector<TRekZdarzenie> events;
        // Each text is the kind, then day/time of the start and of the end. Kind 1 is a break, 2 a
        // drive, 3 a private drive, 4 a rest and 6 work.
        QStringList expected;
    };
    // The leading rest from 00:00 to the first record appears in each result. The limits are
    // tested from both sides: 45 s of work becomes a drive but remains a separate interval, while
    // 60 s stays work, and a gap of 119 s leaves a hole between two drives while 120 s is filled
    // with a break.
    const Case cases[] = {
            {"45 s of work between two drives is a drive",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).czyn(2),
                             Ev(5, at(3, 9, 0, 45)), Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "2 3/09:00:00 3/09:00:45",
              "2 3/09:00:45 3/10:00:00"}},
            {"60 s of work stays work",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).czyn(2),
                             Ev(5, at(3, 9, 1, 0)), Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "6 3/09:00:00 3/09:01:00",
              "2 3/09:01:00 3/10:00:00"}},
            {"a gap of 1 min 59 s gives no break",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).sep(),
                             Ev(5, at(3, 9, 1, 59)), Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "2 3/09:01:59 3/10:00:00"}},
            {"a gap of 2 min gives a break",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).sep(), Ev(5, at(3, 9, 2)),
                             Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "1 3/09:00:00 3/09:02:00",
              "2 3/09:02:00 3/10:00:00"}},
            {"a stretch ends at a change of calendar day",
             [](Intervals &x) { x.g.DateTo += 1; },
             czptest::lista({Ev(5, at(3, 23, 0)), Ev(5, at(4, 0, 30)), Ev(5, at(4, 1, 0)).sep()}),
             {"4 3/00:00:00 3/23:00:00", "2 3/23:00:00 4/00:30:00", "2 4/00:30:00 4/01:00:00"}},
            {"the driver in word 2 takes slot 2's activity",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)).ids(777, kKierowca).czyn(3, 0),
                             Ev(5, at(3, 9, 0)).ids(777, kKierowca).czyn(3, 2),
                             Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "4 3/08:00:00 3/09:00:00", "6 3/09:00:00 3/10:00:00"}},
            {"without the driver in words 1 and 2 the activity is unknown (a drive)",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)).ids(777, 778).czyn(0, 0),
                             Ev(5, at(3, 9, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00"}},
            {"records before the start are skipped; one starting at the end is kept",
             [](Intervals &x) {
                 // Times are fractions of a day. The 07:00 record is before the start and is
                 // skipped, so the leading rest reaches 08:30. The rest that begins exactly at
                 // 12:00 is kept and runs to 13:00, past the end time, and the work from 13:00 is
                 // no longer taken.
                 x.g.TimeFrom = 8.0 / 24;
                 x.g.TimeTo = 12.0 / 24;
             },
             czptest::lista({Ev(5, at(3, 7, 0)), Ev(5, at(3, 8, 30)).czyn(2),
                             Ev(5, at(3, 12, 0)).czyn(0), Ev(5, at(3, 13, 0)).czyn(2),
                             Ev(5, at(3, 14, 0)).czyn(3), Ev(5, at(3, 15, 0)).sep()}),
             {"4 3/00:00:00 3/08:30:00", "6 3/08:30:00 3/12:00:00", "4 3/12:00:00 3/13:00:00"}},
            {"an interval still open after the last record is dropped",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).czyn(0)}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "4 3/09:00:00 3/09:00:00"}},
            {"the leading rest starts at 00:00 also with a start time of 08:00",
             [](Intervals &x) { x.g.TimeFrom = 8.0 / 24; },
             czptest::lista({Ev(5, at(3, 9, 0)), Ev(5, at(3, 10, 0)).sep()}),
             {"4 3/00:00:00 3/09:00:00", "2 3/09:00:00 3/10:00:00"}},
            {"a rest over three days is split with the breaks as rests",
             [](Intervals &x) {
                 // The gap from 22:00 on day 3 to 06:00 on day 5 becomes kind 4 instead of 1. It
                 // is cut at each midnight: one part ends at 23:59:59 and the next starts at
                 // 00:00:00, which gives three rests. The period has to be widened to day 5 for
                 // this.
                 x.option(R::PrzerwaJakOdp, true);
                 x.g.DateTo += 2;
             },
             czptest::lista({Ev(5, at(3, 21, 0)), Ev(5, at(3, 22, 0)).sep(), Ev(5, at(5, 6, 0)),
                             Ev(5, at(5, 7, 0)).sep()}),
             {"4 3/00:00:00 3/21:00:00", "2 3/21:00:00 3/22:00:00", "4 3/22:00:00 3/23:59:59",
              "4 4/00:00:00 4/23:59:59", "4 5/00:00:00 5/06:00:00", "2 5/06:00:00 5/07:00:00"}},
            {"input 4 splits only with the distinction",
             {},
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).we(8),
                             Ev(5, at(3, 10, 0)).czyn(0).we(8), Ev(5, at(3, 11, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/10:00:00", "4 3/10:00:00 3/11:00:00"}},
            {"with the distinction every interval is a drive kind",
             [](Intervals &x) { x.option(R::We4SluzbPryw, true); },
             czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).we(8),
                             Ev(5, at(3, 10, 0)).czyn(0).we(8), Ev(5, at(3, 11, 0)).sep()}),
             {"4 3/00:00:00 3/08:00:00", "3 3/08:00:00 3/09:00:00", "2 3/09:00:00 3/10:00:00",
              "2 3/10:00:00 3/11:00:00"}},
    };
    for (const Case &c : cases) {
        // A new rig for each case keeps the options and dates set by one case out of the next.
        Intervals x;
        if (c.set)
            c.set(x);
        EXPECT_EQ(j(x.run(c.events)), j(c.expected)) << c.name;
    }
}

TEST(WtGenIntervals, MinuteCountingRoundsUpButNotAt2359)
{
    struct Case
    {
        // Started minutes are counted in full, so 10:15:01 becomes 10:16 and 10:59:30 moves on to
        // 11:00. At 23:59:30 the same step would reach the next day, so the time drops to 23:59.
        // Half a second past the minute does not count as started.
        TDateTime in;
        const char *out;
    } cases[] = {{at(3, 10, 15, 1), "2025-03-12 10:16:00.000"},
                 {at(3, 10, 59, 30), "2025-03-12 11:00:00.000"},
                 {at(3, 23, 59, 30), "2025-03-12 23:59:00.000"},
                 {at(3, 10, 15, 0, 500), "2025-03-12 10:15:00.000"}};
    for (const Case &c : cases) {
        Intervals x;
        x.option(R::NaliczanieMinutowe, true);
        // The separator one second later closes the interval. Interval 0 is the leading rest, so
        // the rounded start is read from interval 1.
        x.run(czptest::lista({Ev(5, c.in), Ev(5, c.in + 1.0 / 86400).sep()}));
        ASSERT_EQ(x.g.Intervals.size(), 2u);
        EXPECT_EQ(czptest::tekst(x.g.Intervals[1].Poczatek), QString::fromLatin1(c.out));
    }
}

TEST(WtGenIntervals, TheLeadingRestTakesTheRestColourAndTheFirstVehicle)
{
    Intervals x;
    // The drive is expected to keep 0xFFFFFF, which shows that this colour goes to the rest and
    // not to the other intervals.
    x.g.RestColour = 0x3366CC;
    x.run(czptest::lista({Ev(5, at(3, 9, 0)).km(10), Ev(5, at(3, 10, 0)).km(20).sep()}));
    ASSERT_EQ(x.g.Intervals.size(), 2u);
    const TWT_IntervalRecord &rest = x.g.Intervals[0];
    EXPECT_EQ(rest.Kolor, 0x3366CC);
    // No record covers the leading rest, so it borrows the serial and name of the first event that
    // follows. Its distance stays zero although that event already has an odometer value.
    EXPECT_EQ(rest.SN, 5);
    EXPECT_EQ(rest.NazwaPojazdu, QStringLiteral("P5"));
    EXPECT_EQ(rest.Dystans, (czas_pracy::Dystanse{0, 0, 0}));
    EXPECT_EQ(x.g.Intervals[1].Kolor, 0xFFFFFF);
}

TEST(WtGenIntervals, ADriveUnderThreeKilometresHasNoFuelFigures)
{
    // The limit itself belongs to the upper side: 2.9 km has no figures, 3.0 km has them.
    for (double km : {2.9, 3.0}) {
        Intervals x;
        x.run(czptest::lista({Ev(5, at(3, 9, 0)).km(100).paliwo(50, 1000),
                              Ev(5, at(3, 10, 0)).km(100 + km).paliwo(49, 1100).sep()}));
        const TWT_IntervalRecord &d = x.g.Intervals[1];
        // The value -1 means that there is no figure. Both sides are conditions, so one line
        // checks that -1 is present below the limit and absent at it.
        EXPECT_EQ(d.Zuzycie == -1, km < 3) << km;
        EXPECT_EQ(d.VSrednia == -1, km < 3) << km;
        EXPECT_EQ(d.SrednieZuzycie == -1, km < 3) << km;
        // The CAN counter goes from 1000 to 1100 in both rounds and gives 10.0 even for 2.9 km.
        EXPECT_DOUBLE_EQ(d.ZuzycieCan, 10.0) << "CAN fuel used is computed always";
    }
}

TEST(WtGenIntervals, TheMinimumActivityFilterJoinsTheBreaksAroundARemovedInterval)
{
    // With a minimum of 5, work of 5 min 59 s is removed and work of 6 min stays, so whole minutes
    // are compared and 5 of them are not enough. After the removal the breaks 09:00 to 09:10 and
    // 09:15:59 to 09:25:59 become one, which also covers the time of the removed work.
    struct Case
    {
        int minutes, seconds;
        QStringList expected;
    } cases[]
            = {{5,
                59,
                {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "1 3/09:00:00 3/09:25:59",
                 "2 3/09:25:59 3/10:00:00"}},
               {6,
                0,
                {"4 3/00:00:00 3/08:00:00", "2 3/08:00:00 3/09:00:00", "1 3/09:00:00 3/09:10:00",
                 "6 3/09:10:00 3/09:16:00", "1 3/09:16:00 3/09:26:00", "2 3/09:26:00 3/10:00:00"}}};
    for (const Case &c : cases) {
        Intervals x;
        // This test goes through the complete Generate call, so it puts its records under vehicle
        // 5 and assigns that vehicle to the driver instead of handing events to run().
        x.assign(kKierowca, 5);
        x.number(R::MinT, 5);
        // Minutes and seconds become a fraction of a day: 5 min 59 s is 359 / 86400.
        const TDateTime workEnd = at(3, 9, 10) + (c.minutes * 60 + c.seconds) / 86400.0;
        x.days.bySn[5] = czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).sep()});
        x.days.bySn[5].push_back(Ev(5, at(3, 9, 10)).czyn(2).r);
        x.days.bySn[5].push_back(Ev(5, workEnd).czyn(2).sep().r);
        x.days.bySn[5].push_back(Ev(5, workEnd + 10 / 1440.0).r);
        x.days.bySn[5].push_back(Ev(5, at(3, 10, 0)).sep().r);
        // The vehicles are refreshed after the assignment and the data are in place and before
        // Generate is called.
        x.g.RefreshVehicles();
        x.g.Generate();
        EXPECT_EQ(j(opisy(x.g.Intervals)), j(c.expected)) << c.minutes;
    }
}

// --- summaries and chart points ---------------------------------------------------------------

struct Summaries : Intervals
{
    using Intervals::Intervals;
    // nth counts from zero among the rows of one kind. It goes down only when the kind matches,
    // because && skips the second test otherwise, so row(kind, 2) passes over two matches and
    // returns the third. With too few rows the result is nullptr. The pointer leads into the
    // generator's list and must not be kept over another build().
    const TWT_SummaryRow *row(int kind, int nth = 0) const
    {
        for (const TWT_SummaryRow &r : g.Summaries)
            if (r.Rodzaj == kind && nth-- == 0)
                return &r;
        return nullptr;
    }
    int count(int kind) const
    {
        return static_cast<int>(
                std::count_if(g.Summaries.begin(), g.Summaries.end(),
                              [&](const TWT_SummaryRow &r) { return r.Rodzaj == kind; }));
    }
    // The summaries are built from the intervals, so run() has to come first.
    void build(std::vector<TRekZdarzenie> events)
    {
        run(std::move(events));
        g.BuildSummaries();
    }
};

constexpr double kSec = 1.0 / 86400;

TEST(WtGenSummaries, AWeekWithActivityOnlyOnWednesday)
{
    for (bool onlyActive : {false, true}) {
        Summaries x(1, 7); // Monday .. Sunday
        x.option(R::TylkoDniAktywne, onlyActive);
        x.build(czptest::lista({Ev(5, at(3, 8, 0)).km(0), Ev(5, at(3, 10, 0)).km(150).sep()}));
        EXPECT_EQ(x.count(TRekEkranPods::Dzien), onlyActive ? 1 : 7);
        EXPECT_EQ(x.count(TRekEkranPods::Tydzien), 1);
        EXPECT_EQ(x.count(TRekEkranPods::Okres), 1);
        EXPECT_EQ(x.count(TRekEkranPods::Pojazd), 1);
        // With empty days left out Wednesday is the first day row, otherwise the third after
        // Monday and Tuesday.
        const TWT_SummaryRow *wed = x.row(TRekEkranPods::Dzien, onlyActive ? 0 : 2);
        ASSERT_TRUE(wed);
        EXPECT_EQ(velmo::dayNumber(wed->Data), velmo::dayNumber(at(3, 0, 0)));
        // Distances are in metres: 150 km in the second counter gives 150000. Driven in two hours,
        // this is the 75 km/h expected of the week.
        EXPECT_EQ(wed->Dystans[1], 150000);
        if (!onlyActive) {
            EXPECT_EQ(x.row(TRekEkranPods::Dzien, 0)->TP1, 12);
            EXPECT_DOUBLE_EQ(x.row(TRekEkranPods::Dzien, 0)->Przerwa, 0.0) << "no break share";
        }
        // the week row: only the driving minutes give its average speed, 75 km/h
        EXPECT_EQ(x.row(TRekEkranPods::Tydzien)->VSrednia, 75);
    }
}

TEST(WtGenSummaries, ADriveOverMidnightAndTheLeadingRest)
{
    Summaries x(1, 7); // Monday to Sunday
    x.build(czptest::lista({Ev(5, at(3, 20, 0)).czyn(0), Ev(5, at(3, 23, 30)),
                            Ev(5, at(4, 0, 30)).czyn(0), Ev(5, at(4, 6, 0)).sep()}));
    const TWT_SummaryRow *mon = x.row(TRekEkranPods::Dzien, 0);
    const TWT_SummaryRow *wed = x.row(TRekEkranPods::Dzien, 2);
    const TWT_SummaryRow *thu = x.row(TRekEkranPods::Dzien, 3);
    // The rows are read through pointers from here on, so a missing one has to end the test at
    // once.
    ASSERT_TRUE(mon && wed && thu);
    // the drive from 23:30 ends at the first record of the next day (00:30): up to 23:59:59 on
    // Wednesday, the rest of it past the day
    EXPECT_NEAR(wed->Jazda, (29 * 60 + 59) * kSec, 1e-9);
    // The day ends at 23:59:59, so 1799 s belong to Wednesday and the other 1801 s of the hour are
    // kept in a separate field of the same row. Thursday gets none of this drive.
    EXPECT_NEAR(wed->JazdaPoDobie, (30 * 60 + 1) * kSec, 1e-9);
    EXPECT_DOUBLE_EQ(thu->Jazda, 0.0);
    ASSERT_TRUE(x.row(TRekEkranPods::Tydzien));
    // The week and the period take both parts together: 1799 + 1801 = 3600 s.
    EXPECT_NEAR(x.row(TRekEkranPods::Tydzien)->Jazda, 3600 * kSec, 1e-9);
    EXPECT_NEAR(x.row(TRekEkranPods::Okres)->Jazda, 3600 * kSec, 1e-9);
    // the leading rest from Monday 00:00 counts on Monday up to 23:59:59 only
    EXPECT_NEAR(mon->Odpoczynek, 86399 * kSec, 1e-9);
    // Wednesday has only the rest from 20:00 to 23:30. The leading rest that covers the day up to
    // 20:00 was already credited to Monday, where it began.
    EXPECT_NEAR(wed->Odpoczynek, 3.5 / 24, 1e-9);
    EXPECT_NEAR(thu->Odpoczynek, 5.5 / 24, 1e-9);
}

TEST(WtGenSummaries, ARestFrom20To06CountsOnlyUpToTheEndOfItsDay)
{
    Summaries x(3, 4);
    // one rest stretch: the record at 06:00 of day 4 closes it (a separator)
    x.build(czptest::lista(
            {Ev(5, at(3, 19, 0)), Ev(5, at(3, 20, 0)).czyn(0), Ev(5, at(4, 6, 0)).sep()}));
    // The sum is the leading rest of 19 hours plus 20:00 to 23:59:59.
    EXPECT_NEAR(x.row(TRekEkranPods::Dzien, 0)->Odpoczynek,
                19.0 / 24 + (3 * 3600 + 59 * 60 + 59) * kSec, 1e-9);
    // The six hours after midnight are not passed on to day 4, because a rest counts on the day it
    // starts.
    EXPECT_DOUBLE_EQ(x.row(TRekEkranPods::Dzien, 1)->Odpoczynek, 0.0);
}

TEST(WtGenSummaries, WeekRowsOutsideThePeriodAreRemoved)
{
    struct Case
    {
        int d1, d2, weeks;
    } cases[] = {{1, 3, 0},   // Monday .. Wednesday: the week ends after the period
                 {4, 11, 1},  // Thursday .. next Thursday: dated by its first activity, Thursday
                              // 08:00, + 6 days is within; the second week's is not
                 {4, 9, 0},   // Thursday .. next Tuesday: Thursday + 6 is after it
                 {1, 10, 1}}; // Monday .. next Tuesday: one whole week
    for (const Case &c : cases) {
        Summaries x(c.d1, c.d2);
        // The only activity is one hour on the first day. It dates the first week's row, and that
        // row stays when its date plus six days is still within the period: from day 4 this is day
        // 10, inside 4..11 but outside 4..9.
        x.build(czptest::lista({Ev(5, at(c.d1, 8, 0)), Ev(5, at(c.d1, 9, 0)).sep()}));
        EXPECT_EQ(x.count(TRekEkranPods::Tydzien), c.weeks) << c.d1 << ".." << c.d2;
    }
}

TEST(WtGenSummaries, FuelOnlyFromTheDrivesOfThreeKilometresOrMore)
{
    Summaries x;
    // three drives of 10 km, 2 km and 10 km, each closed by its own separator
    x.build(czptest::lista(
            {Ev(5, at(3, 8, 0)).km(0).paliwo(100), Ev(5, at(3, 9, 0)).km(10).paliwo(90).sep(),
             Ev(5, at(3, 9, 5)).km(10).paliwo(90), Ev(5, at(3, 9, 15)).km(12).paliwo(85).sep(),
             Ev(5, at(3, 9, 20)).km(12).paliwo(85), Ev(5, at(3, 10, 20)).km(22).paliwo(80).sep()}));
    // The drives use 10, 5 and 5. The middle one covers only 2 km and is left out, so the day
    // shows 10 + 5 = 15 and not 20.
    EXPECT_DOUBLE_EQ(x.row(TRekEkranPods::Dzien)->Zuzycie, 15.0);
}

TEST(WtGenCharts, PointsPerDayPartAndTheClosingRest)
{
    struct Case
    {
        const char *name;
        TWT_IntervalList intervals;
        TWT_ChartPointList expected;
    };
    // Fills only the kind and the two times, which is all the expected points depend on.
    auto iv = [](int kind, TDateTime a, TDateTime b) {
        TWT_IntervalRecord r;
        r.Rodzaj = kind;
        r.Poczatek = a;
        r.Koniec = b;
        return r;
    };
    // A point names its day by the whole number of the date, so the expected days are cut to
    // midnight in the same way.
    const double d1 = std::floor(at(1, 0, 0)), d3 = std::floor(at(3, 0, 0));
    // A point holds the day, the kind and two minutes of that day: 22:00 is 1320, 17:45 is 1065
    // and the day closes at 1439. A rest over several days gives points for its first and last day
    // only, none for day 2. After the last interval a rest is added up to 1439, as from 120 on day
    // 3.
    const Case cases[] = {
            {"a rest from 22:00 on day 1 to 02:00 on day 3",
             {iv(WT_Rest, at(1, 22, 0), at(3, 2, 0))},
             {{d1, 4, 1320, 1439}, {d3, 4, 0, 120}, {d3, 4, 120, 1439}}},
            {"a break is drawn as rest; the last interval ends at 17:45",
             {iv(WT_Drive, at(1, 8, 0), at(1, 9, 0)), iv(WT_Break, at(1, 9, 0), at(1, 10, 0)),
              iv(WT_Work, at(1, 10, 0), at(1, 17, 45))},
             {{d1, 2, 480, 540}, {d1, 4, 540, 600}, {d1, 6, 600, 1065}, {d1, 4, 1065, 1439}}},
            {"no intervals, no points", {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WT_ChartPoints(c.intervals), c.expected) << c.name;
}

} // namespace
