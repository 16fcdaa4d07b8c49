#include "core/DateTime.h"

#include <chrono>
#include <cmath>
#include <limits>

#include <time.h>

namespace velmo {

double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
    return std::nearbyint(value);
}

std::int64_t roundHalfEvenToInt64(double value)
{
    const double r = std::nearbyint(value);
    if (!(r > -9.2e18))
        return std::numeric_limits<std::int64_t>::min();
    if (!(r < 9.2e18))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

std::int32_t roundHalfEvenToInt(double value)
{
    const std::int64_t r = roundHalfEvenToInt64(value);
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The civil-calendar arithmetic of H. Hinnant's date algorithms, shifted to the 1899-12-30 epoch.
std::int64_t daysFromCivil(int year, int month, int day)
{
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
}

namespace {

void civilFromDays(std::int64_t days, int &year, int &month, int &day)
{
    const std::int64_t z = days - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Whole milliseconds of the value, rounded halves to even, and its split into day and time.
void split(TDateTime value, std::int64_t &days, std::int64_t &ms)
{
    const std::int64_t total = roundHalfEvenToInt64(value * static_cast<double>(kMsPerDay));
    days = total / kMsPerDay;                               // truncates toward zero
    // the time of day is the absolute fraction (negated after the remainder: the smallest value,
    // which a NaN or a huge value rounds to, has no positive counterpart)
    ms = total < 0 ? -(total % kMsPerDay) : total % kMsPerDay;
}

} // namespace

bool tryEncodeDate(int year, int month, int day, TDateTime &out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    out = static_cast<double>(daysFromCivil(year, month, day));
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return false;
    out = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000LL + msec)
          / static_cast<double>(kMsPerDay);
    return true;
}

bool tryEncodeDateTime(const DateTimeParts &p, TDateTime &out)
{
    TDateTime d = 0, t = 0;
    if (!tryEncodeDate(p.year, p.month, p.day, d) || !tryEncodeTime(p.hour, p.minute, p.second, p.msec, t))
        return false;
    out = d < 0 ? d - t : d + t;
    return true;
}

DateTimeParts decodeDateTime(TDateTime value)
{
    DateTimeParts p;
    std::int64_t days = 0, ms = 0;
    split(value, days, ms);
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3'600'000);
    p.minute = static_cast<int>(ms / 60'000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    return p;
}

std::int64_t dayNumber(TDateTime value)
{
    std::int64_t days = 0, ms = 0;
    split(value, days, ms);
    return days;
}

int msOfDay(TDateTime value)
{
    std::int64_t days = 0, ms = 0;
    split(value, days, ms);
    return static_cast<int>(ms);
}

int dayOfWeek(TDateTime value)
{
    // 1899-12-30 was a Saturday (7)
    const std::int64_t d = dayNumber(value);
    const std::int64_t w = ((d % 7) + 7 + 6) % 7; // 0 = Sunday
    return static_cast<int>(w) + 1;
}

TDateTime now()
{
    using namespace std::chrono;
    const auto tp = system_clock::now();
    const auto ms = duration_cast<milliseconds>(tp.time_since_epoch()).count();
    const time_t secs = static_cast<time_t>(ms / 1000);
    struct tm lt {};
    localtime_r(&secs, &lt);
    DateTimeParts p;
    p.year = lt.tm_year + 1900;
    p.month = lt.tm_mon + 1;
    p.day = lt.tm_mday;
    p.hour = lt.tm_hour;
    p.minute = lt.tm_min;
    p.second = lt.tm_sec > 59 ? 59 : lt.tm_sec; // a leap second is not a time of day here
    p.msec = static_cast<int>(ms % 1000);
    TDateTime out = 0;
    tryEncodeDateTime(p, out);
    return out;
}

TDateTime today()
{
    return static_cast<double>(dayNumber(now()));
}

QDateTime toQDateTime(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

TDateTime fromQDate(const QDate &d)
{
    TDateTime out = 0;
    if (d.isValid())
        tryEncodeDate(d.year(), d.month(), d.day(), out);
    return out;
}

TDateTime fromQDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    const QDateTime local = dt.toLocalTime();
    DateTimeParts p;
    p.year = local.date().year();
    p.month = local.date().month();
    p.day = local.date().day();
    p.hour = local.time().hour();
    p.minute = local.time().minute();
    p.second = local.time().second();
    p.msec = local.time().msec();
    TDateTime out = 0;
    tryEncodeDateTime(p, out);
    return out;
}

} // namespace velmo
