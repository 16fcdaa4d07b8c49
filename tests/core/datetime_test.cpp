#include "core/DateTime.h"
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmo;

TEST(DateTime, RoundingHalvesGoToTheEvenNeighbour)
{
    const struct
    {
        double in, out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
    for (auto c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(roundHalfEvenToInt(1e20), 2147483647);
    EXPECT_EQ(roundHalfEvenToInt(-1e20), -2147483647 - 1);
}

TEST(DateTime, EncodeAndDecodeKnownDays)
{
    TDateTime v = 0;
    ASSERT_TRUE(tryEncodeDate(1899, 12, 30, v));
    EXPECT_EQ(v, 0.0);
    ASSERT_TRUE(tryEncodeDate(2000, 1, 1, v));
    EXPECT_EQ(v, 36526.0);
    ASSERT_TRUE(tryEncodeDate(2024, 2, 29, v));
    EXPECT_EQ(v, 45351.0);
    EXPECT_EQ(dayOfWeek(45351.0), 5); // a Thursday
    EXPECT_EQ(dayOfWeek(0.0), 7);     // 1899-12-30 was a Saturday

    // impossible values do not encode
    EXPECT_FALSE(tryEncodeDate(2023, 2, 29, v));
    EXPECT_FALSE(tryEncodeDate(2024, 13, 1, v));
    EXPECT_FALSE(tryEncodeDate(2024, 4, 31, v));
    EXPECT_FALSE(tryEncodeDate(0, 1, 1, v));
    EXPECT_FALSE(tryEncodeTime(24, 0, 0, 0, v));
    EXPECT_FALSE(tryEncodeTime(0, 60, 0, 0, v));
    EXPECT_FALSE(tryEncodeTime(0, 0, 0, 1000, v));
}

TEST(DateTime, SplitRoundsToMillisecondsFirst)
{
    TDateTime day = 0;
    ASSERT_TRUE(tryEncodeDate(2021, 6, 15, day));
    // 12:00:09.999 stays second 9; 12:00:09.9996 rounds to second 10
    DateTimeParts p = decodeDateTime(day + (12 * 3600 + 9.999) / kSecondsPerDay);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.second, 9);
    EXPECT_EQ(p.msec, 999);
    p = decodeDateTime(day + (12 * 3600 + 9.9996) / kSecondsPerDay);
    EXPECT_EQ(p.second, 10);
    EXPECT_EQ(p.msec, 0);
    // the last half millisecond of a day belongs to the next day
    p = decodeDateTime(day + 1.0 - 0.4 / kMsPerDay);
    EXPECT_EQ(p.day, 16);
    EXPECT_EQ(p.hour, 0);
    // before the epoch the time of day is the absolute fraction: -1.25 is 1899-12-29 06:00
    p = decodeDateTime(-1.25);
    EXPECT_EQ(p, (DateTimeParts{1899, 12, 29, 6, 0, 0, 0}));
}

TEST(DateTime, EverySecondOfASampleRoundTrips)
{
    // one day in each month of the century, every 7th second of it
    for (int year = 2000; year <= 2099; year += 3) {
        for (int month = 1; month <= 12; ++month) {
            const int day = 1 + (year + month) % daysInMonth(year, month);
            for (int s = 0; s < 86400; s += 7) {
                DateTimeParts in{year, month, day, s / 3600, s / 60 % 60, s % 60, 0};
                TDateTime v = 0;
                ASSERT_TRUE(tryEncodeDateTime(in, v));
                ASSERT_EQ(decodeDateTime(v), in) << year << "-" << month << "-" << day << " " << s;
            }
        }
    }
}

TEST(DateTime, QtConversionsAgree)
{
    const QDateTime dt(QDate(2025, 3, 30), QTime(2, 30, 15, 250));
    const TDateTime v = fromQDateTime(dt);
    EXPECT_EQ(toQDateTime(v), dt.toLocalTime());
    EXPECT_GT(now(), 45000.0);
    // today() between two readings of now(): equal to one of their days, also across midnight
    const double before = static_cast<double>(dayNumber(now()));
    const double t = today();
    const double after = static_cast<double>(dayNumber(now()));
    EXPECT_TRUE(t == before || t == after) << t;
}

TEST(DateTime, ValuesOutOfAnyCalendarDecodeWithoutNegativeTimes)
{
    // a NaN or a huge value from a damaged record rounds to the smallest whole millisecond count
    for (const double v : {std::nan(""), -1e12, -1e300, 1e300}) {
        const DateTimeParts p = decodeDateTime(v);
        EXPECT_GE(p.hour, 0) << v;
        EXPECT_GE(p.minute, 0) << v;
        EXPECT_GE(p.second, 0) << v;
        EXPECT_GE(p.msec, 0) << v;
    }
    EXPECT_EQ(decodeDateTime(-1.25).hour, 6) << "an ordinary negative value keeps its time of day";
}

TEST(Numbers, WholeNumbersReadAsTheFilesWriteThem)
{
    const struct
    {
        const char *text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"0123", 123},
        {"-45", -45},
        {"+7", 7},
        {"  12", 12},
        {"12 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"$1F", std::nullopt},
        {"0x1F", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (auto c : cases) {
        EXPECT_EQ(parseInt32(QByteArrayView(c.text)), c.value) << c.text;
        EXPECT_EQ(parseInt32(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(strToIntDef(QStringView(u"x"), -1), -1);
}
