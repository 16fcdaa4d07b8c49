/*
 * Converts between in-memory values and text: UTF-8 to and from cp1250, tagged fields, numbers and
 * dates. A date-time is a double counting days from 1899-12-30, with the time of day as its
 * fraction. Calendar dates enter through dateTimeFrom, which the two date parsers and localNow
 * share, and leave through civilFrom, which both date formatters use. The parsers return an empty
 * optional on bad input instead of throwing. The functions that return string views copy nothing,
 * so the text passed in must outlive their results.
 */
#include "fleetsim/Text.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace fleetsim {

namespace {
// Unicode code points of cp1250 bytes 0x80..0xFF (0 = unassigned).
constexpr std::array<std::uint16_t, 128> kHigh
        = {0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160,
           0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
           0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0,
           0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB,
           0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6,
           0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1,
           0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A,
           0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
           0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2,
           0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED,
           0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159,
           0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// A code point the table lacks becomes '?'. The table's zeros for unassigned bytes can't match by
// accident, since code point 0 has already returned as ASCII.
char byteFor(std::uint32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// Writes at most three bytes, enough for the table's values and for U+FFFD; a code point above
// 0xFFFF would come out wrong. U+20AC, for example, gives E2 82 AC.
void appendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Counts in years that begin on 1 March, so the leap day falls at the end of a year and needs no
// special case. Inverse of civilFromDays.
std::int64_t daysFromCivil(int y, int m, int d)
{
    // days since 1970-01-01 (proleptic Gregorian)
    y -= m <= 2;
    // An era is 400 years, always 146097 days. Subtracting 399 first makes the division round down
    // for negative years, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The day of the March-based year, from 0: 1 March gives (0 + 2) / 5 + 0 = 0 and 1 April gives
    // (153 + 2) / 5 + 0 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 1 March of year 0 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days already passed, so that the last day of a leap year
    // isn't counted into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March as 0. Day 31 of the year gives (155 + 2) / 153 = 1, which is
    // April, and the next line gives its day as 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the following calendar
    // year.
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

constexpr std::int64_t kUnixEpochDay = 25569; // 1970-01-01 in days since 1899-12-30

// The month must be 1..12, as it indexes the table; both parsers test it before they call this.
int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return kDays[m - 1];
}
} // namespace

// Each decoded character gives exactly one byte, so the result is never longer than the input.
// Continuation bytes aren't checked, and a stray one becomes '?'.
std::string toCp1250(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        std::size_t n = 1;
        if (c >= 0xF0) {
            n = 4;
            // 0x110000 lies above the last Unicode code point, so byteFor finds no match and
            // returns '?'; all four bytes are skipped together.
            cp = 0x110000; // outside the code page in any case
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6)
                 | (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            n = 2;
        } else if (c >= 0x80) {
            cp = 0x110000;
        }
        out += byteFor(cp);
        i += n;
    }
    return out;
}

// Unassigned bytes become U+FFFD, the replacement character, so converting them back gives '?' and
// not the original byte.
std::string fromCp1250(std::string_view s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else
            appendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD);
    }
    return out;
}

// The capacity counts cp1250 bytes after escaping, so a line break uses two of them. Cutting after
// the conversion means that no multi-byte UTF-8 character can be split.
std::string toCp1250Field(std::string_view utf8, std::size_t capacity)
{
    std::string s = toCp1250(escapeLineBreaks(utf8));
    if (s.size() > capacity)
        s.resize(capacity);
    return s;
}

std::string escapeLineBreaks(std::string_view text)
{
    std::string o;
    o.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            o += "&!";
        else if (c == '\r')
            o += "&@";
        else
            o += c;
    }
    return o;
}

// An '&' not followed by '!' or '@' stays as it is, also at the end of the text.
std::string unescapeLineBreaks(std::string_view s)
{
    std::string o;
    o.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size() && (s[i + 1] == '!' || s[i + 1] == '@')) {
            o += s[i + 1] == '!' ? '\n' : '\r';
            ++i;
        } else {
            o += s[i];
        }
    }
    return o;
}

// An empty optional means that a tag is missing, while an empty view means that the field is there
// without a value. Both tags are sought from the start of the text, so the first of each counts.
std::optional<std::string_view> tagValue(std::string_view text, std::string_view name)
{
    std::string open;
    open.reserve(name.size() + 2);
    open.append("<").append(name).append(">");
    std::string close;
    close.reserve(name.size() + 3);
    close.append("</").append(name).append(">");
    const auto a = text.find(open);
    const auto b = text.find(close);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return std::nullopt;
    const auto start = a + open.size();
    if (b < start)
        return std::string_view{};
    return text.substr(start, b - start);
}

// Unlike tagValue, the closing mark is sought only behind the opening one, and a missing mark
// gives the same empty view as an empty value.
std::string_view between(std::string_view text, std::string_view open, std::string_view close,
                         std::size_t from)
{
    const std::size_t a = text.find(open, from);
    if (a == std::string_view::npos)
        return {};
    const std::size_t b = text.find(close, a + open.size());
    if (b == std::string_view::npos)
        return {};
    return text.substr(a + open.size(), b - a - open.size());
}

// Takes CR, LF and CR LF each as one break. The piece after the last break is always added, so
// empty text gives one empty line and "a\r\n" gives "a" and an empty line.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise produce an extra empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string fieldLine(std::string_view name, std::string_view value, int indent)
{
    std::string s(indent > 0 ? static_cast<std::size_t>(indent) : 0, '\t');
    s.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return s;
}

// The line break goes before the text, here and in the other writers, so the output doesn't end
// with one. Returning the writer lets calls be chained.
TagWriter &TagWriter::line(std::string_view text)
{
    m_text.append("\r\n").append(text);
    return *this;
}

TagWriter &TagWriter::field(std::string_view name, std::string_view value, int indent)
{
    m_text.append("\r\n");
    m_text.append(indent > 0 ? static_cast<std::size_t>(indent) : 0, '\t');
    m_text.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return *this;
}

TagWriter &TagWriter::field(std::string_view name, long long value, int indent)
{
    return field(name, std::to_string(value), indent);
}

TagWriter &TagWriter::open(std::string_view name, int indent)
{
    m_text.append("\r\n");
    m_text.append(indent > 0 ? static_cast<std::size_t>(indent) : 0, '\t');
    m_text.append("<").append(name).append(">");
    return *this;
}

TagWriter &TagWriter::close(std::string_view name, int indent)
{
    m_text.append("\r\n");
    m_text.append(indent > 0 ? static_cast<std::size_t>(indent) : 0, '\t');
    m_text.append("</").append(name).append(">");
    return *this;
}

// Accepts an optional sign and decimal digits only, without spaces. Eleven characters fit
// "-2147483648", and this limit also keeps the 64-bit sum from overflowing before the range check.
std::optional<std::int32_t> parseInt32(std::string_view t)
{
    if (t.empty() || t.size() > 11)
        return std::nullopt;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i == t.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        v = v * 10 + (t[i] - '0');
    }
    if (neg)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// Takes a comma or a point as the decimal mark: "1,5" gives 1.5, while "1,234,5" fails because
// strtod stops at the second point.
std::optional<double> parseReal(std::string_view t)
{
    if (t.empty() || t.size() > 40)
        return std::nullopt;
    std::string s(t);
    for (char &c : s)
        if (c == ',')
            c = '.';
    char *end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text must be consumed, and the finite check turns away "inf", "nan" and values too
    // large for a double.
    if (end != s.c_str() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::string realText(double value, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

// Does no range checks; the parsers validate the parts first. The time is added to the day also
// before day 0, which matches the rounding down in civilFrom.
double dateTimeFrom(int year, int month, int day, int hour, int minute, int second)
{
    const auto days = daysFromCivil(year, month, day) + kUnixEpochDay;
    return static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

CivilTime civilFrom(double dt)
{
    CivilTime c;
    const double whole = std::floor(dt);
    // milliseconds are dropped, never rounded up into the next second
    auto ms = static_cast<std::int64_t>(std::floor((dt - whole) * 86400000.0 + 1e-3));
    std::int64_t day = static_cast<std::int64_t>(whole);
    // The small addition can lift a time just short of midnight to a full day; without this carry
    // the hour would come out as 24.
    if (ms >= 86400000) {
        ms -= 86400000;
        ++day;
    }
    civilFromDays(day - kUnixEpochDay, c.year, c.month, c.day);
    const auto secs = static_cast<int>(ms / 1000);
    c.hour = secs / 3600;
    c.minute = secs / 60 % 60;
    c.second = secs % 60;
    return c;
}

int dayNumber(double dt)
{
    return static_cast<int>(std::floor(dt));
}

// Day 2, 1900-01-01, has remainder 2 and gives (2 + 5) % 7 + 1 = 1, Monday; Saturday gives 6 and
// Sunday 7. The double remainder keeps negative days in range.
int dayOfWeekMonday1(int day)
{
    // 1899-12-30 (day 0) was a Saturday
    const int r = ((day % 7) + 7) % 7; // 0 = Saturday
    return (r + 5) % 7 + 1;
}

// Gives yymmddhhnnss, or empty text for zero, negative and NaN values, all of which fail the
// comparison.
std::string protocolDate(double dt)
{
    if (!(dt > 0))
        return {};
    const CivilTime c = civilFrom(dt);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d", ((c.year % 100) + 100) % 100,
                  c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}

std::optional<double> parseProtocolDate(std::string_view t)
{
    if (t.size() != 12)
        return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        const char a = t[2 * i], b = t[2 * i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return std::nullopt;
        v[i] = (a - '0') * 10 + (b - '0');
    }
    // The two-digit year is always read as 20yy, so only dates of 2000..2099 survive a round trip
    // through protocolDate.
    const int year = 2000 + v[0];
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > daysInMonth(year, v[1]) || v[3] > 23
        || v[4] > 59 || v[5] > 59)
        return std::nullopt;
    return dateTimeFrom(year, v[1], v[2], v[3], v[4], v[5]);
}

std::string tableDate(double dt)
{
    if (!(dt > 0))
        return {};
    const CivilTime c = civilFrom(dt);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

std::optional<double> parseTableDate(std::string_view t)
{
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    // Returns -1 when a character isn't a digit, which the range checks below then reject. The
    // length test above keeps its indexes inside the text.
    auto num = [&t](std::size_t at, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2),
              s = num(17, 2);
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h < 0 || h > 23 || mi < 0
        || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return dateTimeFrom(y, mo, d, h, mi, s);
}

// Inverse of toWholeSeconds. Days are rounded down for negative input too: -1 gives day -1 and
// second 86399, so the fraction is never negative.
double fromWholeSeconds(std::int64_t seconds)
{
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t sod = seconds - days * 86400;
    return static_cast<double>(days) + static_cast<double>(sod) / 86400.0;
}

// The 1e-3 ms makes up for fractions of a day that a double can't hold exactly; without it a whole
// second could drop to the one before. No midnight carry is needed, because a full 86400000 ms
// simply adds 86400 seconds.
std::int64_t toWholeSeconds(double dt)
{
    const double whole = std::floor(dt);
    const auto ms = static_cast<std::int64_t>(std::floor((dt - whole) * 86400000.0 + 1e-3));
    return static_cast<std::int64_t>(whole) * 86400 + ms / 1000;
}

// Wall-clock time without a zone, so it can repeat an hour when the clocks go back. Milliseconds
// are added separately because tm holds whole seconds.
double localNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return dateTimeFrom(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec)
           + static_cast<double>(ms) / 86400000.0;
}

// Gives 0..15, or -1 for a character that isn't a hex digit, so callers must test the result
// before combining digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace fleetsim
