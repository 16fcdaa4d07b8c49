// The driver-card EFs: the fields of each EF, the record EFs with every slot, and the activity
// EF's cyclic buffer unrolled into days.
#include "tacho/ddd_bytes_builder.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dddtest;

namespace {

// Loads one EF and its signature followed by a marker EF, so that each test sees where the EF
// ended: the marker must come out whole after it.
template<class T>
const T *loadEf(TDDDReader &reader, int fid, const QByteArray &body, bool *loaded = nullptr)
{
    // Three records go in but two blocks are expected, because the signature record is attached to
    // the EF before it and shows up as HasSignature.
    const QByteArray file = ef(fid, body) + signature(fid) + ef(0x050E, lastDownloadBody());
    const bool result = reader.LoadFromBytes(file);
    if (loaded)
        *loaded = result;
    EXPECT_TRUE(result);
    EXPECT_EQ(reader.Count(), 2);
    // EXPECT does not stop the function, so this return keeps the lines below from asking for a
    // block that may not be there.
    if (reader.Count() != 2)
        return nullptr;
    const auto *marker = dynamic_cast<TCardLastDownLoadBlock *>(reader.Blocks(1));
    EXPECT_TRUE(marker && marker->LastCardDownload == timeReal(kDay + 60));
    // A block of another class gives null here, which fails the expectation and is handed back, so
    // callers test the pointer before using it. The block belongs to the reader passed in, which
    // has to outlive its use.
    const auto *block = dynamic_cast<T *>(reader.Blocks(0));
    EXPECT_TRUE(block);
    if (block) {
        EXPECT_EQ(block->Tag, fid);
        EXPECT_EQ(block->Length, body.size());
        EXPECT_TRUE(block->HasSignature);
    }
    return block;
}

std::vector<int> dayDistances(const TCardDriverActivityBlock &block)
{
    // The distance serves as the name of a day: the test records carry different distances, so
    // this list shows at once which days were read and in what order.
    std::vector<int> distances;
    for (int i = 0; i < block.DayCount(); ++i)
        distances.push_back(block.Day(i).DayDistance);
    return distances;
}

} // namespace

// Each case gives the two pointers, a buffer and the distances of the days expected from it. The
// walk starts at the oldest pointer, follows the record lengths and stops at the newest pointer,
// whose own record is not part of the result.
TEST(DDDCardActivity, DaysOfTheBuffer)
{
    // Eight changes after a 12-byte header make 28 bytes. `distance` is used for the date as well:
    // day28(10) lies ten days after kDay and has the distance 10.
    const auto day28 = [](int distance, int previous = 28) {
        return dayRecord(previous, kDay + std::uint32_t(distance) * 86400u, distance,
                         {change(3, 0), change(0, 300), change(2, 400), change(1, 500),
                          change(0, 600), change(3, 700), change(0, 800), change(2, 900)});
    };
    // The pointers below are multiples or parts of 28, so they would be meaningless if the record
    // size changed.
    ASSERT_EQ(day28(1).size(), 28);
    // O = 0, N = 56 over three 28-byte records: two days
    const QByteArray three = day28(1) + day28(2) + day28(3);

    // a wrap whose oldest day starts 20 bytes before the end of the buffer: 20 bytes at the end,
    // 8 at the start, then two more days, the newest at N = 64
    const QByteArray oldest = day28(10);
    // The 8-byte tail of day 10 is at 0, day 11 at 8, day 12 at 36 and day 13 at 64. The filler
    // covers 92 to 131 and the head of day 10 starts at 132, in a buffer of 152 bytes. Reading
    // into the filler would give a record length of 0x5555.
    const QByteArray wrapped = oldest.mid(20) + day28(11) + day28(12) + day28(13)
                               + QByteArray(40, '\x55') + oldest.left(20);
    const int wrapLength = int(wrapped.size());

    struct Case
    {
        const char *name;
        int oldestPointer, newestPointer;
        QByteArray buffer;
        std::vector<int> distances;
    };
    // With O = 28 and N = 0 the walk reads the records at 28 and 56, reaches the end at 84, and
    // goes on at 0, which is N, so it stops. With O = 64 in 84 bytes a record has 20 bytes before
    // the end and needs 8 more: N = 8 just allows it, N = 4 does not. A pointer equal to the
    // buffer size, 84 of 84, already counts as past it. In the short-length case the record at 28
    // has its own length replaced by 5.
    const Case cases[] = {
            {"no wrap: the record at N is left out", 0, 56, three, {1, 2}},
            {"O = N: no days", 28, 28, three, {}},
            {"a wrapped buffer", wrapLength - 20, 64, wrapped, {10, 11, 12}},
            {"a wrap to the very start", 28, 0, three, {2, 3}},
            // hostile: pointers past the buffer, and lengths that do not hold
            {"oldest pointer past the buffer", 200, 56, three, {}},
            {"newest pointer past the buffer", 0, 84, three, {}},
            {"a record length below 12 ends the list",
             0,
             84,
             day28(1) + dayRecord(28, kDay, 2, {}).replace(2, 2, QByteArray("\0\x05", 2)) + day28(3)
                     + day28(4),
             {1}},
            {"a record running past the newest pointer ends the list",
             0,
             40,
             day28(1) + day28(2) + QByteArray(20, '\0'),
             {1}},
            {"a wrapped record joined over the end",
             84 - 20,
             8,
             day28(1).mid(20) + day28(2) + day28(3) + day28(9).left(20),
             {9}},
            {"a wrapped record running past the newest pointer ends the list",
             84 - 20,
             4,
             day28(1).mid(20) + day28(2) + day28(3) + day28(9).left(20),
             {}},
    };
    for (const Case &c : cases) {
        // Puts the case name into failures, including those raised inside loadEf.
        SCOPED_TRACE(c.name);
        TDDDReader reader;
        const auto *block = loadEf<TCardDriverActivityBlock>(
                reader, 0x0504, activityBody(c.oldestPointer, c.newestPointer, c.buffer));
        // loadEf has already recorded the failure, so the loop goes on and the remaining cases
        // still run.
        if (!block)
            continue;
        // The pointers are reported as stored even when they are unusable: 200 reads back as 200
        // while the day list stays empty.
        EXPECT_EQ(block->OldestDayRecordPointer, c.oldestPointer);
        EXPECT_EQ(block->NewestRecordPointer, c.newestPointer);
        EXPECT_EQ(dayDistances(*block), c.distances);
    }

    // the day joined over the end of the buffer is whole, its durations computed
    TDDDReader reader;
    // The record splits after byte 20, which is the 12-byte header and four changes. Activities 4
    // to 7 therefore come from the start of the buffer, and activity 7 checks that the joined part
    // was taken from the right place.
    const auto *block = loadEf<TCardDriverActivityBlock>(
            reader, 0x0504, activityBody(wrapLength - 20, 64, wrapped));
    ASSERT_TRUE(block && block->DayCount() == 3);
    const TCardActivityDailyRecord &first = block->Day(0);
    EXPECT_EQ(first.RecordDate, timeReal(kDay + 10 * 86400u));
    ASSERT_EQ(first.ActivityCount(), 8);
    EXPECT_EQ(first.Activity(7).StartMinute, 900);
    // A duration runs to the start of the next change, and for the last one to midnight: 1440 -
    // 900 = 540. The first is 300 - 0.
    EXPECT_EQ(first.Activity(7).Duration, 540);
    EXPECT_EQ(first.Activity(0).Duration, 300);
}

// These bodies hold fixed-size slots and no count, so the number of records has to follow from the
// EF length. Empty slots keep their index: Count includes them and CountNonEmpty leaves them out.
TEST(DDDCardEfs, RecordEfsKeepEverySlot)
{
    // an events EF of 6 types x 12 slots, three of them filled
    Bytes events;
    // The filled slots 0, 13 and 71 get the types 1, 6 and 8. The others have type 0 but still
    // carry times and a registration, so the expected count of 3 holds only if emptiness is
    // decided by the type.
    for (int slot = 0; slot < 72; ++slot) {
        const bool filled = slot == 0 || slot == 13 || slot == 71;
        events.bytes(
                eventRecord(filled ? 0x01 + slot % 8 : 0, kDay + slot, kDay + slot + 60, "WA 1"));
    }
    // 72 slots of 24 bytes. A wrong record size would otherwise show up later as confusing field
    // values.
    ASSERT_EQ(events.size(), 1728);
    {
        TDDDReader reader;
        const auto *block = loadEf<TCardEventBlock>(reader, 0x0502, events.data);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Records.Count(), 72);
        EXPECT_EQ(block->Records.CountNonEmpty(), 3);
        EXPECT_EQ(block->Records.Item<TCardEventRecord>(13).EventType, 0x01 + 13 % 8);
        EXPECT_EQ(block->Records.Item<TCardEventRecord>(71).EventTime.BeginTime,
                  timeReal(kDay + 71));
    }
    {
        TDDDReader reader;
        // Faults are read with the same 24-byte layout, so the first 24 event slots serve as the
        // body. Slots 0 and 13 fall inside the cut and 71 does not, hence two filled records.
        const auto *block = loadEf<TCardFaultBlock>(reader, 0x0503, events.data.left(24 * 24));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Records.Count(), 24);
        EXPECT_EQ(block->Records.CountNonEmpty(), 2);
    }
    {
        Bytes vehicles;
        // The pointer takes two bytes here and one in the places EF below. The records after it
        // are 31 bytes each, so 93 bytes make three; record 2 starts at odometer 2000.
        vehicles.u16(1);
        for (int i = 0; i < 3; ++i)
            vehicles.u24(1000 * i)
                    .u24(1000 * i + 500)
                    .u32(kDay)
                    .u32(kDay + 60)
                    .bytes(registration(0x28, "WA 1"))
                    .u16(i);
        TDDDReader reader;
        const auto *block = loadEf<TCardVechiclesUsedBlock>(reader, 0x0505, vehicles.data);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->VehiclePointerNewestRecord, 1);
        ASSERT_EQ(block->Records.Count(), 3);
        EXPECT_EQ(block->Records.Item<TCardVehicleRecord>(2).VehicleOdometerBegin.Value(), 2000);
        EXPECT_EQ(block->Records.Item<TCardVehicleRecord>(2).VuDataBlockCounter, 2);
    }
    {
        Bytes places;
        places.u8(2);
        // Ten bytes a record. Record 3 gets the entry type 3 % 2 = 1 and the odometer 103, both
        // different from its neighbour's.
        for (int i = 0; i < 4; ++i)
            places.u32(kDay + i).u8(i % 2).u8(0x28).u8(0).u24(100 + i);
        TDDDReader reader;
        const auto *block = loadEf<TCardPlaceDailyWorkPeriodBlock>(reader, 0x0506, places.data);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->PlacePointerNewestRecord, 2);
        ASSERT_EQ(block->Records.Count(), 4);
        EXPECT_EQ(block->Records.Item<TPlaceRecord>(3).VehicleOdometerValue.Value(), 103);
        EXPECT_EQ(block->Records.Item<TPlaceRecord>(3).EntryTypeDailyWorkPeriod, 1);
    }
    {
        TDDDReader reader;
        // Three slots of five bytes, the middle one zero throughout. An empty slot between filled
        // ones must not end the list.
        const auto *block = loadEf<TCardSpecificConditionsBlock>(
                reader, 0x0522, Bytes().u32(kDay).u8(1).u32(0).u8(0).u32(kDay + 9).u8(2).data);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->Records.Count(), 3);
        EXPECT_EQ(block->Records.CountNonEmpty(), 2);
    }
}

// Each block loads one body from the builder into a reader of its own and compares the fields with
// the values written there. Neighbouring fields mostly differ in value, so an offset that is wrong
// by a byte shows.
TEST(DDDCardEfs, FixedEfsReadTheirFields)
{
    {
        TDDDReader reader;
        const auto *icc = loadEf<TCardICCBlock>(reader, 0x0002, iccBody());
        ASSERT_TRUE(icc);
        EXPECT_EQ(icc->ClockStop, 0x3C);
        EXPECT_EQ(icc->CardExtendedSerialNumber.SerialNumber, 123456u);
        EXPECT_EQ(icc->CardExtendedSerialNumber.MonthYear, 0x0307);
        EXPECT_EQ(icc->CardExtendedSerialNumber.EquipmentType, 1);
        EXPECT_EQ(icc->CardExtendedSerialNumber.ManufacturerCode, 0x40);
        EXPECT_EQ(icc->CardApprovalNumber, Bytes().pattern(8, 0xA0).data);
        EXPECT_EQ(icc->CardPersonaliserID, 0x2B);
        EXPECT_EQ(icc->EmbedderIcAssemblerId, Bytes().pattern(5, 0xB0).data);
        EXPECT_EQ(icc->IcIdentifier, 0x1234);
    }
    {
        TDDDReader reader;
        const auto *app = loadEf<TCardAppIdBlock>(reader, 0x0501, appIdBody());
        ASSERT_TRUE(app);
        EXPECT_EQ(app->TypeOfTachographCardId, 1);
        // The explicit size is needed because the first byte is zero; as a plain C string the
        // literal would end there and be empty.
        EXPECT_EQ(app->CardStructureVersion, QByteArray("\0\x02", 2));
        EXPECT_EQ(app->EventsPerTypeCount, 12);
        EXPECT_EQ(app->FaultsPerTypeCount, 24);
        EXPECT_EQ(app->ActivityStructlength, 13776);
        EXPECT_EQ(app->VehicleRecordCount, 200);
        EXPECT_EQ(app->CardPlaceRecordCount, 112);
    }
    {
        TDDDReader reader;
        const auto *use = loadEf<TCardCurrentUseBlock>(reader, 0x0507, currentUseBody());
        ASSERT_TRUE(use);
        EXPECT_EQ(use->SessionOpenTime, timeReal(kDay + 3600));
        // The expected text includes the leading 0x01 and the padding, as the reader does not
        // trim. The hex escape ends at W, which is not a hex digit.
        EXPECT_EQ(use->SessionOpenVehicle.RegistrationNumber, QByteArray("\x01WA 12345     "));
    }
    {
        TDDDReader reader;
        const auto *control = loadEf<TCardControlActivityBlock>(reader, 0x0508, controlBody());
        ASSERT_TRUE(control);
        EXPECT_EQ(control->ControlType, 0xC0);
        EXPECT_EQ(control->ControlTime, timeReal(kDay + 7200));
        EXPECT_EQ(control->ControlCardNumber.CardNumber, QByteArray("CTRL000000000001"));
        // Starts at 1 to skip the 0x01 byte and takes six characters to leave out the padding.
        EXPECT_EQ(control->ControlVehicleRegistration.RegistrationNumber.mid(1, 6),
                  QByteArray("KR 555"));
        EXPECT_EQ(control->ControlDownloadPeriod.BeginTime, timeReal(kDay - 86400));
        EXPECT_EQ(control->ControlDownloadPeriod.EndTime, timeReal(kDay));
    }
    {
        TDDDReader reader;
        const auto *id = loadEf<TCardIdentificationBlock>(reader, 0x0520, identificationBody());
        ASSERT_TRUE(id);
        EXPECT_EQ(id->FCardIssuingMemberState, 0x28);
        EXPECT_EQ(id->FCardNumber, QByteArray("PL00000012345678"));
        // The 0x01 byte is counted with the 35 characters.
        EXPECT_EQ(id->FCardIssuingAuthorityName.size(), 36);
        EXPECT_EQ(id->FCardExpiryDate, timeReal(kDay + 800 * 86400u));
        // Surname and first name are kept together as two fields of 36 bytes. The second begins at
        // 36 with its 0x01 byte, so the letters start at 37.
        EXPECT_EQ(id->FCardHolderData.Name.mid(37, 3), QByteArray("Jan"));
        EXPECT_EQ(id->FCardHolderData.BirthDate, 0x19701224u);
        EXPECT_EQ(id->FCardHolderData.Preflanguage, QByteArray("pl"));
    }
    {
        TDDDReader reader;
        const auto *licence = loadEf<TCardLicenceInfoBlock>(reader, 0x0521, licenceBody());
        ASSERT_TRUE(licence);
        EXPECT_EQ(licence->DrivingLicenceIssuingNation, 0x28);
        EXPECT_EQ(licence->DrivingLicenceNumber, QByteArray("LIC123          "));
    }
    // the certificates and the chip and ICC identifications come without a signature record
    const QByteArray file = ef(0xC100, certificateBody(0x10)) + ef(0xC108, certificateBody(0x20))
                            + ef(0x0005, chipBody());
    // Without signature records, the three EFs give three blocks in file order.
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(file));
    ASSERT_EQ(reader.Count(), 3);
    const auto *card = dynamic_cast<TCardCertificateBlock *>(reader.Blocks(0));
    const auto *ca = dynamic_cast<TCardMemberStateCertificateBlock *>(reader.Blocks(1));
    ASSERT_TRUE(card && ca);
    EXPECT_FALSE(card->HasSignature);
    // The two certificates differ in these 128 bytes, so exchanging the card's with the member
    // state's would fail here.
    EXPECT_EQ(card->Certificate.Sign, Bytes().pattern(128, 0x10).data);
    EXPECT_EQ(ca->Certificate.Sign, Bytes().pattern(128, 0x20).data);
    EXPECT_EQ(ca->Certificate.CertificationAuthority.NationAlpha, QByteArray("PL "));
    EXPECT_EQ(ca->Certificate.CertificationAuthority.KeySerialNumber, 7);
    EXPECT_EQ(ca->Name(), QStringLiteral("CA Certificate"));
}
