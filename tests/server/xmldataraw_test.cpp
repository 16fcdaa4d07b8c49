// The binary event stream without a server: grouping of the vehicle list, the length-prefixed
// record reader and the inflation of an answer.
#include "core/RoboczeKompresja.h"
#include "server/XMLDataRAW.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// The conversion to unsigned comes before the shift, so -1 yields four FF bytes.
QByteArray le32(std::int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
}

// A body of n bytes counting up from `first`.
QByteArray body(int n, int first = 1)
{
    QByteArray b;
    // Values wrap after 255, so a long body repeats every 256 bytes.
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>((first + i) & 0xFF));
    return b;
}

QByteArray record(const QByteArray &b)
{
    return le32(static_cast<std::int32_t>(b.size())) + b;
}

// The count must not exceed the 528 bytes of the record, since the bytes are copied straight from
// its storage.
QByteArray bytesOf(const TRekZdarzenie &r, int n)
{
    return QByteArray(reinterpret_cast<const char *>(r.bajty.data()), n);
}

} // namespace

TEST(EventGroups, TwentyItemsAGroupEmptyItemsUseTheirPlace)
{
    // Builds the numbers from, from + 1 and so on, n of them, joined by commas without a trailing
    // one.
    auto list = [](int n, int from = 1) {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += (i ? "," : "") + QByteArray::number(from + i);
        return t;
    };
    // A group is closed after 20 places, not 20 numbers: 45 vehicles give groups of 20, 20 and 5.
    // Empty items are left out of the output, and a group with nothing in it is not returned.
    const struct
    {
        QByteArray list;
        QList<QByteArray> groups;
    } cases[] = {
            {"", {}},
            {",,,", {}},
            {"5", {"5"}},
            {"11,,12", {"11,12"}},
            {"7,", {"7"}},
            {list(45), {list(20), list(20, 21), list(5, 41)}},
            // 19 numbers, an empty item and one more: the empty item took the 20th place
            {list(19) + ",," + "99", {list(19), "99"}},
            // twenty empty items in a row do not hide the vehicle after them
            {QByteArray(20, ',') + "31", {"31"}},
            {" 8, 9", {" 8, 9"}}, // items are not trimmed
    };
    for (const auto &c : cases)
        EXPECT_EQ(TOXMLDataRAW::PodzielNaGrupy(c.list), c.groups) << c.list.toStdString();
}

TEST(EventRecords, LengthPrefixedRecordsAreZeroFilledCutOrSkipped)
{
    // The bodies start at different values, so bytes taken from the wrong record would show. 600
    // is 72 more than a record holds.
    const QByteArray b300 = body(300), b600 = body(600, 7), b5 = body(5, 200);
    const QByteArray data = record({}) + record(b300) + record(b600) + record(b5);
    std::vector<TRekZdarzenie> out;
    ASSERT_TRUE(TOXMLDataRAW::CzytajRekordy(data, out));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], TRekZdarzenie{}) << "L = 0 gives an all-zero record";
    EXPECT_EQ(bytesOf(out[1], 300), b300);
    // Bytes 300 to 527 must be zero, not leftovers of another record.
    EXPECT_EQ(bytesOf(out[1], 528).mid(300), QByteArray(228, '\0'));
    EXPECT_EQ(bytesOf(out[2], 528), b600.left(528)) << "the 72 bytes over 528 are skipped";
    EXPECT_EQ(bytesOf(out[3], 5), b5) << "the next record is read after the skipped bytes";
}

TEST(EventRecords, TheEndOfTheDataOrANegativeLengthEndsTheReading)
{
    // Two complete records go first in each broken input, so the count shows that they are kept
    // and that nothing is added after them.
    const QByteArray two = record(body(10)) + record(body(528));
    const struct
    {
        const char *what;
        QByteArray data;
        std::size_t records;
    } cases[] = {
            {"empty", {}, 0},
            {"three bytes of a length", two + QByteArray(3, '\x01'), 2},
            {"cut inside a body", two + le32(100) + body(40), 2},
            {"cut inside the skipped part", two + le32(900) + body(700), 2},
            {"negative length", two + le32(-1) + record(body(10)), 2},
    };
    for (const auto &c : cases) {
        std::vector<TRekZdarzenie> out;
        // Data that simply stops is not a failure here. In the 900-byte case 528 bytes are
        // present, enough to fill a record, yet it is not counted because its skipped part is
        // incomplete.
        EXPECT_TRUE(TOXMLDataRAW::CzytajRekordy(c.data, out)) << c.what;
        EXPECT_EQ(out.size(), c.records) << c.what;
    }
}

TEST(EventRecords, TheRecordLimitFailsTheReadingKeepingWhatCameBefore)
{
    QByteArray data;
    for (int i = 0; i < 5; ++i)
        data += record({}); // four bytes each, 528 bytes of memory each
    std::vector<TRekZdarzenie> out;
    // The limit is what makes the result false: five records are offered, three are allowed, and
    // those three remain.
    EXPECT_FALSE(TOXMLDataRAW::CzytajRekordy(data, out, 3));
    EXPECT_EQ(out.size(), 3u);
    out.clear();
    // The packed form of the same data reports the limit as BladOdczytu, which keeps it apart from
    // a damaged stream.
    EXPECT_EQ(TOXMLDataRAW::DekodujStrumien(Robocze::KompresujStrumien(data), out, nullptr, 3),
              TOXMLDataRAW::Dekodowanie::BladOdczytu);
    EXPECT_EQ(out.size(), 3u);
}

TEST(EventStream, InflatedPieceByPieceLikeAWholeReading)
{
    // records of every length class, over several of the inflater's 256 KiB pieces, so that
    // lengths and bodies fall across the pieces' borders
    QByteArray data;
    // Every seventh record is empty, other multiples of 5 have 700 bytes and must be cut, and the
    // rest run from 1 to 528 bytes.
    for (int i = 0; data.size() < 3 * 262144 + 1000; ++i)
        data += record(body(i % 7 == 0 ? 0 : (i % 5 == 0 ? 700 : 1 + (i * 37) % 528), i));
    std::vector<TRekZdarzenie> whole, streamed;
    // The reading of the whole buffer serves as the reference for the streamed one.
    ASSERT_TRUE(TOXMLDataRAW::CzytajRekordy(data, whole));
    qint64 size = 0;
    EXPECT_EQ(TOXMLDataRAW::DekodujStrumien(Robocze::KompresujStrumien(data), streamed, &size),
              TOXMLDataRAW::Dekodowanie::OK);
    // The size reported is that of the inflated data, not of the packed answer.
    EXPECT_EQ(size, data.size());
    EXPECT_EQ(streamed, whole);
}

TEST(EventStream, ADamagedStreamAddsNothing)
{
    QByteArray data;
    // 3000 records of 532 bytes with their prefixes make about 1.6 million bytes, so damage in the
    // later half is met only after many records could have been decoded.
    for (int i = 0; i < 3000; ++i)
        data += record(body(528, i));
    const QByteArray packed = Robocze::KompresujStrumien(data);
    QByteArray corrupt = packed;
    // Every fifth byte from the middle on is changed; XOR with a nonzero value alters each byte it
    // touches.
    for (qsizetype i = corrupt.size() / 2; i < corrupt.size(); i += 5)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    // A zlib stream ends with a 4-byte checksum. Dropping two bytes of it leaves the records
    // complete, and they must still be refused.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
            {"not zlib", "<BLAD>nie to</BLAD>"},
            {"cut in half", packed.left(packed.size() / 2)},
            {"without its checksum", packed.left(packed.size() - 2)},
            {"damaged in the middle", corrupt},
    };
    for (const auto &c : cases) {
        // Groups are appended to one list, so a failed group has to take back its own records and
        // leave the earlier ones, recognised here by their time.
        std::vector<TRekZdarzenie> out(2); // records of an earlier group
        out[0].UstawCzas(45000.5);
        EXPECT_EQ(TOXMLDataRAW::DekodujStrumien(c.bytes, out), TOXMLDataRAW::Dekodowanie::BladZlib)
                << c.what;
        ASSERT_EQ(out.size(), 2u) << c.what;
        EXPECT_EQ(out[0].Czas(), 45000.5);
    }
    std::vector<TRekZdarzenie> out;
    // Empty input is accepted before any inflating, because zero bytes are not a valid zlib
    // stream.
    EXPECT_EQ(TOXMLDataRAW::DekodujStrumien({}, out), TOXMLDataRAW::Dekodowanie::OK)
            << "an empty answer is no records";
    EXPECT_TRUE(out.empty());
}

TEST(EventRecord, FieldsAreReadLittleEndian)
{
    TRekZdarzenie r;
    // 0x39 + 0x30 * 256 = 57 + 12288 = 12345.
    r.bajty[0] = 0x39;
    r.bajty[1] = 0x30; // 12345
    r.UstawCzas(45351.75);
    EXPECT_EQ(r.SN(), 12345);
    EXPECT_EQ(r.Czas(), 45351.75);
    // 45351.75 as an IEEE double, least significant byte first
    EXPECT_EQ(bytesOf(r, 16).mid(8).toHex(), QByteArray("00000000f824e640"));
}
