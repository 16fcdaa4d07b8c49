// The working-time report generator: the candidate vehicles, the queued download, the collected
// events, the run's order and its failure path, the group run.
#include "WtGenTestowe.h"

#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tables/BXML_Kierowcy.h"

#include <gtest/gtest.h>

namespace {

using namespace wtgentest;
using czptest::Ev;
using czptest::kKierowca;
using R = TRekOpcjeRTar;

// Writes each record as serial number and minute, such as "5@10:00", so a whole event list can be
// compared as text. A separator shows up as -1. The cut of five characters from position 11 takes
// hours and minutes out of a date-and-time text, so records that differ only in seconds look the
// same here.
QStringList sequence(const std::vector<TRekZdarzenie> &l)
{
    QStringList out;
    for (const TRekZdarzenie &r : l)
        out << QStringLiteral("%1@%2").arg(r.SN()).arg(czptest::tekst(r.Czas()).mid(11, 5));
    return out;
}

// The distinction flag changes kind 2 from "Jazda" to "Jazda służbowa" and leaves kind 1 as it is.
// Kinds 0 and 7 lie outside the named ones and must give an empty text.
TEST(WtGenGenerator, ActivityNamesByKindAndTheDistinction)
{
    struct Case
    {
        int kind;
        bool distinction;
        const char *name;
    } cases[] = {{1, false, "Przerwa"},
                 {1, true, "Przerwa"},
                 {2, false, "Jazda"},
                 {2, true, "Jazda służbowa"},
                 {3, true, "Jazda prywatna"},
                 {4, false, "Odpoczynek"},
                 {5, false, "Dyspozycyjność"},
                 {6, false, "Praca"},
                 {0, false, ""},
                 {7, true, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(WT_ActivityName(c.kind, c.distinction), QString::fromUtf8(c.name)) << c.kind;
    // The table's entry 0 is "Brak" while the function returns an empty text for kind 0, so the
    // one can't simply be replaced by the other.
    EXPECT_EQ(kWT_ActivityNames[0], QStringLiteral("Brak"));
}

// The drivers go in unsorted as 10, 30, 20 and must come out as 30, 20, 10, each keeping its
// second value. The candidates follow that new order: driver 30's vehicles 1 and 2 first, then
// driver 10's vehicle 1.
TEST(WtGenGenerator, RefreshVehiclesSortsDriversLargestFirstAndKeepsGroupRepeats)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.make();
    g.GroupMode = 1;
    g.Drivers() = {{10, 1}, {30, 1}, {20, 2}};
    rig.assign(10, 1);
    rig.assign(30, 1);
    rig.assign(30, 2);
    g.RefreshVehicles();
    EXPECT_EQ(g.Drivers(), (TWT_DriverList{{30, 1}, {20, 2}, {10, 1}}));
    ASSERT_EQ(g.Vehicles().size(), 3u); // vehicle 1 twice: no merging across drivers
    EXPECT_EQ(g.Vehicles()[0].IdPojazdu, 1001);
    EXPECT_EQ(g.Vehicles()[1].IdPojazdu, 1002);
    EXPECT_EQ(g.Vehicles()[2].IdPojazdu, 1001);
    // Driver 20 has no vehicle but still counts, and in the group mode this gap does not lead to a
    // question to the server.
    EXPECT_EQ(g.DriverCount(), 3);
    EXPECT_TRUE(rig.serverCalls.empty());
}

TEST(WtGenGenerator, TheServerIsAskedOnlyWithoutAssignedVehicles)
{
    struct Case
    {
        const char *name;
        bool assigned;
        int status;
        std::vector<std::int32_t> ids; // the candidates' vehicle ids
    } cases[] = {
            {"assigned", true, 200, {1001}},
            {"found", false, 200, {1007, 1009}},
            {"refused", false, 500, {}},
    };
    for (const Case &c : cases) {
        Rig rig;
        TWT_ReportGeneratorEV &g = rig.individual(3, 5);
        if (c.assigned)
            rig.assign(kKierowca, 1);
        rig.serverStatus = c.status;
        // The middle line has no serial number and must be skipped, which leaves serials 7 and 9,
        // that is vehicle ids 1007 and 1009.
        rig.serverLines = {"<SN>7</SN><NR>WX 1</NR>", "<X>1</X>", "<SN>9</SN>"};
        g.RefreshVehicles();
        std::vector<std::int32_t> ids;
        for (const TRekPojazdKierowcy &v : g.Vehicles())
            ids.push_back(v.IdPojazdu);
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(rig.serverCalls.size(), c.assigned ? 0u : 1u) << c.name;
        if (!c.assigned) {
            const auto &[id, od, do_] = rig.serverCalls[0];
            EXPECT_EQ(id, QByteArray::number(kKierowca));
            // The server is asked for a period one day wider on each side: for 12 to 14 March that
            // means 11 to 15 March.
            EXPECT_EQ(od, g.DateFrom - 1);
            EXPECT_EQ(do_, g.DateTo + 1);
            EXPECT_EQ(rig.cursorDepth, 0);
            // Two calls with the depth back at 0 mean the cursor was set once and restored once.
            // This is checked for the refused answer too, so an error status must not leave the
            // busy cursor on.
            EXPECT_EQ(rig.cursorCalls, 2);
        }
        if (c.status == 200 && !c.assigned) {
            EXPECT_EQ(g.Vehicles()[0].Data, QStringLiteral("2025-03-20")) << "dated today";
        }
    }
}

TEST(WtGenGenerator, GenerateQueuesTheRequestListOnQueueOne)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 5);
    // The period starts at 08:00, yet vehicle 5 dated 2025-03-12 stays in the list: a candidate is
    // compared with the start by its day, not by the hour.
    g.TimeFrom = 8.0 / 24;
    rig.assign(kKierowca, 4, QStringLiteral("2025-03-11")); // before the start (2025-03-12)
    rig.assign(kKierowca, 5, QStringLiteral("2025-03-12"));
    rig.assign(kKierowca, 6, QStringLiteral("2025-03-14"));
    rig.assign(kKierowca, 5, QStringLiteral("2025-03-13")); // the same vehicle again
    g.RefreshVehicles();
    g.Recompute = 1;
    // The fake queue now holds the callback instead of running it inside Generate, so the test can
    // look at the request before the run completes.
    rig.queue->immediate = false;
    g.Generate();
    ASSERT_EQ(rig.queue->calls.size(), 1u);
    const FakeQueue::Call &c = rig.queue->calls[0];
    // Of the serials 4, 5, 6 and 5, the first is dropped for its date and the repeated 5 is sent
    // once.
    EXPECT_EQ(c.vehicles, QByteArray("5,6"));
    // The download reaches two days beyond the period on both sides, here 10 to 16 March.
    EXPECT_EQ(c.from, velmo::dayNumber(g.DateFrom) - 2);
    EXPECT_EQ(c.to, velmo::dayNumber(g.DateTo) + 2);
    EXPECT_TRUE(c.recompute);
    EXPECT_EQ(c.caption, QStringLiteral("Czas pracy"));
    EXPECT_EQ(c.queue, 1);
    EXPECT_EQ(rig.completed, 0);
    rig.queue->pending[0]();
    EXPECT_EQ(rig.completed, 1);
}

TEST(WtGenGenerator, WithoutADriverGenerateStopsSilently)
{
    // An individual run needs the driver's name. The group run still has that name but no drivers
    // are added here, so the name does not stand in for the list.
    for (int group : {0, 1}) {
        Rig rig;
        TWT_ReportGeneratorEV &g = rig.individual(3, 5);
        g.GroupMode = static_cast<std::uint8_t>(group);
        if (!group)
            g.DriverName.clear();
        // With a vehicle assigned, a lack of candidates can't be the reason for the stop.
        rig.assign(kKierowca, 5);
        g.RefreshVehicles();
        g.Generate();
        EXPECT_TRUE(rig.queue->calls.empty()) << group;
        // Not even the completion callback comes, so a caller can't wait for it after such a call.
        EXPECT_EQ(rig.completed, 0) << group;
    }
}

TEST(WtGenGenerator, CandidatesAllDatedBeforeTheStartGiveAnImmediateEmptyRun)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 5);
    rig.assign(kKierowca, 5, QStringLiteral("2025-03-01"));
    // These events lie inside the period, so a vehicle that was read despite its old date would
    // show up as intervals below.
    rig.days.bySn[5] = czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0))});
    g.RefreshVehicles();
    g.Generate();
    ASSERT_EQ(rig.queue->calls.size(), 1u);
    // The request goes through the queue even with an empty vehicle list, and its callback still
    // completes the run.
    EXPECT_TRUE(rig.queue->calls[0].vehicles.isEmpty());
    EXPECT_EQ(rig.completed, 1);
    EXPECT_TRUE(rig.days.readSns.empty());
    EXPECT_TRUE(g.Intervals.empty());
    // the period alone: three empty days and the period row (Wednesday to Friday: the week's
    // row ends after the period)
    EXPECT_EQ(g.Summaries.size(), 4u);
}

// A run is a stretch of records carrying the chosen driver. In the first case the list before the
// time sort is -1@10:00, 5@10:00, 5@11:00, -1@12:00, 6@09:30, 6@09:40, -1@09:40. The closing
// separator takes the time of the other driver's record that ends the run (12:00), or of the last
// record when the run lasts to the end (10:05 in the second case).
TEST(WtGenGenerator, ReadEventsFencesEveryRunAndSortsTheVehiclesTogether)
{
    struct Case
    {
        const char *name;
        std::vector<TRekZdarzenie> v5, v6;
        QStringList expected;
    };
    // A record of driver 777 before the chosen driver's first one: it must not appear in the
    // result, so vehicle 6 starts at 09:30 and not at 09:00.
    const TRekZdarzenie other = Ev(6, at(3, 9, 0)).ids(777, 0).r;
    const Case cases[] = {
            {"two vehicles on one day",
             czptest::lista(
                     {Ev(5, at(3, 10, 0)), Ev(5, at(3, 11, 0)), Ev(5, at(3, 12, 0)).ids(777, 0)}),
             {other, Ev(6, at(3, 9, 30)).r, Ev(6, at(3, 9, 40)).r},
             // vehicle 5 first (the smaller id); vehicle 6's run follows 5's closing separator,
             // so it gets no separator of its own before it
             {"6@09:30", "6@09:40", "-1@09:40", "-1@10:00", "5@10:00", "5@11:00", "-1@12:00"}},
            {"the first event carries the driver",
             czptest::lista({Ev(5, at(3, 10, 0)), Ev(5, at(3, 10, 5))}),
             {},
             {"-1@10:00", "5@10:00", "5@10:05", "-1@10:05"}},
    };
    for (const Case &c : cases) {
        Rig rig;
        TWT_ReportGeneratorEV &g = rig.individual(3, 3);
        // Assigned in the order 6, 5, so that the reading order checked below must come from
        // sorting and not from the order of assignment.
        rig.assign(kKierowca, 6);
        rig.assign(kKierowca, 5);
        rig.days.bySn[5] = c.v5;
        rig.days.bySn[6] = c.v6;
        g.RefreshVehicles();
        g.ReadEvents();
        EXPECT_EQ(j(sequence(g.Events())), j(c.expected)) << c.name;
        ASSERT_EQ(rig.days.readSns.size(), 2u);
        EXPECT_EQ(rig.days.readSns.front(), 5) << "smallest vehicle id first";
    }
}

TEST(WtGenGenerator, TheTimeSortKeepsEachSeparatorBesideTheRecordItCopies)
{
    // Two vehicles interleaved minute by minute, the driver in both all day: each run's leading
    // separator has its first record's time and the closing one its last record's. Put on the
    // wrong side of its record a leading separator closes the run at once and a closing one
    // leaves a record opening a stretch of its own.
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 3);
    rig.assign(kKierowca, 5);
    rig.assign(kKierowca, 6);
    std::vector<TRekZdarzenie> v5, v6;
    // Vehicle 5 gets the even minutes and vehicle 6 the odd ones, so the only equal times are
    // those of a separator and its own record. A sort that does not keep equal keys in order could
    // swap exactly these.
    for (int m = 0; m < 600; m += 2) {
        v5.push_back(Ev(5, at(3, 0, 0) + m / 1440.0).r);
        v6.push_back(Ev(6, at(3, 0, 0) + (m + 1) / 1440.0).r);
    }
    rig.days.bySn[5] = v5;
    rig.days.bySn[6] = v6;
    g.RefreshVehicles();
    g.ReadEvents();
    const QStringList s = sequence(g.Events());
    // 300 records per vehicle and three separators: vehicle 6 has no leading one, as its run is
    // added right after vehicle 5's closing separator.
    ASSERT_EQ(s.size(), 603);
    EXPECT_EQ(s.mid(0, 3), (QStringList{"-1@00:00", "5@00:00", "6@00:01"}));
    EXPECT_EQ(s.mid(598), (QStringList{"6@09:57", "5@09:58", "-1@09:58", "6@09:59", "-1@09:59"}));
}

// The order of the steps matters: the chart points and the summaries are taken from the full
// intervals, and only then are the short ones removed. Filtering earlier would lose the
// three-minute drive from the day's driving time.
TEST(WtGenGenerator, OnEventsReadyBuildsInOrderAndFiltersLast)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 3);
    rig.assign(kKierowca, 5);
    // With a threshold of 5 the drive of 3 minutes goes and the work of 50 minutes is long enough
    // to stay.
    rig.number(R::MinT, 5);
    rig.number(R::MinPrzerwa, 0);
    rig.option(R::Okres2Tyg, true);
    // drive 08:00-08:03 (removed by the filter), work 08:10-09:00
    rig.days.bySn[5] = czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 8, 3)).czyn(0),
                                       Ev(5, at(3, 8, 10)).czyn(2), Ev(5, at(3, 9, 0)).czyn(0)});
    g.RefreshVehicles();
    g.Generate();
    EXPECT_EQ(rig.completed, 1);
    EXPECT_EQ(rig.cursorDepth, 0);
    // the chart points and the summaries still hold the short drive
    ASSERT_FALSE(g.ChartPoints.empty());
    EXPECT_TRUE(std::any_of(g.ChartPoints.begin(), g.ChartPoints.end(),
                            [](const TWT_ChartPoint &p) { return p.Kind == WT_Drive; }));
    // Durations are fractions of a day, so three minutes are 3/1440.
    EXPECT_NEAR(g.Summaries[0].Jazda, 3.0 / 1440, 1e-9);
    EXPECT_TRUE(std::none_of(g.Intervals.begin(), g.Intervals.end(),
                             [](const TWT_IntervalRecord &r) { return r.Rodzaj == WT_Drive; }));
    // the limits ran (the total row "Razem" at least)
    EXPECT_FALSE(g.Violations.empty());
}

TEST(WtGenGenerator, LimitsAndChartsOnlyWithTheirSwitches)
{
    struct Case
    {
        bool weeks;
        std::uint8_t charts;
        // The chart points depend on the charts switch alone, while the limits need both switches:
        // with the charts off, the two-week option by itself gives neither.
        bool points, limits;
    } cases[] = {{true, 1, true, true}, {false, 1, true, false}, {true, 0, false, false}};
    for (const Case &c : cases) {
        Rig rig;
        TWT_ReportGeneratorEV &g = rig.individual(3, 3);
        rig.assign(kKierowca, 5);
        rig.option(R::Okres2Tyg, c.weeks);
        g.ChartsAndLimits = c.charts;
        rig.days.bySn[5] = czptest::lista({Ev(5, at(3, 8, 0)), Ev(5, at(3, 9, 0)).czyn(0)});
        g.RefreshVehicles();
        g.Generate();
        EXPECT_EQ(!g.ChartPoints.empty(), c.points);
        EXPECT_EQ(!g.Violations.empty(), c.limits);
    }
}

// The queue runs the callback inside Generate, so the failing read happens there. The cursor and
// the completion call must not depend on success, or the user would keep a busy cursor and the
// caller would wait forever.
TEST(WtGenGenerator, AFailureInTheRunStillRestoresTheCursorAndCallsBack)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 3);
    rig.assign(kKierowca, 5);
    g.RefreshVehicles();
    g.Intervals.push_back(TWT_IntervalRecord{});
    rig.days.fail = true;
    g.Generate();
    EXPECT_EQ(rig.completed, 1);
    EXPECT_EQ(rig.cursorDepth, 0);
}

TEST(WtGenGenerator, ACallbackAfterTheGeneratorIsGoneDoesNothing)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 3);
    rig.assign(kKierowca, 5);
    g.RefreshVehicles();
    rig.queue->immediate = false;
    g.Generate();
    // The queue still holds the callback while the generator is destroyed. From here on g refers
    // to a dead object and must not be used; the callback has to notice the same by itself.
    rig.gen.reset();
    rig.queue->pending[0]();
    EXPECT_EQ(rig.completed, 0);
}

TEST(WtGenGenerator, TheGroupRunGivesRowsInDriverOrderAndLeavesTheIndividualLists)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.individual(3, 3);
    g.GroupMode = 1;
    g.Drivers() = {{10, 1}, {30, 1}, {20, 1}};
    rig.assign(10, 5);
    rig.assign(20, 6);
    rig.assign(30, 7);
    // The first element names std::pair, which lets the other braces take its type. The records
    // carry each driver's own id, since the default one would belong to none of the three.
    for (auto [id, sn] : {std::pair{10, 5}, {20, 6}, {30, 7}})
        rig.days.bySn[sn] = czptest::lista(
                {Ev(sn, at(3, 8, 0)).ids(id, 0), Ev(sn, at(3, 9, 0)).ids(id, 0).czyn(0)});
    // A marker left in the individual list: the group run must neither clear it nor add to it, so
    // exactly one interval is expected at the end.
    g.Intervals.push_back(TWT_IntervalRecord{});
    g.RefreshVehicles();
    g.Generate();
    EXPECT_EQ(rig.completed, 1);
    std::vector<std::pair<int, int>> rows; // (driver, kind)
    for (const TWT_MultiSummaryRecord &r : g.GroupRows)
        rows.emplace_back(r.DriverId, r.Kind);
    // Each driver's rows stay together, kind 1 before kind 2, and the drivers follow the order
    // sorted by RefreshVehicles, largest id first, not the order in which they were entered.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{
                            {30, 1}, {30, 2}, {20, 1}, {20, 2}, {10, 1}, {10, 2}}));
    EXPECT_EQ(g.GroupRows[0].DriverName, QStringLiteral("K30"));
    // The blank after the name is part of the expected text.
    EXPECT_EQ(g.GroupRows[0].Vehicles, QStringLiteral("P7 "));
    EXPECT_EQ(g.Intervals.size(), 1u);
    EXPECT_TRUE(g.Events().empty());
    // FinishDriverList always ends with the total row
    ASSERT_FALSE(g.Violations.empty());
    EXPECT_TRUE(g.Violations.back().isTotalRow());
}

TEST(WtGenGenerator, SelectDriversTakesThePickersChoiceAndRefreshesTheCandidates)
{
    for (bool chosen : {true, false}) {
        Rig rig;
        rig.assign(kKierowca, 5);
        TWT_Services s;
        s.Names = rig.names;
        s.Descriptions = rig.descriptions;
        // The picker writes its choice straight into the generator and reports by its result
        // whether there was one. On false the selected driver stays 0 and the candidates are not
        // refreshed, although a vehicle is assigned.
        s.PickDrivers = [chosen](TWT_ReportGenerator &g) {
            if (chosen) {
                g.DriverId = kKierowca;
                g.DriverName = QStringLiteral("Kowalski");
            }
            return chosen;
        };
        TWT_ReportGeneratorEV g(s);
        g.SelectDrivers();
        EXPECT_EQ(g.SelectedDriverId, chosen ? kKierowca : 0);
        EXPECT_EQ(g.Vehicles().size(), chosen ? 1u : 0u);
    }
}

TEST(WtGenGenerator, TheServerRecalculationKeepsItsJobUntilStopped)
{
    Rig rig;
    rig.assign(kKierowca, 5);
    rig.assign(kKierowca, 6);
    TWT_Services s;
    s.Names = rig.names;
    s.Descriptions = rig.descriptions;
    QByteArray asked;
    // The lambda writes to a local variable by reference, so that variable has to be declared
    // before the generator and outlive it.
    s.StartRecalc = [&](const QByteArray &vehicles, TDateTime, TDateTime) {
        asked = vehicles;
        return QStringLiteral("JOB-1");
    };
    // The stub answers -2 for a job it does not know. The -1 expected before the start and after
    // the stop therefore comes from the generator itself, which does not ask about an empty job.
    s.RecalcState = [](const QString &job) {
        return job == QStringLiteral("JOB-1") ? 40 : -2;
    };
    TWT_ReportGeneratorEV g(s);
    g.DriverId = kKierowca;
    g.RefreshVehicles();
    EXPECT_EQ(g.ServerRecalcState(), -1) << "no job yet";
    g.StartServerRecalc();
    EXPECT_EQ(asked, QByteArray("5,6"));
    EXPECT_EQ(g.RecalcVehicleCount, 2);
    EXPECT_EQ(g.ServerRecalcState(), 40);
    g.StopServerRecalc();
    EXPECT_TRUE(g.RecalcJob.isEmpty());
    EXPECT_EQ(g.ServerRecalcState(), -1);
    // without a server command for it the default start is refused
    TWT_ReportGeneratorEV plain(TWT_Services{rig.names, rig.descriptions});
    plain.DriverId = kKierowca;
    plain.RefreshVehicles();
    plain.StartServerRecalc();
    EXPECT_EQ(plain.RecalcRunning, 0);
}

TEST(WtGenGenerator, DriverExtraTextIsTheTablesOptionalText)
{
    Rig rig;
    {
        // The inner block ends the table's life before the generator is asked, so the texts must
        // come from what was saved.
        TOBXML_Kierowcy t;
        auto r = t.NowyRekord();
        r->I_ID = 42;
        r->S_NZ = QStringLiteral("Nowak");
        r->S_OP = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("RCD-7"),
                   QStringLiteral("d"), QStringLiteral("e")};
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }
    TWT_ReportGeneratorEV &g = rig.make();
    // The number of the text counts from 1: 3 gives the third of the five. A number past the end
    // (6) and an unknown driver (43) both give an empty text instead of failing.
    EXPECT_EQ(g.DriverExtraText(42, 3), QStringLiteral("RCD-7"));
    EXPECT_EQ(g.DriverExtraText(42, 1), QStringLiteral("a"));
    EXPECT_EQ(g.DriverExtraText(42, 6), QString());
    EXPECT_EQ(g.DriverExtraText(43, 3), QString());
}

TEST(WtGenGenerator, TheConversionsTitleTheirRows)
{
    Rig rig;
    TWT_ReportGeneratorEV &g = rig.make();
    TWT_IntervalRecord brk = TRekEkranSzczeg::Przerwa(at(3, 8, 0), at(3, 9, 0), 12);
    const TWT_DetailRecord b = g.MakeDetailRecord(brk);
    EXPECT_EQ(b.Activity, QStringLiteral("Przerwa"));
    EXPECT_EQ(b.VehicleSerial, 0);
    // A break belongs to no vehicle or country, so its serial is 0 and this column stays empty,
    // while the drive below with country 0 is shown as abroad.
    EXPECT_TRUE(b.HomeAbroad.isEmpty());
    TWT_IntervalRecord drv;
    drv.Rodzaj = WT_Drive;
    drv.SN = 5;
    drv.Kraj = 0;
    // Three different values, so that the check on 2000 proves the middle one is taken.
    drv.Dystans = {1, 2000, 3};
    const TWT_DetailRecord d = g.MakeDetailRecord(drv);
    EXPECT_EQ(d.Activity, QStringLiteral("Jazda"));
    EXPECT_EQ(d.HomeAbroad, QStringLiteral("Zagranica"));
    EXPECT_EQ(d.Distance, 2000);

    TWT_MultiSummaryRecord m;
    m.Kind = 2;
    m.WeekNumber = 23;
    EXPECT_EQ(g.MakeMultiSummaryRecord(m).Title, QStringLiteral("Tydzień 23"));
    m.Kind = 5;
    EXPECT_EQ(g.MakeMultiSummaryRecord(m).Title, QStringLiteral("Brak jazd w tym okresie"));
    TWT_SummaryRow s;
    s.Rodzaj = TRekEkranPods::Pojazd;
    s.NazwaPojazdu = QStringLiteral("WX 100");
    EXPECT_EQ(g.MakeSummaryRecord(s).Title, QStringLiteral("WX 100"));
    // The vehicle's name is still set in the row, so the new title shows that the row's kind
    // decides which text is used.
    s.Rodzaj = TRekEkranPods::Okres;
    EXPECT_EQ(g.MakeSummaryRecord(s).Title, QStringLiteral("Podsumowanie"));
}

} // namespace
