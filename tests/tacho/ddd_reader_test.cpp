// The framing of tachograph files: which blocks a file yields, where each ends, which
// signatures are taken, and when the load answers false.
#include "tacho/ddd_bytes_builder.h"
#include "tacho/ddd_card.h"
#include "tacho/ddd_reader.h"
#include "tacho/ddd_vu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <vector>

using namespace dddtest;

namespace {

// The tags are in block order with repeats kept, so one comparison checks the number, the kind and
// the order of the blocks.
std::vector<int> tagsOf(const TDDDReader &reader)
{
    std::vector<int> tags;
    for (int i = 0; i < reader.Count(); ++i)
        tags.push_back(reader.Blocks(i)->Tag);
    return tags;
}

template<class T>
T *blockAt(const TDDDReader &reader, int index)
{
    // A null result means either that the load ended before this index or that the block is of
    // another class. Callers that use the pointer directly rely on the tags having been compared
    // first.
    return index < reader.Count() ? dynamic_cast<T *>(reader.Blocks(index)) : nullptr;
}

// The signature bytes are a pattern starting at first, so a test can tell which signature record a
// block has taken.
QByteArray signedEf(int fid, const QByteArray &body, int first = 0x40)
{
    return ef(fid, body) + signature(fid, first);
}

// An activity EF of two days (the third record is at the newest pointer) and its signature.
QByteArray activityEf(int type = 0)
{
    // The first argument of each record is the length of the one before it: the first has two
    // changes and takes 16 bytes, the second has one and takes 14. The third therefore starts at
    // 16 + 14 = 30, the newest pointer passed below.
    const QByteArray buffer = dayRecord(0, kDay, 100, {change(3, 0), change(0, 480)})
                              + dayRecord(16, kDay + 86400, 200, {change(2, 0)})
                              + dayRecord(14, kDay + 2 * 86400, 0, {change(0, 0)})
                              + QByteArray(20, '\0');
    return ef(0x0504, activityBody(0, 30, buffer), type);
}

// One row of the table: the bytes, the expected return value and the expected tags, with an
// optional closer look at the blocks. A false result does not mean that there are no blocks; those
// read before the stop remain.
struct FramingCase
{
    const char *name;
    QByteArray file;
    bool result;
    std::vector<int> tags;
    std::function<void(const TDDDReader &)> check;
};

} // namespace

TEST(DDDFraming, BlocksResultsAndSignatures)
{
    // One filled event record of 24 bytes and one empty record of the same size.
    const QByteArray events = eventRecord(0x05, kDay, kDay + 60, "WA 1") + QByteArray(24, '\0');
    const FramingCase cases[] = {
            {"an empty file", QByteArray(), true, {}, nullptr},
            {"0x76 and a TREP outside the table",
             vuBlock(0x07, QByteArray(20, '\x01')),
             false,
             {},
             nullptr},
            {"a card file ending in an EF the table lacks",
             signedEf(0x0002, iccBody()) + signedEf(0x050E, lastDownloadBody())
                     + signedEf(0x0599, QByteArray(10, '\x07')),
             false,
             {0x0002, 0x050E},
             [](const TDDDReader &r) {
                 // The unknown EF makes the load answer false, but the two blocks before it stay
                 // usable with their fields and signatures.
                 EXPECT_EQ(blockAt<TCardICCBlock>(r, 0)->IcIdentifier, 0x1234);
                 EXPECT_EQ(blockAt<TCardLastDownLoadBlock>(r, 1)->LastCardDownload,
                           timeReal(kDay + 60));
                 EXPECT_TRUE(blockAt<TCardLastDownLoadBlock>(r, 1)->HasSignature);
             }},
            {"an EF followed directly by another EF",
             ef(0x050E, lastDownloadBody()) + signedEf(0x0005, chipBody()),
             true,
             {0x050E, 0x0005},
             [](const TDDDReader &r) {
                 // The bytes after the first EF are another EF's data and not a signature record,
                 // so they are left in place and read as the next block.
                 EXPECT_FALSE(blockAt<TCardBlock>(r, 0)->HasSignature);
                 EXPECT_EQ(blockAt<TCardChipBlock>(r, 1)->IcSerialNumber, 0x0A0B0C0Du);
                 EXPECT_TRUE(blockAt<TCardBlock>(r, 1)->HasSignature);
                 EXPECT_EQ(blockAt<TCardBlock>(r, 1)->Signature, Bytes().pattern(128, 0x40).data);
             }},
            {"a signature record of another FID is not taken (then it starts a block: type 1)",
             ef(0x050E, lastDownloadBody()) + signature(0x0005),
             false,
             {0x050E},
             [](const TDDDReader &r) {
                 EXPECT_FALSE(blockAt<TCardBlock>(r, 0)->HasSignature);
             }},
            {"fewer than 129 bytes after an EF: no signature looked for",
             ef(0x050E, lastDownloadBody()) + signature(0x050E).left(128),
             false,
             {0x050E},
             [](const TDDDReader &r) {
                 EXPECT_FALSE(blockAt<TCardBlock>(r, 0)->HasSignature);
             }},
            {"a signature record cut short by the end of the file is not taken",
             ef(0x050E, lastDownloadBody()) + signature(0x050E).left(132),
             false,
             {0x050E},
             [](const TDDDReader &r) {
                 // A signature record takes 5 header bytes and 128 signature bytes, 133 together.
                 // With 132 bytes there is enough for the search to begin, but the record is one
                 // byte short.
                 EXPECT_FALSE(blockAt<TCardBlock>(r, 0)->HasSignature);
             }},
            {"a technical data block ends the file",
             vuBlock(0x05, technicalData(1)) + vuBlock(0x02, activitiesData({})) + "trailing",
             true,
             {0x05},
             [](const TDDDReader &r) {
                 const auto *tech = blockAt<TVUtechnicalBlock>(r, 0);
                 ASSERT_TRUE(tech);
                 EXPECT_EQ(tech->Calibrations.Count(), 1);
                 // its signed data runs from its data start to the end of the file
                 const QByteArray file = vuBlock(0x05, technicalData(1))
                                         + vuBlock(0x02, activitiesData({})) + "trailing";
                 // The data starts after the two bytes 0x76 and 0x05, hence mid(2). The activities
                 // block and the trailing text end up inside the signed data, which is why no
                 // second tag is listed.
                 EXPECT_EQ(tech->SignedData, file.mid(2));
             }},
            {"a later-generation card download: the first-generation EFs whole, then the end",
             signedEf(0x0002, iccBody()) + signedEf(0x0501, appIdBody()) + activityEf()
                     + signature(0x0504)
                     // the same FIDs again with types 2 (data) and 3 (a longer signature)
                     + ef(0x0501, appIdBody() + "\x01\x02", 2) + signature(0x0501, 0x50, 3, 256)
                     + activityEf(2) + signature(0x0504, 0x50, 3, 256),
             false,
             {0x0002, 0x0501, 0x0504},
             [](const TDDDReader &r) {
                 // The EFs of type 2 repeat FIDs already read but give no further blocks: the load
                 // ends at the first of them and answers false.
                 EXPECT_EQ(blockAt<TCardAppIdBlock>(r, 1)->VehicleRecordCount, 200);
                 const auto *activity = blockAt<TCardDriverActivityBlock>(r, 2);
                 ASSERT_TRUE(activity);
                 EXPECT_TRUE(activity->HasSignature);
                 // The buffer holds three records, but the one at the newest pointer is not
                 // counted, so Day(1) is the second record with its distance of 200.
                 ASSERT_EQ(activity->DayCount(), 2);
                 EXPECT_EQ(activity->Day(1).DayDistance, 200);
             }},
            {"a fixed EF 10 bytes longer than its layout",
             signedEf(0x050E, lastDownloadBody() + QByteArray(10, '\x76'))
                     + signedEf(0x0005, chipBody()),
             true,
             {0x050E, 0x0005},
             [](const TDDDReader &r) {
                 const auto *last = blockAt<TCardLastDownLoadBlock>(r, 0);
                 // The length is the one given in the file, 4 + 10 = 14. The surplus must be
                 // skipped for the signature to be found; a reader stopping after the four known
                 // bytes would meet the 0x76 filler instead.
                 EXPECT_EQ(last->Length, 14);
                 EXPECT_EQ(last->LastCardDownload, timeReal(kDay + 60));
                 EXPECT_TRUE(last->HasSignature);
                 EXPECT_EQ(blockAt<TCardChipBlock>(r, 1)->IcManufacturingReferences, 0x01020304u);
             }},
            {"a fixed EF shorter than its layout: the missing fields are zero",
             signedEf(0x0005, chipBody().left(5)) + signedEf(0x050E, lastDownloadBody()),
             true,
             {0x0005, 0x050E},
             [](const TDDDReader &r) {
                 const auto *chip = blockAt<TCardChipBlock>(r, 0);
                 EXPECT_EQ(chip->IcSerialNumber, 0x0A0B0C0Du);
                 // Five bytes hold the whole serial number and the first byte of the next field.
                 // The high byte comes first, so 01 followed by three missing bytes reads as
                 // 0x01000000.
                 EXPECT_EQ(chip->IcManufacturingReferences, 0x01000000u);
                 // The missing bytes are not borrowed from what follows the EF; otherwise the
                 // signature and the next block would be read from the wrong place.
                 EXPECT_TRUE(chip->HasSignature);
                 EXPECT_EQ(blockAt<TCardLastDownLoadBlock>(r, 1)->LastCardDownload,
                           timeReal(kDay + 60));
             }},
            {"a fixed EF shorter than its layout at the end of the file",
             ef(0x0005, chipBody().left(5)),
             true,
             {0x0005},
             [](const TDDDReader &r) {
                 EXPECT_EQ(blockAt<TCardChipBlock>(r, 0)->IcManufacturingReferences, 0x01000000u);
             }},
            {"a records EF whose length ends inside a record",
             ef(0x0502, events.left(30)) + signedEf(0x050E, lastDownloadBody()),
             true,
             {0x0502, 0x050E},
             [](const TDDDReader &r) {
                 // Of the 30 bytes, 24 make the first record and 6 begin the second. The cut
                 // record still counts, and its missing part reads as zero, so it is empty.
                 const auto *ev = blockAt<TCardEventBlock>(r, 0);
                 ASSERT_EQ(ev->Records.Count(), 2);
                 EXPECT_EQ(ev->Records.Item<TCardEventRecord>(0).EventType, 0x05);
                 EXPECT_TRUE(ev->Records.Item<TCardEventRecord>(1).IsEmpty());
             }},
            {"card data through a unit: an 06 block whose signature is the first 128 bytes",
             Bytes().u8(0x76).u8(0x06).data + ef(0x0002, iccBody()) + ef(0x0005, chipBody())
                     + ef(0x0522, QByteArray(80, '\0')) + ef(0x050E, lastDownloadBody()),
             true,
             {0x06, 0x050E},
             [](const TDDDReader &r) {
                 // The three EFs right after the 06 header take 30 + 13 + 85 = 128 bytes, exactly
                 // one signature, so they vanish into it. The fourth EF then starts on a block
                 // boundary and is read as a block of its own.
                 const auto *vu = blockAt<TVUcardDataBlock>(r, 0);
                 ASSERT_TRUE(vu);
                 EXPECT_TRUE(vu->SignedData.isEmpty());
                 const QByteArray card = ef(0x0002, iccBody()) + ef(0x0005, chipBody())
                                         + ef(0x0522, QByteArray(80, '\0'));
                 EXPECT_EQ(vu->Signature, card);
             }},
    };
    for (const FramingCase &c : cases) {
        SCOPED_TRACE(c.name);
        TDDDReader reader;
        EXPECT_EQ(reader.LoadFromBytes(c.file), c.result);
        EXPECT_EQ(tagsOf(reader), c.tags);
        // The checks use fixed indices and some dereference without a test, so they run only when
        // the expected blocks are there. A wrong tag list has already been reported above.
        if (c.check && tagsOf(reader) == c.tags)
            c.check(reader);
    }
}

TEST(DDDFraming, FilesAndReuse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("C_20260302_karta.ddd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(signedEf(0x050E, lastDownloadBody()) + signedEf(0x0005, chipBody()));
    // Closing flushes the bytes to disk. The reader opens the file by its path and could otherwise
    // find it incomplete.
    file.close();

    TDDDReader reader;
    EXPECT_TRUE(reader.LoadFromFile(path));
    EXPECT_EQ(reader.FileName(), path);
    EXPECT_EQ(tagsOf(reader), (std::vector<int>{0x050E, 0x0005}));
    // a file that cannot be opened leaves the blocks as they were
    EXPECT_FALSE(reader.LoadFromFile(dir.filePath(QStringLiteral("missing.ddd"))));
    EXPECT_EQ(reader.Count(), 2);
    // the next load replaces the blocks
    EXPECT_TRUE(reader.LoadFromBytes(signedEf(0x0002, iccBody())));
    EXPECT_EQ(tagsOf(reader), std::vector<int>{0x0002});
    reader.Clear();
    EXPECT_EQ(reader.Count(), 0);
}

TEST(DDDFraming, UnitDownloadInFileOrder)
{
    const QByteArray file = vuBlock(0x01, overviewData(1, 1))
                            + vuBlock(0x02, activitiesData({change(3, 0), change(0, 600)}))
                            + vuBlock(0x02, activitiesData({})) + vuBlock(0x03, eventsFaultsData())
                            + vuBlock(0x04, detailedSpeedData(3)) + vuBlock(0x05, technicalData(0));
    TDDDReader reader;
    EXPECT_TRUE(reader.LoadFromBytes(file));
    // The two activity blocks share the tag 0x02 and stay separate, one for each block in the
    // file. The technical data has to come last, because it takes the rest of the file.
    EXPECT_EQ(tagsOf(reader), (std::vector<int>{0x01, 0x02, 0x02, 0x03, 0x04, 0x05}));
    // The pattern starting at 0x60 appears here only if the activity data before it was consumed
    // at exactly its length; one byte off would shift it.
    EXPECT_EQ(blockAt<TVUBlock>(reader, 1)->Signature, Bytes().pattern(128, 0x60).data);
}

// --- hostile input --------------------------------------------------------------------------

namespace {

// A file as a heap block of exactly its size, so that the sanitizer sees a read past its end.
struct ExactBytes
{
    std::vector<char> storage;
    // The bytes are copied into a vector because a QByteArray keeps a terminating zero after its
    // data, which would hide a read one byte past the end.
    explicit ExactBytes(const QByteArray &bytes)
        : storage(bytes.begin(), bytes.end())
    {}
    QByteArray view() const
    {
        // fromRawData does not copy, so this object must outlive the view and whatever shares its
        // data. The tests declare it before the reader, so it is destroyed after it.
        return QByteArray::fromRawData(storage.data(), qsizetype(storage.size()));
    }
};

struct Piece
{
    // One block, with its signature record if it has one.
    QByteArray bytes;
    // the load may end cleanly this many bytes into the piece (besides at its end)
    std::vector<int> cleanCuts;
};

} // namespace

TEST(DDDHostile, CountsPromisingMoreThanTheData)
{
    // 65535 speed minutes promised, two present: no record beyond the data
    const QByteArray file
            = Bytes().u8(0x76).u8(0x04).u16(0xFFFF).data + detailedSpeedData(2).mid(2);
    // mid(2) drops the builder's own count of two, and 0xFFFF takes its place in front of the same
    // records. The block that cannot be completed is not kept.
    TDDDReader reader;
    EXPECT_FALSE(reader.LoadFromBytes(file));
    EXPECT_EQ(reader.Count(), 0);

    TDDDStream stream(detailedSpeedData(2).mid(2));
    TDataBlockList list(TDataBlockList::ClassOf<TDetailedSpeedRecord>());
    // The list is also tried without the reader: the count is only an upper limit, and reading
    // stops when the stream has no more data.
    list.ReadCount(stream, 65535);
    EXPECT_EQ(list.Count(), 2);
    TDDDStream bytes(QByteArray(10, '\x01'));
    // ReadBytes adds to the same list. The ten bytes are less than one record but still make one,
    // so 2 becomes 3 in spite of the 60000 asked for.
    list.ReadBytes(bytes, 60000);
    EXPECT_EQ(list.Count(), 3);
}

TEST(DDDHostile, TruncatedFilesOfEveryBlockKind)
{
    const QByteArray buffer = dayRecord(0, kDay, 10, {change(3, 0)})
                              + dayRecord(14, kDay + 86400, 20, {change(1, 0), change(3, 60)})
                              + dayRecord(16, kDay + 2 * 86400, 0, {});
    const QByteArray events = eventRecord(0x05, kDay, kDay + 60, "WA 1") + QByteArray(24, '\0');
    // A signature is optional, so a file cut right after the EF data is complete too. For the last
    // download EF the data is 5 + 4 = 9 bytes and the signature 133, so cuts at 9 and at 142 are
    // clean.
    const auto signedPiece = [](int fid, const QByteArray &body) {
        const QByteArray data = ef(fid, body);
        return Piece{data + signature(fid), {int(data.size())}};
    };
    const std::vector<Piece> card = {
            {ef(0x0002, iccBody()), {}},
            {ef(0x0005, chipBody()), {}},
            signedPiece(0x0501, appIdBody()),
            signedPiece(0x0502, events),
            signedPiece(0x0503, events),
            signedPiece(0x0504, activityBody(0, 30, buffer)),
            signedPiece(0x0505, Bytes().u16(0)
                                        .u24(100)
                                        .u24(200)
                                        .u32(kDay)
                                        .u32(kDay + 60)
                                        .bytes(registration(0x28, "WA 1"))
                                        .u16(1)
                                        .data),
            signedPiece(0x0506, Bytes().u8(0).u32(kDay).u8(0).u8(0x28).u8(0).u24(100).data),
            signedPiece(0x0507, currentUseBody()),
            signedPiece(0x0508, controlBody()),
            signedPiece(0x050E, lastDownloadBody()),
            signedPiece(0x0520, identificationBody()),
            signedPiece(0x0521, licenceBody()),
            signedPiece(0x0522, Bytes().u32(kDay).u8(1).u32(kDay + 60).u8(2).data),
            {ef(0xC100, certificateBody()), {}},
            {ef(0xC108, certificateBody()), {}},
    };
    // The technical block must stay last, since it would swallow any piece placed after it.
    const std::vector<Piece> unit = {
            {vuBlock(0x01, overviewData(2, 2)), {}},
            {vuBlock(0x02, activitiesData({change(3, 0), change(0, 60)})), {}},
            {vuBlock(0x03, eventsFaultsData()), {}},
            {vuBlock(0x04, detailedSpeedData(3)), {}},
            {vuBlock(0x11, Bytes().fill(15).u16(58).fill(58, 1).data), {}},
            {vuBlock(0x13, Bytes().fill(30).u16(58).fill(58, 1).data), {}},
            {vuBlock(0x14, Bytes().u16(7).data), {}},
            {vuBlock(0x06, QByteArray()), {}},
            // the technical block takes whatever follows its calibrations
            {vuBlock(0x05, technicalData(1)), {}},
    };
    for (const auto *pieces : {&card, &unit}) {
        QByteArray full;
        // Zero is in the set from the start because an empty file loads with true.
        std::set<int> clean = {0};
        for (const Piece &piece : *pieces) {
            // The cuts are counted from the start of the piece, so the size so far is added before
            // the piece itself is appended.
            for (int cut : piece.cleanCuts)
                clean.insert(int(full.size()) + cut);
            full += piece.bytes;
            clean.insert(int(full.size()));
        }
        // The last 128 bytes are the signature part of the technical block. Its signed data takes
        // whatever is left, so losing some or all of these bytes still gives a clean end.
        if (pieces == &unit) // a cut anywhere after the calibrations of the technical block
            for (int n = int(full.size()) - 128; n < full.size(); ++n)
                clean.insert(n);
        // The complete file is the reference for the tags of each shortened one. Both assertions
        // must hold first, or the index into it below could run past its blocks.
        TDDDReader whole;
        ASSERT_TRUE(whole.LoadFromBytes(full));
        ASSERT_EQ(whole.Count(), int(pieces->size()));
        for (int n = 0; n <= full.size(); ++n) {
            SCOPED_TRACE(n);
            ExactBytes bytes(full.left(n));
            TDDDReader reader;
            const bool result = reader.LoadFromBytes(bytes.view());
            // This checks both directions: true at each clean length and false at every other one.
            EXPECT_EQ(result, clean.count(n) == 1);
            QStringList lines;
            for (int i = 0; i < reader.Count(); ++i) {
                EXPECT_EQ(reader.Blocks(i)->Tag, whole.Blocks(i)->Tag);
                // The dump reads the fields of blocks taken from cut files, so a field that points
                // past the data shows up under the sanitizer. The text itself is not compared.
                reader.Blocks(i)->Dump(lines);
            }
        }
    }
}

TEST(DDDHostile, ArbitraryBytesEndTheLoad)
{
    // every first byte, each followed by bytes that look like lengths and counts
    for (int first = 0; first < 256; ++first) {
        // The fills give zero, small, large and maximum lengths. With 0xFF, for example, a
        // two-byte length reads as 65535 while at most 40 bytes follow.
        for (int fill : {0x00, 0x01, 0x7F, 0xFF}) {
            // One number holds both loop values: first byte 0x76 with fill 0xFF is traced as 118 *
            // 256 + 255 = 30463.
            SCOPED_TRACE(first * 256 + fill);
            ExactBytes bytes(Bytes().u8(first).fill(40, fill).data);
            TDDDReader reader;
            // The result is ignored on purpose, as it may differ from one input to another. What
            // counts is that the load returns and that the blocks it leaves can be dumped.
            reader.LoadFromBytes(bytes.view());
            QStringList lines;
            for (int i = 0; i < reader.Count(); ++i)
                reader.Blocks(i)->Dump(lines);
        }
    }
}
