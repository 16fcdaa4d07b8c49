// The simulated trucks' weekend tours and what the per-diem settlement reads of them: the country
// every event names (36 at home), the tours through two foreign countries with nights and a
// weekend abroad, the drivers' country stays and days in the ground truth, the activities at the
// loading stops, all the same from the same seed.
#include "fleetsim/Countries.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace fleetsim;

namespace {

constexpr std::uint32_t kWtSeed = 7;
constexpr int kWtVehicles = 12;
// a fortnight from Monday 2026-02-23 to Sunday 2026-03-08
const int kWtFirst = dayNumber(dateTimeFrom(2026, 2, 23));
const int kWtLast = kWtFirst + 13;

// A driver's stays of the fortnight that make a tour through two countries abroad: Poland, a
// first country, a second one, Poland, with a night and a weekend day abroad.
struct WtTour
{
    std::int32_t driver = 0;
    std::size_t first = 0; // the index of the first stay abroad
};

bool wtCoversNight(const CountryStay &s)
{
    return dayNumber(s.exit) > dayNumber(s.entry);
}

bool wtCoversWeekendDay(const CountryStay &s)
{
    for (int d = dayNumber(s.entry); d <= dayNumber(s.exit); ++d)
        if (dayOfWeekMonday1(d) >= 6 && s.entry <= d && s.exit >= d + 1)
            return true;
    return false;
}

std::vector<WtTour> wtTours(const FleetModel &m)
{
    std::vector<WtTour> out;
    for (const VehicleSpec &v : m.vehicles()) {
        if (v.kind != VehicleKind::Truck || v.drivers.empty())
            continue;
        const std::int32_t id = v.drivers[0].id;
        const std::vector<CountryStay> st = m.countryStays(id, kWtFirst, kWtLast);
        for (std::size_t i = 1; i + 2 < st.size(); ++i)
            if (st[i - 1].country == kPolandCountry && st[i].country != kPolandCountry
                && st[i + 1].country != kPolandCountry && st[i + 1].country != st[i].country
                && st[i + 2].country == kPolandCountry
                && (wtCoversNight(st[i]) || wtCoversNight(st[i + 1]))
                && (wtCoversWeekendDay(st[i]) || wtCoversWeekendDay(st[i + 1])))
                out.push_back({id, i});
    }
    return out;
}

std::string wtBytes(const VehicleDay &vd)
{
    std::string s;
    for (const EventRecord &e : vd.events) {
        const auto b = encodeEventRecord(e);
        s.append(reinterpret_cast<const char *>(b.data()), b.size());
    }
    return s;
}

} // namespace

// Every event names the country it is made in: 36 at home, never 0, and the home-country bit
// says the same, on every kind of vehicle and on the tours' days as on the others.
TEST(FleetsimWeekendTours, EveryEventNamesItsCountryPolandAs36)
{
    const FleetModel m(kWtSeed, kWtVehicles);
    std::set<VehicleKind> kinds;
    std::size_t home = 0, abroad = 0;
    for (const VehicleSpec &v : m.vehicles())
        for (int d = kWtFirst; d <= kWtLast; ++d)
            for (const EventRecord &e : m.day(v.index, d)->events) {
                ASSERT_NE(e.CKR, 0) << v.index << " " << d;
                ASSERT_EQ(e.CKR == kPolandCountry, (e.Flagi1 & flag1::HomeCountry) != 0)
                        << v.index << " " << e.Czas;
                ASSERT_STRNE(countryName(e.CKR), "");
                (e.CKR == kPolandCountry ? home : abroad) += 1;
                kinds.insert(v.kind);
            }
    EXPECT_GE(kinds.size(), 3u) << "trucks, vans and cars";
    EXPECT_GT(home, 0u);
    EXPECT_GT(abroad, 0u);
}

// A fortnight holds a tour through two foreign countries with a night and a weekend abroad; its
// stays are the towns abroad of the plans, and they match the events' country changes: every
// event of a stay names its country, each stay begins at a change into it, and only the home
// border's crossings carry the border mark.
TEST(FleetsimWeekendTours, ATourThroughTwoCountriesWithANightAndAWeekendAbroad)
{
    const FleetModel m(kWtSeed, kWtVehicles);
    const std::vector<WtTour> tours = wtTours(m);
    ASSERT_FALSE(tours.empty()) << "no weekend tour in the fortnight";
    std::set<std::pair<int, int>> countryPairs;
    for (const WtTour &tour : tours) {
        SCOPED_TRACE(tour.driver);
        const std::vector<CountryStay> st = m.countryStays(tour.driver, kWtFirst, kWtLast);
        const CountryStay &a = st[tour.first], &b = st[tour.first + 1];
        countryPairs.insert({a.country, b.country});
        // the plans: the first town abroad's country on the night after leaving, the second
        // town's while standing there over the weekend
        const int vi = a.vehicles.front();
        const DayTruth out = m.truth(vi, dayNumber(a.entry));
        EXPECT_TRUE(out.weekendTour);
        bool matched = false;
        for (const ForeignTown &f : RoadNetwork::foreignTowns())
            matched = matched
                      || (out.abroadTown == f.name && countryNumber(f.country) == a.country);
        EXPECT_TRUE(matched) << out.abroadTown;
        const DayTruth on = m.truth(vi, dayNumber(b.entry));
        EXPECT_TRUE(on.weekendTour);
        EXPECT_EQ(dayOfWeekMonday1(dayNumber(b.entry)), 6) << "on to the second on Saturday";
        matched = false;
        for (const ForeignTown &f : RoadNetwork::foreignTowns())
            matched = matched || (on.abroadTown == f.name && countryNumber(f.country) == b.country);
        EXPECT_TRUE(matched) << on.abroadTown;

        // the events of the vehicle over the tour against its stays
        std::vector<EventRecord> ev;
        m.events(vi, st[tour.first - 1].exit - 1.0 / 1440, st[tour.first + 2].entry, 1e9, ev);
        ASSERT_FALSE(ev.empty());
        for (const EventRecord &e : ev) {
            const auto in = std::find_if(st.begin(), st.end(), [&](const CountryStay &s) {
                return e.Czas >= s.entry && e.Czas < s.exit;
            });
            if (in == st.end())
                continue; // the exit event of the last stay (the next one's entry)
            ASSERT_EQ(e.CKR, in->country) << e.Czas;
            const bool change = (e.Flagi3 & flag3::CountryChange) != 0;
            EXPECT_EQ(change, e.Czas == in->entry && in != st.begin()) << e.Czas;
            if (change) {
                // the home border: leaving Poland and coming back; none between the two abroad
                const bool homeBorder
                        = e.CKR == kPolandCountry || std::prev(in)->country == kPolandCountry;
                EXPECT_EQ((e.Flagi1 & flag1::Border) != 0, homeBorder) << e.Czas;
            }
        }
        // the generated days' truth lists the same changes
        for (std::size_t k = tour.first; k <= tour.first + 2; ++k) {
            const DayTruth t = m.day(vi, dayNumber(st[k].entry))->truth;
            EXPECT_TRUE(std::any_of(t.countryChanges.begin(), t.countryChanges.end(),
                                    [&](const CountryChangeTruth &c) {
                                        return c.time == st[k].entry && c.ckr == st[k].country;
                                    }))
                    << k;
        }
        // the time abroad of the period, from crossing out to crossing home
        EXPECT_NEAR(m.figures(vi, a.entry - 0.5, b.exit + 0.5).abroadSeconds,
                    (b.exit - a.entry) * 86400, 1e-3);
    }
    EXPECT_GE(countryPairs.size(), 1u);
}

// The drivers' days: the vehicle, its distance over the stint, the driving at the wheel, and the
// weekend's part of it, which only a tour's Saturday (or a Saturday's work) has.
TEST(FleetsimWeekendTours, DriversDaysCountTheirDrivingAndTheWeekendsPart)
{
    const FleetModel m(kWtSeed, kWtVehicles);
    const std::vector<WtTour> tours = wtTours(m);
    ASSERT_FALSE(tours.empty());
    for (const WtTour &tour : tours) {
        SCOPED_TRACE(tour.driver);
        const std::vector<DriverDayTruth> days = m.driverDays(tour.driver, kWtFirst, kWtLast);
        const std::vector<DriverStint> stints = m.driverStints(tour.driver, kWtFirst, kWtLast);
        ASSERT_EQ(days.size(), stints.size());
        bool saturday = false;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const DriverDayTruth &d = days[i];
            EXPECT_EQ(d.day, stints[i].day);
            EXPECT_EQ(d.vehicleIndex, stints[i].vehicleIndex);
            EXPECT_EQ(d.distanceM, m.figures(d.vehicleIndex, d.from, d.to).distanceM);
            EXPECT_GT(d.drivingSeconds, 0);
            EXPECT_LE(d.drivingSeconds,
                      std::llround(m.figures(d.vehicleIndex, d.from, d.to).drivingSeconds) + 60);
            const bool weekend = dayOfWeekMonday1(d.day) >= 6;
            EXPECT_EQ(d.weekendDrivingSeconds > 0, weekend) << d.day;
            if (weekend) {
                EXPECT_EQ(d.weekendDrivingSeconds, d.drivingSeconds);
            }
            saturday = saturday || (weekend && m.truth(d.vehicleIndex, d.day).weekendTour);
            // the tachograph's slot of his card: the driver's own activities as the plans count
            // them (a co-driver's slot says available while his card is in)
            EXPECT_GE(d.tachoWorkSeconds, d.tachoDrivingSeconds);
            const DayTruth plan = m.truth(d.vehicleIndex, d.day);
            if (plan.driver == tour.driver) {
                const ActivitySeconds as = m.driverActivitySeconds(d.vehicleIndex, d.from, d.to);
                EXPECT_NEAR(d.tachoDrivingSeconds, as.driving, 60) << d.day;
                EXPECT_NEAR(d.tachoWorkSeconds, as.driving + as.work, 60) << d.day;
            } else {
                EXPECT_EQ(d.tachoDrivingSeconds, 0) << "slot 2 says available";
                EXPECT_GT(d.tachoWorkSeconds, 0);
            }
        }
        EXPECT_TRUE(saturday) << "the tour drives on to the second country on Saturday";
    }
}

// The activities a truck's driver reports at the loading stops of a day abroad, as coded events
// of their code at their places: the loading before the day's first switching on, the unloading
// at the customers (and at the night's stop abroad), the wash at the last stop of a day that
// ends at home. The terminal trucks' status changes say the loading and unloading already.
TEST(FleetsimWeekendTours, ActivitiesAtTheLoadingStopsOfTheDaysAbroad)
{
    const FleetModel m(kWtSeed, kWtVehicles);
    std::set<std::string> seen;
    for (const VehicleSpec &v : m.vehicles())
        for (int d = kWtFirst; d <= kWtLast; ++d) {
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            const auto vd = m.day(v.index, d);
            const DayTruth &t = vd->truth;
            std::size_t n = 0;
            for (const EventRecord &e : vd->events) {
                if (!(e.Flagi1 & flag1::Coded) || e.KodZdarzenia != kActivityCode)
                    continue;
                ASSERT_LT(n, t.activities.size());
                const MessageTruth &a = t.activities[n++];
                EXPECT_EQ(a.time, e.Czas);
                EXPECT_EQ(a.text, fromCp1250(e.TekstZdarzenia));
                EXPECT_EQ(v.kind, VehicleKind::Truck);
                EXPECT_FALSE(t.abroadTown.empty()) << "a day with a place abroad";
                EXPECT_FALSE(e.Wejscia & 1) << "reported while parked";
                seen.insert(a.text);
                const auto stop = std::find_if(t.stops.begin(), t.stops.end(), [&](auto &s) {
                    return s.start < e.Czas && e.Czas < s.end;
                });
                struct Where
                {
                    const char *text;
                    bool terminal; // also on a terminal truck
                    bool atStop;   // at a customer stop (else before or after the day's drives)
                };
                const Where where[] = {{kStatusLoading, false, false},
                                       {kStatusUnloading, false, true},
                                       {kActivityWash, true, false}};
                const auto w = std::find_if(std::begin(where), std::end(where),
                                            [&](const Where &x) { return a.text == x.text; });
                ASSERT_NE(w, std::end(where)) << a.text;
                if (!w->terminal) {
                    EXPECT_FALSE(v.terminal) << a.text;
                }
                if (w->atStop) {
                    // a customer's stop, or the night's stop abroad after the last drive
                    if (stop != t.stops.end()) {
                        EXPECT_EQ(stop->kind, StopKind::Customer);
                    } else {
                        EXPECT_GT(e.Czas, t.drives.back().end);
                    }
                } else if (a.text == kStatusLoading) {
                    EXPECT_LT(e.Czas, t.firstIgnition);
                } else {
                    EXPECT_GT(e.Czas, t.lastIgnitionOff);
                    EXPECT_EQ(e.CKR, kPolandCountry) << "washed at home";
                }
            }
            EXPECT_EQ(n, t.activities.size());
        }
    for (const char *text : {kStatusLoading, kStatusUnloading, kActivityWash})
        EXPECT_TRUE(seen.count(text)) << text;
}

// The same seed makes the same days, whatever order they are asked for in; another seed others.
TEST(FleetsimWeekendTours, TheSameSeedGivesTheSameBytes)
{
    const FleetModel a(kWtSeed, kWtVehicles), b(kWtSeed, kWtVehicles);
    const std::vector<WtTour> tours = wtTours(a);
    ASSERT_FALSE(tours.empty());
    const int vi = a.countryStays(tours.front().driver, kWtFirst, kWtLast)[tours.front().first]
                           .vehicles.front();
    for (int d = kWtLast; d >= kWtFirst; --d)
        (void)b.day(vi, d); // backwards
    for (int d = kWtFirst; d <= kWtLast; ++d) {
        EXPECT_EQ(wtBytes(*a.day(vi, d)), wtBytes(*b.day(vi, d))) << d;
        EXPECT_EQ(a.truth(vi, d).weekendTour, b.truth(vi, d).weekendTour);
    }
    const FleetModel c(kWtSeed + 1, kWtVehicles);
    bool differs = false;
    for (int d = kWtFirst; d <= kWtLast && !differs; ++d)
        differs = wtBytes(*a.day(vi, d)) != wtBytes(*c.day(vi, d));
    EXPECT_TRUE(differs);
}
