// The driving-style rides of the emulator: the 160-byte records pinned by a fixture laid out by
// hand from the record's offsets (tests/data/fleetsim/style_rides.hex), and the rides of the
// simulated days agreeing with the day's own eco-driving truth.
#include "FleetsimTestSupport.h"

#include "fleetsim/StyleRecords.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace fleetsim;

// The parameters record and the ride record are joined in that order and compared byte for byte
// with the two records of the fixture, so a field moved, resized or reordered shows at its exact
// offset.
TEST(FleetsimStyleRides, RecordsMatchTheHandWrittenFixture)
{
    VehicleLimits lim;
    lim.maxKmh = 90;
    lim.maxRpm = 2500;
    lim.idleRpm = 800;
    lim.lowRpm = 1100;
    lim.highRpm = 1450;
    RideTruth r;
    // Times are day numbers with the time of day as a fraction: .25 is 06:00 and .375 is 09:00, so
    // the ride lasts three hours, or 10800 s.
    r.start = 45355.25;
    r.end = 45355.375;
    r.distanceM = 152600; // rounded to whole km
    r.maxSpeedKmh = 88;
    r.maxRpm = 1980;
    // Class 0 is left empty and classes 1 to 5 add up to the 10500 s given below as data seconds,
    // 300 s less than the ride lasts.
    r.rpmClassSeconds = {0, 600, 1200, 6000, 2400, 300};
    r.rpmDataSeconds = 10500;
    r.speedings = 3;
    r.brakeUses = 41;
    r.aggressiveBrakings = 5;
    r.normalBrakings = 37;
    r.aggressiveAccelerations = 2;
    r.normalAccelerations = 29;
    r.absActivations = 1;
    const std::string expected
            = fstest::expandHexRecords(fstest::readFixture("style_rides.hex"), kStyleRecordSize, 0);
    // The size checks stop the test on failure, because the loop below reads both strings up to
    // the size of the expected one.
    ASSERT_EQ(expected.size(), 2 * kStyleRecordSize);
    const std::string actual = styleParametersRecord(1234, lim) + styleRideRecord(1234, r);
    ASSERT_EQ(actual.size(), expected.size());
    // On a difference the byte index is turned into a record counted from 1 and an offset in it:
    // with 160-byte records, byte 170 is record 2, offset 10.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(actual[i]), static_cast<unsigned char>(expected[i]))
                << "record " << i / kStyleRecordSize + 1 << " offset " << i % kStyleRecordSize;
}

TEST(FleetsimStyleRides, RidesOfAWeekAgreeWithTheDaysEcoTruth)
{
    const FleetModel m(11, 6);
    // The seven days begin a week after the model's first day.
    constexpr int kFirst = FleetModel::kStartDay + 7, kDays = 7;
    // These four are summed over the whole fleet and week, so a vehicle or a day without one of
    // the kinds fails nothing.
    int normal = 0, aggressive = 0, normalAcc = 0, aggressiveAcc = 0;
    for (const VehicleSpec &v : m.vehicles()) {
        std::size_t rides = 0;
        for (int d = kFirst; d < kFirst + kDays; ++d) {
            SCOPED_TRACE(std::to_string(v.index) + " " + std::to_string(d));
            const DayTruth &t = m.day(v.index, d)->truth;
            // Rides and drives are paired by index below, so unequal counts must end the test
            // here.
            ASSERT_EQ(t.rides.size(), t.drives.size());
            std::int64_t classSeconds = 0, dataSeconds = 0;
            int brakes = 0, abs = 0, speedings = 0, maxKmh = 0;
            for (std::size_t i = 0; i < t.rides.size(); ++i) {
                const RideTruth &r = t.rides[i];
                EXPECT_EQ(r.start, t.drives[i].start);
                EXPECT_EQ(r.end, t.drives[i].end);
                EXPECT_EQ(r.distanceM, t.drives[i].distanceM);
                // The sum starts at class 1 and is kept in 64 bits by its start value; class 0 is
                // checked separately to be zero.
                EXPECT_EQ(std::accumulate(r.rpmClassSeconds.begin() + 1, r.rpmClassSeconds.end(),
                                          std::int64_t(0)),
                          r.rpmDataSeconds);
                EXPECT_EQ(r.rpmClassSeconds[0], 0);
                EXPECT_LE(r.absActivations, r.brakeUses) << "the ABS comes on with the brake";
                dataSeconds += r.rpmDataSeconds;
                brakes += r.brakeUses;
                abs += r.absActivations;
                speedings += r.speedings;
                maxKmh = std::max(maxKmh, r.maxSpeedKmh);
                normal += r.normalBrakings;
                aggressive += r.aggressiveBrakings;
                normalAcc += r.normalAccelerations;
                aggressiveAcc += r.aggressiveAccelerations;
            }
            // every driving second with the engine running lies in one of the drives
            for (int k = 1; k <= 5; ++k)
                classSeconds += t.eco.rpmClassSeconds[std::size_t(k)];
            EXPECT_EQ(dataSeconds, classSeconds);
            EXPECT_EQ(brakes, int(t.footBrakeOn.size()));
            EXPECT_EQ(abs, int(t.absOn.size()));
            EXPECT_EQ(speedings, int(t.speedAlarms.size()));
            EXPECT_LE(maxKmh, t.eco.maxSpeedKmh);
            rides += t.rides.size();
        }
        // the answer's records: the parameters record first, then one per ride of the week
        std::size_t n = 0;
        // The end lies a fraction of a millisecond before midnight, so that a ride beginning on
        // the eighth day stays out of the count. The number of records comes back in n.
        const std::string recs = styleRecordsOfVehicle(m, v, kFirst, kFirst + kDays - 1e-9, n);
        ASSERT_EQ(n, rides + 1);
        ASSERT_EQ(recs.size(), n * kStyleRecordSize);
        std::int32_t kind = 0;
        // The kind is a 32-bit integer at byte 4 of a record; memcpy reads it without asking for
        // an aligned address.
        std::memcpy(&kind, recs.data() + 4, 4);
        EXPECT_EQ(kind, kStyleParametersKind);
        for (std::size_t i = 1; i < n; ++i) {
            std::memcpy(&kind, recs.data() + i * kStyleRecordSize + 4, 4);
            EXPECT_EQ(kind, kStyleRideKind);
        }
    }
    // the definition tells hard from gentle: the simulated drivers do both
    EXPECT_GT(normal, 0);
    EXPECT_GT(aggressive, 0);
    EXPECT_GT(normalAcc, 0);
    EXPECT_GT(aggressiveAcc, 0);
}
