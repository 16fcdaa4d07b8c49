// The time axis's scale and mapping: the tick step from the width, the day boundaries (also across
// the new year), the mapping of times to pixels and back, and where items and the box go.
#include "core/DateTime.h"
#include "planning/TimeAxisScale.h"

#include <gtest/gtest.h>

using velmo::TimeAxisScale;

namespace {

// Returns the encoded time as a value so that it can stand inside table rows. The check is EXPECT
// because gtest's ASSERT macros work only in functions returning void. A date that can't be
// encoded therefore marks the test failed but doesn't stop it.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    TDateTime t = 0;
    EXPECT_TRUE(velmo::tryEncodeDateTime({y, mo, d, h, mi, s, 0}, t));
    return t;
}

// Sets the range before the width, so the step the tests read has been worked out from both.
TimeAxisScale scale(TDateTime start, TDateTime end, int width)
{
    TimeAxisScale s;
    EXPECT_TRUE(s.SetRange(start, end));
    s.SetWidth(width);
    return s;
}

} // namespace

TEST(OsCzasuSkala, TickStepFromWidthAndRange)
{
    struct Case
    {
        const char *what;
        TDateTime start, end;
        int width;
        int step;
    };
    const TDateTime d = at(2026, 3, 10);
    // The number of tick spans is the width div 40, and the step is the range's minutes div that
    // number. 1000 px give 25 spans and 4320 div 25 = 172. Steps over 10 drop to a multiple of
    // ten. In the two-hour row a minute lost to rounding would show, as 119 div 20 is 5 and not 6.
    const Case cases[] = {
            {"a 400-px day: 1440 div 10 = 144, lowered to 140", d, d + 1, 400, 140},
            {"a 40-px day: one tick span", d, d + 1, 40, 1440},
            {"two hours on 800 px: 6, kept under 10", d, d + 2.0 / 24, 800, 6},
            {"ten minutes on 800 px: 0 becomes 1", d, d + 10.0 / 1440, 800, 1},
            {"three days on 1000 px: 172 lowered to 170", d, d + 3, 1000, 170},
    };
    for (const Case &c : cases) {
        const TimeAxisScale s = scale(c.start, c.end, c.width);
        EXPECT_EQ(s.TickStep, c.step) << c.what;
    }
}

TEST(OsCzasuSkala, NarrowControlKeepsItsStep)
{
    const TDateTime d = at(2026, 3, 10);
    TimeAxisScale s = scale(d, d + 1, 400);
    ASSERT_EQ(s.TickStep, 140);
    // 39 px hold no whole 40-px span, so there is nothing to divide by and the last step stays.
    s.SetWidth(39);
    EXPECT_EQ(s.TickStep, 140);
    ASSERT_TRUE(s.SetRange(d, d + 7)); // a new range on the narrow control: still the old step
    EXPECT_EQ(s.TickStep, 140);
}

TEST(OsCzasuSkala, RangeTakenOnlyWhenEndAfterStart)
{
    const TDateTime d = at(2026, 3, 10);
    TimeAxisScale s = scale(d, d + 1, 400);
    // An end equal to the start is refused just like an earlier one, and a refused call must leave
    // range and step as they were.
    EXPECT_FALSE(s.SetRange(d + 2, d + 2));
    EXPECT_FALSE(s.SetRange(d + 2, d + 1));
    EXPECT_EQ(s.RangeStart, d);
    EXPECT_EQ(s.RangeEnd, d + 1);
    EXPECT_EQ(s.TickStep, 140);
}

TEST(OsCzasuSkala, DayBoundariesAreWholeDaysBetweenTheRangesDays)
{
    struct Case
    {
        const char *what;
        TDateTime start, end;
        int count;
    };
    // The count is the difference of the whole-day parts, not the elapsed time: 30 December 12:00
    // to 2 January 08:00 crosses three midnights in under three days.
    const Case cases[] = {
            {"today .. tomorrow 00:00", at(2026, 3, 10), at(2026, 3, 11), 1},
            {"within one day", at(2026, 3, 10, 6), at(2026, 3, 10, 18), 0},
            {"31 December .. 1 January", at(2026, 12, 31), at(2027, 1, 1, 23, 59, 59), 1},
            {"late December .. early January", at(2026, 12, 30, 12), at(2027, 1, 2, 8), 3},
            {"a leap February's end", at(2028, 2, 28), at(2028, 3, 1, 12), 2},
    };
    for (const Case &c : cases) {
        const TimeAxisScale s = scale(c.start, c.end, 400);
        EXPECT_EQ(s.DayCount, c.count) << c.what;
        const auto b = s.DayBoundaries();
        // ASSERT ends the test on a size mismatch, before the loop below could index past the end.
        ASSERT_EQ(int(b.size()), c.count) << c.what;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(b[std::size_t(i)], std::floor(c.start) + i + 1) << c.what;
    }
    // the new year's boundary lies inside the axis, where the day change is drawn
    const TimeAxisScale ny = scale(at(2026, 12, 31), at(2027, 1, 1, 23, 59, 59), 400);
    // The range is 2879 whole minutes and midnight lies 1440 in, so 1440 * 400 / 2879 gives 200.
    EXPECT_EQ(ny.TimeToX(ny.DayBoundaries().front(), 400), 200);
}

TEST(OsCzasuSkala, TimeToXAndBack)
{
    const TDateTime d = at(2026, 3, 10);
    const TimeAxisScale s = scale(d, d + 1, 400);
    struct Case
    {
        TDateTime t;
        int x;
    };
    const Case cases[] = {
            {d, 0},
            {d + 6.0 / 24, 100},
            {d + 12.0 / 24 + 30.0 / 86400, 200}, // seconds are cut to whole minutes
            {d + 1, 400},
            {d - 1, 400}, // the absolute difference, limited to the width
            {d + 2, 400},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.TimeToX(c.t, 400), c.x) << velmo::decodeDateTime(c.t).hour;
    // The way back takes no width argument and relies on the one given to SetWidth. Positions
    // outside the axis are held to the range's ends.
    EXPECT_EQ(s.XToTime(100), d + 6.0 / 24);
    EXPECT_EQ(s.XToTime(-5), d);
    EXPECT_EQ(s.XToTime(500), d + 1);
}

TEST(OsCzasuSkala, RangeUnderOneMinuteDividesByNothing)
{
    const TDateTime d = at(2026, 3, 10, 8);
    const TimeAxisScale s = scale(d, d + 30.0 / 86400, 400);
    // Thirty seconds make zero whole minutes, so TimeToX has to answer 0 without dividing by the
    // range.
    EXPECT_EQ(s.RangeMinutes(), 0);
    EXPECT_EQ(s.TimeToX(d + 10.0 / 86400, 400), 0);
    EXPECT_EQ(s.TickStep, 1);
    EXPECT_EQ(s.Ticks().size(), 1u);
    // The mapping back uses the full range, not its whole minutes: half the width gives half of 30
    // seconds. The tolerance is there because these fractions of a day aren't exact in binary.
    EXPECT_NEAR(s.XToTime(200), d + 15.0 / 86400, 1e-9);
}

TEST(OsCzasuSkala, TicksFromStartToEnd)
{
    const TDateTime d = at(2026, 3, 10);
    const TimeAxisScale s = scale(d, d + 1, 400);
    const auto t = s.Ticks();
    // Ten steps of 140 reach minute 1400, and an eleventh would pass 1440. With the tick at the
    // start that makes 11.
    ASSERT_EQ(t.size(), 11u); // 0:00, 2:20 .. 23:20
    EXPECT_EQ(velmo::TimeAxisHourText(t[1]), "02:20");
    EXPECT_EQ(velmo::TimeAxisHourText(t[10]), "23:20");
    // a range of whole steps ends on a tick despite the sums' rounding
    const TimeAxisScale w = scale(d, d + 1, 480); // step 1440 div 12 = 120
    EXPECT_EQ(w.Ticks().size(), 13u);
    EXPECT_EQ(velmo::TimeAxisHourText(w.Ticks().back()), "00:00");
}

TEST(OsCzasuSkala, ItemSpans)
{
    const TDateTime d = at(2026, 3, 10);
    const TimeAxisScale s = scale(d, d + 1, 400);
    struct Case
    {
        const char *what;
        TDateTime start, end;
        bool drawn;
        int x1, x2;
    };
    // TimeToX alone would put a start one day before the axis at 400, since it takes the absolute
    // difference. An item over the start therefore needs its left edge set to 0 separately.
    const Case cases[] = {
            {"inside", d + 6.0 / 24, d + 12.0 / 24, true, 100, 200},
            {"over the end: cut there", d + 18.0 / 24, d + 2, true, 300, 400},
            {"over the start", d - 1, d + 6.0 / 24, true, 0, 100},
            {"over both ends: not drawn", d - 1, d + 2, false, 0, 0},
            {"wholly before", d - 2, d - 1, false, 0, 0},
            {"wholly after", d + 2, d + 3, false, 0, 0},
    };
    for (const Case &c : cases) {
        const TimeAxisScale::Span sp = s.ItemSpan(c.start, c.end, 400);
        EXPECT_EQ(sp.drawn, c.drawn) << c.what;
        // Positions are compared only for drawn items; the zeros in the other rows are fillers.
        if (c.drawn) {
            EXPECT_EQ(sp.x1, c.x1) << c.what;
            EXPECT_EQ(sp.x2, c.x2) << c.what;
        }
    }
}

TEST(OsCzasuSkala, PassedMarkAndHintPlacement)
{
    const TDateTime d = at(2026, 3, 10);
    const TimeAxisScale s = scale(d, d + 1, 400);
    // A time before the range gives -1, which differs from 0, the position of the range's start.
    EXPECT_EQ(s.PassedRight(d - 0.5, 400), -1);
    EXPECT_EQ(s.PassedRight(d + 0.5, 400), 200);
    EXPECT_EQ(s.PassedRight(d + 3, 400), 400);
    // left half: from the item's start; right half: ending at the item's end
    EXPECT_EQ(s.HintLeft(d + 0.25, d + 0.5, 150, 120, 400), 100);
    // The item ends at 200 and the hint is 150 wide, so its left edge goes to 50.
    EXPECT_EQ(s.HintLeft(d + 0.25, d + 0.5, 150, 260, 400), 50);
}

TEST(OsCzasuSkala, FixedPolishTexts)
{
    const TDateTime d = at(2026, 12, 31, 14, 5, 9); // a Thursday
    EXPECT_EQ(velmo::TimeAxisDayName(d), "Czwartek");
    EXPECT_EQ(velmo::TimeAxisDayName(at(2027, 1, 3)), "Niedziela");
    EXPECT_EQ(velmo::TimeAxisDateText(d), "2026-12-31");
    EXPECT_EQ(velmo::TimeAxisHintPeriod(d, d + 1.0 / 24),
              "Data:  2026-12-31 14:05:09  -  2026-12-31 15:05:09");
}
