/*
 * Tests the date, time and duration helpers of Robocze: writers and readers of the protocol,
 * display and table texts, spans in seconds and minutes, and calendar arithmetic. Dates are
 * floating-point day counts whose fraction is the time of day; dt builds them from calendar parts
 * and span from a length of time. Most checks are tables of inputs and expected results, while
 * others compare a result with a slower reference calculation over many values. "No date" appears
 * as 0 or -1 depending on the reader, and the tests pin down which. The text-export mode is global
 * state that changes several duration texts, so it is switched on only within a scope.
 */
#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace Robocze;

namespace {

// Impossible parts are recorded as a failed expectation and the calling test goes on, so a
// mistyped date in a table shows up as its own failure.
TDateTime dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    TDateTime v = 0;
    EXPECT_TRUE(velmo::tryEncodeDateTime({y, mo, d, h, mi, s, ms}, v));
    return v;
}

// Dividing by 86400.0 keeps the fraction; whole-number division would drop the time of day.
// span(1, 3, 5, 0) is 1 + 11100 / 86400, about 1.128 days.
TDateTime span(int days, int h, int m, int s)
{
    return days + (h * 3600 + m * 60 + s) / 86400.0;
}

// Switches the text-export mode for the lifetime of the object.
struct ExportMode
{
    // The destructor sets the flag to false and does not restore an earlier value, so nested
    // objects would end the mode when the inner one goes.
    ExportMode() { TrybEksportuTekstu = true; }
    ~ExportMode() { TrybEksportuTekstu = false; }
};

} // namespace

TEST(RoboczeDaty, ProtocolFormWriter)
{
    // The year keeps only its last two digits: 1999 and 2099 both begin with "99", so the text
    // does not hold the century. Zero, negative and far too large values give an empty text.
    const struct
    {
        TDateTime value;
        const char *text;
    } cases[] = {
            {dt(2024, 3, 5, 7, 8, 9, 999), "240305070809"}, // milliseconds dropped, not rounded
            {dt(1999, 12, 31, 23, 59, 59), "991231235959"},
            {dt(2000, 1, 1), "000101000000"},
            {dt(2099, 12, 31, 0, 0, 1), "991231000001"},
            {0, ""},
            {-1, ""},
            {1e12, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DataCzasTekstXML(c.value), QByteArray(c.text)) << c.value;
}

TEST(RoboczeDaty, ProtocolFormReader)
{
    // The two failures differ: an empty text gives -1, an impossible date or time gives 0. A zero
    // date part is not an error but leaves the bare time, so "000000120000" is 0.5. Year pairs are
    // read as 20yy.
    const struct
    {
        const char *text;
        TDateTime value;
    } cases[] = {
            {"", -1},
            {"240305070809", dt(2024, 3, 5, 7, 8, 9)},
            {"000000120000", 0.5},                         // a bare time of day
            {"240305", dt(2024, 3, 5, 1, 1, 1)},           // missing pairs count as 1
            {"24030507080x", dt(2024, 3, 5, 7, 8, 1)},     // so does an unreadable one
            {"2403050708091234", dt(2024, 3, 5, 7, 8, 9)}, // only the first 12 characters
            {"240305000000", dt(2024, 3, 5)},
            {"000000000000", 0},
            {"241305000000", 0}, // impossible month
            {"240230120000", 0}, // 30 February
            {"240305250000", 0}, // hour 25
            {"240305006000", 0}, // minute 60
    };
    for (const auto &c : cases)
        EXPECT_EQ(TekstXMLNaDataCzas(c.text), c.value) << c.text;
}

// The twelve digits are told by whole words at once: a byte just outside the digits at any place
// leaves its pair unreadable (counted as 1), as the pair "01" reads.
TEST(RoboczeDaty, ProtocolFormWithAByteOutsideTheDigitsAtEveryPlace)
{
    // '/' and ':' are the direct neighbours of '0' and '9', and '?' shares their upper four bits.
    // 0xB0 and 0xB5 are '0' and '5' with the top bit set, which a check that ignores that bit
    // would take for digits.
    for (const char zly : {'/', ':', '?', '\x00', char(0xB0), char(0xB5)})
        for (int i = 0; i < 12; ++i) {
            QByteArray t("240305070809");
            t[i] = zly;
            QByteArray jak("240305070809");
            // i / 2 * 2 is the start of the pair that holds position i. For i = 5 it is 4, so the
            // day "05" becomes "01" in the expected text.
            jak.replace(i / 2 * 2, 2, "01");
            EXPECT_EQ(TekstXMLNaDataCzas(t), TekstXMLNaDataCzas(jak)) << i << " " << int(zly);
            // Without this check two readings that both failed with 0 would count as equal and
            // prove nothing.
            EXPECT_GT(TekstXMLNaDataCzas(jak), 0) << i;
        }
}

TEST(RoboczeDaty, EverySecondOfSampleDaysRoundTripsThroughTheTexts)
{
    // a day of every fourth year, months spread, every second of it, through both the protocol
    // form and the tables' form
    for (int year = 2000; year <= 2099; year += 9) {
        // Both remainders stay in range by construction. For 2000 the month is 1 + 8, September,
        // and the day is 1 + 2000 % 30 = 21. The years must lie in 2000 to 2099, because the
        // protocol text has only two year digits.
        const int month = 1 + year % 12;
        const int day = 1 + year % velmo::daysInMonth(year, month);
        const TDateTime date = dt(year, month, day);
        for (int s = 0; s < 86400; ++s) {
            TDateTime t = 0;
            ASSERT_TRUE(velmo::tryEncodeTime(s / 3600, s / 60 % 60, s % 60, 0, t));
            const TDateTime v = date + t;
            // The values are compared exactly, not within a tolerance, so a reader has to rebuild
            // the very same number. ASSERT stops at the first bad second instead of reporting
            // thousands.
            ASSERT_EQ(TekstXMLNaDataCzas(DataCzasTekstXML(v)), v) << year << " " << s;
            ASSERT_EQ(TekstNaDataCzas(DataCzasTekst(v)), v) << year << " " << s;
        }
    }
}

TEST(RoboczeDaty, DayKeysAndClockTexts)
{
    EXPECT_EQ(DataTekstRRMMDD(dt(2024, 3, 5, 23, 59)), "240305");
    // A day key reads back as noon of that day, not midnight, so writing and reading a date does
    // not return the same value.
    EXPECT_EQ(TekstRRMMDDNaDate("240305"), dt(2024, 3, 5, 12));
    EXPECT_EQ(TekstRRMMDDNaDate(""), 0);
    EXPECT_EQ(TekstRRMMDDNaDate("241340"), 0);
    EXPECT_EQ(GodzMinTekstHHMM(dt(2024, 3, 5, 7, 8, 59)), "0708");

    // Hours are limited to 23 and minutes to 59, so "2575" becomes 23:59. The negative pair "-1"
    // also ends at 23, not at 0. The results lie on 30 December 1899, day zero of the count, and
    // are thus pure times of day.
    const struct
    {
        const char *text;
        TDateTime value;
    } clock[] = {
            {"2575", dt(1899, 12, 30, 23, 59, 1)}, // clamped, seconds always 1
            {"0810", dt(1899, 12, 30, 8, 10, 1)},
            {"08", dt(1899, 12, 30, 8, 1, 1)},    // unreadable minutes give 1
            {"xx30", dt(1899, 12, 30, 0, 30, 1)}, // unreadable hours give 0
            {"-130", dt(1899, 12, 30, 23, 30, 1)},
    };
    for (const auto &c : clock)
        EXPECT_EQ(TekstHHMMNaCzas(c.text), c.value) << c.text;

    EXPECT_EQ(RokTydzienTekst(dt(2024, 1, 1)), "2024_01");
    EXPECT_EQ(RokTydzienTekst(dt(2024, 3, 5)), "2024_10"); // day 65
    // 26 February is day 57: eight full weeks stand before it, so it opens week 09.
    EXPECT_EQ(RokTydzienTekst(dt(2024, 2, 26)), "2024_09");
}

TEST(RoboczeDaty, DisplayTexts)
{
    const TDateTime v = dt(2024, 3, 5, 7, 8, 9);
    QByteArray d, t;
    DataICzasTekst(v, d, t);
    EXPECT_EQ(d, "2024-03-05");
    EXPECT_EQ(t, "07:08:09");
    // A millionth of a day is under a tenth of a second and counts as no date. Both texts still
    // hold the previous result here, so the check also proves that they are emptied.
    DataICzasTekst(1e-6, d, t);
    EXPECT_TRUE(d.isEmpty() && t.isEmpty());
    EXPECT_EQ(DataTekst(v), "2024-03-05");
    EXPECT_EQ(DataTekst2(v), "2024-03-05");
    EXPECT_EQ(CzasTekst(v), "07:08:09");
    EXPECT_EQ(GodzMinTekst(v), "07:08");
    EXPECT_EQ(DataCzasTekst(v), "2024-03-05 07:08:09");
    EXPECT_EQ(DataCzasTekstMin(v), "2024-03-05 07:08");
    EXPECT_EQ(DataCzasTekstMin2(v), "2024-03-05 07:08");
    EXPECT_EQ(DataCzasTekstKrotki(v), "24-03-05 07:08");
    EXPECT_EQ(DataTekstRRMMDDKreski(v), "24-03-05");

    // "no date" stays "no date" through a write and a read, whichever writer
    for (const TDateTime none : {0.0, -1.0, -5.5, 1e-6, 1e6 + 1}) {
        EXPECT_EQ(DataCzasTekst(none), "") << none;
        EXPECT_EQ(DataCzasTekstMin(none), "") << none;
    }
    // A date of 0 is written as an empty text and comes back as -1. Code that tests for a missing
    // date after such a trip has to accept both.
    EXPECT_EQ(TekstNaDataCzas(""), -1);
    EXPECT_EQ(DataCzasTekstMin2(0), "");
    EXPECT_EQ(DataCzasTekstKrotki(-1), "");
    EXPECT_EQ(DataTekstRRMMDDKreski(0), "");

    // Days are folded into the hours: 24 + 3 = 27.
    EXPECT_EQ(GodzinyMinutyTekst(span(1, 3, 5, 0)), "27h 05m");
    EXPECT_EQ(GodzinyMinutyTekst(span(0, 0, 7, 0)), "00h 07m");
}

TEST(RoboczeDaty, ReadersOfTheDisplayTexts)
{
    EXPECT_EQ(TekstNaData("2024-03-05"), dt(2024, 3, 5));
    // Three outcomes have to be kept apart: a date, 0.0 when a part cannot be read, and no value
    // at all when the parts are numbers but form no real day.
    EXPECT_EQ(TekstNaData("2024-xx-05"), 0.0);          // unreadable part
    EXPECT_EQ(TekstNaData("2024-02-30"), std::nullopt); // impossible: the caller's error
    EXPECT_EQ(TekstyNaDataCzas("2024-03-05", "07:08:09"), dt(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(TekstyNaDataCzas("", ""), dt(2000, 1, 1)); // unreadable parts take their defaults
    EXPECT_EQ(TekstyNaDataCzas("2024-03-05", "24:00:00"), std::nullopt);
    EXPECT_EQ(TekstNaDataCzas("2024-03-05 07:08:09"), dt(2024, 3, 5, 7, 8, 9));
    // The single-text reader turns an impossible date into 0, unlike the two-text reader above,
    // which returns no value.
    EXPECT_EQ(TekstNaDataCzas("2024-13-05 07:08:09"), 0);
    EXPECT_EQ(TekstNaDataCzas("2024-03-05"), dt(2024, 3, 5));
    EXPECT_EQ(TekstKrotkiNaDataCzas("24-03-05", "07:08"), dt(2024, 3, 5, 7, 8));
    EXPECT_EQ(TekstKrotkiNaDataCzas("24-02-30", "07:08"), std::nullopt);

    // The seconds are cut off, not rounded: 59.5 seconds past 07:08 still give 07:08.
    EXPECT_EQ(ObetnijDoMinuty(dt(2024, 3, 5, 7, 8, 59, 500)), dt(2024, 3, 5, 7, 8));
    EXPECT_EQ(ObetnijDoMinuty(0), 0); // no date stays no date
    EXPECT_EQ(ObetnijDoMinuty(-1), -1);

    EXPECT_EQ(SkrotMiesiacaAng(1), "JAN");
    EXPECT_EQ(SkrotMiesiacaAng(12), "DEC");
    EXPECT_EQ(SkrotMiesiacaAng(13), "");
    EXPECT_EQ(velmo::fromCp1250(NazwaDniaTygodnia(dt(2024, 3, 5))), QStringLiteral("Wtorek"));
    EXPECT_EQ(velmo::fromCp1250(NazwaDniaTygodnia(dt(2024, 3, 10))), QStringLiteral("Niedziela"));
    EXPECT_EQ(velmo::fromCp1250(NazwaMiesiaca(10)), QStringLiteral("Październik"));
    // Checks the raw byte: 0x9F is "ź" in code page 1250. The literal is split because the "d"
    // after it would otherwise be read as another hexadecimal digit.
    EXPECT_EQ(NazwaMiesiaca(10), QByteArray("Pa\x9F"
                                            "dziernik"));
    EXPECT_EQ(velmo::fromCp1250(NazwaDnia(1)), QStringLiteral("Poniedziałek"));
    EXPECT_EQ(NazwaDniaKrotka(4), "Cw");
    EXPECT_EQ(NazwaMiesiaca(0), "");

    QStringList krotkie;
    // The list begins with Monday. Its names are converted first because "Śr" holds a byte outside
    // ASCII.
    for (const QByteArray &n : KrotkieNazwyDni())
        krotkie.append(velmo::fromCp1250(n));
    EXPECT_EQ(krotkie, QStringList({QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("Śr"),
                                    QStringLiteral("Cw"), QStringLiteral("Pt"), QStringLiteral("So"),
                                    QStringLiteral("Nd")}));
}

TEST(RoboczeDaty, DurationTexts)
{
    // One table serves many functions because they share a signature. In CzasNaTekstHM, -1 means
    // no value and gives blanks, while -90 is a real negative time, "-1:30". CzasNaTekstHMZero
    // differs by showing 0 as "0:00". Empty units are left out of "1h:0s", yet the seconds stay.
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    const struct
    {
        QByteArray (*fn)(std::int64_t);
        std::int64_t in;
        const char *text;
    } cases[] = {
            {SekundyNaDHMS, 90061, "1d:1h:1m:1s"},
            {SekundyNaDHMS, 3600, "1h:0s"},
            {SekundyNaDHMS, 0, "0s"},
            {SekundyNaDHMS, -1, ""},
            {SekundyNaMinutyDziesietne, 90, "1.50"},
            {SekundyNaMinutyDziesietne, 59, "0.98"},
            {SekundyNaMinutyDziesietne, -90, "-1.50"}, // the sign once
            {MinutyNaDHM, 0, ""},
            {MinutyNaDHM, -5, ""},
            {MinutyNaDHM, 1440, "1d"},
            {MinutyNaDHM, 1501, "1d:1h:1m"},
            {MinutyNaDHM, 60, "1h"},
            {MinutyNaDHM, 1441, "1d:1m"},
            {CzasNaTekstHM, 0, "   :  "},
            {CzasNaTekstHM, -1, "   :  "},
            {CzasNaTekstHM, 65, "1:05"},
            {CzasNaTekstHM, 6000, "100:00"},
            {CzasNaTekstHM, -90, "-1:30"},
            {CzasNaTekstHMZero, 0, "0:00"},
            {CzasNaTekstHMZero, -1, "   :  "},
            {MinutyNaGGMM, 0, "00:00"},
            {MinutyNaGGMM, -1, "  :  "},
            {MinutyNaGGMM, 65, "01:05"},
            {MinutyNaGGMM, 600, "10:00"},
            {SekundyNaGodzMinSek, 0, "00:00:00"},
            {SekundyNaGodzMinSek, -1, "00:00:00"},
            {SekundyNaGodzMinSek, 3723, "1:02:03"},
            {SekundyNaGodzMinSek, 100 * 3600, "100:00:00"},
            {SekundyNaZegar, 3723, "01:02:03"},
            {SekundyNaZegar, 0, "00:00:00"},
            {SekundyNaZegar, 2 * 86400 + 61, "2d.00:01:01"},
            {SekundyTekst, 0, ""},
            {SekundyTekst, 185, "3m:05s"},
            {SekundyTekst, 3660, "1h:1m"},
            {SekundyTekstKrotki, 45, "45sek"},
            {SekundyTekstKrotki, 125, "2m:05sek"},
            {SekundyTekstKrotki, 180, "3m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(c.in), QByteArray(c.text)) << c.in << " -> " << c.text;

    // From here the argument is a number of days, not seconds, so the 45 below means 45 days.
    EXPECT_EQ(CzasTrwaniaZegar(span(1, 2, 3, 4)), "1:02:03:04");
    EXPECT_EQ(CzasTrwaniaTekst(span(0, 0, 3, 5)), "3m:05s");
    EXPECT_EQ(CzasTrwaniaTekst(0), "");
    // Once there are days, the seconds are dropped: the 30 at the end do not appear.
    EXPECT_EQ(CzasTrwaniaTekst(span(1, 1, 1, 30)), "1d:1h:1m");
    EXPECT_EQ(CzasTrwaniaTekst(100001), "???");
    EXPECT_EQ(CzasTrwaniaKrotki(span(0, 3, 0, 0)), "0d. 3h");
    EXPECT_EQ(CzasTrwaniaKrotki(span(1, 3, 20, 0)), "1d. 3h");
    EXPECT_EQ(CzasTrwaniaKrotki(45), "45dni");
    EXPECT_EQ(CzasTrwaniaKrotki(span(0, 0, 3, 5)), "3:05");
    // 5998 seconds are 99 * 60 + 58, still shown as minutes and seconds, whereas three hours
    // already switch to days and hours.
    EXPECT_EQ(CzasTrwaniaKrotki(span(0, 0, 0, 5998)), "99:58");

    // The mode lasts to the end of the test, so the ordinary texts have to be checked above this
    // line. With it on, the texts take the fixed form days:hours:minutes:seconds, but zero minutes
    // still give an empty text.
    const ExportMode exportMode;
    EXPECT_EQ(MinutyNaDHM(1501), "1:01:01:00");
    EXPECT_EQ(MinutyNaDHM(0), "");
    EXPECT_EQ(SekundyTekst(185), "0:00:03:05");
    EXPECT_EQ(CzasTrwaniaTekst(span(0, 0, 3, 5)), "0:00:03:05");
}

TEST(RoboczeDaty, TypedClockDurations)
{
    // Colon, dot and comma all separate hours from minutes, so "1.30" is 90 minutes and not 1.3
    // hours. "2 : 15" gives 121 because the two characters after the colon are " 1". Without a
    // separator the whole is minutes, blanks ignored. -1 means nothing readable.
    const struct
    {
        const char *text;
        int minutes;
    } cases[] = {
            {"1:30", 90},  {"1.30", 90},    {"1,30", 90}, {"1:5", 65},
            {"2:15", 135}, {"2 : 15", 121}, // only the two characters behind the separator are read
            {"abc", -1},   {":30", 30},     {"2:", 120},  {":", -1},
            {" 9 0 ", 90}, {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TekstNaMinuty(c.text), c.minutes) << c.text;
}

// The whole minutes of a span, as its split into days and the time of day gives them (the span
// rounded to whole milliseconds, halves to even; 0 outside about one second to 999999 days).
TEST(RoboczeDaty, MinutesOfASpanAreThoseOfItsCalendarSplit)
{
    const auto zPodzialu = [](double span) -> std::int64_t {
        const double a = std::fabs(span);
        // The condition is written as a negated range so that NaN, for which each comparison is
        // false, also ends at 0.
        if (!(a >= 1.156e-5 && a <= 999999.0))
            return 0;
        return velmo::dayNumber(a) * 1440 + velmo::msOfDay(a) / 60'000;
    };
    constexpr double ms = 1.0 / 86400000.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The values stand on both sides of the lower limit, of the first minute and of the upper
    // limit, with both zeros, negative spans, NaN and the infinities added.
    const std::vector<double> spans = {
            0.0, -0.0, 1.155e-5, 1.156e-5, 1.157e-5, 59999 * ms, 59999.5 * ms, 60000 * ms,
            60000.5 * ms, 119999.5 * ms, 1.0 / 1440, 1.0 / 24, 0.5, 1.0, 1.0 - ms / 2, 2.75,
            -2.75, 1234.56789, 999999.0, 999999.0000001, 1e7, nan, inf, -inf};
    for (const double s : spans)
        EXPECT_EQ(RoznicaMinut(s), zPodzialu(s)) << s;
    // the differences of real event times, to the millisecond and between
    std::mt19937_64 g(7);
    // The fixed seed lets a failing run be repeated. Start times are 45000 to 47000 days, the size
    // of present-day dates, and the steps go up to 0.05 day, which is 72 minutes.
    std::uniform_real_distribution<double> czas(45000.0, 47000.0), krok(0.0, 0.05);
    for (int i = 0; i < 20000; ++i) {
        const double a = czas(g);
        // Every third pair lies about a whole number of milliseconds apart, the rest at any
        // distance. The tested span is b - a and not the step itself, so it carries the rounding
        // left by subtracting two large numbers.
        const double b = i % 3 == 0 ? a + std::round(krok(g) * 86400000.0) * ms : a + krok(g);
        EXPECT_EQ(RoznicaMinut(b - a), zPodzialu(b - a)) << a << ' ' << b;
    }
    // the product of the span's value and a day's milliseconds rounded by nearbyint
    const auto zIloczynu = [](double span) -> std::int64_t {
        const double a = std::fabs(span);
        if (!(a >= 1.156e-5 && a <= 999999.0))
            return 0;
        return velmo::roundHalfEvenToInt64(a * 86400000.0) / 60'000;
    };
    // spans whose milliseconds are a half exactly (the product of the span and a day's
    // milliseconds), odd and even, and their neighbours, over the whole range: the halves go to
    // the even millisecond
    std::uniform_int_distribution<std::int64_t> tysiace(0, 86'399'999'999LL);
    int polowek = 0;
    for (int i = 0; i < 40000; ++i) {
        // The first 20000 values sit at minute borders, where the direction of rounding decides
        // the minute. For i = 1, k is 59999 and the half goes up to the even 60000, one full
        // minute. For i = 2, k is 60000 and the half goes down to it, again one minute. The others
        // are spread over the whole range.
        const std::int64_t k = i < 20000 ? std::int64_t(i) * 30'000 + i % 2 * 29'999
                                         : tysiace(g) * 1000 + i % 7;
        const double s = (double(k) + 0.5) * ms;
        // Multiplying by ms may already round the value, so only products that give back the exact
        // half are counted.
        if (s * 86400000.0 == double(k) + 0.5)
            ++polowek;
        // Tries the closest representable numbers below and above the half as well, which must go
        // to their nearer millisecond, and the negative span, whose sign must not matter.
        for (const double t : {s, std::nextafter(s, 0.0), std::nextafter(s, 2e6), -s})
            EXPECT_EQ(RoznicaMinut(t), zIloczynu(t)) << k << ' ' << t;
    }
    // Guards the test itself: without exact halves among the spans, the loop would pass and say
    // nothing about them.
    EXPECT_GT(polowek, 1000) << "the spans hold exact halves";
}

// The day of a "yymmdd" text (an order number's) at 12:00: six digits read in place give what
// the text "20yy-mm-dd" at "12:00:00" gives, for every day of several years and their impossible
// neighbours; other texts go that way themselves.
TEST(RoboczeDaty, TheDayOfASixDigitTextIsThatOfItsDateText)
{
    const auto przezTekst = [](const QByteArray &t) -> TDateTime {
        if (t.isEmpty())
            return 0;
        // Pieces beyond the end of a short text come out shorter or empty, so "2603" turns into
        // "2026-03-". The reader's rules for unreadable parts then decide the result, and an
        // impossible day becomes 0.
        const QByteArray data = "20" + t.mid(0, 2) + '-' + t.mid(2, 2) + '-' + t.mid(4, 2);
        return TekstyNaDataCzas(data, "12:00:00").value_or(0);
    };
    // Besides real and impossible days, these texts are too short, too long, or hold a sign,
    // blank, letter or non-ASCII byte where a digit belongs. "000229" is valid because 2000 was a
    // leap year; "250229" is not.
    const char *kTeksty[] = {
            "260310", "261231", "000101", "991231", "240229", "250229", "000229", "261301",
            "260000", "260100", "260132", "260431", "260310123456", "2603101", "260310x",
            "26031", "2603", "26", "2", "", "000000", "x60310", "26031x", " 60310", "26 310",
            "-60310", "+60310", "26-03-10", "\xC4" "60310", "2603\xC4", "0260310",
    };
    for (const char *t : kTeksty) {
        const TDateTime wzor = przezTekst(t), d = TekstRRMMDDNaDate(QByteArrayView(t));
        // Compares the bytes of the two numbers, which is stricter than ==: 0.0 and -0.0 would
        // differ here.
        EXPECT_EQ(std::memcmp(&wzor, &d, sizeof d), 0) << t << ": " << wzor << " vs " << d;
    }
    for (int rr = 0; rr < 100; rr += 7)
        for (int mm = 0; mm <= 13; ++mm)
            for (int dd = 0; dd <= 32; ++dd) {
                // The number loses its leading zeros and has to be padded again: year 0, month 1,
                // day 5 gives 105 and then "000105".
                const QByteArray t = QByteArray::number(rr * 10000 + mm * 100 + dd)
                                             .rightJustified(6, '0');
                ASSERT_EQ(TekstRRMMDDNaDate(t), przezTekst(t)) << t.toStdString();
            }
}

TEST(RoboczeDaty, SpansAndTimeOfDay)
{
    // The first argument asks for a cap of one day: three days give 86400 with it and 259200
    // without.
    EXPECT_EQ(RoznicaSekund(true, 3), 86400);
    EXPECT_EQ(RoznicaSekund(false, 3), 259200);
    EXPECT_EQ(RoznicaSekund(true, span(1, 1, 0, 0)), 86400); // above a day: capped
    EXPECT_EQ(RoznicaSekund(false, span(0, 1, 2, 3)), 3723);
    EXPECT_EQ(RoznicaSekund(false, -1.5), 86400); // negative, with or without cap
    // The day counts 1440 minutes and 2:03 another 123; the 59 seconds are dropped.
    EXPECT_EQ(RoznicaMinut(span(1, 2, 3, 59)), 1440 + 123);
    EXPECT_EQ(RoznicaMinut(-span(0, 2, 3, 0)), 123); // without sign
    EXPECT_EQ(RoznicaMinut(1e-6), 0);
    EXPECT_EQ(RoznicaMinut(1e7), 0);

    EXPECT_EQ(PolaczDateICzas(-1, 0.5), -1);
    EXPECT_EQ(PolaczDateICzas(dt(2024, 3, 5), 0.25), dt(2024, 3, 5, 6));
    EXPECT_EQ(PolaczDateICzas(-3, -0.25), 0);
    // Weekdays count from 1 for Monday: (2 - 1) * 24 + 5 = 29. The last hour of Sunday is
    // therefore 6 * 24 + 23 = 167.
    EXPECT_EQ(IndeksGodzinyTygodnia(2, 5), 29);
    EXPECT_EQ(GodzinaTygodnia(dt(2024, 3, 4, 5)), 5);     // a Monday
    EXPECT_EQ(GodzinaTygodnia(dt(2024, 3, 10, 23)), 167); // a Sunday
    EXPECT_EQ(MinutaDnia(dt(2024, 3, 4, 5, 6, 59)), 306);
    EXPECT_EQ(MinutyNaCzas(306), dt(1899, 12, 30, 5, 6));
    EXPECT_EQ(DataCzasNaUnix(dt(1970, 1, 1)), 0);
    // The date is taken as it stands, with no time zone shift: 19787 days of 86400 seconds plus
    // 25689 seconds for 07:08:09.
    EXPECT_EQ(DataCzasNaUnix(dt(2024, 3, 5, 7, 8, 9)), 1709622489);
    EXPECT_EQ(UnixNaDataCzas(1709622489), dt(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(BrakJakoZero(-1), 0);
    EXPECT_EQ(BrakJakoZero(5), 5);

    // The two ends are 40 seconds apart, and each is moved outwards by one minute. A tolerance is
    // used because adding a minute to a day count is rounded.
    TDateTime from = dt(2024, 3, 5, 7, 8, 10), to = dt(2024, 3, 5, 7, 8, 50);
    PoszerzZakresCzasu(from, to);
    EXPECT_NEAR(from, dt(2024, 3, 5, 7, 7, 10), 1e-9);
    EXPECT_NEAR(to, dt(2024, 3, 5, 7, 9, 50), 1e-9);
    const TDateTime other = dt(2024, 3, 5, 7, 9, 0);
    TDateTime a = from, b = other;
    // This range is 110 seconds long and has to come back unchanged, so the widening applies to
    // short ranges only.
    PoszerzZakresCzasu(a, b);
    EXPECT_EQ(a, from);
    EXPECT_EQ(b, other);
}

TEST(RoboczeDaty, Calendar)
{
    EXPECT_TRUE(CzyRokPrzestepny(2024));
    EXPECT_TRUE(CzyRokPrzestepny(1900)); // no century rule
    EXPECT_FALSE(CzyRokPrzestepny(2023));
    EXPECT_EQ(DniMiesiaca(2024, 2), 29);
    EXPECT_EQ(DniMiesiaca(2023, 2), 28);
    EXPECT_EQ(DniMiesiaca(2023, 4), 30);
    EXPECT_EQ(DniPrzedMiesiacem(1, 2024), 0);
    // The month comes first here and the year second, the other way round than in DniMiesiaca. The
    // result is 31 + 29 days.
    EXPECT_EQ(DniPrzedMiesiacem(3, 2024), 60);
    EXPECT_EQ(DzienRoku(2024, 3, 5), 65);
    // An impossible month gives day 1 rather than an error.
    EXPECT_EQ(DzienRoku(2024, 13, 5), 1);
    EXPECT_EQ(DzienTygodniaNowegoRoku(2024), 1); // Monday
    EXPECT_EQ(DzienTygodniaNowegoRoku(2023), 7); // Sunday
    EXPECT_EQ(DzienTygodniaNowegoRoku(2026), 4); // Thursday
    int dow = 0, week = 0;
    DzienITydzienRoku(2024, 3, 5, dow, week);
    EXPECT_EQ(dow, 2);
    EXPECT_EQ(week, 10);
    EXPECT_EQ(OstatniaNiedzielaMiesiaca(2024, 3), 31);
    EXPECT_EQ(OstatniaNiedzielaMiesiaca(2024, 10), 27);
    EXPECT_EQ(OstatniaNiedzielaMiesiaca(2025, 3), 30);

    // The letter follows the calendar day and not the hour of the change: 31 March 2024 is "L"
    // from midnight on, and 27 October is "Z" from midnight on.
    const struct
    {
        TDateTime day;
        const char *letter;
    } summer[] = {
            {dt(2024, 1, 15), "Z"},     {dt(2024, 3, 30, 23), "Z"}, {dt(2024, 3, 31), "L"},
            {dt(2024, 6, 1), "L"},      {dt(2024, 10, 26), "L"},    {dt(2024, 10, 27), "Z"},
            {dt(2024, 10, 27, 1), "Z"}, {dt(2024, 12, 31), "Z"},
    };
    for (const auto &c : summer)
        EXPECT_EQ(LiteraCzasuLetniego(c.day), QByteArray(c.letter)) << DataCzasTekst(c.day).data();
    // An argument of 0 names no particular day, so either letter is accepted, but an empty text is
    // not.
    const QByteArray nowLetter = LiteraCzasuLetniego(0);
    EXPECT_TRUE(nowLetter == "L" || nowLetter == "Z");

    EXPECT_EQ(RokDaty(dt(2024, 3, 5)), 2024);
    // 3 January 2021 is a Sunday and still belongs to the last ISO week of 2020. The week numbered
    // 1 begins on the Monday after it.
    EXPECT_EQ(TydzienRoku(dt(2021, 1, 3)), 53); // ISO weeks
    EXPECT_EQ(TydzienRoku(dt(2021, 1, 4)), 1);
    EXPECT_EQ(TydzienRoku(dt(2024, 12, 30)), 1);
    EXPECT_EQ(TydzienRoku(dt(2024, 3, 5)), 10);
    // The second date sets the year of the period. 30 December 2024 lies in week 1 of the
    // following ISO year, which adds 100 and keeps it after the weeks of 2024.
    EXPECT_EQ(NumerTygodniaOkresu(dt(2024, 12, 30), dt(2024, 6, 1)), 101); // ISO year 2025
    EXPECT_EQ(NumerTygodniaOkresu(dt(2024, 3, 5), dt(2024, 1, 1)), 10);
    EXPECT_EQ(PoczatekMiesiaca(dt(2024, 3, 5, 7, 8)), dt(2024, 3, 1));
}
