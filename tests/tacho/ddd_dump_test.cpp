// The text descriptions of tachograph files: the dumps of small hand-written card and unit files,
// line by line, as the block and record tables give them.
#include "tacho/ddd_bytes_builder.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include <gtest/gtest.h>

using namespace dddtest;

namespace {

// Gives the lines of all blocks in the order the file holds them. Dump appends to the list it is
// given, so one list passed from block to block collects the whole text.
QStringList dumpOf(const TDDDReader &reader)
{
    QStringList lines;
    for (int i = 0; i < reader.Count(); ++i)
        reader.Blocks(i)->Dump(lines);
    return lines;
}

// A stored field as the dump shows it: its bytes, code-page byte and fill included.
QString field(const QByteArray &bytes)
{
    // Latin-1 turns each byte into the character of the same number, so the code-page byte 1 and
    // the fill reach the expected text unchanged.
    return QString::fromLatin1(bytes);
}

// Compares line by line before comparing the counts, so a failure names the differing line and its
// number instead of printing two whole lists. One line too many or too few in the middle shifts
// what follows and shows up as a run of differences from that point.
void expectLines(const QStringList &actual, const QStringList &expected)
{
    // The shorter list sets the bound, so neither list is indexed past its end.
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i;
    EXPECT_EQ(actual.size(), expected.size());
}

} // namespace

// The blocks are built without a reader, so the test itself sets the Tag or Length they depend on.
TEST(DDDDump, EmptyListsAndUnknownBlocks)
{
    TCardEventBlock events;
    TDDDStream stream(QByteArray(24 * 6, '\0'));
    events.Length = 24 * 6;
    events.ReadData(stream);
    // The 144 zero bytes make six records of 24 bytes, and the block keeps all six. The dump below
    // still counts 0, because empty records are left out of both its lines and its count.
    ASSERT_EQ(events.Records.Count(), 6);
    QStringList lines;
    events.Dump(lines);
    EXPECT_EQ(lines, (QStringList{"Events Data", "Record count: 0"}));

    TDataBlockList empty(TDataBlockList::ClassOf<TCardEventRecord>());
    lines.clear();
    // A bare list without records gives the single line "No data", while the events block above
    // still prints its title and a count.
    empty.Dump(lines);
    EXPECT_EQ(lines, QStringList{"No data"});

    TUnknownBlock unknown;
    // The tag is printed in decimal here: 0x0599 is 5 * 256 + 153 = 1433.
    unknown.Tag = 0x0599;
    lines.clear();
    unknown.Dump(lines);
    EXPECT_EQ(lines, QStringList{"Nieznany blok: 1433"});

    TVUcardDataBlock vu;
    vu.Tag = 6;
    EXPECT_EQ(vu.Name(), QStringLiteral("VU BLock"));
    TVUBlock plain;
    // A plain unit block is named by its tag as four upper-case hexadecimal digits, so 0x2A gives
    // 002A.
    plain.Tag = 0x2A;
    EXPECT_EQ(plain.Name(), QStringLiteral("Block 002A"));
}

TEST(DDDDump, SmallCardFile)
{
    // The first day holds two changes and is 16 bytes long, so the second day starts at offset 16
    // and gives 16 as the length before it. A change lasts until the next one and the last until
    // midnight: activity 3 from minute 0 and activity 0 from minute 480 become driving 00:00 -
    // 08:00 and rest 08:00 - 24:00.
    const QByteArray activity = dayRecord(0, kDay, 250, {change(3, 0), change(0, 480)})
                                + dayRecord(16, kDay + 86400, 0, {change(0, 0)});
    // The pointer to the newest record comes first, then a single record. The 250km that heads its
    // dump is not stored: it is the difference of the two odometer values, 1250 - 1000.
    const QByteArray vehicles = Bytes().u16(0)
                                        .u24(1000)
                                        .u24(1250)
                                        .u32(kDay)
                                        .u32(kDay + 60)
                                        .bytes(registration(0x28, "WA 1"))
                                        .u16(7)
                                        .data;
    // Only 0x0501 and 0x0504 are followed by a signature, and signatures add no line to the dump.
    // The second event record is empty, so the dump counts one event. The chip data stands after
    // the vehicles on purpose: the dump follows the order of the file, not of the tags.
    const QByteArray file = ef(0x0501, appIdBody()) + signature(0x0501)
                            + ef(0x0502, eventRecord(0x05, kDay + 3600, kDay + 3660, "WA 1")
                                                 + eventRecord(0, 0, 0, ""))
                            + ef(0x0504, activityBody(0, 16, activity)) + signature(0x0504)
                            + ef(0x0505, vehicles) + ef(0x0005, chipBody())
                            + ef(0x050E, lastDownloadBody()) + ef(0x0507, currentUseBody());
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(file));
    // The stored 14 bytes are printed as they are, fill included, and the nation 0x28 is added in
    // brackets as Poland.
    const QString reg = field(Bytes().u8(1).text("WA 1", 13).data) + " (Poland)";
    const QString reg12345 = field(Bytes().u8(1).text("WA 12345", 13).data) + " (Poland)";
    // A time at exactly midnight prints as a bare date: kDay gives 2026-03-02, while kDay + 60
    // gives 2026-03-02 00:01:00.
    expectLines(dumpOf(reader),
                {
                        "Application Identification",
                        "Type of tachograf card: Driver Card",
                        "Card Structure version: 2 0",
                        "EventsPerTypeCount: 12",
                        "FaultsPerTypeCount: 24",
                        "ActivityStructlength: 13776",
                        "VehicleRecordCount: 200",
                        "CardPlaceRecordCount: 112",
                        "Events Data",
                        "Record count: 1",
                        "Event Type: General event Card insertion while driving",
                        "Time: 2026-03-02 01:00:00 - 2026-03-02 01:01:00",
                        "registration number " + reg + ": ",
                        "Driver Activity Data",
                        "Newest record: 16, Oldest record: 0",
                        "Record count: 1",
                        "Date: 2026-03-02",
                        "Distance: 250km",
                        "Presence Counter: 1",
                        "Activity count: 2",
                        "Record length: 16",
                        "Previous Record length: 0",
                        "Record count: 2",
                        "driving, 00:00 - 08:00 (08:00), Card inserted, Driver slot, single",
                        "break/rest, 08:00 - 24:00 (16:00), Card inserted, Driver slot, single",
                        "Vehicles Used",
                        "VehicleNewestRecordPointer: 0",
                        "Record count: 1",
                        "250km " + reg + " Time: 2026-03-02 - 2026-03-02 00:01:00",
                        "  Odometer Start: 1000km",
                        "  Odometer End: 1250km",
                        "  Vehicle Use: Time: 2026-03-02 - 2026-03-02 00:01:00",
                        "  Regstraction: " + reg,
                        "  vuDataBLockCounter: 7",
                        "Card Chip Identification",
                        "IC Serial Number: A0B0C0D",
                        "IC Manufacturing reference: 1020304",
                        "Last Card Download",
                        "Last download time: 2026-03-02 00:01:00",
                        "Current Usage",
                        "Session Open Time: 2026-03-02 01:00:00",
                        "Registration: " + reg12345,
                        "registration number " + reg12345 + ": ",
                });
}

TEST(DDDDump, SmallUnitFile)
{
    Bytes day;
    // Each list of the day starts with its own count, and the widths differ: two bytes, two bytes,
    // one byte, two bytes. The counts 0, 1, 0, 1 give "No data", one activity, "No data" and one
    // condition. A count written in the wrong width would shift everything read after it.
    day.u32(kDay)
            .u24(123456)
            .u16(0)
            .u16(1)
            .u16(change(3, 1, 0, 1))
            .u8(0)
            .u16(1)
            .u32(kDay + 120)
            .u8(1);
    // The 0x06 block has an empty body and stands in the middle, so the blocks after it also show
    // that the reader finds the next one. It and 0x14 add just their title to the dump.
    const QByteArray file = vuBlock(0x02, day.data) + vuBlock(0x14, Bytes().u16(3).data)
                            + vuBlock(0x06, QByteArray()) + vuBlock(0x03, eventsFaultsData())
                            + vuBlock(0x05, technicalData(0));
    TDDDReader reader;
    ASSERT_TRUE(reader.LoadFromBytes(file));
    // The only activity starts at minute 1 and has no successor. Unlike the last change of a
    // card's day, it is not drawn out to midnight and prints as 00:01 - 00:01 (00:00).
    expectLines(dumpOf(reader),
                {
                        "Activities",
                        "Time: 2026-03-02",
                        "Value At Midnight: 123456km",
                        "No data",
                        "Record count: 1",
                        "driving, 00:01 - 00:01 (00:00), Card inserted, Driver slot, crew",
                        "No data",
                        "Record count: 1",
                        "Time: 2026-03-02 00:02:00",
                        "Condition Type: Out of scope - Begin",
                        "VU block 0x14",
                        "VU BLock",
                        "VU Events Faults",
                        "Last Overspeed Control Date: 2026-03-02",
                        "Overspeed Since Count: 3",
                        "No data",
                        "No data",
                        "No data",
                        "No data",
                        "Technical info:",
                        "Manufacturer Name: " + field(Bytes().u8(1).text("Producent", 35).data),
                        "Manufacturer Address: " + field(Bytes().u8(1).text("Adres", 35).data),
                        "Part Number: PN-1            ",
                        "Software version: V1.0",
                        "Software installation date: 2024-10-18",
                        "Manufacturing Date: 2024-07-10",
                        "Approval Number: e1-84   ",
                        "Sensor Card Number: 888 2008-02 Motion Sensor Continental Automotive GmbH "
                        "formerly Siemens AG - Siemens VDO Automotive",
                        "Sensor Approval Number: e1-85   ",
                        "Sensor Pairing Date First: 2025-01-26",
                        "No data",
                });
}

TEST(DDDDump, RecordTexts)
{
    // the records whose lines the small files above do not show
    TDDDStream overspeed(Bytes().u8(0x07)
                                 .u8(0x02)
                                 .u32(kDay)
                                 .u32(kDay + 60)
                                 .u8(120)
                                 .u8(95)
                                 .bytes(cardNumber(1, 0x28, "DRV0000000000001"))
                                 .u8(5)
                                 .data);
    // Read takes the fields in the order they were built above, so that order is part of what is
    // tested.
    TVUOverSpeedRecord o;
    o.Read(overspeed);
    EXPECT_EQ(o.AsText(), QStringLiteral("General event-Over speeding one of the 5 longest events "
                                         "over the last 365 days Time: 2026-03-02 - 2026-03-02 "
                                         "00:01:00 120km/h 95km/h Driver Card DRV0000000000001 "
                                         "Poland 5"));
    // Dump gives each field a line of its own and opens the card number into its type, number and
    // member state, where AsText puts the whole record on one line.
    QStringList lines;
    o.Dump(lines);
    EXPECT_EQ(lines, (QStringList{"Event Type: General event Over speeding",
                                  "Event Record Purpose: one of the 5 longest events over the "
                                  "last 365 days",
                                  "Event Time: Time: 2026-03-02 - 2026-03-02 00:01:00",
                                  "Max speed: 120km/h", "Avg speed: 95km/h",
                                  "Driver Card: Driver Card DRV0000000000001 Poland",
                                  "Full Card Number: Driver Card DRV0000000000001 Poland",
                                  "  Type: Driver Card", "  Number: DRV0000000000001",
                                  "  Member State: Poland", "Similar Events Count: 5"}));

    // The last argument marks the card as not inserted, and the one before it then changes
    // meaning: 1 reads as "manually entered" and 0 as "unknown", instead of crew and single.
    TDDDStream changes(Bytes().u16(change(2, 90, 1, 1, 1)).u16(change(1, 600, 0, 0, 1)).data);
    TActivityInfo manual, unknown;
    // Both records read from the same stream, two bytes each, so the order of these calls decides
    // which gets which change.
    manual.Read(changes);
    unknown.Read(changes);
    // The duration is not part of the stored change, so it is set by hand: minute 90 plus 30 gives
    // 01:30 - 02:00. The other record keeps 0 and ends when it starts.
    manual.Duration = 30;
    EXPECT_EQ(manual.AsText(), QStringLiteral("work, 01:30 - 02:00 (00:30), Card not inserted or "
                                              "withdrawn, Co-driver slot, following activity "
                                              "manually entered"));
    EXPECT_EQ(unknown.AsText(), QStringLiteral("available, 10:00 - 10:00 (00:00), Card not "
                                               "inserted or withdrawn, Driver slot, following "
                                               "activity unknown"));

    TDDDStream place(Bytes().u32(kDay + 60).u8(1).u8(0x28).u8(0x05).u24(4321).data);
    TPlaceRecord p;
    p.Read(place);
    EXPECT_EQ(p.AsText(), QStringLiteral("2026-03-02 00:01:00 End, related time = card withdrawal "
                                         "time or time of entry Poland Cataluna 4321km"));
    lines.clear();
    p.Dump(lines);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], QStringLiteral("  2026-03-02 00:01:00"));
    EXPECT_EQ(lines[4], QStringLiteral("  Cataluna"));
    EXPECT_EQ(lines[5], QStringLiteral("  4321km"));

    // The three-character text keeps its trailing space, which is why two spaces stand before 0A
    // in the result. The bytes after it print as two-digit hexadecimal.
    TDDDStream authority(Bytes().u8(0x28).text("PL ", 3).u8(0x0A).bytes({0xFF, 0x01}).u8(1).data);
    TCertificateAuthority a;
    a.Read(authority);
    EXPECT_EQ(a.AsText(), QStringLiteral("Certificate Authority: Poland PL  0A FF 01  01"));
}
