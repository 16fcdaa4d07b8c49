/*
 * Tests the ur.bin stamp by which a running copy of the program makes itself known to a second one
 * started in the same folder. The tests that touch the file work in a temporary program folder,
 * writing hand-made records there or letting writeStamp do it, and they pass the time in, so no
 * result depends on the clock. The module remembers the last stamp it wrote beyond a single test,
 * so the ownership test has to reset that first.
 */
#include "core/ZnacznikUr.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>

using velmo::test::TempProgramFolder;

namespace {
// Lays out one stamp: the flag in bytes 0 to 3, padding in 4 to 7, the time as a double in 8 to
// 15, both values little-endian.
QByteArray record(std::int32_t flag, double stamp)
{
    QByteArray r(16, '\xAA'); // the padding is never read
    qToLittleEndian<std::int32_t>(flag, r.data());
    // The double goes through an integer of the same width so that its bits, not its value, get
    // the byte order.
    std::uint64_t bits;
    std::memcpy(&bits, &stamp, 8);
    qToLittleEndian<std::uint64_t>(bits, r.data() + 8);
    return r;
}
// TDateTime counts in days, so a second is 1/86400 of a unit.
constexpr double kSecond = 1.0 / 86400.0;
} // namespace

TEST(SingleInstance, StampWithinNinetySecondsBlocks)
{
    TempProgramFolder dir;
    const TDateTime now = 46000.5;
    // The pairs 89/90 and 60/95 show that the limit itself no longer blocks and that it holds on
    // both sides of now.
    const struct
    {
        QByteArray file;
        bool blocks;
        const char *what;
    } cases[] = {
        {record(1, now - 89 * kSecond), true, "89 s old"},
        {record(1, now - 90 * kSecond), false, "90 s old"},
        {record(1, now + 60 * kSecond), true, "60 s in the future"},
        {record(1, now + 95 * kSecond), false, "95 s in the future"},
        {record(1, now - 3.0), false, "three days old"},
        {record(0, now), false, "flag 0"},
        {record(2, now), false, "another flag"},
        {record(1, now).left(15), false, "short file"},
        {QByteArray(), false, "empty file"},
        {record(1, std::nan("")), false, "damaged stamp"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(dir.write("ur.bin", c.file));
        EXPECT_EQ(velmo::ur::otherCopyRunning({}, now), c.blocks) << c.what;
    }
    QFile::remove(dir.file("ur.bin"));
    EXPECT_FALSE(velmo::ur::otherCopyRunning({}, now)) << "no file";
    // the tachograph download mode never counts as a second copy
    ASSERT_TRUE(dir.write("ur.bin", record(1, now)));
    EXPECT_FALSE(velmo::ur::otherCopyRunning({QStringLiteral("xDDD")}, now));
}

TEST(SingleInstance, StampIsTheSixteenByteRecord)
{
    TempProgramFolder dir;
    const TDateTime now = 46001.25;
    ASSERT_TRUE(velmo::ur::writeStamp(now));
    const QByteArray r = dir.read("ur.bin");
    ASSERT_EQ(r.size(), 16);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(r.constData()), 1);
    std::uint64_t bits = qFromLittleEndian<std::uint64_t>(r.constData() + 8);
    double stamp;
    std::memcpy(&stamp, &bits, 8);
    EXPECT_EQ(stamp, now);
    EXPECT_TRUE(velmo::ur::otherCopyRunning({}, now + 10 * kSecond));
    // rewriting keeps the size
    ASSERT_TRUE(velmo::ur::writeStamp(now + 1));
    EXPECT_EQ(dir.read("ur.bin").size(), 16);
    velmo::ur::remove();
    EXPECT_FALSE(dir.exists("ur.bin"));
    velmo::ur::remove(); // a missing file is not an error
}

// The fraction is dropped, 89.6 giving 89, and the count stops at a day: 2.5 days would be 216000
// seconds, yet 86400 is expected.
TEST(SingleInstance, DistanceIsWholeSecondsWithoutSign)
{
    EXPECT_EQ(velmo::ur::stampDistanceSeconds(100.0, 100.0 + 90 * kSecond), 90);
    EXPECT_EQ(velmo::ur::stampDistanceSeconds(100.0 + 90 * kSecond, 100.0), 90);
    EXPECT_EQ(velmo::ur::stampDistanceSeconds(100.0, 100.0 + 89.6 * kSecond), 89);
    EXPECT_EQ(velmo::ur::stampDistanceSeconds(100.0, 102.5), 86400);
}

TEST(SingleInstance, OnlyTheCopyThatWroteTheStampRemovesIt)
{
    TempProgramFolder dir;
    const TDateTime now = 46002.5;
    velmo::ur::forgetOwnStamp();
    // a copy that never stamped (a refused one) leaves the running copy's stamp
    ASSERT_TRUE(dir.write("ur.bin", record(1, now)));
    EXPECT_FALSE(velmo::ur::remove());
    EXPECT_EQ(dir.read("ur.bin"), record(1, now));

    // a copy whose stamp was taken over since (another copy stamped the folder) leaves it too
    ASSERT_TRUE(velmo::ur::writeStamp(now));
    ASSERT_TRUE(dir.write("ur.bin", record(1, now + 100 * kSecond)));
    EXPECT_FALSE(velmo::ur::remove());
    EXPECT_TRUE(dir.exists("ur.bin"));

    // its own record, the last one it wrote, goes; and only once
    ASSERT_TRUE(velmo::ur::writeStamp(now + 200 * kSecond));
    ASSERT_TRUE(velmo::ur::writeStamp(now + 230 * kSecond));
    EXPECT_TRUE(velmo::ur::remove());
    EXPECT_FALSE(dir.exists("ur.bin"));
    // The very bytes it wrote last are put back, so a refusal here can only come from remove
    // having dropped its memory of them.
    ASSERT_TRUE(dir.write("ur.bin", record(1, now + 230 * kSecond)));
    EXPECT_FALSE(velmo::ur::remove()) << "a stamp removed is no longer this copy's";
}
