// The tachograph reader against fleetsim's tachograph file writer, which is written from the
// file layouts alone: the card download of a simulated truck driver and the truck's vehicle-unit
// download read back as the simulation's days in UTC.
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"
#include "support/DddBlocks.h"

#include <gtest/gtest.h>

#include <vector>

using velmo::test::blocksOf;

namespace {

using fleetsim::FleetModel;
using fleetsim::TachoDayTruth;

// The first truck with exactly this many drivers, or -1 if the fleet has none, so the callers
// assert on the result before they use it as a vehicle index.
int truckWith(const FleetModel &fleet, std::size_t drivers)
{
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.kind == fleetsim::VehicleKind::Truck && v.drivers.size() == drivers)
            return v.index;
    return -1;
}

// The size is passed along with the pointer because the file is binary: a zero byte in it would
// end the copy early if the data were read as a C string.
QByteArray bytesOf(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Turns seconds since 1970 into a TDateTime, which counts days: 25569 is 1970-01-01 and a day has
// 86400 seconds, so 43200 gives 25569.5, noon of that day.
TDateTime dateOf(std::uint32_t timeReal)
{
    return 25569.0 + double(timeReal) / 86400.0;
}

// 28 days over the spring change of the clocks, so that local days and UTC days part by one
// hour and then by two
const int kFirst = int(fleetsim::dateTimeFrom(2026, 3, 16));
// Both ends are included: 16 March + 27 is 12 April 2026, and the clocks change on 29 March,
// inside the period.
const int kLast = kFirst + 27;

TEST(TachoRoundTrip, ACardDownloadReadsAsTheDriversDaysInUtc)
{
    FleetModel fleet(7, 30);
    // Each pair is the number of drivers in the truck and the driver's place among them: a driver
    // alone, then both members of a crew.
    for (const auto &[drivers, driver] : {std::pair{1u, 0}, std::pair{2u, 0}, std::pair{2u, 1}}) {
        const int vi = truckWith(fleet, drivers);
        ASSERT_GE(vi, 0);
        SCOPED_TRACE(testing::Message() << "vehicle " << vi << " driver " << driver);
        const auto card = fleetsim::simulatedDriverCard(fleet, vi, driver, kFirst, kLast);
        ASSERT_TRUE(card);
        const std::vector<TachoDayTruth> truth
                = fleetsim::tachoCardDays(fleet, vi, driver, kFirst, kLast);
        // One truth entry for each day, 28 here. The loop below indexes truth by the card's day
        // number, so the sizes are asserted first.
        ASSERT_EQ(truth.size(), std::size_t(kLast - kFirst + 1));

        // The block and its days are used through references into the reader, so it has to outlive
        // them.
        TDDDReader reader;
        ASSERT_TRUE(reader.LoadFromBytes(bytesOf(fleetsim::tachoDriverCardFile(*card))));
        const auto activity = blocksOf<TCardDriverActivityBlock>(reader);
        ASSERT_EQ(activity.size(), 1u);
        const TCardDriverActivityBlock &a = *activity.front();
        EXPECT_TRUE(a.HasSignature);
        // With the newest record at a lower offset than the oldest, the records run past the end
        // of the buffer and go on at its start, so the reader has to follow them around.
        EXPECT_GT(a.OldestDayRecordPointer, a.NewestRecordPointer) << "a wrapped buffer";
        // every day but the newest, which the newest-record pointer points at
        ASSERT_EQ(a.DayCount(), int(truth.size()) - 1);
        for (int d = 0; d < a.DayCount(); ++d) {
            const TCardActivityDailyRecord &day = a.Day(d);
            const TachoDayTruth &t = truth[std::size_t(d)];
            SCOPED_TRACE(testing::Message() << "day " << d);
            EXPECT_DOUBLE_EQ(day.RecordDate, dateOf(t.date));
            EXPECT_EQ(day.DayDistance, t.distanceKm);
            ASSERT_EQ(day.ActivityCount(), int(t.changes.size()));
            for (int c = 0; c < day.ActivityCount(); ++c) {
                const TActivityInfo &got = day.Activity(c);
                const fleetsim::TachoActivityChange &want = t.changes[std::size_t(c)];
                // The expected duration runs to the next change, or to minute 1440 after the last
                // one: changes at 480 and 570 give 90 minutes, a last change at 1000 gives 440. A
                // next change at minute 0 also counts as 1440.
                const int next
                        = c + 1 < day.ActivityCount() ? t.changes[std::size_t(c) + 1].minute : 1440;
                EXPECT_EQ(got.StartMinute, want.minute) << c;
                EXPECT_EQ(got.Duration, (next == 0 ? 1440 : next) - want.minute) << c;
                EXPECT_EQ(got.Slot, want.slot) << c;
                EXPECT_EQ(got.CardNotInserted, want.cardIn ? 0 : 1) << c;
                EXPECT_EQ(got.Activity, want.activity) << c;
                // a card taken out with the next activity not entered is "unknown"
                EXPECT_EQ(got.ActivityType, !want.cardIn && !want.crew ? 4 : want.activity) << c;
            }
        }
    }
}

TEST(TachoRoundTrip, AVehicleUnitDownloadReadsAsTheTrucksDays)
{
    FleetModel fleet(7, 30);
    const int vi = truckWith(fleet, 2);
    ASSERT_GE(vi, 0);
    // Seven days, both ends included, all after the change of the clocks.
    const int first = kLast - 6;
    const auto vu = fleetsim::simulatedVehicleUnit(fleet, vi, first, kLast);
    ASSERT_TRUE(vu);
    const std::vector<TachoDayTruth> truth = fleetsim::tachoVuDays(fleet, vi, first, kLast);
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(bytesOf(fleetsim::tachoVehicleUnitFile(*vu))));
    ASSERT_EQ(blocksOf<TVUOverviewBlock>(reader).size(), 1u);
    ASSERT_EQ(blocksOf<TVUtechnicalBlock>(reader).size(), 1u);
    EXPECT_EQ(reader.Blocks(reader.Count() - 1)->Tag, 0x05) << "the technical data last";
    const auto days = blocksOf<TVUActivitesBlock>(reader);
    // One activities block for each day and in the same order, since block d is compared with
    // truth d.
    ASSERT_EQ(days.size(), truth.size());
    int drivingMinutes = 0;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const TVUActivitesBlock &day = *days[d];
        const TachoDayTruth &t = truth[d];
        SCOPED_TRACE(testing::Message() << "day " << d);
        EXPECT_DOUBLE_EQ(day.DownloadedDay, dateOf(t.date));
        ASSERT_EQ(day.ActivityChanges.Count(), int(t.changes.size()));
        for (int c = 0; c < day.ActivityChanges.Count(); ++c) {
            const auto &got = day.ActivityChanges.Item<TActivityInfo>(c);
            const fleetsim::TachoActivityChange &want = t.changes[std::size_t(c)];
            EXPECT_EQ(got.StartMinute, want.minute) << c;
            EXPECT_EQ(got.Slot, want.slot) << c;
            EXPECT_EQ(got.Activity, want.activity) << c;
            EXPECT_EQ(got.ActivityType, want.activity) << c;
            // The start minute is all the unit's changes give; the card's changes above are the
            // ones with a duration.
            EXPECT_EQ(got.Duration, 0) << c;
            // Counts the changes to driving in slot 0, not their length. The check after the loop
            // needs only one of them, to show that the days compared were not all without driving.
            if (want.activity == 3 && want.slot == 0)
                ++drivingMinutes;
        }
    }
    EXPECT_GT(drivingMinutes, 0) << "the truck drives in the period";
    // a speed record for every minute the truck drives
    const auto speeds = blocksOf<TVUDetailedSpeedBlock>(reader);
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_EQ(speeds.front()->SpeedBlocks.Count(), int(vu->speeds.size()));
}

} // namespace
