// The working-time report generator against the emulator, headless, with the option records'
// stored defaults: a driver's fortnight downloaded on queue 1 and compared with the simulation's
// activity timeline, and the group report of the hurried driver, the relief driver (two trucks)
// and the reserve driver (no events) compared with the timeline, the odometer truth (with the
// fleet's counter restart) and the planned breaches.
#include "core/DateTime.h"
#include "core/RoboczeDaty.h"
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/Simulation.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/workingtime/EV_RTar_Opcje.h"
#include "tacho/WT_ReportGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace wtgene2e {

constexpr double kSec = 1.0 / 86400;
constexpr double kSampling = 61 * kSec;
constexpr std::int32_t kRestColour = 0x2468AC;

// One activity run of the timeline: its interval kind (1 while the card is out) and its span.
struct Span
{
    std::int32_t kind = 0;
    double from = 0, to = 0;
};

void PrintTo(const Span &r, std::ostream *os)
{
    *os << r.kind << " " << std::fixed << r.from << ".." << r.to;
}

std::int32_t kindOf(const fleetsim::ActivityChange &c)
{
    if (!c.driverOn)
        return WT_Break;
    switch (c.activity1) {
    case 0:
        return WT_Rest;
    case 1:
        return WT_Availability;
    case 2:
        return WT_Work;
    default:
        return WT_Drive;
    }
}

class WtGenE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    int liczbaPojazdow() const override { return 8; }

    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        nazwy = std::make_unique<TOCacheDanychB>();
        ASSERT_EQ(dx.PobierzPelnaListe(), 200);
        nazwy->PrzejmijKTCHSerwera();
        const fleetsim::FleetModel &fleet = server->fleet();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles())
            if (v.hurried)
                hurried = v.index;
        ASSERT_GE(hurried, 0) << "the fleet has its hurried driver";
        ASSERT_GE(fleet.reliefDriverTruck(), 0) << "the fleet has its relief driver";
        restart = fleet.counterRestart();
        ASSERT_EQ(restart.vehicleIndex, fleet.reliefDriverTruck());
        // a fortnight from a Monday holding the counter restart and the hurried driver's
        // planned breaches (none of the kind that closes a later week)
        for (int m = restart.day; m > restart.day - 14 && monday < 0; --m) {
            if (velmo::dayOfWeek(m) != 2 || m + 13 >= kDzien)
                continue;
            const auto p = fleet.plannedBreaches(hurried, m, m + 13);
            const bool no10
                    = std::none_of(p.begin(), p.end(), [](auto &b) { return b.kind == 10; });
            if (!p.empty() && no10
                && fleet.plannedBreaches(hurried, m - 1, m + 14).size() == p.size()) {
                monday = m;
                planned = p;
            }
        }
        ASSERT_GE(monday, 0) << "a fortnight with the restart and planned breaches";
    }
    void TearDown() override
    {
        gen.reset();
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    const fleetsim::VehicleSpec &vehicle(int vi) const
    {
        return server->fleet().vehicles()[std::size_t(vi)];
    }
    std::int32_t driverOf(int vi) const { return vehicle(vi).drivers[0].id; }
    double periodEnd() const { return monday + 13 + 86399 * kSec; }

    // A generator over the program's globals, the period set, run to its callback.
    TWT_ReportGeneratorEV &make()
    {
        gen = std::make_unique<TWT_ReportGeneratorEV>();
        gen->WorkingTimeOptions = &options;
        gen->OperationOptions = &operationOptions;
        gen->RestColour = kRestColour;
        gen->OnComplete = [this] {
            ++completed;
        };
        gen->DateFrom = monday;
        gen->DateTo = monday + 13;
        gen->TimeFrom = 0;
        gen->TimeTo = 86399 * kSec;
        return *gen;
    }
    void run()
    {
        gen->Generate();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return completed > 0; }, 240000));
        EXPECT_EQ(completed, 1);
    }

    // The driver's timeline over the period's days, as runs of the intervals' kinds.
    std::vector<Span> timeline(std::int32_t driver) const
    {
        std::vector<fleetsim::ActivityChange> changes;
        for (int d = monday - 2; d <= monday + 14; ++d) {
            const auto z = server->fleet().activityTimelineOfDriver(driver, d);
            changes.insert(changes.end(), z.begin(), z.end());
        }
        std::sort(changes.begin(), changes.end(), [](auto &a, auto &b) { return a.time < b.time; });
        std::vector<Span> runs;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const double end = i + 1 < changes.size() ? changes[i + 1].time : periodEnd();
            if (end <= monday || changes[i].time >= periodEnd())
                continue;
            const Span r{kindOf(changes[i]), std::max<double>(changes[i].time, monday),
                         std::min(end, periodEnd())};
            if (!runs.empty() && runs.back().kind == r.kind)
                runs.back().to = r.to;
            else
                runs.push_back(r);
        }
        return runs;
    }

    // The runs as the report counts them: work shorter than 60 seconds is driving (the stops of a
    // few tens of seconds the simulated drivers make), neighbours of one kind joined.
    static std::vector<Span> reported(const std::vector<Span> &runs)
    {
        std::vector<Span> out;
        for (Span r : runs) {
            if (r.kind == WT_Work && (r.to - r.from) * 86400 < 59.5)
                r.kind = WT_Drive;
            if (!out.empty() && out.back().kind == r.kind)
                out.back().to = r.to;
            else
                out.push_back(r);
        }
        return out;
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
    velmo::WorkingTimeReportOptions options;
    velmo::OperationReportOptions operationOptions;
    std::unique_ptr<TWT_ReportGeneratorEV> gen;
    int completed = 0;
    int hurried = -1;
    fleetsim::FleetModel::CounterRestart restart;
    int monday = -1;
    std::vector<fleetsim::PlannedBreach> planned;
};

TEST_F(WtGenE2e, TheIndividualReportFollowsTheDriversTimeline)
{
    TWT_ReportGeneratorEV &g = make();
    const std::int32_t driver = driverOf(hurried);
    g.DriverId = driver;
    g.DriverName = QString::fromStdString(vehicle(hurried).drivers[0].name);
    g.RefreshVehicles();
    ASSERT_EQ(g.Vehicles().size(), 1u) << "his truck from the card sightings";
    EXPECT_EQ(g.Vehicles()[0].IdPojazdu, vehicle(hurried).id);
    run();
    EXPECT_GT(downloads(), 0u);

    // the intervals: the leading rest from the first midnight, then his runs as the timeline has
    // them, the card's absences left out (the short ones are filtered from the breaks)
    ASSERT_FALSE(g.Intervals.empty());
    EXPECT_EQ(g.Intervals[0].Kolor, kRestColour);
    EXPECT_EQ(g.Intervals[0].Poczatek, monday);
    std::vector<Span> got;
    for (std::size_t i = 1; i < g.Intervals.size(); ++i) {
        const TWT_IntervalRecord &r = g.Intervals[i];
        if (!got.empty() && got.back().kind == r.Rodzaj
            && std::abs(got.back().to - r.Poczatek) < 2 * kSec)
            got.back().to = r.Koniec;
        else
            got.push_back({r.Rodzaj, r.Poczatek, r.Koniec});
    }
    std::vector<Span> expected = reported(timeline(driver));
    std::erase_if(got, [](const Span &r) { return r.kind == WT_Break; });
    std::erase_if(expected, [](const Span &r) { return r.kind == WT_Break; });
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "run " << i);
        EXPECT_EQ(got[i].kind, expected[i].kind);
        EXPECT_NEAR(got[i].from, expected[i].from, kSampling);
        // the last run of the period ends at its last record, which may be well before its end
        if (i + 1 < got.size()) {
            EXPECT_NEAR(got[i].to, expected[i].to, kSampling);
        }
    }
    EXPECT_EQ(g.Intervals[0].Koniec, g.Intervals[1].Poczatek);

    // the day rows: each day's drive, work and rest as the timeline's runs give them, split at
    // midnight, each part counted up to 23:59:59 of its day; the leading rest on the first day
    struct Sums
    {
        double drive = 0, work = 0, rest = 0;
    };
    std::map<int, Sums> days;
    days[monday].rest += g.Intervals[0].Koniec - g.Intervals[0].Poczatek;
    for (const Span &r : reported(timeline(driver)))
        for (double a = r.from; a < r.to;) {
            const double midnight = std::floor(a) + 1;
            const double part = std::min(r.to, midnight - kSec) - a;
            Sums &s = days[int(std::floor(a))];
            if (r.kind == WT_Drive)
                s.drive += part;
            else if (r.kind == WT_Work)
                s.work += part;
            else if (r.kind == WT_Rest)
                s.rest += part;
            a = midnight;
        }
    int dayRows = 0;
    for (const TWT_SummaryRow &p : g.Summaries) {
        if (p.Rodzaj != TRekEkranPods::Dzien)
            continue;
        ++dayRows;
        const int d = int(std::floor(p.Data));
        SCOPED_TRACE(testing::Message() << "day " << d);
        const Sums s = days.count(d) ? days[d] : Sums{};
        EXPECT_NEAR(p.Jazda + p.JazdaPoDobie, s.drive, 2 * kSampling);
        EXPECT_NEAR(p.Praca, s.work, 2 * kSampling);
        EXPECT_NEAR(p.Odpoczynek, s.rest, 2 * kSampling);
    }
    EXPECT_EQ(dayRows, 14);

    // the limits (the stored "Zaokrąglaj zakres do pełnych tygodni" is on): the planned breaches
    std::multiset<std::pair<int, int>> plan, found;
    for (const fleetsim::PlannedBreach &b : planned)
        plan.insert({b.kind, int(std::floor(b.time))});
    for (const TViolationRecord &r : g.Violations)
        if (!r.isTotalRow())
            found.insert({r.Kind, int(std::floor(r.Time))});
    EXPECT_EQ(found, plan);
    EXPECT_FALSE(g.Limits.empty());
    EXPECT_FALSE(g.ChartPoints.empty());
}

TEST_F(WtGenE2e, TheGroupReportFollowsTheTimelinesTheOdometerAndThePlannedBreaches)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const int own = fleet.reliefDriverTruck(), relieved = fleet.relievedTruck();
    const std::int32_t reliefDriver = driverOf(own), hurriedDriver = driverOf(hurried);
    const std::int32_t reserve = fleetsim::FleetModel::kReserveDriverId;
    TWT_ReportGeneratorEV &g = make();
    g.GroupMode = 1;
    g.Drivers() = {{reserve, 1}, {hurriedDriver, 1}, {reliefDriver, 1}};
    g.RefreshVehicles();
    run();

    // the drivers in the order of their ids, largest first; the reserve's "no data" row last
    std::vector<std::int32_t> order;
    for (const TWT_MultiSummaryRecord &r : g.GroupRows)
        if (order.empty() || order.back() != r.DriverId)
            order.push_back(r.DriverId);
    std::vector<std::int32_t> byId{hurriedDriver, reliefDriver};
    std::sort(byId.rbegin(), byId.rend());
    byId.push_back(reserve);
    EXPECT_EQ(order, byId);
    ASSERT_FALSE(g.GroupRows.empty());
    EXPECT_EQ(g.GroupRows.back().Kind, TWT_MultiSummaryRecord::NoData);
    EXPECT_EQ(g.GroupRows.back().WeekNumber, -1);
    EXPECT_EQ(g.GroupRows.back().DriverName, nazwy->NazwaKierowcy(reserve));

    // per driver and day: the span of work, the drive seconds, the long rests and the odometer
    // distance of his vehicle days, as the timeline and the odometer truth give them
    std::set<std::int32_t> vehiclesOfRelief;
    bool restartChecked = false;
    int daysChecked = 0;
    for (std::int32_t driver : {hurriedDriver, reliefDriver}) {
        const std::vector<fleetsim::DriverStint> stints
                = fleet.driverStints(driver, monday, monday + 13);
        const std::vector<Span> runs = reported(timeline(driver));
        std::map<int, std::pair<double, double>> weekSums; // week -> drive, distance
        for (const TWT_MultiSummaryRecord &r : g.GroupRows) {
            if (r.DriverId != driver)
                continue;
            if (r.Kind == TWT_MultiSummaryRecord::Week) {
                SCOPED_TRACE(testing::Message() << driver << " week " << r.WeekNumber);
                EXPECT_NEAR(r.Drive, weekSums[r.WeekNumber].first, 1200);
                EXPECT_NEAR(r.Distance, weekSums[r.WeekNumber].second, 300);
                continue;
            }
            ASSERT_EQ(r.Kind, TWT_MultiSummaryRecord::Day);
            const int d = int(std::floor(r.DayDate));
            SCOPED_TRACE(testing::Message() << driver << " day " << d);
            std::vector<fleetsim::DriverStint> ofDay;
            for (const fleetsim::DriverStint &s : stints)
                if (s.day == d)
                    ofDay.push_back(s);
            const int week = Robocze::TydzienRoku(d);
            if (ofDay.empty()) {
                EXPECT_EQ(r.Drive, 0);
                EXPECT_EQ(r.WorkStart, 0);
                continue;
            }
            // a stint running past midnight is two windows of the report: not compared, its
            // figures taken as they are into the week's
            if (std::any_of(ofDay.begin(), ofDay.end(),
                            [&](auto &s) { return std::floor(s.to) != d; })) {
                weekSums[week].first += r.Drive;
                weekSums[week].second += r.Distance;
                continue;
            }
            ++daysChecked;
            QString names;
            double distance = 0;
            for (const fleetsim::DriverStint &s : ofDay) {
                names += nazwy->NazwaPojazduZSN(vehicle(s.vehicleIndex).sn) + QLatin1Char(' ');
                distance += double(fleet.figures(s.vehicleIndex, s.from, s.to).distanceM);
                if (driver == reliefDriver)
                    vehiclesOfRelief.insert(s.vehicleIndex);
                if (s.vehicleIndex == restart.vehicleIndex && d == restart.day) {
                    const fleetsim::DayTruth &t = truth(s.vehicleIndex, d);
                    ASSERT_GT(t.counterRestartLostM, 0);
                    distance -= double(t.counterRestartLostM);
                    restartChecked = true;
                }
            }
            EXPECT_EQ(r.Vehicles, names);
            EXPECT_NEAR(r.Distance, distance, 50);

            // the working runs of the day: from the first run that is not rest or the card out
            // to the end of the last one
            std::vector<Span> inDay;
            for (const Span &x : runs)
                if (x.to > d && x.from < d + 1)
                    inDay.push_back(
                            {x.kind, std::max<double>(x.from, d), std::min<double>(x.to, d + 1)});
            auto working = [](const Span &x) {
                return x.kind != WT_Rest && x.kind != WT_Break;
            };
            const auto first = std::find_if(inDay.begin(), inDay.end(), working);
            const auto last = std::find_if(inDay.rbegin(), inDay.rend(), working);
            ASSERT_NE(first, inDay.end());
            EXPECT_NEAR(r.WorkStart, first->from - d, kSampling);
            EXPECT_NEAR(r.WorkEnd, last->to - d, kSampling);
            EXPECT_NEAR(r.Rest, 86400 - (last->to - first->from) * 86400, 120);
            double drive = 0;
            int longRests = 0;
            bool borderline = false;
            for (auto it = first; it != last.base(); ++it) {
                const double s = (it->to - it->from) * 86400;
                if (it->kind == WT_Drive)
                    drive += s;
                else if (!working(*it)) {
                    longRests += s >= 3600;
                    borderline = borderline || std::abs(s - 3600) < 120;
                }
            }
            EXPECT_NEAR(r.Drive, drive, 60);
            if (!borderline) {
                EXPECT_EQ(r.LongRests, longRests);
            }
            weekSums[week].first += drive;
            weekSums[week].second += distance;
        }
    }
    EXPECT_GE(daysChecked, 12);
    EXPECT_TRUE(restartChecked) << "the counter restart lies in a compared day";
    EXPECT_EQ(vehiclesOfRelief, (std::set<std::int32_t>{own, relieved})) << "on two trucks";

    // the violations: the hurried driver's planned breaches and none of the others'; the name
    // on the first of a driver's rows only; "Razem" sums the fines
    std::multiset<std::pair<int, int>> plan, found;
    for (const fleetsim::PlannedBreach &b : planned)
        plan.insert({b.kind, int(std::floor(b.time))});
    ASSERT_FALSE(g.Violations.empty());
    std::int64_t fines = 0;
    for (std::size_t i = 0; i + 1 < g.Violations.size(); ++i) {
        const TViolationRecord &r = g.Violations[i];
        ASSERT_FALSE(r.isTotalRow());
        EXPECT_EQ(r.DriverId, hurriedDriver);
        found.insert({r.Kind, int(std::floor(r.Time))});
        EXPECT_EQ(r.DriverName.isEmpty(), i > 0) << i;
        fines += r.Fine;
    }
    EXPECT_EQ(found, plan);
    EXPECT_EQ(g.Violations.front().DriverName, nazwy->NazwaKierowcy(hurriedDriver));
    EXPECT_TRUE(g.Violations.back().isTotalRow());
    EXPECT_EQ(g.Violations.back().Fine, fines);
}

TEST_F(WtGenE2e, TheServerNamesTheTrucksTheReliefDriverWasInDatedToday)
{
    const fleetsim::FleetModel &fleet = server->fleet();
    const int own = fleet.reliefDriverTruck(), relieved = fleet.relievedTruck();
    TWT_ReportGeneratorEV &g = make();
    g.DriverId = driverOf(own);
    g.DriverName = QStringLiteral("x");
    struct Case
    {
        double from, to;
        std::set<std::int32_t> ids;
    };
    // his Fridays are on the other truck; the search widens the period by a day each side
    int friday = monday;
    while (velmo::dayOfWeek(friday) != 6)
        ++friday;
    const Case cases[] = {
            {double(monday), double(monday + 13), {vehicle(own).id, vehicle(relieved).id}},
            {double(friday), double(friday), {vehicle(own).id, vehicle(relieved).id}},
            {double(friday + 4), double(friday + 4), {vehicle(own).id}}, // a Tuesday
    };
    for (const Case &c : cases) {
        g.Vehicles().clear();
        g.DateFrom = c.from;
        g.DateTo = c.to;
        g.FindVehiclesOnServer();
        std::set<std::int32_t> ids;
        for (const TRekPojazdKierowcy &v : g.Vehicles()) {
            ids.insert(v.IdPojazdu);
            EXPECT_EQ(v.Data, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        }
        EXPECT_EQ(ids, c.ids) << c.from;
    }
}

} // namespace wtgene2e
