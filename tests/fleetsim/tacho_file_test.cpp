// The emulator's tachograph download files, pinned against the first-generation download layouts
// written out here by hand: the data types, every card EF's size and framing, the cyclic activity
// buffer (wrapped, a record straddling its end), the vehicle-unit blocks; and the simulated
// downloads checked against the simulation's own activity timeline and odometer.
#include "fleetsim/Simulation.h"
#include "fleetsim/TachoFile.h"
#include "fleetsim/TachoFileSim.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

using namespace fleetsim;

namespace {

// Reads one byte as a value from 0 to 255; without the unsigned cast a byte such as 0xE2 could
// come out negative and spoil the sums built on it. Reading past the end throws from at(), so a
// file that is too short fails its test instead of giving a stray value.
unsigned u8At(const std::string &b, std::size_t at)
{
    return static_cast<unsigned char>(b.at(at));
}
// Big-endian, high byte first: 0x12 0x34 reads as 0x1234. The wider readers are built on this one,
// so byte order is decided here and in be24 and be32 alone.
unsigned be16(const std::string &b, std::size_t at)
{
    return u8At(b, at) << 8 | u8At(b, at + 1);
}
// Odometer readings take three bytes: 0x01 0xE2 0x40 is 123456 km.
unsigned be24(const std::string &b, std::size_t at)
{
    return u8At(b, at) << 16 | be16(b, at + 1);
}
std::uint32_t be32(const std::string &b, std::size_t at)
{
    return std::uint32_t(be16(b, at)) << 16 | be16(b, at + 2);
}
// Builds the expected bytes from numbers. The string is filled byte by byte because a C string
// literal would end at the first zero, and many expected values contain zeros.
std::string bytes(std::initializer_list<unsigned> v)
{
    std::string s;
    for (unsigned c : v)
        s.push_back(static_cast<char>(c));
    return s;
}

// --- the card file as the download layout frames it ---------------------------------------------

struct Ef
{
    // In type, 0 is an EF's data and 1 its signature; the later generation uses 2 and 3 for the
    // same pair.
    unsigned fid = 0, type = 0;
    std::string data;
};

// Walks the file by its own framing: two bytes of FID, one of type, two of length, then the data.
// An EF of 25 bytes therefore moves the position on by 30.
std::vector<Ef> efsOf(const std::string &file)
{
    std::vector<Ef> out;
    std::size_t at = 0;
    while (at + 5 <= file.size()) {
        const unsigned length = be16(file, at + 3);
        out.push_back({be16(file, at), u8At(file, at + 2), file.substr(at + 5, length)});
        // substr quietly shortens data that runs past the end, so a length that promises too much
        // has to be caught here.
        EXPECT_LE(at + 5 + length, file.size());
        at += 5 + length;
    }
    // One to four bytes left over are too few for another header; they end the loop and show up as
    // a difference here.
    EXPECT_EQ(at, file.size());
    return out;
}

// Returns the first match, or null when there is none. The pointer leads into the caller's vector,
// which must outlive it.
const Ef *efOf(const std::vector<Ef> &efs, unsigned fid, unsigned type = 0)
{
    for (const Ef &e : efs)
        if (e.fid == fid && e.type == type)
            return &e;
    return nullptr;
}

// An activity change read from its two bytes by the bit layout.
struct Change
{
    // The defaults describe a card that is in, resting, in the driver slot at minute 0. Comparison
    // covers all five fields, so callers that want to compare the state alone set minute to 0
    // first.
    int minute = 0, activity = 0, slot = 0;
    bool crew = false, cardIn = true;
    bool operator==(const Change &) const = default;
};
Change changeOf(unsigned b0, unsigned b1)
{
    // The low three bits of the first byte and all of the second form the minute, bits 3 and 4 the
    // activity, bit 7 the slot, bit 6 crew. Bit 5 is inverted, as it is set when the card is out.
    // For 0x1B 0x2C the minute is 3 * 256 + 44 = 812 and the activity 3.
    return {int((b0 & 7) << 8 | b1), int(b0 >> 3 & 3), int(b0 >> 7), bool(b0 & 0x40), !(b0 & 0x20)};
}
// Brings the library's own change into the form read from bytes, so that both sides of a
// comparison share one type and one operator.
Change changeOf(const TachoActivityChange &c)
{
    return {c.minute, c.activity, c.slot, c.crew, c.cardIn};
}

struct DayRecord
{
    // Both lengths are in bytes and include the 12-byte header, so a day with one change has
    // length 14. presence is kept as the raw BCD digits.
    unsigned previousLength = 0, length = 0;
    std::uint32_t date = 0;
    unsigned presence = 0, distance = 0;
    std::vector<Change> changes;
};

// The daily records from the oldest one up to and with the newest, following the record
// lengths around the cyclic buffer.
std::vector<DayRecord> unrollActivity(const std::string &ef)
{
    // The two pointers count from the start of the buffer, not of the EF, so the four bytes they
    // occupy are cut off before they are used.
    const unsigned oldest = be16(ef, 0), newest = be16(ef, 2);
    const std::string buffer = ef.substr(4);
    const std::size_t size = buffer.size();
    // Reading modulo the size lets a header or a change run over the end of the buffer without any
    // special case.
    auto at = [&](std::size_t i) {
        return buffer[i % size];
    };
    std::vector<DayRecord> days;
    std::size_t pos = oldest;
    // The limit ends the walk if damaged lengths keep stepping past the newest record without ever
    // landing on it.
    for (int guard = 0; guard < 400; ++guard) {
        std::string header;
        for (std::size_t i = 0; i < 12; ++i)
            header.push_back(at(pos + i));
        DayRecord d{be16(header, 0), be16(header, 2),  be32(header, 4),
                    be16(header, 8), be16(header, 10), {}};
        // Changes are two bytes each and fill the record after its header up to its own length: 18
        // bytes hold (18 - 12) / 2 = 3 changes.
        for (std::size_t i = 12; i + 1 < d.length; i += 2)
            d.changes.push_back(changeOf(static_cast<unsigned char>(at(pos + i)),
                                         static_cast<unsigned char>(at(pos + i + 1))));
        days.push_back(d);
        // The test comes after the push so that the newest day is included, also when it is the
        // oldest one too. A length below 12 cannot hold a header, and a length of 0 would never
        // move the position on.
        if (pos == newest || d.length < 12)
            break;
        // In a 64-byte buffer a 14-byte record at 54 is followed by one at (54 + 14) % 64 = 4.
        pos = (pos + d.length) % size;
    }
    return days;
}

// --- the vehicle-unit file by the sizes of each TREP's layout -----------------------------------

struct VuBlock
{
    // data is the bare block content, without the 0x76 and TREP bytes before it and the signature
    // after it.
    unsigned trep = 0;
    std::string data;
};

// The blocks carry no overall length, so the size must be worked out from the layout of the TREP
// and the record counts found inside the data. The result leaves out the two header bytes and the
// signature.
std::size_t vuDataSize(unsigned trep, const std::string &f, std::size_t at)
{
    std::size_t p = at;
    // Steps over one list: its count of one or two bytes, then that many records. It reads at the
    // current p, so the calls and the fixed parts added between them must stay in layout order;
    // one out of place takes its count from the wrong byte.
    auto counted = [&](std::size_t countBytes, std::size_t recordSize) {
        const std::size_t n = countBytes == 1 ? u8At(f, p) : be16(f, p);
        p += countBytes + n * recordSize;
    };
    switch (trep) {
    case 0x01:
        // With the two count bytes below, an overview without locks or controls comes to 491 + 2 =
        // 493 bytes.
        p += 2 * 194 + 17 + 15 + 4 + 8 + 1 + 4 + 18 + 36;
        counted(1, 98);
        counted(1, 31);
        break;
    case 0x02:
        // The day's date and the odometer at midnight, then four lists; with all counts 0 the
        // block is 4 + 3 + 2 + 2 + 1 + 2 = 14 bytes.
        p += 4 + 3;
        counted(2, 129);
        counted(2, 2);
        counted(1, 28);
        counted(2, 5);
        break;
    case 0x03:
        counted(1, 82);
        counted(1, 83);
        p += 4 + 4 + 1;
        counted(1, 31);
        counted(1, 98);
        break;
    case 0x04:
        counted(2, 64);
        break;
    case 0x05:
        p += 36 + 36 + 16 + 8 + 4 + 4 + 4 + 8 + 8 + 8 + 4;
        counted(1, 167);
        break;
    default:
        ADD_FAILURE() << "TREP " << trep;
        // The size of an unknown block cannot be found, so it swallows the rest of the file and
        // the loop in vuBlocksOf ends.
        return f.size() - at;
    }
    return p - at;
}

std::vector<VuBlock> vuBlocksOf(const std::string &file)
{
    std::vector<VuBlock> out;
    std::size_t at = 0;
    while (at + 2 <= file.size()) {
        // Since blocks are found by computed sizes, a wrong size for one block shows as a missing
        // 0x76 at the start of the next.
        EXPECT_EQ(u8At(file, at), 0x76u);
        const unsigned trep = u8At(file, at + 1);
        const std::size_t size = vuDataSize(trep, file, at + 2);
        out.push_back({trep, file.substr(at + 2, size)});
        // Two header bytes, the data and the 128 signature bytes that follow it.
        at += 2 + size + 128;
    }
    EXPECT_EQ(at, file.size());
    return out;
}

std::vector<Change> vuChanges(const std::string &activities)
{
    // The first list starts after the date (4 bytes) and the odometer (3 bytes). The list of card
    // insertions, 129 bytes a record, is stepped over to reach the count of the changes.
    std::size_t p = 7;
    p += 2 + be16(activities, p) * 129;
    const unsigned n = be16(activities, p);
    std::vector<Change> out;
    for (unsigned i = 0; i < n; ++i)
        out.push_back(changeOf(u8At(activities, p + 2 + 2 * i), u8At(activities, p + 3 + 2 * i)));
    return out;
}

// --- the simulation's truth, read here on its own --------------------------------------------

// Polish time of a UTC second (seconds since 1899-12-30) in 2024: summer time from 31 March to
// 27 October, both switches at 01:00 UTC.
double localOf2024(std::int64_t utcSecond)
{
    // Switch times are rounded to whole seconds because an hour as a fraction of a day has no
    // exact double.
    const std::int64_t summerFrom = std::llround(dateTimeFrom(2024, 3, 31, 1) * 86400);
    const std::int64_t summerTo = std::llround(dateTimeFrom(2024, 10, 27, 1) * 86400);
    // The start belongs to summer time and the end does not: 00:59:59 UTC on 31 March is 01:59:59
    // local, and one second later it is 03:00:00.
    const int hours = utcSecond >= summerFrom && utcSecond < summerTo ? 2 : 1;
    return double(utcSecond + hours * 3600) / 86400.0;
}

// The truck's changes around the period, one after another as the simulation joins its days.
struct Timeline
{
    // The two vectors run in parallel: seconds[i] is the time of changes[i], in local time.
    std::vector<ActivityChange> changes;
    std::vector<std::int64_t> seconds; // the simulation's changes fall on whole seconds
};

// A change no later than the last one kept is dropped, which joins the days without repeats and
// keeps the times rising, as the binary search in timelineAt needs. Callers ask for a day more at
// both ends, because a UTC day runs on into the next local day.
Timeline timelineOf(const FleetModel &fleet, int vi, int from, int to)
{
    Timeline t;
    for (int d = from; d <= to; ++d)
        for (const ActivityChange &c : fleet.activityTimeline(vi, d))
            if (t.changes.empty() || c.time > t.changes.back().time) {
                t.changes.push_back(c);
                t.seconds.push_back(std::llround(c.time * 86400));
            }
    return t;
}

// What a card slot records while the timeline is at a change: the driver's card in the driver
// slot with his activity (crew beside a co-driver), the co-driver's card in the second slot,
// available; a card out records rest.
Change slotChange(const ActivityChange *c, int slot)
{
    // The minute stays 0, so the result can be compared with what inForce returns. A null change,
    // meaning a time before the first one, counts as a card that is out.
    Change s;
    s.slot = slot;
    s.cardIn = c && (slot == 0 ? c->driverOn : c->coDriverOn);
    if (s.cardIn) {
        s.activity = slot == 0 ? c->activity1 : 1;
        s.crew = c->coDriverOn;
    } else {
        // rest the driver entered for the time without his card: a known activity
        s.activity = 0;
        s.crew = true;
    }
    return s;
}

// upper_bound finds the first change strictly later than the moment, so the one before it is in
// force. With changes at seconds 100 and 200, second 199 gives the first and second 200 already
// the second.
Change timelineAt(const Timeline &t, double local, int slot)
{
    const auto after
            = std::upper_bound(t.seconds.begin(), t.seconds.end(), std::llround(local * 86400));
    const std::size_t n = std::size_t(after - t.seconds.begin());
    return slotChange(n ? &t.changes[n - 1] : nullptr, slot);
}

// The change of a day's list in force during a minute.
Change inForce(const std::vector<Change> &day, int minute, int slot)
{
    // The loop runs on to the end so that the last match wins; this relies on the list being in
    // order of time. Changes of the other slot are passed over, since a vehicle unit's list mixes
    // both.
    std::optional<Change> found;
    for (const Change &c : day)
        if (c.slot == slot && c.minute <= minute)
            found = c;
    EXPECT_TRUE(found) << "no change at minute " << minute;
    Change c = found.value_or(Change{});
    // When a change began does not matter to the caller, only which state it set.
    c.minute = 0;
    return c;
}

// Each minute of the UTC day records what the timeline holds at the end of that minute.
void expectDayFollowsTimeline(const std::vector<Change> &day, int dayNumber,
                              const Timeline &timeline, int slot)
{
    // Without a change at minute 0 the first minutes of the day would have no state, so the list
    // must open with one.
    ASSERT_FALSE(day.empty());
    EXPECT_EQ(day.front().minute, 0);
    // A fault in the times would fail nearly the whole day; three reports per day are enough to
    // find it.
    int mismatches = 0;
    for (int m = 0; m < 1440 && mismatches < 3; ++m) {
        // The last second of the minute is looked up, so a change inside a minute counts for all
        // of it. Minute 480 is judged at second 480 * 60 + 59 = 28859 of the day.
        const std::int64_t end = std::int64_t(dayNumber) * 86400 + m * 60 + 59;
        Change expected = timelineAt(timeline, localOf2024(end), slot);
        expected.minute = 0;
        if (inForce(day, m, slot) != expected) {
            ++mismatches;
            ADD_FAILURE() << "day " << dayNumber << " slot " << slot << " minute " << m;
        }
    }
}

// Gives the first truck with exactly this many drivers, or -1, which callers must rule out before
// they use it as an index.
int truckIndex(const FleetModel &fleet, std::size_t drivers)
{
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.kind == VehicleKind::Truck && v.drivers.size() == drivers)
            return v.index;
    return -1;
}

// Whole seconds from the same day zero as the simulation's times. Rounding is needed because the
// time of day is a binary fraction, and cutting it off could lose a second.
std::int64_t secondOf(int y, int mo, int d, int h = 0, int mi = 0)
{
    return std::llround(dateTimeFrom(y, mo, d, h, mi) * 86400);
}

} // namespace

// --- the data types ----------------------------------------------------------------------------

TEST(TachoFile, TheStandardsDataTypesByteForByte)
{
    struct Case
    {
        const char *what;
        std::string written, expected;
    };
    // BCD keeps the last digits when the number is too wide: 98765 in two bytes is 87 65. A name
    // spends the first byte of its width on the code page, so "Grzegorz" in a width of 4 keeps
    // three letters. The Polish letters take one byte each in the output, and the padding is
    // counted in those bytes.
    const Case cases[] = {
            {"16 bits", TachoBytes().u16(0x1234).take(), bytes({0x12, 0x34})},
            {"32 bits", TachoBytes().u32(0x01020304).take(), bytes({1, 2, 3, 4})},
            {"odometer", TachoBytes().odometer(123456).take(), bytes({0x01, 0xE2, 0x40})},
            {"TimeReal", TachoBytes().timeReal(tachoTime(2024, 3, 31, 1)).take(),
             bytes({0x66, 0x08, 0xB5, 0x90})}, // 1711846800
            {"TimeReal epoch", TachoBytes().timeReal(tachoTime(1970, 1, 1)).take(),
             bytes({0, 0, 0, 0})},
            {"BCD counter", TachoBytes().bcd(1234, 2).take(), bytes({0x12, 0x34})},
            {"BCD cut", TachoBytes().bcd(98765, 2).take(), bytes({0x87, 0x65})},
            {"BCD date", TachoBytes().bcd(1980, 2).bcd(1, 1).bcd(15, 1).take(),
             bytes({0x19, 0x80, 0x01, 0x15})},
            {"text padded", TachoBytes().text("PL12", 6).take(), "PL12  "},
            {"text cut", TachoBytes().text("ABCDEFG", 4).take(), "ABCD"},
            {"name in ISO 8859-2", TachoBytes().nameText("Łódź Ś", 9).take(),
             bytes({0x02, 0xA3, 0xF3, 0x64, 0xBC, ' ', 0xA6, ' ', ' '})},
            {"name cut to its width", TachoBytes().nameText("Grzegorz", 4).take(),
             bytes({0x02, 'G', 'r', 'z'})},
            {"what ISO 8859-2 lacks", toLatin2("a€b"), "a?b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected) << c.what;
}

TEST(TachoFile, ActivityChangeBitLayout)
{
    struct Case
    {
        TachoActivityChange change;
        unsigned b0, b1;
    };
    // The fourth case worked through: 1439 is 0x59F, so the low byte is 0x9F and the high bits are
    // 5; activity 2 adds 0x10 and crew 0x40, which makes 0x55.
    const Case cases[] = {
            {{812, 3, 0, false, true}, 0x1B, 0x2C}, // driver, single, card in, driving, 13:32
            {{812, 3, 1, false, true}, 0x9B, 0x2C}, // the same in the co-driver slot
            {{0, 0, 0, false, false}, 0x20, 0x00},  // card out, rest, 00:00
            {{1439, 2, 0, true, true}, 0x55, 0x9F}, // crew, work, 23:59
            {{600, 1, 1, true, true}, 0xCA, 0x58},  // co-driver, crew, available, 10:00
            {{255, 0, 0, true, false}, 0x60, 0xFF}, // card out, entered by hand
    };
    for (const Case &c : cases) {
        const auto b = tachoActivityBytes(c.change);
        EXPECT_EQ(b[0], c.b0) << c.change.minute;
        EXPECT_EQ(b[1], c.b1) << c.change.minute;
        // Reading the expected bytes back also proves this test's own reader, on which the later
        // activity tests depend.
        EXPECT_EQ(changeOf(b[0], b[1]), changeOf(c.change));
    }
}

// --- driver card -------------------------------------------------------------------------------

namespace {
TachoDriverCard sampleCard()
{
    // The fields not set here keep their defaults, among them the activity buffer's size. The
    // tests below compare against these exact values, so a change here has to be carried over to
    // them.
    TachoDriverCard c;
    c.cardNumber = "PL00000012345678";
    c.surname = "Wójcik";
    c.firstNames = "Łukasz";
    c.birthYear = 1980;
    c.birthMonth = 1;
    c.birthDay = 15;
    c.issueDate = tachoTime(2022, 5, 10);
    c.licenceNumber = "01234/22/5678";
    c.events.push_back({0x05,
                        tachoTime(2024, 3, 1, 8),
                        tachoTime(2024, 3, 1, 8, 2),
                        {kNationPoland, "WR 12345"}});
    // Each day has its date, presence counter, distance in km and changes. The first day starts
    // with the card out and drives from minute 480, which is 08:00.
    c.days = {{tachoTime(2024, 3, 1), 1, 200, {{0, 0, 0, false, false}, {480, 3, 0, false, true}}},
              {tachoTime(2024, 3, 2), 2, 0, {{0, 0, 0, false, false}}}};
    // The odometer values 1000 and 1200 agree with the 200 km of the first day. The last number is
    // the block counter, which appears in the file as BCD.
    c.vehicles.push_back({1000,
                          1200,
                          tachoTime(2024, 3, 1, 8),
                          tachoTime(2024, 3, 1, 17),
                          {kNationPoland, "WR 12345"},
                          17});
    return c;
}
} // namespace

TEST(TachoFile, DriverCardEfsTheirSizesAndSignatures)
{
    const TachoDriverCard card = sampleCard();
    // The EF is the buffer with its two 16-bit pointers in front.
    const std::size_t activity = 4 + card.activityBufferSize;
    struct Case
    {
        unsigned fid;
        std::size_t length;
        bool signedEf;
    };
    // The order of the rows is also the order expected in the file. The lengths are those of the
    // full record tables, however few are in use: the sample's one event still gives an EF of 6 *
    // 12 * 24 = 1728 bytes.
    const Case cases[] = {
            {0x0002, 25, false},
            {0x0005, 8, false},
            {0x0501, 10, true},
            {0xC100, 194, false},
            {0xC108, 194, false},
            {0x0520, 143, true},
            {0x050E, 4, true},
            {0x0521, 53, true},
            {0x0502, 6 * 12 * 24, true},
            {0x0503, 2 * 24 * 24, true},
            {0x0504, activity, true},
            {0x0505, 2 + 84 * 31, true},
            {0x0506, 1 + 112 * 10, true},
            {0x0507, 19, true},
            {0x0508, 46, true},
            {0x0522, 56 * 5, true},
    };
    for (bool signatures : {true, false}) {
        TachoDriverCard c = card;
        c.signatures = signatures;
        const std::vector<Ef> efs = efsOf(tachoDriverCardFile(c));
        std::vector<unsigned> expectedOrder;
        // A signature comes straight after the EF it signs and has the same FID. FIDs have 16
        // bits, so bit 16 is free to mark the signature in the list.
        for (const Case &k : cases) {
            expectedOrder.push_back(k.fid);
            if (k.signedEf && signatures)
                expectedOrder.push_back(k.fid | 0x10000);
        }
        std::vector<unsigned> order;
        for (const Ef &e : efs) {
            order.push_back(e.fid | (e.type == 1 ? 0x10000 : 0));
            EXPECT_LE(e.type, 1u);
            if (e.type == 1) {
                EXPECT_EQ(e.data.size(), 128u) << std::hex << e.fid;
            }
        }
        // Comparing the whole sequence catches missing, repeated and misplaced EFs as well as
        // signatures where none belong.
        EXPECT_EQ(order, expectedOrder) << "signatures " << signatures;
        for (const Case &k : cases) {
            const Ef *ef = efOf(efs, k.fid);
            // This must stop the test, since the pointer is used on the next line.
            ASSERT_NE(ef, nullptr) << std::hex << k.fid;
            EXPECT_EQ(ef->data.size(), k.length) << std::hex << k.fid;
        }
    }
}

TEST(TachoFile, DriverCardFieldsAtTheirOffsets)
{
    const std::vector<Ef> efs = efsOf(tachoDriverCardFile(sampleCard()));
    const std::string &id = efOf(efs, 0x0520)->data;
    EXPECT_EQ(u8At(id, 0), kNationPoland);
    EXPECT_EQ(id.substr(1, 16), "PL00000012345678");
    EXPECT_EQ(u8At(id, 17), 0x02u); // the issuing authority's code page
    EXPECT_EQ(be32(id, 53), tachoTime(2022, 5, 10));
    // A name field is 36 bytes with its code page byte: 65 + 36 = 101 for the first names and 101
    // + 36 = 137 for the birth date. The date's 4 bytes and the language's 2 end the EF at 143.
    EXPECT_EQ(id.substr(65, 8), bytes({0x02, 'W', 0xF3, 'j', 'c', 'i', 'k', ' '}));
    EXPECT_EQ(id.substr(101, 8), bytes({0x02, 0xA3, 'u', 'k', 'a', 's', 'z', ' '}));
    EXPECT_EQ(id.substr(137, 4), bytes({0x19, 0x80, 0x01, 0x15}));
    EXPECT_EQ(id.substr(141, 2), "pl");

    const std::string &app = efOf(efs, 0x0501)->data;
    EXPECT_EQ(u8At(app, 0), 1u);  // driver card
    EXPECT_EQ(u8At(app, 3), 12u); // events per type
    EXPECT_EQ(u8At(app, 4), 24u); // faults per type
    // The two counts after the buffer size must agree with the tables in the other EFs: 84 vehicle
    // records of 31 bytes and 112 place records of 10.
    EXPECT_EQ(be16(app, 5), 13776u);
    EXPECT_EQ(be16(app, 7), 84u);
    EXPECT_EQ(u8At(app, 9), 112u);

    const std::string &events = efOf(efs, 0x0502)->data;
    // An event record is 1 + 4 + 4 + 1 + 14 = 24 bytes: type, begin, end, nation and plate, the
    // plate with its code page byte.
    EXPECT_EQ(u8At(events, 0), 0x05u);
    EXPECT_EQ(be32(events, 1), tachoTime(2024, 3, 1, 8));
    EXPECT_EQ(be32(events, 5), tachoTime(2024, 3, 1, 8, 2));
    EXPECT_EQ(u8At(events, 9), kNationPoland);
    EXPECT_EQ(events.substr(10, 14),
              bytes({0x02, 'W', 'R', ' ', '1', '2', '3', '4', '5', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(events.substr(24), std::string(events.size() - 24, '\0')); // empty slots

    const std::string &vehicles = efOf(efs, 0x0505)->data;
    // The pointer is the index of the newest record, so 0 means the first one, which starts right
    // after it at offset 2.
    EXPECT_EQ(be16(vehicles, 0), 0u);
    EXPECT_EQ(be24(vehicles, 2), 1000u);
    EXPECT_EQ(be24(vehicles, 5), 1200u);
    EXPECT_EQ(be32(vehicles, 8), tachoTime(2024, 3, 1, 8));
    EXPECT_EQ(be32(vehicles, 12), tachoTime(2024, 3, 1, 17));
    EXPECT_EQ(u8At(vehicles, 16), kNationPoland);
    // The counter is the last two bytes of the 31-byte record, at 2 + 29. The decimal number 17 is
    // written as the digits 0017; in plain binary it would read 0x0011.
    EXPECT_EQ(be16(vehicles, 31), 0x0017u); // BCD block counter
}

TEST(TachoFile, ActivityBufferWrappedAndStraddlingItsEnd)
{
    // three days of 14, 18 and 14 bytes in a 64-byte buffer
    const std::vector<TachoCardDay> days = {
            {tachoTime(2024, 3, 1), 41, 120, {{0, 0, 0, false, false}}},
            {tachoTime(2024, 3, 2),
             42,
             305,
             {{0, 0, 0, false, false}, {360, 3, 0, false, true}, {900, 0, 0, false, false}}},
            {tachoTime(2024, 3, 3), 43, 0, {{0, 0, 0, false, false}}},
    };
    struct Case
    {
        std::size_t size, offset;
        unsigned oldest, newest;
        std::size_t written;
    };
    // The three records take 46 bytes. From offset 54 they start at 54, then 68 - 64 = 4, then 4 +
    // 18 = 22. In a buffer of 40 bytes the last two need 32, so they start at 30 and 48 - 40 = 8.
    const Case cases[] = {
            {64, 0, 0, 32, 3},        // no wrap
            {64, 54, 54, 22, 3},      // the oldest day straddles the end: 10 bytes, then 4
            {64, 63, 63, 31, 3},      // all but its first byte at the start
            {64, 40, 40, 8, 3},       // the middle day straddles it
            {64, 26, 26, 58, 3},      // the newest one does
            {64, 64 + 10, 10, 42, 3}, // an offset past the end counts from the start
            {40, 30, 30, 8, 2},       // no room for all: the oldest day goes
    };
    for (const Case &c : cases) {
        const TachoActivityBuffer b = tachoActivityBuffer(days, c.size, c.offset);
        EXPECT_EQ(b.oldest, c.oldest) << c.offset;
        EXPECT_EQ(b.newest, c.newest) << c.offset;
        EXPECT_EQ(b.daysWritten, c.written) << c.offset;
        // The substr calls and the reader below rely on the full size, so a wrong one ends the
        // test here.
        ASSERT_EQ(b.bytes.size(), c.size);
        // Puts the pointers in front as the card's EF has them, so the same reader serves this
        // test and the whole card files.
        const std::string ef = TachoBytes().u16(b.oldest).u16(b.newest).raw(b.bytes).take();
        const std::vector<DayRecord> read = unrollActivity(ef);
        ASSERT_EQ(read.size(), c.written) << c.offset;
        for (std::size_t i = 0; i < read.size(); ++i) {
            // Days that do not fit are dropped from the front. With two of three written, record 0
            // is days[1].
            const TachoCardDay &d = days[days.size() - c.written + i];
            EXPECT_EQ(read[i].date, d.date);
            EXPECT_EQ(read[i].length, 12 + 2 * d.changes.size());
            // The oldest record written has previous length 0, even when an earlier day was
            // dropped to make room.
            EXPECT_EQ(read[i].previousLength, i == 0 ? 0u : read[i - 1].length);
            EXPECT_EQ(read[i].distance, d.distanceKm);
            EXPECT_EQ(read[i].changes.size(), d.changes.size());
        }
    }

    // the straddling record byte by byte: its header's first 10 bytes at the end, the rest and its
    // one change at the start
    const TachoActivityBuffer b = tachoActivityBuffer(days, 64, 54);
    const std::uint32_t date = tachoTime(2024, 3, 1);
    // 0x000E is the length of 14, and the 41 of the presence counter is the BCD pair 0x00 0x41.
    // The distance, the last two header bytes, falls on the far side of the end.
    EXPECT_EQ(b.bytes.substr(54, 10), bytes({0x00, 0x00, 0x00, 0x0E, date >> 24, date >> 16 & 0xFF,
                                             date >> 8 & 0xFF, date & 0xFF, 0x00, 0x41}));
    EXPECT_EQ(b.bytes.substr(0, 4), bytes({0x00, 120, 0x20, 0x00}));
    // the next day follows at 4: previous length 14, its own 18, and its three changes at 16
    EXPECT_EQ(b.bytes.substr(4, 4), bytes({0x00, 0x0E, 0x00, 0x12}));
    // Minute 360 is 0x168, and driving adds 0x18 to the high bits, which gives 0x19 0x68. Minute
    // 900 is 0x384 with the card-out bit 0x20, which gives 0x23 0x84.
    EXPECT_EQ(b.bytes.substr(16, 6), bytes({0x20, 0x00, 0x19, 0x68, 0x23, 0x84}));
    // and no days: both pointers at the offset
    const TachoActivityBuffer none = tachoActivityBuffer({}, 64, 20);
    EXPECT_EQ(none.oldest, 20u);
    EXPECT_EQ(none.newest, 20u);
}

TEST(TachoFile, LaterGenerationEfsUnderTheSameFids)
{
    // The second argument is the length of the later generation's signatures, checked on the type
    // 3 entries below.
    const std::string file = tachoLaterGenerationCardFile(sampleCard(), 64);
    const std::vector<Ef> efs = efsOf(file);
    std::set<unsigned> first, later;
    bool laterStarted = false;
    for (const Ef &e : efs) {
        if (e.type >= 2)
            laterStarted = true;
        else
            EXPECT_FALSE(laterStarted) << "a first-generation EF after the later ones";
        if (e.type == 0)
            first.insert(e.fid);
        if (e.type == 2)
            later.insert(e.fid);
        if (e.type == 3) {
            EXPECT_EQ(e.data.size(), 64u);
        }
    }
    // Sets leave out the order: the claim is that both generations hold the same FIDs, unsigned
    // ones included.
    EXPECT_EQ(first, later);
    EXPECT_NE(efOf(efs, 0x0504, 3), nullptr);
    EXPECT_EQ(efOf(efs, 0xC100, 3), nullptr); // certificates are never signed
    // the file begins with the first generation's download as it is
    const std::string firstGeneration = tachoDriverCardFile(sampleCard());
    EXPECT_EQ(file.substr(0, firstGeneration.size()), firstGeneration);

    // an EF or a TREP of no table goes out as given
    EXPECT_EQ(tachoCardFile({{0x0525, 0, "ab"}}), bytes({0x05, 0x25, 0x00, 0x00, 0x02, 'a', 'b'}));
    // and one too long for its 16-bit length is cut, so that the file stays framed
    const std::string longEf = tachoCardFile({{0x0504, 0, std::string(70000, 'x')}});
    // Length and data must be cut together. The low 16 bits of 70000 are 4464, and a reader
    // trusting that would take the middle of the data for the next header.
    EXPECT_EQ(longEf.size(), 5u + 0xFFFF);
    EXPECT_EQ(be16(longEf, 3), 0xFFFFu);
    const std::string vu = tachoVuFile({{0x21, "xyz", ""}});
    EXPECT_EQ(vu.substr(0, 5), bytes({0x76, 0x21, 'x', 'y', 'z'}));
    // The 128 signature bytes follow for an unknown TREP too, so the frame does not depend on the
    // TREP.
    EXPECT_EQ(vu.size(), 5u + 128);
}

// --- vehicle unit ------------------------------------------------------------------------------

TEST(TachoFile, VehicleUnitBlockSizes)
{
    // One record in each list, so that a wrong record size shows in the total and the offset of
    // each later count depends on the records before it.
    TachoVuDay oneOfEach;
    oneOfEach.sessions.resize(1);
    oneOfEach.sessions[0].slot = 1;
    oneOfEach.changes = {{812, 3, 0, false, true}};
    oneOfEach.places.resize(1);
    oneOfEach.specificConditions = {{tachoTime(2024, 3, 1, 12), 3}};
    TachoVuOverview overview;
    TachoVuOverview lockedAndControlled;
    lockedAndControlled.companyLocks.resize(1);
    lockedAndControlled.controls.resize(2);
    TachoVuEventsFaults events;
    events.faults.resize(1);
    events.events.resize(2);
    events.overspeeds.resize(1);
    events.timeAdjustments.resize(1);
    TachoVuTechnical technical;
    technical.calibrations.resize(2);
    struct Case
    {
        const char *what;
        std::string data;
        std::size_t size;
    };
    // Expected sizes are the fixed part with all its count fields, plus records times their size.
    // The 13 of the events block are its four one-byte counts and 4 + 4 + 1 fixed bytes between
    // them.
    const Case cases[] = {
            {"activities, all counts 0", tachoVuActivitiesData({}), 14},
            {"activities, one of each", tachoVuActivitiesData(oneOfEach), 14 + 129 + 2 + 28 + 5},
            {"overview", tachoVuOverviewData(overview),
             388 + 17 + 15 + 4 + 8 + 1 + 4 + 18 + 36 + 2},
            {"overview, a lock, two controls", tachoVuOverviewData(lockedAndControlled),
             493 + 98 + 2 * 31},
            {"events and faults, none", tachoVuEventsFaultsData({}), 13},
            {"events and faults", tachoVuEventsFaultsData(events), 13 + 82 + 2 * 83 + 31 + 98},
            {"detailed speed", tachoVuDetailedSpeedData(std::vector<TachoSpeedMinute>(3)),
             2 + 3 * 64},
            {"technical", tachoVuTechnicalData(technical), 136 + 1 + 2 * 167},
            {"block 0x11", tachoVuBlock11Data("h", std::vector<TachoBlock11Record>(2)),
             15 + 2 + 116},
            {"block 0x13", tachoVuBlock13Data("h", std::vector<TachoBlock11Record>(1)),
             30 + 2 + 58},
            {"block 0x14", tachoVuBlock14Data(0xBEEF), 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.data.size(), c.size) << c.what;

    // the counts and the records at their offsets
    const std::string a = tachoVuActivitiesData(oneOfEach);
    // The offsets follow from the sizes: the insertion record at 9 ends at 138, the one change
    // lies at 140, the place at 143 ends at 171, and the condition at 173 has its type after a
    // 4-byte time, at 177.
    EXPECT_EQ(be16(a, 7), 1u);       // card insertions
    EXPECT_EQ(u8At(a, 9 + 101), 1u); // its slot
    EXPECT_EQ(be16(a, 138), 1u);     // activity changes
    EXPECT_EQ(a.substr(140, 2), bytes({0x1B, 0x2C}));
    EXPECT_EQ(u8At(a, 142), 1u); // places
    EXPECT_EQ(be16(a, 171), 1u); // specific conditions
    EXPECT_EQ(u8At(a, 177), 3u);
    // The two bytes after the 15-byte header give the length of the records in bytes, not their
    // number: 2 * 58 = 116.
    EXPECT_EQ(tachoVuBlock11Data("", std::vector<TachoBlock11Record>(2)).substr(15, 2),
              bytes({0x00, 116}));
    EXPECT_EQ(tachoVuBlock14Data(0xBEEF), bytes({0xBE, 0xEF}));
    const std::string e = tachoVuEventsFaultsData(events);
    EXPECT_EQ(u8At(e, 0), 1u);
    // The fault count at 0 and one fault of 82 bytes put the event count at 83.
    EXPECT_EQ(u8At(e, 83), 2u);

    // the file: 0x76, TREP, data, 128 signature bytes; the technical data last
    TachoVehicleUnit vu;
    vu.days.resize(2);
    vu.speeds.resize(1);
    const std::string file = tachoVehicleUnitFile(vu);
    std::vector<unsigned> treps;
    for (const VuBlock &b : vuBlocksOf(file))
        treps.push_back(b.trep);
    // Two days give two blocks of TREP 2, in the middle of a fixed order.
    EXPECT_EQ(treps, (std::vector<unsigned>{1, 2, 2, 3, 4, 5}));
    // The first block is the overview without locks or controls, 493 bytes of data, so the next
    // header follows after 2 + 493 + 128 bytes.
    EXPECT_EQ(file.substr(493 + 2 + 128, 2), bytes({0x76, 0x02}));
}

// --- the simulated downloads -------------------------------------------------------------------

namespace {
struct Period
{
    // Day numbers with both ends included: 10 March to 7 April makes 29 days.
    int first = dayNumber(dateTimeFrom(2024, 3, 10)); // over the spring switch of the clocks
    int last = dayNumber(dateTimeFrom(2024, 4, 7));
};
} // namespace

TEST(TachoFileSim, PolishTimeAndUtc)
{
    struct Case
    {
        std::int64_t local, utc;
    };
    // A local time the spring switch skips is taken as the moment of the switch, so 02:30 gives
    // 01:00 UTC. A time that occurs twice in autumn is taken as its first pass, still in summer
    // time: 02:30 gives 00:30 UTC.
    const Case cases[] = {
            {secondOf(2024, 1, 15, 12), secondOf(2024, 1, 15, 11)},
            {secondOf(2024, 3, 31, 1, 59), secondOf(2024, 3, 31, 0, 59)},
            {secondOf(2024, 3, 31, 2, 30), secondOf(2024, 3, 31, 1)}, // the skipped hour
            {secondOf(2024, 3, 31, 3), secondOf(2024, 3, 31, 1)},
            {secondOf(2024, 7, 1, 0, 30), secondOf(2024, 6, 30, 22, 30)},
            {secondOf(2024, 10, 27, 2, 30), secondOf(2024, 10, 27, 0, 30)}, // first pass
            {secondOf(2024, 10, 27, 3), secondOf(2024, 10, 27, 2)},
            {secondOf(2025, 3, 30, 3, 10), secondOf(2025, 3, 30, 1, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::llround(utcFromPolishTime(double(c.local) / 86400) * 86400), c.utc)
                << civilFrom(double(c.local) / 86400).day;
    // Half-hour steps from before the spring switch to after the autumn one, checked against this
    // test's own clock rule.
    for (std::int64_t utc = secondOf(2024, 3, 30); utc < secondOf(2024, 11, 1); utc += 1800) {
        const double local = polishTimeFromUtc(double(utc) / 86400);
        ASSERT_EQ(std::llround(local * 86400), std::llround(localOf2024(utc) * 86400));
        // From 01:00 to 02:00 UTC on this day the local clock shows 02:00 to 03:00 for the second
        // time. The way back picks the first pass, so the round trip cannot hold there and is left
        // out.
        if (utc < secondOf(2024, 10, 27, 1) || utc >= secondOf(2024, 10, 27, 2)) {
            ASSERT_EQ(std::llround(utcFromPolishTime(local) * 86400), utc);
        }
    }
    EXPECT_EQ(tachoTimeOfUtc(dateTimeFrom(2024, 3, 31, 1)), 1711846800u);
}

TEST(TachoFileSim, DriverCardDaysAreTheTimelineInUtc)
{
    FleetModel fleet(7, 30);
    const Period p;
    // A truck with one driver and one with two, so that both card slots and the crew flag are
    // covered.
    for (std::size_t crew : {1u, 2u}) {
        const int vi = truckIndex(fleet, crew);
        ASSERT_GE(vi, 0) << crew;
        const Timeline timeline = timelineOf(fleet, vi, p.first - 1, p.last + 1);
        for (int driver = 0; driver < int(crew); ++driver) {
            SCOPED_TRACE(testing::Message() << "vehicle " << vi << " driver " << driver);
            const auto card = simulatedDriverCard(fleet, vi, driver, p.first, p.last);
            ASSERT_TRUE(card);
            const std::vector<Ef> efs = efsOf(tachoDriverCardFile(*card));
            const Ef *activity = efOf(efs, 0x0504);
            ASSERT_NE(activity, nullptr);
            const std::vector<DayRecord> days = unrollActivity(activity->data);
            // One record for each UTC day, rest days included; the index arithmetic below depends
            // on there being no gaps.
            ASSERT_EQ(days.size(), std::size_t(p.last - p.first + 1));
            const std::vector<TachoDayTruth> truth
                    = tachoCardDays(fleet, vi, driver, p.first, p.last);
            ASSERT_EQ(truth.size(), days.size());

            // the buffer is wrapped, and the pointers lead through every day to the newest
            const unsigned oldest = be16(activity->data, 0), newest = be16(activity->data, 2);
            const std::size_t size = activity->data.size() - 4;
            std::size_t total = 0;
            for (const DayRecord &d : days)
                total += d.length;
            // If the records, laid out from the oldest one, reach beyond the size, the last of
            // them must have gone round to the start.
            EXPECT_GT(oldest + total, size);
            // The newest record starts where the ones before it end. In the small buffer above
            // this is (54 + 46 - 14) % 64 = 22.
            EXPECT_EQ((oldest + total - days.back().length) % size, newest);

            int driven = 0;
            for (std::size_t i = 0; i < days.size(); ++i) {
                const int day = p.first + int(i);
                const DayRecord &d = days[i];
                EXPECT_EQ(d.date, tachoTimeOfUtc(day));
                EXPECT_EQ(d.previousLength, i == 0 ? 0u : days[i - 1].length);
                EXPECT_EQ(d.length, 12 + 2 * d.changes.size());
                for (const Change &c : d.changes)
                    EXPECT_EQ(c.slot, driver);
                expectDayFollowsTimeline(d.changes, day, timeline, driver);
                // the truck's distance over the UTC day
                const double from = localOf2024(std::int64_t(day) * 86400);
                const double to = localOf2024(std::int64_t(day + 1) * 86400);
                const double km = double(fleet.figures(vi, from, to).distanceM) / 1000;
                // The card holds whole kilometres and the simulation metres, hence the tolerance
                // of one kilometre.
                EXPECT_NEAR(double(d.distance), km, 1.0) << day;
                driven += d.distance > 0;
                // the ground truth is what the card holds
                EXPECT_EQ(truth[i].day, day);
                EXPECT_EQ(truth[i].date, d.date);
                EXPECT_EQ(truth[i].distanceKm, d.distance);
                std::vector<Change> expected;
                for (const TachoActivityChange &c : truth[i].changes)
                    expected.push_back(changeOf(c));
                EXPECT_EQ(expected, d.changes);
            }
            // Guards against a period with hardly any driving, in which the comparisons above
            // would prove little.
            EXPECT_GT(driven, 10);

            // a vehicle record for each day the card was in, its odometers running on
            const std::string &vehicles = efOf(efs, 0x0505)->data;
            // This is an index, not a count, so the loop below includes it.
            const unsigned newestVehicle = be16(vehicles, 0);
            ASSERT_GT(newestVehicle, 10u);
            unsigned previousEnd = 0;
            for (unsigned r = 0; r <= newestVehicle; ++r) {
                const std::size_t at = 2 + r * 31;
                const unsigned begin = be24(vehicles, at), end = be24(vehicles, at + 3);
                EXPECT_LE(begin, end);
                // Equal values are allowed, as a truck may stand still between two records, but
                // the odometer must not run back.
                EXPECT_GE(begin, previousEnd);
                EXPECT_LT(be32(vehicles, at + 6), be32(vehicles, at + 10));
                previousEnd = end;
            }
            EXPECT_EQ(be24(vehicles, 2 + (newestVehicle + 1) * 31), 0u); // an empty slot next
        }
    }
    // Driver 1 does not exist on a truck with one driver, so no card comes back.
    EXPECT_FALSE(simulatedDriverCard(fleet, truckIndex(fleet, 1), 1, p.first, p.last));
}

TEST(TachoFileSim, VehicleUnitDaysSpeedsAndOdometers)
{
    FleetModel fleet(7, 30);
    const Period p;
    // Two drivers, so that the changes of both slots have something to show.
    const int vi = truckIndex(fleet, 2);
    ASSERT_GE(vi, 0);
    const auto vu = simulatedVehicleUnit(fleet, vi, p.first, p.last);
    ASSERT_TRUE(vu);
    const std::vector<VuBlock> blocks = vuBlocksOf(tachoVehicleUnitFile(*vu));
    const std::size_t n = std::size_t(p.last - p.first + 1);
    // One block per day, plus the overview before them and events, speed and technical data after
    // them. The indexes below rest on this count.
    ASSERT_EQ(blocks.size(), n + 4);
    EXPECT_EQ(blocks.front().trep, 0x01u);
    EXPECT_EQ(blocks[n + 1].trep, 0x03u);
    EXPECT_EQ(blocks[n + 2].trep, 0x04u);
    EXPECT_EQ(blocks.back().trep, 0x05u);

    const Timeline timeline = timelineOf(fleet, vi, p.first - 1, p.last + 1);
    const std::vector<TachoDayTruth> truth = tachoVuDays(fleet, vi, p.first, p.last);
    ASSERT_EQ(truth.size(), n);
    int sessions = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int day = p.first + int(i);
        const std::string &a = blocks[1 + i].data;
        ASSERT_EQ(blocks[1 + i].trep, 0x02u);
        EXPECT_EQ(be32(a, 0), tachoTimeOfUtc(day));
        const std::vector<Change> changes = vuChanges(a);
        // One list holds the changes of both slots, so it is checked once for each.
        for (int slot : {0, 1})
            expectDayFollowsTimeline(changes, day, timeline, slot);
        std::vector<Change> expected;
        for (const TachoActivityChange &c : truth[i].changes)
            expected.push_back(changeOf(c));
        EXPECT_EQ(expected, changes);
        // the odometer at midnight runs on by the day's distance
        if (i + 1 < n) {
            // The midnight odometer lies after the 4-byte date. The check is exact because both
            // sides are whole kilometres; the last day has no following block to compare with.
            EXPECT_EQ(be24(blocks[2 + i].data, 4) - be24(a, 4), truth[i].distanceKm) << day;
        }
        const double km = double(fleet.figures(vi, localOf2024(std::int64_t(day) * 86400),
                                               localOf2024(std::int64_t(day + 1) * 86400))
                                         .distanceM)
                          / 1000;
        EXPECT_NEAR(double(truth[i].distanceKm), km, 1.0);
        // Adds up the card insertion records, whose count comes first after the date and odometer.
        sessions += int(be16(a, 7));
    }
    EXPECT_GT(sessions, 20);

    // a speed record for each UTC minute a drive of the simulation touches
    std::set<std::int64_t> minutes;
    const std::int64_t from = std::int64_t(p.first) * 86400, to = std::int64_t(p.last + 1) * 86400;
    // Drives are kept by local day, so the days on both sides are read too and the result is
    // clipped to the UTC period.
    for (int d = p.first - 1; d <= p.last + 1; ++d)
        for (const DriveTruth &drive : fleet.truth(vi, d).drives) {
            std::int64_t a = std::llround(utcFromPolishTime(drive.start) * 86400);
            const std::int64_t b = std::llround(utcFromPolishTime(drive.end) * 86400);
            // The start is rounded down to its minute and the end is excluded. A drive from
            // 08:00:30 to 08:02:10 touches 08:00, 08:01 and 08:02; one ending at 08:02:00 sharp
            // stops at 08:01.
            for (a = std::max(a, from) / 60 * 60; a < std::min(b, to); a += 60)
                minutes.insert(a);
        }
    const std::string &speed = blocks[n + 2].data;
    ASSERT_EQ(be16(speed, 0), minutes.size());
    ASSERT_GT(minutes.size(), 1000u);
    std::size_t at = 2, moving = 0;
    // Walks the records beside the expected minutes: 4 bytes of time and 60 speeds, one per
    // second, 64 bytes in all.
    for (std::int64_t m : minutes) {
        EXPECT_EQ(be32(speed, at), tachoTimeOfUtc(double(m) / 86400));
        for (std::size_t s = 0; s < 60; ++s)
            moving += u8At(speed, at + 4 + s) > 0;
        at += 64;
    }
    // Asks for movement in more than half of the seconds on average, which leaves room for stops
    // and for minutes a drive only partly fills.
    EXPECT_GT(moving, minutes.size() * 30);
}

TEST(TachoFileSim, TheSameSeedGivesTheSameBytes)
{
    const Period p;
    // Builds a new fleet for each call, so equal bytes must come from the seed and not from state
    // left by an earlier run.
    auto files = [&](std::uint32_t seed) {
        FleetModel fleet(seed, 30);
        const int vi = truckIndex(fleet, 1);
        EXPECT_GE(vi, 0);
        return std::make_pair(
                tachoDriverCardFile(*simulatedDriverCard(fleet, vi, 0, p.first, p.first + 6)),
                tachoVehicleUnitFile(*simulatedVehicleUnit(fleet, vi, p.first, p.first + 2)));
    };
    const auto a = files(7), b = files(7), c = files(8);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Another seed must change both files; otherwise output that ignored the seed would pass the
    // checks above.
    EXPECT_NE(a.first, c.first);
    EXPECT_NE(a.second, c.second);
}
