#pragma once
// The input and output of the driving and rest rules: a driver's activity as time-ordered
// segments, and the summary and violation rows the rules make of it. Both report families (device
// events and driver cards) share these types.
#include "core/DateTime.h"

#include <QString>

#include <cstdint>
#include <vector>

// Kinds of a segment.
enum : std::int32_t {
    kSegmentRest = 0,
    kSegmentAvailability = 1,
    kSegmentWork = 2,
    kSegmentDriving = 3,
    kSegmentUndetermined = 4,
};

struct TLimitSegment
{
    std::int32_t Kind = kSegmentRest;
    TDateTime Start = 0;
    TDateTime End = 0;
    std::int32_t Duration = 0; // seconds
    std::uint8_t Crew = 0;     // 1 when a second driver was present at the segment's last event
    friend bool operator==(const TLimitSegment &, const TLimitSegment &) = default;
};
using TLimitArray = std::vector<TLimitSegment>;

// Kinds of a summary row.
enum : std::int32_t {
    kSummaryContinuous = 0, // "jc"
    kSummaryDaily = 1,      // "jd"
    kSummaryWeekly = 2,     // "jw"
    kSummaryRest = 3,       // "odp"
    kSummaryWeeklyRest = 4, // "wodp"
};

// Short texts keep the capacities of the debug exchange records they are written to.
struct TLimitSummaryRecord
{
    static constexpr int kDurationCapacity = 16;
    static constexpr int kNameCapacity = 32;
    static constexpr int kStatusCapacity = 37;

    std::int32_t Kind = 0;
    TDateTime Date = 0; // the date part of Start
    TDateTime Start = 0;
    TDateTime End = 0;
    QString DurationText;
    QString Name;
    QString Status;
};

struct TViolationRecord
{
    static constexpr int kTextCapacity = 64;
    static constexpr int kFineTextCapacity = 16;

    std::int32_t DriverId = 0;
    TDateTime Time = 0;  // the moment the breach is attributed to
    QString Description; // empty only on the total row
    QString Difference;
    QString DriverName;
    std::int32_t Kind = 0; // 0..10; the total row carries 5 as well
    std::int32_t Fine = 0;
    QString FineText;

    bool isTotalRow() const { return Description.isEmpty(); }
};

// The row of the report from card files: the violation row without the driver id.
struct TDDDViolationRecord
{
    TDateTime Time = 0;
    QString Description;
    QString Difference;
    QString DriverName;
    std::int32_t Kind = 0;
    std::int32_t Fine = 0;
    QString FineText;

    static TDDDViolationRecord from(const TViolationRecord &r)
    {
        return {r.Time, r.Description, r.Difference, r.DriverName, r.Kind, r.Fine, r.FineText};
    }
};

using TViolationList = std::vector<TViolationRecord>;
using TSummaryList = std::vector<TLimitSummaryRecord>;
