// The simulated fleet's tours abroad and through the night, and its driving against the
// vehicles' limits: the events carry the marks, and the generated days' ground truth records
// them where the events put them.
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace fleetsim;

namespace {

// Day numbers and event times share one scale, so d + 1 is the midnight that ends day d and hours
// are fractions of 24. The tests count their days back from this one.
const int kMarch10 = dayNumber(dateTimeFrom(2026, 3, 10));

// The border points of the corridors to the towns abroad.
std::vector<GeoPoint> borderPoints()
{
    std::vector<GeoPoint> out;
    for (const RoadEdge &e : RoadNetwork::instance().edges())
        if (e.borderS >= 0)
            out.push_back(e.at(e.borderS));
    return out;
}

// Scans the whole list and gives kilometres. An empty list gives 1e9, so a test that asks for a
// small distance fails instead of passing for want of points.
double nearestKm(const std::vector<GeoPoint> &points, double lat, double lon)
{
    double best = 1e9;
    for (const GeoPoint &p : points)
        best = std::min(best, metresBetween(p, {lat, lon}) / 1000.0);
    return best;
}

} // namespace

// Picks the days by the plan from truth(), then holds the generated day from day() against it:
// first the two crossings, then each report, then the stop in the town, and last the seconds
// abroad that figures() gives.
TEST(FleetsimTours, TrucksGoAbroadOverTheCorridorsBorderCrossingsAndComeBack)
{
    FleetModel m(7, 30);
    const std::vector<GeoPoint> crossings = borderPoints();
    ASSERT_GE(crossings.size(), 11u) << "a crossing on the way to each town abroad";
    std::set<std::string> countries;
    int tours = 0;
    for (int v = 0; v < 30; ++v) {
        for (int d = kMarch10 - 30; d <= kMarch10; ++d) {
            // The day before is asked about its night as well: a night tour's reports run on past
            // midnight, so the events of day d would then hold driving that is not its own plan's.
            const DayTruth plan = m.truth(v, d);
            // the day trips abroad (a weekend tour's days: FleetsimWeekendTours)
            if (plan.abroadTown.empty() || plan.weekendTour || plan.night
                || m.truth(v, d - 1).night)
                continue;
            ASSERT_EQ(m.vehicles()[std::size_t(v)].kind, VehicleKind::Truck);
            auto vd = m.day(v, d);
            const DayTruth &t = vd->truth;
            // This has to stop the test and not just note the failure, because the next line takes
            // both elements by index.
            ASSERT_EQ(t.borders.size(), 2u) << v << " " << d << " out and back";
            const BorderTruth &out = t.borders[0], &back = t.borders[1];
            EXPECT_TRUE(out.leaving);
            EXPECT_FALSE(back.leaving);
            // A crossing names the country being entered, so the way back carries PL and 36, and
            // the way out carries the foreign country and its code.
            EXPECT_EQ(back.country, "PL");
            EXPECT_EQ(back.ckr, 36);
            EXPECT_NE(out.ckr, 0);
            EXPECT_NE(out.country, "PL");
            countries.insert(out.country);
            // the town abroad is in the country entered
            bool inCountry = false;
            // The name and the country have to match in the same entry. The town being known and
            // the country being known separately would not be enough.
            for (const ForeignTown &f : RoadNetwork::foreignTowns())
                inCountry = inCountry || (plan.abroadTown == f.name && out.country == f.country);
            EXPECT_TRUE(inCountry) << plan.abroadTown;
            for (const EventRecord &e : vd->events) {
                // The interval is half-open: the report at out.time already counts as abroad and
                // the one at back.time already as home. With crossings at 10:00 and 14:00, a
                // report at 10:00 lacks HomeCountry and one at 14:00 has it.
                const bool abroad = e.Czas >= out.time && e.Czas < back.time;
                ASSERT_EQ(!(e.Flagi1 & flag1::HomeCountry), abroad)
                        << v << " " << d << " " << e.Czas;
                if (abroad) {
                    EXPECT_EQ(e.CKR, out.ckr);
                }
                if (e.Flagi1 & flag1::Border) {
                    // The times are compared without a tolerance, so the truth has to hold the
                    // very same value as the report that carries the mark. A time worked out
                    // separately could differ in its last bits and fail here.
                    EXPECT_TRUE(e.Czas == out.time || e.Czas == back.time);
                    EXPECT_TRUE(e.Flagi3 & flag3::CountryChange);
                    EXPECT_TRUE(e.Flagi1 & flag1::Driving);
                    // on the corridor's crossing, or at the first report after a data gap
                    // that hid it
                    if (!(e.Flagi1 & flag1::GapEnd)) {
                        EXPECT_LT(nearestKm(crossings, e.Szerokosc, e.Dlugosc), 2.0)
                                << "on the corridor's crossing";
                    }
                }
            }
            // the stop abroad is at its town
            bool stoppedThere = false;
            // Both loops run to the end and keep any hit. A stop counts when it lies within 1000
            // metres of the town the plan names, so stops at home on the same day do no harm.
            for (const StopTruth &s : t.stops)
                for (const ForeignTown &f : RoadNetwork::foreignTowns())
                    stoppedThere = stoppedThere
                                   || (f.name == plan.abroadTown
                                       && metresBetween({f.lat, f.lon}, {s.lat, s.lon}) < 1000);
            EXPECT_TRUE(stoppedThere) << plan.abroadTown;
            // the time abroad of the day, from crossing to crossing
            EXPECT_NEAR(m.figures(v, d, d + 1).abroadSeconds, (back.time - out.time) * 86400, 1e-3);
            ++tours;
        }
    }
    // The loop skips unsuitable days, so without these lower bounds the test would also pass if no
    // tour abroad were ever generated.
    EXPECT_GE(tours, 3);
    EXPECT_GE(countries.size(), 2u);
}

// Every report names the country it is made in, at home too: a day abroad splits into its
// countries with none of its kilometres left under no country.
TEST(FleetsimTours, EveryReportOfADayAbroadCarriesTheCountryItIsIn)
{
    FleetModel m(7, 30);
    int days = 0;
    for (int v = 0; v < 30; ++v)
        for (int d = kMarch10 - 30; d <= kMarch10; ++d) {
            const auto vd = m.day(v, d);
            const DayTruth &t = vd->truth;
            // With exactly two crossings a single interval decides the country of each report.
            // Days with any other number are passed over.
            if (t.borders.size() != 2)
                continue;
            ++days;
            const BorderTruth &out = t.borders[0], &back = t.borders[1];
            std::size_t home = 0, abroad = 0;
            for (const EventRecord &e : vd->events) {
                SCOPED_TRACE(std::to_string(v) + " " + std::to_string(d) + " "
                             + std::to_string(e.Czas));
                const bool there = e.Czas >= out.time && e.Czas < back.time;
                ASSERT_EQ(e.CKR, there ? out.ckr : 36) << "Polska is 36";
                (there ? abroad : home) += 1;
            }
            // Both sides need at least one report, or the check of the codes would say nothing
            // about one of the two countries.
            EXPECT_GT(home, 0u);
            EXPECT_GT(abroad, 0u);
        }
    EXPECT_GE(days, 3);
    // the days at home say so as well
    for (const EventRecord &e : m.day(0, kMarch10 - 1)->events)
        ASSERT_EQ(e.CKR, 36);
}

// Follows each night tour over the seam between two generated days: the last report of one against
// the first of the next, then the switching off that ends the tour, then the figures split at
// midnight.
TEST(FleetsimTours, NightToursDriveOnAcrossMidnight)
{
    FleetModel m(7, 30);
    int nights = 0, holes = 0;
    for (int v = 0; v < 30; ++v) {
        // The last day is left out because each round also reads the reports and the plan of day d
        // + 1.
        for (int d = kMarch10 - 30; d < kMarch10; ++d) {
            const DayTruth t = m.truth(v, d);
            if (!t.night)
                continue;
            ASSERT_FALSE(t.drives.empty());
            const DriveTruth &last = t.drives.back();
            EXPECT_LT(last.start, d + 1);
            EXPECT_GT(last.end, d + 1);
            // 4.0 / 24 of a day is four hours, so the tour has to end before 04:00 on day d + 1.
            EXPECT_LT(t.lastIgnitionOff, d + 1 + 4.0 / 24) << "home before the next morning";
            const auto today = m.day(v, d), next = m.day(v, d + 1);
            const bool gapAtMidnight
                    = std::any_of(t.gaps.begin(), t.gaps.end(), [d](const GapTruth &g) {
                          // A gap that ends within the last second before midnight counts too: one
                          // ending at 23:59:59.5 is taken, one ending at 23:59:58 is not.
                          return g.start < d + 1 && g.end > d + 1 - kSecond;
                      });
            // the evening's reports drive into midnight, the next day's go on from there (a
            // data gap over midnight leaves a hole)
            const EventRecord &evening = today->events.back();
            const EventRecord &morning = next->events.front();
            EXPECT_TRUE(evening.Flagi1 & flag1::Driving);
            EXPECT_TRUE(morning.Flagi1 & flag1::Driving);
            EXPECT_LT(evening.Czas, d + 1);
            EXPECT_GE(morning.Czas, d + 1);
            EXPECT_GE(morning.Licznik2, evening.Licznik2);
            if (!gapAtMidnight) {
                EXPECT_LE(morning.Czas - evening.Czas, 61 * kSecond);
                // 2500 metres in 61 seconds would be about 148 km/h, so the bound leaves room for
                // ordinary driving but catches a jump of the odometer between the two days.
                EXPECT_LT(morning.Licznik2 - evening.Licznik2, 2500);
            }
            // the tour ends on the next day with the ignition off, where the next day's plan
            // starts, and that day's own work comes later
            const auto off = std::find_if(
                    next->events.begin(), next->events.end(),
                    [&](const EventRecord &e) { return e.Czas == t.lastIgnitionOff; });
            ASSERT_NE(off, next->events.end());
            EXPECT_EQ(off->Wejscia & 1, 0);
            EXPECT_EQ(off->Licznik2, t.odometerEndM);
            // The start value of day d + 1 already includes what the tour drove after midnight. It
            // is the reading at the tour's end, not the one at 00:00, so the next plan goes on
            // from there without counting those metres twice.
            EXPECT_EQ(m.odometerAtDayStart(v, d + 1), t.odometerEndM);
            const DayTruth after = m.truth(v, d + 1);
            if (after.working) {
                EXPECT_GT(after.firstIgnition, t.lastIgnitionOff);
            }
            // what the tour drove is its plan's, also split at midnight, and the part before
            // midnight is what the evening's reports counted
            const PeriodFigures whole = m.figures(v, t.firstIgnition, t.lastIgnitionOff);
            const PeriodFigures a = m.figures(v, t.firstIgnition, d + 1),
                                b = m.figures(v, d + 1, t.lastIgnitionOff);
            // Distances are compared exactly, here and for the two parts below, so a split at
            // midnight must neither lose nor double a metre through rounding. The driving seconds
            // are floating point and get a small tolerance.
            EXPECT_EQ(whole.distanceM, t.distanceM);
            EXPECT_NEAR(whole.drivingSeconds, double(t.drivingSeconds), 1e-3);
            EXPECT_EQ(a.distanceM + b.distanceM, t.distanceM);
            EXPECT_NEAR(a.drivingSeconds + b.drivingSeconds, double(t.drivingSeconds), 1e-3);
            if (!gapAtMidnight) {
                // The last report comes a little before midnight while the figures run up to it,
                // so the two may differ by what was driven in between. A gap over midnight would
                // make that stretch longer than the bound, hence the condition.
                EXPECT_NEAR(double(a.distanceM), double(evening.Licznik2 - t.odometerStartM), 2500);
            }
            ++nights;
            holes += gapAtMidnight;
        }
    }
    EXPECT_GE(nights, 3);
    // Fewer than a third of the nights may have a hole: with nine nights, two are accepted and
    // three are not.
    EXPECT_LT(holes * 3, nights) << "most nights drive on without a hole";
}

// Walks each day's reports in order and matches every alarm mark with the next entry of the
// truth's list of that kind. The lists therefore have to be in the order of the reports.
TEST(FleetsimTours, DrivingAgainstTheLimitsIsMarkedWhereTheTruthSays)
{
    FleetModel m(7, 30);
    int speeding = 0, revving = 0, warm = 0, bandChanges = 0;
    std::set<int> bands;
    for (int v = 0; v < 30; ++v) {
        const VehicleSpec &spec = m.vehicles()[std::size_t(v)];
        const VehicleLimits lim = FleetModel::limits(spec);
        for (int d = kMarch10 - 10; d <= kMarch10; ++d) {
            auto vd = m.day(v, d);
            const DayTruth &t = vd->truth;
            const auto &ev = vd->events;
            // Each counter is also the index of the next expected entry. It is checked against the
            // list's size before use, so a mark too many stops the test instead of reading past
            // the end.
            std::size_t speedAlarms = 0, rpmAlarms = 0, tempAlarms = 0;
            for (std::size_t i = 0; i < ev.size(); ++i) {
                const EventRecord &e = ev[i];
                bands.insert(e.PrzedzialPredkosci);
                ASSERT_LE(e.PrzedzialPredkosci, 3);
                // The first report of a day has no predecessor in this list, so a change of band
                // across midnight is not looked at.
                if (i > 0 && e.PrzedzialPredkosci != ev[i - 1].PrzedzialPredkosci) {
                    EXPECT_TRUE(e.Flagi3 & flag3::SpeedBand) << "the change is marked";
                    ++bandChanges;
                }
                if (e.Flagi1 & flag1::SpeedAlarm) {
                    ASSERT_LT(speedAlarms, t.speedAlarms.size());
                    EXPECT_EQ(t.speedAlarms[speedAlarms].start, e.Czas);
                    EXPECT_GT(e.VMax, lim.maxKmh);
                    ++speedAlarms;
                }
                if (e.Flagi1 & flag1::RpmAlarm) {
                    ASSERT_EQ(spec.kind, VehicleKind::Truck) << "the trucks rev too high";
                    ASSERT_LT(rpmAlarms, t.rpmAlarms.size());
                    const AlarmTruth &a = t.rpmAlarms[rpmAlarms++];
                    EXPECT_EQ(a.start, e.Czas);
                    EXPECT_GT(a.end, a.start) << "back in norm later";
                    EXPECT_GT(a.value, lim.maxRpm);
                    EXPECT_GT(e.Obroty, lim.maxRpm);
                }
                if (e.Flagi1 & flag1::Temp1High) {
                    ASSERT_TRUE(spec.temperature1);
                    ASSERT_LT(tempAlarms, t.temperatureAlarms.size());
                    EXPECT_EQ(t.temperatureAlarms[tempAlarms++].start, e.Czas);
                    EXPECT_GT(e.Temperatura1, lim.maxTemperature);
                    EXPECT_TRUE(e.Wejscia & 2) << "with the door open";
                    EXPECT_EQ(e.Wejscia & 1, 0) << "parked";
                    // the door has been open for a quarter of an hour
                    const auto opened
                            = std::find_if(ev.rbegin() + std::ptrdiff_t(ev.size() - i), ev.rend(),
                                           [](const EventRecord &r) { return r.Flagi2 & 2u; });
                    // The search starts at ev[i - 1] and goes backwards: with 10 events and i = 7,
                    // rbegin() + 3 is ev[6]. The door's line is on at this report, so the nearest
                    // earlier change of that line is its opening.
                    ASSERT_NE(opened, ev.rend());
                    EXPECT_NEAR((e.Czas - opened->Czas) * 1440, 15, 0.01);
                }
            }
            // Together with the bounds checks in the loop, equal counts make the match complete:
            // no mark without an entry and no entry without a mark.
            EXPECT_EQ(speedAlarms, t.speedAlarms.size());
            EXPECT_EQ(rpmAlarms, t.rpmAlarms.size());
            EXPECT_EQ(tempAlarms, t.temperatureAlarms.size());
            speeding += int(speedAlarms);
            revving += int(rpmAlarms);
            warm += int(tempAlarms);
            // the driving of a day spent at home lies in the bands
            if (!t.night && !m.truth(v, d - 1).night) {
                // The four bands share out the driving with no rest and no overlap, so their whole
                // seconds and metres add up exactly. Night tours are kept out because their
                // driving falls on two days.
                std::int64_t inBands = 0, metres = 0;
                for (int b = 0; b < 4; ++b) {
                    inBands += t.bandSeconds[std::size_t(b)];
                    metres += t.bandMetres[std::size_t(b)];
                }
                EXPECT_EQ(inBands, t.drivingSeconds) << v << " " << d;
                EXPECT_EQ(metres, t.distanceM) << v << " " << d;
            }
        }
    }
    EXPECT_GT(speeding, 10);
    EXPECT_GT(revving, 5);
    EXPECT_GT(warm, 0);
    // Every band has to turn up somewhere in the fleet, otherwise the checks on changes of band
    // could pass with part of the range never driven.
    EXPECT_EQ(bands, (std::set<int>{0, 1, 2, 3}));
    EXPECT_GT(bandChanges, 100);
}
