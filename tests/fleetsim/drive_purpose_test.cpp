// The purpose of each simulated drive, told three ways from one truth: the "Status jazdy" the
// driver of some vehicles with a terminal sets as he sets off, the activity he reports during the
// drive, and the business-drive input of the vehicles fitted with it; their signal definitions.
#include "FleetsimTestSupport.h"

#include "fleetsim/Activities.h"
#include "fleetsim/Backend.h"
#include "fleetsim/EventRecord.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace fleetsim;

namespace {

const int kPurposeDay0 = FleetModel::kStartDay + 400;
constexpr int kPurposeDays = 14;
// Inputs are counted from 1 and bits from 0, so input 1 is the lowest bit.
constexpr std::uint32_t kPurposeInputBit = 1u << (kBusinessDriveInput - 1);

// Both are required: the event must be flagged as coded and its code must be that of the drive
// status.
bool purposeStatus(const EventRecord &e)
{
    return (e.Flagi1 & flag1::Coded) && e.KodZdarzenia == kDriveStatusCode;
}

} // namespace

// Checks both directions: each drive begun on the day has a status at its start, and the equal
// counts at the end of the day leave no room for a status elsewhere.
TEST(DrivePurpose, EveryDriveOfAVehicleTellingItsPurposeBeginsWithItsStatus)
{
    FleetModel fleet(7, 12);
    std::size_t business = 0, privat = 0;
    int telling = 0, terminalsNot = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        // Reads as an implication: a vehicle that tells its drive status must have a terminal,
        // though a terminal alone does not mean that it tells.
        EXPECT_TRUE(!v.driveStatus || v.terminal);
        telling += v.driveStatus;
        terminalsNot += v.terminal && !v.driveStatus;
        for (int d = kPurposeDay0; d < kPurposeDay0 + kPurposeDays; ++d) {
            const auto day = fleet.day(v.index, d);
            const std::vector<DriveTruth> &drives = day->truth.drives;
            std::size_t statuses = 0;
            for (const EventRecord &e : day->events)
                statuses += purposeStatus(e);
            if (!v.driveStatus) {
                EXPECT_EQ(statuses, 0u) << v.index;
                continue;
            }
            std::size_t onTheDay = 0;
            for (std::size_t k = 0; k < drives.size(); ++k) {
                const DriveTruth &dr = drives[k];
                // The purpose follows from the day and the drive's position in that day's list.
                // The position therefore has to count every drive, even one that is skipped just
                // below.
                EXPECT_EQ(dr.business, isBusinessDrive(d, k));
                if (std::floor(dr.start) != d)
                    continue; // begun past midnight on a tour through the night
                ++onTheDay;
                ++(dr.business ? business : privat);
                // Times are fractions of a day held as doubles, so the event is matched within
                // half a second and not by equality.
                const auto it = std::find_if(day->events.begin(), day->events.end(),
                                             [&](const EventRecord &e) {
                                                 return std::abs(e.Czas - dr.start) < kSecond / 2;
                                             });
                ASSERT_NE(it, day->events.end()) << v.index << " day " << d << " drive " << k;
                EXPECT_TRUE(it->Flagi1 & flag1::Driving);
                ASSERT_TRUE(purposeStatus(*it)) << v.index << " day " << d << " drive " << k;
                EXPECT_EQ(it->TekstZdarzenia,
                          toCp1250(dr.business ? kDriveBusiness : kDrivePrivate));
            }
            EXPECT_EQ(statuses, onTheDay) << v.index << " day " << d;
        }
    }
    EXPECT_GE(telling, 2);
    EXPECT_GE(terminalsNot, 1);
    EXPECT_GT(business, privat) << "two drives in three are business";
    EXPECT_GT(privat, 0u);
}

// Traces each reported activity back to the drive it belongs to by the drive's start, then
// compares purpose and text.
TEST(DrivePurpose, TheActivitiesReportTheSamePurpose)
{
    FleetModel fleet(7, 12);
    std::size_t checked = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        if (v.drivers.empty())
            continue;
        const double to = kPurposeDay0 + kPurposeDays;
        for (const ActivityTruth &a : driverActivities(fleet, v.index, kPurposeDay0, to, to)) {
            bool found = false;
            // A drive begun after midnight on a night tour is listed under the day the tour set
            // out, so the day before is searched as well.
            for (int d = int(std::floor(a.driveStart)) - 1; d <= int(std::floor(a.driveStart)); ++d)
                for (const DriveTruth &dr : fleet.day(v.index, d)->truth.drives)
                    if (dr.start == a.driveStart) {
                        found = true;
                        EXPECT_EQ(a.business, dr.business);
                        EXPECT_EQ(a.text, dr.business ? kBusinessActivity : kPrivateActivity);
                    }
            EXPECT_TRUE(found) << v.index << " at " << a.time;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20u);
}

// Compares the input with the drives at every event, so it must be off in private drives and while
// standing, and at all times in vehicles not fitted with it.
TEST(DrivePurpose, TheBusinessDriveInputIsOnThroughEachBusinessDrive)
{
    FleetModel fleet(7, 12);
    int fitted = 0, terminalsWithout = 0;
    for (const VehicleSpec &v : fleet.vehicles()) {
        fitted += v.businessDriveInput;
        terminalsWithout += v.driveStatus && !v.businessDriveInput;
        EXPECT_TRUE(!v.businessDriveInput || v.driveStatus);
        std::size_t on = 0;
        for (int d = kPurposeDay0; d < kPurposeDay0 + kPurposeDays; ++d) {
            // the drives of this day and of the day before (a tour through the night)
            std::vector<DriveTruth> drives = fleet.day(v.index, d - 1)->truth.drives;
            for (const DriveTruth &dr : fleet.day(v.index, d)->truth.drives)
                drives.push_back(dr);
            for (const EventRecord &e : fleet.day(v.index, d)->events) {
                bool inBusiness = false;
                // The start counts and the end does not, each with half a second of tolerance. For
                // a business drive from 08:00:00 to 08:30:00 the event at 08:00:00 has the input
                // on and the one at 08:30:00 has it off.
                for (const DriveTruth &dr : drives)
                    inBusiness |= dr.business && e.Czas > dr.start - kSecond / 2
                                  && e.Czas < dr.end - kSecond / 2;
                const bool set = (e.Wejscia & kPurposeInputBit) != 0;
                on += set;
                EXPECT_EQ(set, v.businessDriveInput && inBusiness) << v.index << " at " << e.Czas;
            }
        }
        if (v.businessDriveInput) {
            // Keeps the comparison above from passing on a fitted vehicle whose input hardly ever
            // comes on.
            EXPECT_GT(on, 50u) << v.index;
        }
    }
    // The fleet must hold both sorts, vehicles with the input and vehicles that tell their status
    // without it, or one side of the comparison would go untested.
    EXPECT_GE(fitted, 1);
    EXPECT_GE(terminalsWithout, 1);
}

TEST(DrivePurpose, TheSignalDefinitionsNameTheBusinessDriveInput)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    int fitted = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const Answer a = b.handle(fstest::request(session, "PodajDefinicjeSygnalow",
                                                  {{"SNPOJAZD", std::to_string(v.sn)}}));
        ASSERT_EQ(a.status, 200);
        std::string block;
        // Walks through the signal definitions and keeps the one whose IDN is the business-drive
        // input. The block stays empty when the vehicle defines no such signal, which must be the
        // case exactly for vehicles not fitted with it.
        for (std::size_t at = a.body.find("<SYGNAL>"); at != std::string::npos;
             at = a.body.find("<SYGNAL>", at + 1)) {
            const std::string s = a.body.substr(at, a.body.find("</SYGNAL>", at) - at);
            if (fstest::value(s, "IDN") == std::to_string(kBusinessDriveInput))
                block = s;
        }
        ASSERT_EQ(!block.empty(), v.businessDriveInput) << v.index;
        if (block.empty())
            continue;
        ++fitted;
        // The signal has the same name in both of its name fields, compared in cp1250 as the
        // answer carries it.
        EXPECT_EQ(fstest::value(block, "N0"), toCp1250(kBusinessDrivingName));
        EXPECT_EQ(fstest::value(block, "N1"), toCp1250(kBusinessDrivingName));
        EXPECT_EQ(fstest::value(block, "A1"), "32") << "shown as a text, no alarm";
    }
    EXPECT_GE(fitted, 1);
}
