// The simulated fleet: deterministic, continuous and in agreement with its own ground truth.
#include "FleetsimTestSupport.h"

#include "fleetsim/DataItems.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace fleetsim;

namespace {
const int kMarch10 = dayNumber(dateTimeFrom(2026, 3, 10));

// The day's records and the data items the device sends with each (the measurements the record
// has no place for).
std::string bytesOf(const FleetModel &m, int vehicle, int day)
{
    const auto &events = m.day(vehicle, day)->events;
    std::string bytes = encodeEventStream(events);
    for (const EventRecord &e : events)
        bytes += eventDataItems(m.vehicles()[std::size_t(vehicle)], e).bytes();
    return bytes;
}

// The events of a day's plan: the day's own, after the end of last night's tour when there was
// one, up to the end of its own tour through the night when it drives one.
std::vector<EventRecord> planDay(const FleetModel &m, int v, int d)
{
    std::vector<EventRecord> ev;
    const DayTruth before = m.truth(v, d - 1);
    for (const EventRecord &e : m.day(v, d)->events)
        if (!before.night || e.Czas > before.lastIgnitionOff)
            ev.push_back(e);
    const DayTruth t = m.truth(v, d);
    if (t.night)
        for (const EventRecord &e : m.day(v, d + 1)->events)
            if (e.Czas <= t.lastIgnitionOff)
                ev.push_back(e);
    return ev;
}
} // namespace

TEST(FleetsimSimulation, SameSeedAndDayGiveIdenticalBytes)
{
    FleetModel a(7, 12), b(7, 12);
    // ask in another order and with other days in between
    b.day(3, kMarch10 + 2);
    for (int v = 11; v >= 0; --v)
        b.day(v, kMarch10 - 40);
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ(bytesOf(a, v, kMarch10), bytesOf(b, v, kMarch10)) << "vehicle " << v;
    FleetModel other(8, 12);
    int differing = 0;
    for (int v = 0; v < 12; ++v)
        differing += bytesOf(a, v, kMarch10) != bytesOf(other, v, kMarch10);
    EXPECT_GT(differing, 6);
}

TEST(FleetsimSimulation, EventsAgreeWithTheGroundTruth)
{
    FleetModel m(7, 20);
    int drivesSeen = 0, refuelsSeen = 0, gapsSeen = 0, areaChanges = 0;
    for (int v = 0; v < 20; ++v) {
        for (int d = kMarch10 - 6; d <= kMarch10; ++d) {
            const DayTruth t = m.truth(v, d);
            const std::vector<EventRecord> ev = planDay(m, v, d);
            ASSERT_FALSE(ev.empty());
            // the day starts with a report at midnight (after last night's tour when there was
            // one) and stays inside the day (up to the end of its own tour through the night)
            if (!m.truth(v, d - 1).night) {
                EXPECT_DOUBLE_EQ(ev.front().Czas, d);
            }
            for (std::size_t i = 1; i < ev.size(); ++i) {
                ASSERT_LT(ev[i - 1].Czas, ev[i].Czas) << v << " " << d << " " << i;
                ASSERT_LE(ev[i].CzasOd, ev[i].Czas);
            }
            EXPECT_LE(ev.back().Czas, t.night ? t.lastIgnitionOff : d + 1 - kSecond);
            // odometer: truth = first to last event
            EXPECT_EQ(ev.front().Licznik2, t.odometerStartM);
            EXPECT_EQ(ev.back().Licznik2, t.odometerEndM);
            EXPECT_EQ(t.distanceM, t.odometerEndM - t.odometerStartM);
            // drive states: every drive of the truth begins and ends with a drive-state event
            std::vector<std::pair<double, double>> drives;
            double begin = -1;
            std::int64_t driving = 0;
            bool halt = false; // a drive state while driving only opens a halt or ends it
            for (const EventRecord &e : ev) {
                if (e.Flagi1 & flag1::DriveStated) {
                    if ((e.Flagi1 & flag1::Driving) && begin >= 0) {
                        EXPECT_TRUE(halt || (e.Flagi3 & flag3::Halt)) << v << " " << d << " " << e.Czas;
                        halt = (e.Flagi3 & flag3::Halt) != 0;
                    } else if (e.Flagi1 & flag1::Driving)
                        begin = e.Czas;
                    else if (begin >= 0) {
                        EXPECT_FALSE(halt) << "a halt ends by driving on";
                        drives.push_back({begin, e.Czas});
                        driving += std::llround((e.Czas - begin) * 86400);
                        begin = -1;
                    }
                }
                if (e.Flagi1 & flag1::Refuel) {
                    ++refuelsSeen;
                    EXPECT_GT(e.ZmianaPaliwa, 0);
                }
                if ((e.Flagi1 & (flag1::GapBegin | flag1::GapEnd))
                    == (flag1::GapBegin | flag1::GapEnd)) {
                    ++gapsSeen;
                    EXPECT_DOUBLE_EQ(e.CzasOd, e.Czas); // the span leaves the gap uncovered
                }
                if (e.Flagi1 & flag1::AreaChange)
                    ++areaChanges;
            }
            ASSERT_EQ(drives.size(), t.drives.size()) << v << " " << d;
            for (std::size_t i = 0; i < drives.size(); ++i) {
                EXPECT_DOUBLE_EQ(drives[i].first, t.drives[i].start);
                EXPECT_DOUBLE_EQ(drives[i].second, t.drives[i].end);
            }
            EXPECT_EQ(driving, t.drivingSeconds);
            drivesSeen += static_cast<int>(drives.size());
            std::int64_t sum = 0;
            for (const DriveTruth &dt : t.drives)
                sum += dt.distanceM;
            EXPECT_EQ(sum, t.distanceM);
            EXPECT_EQ(t.stops.size() + (t.drives.empty() ? 0 : 1), t.drives.size());
            // fuel: level change = refuels - losses - burnt
            double refuelled = 0;
            for (const RefuelTruth &r : t.refuels)
                refuelled += r.litres;
            for (const FuelLossTruth &l : t.fuelLosses)
                refuelled -= l.litres;
            EXPECT_NEAR(t.fuelLevelEndL - t.fuelLevelStartL, refuelled - t.fuelUsedL, 0.25);
            EXPECT_NEAR(ev.back().Paliwo, t.fuelLevelEndL, 0.05);
        }
    }
    EXPECT_GT(drivesSeen, 100);
    EXPECT_GT(refuelsSeen, 3);
    EXPECT_GT(gapsSeen, 0);
    EXPECT_GT(areaChanges, 50);
}

TEST(FleetsimSimulation, CountersRunOnAcrossDaysAndVehiclesStayPut)
{
    FleetModel m(3, 10);
    for (int v = 0; v < 10; ++v) {
        for (int d = kMarch10 - 20; d < kMarch10; ++d) {
            const std::vector<EventRecord> today = planDay(m, v, d), next = planDay(m, v, d + 1);
            EXPECT_EQ(today.back().Licznik2, next.front().Licznik2);
            EXPECT_EQ(today.back().LicznikPaliwa, next.front().LicznikPaliwa);
            EXPECT_NEAR(today.back().Paliwo, next.front().Paliwo, 0.05);
            // it spends the night where it stopped
            EXPECT_NEAR(today.back().Szerokosc, next.front().Szerokosc, 1e-6);
            EXPECT_NEAR(today.back().Dlugosc, next.front().Dlugosc, 1e-6);
            EXPECT_EQ(m.odometerAtDayStart(v, d + 1), m.truth(v, d).odometerEndM);
        }
    }
}

TEST(FleetsimSimulation, MotionIsPlausible)
{
    FleetModel m(11, 30);
    std::set<VehicleKind> kinds;
    for (int v = 0; v < 30; ++v) {
        const VehicleSpec &spec = m.vehicles()[static_cast<std::size_t>(v)];
        kinds.insert(spec.kind);
        for (int d = kMarch10 - 3; d <= kMarch10; ++d) {
            auto vd = m.day(v, d);
            const EventRecord *prev = nullptr;
            for (const EventRecord &e : vd->events) {
                // inside Poland, roughly, or on a tour to a town beyond its borders
                ASSERT_GT(e.Szerokosc, 48.9);
                ASSERT_LT(e.Szerokosc, 55.0);
                if (e.Flagi1 & flag1::HomeCountry) {
                    ASSERT_GT(e.Dlugosc, 14.0);
                    ASSERT_LT(e.Dlugosc, 24.3);
                } else {
                    ASSERT_GT(e.Dlugosc, 13.3);
                    ASSERT_LT(e.Dlugosc, 25.4);
                }
                // a truck at most a little above its limit, in the speeding it is marked for
                ASSERT_LE(e.Predkosc, spec.kind == VehicleKind::Truck
                                              ? FleetModel::limits(spec).maxKmh + 15
                                              : 190);
                if (!(e.Wejscia & 1)) {
                    EXPECT_EQ(e.Obroty, 0);
                    EXPECT_EQ(e.Predkosc, 0);
                }
                if (prev && !(e.Flagi1 & flag1::GapEnd)) {
                    // no jumps: the position moves by what the speed allows
                    const double km
                            = greatCircleKm(prev->Szerokosc, prev->Dlugosc, e.Szerokosc, e.Dlugosc);
                    const double hours = (e.Czas - prev->Czas) * 24;
                    EXPECT_LT(km, 3 + hours * 200) << v << " " << d;
                }
                prev = &e;
            }
            const DayTruth &t = vd->truth;
            if (t.working && spec.kind == VehicleKind::Truck) {
                EXPECT_LT(t.drivingSeconds, 11 * 3600);
            }
        }
    }
    EXPECT_EQ(kinds.size(), 3u);
}

// A company car's day: customers in and around its home town, tens to a couple of hundred
// kilometres, less than a truck's day, and within its limit but for its few minutes of speeding.
TEST(FleetsimSimulation, CompanyCarsDrivePlausibleDays)
{
    FleetModel m(1, 40); // the demo's fleet
    double carKm = 0, truckKm = 0;
    int carDays = 0, truckDays = 0;
    std::int64_t carSeconds = 0, carAboveLimit = 0;
    for (int v = 0; v < 40; ++v) {
        const VehicleSpec &spec = m.vehicles()[static_cast<std::size_t>(v)];
        if (spec.kind == VehicleKind::Van)
            continue;
        const int limit = FleetModel::limits(spec).maxKmh;
        for (int d = kMarch10 - 27; d <= kMarch10; ++d) {
            const auto vd = m.day(v, d);
            const DayTruth &t = vd->truth;
            if (!t.working)
                continue;
            const double km = double(t.distanceM) / 1000;
            if (spec.kind == VehicleKind::Truck) {
                truckKm += km;
                ++truckDays;
                continue;
            }
            SCOPED_TRACE(std::to_string(v) + " " + std::to_string(d));
            EXPECT_GT(km, 3.0);
            EXPECT_LT(km, 330.0);
            ++carDays;
            carKm += km;
            for (std::size_t b = 0; b < t.bandSeconds.size(); ++b)
                carSeconds += t.bandSeconds[b];
            carAboveLimit += t.bandSeconds[3];
            for (const EventRecord &e : vd->events)
                EXPECT_LE(e.Predkosc, limit + 15);
        }
    }
    ASSERT_GT(carDays, 10) << "the demo has company cars";
    ASSERT_GT(truckDays, 10);
    const double carMean = carKm / carDays;
    EXPECT_GT(carMean, 30.0);
    EXPECT_LT(carMean, 200.0);
    EXPECT_LT(carMean, truckKm / truckDays) << "a car's day is shorter than a truck's";
    ASSERT_GT(carSeconds, 0);
    EXPECT_LT(double(carAboveLimit) / double(carSeconds), 0.05)
            << "within the limit most of the time";
}

TEST(FleetsimSimulation, CurrentEventIsTheDaysRecordUpToNow)
{
    FleetModel m(5, 8);
    for (int v = 0; v < 8; ++v) {
        for (int minutes : {0, 1, 7 * 60 + 13, 11 * 60 + 59, 17 * 60 + 30, 23 * 60 + 59}) {
            const double now = kMarch10 + minutes / 1440.0 + 17 * kSecond;
            auto cur = m.currentEvent(v, now);
            ASSERT_TRUE(cur.has_value());
            // the day's last record up to now, or last night's when a tour through the night
            // has not reported since midnight yet
            const EventRecord *last = nullptr;
            for (int d : {kMarch10 - 1, kMarch10})
                for (const EventRecord &e : m.day(v, d)->events)
                    if (e.Czas <= now)
                        last = &e;
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(encodeEventRecord(*cur), encodeEventRecord(*last)) << v << " " << minutes;
            const VehicleSpec &spec = m.vehicles()[std::size_t(v)];
            EXPECT_EQ(eventDataItems(spec, *cur).hex(), eventDataItems(spec, *last).hex())
                    << v << " " << minutes;
        }
    }
    EXPECT_FALSE(m.currentEvent(0, FleetModel::kStartDay - 1).has_value());
    EXPECT_TRUE(m.day(0, FleetModel::kStartDay - 1)->events.empty());
}

TEST(FleetsimSimulation, ScalesToTenThousandVehicles)
{
    FleetModel m(1, FleetModel::kMaxVehicles);
    ASSERT_EQ(m.vehicles().size(), 10000u);
    std::set<std::int32_t> sns, ids;
    for (const VehicleSpec &v : m.vehicles()) {
        sns.insert(v.sn);
        ids.insert(v.id);
    }
    EXPECT_EQ(sns.size(), 10000u);
    EXPECT_EQ(ids.size(), 10000u);
    EXPECT_NE(m.bySn(110000), nullptr);
    EXPECT_EQ(m.bySn(110001), nullptr);
    // a later vehicle-day is made on demand without the others
    EXPECT_FALSE(m.day(9999, kMarch10)->events.empty());
}
