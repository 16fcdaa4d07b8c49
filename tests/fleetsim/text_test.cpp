// The emulator's own tag-text, number, date and code-page handling.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

using namespace fleetsim;

// Names must match whole and in the same case. The first closing tag is looked for in the whole
// text, so one that stands before the opening tag still counts as found, with an empty value; with
// no closing tag there is no value at all.
TEST(FleetsimText, TagValueTakesFirstOpeningAndFirstClosingTag)
{
    struct Case
    {
        const char *text, *name;
        bool found;
        const char *value;
    } cases[] = {
            {"<SNPOJAZD>7</SNPOJAZD>", "SN", false, ""},
            {"<X> a </X>", "X", true, " a "},
            {"<X></X>", "X", true, ""},
            {"<X>a<X>b</X></X>", "X", true, "a<X>b"},
            {"</X>junk<X>v", "X", true, ""},
            {"<X>v", "X", false, ""},
            {"<sn>1</sn>", "SN", false, ""},
    };
    for (const Case &c : cases) {
        auto v = tagValue(c.text, c.name);
        EXPECT_EQ(v.has_value(), c.found) << c.text;
        if (v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

// The third argument of field is the indent in tabs. The line break goes in front, so the text
// begins with one and does not end with one.
TEST(FleetsimText, WriterPutsCrLfBeforeEveryLine)
{
    TagWriter w;
    w.field("ROZKAZ", "Logowanie").field("SN", 15, 1).open("Z").close("Z");
    EXPECT_EQ(w.text(), "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<SN>15</SN>\r\n<Z>\r\n</Z>");
}

// The whole text must be the number: blanks, trailing letters and 2147483648, one above the 32-bit
// limit, give no value. Reals also take a decimal comma.
TEST(FleetsimText, NumbersAreStrict)
{
    EXPECT_EQ(parseInt32("-17"), -17);
    EXPECT_EQ(parseInt32("+5"), 5);
    EXPECT_EQ(parseInt32("2147483647"), 2147483647);
    for (const char *bad : {"", "-", "1 ", " 1", "12x", "2147483648", "0x10", "1.5"})
        EXPECT_FALSE(parseInt32(bad).has_value()) << bad;
    EXPECT_DOUBLE_EQ(*parseReal("12,5"), 12.5);
    EXPECT_FALSE(parseReal("abc").has_value());
    EXPECT_EQ(realText(52.5, 6), "52.500000");
}

// A date is a count of days from 30 December 1899 with the time as its fraction; zero and below
// print as empty text. Parsing needs exactly 12 digits and a real date, so 30 February and hour 25
// are refused.
TEST(FleetsimText, ProtocolDates)
{
    const double t = dateTimeFrom(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(protocolDate(t), "240305070809");
    EXPECT_DOUBLE_EQ(*parseProtocolDate("240305070809"), t);
    EXPECT_EQ(protocolDate(0), "");
    EXPECT_EQ(protocolDate(-3), "");
    // 23:59:59.9 is still 23:59:59, never the next day
    EXPECT_EQ(protocolDate(dateTimeFrom(2024, 2, 29) + 86399.9 / 86400.0), "240229235959");
    for (const char *bad : {"", "2403050708", "241305000000", "240230120000", "2403050708xx",
                            "240305250000", "2403050708091"})
        EXPECT_FALSE(parseProtocolDate(bad).has_value()) << bad;
    EXPECT_DOUBLE_EQ(dateTimeFrom(1899, 12, 30), 0.0);
    EXPECT_EQ(dayNumber(dateTimeFrom(2024, 1, 1)), 45292);
    EXPECT_EQ(dayOfWeekMonday1(45292), 1); // 2024-01-01 was a Monday
    EXPECT_EQ(dayOfWeekMonday1(45298), 7);
}

TEST(FleetsimText, Cp1250RoundTripOfPolishLetters)
{
    const std::string utf8 = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ";
    const std::string cp = toCp1250(utf8);
    EXPECT_EQ(cp, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(fromCp1250(cp), utf8);
    // One question mark stands for the whole character, not for each of its three UTF-8 bytes.
    EXPECT_EQ(toCp1250("日"), "?");
}
