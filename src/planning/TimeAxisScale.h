#pragma once

#include "core/DateTime.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace velmo {

// The computations of the time axis control, kept apart from its painting so that the layout, the
// scale and the mapping between times and pixels are tested headless. The control owns one and
// draws what it answers.
class TimeAxisScale
{
public:
    // The rows, counted from the bottom of a control H pixels high.
    static int DayBandTop(int h) { return h - 65; }   // day names H-65 .. H-50
    static int TickRowTop(int h) { return h - 50; }   // ticks H-50 .. H-15
    static int HourLabelTop(int h) { return h - 39; } // the hour labels' text
    static int DateBandTop(int h) { return h - 15; }  // dates H-15 .. H
    static int DateTextTop(int h) { return h - 14; }
    static int ItemsBottom(int h) { return h - 66; }  // items 1 .. H-66
    static int PassedBottom(int h) { return h - 65; } // the passed-time mark 1 .. H-65

    TimeAxisScale();

    TDateTime RangeStart = 0;
    TDateTime RangeEnd = 0;
    std::int32_t TickStep = 1;  // minutes between hour ticks
    std::int32_t DrawWidth = 0; // pixels of the axis
    std::int32_t DayCount = 0;  // day boundaries after the start of RangeStart's day

    // A range is taken when the end lies after the start; otherwise nothing changes and the
    // answer says so (the control tells the user of a reversed range).
    bool SetRange(TDateTime start, TDateTime end);
    // Width in pixels: DrawWidth set, then the scale recomputed.
    void SetWidth(int width);
    // The tick step from the width (k = width div 40; for k = 0 the step stays) and the day count.
    void Recompute();

    // Whole minutes and whole seconds from RangeStart to t (the absolute difference, cut).
    std::int64_t MinutesFromStart(TDateTime t) const;
    std::int64_t RangeMinutes() const { return MinutesFromStart(RangeEnd); }
    std::int64_t RangeSeconds() const;

    // The pixel of a time, limited to 0 .. clientWidth. A range of under one minute has no
    // minute to divide by: every time then lies at 0.
    int TimeToX(TDateTime t, int clientWidth) const;
    // The time of a pixel, limited to RangeStart .. RangeEnd.
    TDateTime XToTime(int x) const;

    // The day boundaries (midnights after RangeStart's day start), DayCount of them.
    std::vector<TDateTime> DayBoundaries() const;
    // The tick times: RangeStart, then every TickStep minutes up to RangeEnd (and RangeEnd itself
    // when the last step falls a hair short of it).
    std::vector<TDateTime> Ticks() const;

    // The pixels an item covers, or nothing: an item over both ends, or one wholly outside the
    // range, is not drawn; one over an end is cut there.
    struct Span
    {
        bool drawn = false;
        int x1 = 0;
        int x2 = 0;
    };
    Span ItemSpan(TDateTime start, TDateTime end, int clientWidth) const;

    // The passed-time mark: its right edge for the moment now, or -1 when now lies before the
    // range.
    int PassedRight(TDateTime now, int clientWidth) const;

    // The left edge of the hover box of the given width for an item: at the item's start, or
    // ending at the item's end when the mouse is in the right half of the control.
    int HintLeft(TDateTime start, TDateTime end, int boxWidth, int mouseX, int clientWidth) const;
};

// The texts of the axis: the core's fixed Polish day names and "yyyy-mm-dd", never the system's.
QByteArray TimeAxisDayName(TDateTime day);
QByteArray TimeAxisDateText(TDateTime day);
QByteArray TimeAxisHourText(TDateTime t); // "%.2d:%.2d"
// "Data:  " + start + "  -  " + end, the second line of the hover box
QByteArray TimeAxisHintPeriod(TDateTime start, TDateTime end);

} // namespace velmo
