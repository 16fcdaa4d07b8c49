#pragma once
// The emulator's own small text layer: code page 1250, tag text, numbers and the protocol's
// date form. Written apart from the client's helpers on purpose, so that the two sides of the
// protocol cannot share a mistake.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

// --- code page 1250 ---------------------------------------------------------------------------
// UTF-8 -> cp1250; characters the code page lacks become '?'.
std::string toCp1250(std::string_view utf8);
// cp1250 -> UTF-8 (for logs and tests).
std::string fromCp1250(std::string_view cp1250);
// UTF-8 -> cp1250 cut to a field's capacity in bytes (a line break becomes the "&!"/"&@" escape).
std::string toCp1250Field(std::string_view utf8, std::size_t capacity = std::string::npos);

// The tag text's only escape: LF <-> "&!", CR <-> "&@".
std::string escapeLineBreaks(std::string_view text);
std::string unescapeLineBreaks(std::string_view text);

// --- tag text ---------------------------------------------------------------------------------
// The value between the first "<name>" and the first "</name>" of the text, both searched from
// the start (as the protocol's readers do); empty when the closing tag stands before the opening
// one; nullopt when either tag is missing.
std::optional<std::string_view> tagValue(std::string_view text, std::string_view name);

// The text between the first `open` at or after `from` and the next `close`; empty when either
// is missing.
std::string_view between(std::string_view text, std::string_view open, std::string_view close,
                         std::size_t from = 0);

// Splits at CR LF, CR or LF.
std::vector<std::string_view> splitLines(std::string_view text);

// One field line: "<name>value</name>" after `indent` TABs.
std::string fieldLine(std::string_view name, std::string_view value, int indent = 0);

// Builds tag text the protocol's way: CR LF before every line, none after the last.
class TagWriter
{
public:
    TagWriter &line(std::string_view text);
    TagWriter &field(std::string_view name, std::string_view value, int indent = 0);
    TagWriter &field(std::string_view name, long long value, int indent = 0);
    TagWriter &open(std::string_view name, int indent = 0);
    TagWriter &close(std::string_view name, int indent = 0);
    const std::string &text() const { return m_text; }
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// --- numbers ----------------------------------------------------------------------------------
// A decimal 32-bit integer with an optional sign, nothing else (no blanks); nullopt otherwise.
std::optional<std::int32_t> parseInt32(std::string_view text);
// A decimal number with '.' or ',' as separator; nullopt when unreadable.
std::optional<double> parseReal(std::string_view text);
// Fixed-point text with `decimals` digits after a '.' (never a locale's comma).
std::string realText(double value, int decimals);
// The value of a hexadecimal digit (either letter case); -1 for any other character.
int hexValue(char c);

// --- date-time (days since 1899-12-30, fraction = time of day) -------------------------------
struct CivilTime
{
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
double dateTimeFrom(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
CivilTime civilFrom(double dateTime); // seconds truncated, never rounded up
int dayNumber(double dateTime);       // whole days (floor)
int dayOfWeekMonday1(int dayNumber);  // 1 = Monday .. 7 = Sunday
// yymmddhhnnss; empty for a value of 0 or less.
std::string protocolDate(double dateTime);
// Reads yymmddhhnnss (exactly 12 digits, a possible date); nullopt otherwise. An empty text is
// not a date either: callers decide what an absent date means.
std::optional<double> parseProtocolDate(std::string_view text);
// "yyyy-mm-dd hh:mm:ss", the form of the date fields in table records; empty for 0 or less.
std::string tableDate(double dateTime);
// Reads that form; nullopt for anything else (an empty text included).
std::optional<double> parseTableDate(std::string_view text);
// The date-time of a whole second (seconds counted from 1899-12-30 00:00:00), computed the way
// a date text reads back, so that the text and the number of a stamp always agree.
double fromWholeSeconds(std::int64_t seconds);
std::int64_t toWholeSeconds(double dateTime); // seconds truncated

// The machine's local wall clock as a date-time (the client works in local time too).
double localNow();

inline constexpr double kSecond = 1.0 / 86400.0;

} // namespace fleetsim
