#pragma once
// The EU driving and rest rules: one walk over a driver's segments that closes continuous
// driving periods, days and weeks, with their summary rows and every breach priced from the
// fines table. The report from device events and the report from driver cards run this same
// engine; what tells them apart is in RulesSettings. One engine object is one analysis: its
// state is its own, so reports cannot disturb each other.
#include "tacho/LimitTypes.h"
#include "tacho/PenaltyRules.h"

#include <QString>

#include <array>
#include <cstdint>

// Limits, seconds.
namespace Limits {
constexpr std::int64_t kContinuousDriving = 16200;
constexpr std::int64_t kQualifyingBreak = 2700;
constexpr std::int64_t kSplitBreakFirst = 900;
constexpr std::int64_t kSplitBreakSecond = 1800;
constexpr std::int64_t kDailyDriving = 32400;
constexpr std::int64_t kExtendedDailyDriving = 36000;
constexpr int kExtendedDaysAllowed = 2;
constexpr std::int64_t kReducedDailyRest = 32400;
constexpr std::int64_t kRegularDailyRest = 39600;
constexpr int kReducedRestsAllowed = 3;
constexpr std::int64_t kSplitDailyRestFirst = 10800;
constexpr std::int64_t kReducedWeeklyRest = 86400;
constexpr std::int64_t kRegularWeeklyRest = 162000;
constexpr std::int64_t kWeeklyDriving = 201600;
constexpr std::int64_t kTwoWeekDriving = 324000;
constexpr std::int64_t kDayWindow = 86400;
constexpr std::int64_t kCrewDayWindow = 108000;
constexpr int kDaysWithoutWeeklyRest = 5;
constexpr int kWeeksOwedAllowed = 3;
} // namespace Limits

struct RulesSettings
{
    // A segment with a second driver closes its day by the 30-hour window, not the 24-hour one.
    bool crewWindow = true;
    // The first week starts on the Monday of the first segment that is not a rest (else of the
    // array's first segment, whatever its kind).
    bool weekFromFirstActivity = false;
    // Violation rows carry the analysed driver's id and name.
    bool driverOnRows = true;
    // The card report's difference texts: "Za duzo o n" for the kinds without a limit, and
    // "Za długo o ..." also for a difference of 0.
    bool cardDifferenceTexts = false;
    bool summaryRows = true;

    static RulesSettings events(bool summaryRows)
    {
        return {true, false, true, false, summaryRows};
    }
    static RulesSettings cards() { return {false, true, false, true, true}; }
};

// Whole seconds between two times: the absolute span rounded to milliseconds, then truncated
// (floor(span * 86400) gives 59 for many exact minutes); 0 when it cannot be computed.
std::int64_t SecondsBetween(TDateTime a, TDateTime b);
// "4h30m0s" for 16200: no leading zeros.
QString SecondsToText(std::int64_t seconds);
// The description of a violation kind 0..10.
QString ViolationDescription(std::int32_t kind);
// The sum of the fines of the list's violation rows (total rows left out).
std::int32_t PenaltySum(const TViolationList &list);
// Appends the total row "Razem" (kind 5, empty description) with PenaltySum.
void AddTotalRow(TViolationList &list);

class RulesEngine
{
public:
    RulesEngine(const RulesSettings &settings, const PenaltyTable &fines);

    void setDriver(std::int32_t id, const QString &name);
    // One walk over the segments; rows are appended to the lists. `summary` may be null when the
    // settings make no summary rows.
    void analyse(const TLimitArray &segments, TViolationList &violations, TSummaryList *summary);

private:
    void addViolation(std::int32_t kind, std::int64_t value, std::int64_t limit, TDateTime time);
    // a row of kind "jc", "jd", "jw", "odp" or "wodp"; name and status from the flags as they are
    void addSummary(std::int32_t kind, std::int64_t value, TDateTime start, TDateTime end);
    // the text of a summary row's duration, shared by the rows of one analysis
    const QString &durationText(std::int64_t seconds);
    // the date part of a row's start, as velmo::dayNumber gives it
    TDateTime dateOf(TDateTime t);
    // whether the segment just walked ends the day: its rest is long enough or its window is over
    bool dayEnded(std::uint8_t crew) const;
    // closes the day: its rest and driving rows and breaches; the next day's reference time
    TDateTime closeDay();
    void checkWeek(const TLimitSegment &segment);
    void closeWeek(const TLimitSegment &segment);

    RulesSettings m_settings;
    const PenaltyTable &m_fines;
    std::int32_t m_driverId = 0;
    QString m_driverName;
    TViolationList *m_violations = nullptr;
    QString m_fineSource, m_fineText; // the last fine text and its cut
    struct DurationSlot
    {
        std::int64_t seconds = 0;
        QString text; // null while the slot is free
    };
    static constexpr int kDurationBits = 7;
    std::array<DurationSlot, std::size_t(1) << kDurationBits> m_durationTexts;
    QString m_unsharedDuration;
    TDateTime m_lastDate = -1; // the date of the last summary row; negative: none yet
    TSummaryList *m_summary = nullptr;

    // accumulators, seconds
    std::int64_t m_continuous = 0, m_daily = 0, m_weekly = 0, m_previousWeek = 0;
    std::int64_t m_currentRest = 0, m_longest = 0, m_previousLongest = 0;
    // counters
    int m_reducedRests = 0, m_extendedDays = 0, m_weeksOwed = 0;
    std::int64_t m_owed = 0;
    // flags
    bool m_splitBreak = false, m_continuousOver = false, m_over9h = false, m_extended = false;
    bool m_reducedRest = false, m_regularRest = false, m_splitRest = false;
    bool m_reducedWeekly = false, m_regularWeekly = false;
    // times
    TDateTime m_dayReference = 0, m_segmentStart = 0, m_segmentEnd = 0;
    TDateTime m_longestStart = 0, m_longestEnd = 0, m_previousLongestStart = 0,
              m_previousLongestEnd = 0;
    TDateTime m_weekStart = 0, m_weekEnd = 0, m_lastLongRestEnd = 0, m_previousSegmentStart = 0;
    TDateTime m_dayDrivingStart = 0, m_continuousStart = 0, m_breakStart = 0;
};
