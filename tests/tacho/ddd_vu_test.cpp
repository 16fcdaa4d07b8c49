// The vehicle-unit blocks: the fields of each TREP's layout, the signed data each keeps and the
// signature that follows it.
#include "tacho/ddd_bytes_builder.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include <gtest/gtest.h>

using namespace dddtest;

namespace {

// Loads one unit block followed by a TREP 0x14 marker block, which must come out whole.
template<class T>
const T *loadBlock(TDDDReader &reader, int trep, const QByteArray &data)
{
    // The marker shows that the unit block took exactly its own bytes. If the reader stopped early
    // or late in the data or signature, it would look for the next block at the wrong place, and
    // the count of 2 or the value 0xBEEF would fail. The checks are EXPECT because the ASSERT
    // macros need a function returning void.
    const QByteArray file = vuBlock(trep, data) + vuBlock(0x14, Bytes().u16(0xBEEF).data);
    EXPECT_TRUE(reader.LoadFromBytes(file));
    EXPECT_EQ(reader.Count(), 2);
    // EXPECT does not stop the function, so a wrong count has to leave here before Blocks(1) is
    // asked for.
    if (reader.Count() != 2)
        return nullptr;
    const auto *marker = dynamic_cast<TVUBlock14Block *>(reader.Blocks(1));
    EXPECT_TRUE(marker && marker->Value == 0xBEEF);
    // The block is reached through the reader, so callers keep their reader in scope while they
    // use the pointer. A block of another class makes the cast null, and the callers' ASSERT_TRUE
    // then ends the test.
    const auto *block = dynamic_cast<T *>(reader.Blocks(0));
    EXPECT_TRUE(block);
    if (block) {
        EXPECT_EQ(block->Tag, trep);
        EXPECT_EQ(block->Signature, Bytes().pattern(128, 0x60).data);
    }
    return block;
}

} // namespace

TEST(DDDUnitBlocks, Overview)
{
    TDDDReader reader;
    const QByteArray data = overviewData(2, 1);
    const auto *overview = loadBlock<TVUOverviewBlock>(reader, 0x01, data);
    ASSERT_TRUE(overview);
    EXPECT_EQ(overview->MemberStateCertificate.Sign, Bytes().pattern(128, 0x10).data);
    EXPECT_EQ(overview->VuCertificate.Sign, Bytes().pattern(128, 0x20).data);
    EXPECT_EQ(overview->VehicleIdentificationNumber, QByteArray("WVWZZZ1JZXW000001"));
    EXPECT_EQ(overview->CurrentDateTime, timeReal(kDay + 3600));
    EXPECT_EQ(overview->DownloadablePeriod.EndTime, timeReal(kDay));
    EXPECT_EQ(overview->CardSlotsStatus, 0x11);
    EXPECT_EQ(overview->DownloadCardNumber.CardNumber, QByteArray("COMP000000000001"));
    ASSERT_EQ(overview->CompanyLocks.Count(), 2);
    EXPECT_EQ(overview->CompanyLocks.Item<TVUCompanyLockRecord>(1).LockTime.EndTime,
              timeReal(kDay - 50));
    ASSERT_EQ(overview->ControlActivities.Count(), 1);
    const auto &control = overview->ControlActivities.Item<TVuControlActivityRecord>(0);
    EXPECT_EQ(control.ControlType, 0x80);
    EXPECT_EQ(control.ControlCardNumber.CardNumber, QByteArray("CTRL000000000001"));
    EXPECT_EQ(control.DownloadPeriod.BeginTime, timeReal(kDay - 86400));
    // the signed data starts with the VIN, after the two certificates
    EXPECT_EQ(overview->SignedData, data.mid(388));
    // 388 is twice 194, the length of a certificate. The line above compares against that offset,
    // and this one confirms that the VIN really begins there.
    EXPECT_TRUE(overview->SignedData.startsWith("WVWZZZ1JZXW000001"));
}

TEST(DDDUnitBlocks, Activities)
{
    {
        // all four counts 0: 14 bytes of data, then the signature
        TDDDReader reader;
        const auto *day = loadBlock<TVUActivitesBlock>(reader, 0x02, activitiesData({}));
        ASSERT_TRUE(day);
        // 4 bytes of date, 3 of odometer and the four counts, of 2, 2, 1 and 2 bytes: 4 + 3 + 7 =
        // 14.
        EXPECT_EQ(day->SignedData.size(), 14);
        EXPECT_EQ(day->DownloadedDay, timeReal(kDay));
        EXPECT_EQ(day->OdometerValueMidnight.Value(), 123456);
        EXPECT_EQ(day->ActivityChanges.Count(), 0);
    }
    Bytes data;
    data.u32(kDay).u24(1000).u16(1);
    // One card record. Insertion and withdrawal carry different times and odometer values, 1000
    // and 1050, so a field read from the wrong one of the two is noticed.
    data.u8(1)
            .text("Kowalski", 35)
            .u8(1)
            .text("Jan", 35)
            .bytes(cardNumber(1, 0x28, "DRV0000000000001"))
            .u32(kDay + 86400 * 300)
            .u32(kDay + 60)
            .u24(1000)
            .u8(0)
            .u32(kDay + 600)
            .u24(1050)
            .bytes(registration(0x28, "WA 1"))
            .u32(kDay - 600)
            .u8(1);
    // Activity changes, with a two-byte count. The second argument of change is the start minute,
    // 1 and then 600, which is 10:00.
    data.u16(2).u16(change(3, 1)).u16(change(0, 600, 1, 1));
    // The count of places is a single byte, unlike the other three. Reading two here would take
    // the first byte of the card number into the count and shift everything after it.
    data.u8(1)
            .bytes(cardNumber(1, 0x28, "DRV0000000000001"))
            .u32(kDay + 60)
            .u8(0)
            .u8(0x28)
            .u8(0)
            .u24(1000);
    data.u16(1).u32(kDay + 120).u8(3);
    TDDDReader reader;
    const auto *day = loadBlock<TVUActivitesBlock>(reader, 0x02, data.data);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->CardIWRecords.Count(), 1);
    const auto &iw = day->CardIWRecords.Item<TVUCardIWRecord>(0);
    EXPECT_EQ(iw.CardInsertionTime, timeReal(kDay + 60));
    EXPECT_EQ(iw.OdometerAtWithdrawal.Value(), 1050);
    EXPECT_EQ(iw.PreviousCardWithdrawalTime, timeReal(kDay - 600));
    EXPECT_EQ(iw.ManualInputFlag, 1);
    // unit activity changes are held as read: no durations
    ASSERT_EQ(day->ActivityChanges.Count(), 2);
    const auto &second = day->ActivityChanges.Item<TActivityInfo>(1);
    EXPECT_EQ(second.Slot, 1);
    EXPECT_EQ(second.StartMinute, 600);
    // The changes start at minutes 1 and 600, so turning the gap between neighbours into a
    // duration would put 599 in the first one. Both stay 0.
    EXPECT_EQ(second.Duration, 0);
    EXPECT_EQ(day->ActivityChanges.Item<TActivityInfo>(0).Duration, 0);
    ASSERT_EQ(day->PlaceRecords.Count(), 1);
    EXPECT_EQ(day->PlaceRecords.Item<TVuPlaceDailyWorkPeriodRecord>(0).PlaceRecord.EntryTime,
              timeReal(kDay + 60));
    ASSERT_EQ(day->SpecificConditions.Count(), 1);
    EXPECT_EQ(day->SpecificConditions.Item<TSpecificConditionRecord>(0).SpecificConditionType, 3);
}

TEST(DDDUnitBlocks, EventsSpeedAndTheOtherBlocks)
{
    {
        Bytes data;
        // The five parts stand in the order faults, events, overspeed control, overspeed events,
        // time adjustments. A fault is 1 + 1 + 4 + 4 + 72 = 82 bytes, the 72 being four card
        // numbers of 18 bytes.
        data.u8(1).u8(0x31).u8(0).u32(kDay).u32(kDay + 60).fill(72);
        // An event is laid out like a fault with one more byte at its end, the number of similar
        // events, here 4.
        data.u8(1).u8(0x07).u8(1).u32(kDay).u32(kDay + 60).fill(72).u8(4);
        // The overspeed control data is a single record with no count in front: two times and the
        // number of overspeeds since, here 2.
        data.u32(kDay).u32(kDay - 86400).u8(2);
        data.u8(1)
                .u8(0x07)
                .u8(2)
                .u32(kDay)
                .u32(kDay + 1)
                .u8(120)
                .u8(95)
                .bytes(cardNumber(1, 0x28, "DRV0000000000001"))
                .u8(5);
        data.u8(1)
                .u32(kDay)
                .u32(kDay + 30)
                .u8(1)
                .text("Warsztat", 35)
                .u8(1)
                .text("Adres", 35)
                .bytes(cardNumber(2, 0x28, "WORK000000000001"));
        TDDDReader reader;
        const auto *block = loadBlock<TVUEventsFaultsBlock>(reader, 0x03, data.data);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->Faults.Count(), 1);
        EXPECT_EQ(block->Faults.Item<TVuFaultRecord>(0).FaultType, 0x31);
        ASSERT_EQ(block->Events.Count(), 1);
        EXPECT_EQ(block->Events.Item<TVuEventRecord>(0).SimilarEventsNumber, 4);
        EXPECT_EQ(block->NumberOfOverspeedSince, 2);
        ASSERT_EQ(block->OverSpeedingEvents.Count(), 1);
        EXPECT_EQ(block->OverSpeedingEvents.Item<TVUOverSpeedRecord>(0).MaxSpeedValue, 120);
        EXPECT_EQ(block->OverSpeedingEvents.Item<TVUOverSpeedRecord>(0).SimilarEventsNumber, 5);
        ASSERT_EQ(block->TimeAdjustments.Count(), 1);
        EXPECT_EQ(block->TimeAdjustments.Item<TVUTimeAdjustmentRecord>(0).NewTimeValue,
                  timeReal(kDay + 30));
    }
    {
        TDDDReader reader;
        const auto *block = loadBlock<TVUDetailedSpeedBlock>(reader, 0x04, detailedSpeedData(3));
        ASSERT_TRUE(block);
        ASSERT_EQ(block->SpeedBlocks.Count(), 3);
        // Minute 2 begins 2 * 60 = 120 seconds into the day, and its speeds run from 2 at second 0
        // to 2 + 59 = 61 at second 59. This checks the record's offset as well as its last byte.
        const auto &minute = block->SpeedBlocks.Item<TDetailedSpeedRecord>(2);
        EXPECT_EQ(minute.BeginTime, timeReal(kDay + 120));
        EXPECT_EQ(minute.SpeedsPerSecond[0], 2);
        EXPECT_EQ(minute.SpeedsPerSecond[59], 61);
    }
    {
        TDDDReader reader;
        // The two-byte field after the 15-byte header is a length in bytes, not a count of
        // records: 116 / 58 = 2.
        const auto *block = loadBlock<TVUBlock11Block>(
                reader, 0x11, Bytes().pattern(15).u16(116).fill(116, 0x33).data);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Header, Bytes().pattern(15).data);
        EXPECT_EQ(block->Records.Count(), 2);
    }
    {
        TDDDReader reader;
        // One record: 18 + 4 + 4 + 2 + 30 = 58 bytes, matching the length field. The header is 30
        // bytes here, against 15 in block 0x11, while the record type is the same.
        const auto *block = loadBlock<TVUBlock13Block>(reader, 0x13,
                                                       Bytes().pattern(30)
                                                               .u16(58)
                                                               .bytes(cardNumber(1, 0x28, "X"))
                                                               .u32(kDay)
                                                               .u32(kDay + 1)
                                                               .u16(0x0102)
                                                               .fill(30, 9)
                                                               .data);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->Records.Count(), 1);
        EXPECT_EQ(block->Records.Item<TBlock11Record>(0).Value, 0x0102);
        EXPECT_EQ(block->Records.Item<TBlock11Record>(0).Data, QByteArray(30, '\x09'));
    }
    {
        // card data through the unit: no data, the next 128 bytes are its signature
        TDDDReader reader;
        const auto *block = loadBlock<TVUcardDataBlock>(reader, 0x06, QByteArray());
        ASSERT_TRUE(block);
        EXPECT_TRUE(block->SignedData.isEmpty());
    }
}

TEST(DDDUnitBlocks, TechnicalDataTakesTheRestOfTheFile)
{
    // loadBlock cannot be used, since it expects two blocks. The 0x14 block is appended to show
    // that it is not split off: the count below stays 1.
    const QByteArray file = vuBlock(0x05, technicalData(2)) + vuBlock(0x14, Bytes().u16(1).data);
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(file));
    ASSERT_EQ(reader.Count(), 1);
    const auto *tech = dynamic_cast<TVUtechnicalBlock *>(reader.Blocks(0));
    ASSERT_TRUE(tech);
    // Text fields of fixed width keep their trailing spaces, here and in the tyre size.
    EXPECT_EQ(tech->VuPartNumber, QByteArray("PN-1            "));
    EXPECT_EQ(tech->VuSerialNumber.SerialNumber, 777u);
    EXPECT_EQ(tech->SensorSerialNumber.EquipmentType, 7);
    EXPECT_EQ(tech->SensorPairingDateFirst, timeReal(kDay - 400 * 86400u));
    ASSERT_EQ(tech->Calibrations.Count(), 2);
    const auto &calibration = tech->Calibrations.Item<TCalibrationRecord>(1);
    EXPECT_EQ(calibration.CalibrationPurpose, 3);
    EXPECT_EQ(calibration.TyreSize, QByteArray("315/80 R22.5   "));
    EXPECT_EQ(calibration.AuthorisedSpeed, 90);
    EXPECT_EQ(calibration.NewOdometerValue.Value(), 1001);
    EXPECT_EQ(calibration.NextCalibrationDate, timeReal(kDay + 730 * 86400u));
    // Everything past the two bytes that open the block belongs to the signed data, the appended
    // 0x14 block included.
    EXPECT_EQ(tech->SignedData, file.mid(2));
}
