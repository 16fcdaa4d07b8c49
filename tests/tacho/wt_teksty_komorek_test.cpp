// The cell texts of the newer working-time report's grids: each kind of cell over the values that
// matter (0, negatives, the not-computed -1, the rounding to whole kilometres, hours past a day).
#include "core/DateTime.h"
#include "tacho/CzasPracy_TekstyKomorek.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <limits>

namespace {

using namespace CzasPracy_TekstyKomorek;
using R = TRodzajTekstu;

// Time parts left out default to midnight. The date-time rows depend on this: at(2026, 3, 4) is
// shown as the bare date, while 23:59:59 on the same day keeps its time.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

TDateTime hms(int h, int m, int s)
{
    return (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

struct Case
{
    const char *name;
    R kind;
    // A QVariant lets one table hold whole numbers, reals and the invalid value that stands for an
    // unknown number.
    QVariant value;
    const char *text;
};

TEST(WtOknoTekstyKomorek, EachKindOverItsEdgeValues)
{
    // Zero is treated differently by kind: durations and distances still show it, while speed,
    // litres, times and dates go blank. Distance and speed are cut, so 1999 m gives 1 km and 87.9
    // gives 87, but litres and consumption are rounded to one decimal, so 31.26 gives 31.3. The
    // litre value 0.05001 lies just above the tie, so the result does not hang on how 0.05 is
    // stored. 90.0 / 1440.0 is 90 minutes as a fraction of a day.
    const Case cases[] = {
            {"duration 26 hours not wrapped", R::CzasTrwania, hms(26, 0, 0), "26h0m0s"},
            {"duration mixed", R::CzasTrwania, hms(1, 2, 3), "1h2m3s"},
            {"duration of whole minutes", R::CzasTrwania, 90.0 / 1440.0, "1h30m0s"},
            {"duration 0", R::CzasTrwania, 0.0, "0h0m0s"},
            {"duration negative", R::CzasTrwania, -hms(2, 0, 0), "0h0m0s"},
            {"duration not computed", R::CzasTrwania, -1.0, "0h0m0s"},
            {"duration NaN", R::CzasTrwania, std::numeric_limits<double>::quiet_NaN(), "0h0m0s"},
            {"seconds", R::Sekundy, 41400, "11h30m0s"},
            {"seconds past a day", R::Sekundy, 90061, "25h1m1s"},
            {"seconds 0", R::Sekundy, 0, "0h0m0s"},
            {"seconds negative", R::Sekundy, -5, "0h0m0s"},
            {"999 m", R::Kilometry, 999, "0 km"},
            {"1999 m", R::Kilometry, 1999, "1 km"},
            {"0 m", R::Kilometry, 0, "0 km"},
            {"big distance", R::Kilometry, 123456789, "123456 km"},
            {"speed", R::Predkosc, 87, "87 km/h"},
            {"real speed cut", R::Predkosc, 87.9, "87 km/h"},
            {"speed 0", R::Predkosc, 0, ""},
            {"speed not computed", R::Predkosc, -1, ""},
            {"litres", R::Litry, 12.34, "12.3 L"},
            {"litres rounded", R::Litry, 0.05001, "0.1 L"},
            {"litres 0", R::Litry, 0.0, ""},
            {"litres not computed", R::Litry, -1.0, ""},
            {"consumption", R::Zuzycie, 31.26, "31.3 L/100km"},
            {"consumption negative", R::Zuzycie, -3.0, ""},
            {"time of day", R::Czas, at(2026, 3, 4, 6, 13, 5), "06:13:05"},
            {"time 0", R::Czas, 0.0, ""},
            {"date", R::Data, at(2026, 3, 4, 6, 13, 5), "2026-03-04"},
            {"date 0", R::Data, 0.0, ""},
            {"date-time at midnight", R::DataICzas, at(2026, 3, 4), "2026-03-04"},
            {"date-time", R::DataICzas, at(2026, 3, 4, 23, 59, 59), "2026-03-04 23:59:59"},
            {"date-time not computed", R::DataICzas, -1.0, ""},
            {"text", R::Standard, QStringLiteral("Zagranica"), "Zagranica"},
            {"integer", R::Standard, 250, "250"},
            {"unknown number", R::Kilometry, QVariant(), ""},
            {"unknown number of a duration", R::CzasTrwania, QVariant(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TekstKomorki(c.kind, c.value), QString::fromUtf8(c.text)) << c.name;
}

// The joined text keeps both halves even when they are zero or not computed, unlike a speed or
// litre cell, which goes blank.
TEST(WtOknoTekstyKomorek, HomeAndAbroadJoinKilometresAndTime)
{
    struct
    {
        // Whole metres, cut to kilometres before joining: 152999 gives 152 and 999 gives 0.
        std::int64_t metres;
        TDateTime time;
        const char *text;
    } cases[] = {
            {152999, hms(2, 5, 9), "152 km/2h5m9s"},
            {999, hms(0, 0, 40), "0 km/0h0m40s"},
            {0, 0.0, "0 km/0h0m0s"},
            {0, -1.0, "0 km/0h0m0s"},
            {5000, hms(30, 0, 0), "5 km/30h0m0s"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TekstDystansuICzasu(c.metres, c.time), QString::fromUtf8(c.text)) << c.text;
}

} // namespace
