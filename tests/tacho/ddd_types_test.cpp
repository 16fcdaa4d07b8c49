// The records of tachograph files: the stream's reads, the list's three ways of reading, each
// record's layout and size, the activity changes and their durations, and the value texts.
#include "tacho/ddd_bytes_builder.h"
#include "tacho/ddd_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace dddtest;

TEST(DDDStream, BigEndianReadsAndTheEnd)
{
    TDDDStream stream(Bytes().u8(0x12).u16(0x3456).u32(0x789ABCDE).u32(86400 + 3661).data);
    EXPECT_EQ(stream.Size(), 11);
    EXPECT_EQ(stream.Remaining(), 10); // one less than the bytes left
    EXPECT_EQ(stream.ReadByte(), 0x12);
    EXPECT_EQ(stream.ReadWord(), 0x3456);
    EXPECT_EQ(stream.ReadDWord(), 0x789ABCDEu);
    // seconds after 1970-01-01 00:00, no zone shift
    EXPECT_DOUBLE_EQ(stream.ReadTimeReal(), 25569.0 + 1.0 + 3661.0 / 86400.0);
    EXPECT_EQ(stream.Remaining(), -1);
    EXPECT_FALSE(stream.Overrun());
    // past the end: zeros, and the position stays at the end
    EXPECT_EQ(stream.ReadDWord(), 0u);
    EXPECT_EQ(stream.Position(), 11);
    EXPECT_TRUE(stream.Overrun());

    EXPECT_EQ(TDDDStream::SwapWord(0x1234), 0x3412);
    EXPECT_EQ(TDDDStream::SwapDWord(0x12345678u), 0x78563412u);

    // a text keeps its code-page byte and its fill; cut by the end, it is filled with zeros
    TDDDStream text(Bytes().u8(0x01).text("WA 1", 6).data);
    EXPECT_EQ(text.ReadString(5), QByteArray("\x01WA 1"));
    text.SetPosition(3);
    EXPECT_EQ(text.ReadString(6), QByteArray(" 1  \0\0", 6));
    // a limit makes the bytes beyond it read as zero without an overrun
    TDDDStream limited(QByteArray("\x01\x02\x03\x04", 4));
    limited.PushLimit(2);
    EXPECT_EQ(limited.ReadDWord(), 0x01020000u);
    EXPECT_FALSE(limited.Overrun());
}

TEST(DDDList, ReadBytesSizedCountAndCopy)
{
    // the last item is read whole although only 1 byte of the count is left for it
    TDDDStream stream(Bytes().u32(kDay).u8(1).u32(kDay + 60).u8(0).u32(kDay + 120).u8(2).data);
    TDataBlockList list(TDataBlockList::ClassOf<TSpecificConditionRecord>());
    list.ReadBytes(stream, 6);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(stream.Position(), 10);
    EXPECT_EQ(list.CountNonEmpty(), 1); // type 0 is an empty slot
    list.ReadBytes(stream, 0);
    EXPECT_EQ(list.Count(), 2);

    TDDDStream sized(Bytes().u16(10).u32(kDay).u8(3).u32(kDay).u8(3).u32(kDay).u8(3).data);
    TDataBlockList sizedList(TDataBlockList::ClassOf<TSpecificConditionRecord>());
    sizedList.ReadSized(sized);
    EXPECT_EQ(sizedList.Count(), 2);

    TDDDStream counted(Bytes().u32(kDay).u8(3).u32(kDay).u8(3).data);
    TDataBlockList countedList(TDataBlockList::ClassOf<TSpecificConditionRecord>());
    countedList.ReadCount(counted, 1);
    EXPECT_EQ(countedList.Count(), 1);

    // CopyTo appends copies, made through the item class
    list.CopyTo(countedList);
    ASSERT_EQ(countedList.Count(), 3);
    const auto &copy = countedList.Item<TSpecificConditionRecord>(1);
    EXPECT_EQ(copy.EntryTime, timeReal(kDay));
    EXPECT_EQ(copy.SpecificConditionType, 1);
    EXPECT_NE(countedList.Items(1), list.Items(0));
}

namespace {

struct LayoutCase
{
    const char *name;
    std::unique_ptr<TDataBlock> record;
    int size;
};

} // namespace

TEST(DDDRecords, EveryLayoutReadsItsSize)
{
    std::vector<LayoutCase> cases;
    const auto add = [&cases](const char *name, const TDataBlock &c, int size) {
        cases.push_back({name, c.Create(), size});
    };
    add("TTimeSpan", TDataBlockList::ClassOf<TTimeSpan>(), 8);
    add("TOdometerValue", TDataBlockList::ClassOf<TOdometerValue>(), 3);
    add("TExtendedSerialNumber", TDataBlockList::ClassOf<TExtendedSerialNumber>(), 8);
    add("TFullCardNumber", TDataBlockList::ClassOf<TFullCardNumber>(), 18);
    add("TVehicleRegistration", TDataBlockList::ClassOf<TVehicleRegistration>(), 15);
    add("TCertificateAuthority", TDataBlockList::ClassOf<TCertificateAuthority>(), 8);
    add("TEncryptedCertificate", TDataBlockList::ClassOf<TEncryptedCertificate>(), 194);
    add("TActivityInfo", TDataBlockList::ClassOf<TActivityInfo>(), 2);
    add("TCardEventRecord", TDataBlockList::ClassOf<TCardEventRecord>(), 24);
    add("TSpecificConditionRecord", TDataBlockList::ClassOf<TSpecificConditionRecord>(), 5);
    add("TCardVehicleRecord", TDataBlockList::ClassOf<TCardVehicleRecord>(), 31);
    add("TPlaceRecord", TDataBlockList::ClassOf<TPlaceRecord>(), 10);
    add("TVUCompanyLockRecord", TDataBlockList::ClassOf<TVUCompanyLockRecord>(), 98);
    add("TVuControlActivityRecord", TDataBlockList::ClassOf<TVuControlActivityRecord>(), 31);
    add("TVUCardIWRecord", TDataBlockList::ClassOf<TVUCardIWRecord>(), 129);
    add("TVuPlaceDailyWorkPeriodRecord", TDataBlockList::ClassOf<TVuPlaceDailyWorkPeriodRecord>(),
        28);
    add("TVUTimeAdjustmentRecord", TDataBlockList::ClassOf<TVUTimeAdjustmentRecord>(), 98);
    add("TCardSlots", TDataBlockList::ClassOf<TCardSlots>(), 72);
    add("TVuFaultRecord", TDataBlockList::ClassOf<TVuFaultRecord>(), 82);
    add("TVuEventRecord", TDataBlockList::ClassOf<TVuEventRecord>(), 83);
    add("TVUOverSpeedRecord", TDataBlockList::ClassOf<TVUOverSpeedRecord>(), 31);
    add("TDetailedSpeedRecord", TDataBlockList::ClassOf<TDetailedSpeedRecord>(), 64);
    add("TCalibrationRecord", TDataBlockList::ClassOf<TCalibrationRecord>(), 167);
    add("TBlock11Record", TDataBlockList::ClassOf<TBlock11Record>(), 58);
    for (LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->Size(), c.size);
        TDDDStream stream(Bytes().pattern(c.size + 7).data);
        c.record->Read(stream);
        EXPECT_EQ(stream.Position(), c.size);
        EXPECT_FALSE(stream.Overrun());
        QStringList lines;
        c.record->Dump(lines);
        EXPECT_FALSE(lines.isEmpty());
        EXPECT_FALSE(c.record->AsText().isEmpty());
    }
}

TEST(DDDRecords, FieldsInFileOrder)
{
    TDDDStream vehicle(Bytes().u24(1000)
                               .u24(1250)
                               .u32(kDay)
                               .u32(kDay + 60)
                               .bytes(registration(0x28, "WA 12345"))
                               .u16(0x0042)
                               .data);
    TCardVehicleRecord v;
    v.Read(vehicle);
    EXPECT_EQ(v.VehicleOdometerBegin.Value(), 1000);
    EXPECT_EQ(v.VehicleOdometerEnd.Value(), 1250);
    EXPECT_EQ(v.VehicleUse.EndTime, timeReal(kDay + 60));
    EXPECT_EQ(v.Registration.RegistrationNation, 0x28);
    // 14 characters, the code-page byte first
    EXPECT_EQ(v.Registration.RegistrationNumber, QByteArray("\x01WA 12345     "));
    EXPECT_EQ(v.VuDataBlockCounter, 0x0042);

    // a control record reads the card number before the download period
    TDDDStream control(Bytes().u8(0x80)
                               .u32(kDay)
                               .bytes(cardNumber(3, 0x28, "CTRL000000000001"))
                               .u32(kDay - 86400)
                               .u32(kDay)
                               .data);
    TVuControlActivityRecord c;
    c.Read(control);
    EXPECT_EQ(c.ControlCardNumber.CardType, 3);
    EXPECT_EQ(c.ControlCardNumber.CardNumber, QByteArray("CTRL000000000001"));
    EXPECT_EQ(c.DownloadPeriod.BeginTime, timeReal(kDay - 86400));
    EXPECT_EQ(c.DownloadPeriod.EndTime, timeReal(kDay));

    TDDDStream odometer(Bytes().bytes({0x01, 0x02, 0x03}).data);
    TOdometerValue o;
    o.Read(odometer);
    EXPECT_EQ(o.Value(), 0x010203);

    TDDDStream event(Bytes().bytes(eventRecord(0, kDay, kDay, "X"))
                             .bytes(eventRecord(0x41, kDay, kDay, "X"))
                             .data);
    TCardEventRecord empty, fault;
    empty.Read(event);
    fault.Read(event);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(fault.IsEmpty());
}

TEST(DDDActivity, TheBitsOfAChange)
{
    struct Case
    {
        int b0, b1;
        int slot, status, out, activity, start;
    };
    const Case cases[] = {
            {0x1B, 0x2C, 0, 0, 0, 3, 812}, // driving from 13:32
            {0x9B, 0x2C, 1, 0, 0, 3, 812}, // the same in the co-driver slot
            {0x40, 0x00, 0, 1, 0, 0, 0},    {0x25, 0x9F, 0, 0, 1, 0, 0x59F},
            {0x77, 0xFF, 0, 1, 1, 2, 2047}, {0xFF, 0xFF, 1, 1, 1, 3, 2047},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.b0 * 256 + c.b1);
        TDDDStream stream(Bytes().u8(c.b0).u8(c.b1).data);
        TActivityInfo info;
        info.Read(stream);
        EXPECT_EQ(info.Slot, c.slot);
        EXPECT_EQ(info.DrivingStatus, c.status);
        EXPECT_EQ(info.CardNotInserted, c.out);
        EXPECT_EQ(info.Activity, c.activity);
        EXPECT_EQ(info.ActivityType, c.activity);
        EXPECT_EQ(info.StartMinute, c.start);
        EXPECT_EQ(info.Duration, 0);
        EXPECT_EQ(info.B0, c.b0);
        EXPECT_EQ(info.B1, c.b1);
    }
}

TEST(DDDActivity, DurationsOfADay)
{
    struct Case
    {
        const char *name;
        std::vector<std::uint16_t> changes;
        std::vector<int> durations;
        std::vector<int> types;
    };
    const Case cases[] = {
            {"driving, rest, work",
             {change(3, 0), change(0, 480), change(2, 570)},
             {480, 90, 870},
             {3, 0, 2}},
            {"a single change at 00:00", {change(3, 0)}, {1440}, {3}},
            {"a change at minute 0 that is not the first",
             {change(1, 0), change(2, 600), change(0, 0)},
             {600, 840, 1440},
             {1, 2, 0}},
            {"card out, following activity not entered: unknown",
             {change(2, 0), change(3, 60, 0, 0, 1), change(2, 120, 0, 1, 1)},
             {60, 60, 1320},
             {2, 4, 2}},
            {"the last change card out too", {change(1, 100, 0, 0, 1)}, {1340}, {4}},
            {"out of order: a negative duration, not clamped",
             {change(0, 600), change(3, 300)},
             {-300, 1140},
             {0, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDDDStream stream(dayRecord(0, kDay, 321, c.changes));
        TCardActivityDailyRecord day;
        day.Read(stream);
        EXPECT_EQ(stream.Position(), 12 + 2 * int(c.changes.size()));
        EXPECT_EQ(day.RecordDate, timeReal(kDay));
        EXPECT_EQ(day.DayDistance, 321);
        ASSERT_EQ(day.ActivityCount(), int(c.changes.size()));
        for (int i = 0; i < day.ActivityCount(); ++i) {
            EXPECT_EQ(day.Activity(i).Duration, c.durations[std::size_t(i)]) << i;
            EXPECT_EQ(day.Activity(i).ActivityType, c.types[std::size_t(i)]) << i;
        }
    }
    // the activity code of an unknown change stays as read
    TDDDStream out(dayRecord(0, kDay, 0, {change(3, 0, 0, 0, 1)}));
    TCardActivityDailyRecord day;
    day.Read(out);
    EXPECT_EQ(day.Activity(0).Activity, 3);
}

TEST(DDDActivity, ShortRecordsHoldNoChanges)
{
    struct Case
    {
        int length;
        int changes;
        int end;
    };
    // lengths of 12 or less hold no change; an odd byte at the end is no change either
    const Case cases[]
            = {{0, 0, 12}, {11, 0, 12}, {12, 0, 12}, {13, 0, 13}, {14, 1, 14}, {17, 2, 17}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        QByteArray bytes = dayRecord(0, kDay, 5, {change(3, 0), change(0, 60), change(2, 120)});
        bytes[2] = char(c.length >> 8);
        bytes[3] = char(c.length);
        TDDDStream stream(bytes);
        TCardActivityDailyRecord day;
        day.Read(stream);
        EXPECT_EQ(day.ActivityCount(), c.changes);
        EXPECT_EQ(stream.Position(), c.end);
        EXPECT_EQ(day.Size(), c.length);
    }
}

TEST(DDDActivity, AssignToCopiesTheDay)
{
    TDDDStream stream(dayRecord(40, kDay, 77, {change(3, 0), change(0, 480)}, 0x1234));
    TCardActivityDailyRecord day;
    day.Read(stream);

    TCardActivityDailyRecord copy;
    TDDDStream earlier(dayRecord(0, kDay - 86400, 1, {change(2, 0)}, 0x0009));
    copy.Read(earlier);
    day.AssignTo(copy);
    EXPECT_EQ(copy.RecordDate, day.RecordDate);
    EXPECT_EQ(copy.RecordLength, 16);
    EXPECT_EQ(copy.PreviousRecordLength, 40);
    EXPECT_EQ(copy.DayDistance, 77);
    EXPECT_EQ(copy.DailyPresenceCounter, 0x0009); // not copied
    // appended to what the target held
    ASSERT_EQ(copy.ActivityCount(), 3);
    EXPECT_EQ(copy.Activity(1).ActivityType, 3);
    EXPECT_EQ(copy.Activity(1).Duration, 480);
    EXPECT_EQ(copy.Activity(2).StartMinute, 480);
    EXPECT_EQ(copy.Activity(2).Duration, 960);
    EXPECT_EQ(copy.Activity(2).B1, 480 & 0xFF);

    // Create gives an empty record of the class that AssignTo can fill
    const std::unique_ptr<TDataBlock> made = day.Create();
    day.AssignTo(*made);
    const auto *filled = dynamic_cast<TCardActivityDailyRecord *>(made.get());
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->ActivityCount(), 2);
}

TEST(DDDTexts, ValueTexts)
{
    struct Case
    {
        QString text;
        const char *expected;
    };
    const Case cases[] = {
            {ddd::MinutesToText(0), "00:00"},
            {ddd::MinutesToText(59), "00:59"},
            {ddd::MinutesToText(1625), "27:05"},
            {ddd::MinutesToText(6000), "100:00"},
            {ddd::MonthYearText(0x0307), "2007-03"},
            {ddd::MonthYearText(0x1299), "2099-12"},
            {ddd::DatefText(0x20011224u), "2001-12-24"},
            {ddd::HexBytesText(QByteArray("\x01\xAB\xff", 3)), "01 AB FF "},
            {ddd::HexBytesText(QByteArray()), ""},
            {ddd::DateTimeText(timeReal(kDay)), "2026-03-02"},
            {ddd::DateTimeText(timeReal(kDay + 13 * 3600 + 32 * 60 + 5)), "2026-03-02 13:32:05"},
            {ddd::DateTimeText(timeReal(kDay + 1)), "2026-03-02 00:00:01"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
}
