/*
 * Lays a time range over a row of pixels: it maps times to pixels and back, and derives the tick
 * step, day boundaries and item spans. SetRange and SetWidth store their input and end in
 * Recompute, which refreshes TickStep and DayCount for the const methods to read. The fields are
 * public, so code that writes the range or DrawWidth directly has to call Recompute itself before
 * asking for ticks or boundaries.
 */
#include "planning/TimeAxisScale.h"

#include "core/RoboczeDaty.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

// A tick list longer than this is never drawn: a control too narrow for a scale keeps its old
// step, which over a long range would otherwise mean a tick for every minute of years.
constexpr std::size_t kMaxTicks = 20000;

// Rounds to the nearest millisecond before callers divide, since a minute stored a hair short
// would otherwise be cut to 59999 ms and lost. The sign is dropped; a span that is not finite or
// too large for the conversion counts as 0.
std::int64_t wholeMs(TDateTime span)
{
    const double a = std::fabs(span) * double(kMsPerDay);
    if (!std::isfinite(a) || a > 9.0e15)
        return 0;
    return std::llround(a);
}

std::int64_t dayOf(TDateTime t)
{
    return std::isfinite(t) ? std::int64_t(std::floor(t)) : 0;
}

} // namespace

TimeAxisScale::TimeAxisScale()
{
    RangeStart = velmo::today();
    RangeEnd = RangeStart + 1;
    TickStep = 60;
    // DrawWidth is still 0 here, so the 60 set above survives and only DayCount changes, to 1.
    Recompute();
}

bool TimeAxisScale::SetRange(TDateTime start, TDateTime end)
{
    // Written as a negation so that a NaN at either end is refused too.
    if (!(end > start))
        return false;
    RangeStart = start;
    RangeEnd = end;
    Recompute();
    return true;
}

void TimeAxisScale::SetWidth(int width)
{
    DrawWidth = std::max(0, width);
    Recompute();
}

void TimeAxisScale::Recompute()
{
    // Whole days between the range's days: a day-of-year difference would go negative across
    // the new year and lose the day change of 31 December to 1 January.
    DayCount = std::int32_t(
            std::clamp<std::int64_t>(dayOf(RangeEnd) - dayOf(RangeStart), 0, 100000));
    // One tick per 40 pixels or so: 800 pixels give k = 20, and one day gives 1440 / 20 = 72
    // minutes, cut to 70 below.
    const int k = DrawWidth / 40;
    if (k == 0)
        return;
    std::int64_t step = RangeMinutes() / k;
    if (step > 10)
        step -= step % 10;
    if (step == 0)
        step = 1;
    TickStep = std::int32_t(std::min<std::int64_t>(step, INT32_MAX));
}

std::int64_t TimeAxisScale::MinutesFromStart(TDateTime t) const
{
    return wholeMs(t - RangeStart) / 60000;
}

std::int64_t TimeAxisScale::RangeSeconds() const
{
    return wholeMs(RangeEnd - RangeStart) / 1000;
}

int TimeAxisScale::TimeToX(TDateTime t, int clientWidth) const
{
    const std::int64_t all = RangeMinutes();
    if (all <= 0)
        return 0;
    // The scale comes from DrawWidth, while clientWidth only limits the result. In a one-day range
    // 800 pixels wide, noon is 720 / 1440 * 800 = 400.
    const double x = std::floor(double(MinutesFromStart(t)) / double(all) * DrawWidth);
    return int(std::clamp(x, 0.0, double(std::max(0, clientWidth))));
}

TDateTime TimeAxisScale::XToTime(int x) const
{
    if (DrawWidth <= 0)
        return RangeStart;
    const double s = std::floor(double(x) / DrawWidth * double(RangeSeconds()));
    const TDateTime t = RangeStart + s / kSecondsPerDay;
    return std::clamp(t, RangeStart, RangeEnd);
}

std::vector<TDateTime> TimeAxisScale::DayBoundaries() const
{
    std::vector<TDateTime> r;
    const double first = double(dayOf(RangeStart));
    // Counting from 1 leaves out the midnight that opens the first day; a range ending exactly at
    // midnight includes that midnight.
    for (int i = 1; i <= DayCount; ++i)
        r.push_back(first + i);
    return r;
}

std::vector<TDateTime> TimeAxisScale::Ticks() const
{
    std::vector<TDateTime> r;
    const std::int32_t step = std::max(1, TickStep);
    for (std::int64_t i = 0; r.size() < kMaxTicks; ++i) {
        // from the start each time, so that the steps do not add up their rounding
        const TDateTime t = RangeStart + double(i) * step / 1440.0;
        // The tolerance is about 9 microseconds. A NaN fails both comparisons and ends the loop.
        if (!(t <= RangeEnd || std::fabs(t - RangeEnd) < 1e-10))
            break;
        r.push_back(t);
    }
    return r;
}

TimeAxisScale::Span TimeAxisScale::ItemSpan(TDateTime start, TDateTime end, int clientWidth) const
{
    Span s;
    if (start < RangeStart && end > RangeEnd)
        return s; // over both ends
    if (end <= RangeStart || start >= RangeEnd)
        return s; // wholly outside
    s.drawn = true;
    // The start is cut to the range first, because TimeToX measures an absolute distance and would
    // mirror an earlier time into the axis.
    s.x1 = TimeToX(start > RangeStart ? start : RangeStart, clientWidth);
    s.x2 = TimeToX(end <= RangeEnd ? end : RangeEnd, clientWidth);
    return s;
}

int TimeAxisScale::PassedRight(TDateTime now, int clientWidth) const
{
    if (now < RangeStart)
        return -1;
    if (now <= RangeEnd)
        return TimeToX(now, clientWidth);
    // The range is over, so the mark fills the whole control.
    return std::max(0, clientWidth);
}

int TimeAxisScale::HintLeft(TDateTime start, TDateTime end, int boxWidth, int mouseX,
                            int clientWidth) const
{
    if (mouseX > clientWidth / 2)
        return TimeToX(end, clientWidth) - boxWidth;
    return TimeToX(start, clientWidth);
}

QByteArray TimeAxisDayName(TDateTime day)
{
    return Robocze::NazwaDniaTygodnia(day);
}

QByteArray TimeAxisDateText(TDateTime day)
{
    return Robocze::DataTekst2(day);
}

QByteArray TimeAxisHourText(TDateTime t)
{
    const DateTimeParts p = decodeDateTime(t);
    return QByteArray::number(p.hour).rightJustified(2, '0') + ':'
           + QByteArray::number(p.minute).rightJustified(2, '0');
}

QByteArray TimeAxisHintPeriod(TDateTime start, TDateTime end)
{
    return "Data:  " + Robocze::DataCzasTekst(start) + "  -  " + Robocze::DataCzasTekst(end);
}

} // namespace velmo
