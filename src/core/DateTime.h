#pragma once

#include <QDateTime>

#include <cstdint>

// A date-time is a double counting days since 1899-12-30 (midnight), the fraction being the time of
// day; files and records store it in this form. The split into date and time rounds to whole
// milliseconds (halves to even) first, then divides, so 09.9996 s is
// second 10 and 09.999 s stays second 09.
using TDateTime = double;

namespace velmo {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr double kSecondsPerDay = 86'400.0;

// Rounding of floating values to whole numbers: to the nearest, halves to the even neighbour.
double roundHalfEven(double value);
std::int64_t roundHalfEvenToInt64(double value);
std::int32_t roundHalfEvenToInt(double value); // saturates at the 32-bit range

struct DateTimeParts
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
    friend bool operator==(const DateTimeParts &, const DateTimeParts &) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Whole days from 1899-12-30 to the given day of the proleptic Gregorian calendar (no checks).
std::int64_t daysFromCivil(int year, int month, int day);

// Encoders answer false (and leave `out` alone) for impossible values: year outside 1..9999,
// month outside 1..12, a day the month does not have, hour > 23, minute or second > 59,
// milliseconds > 999.
bool tryEncodeDate(int year, int month, int day, TDateTime &out);
bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out);
bool tryEncodeDateTime(const DateTimeParts &p, TDateTime &out);

// Splits a value into its parts (the rounding rule above). Days before 1899-12-30 keep their time
// of day as the absolute fraction, as stored dates of that range mean it: -1.25 is 1899-12-29
// 06:00.
DateTimeParts decodeDateTime(TDateTime value);

// Milliseconds since midnight of the value (after the rounding rule) and its whole day number.
std::int64_t dayNumber(TDateTime value);
int msOfDay(TDateTime value);

// Day of the week as the files and reports number it: 1 = Sunday .. 7 = Saturday.
int dayOfWeek(TDateTime value);

// The present moment in local time, to the millisecond, and today's date (midnight).
TDateTime now();
TDateTime today();

// Conversions to and from Qt's local date-time (at the edges: widgets, file times).
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDateTime(const QDateTime &dt);
TDateTime fromQDate(const QDate &d);

} // namespace velmo
