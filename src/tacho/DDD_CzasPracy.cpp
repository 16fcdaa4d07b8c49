#include "tacho/DDD_CzasPracy.h"

#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/PenaltyRules.h"
#include "tacho/RulesEngine.h"
#include "tacho/ddd_types.h"

#include <algorithm>
#include <cmath>

namespace DDD_CzasPracy {

namespace {

constexpr double kMinutesPerDay = 1440.0;

TDateTime minuteOf(const TCardActivityDailyRecord &day, int minute)
{
    return day.RecordDate + minute / kMinutesPerDay;
}

// Every download of a card holds the days still in its buffer, so days gathered from several
// files repeat; a day downloaded while it ran holds fewer changes than the same day read later.
// One record per date is kept, the one with the most changes (of equals the later file's).
ListaDni oneRecordPerDate(ListaDni days)
{
    std::erase_if(days, [](const TCardActivityDailyRecord *d) {
        return d == nullptr || !std::isfinite(d->RecordDate);
    });
    std::stable_sort(days.begin(), days.end(),
                     [](const TCardActivityDailyRecord *a, const TCardActivityDailyRecord *b) {
                         return a->RecordDate < b->RecordDate;
                     });
    ListaDni out;
    out.reserve(days.size());
    for (const TCardActivityDailyRecord *d : days) {
        if (!out.empty() && out.back()->RecordDate == d->RecordDate) {
            if (d->ActivityCount() >= out.back()->ActivityCount())
                out.back() = d;
            continue;
        }
        out.push_back(d);
    }
    return out;
}

} // namespace

TLimitArray BuildSegments(ListaDni days)
{
    days = oneRecordPerDate(std::move(days));
    TLimitArray segments;
    const auto first
            = std::find_if(days.begin(), days.end(), [](const TCardActivityDailyRecord *d) {
                  return d->ActivityCount() > 0;
              });
    if (first == days.end())
        return segments;
    TDateTime lastEnd = minuteOf(**first, (*first)->Activity(0).StartMinute);
    for (auto it = first; it != days.end(); ++it) {
        const TCardActivityDailyRecord &day = **it;
        for (int i = 0; i < day.ActivityCount(); ++i) {
            const TActivityInfo &change = day.Activity(i);
            // changes out of order in a damaged record give no time of their own; counting the
            // span backwards would add activity the driver never had
            if (change.Duration <= 0)
                continue;
            const TDateTime start = minuteOf(day, change.StartMinute);
            const TDateTime end = minuteOf(day, change.StartMinute + change.Duration);
            if (lastEnd < start)
                segments.push_back({kSegmentRest, lastEnd, start,
                                    static_cast<std::int32_t>(SecondsBetween(lastEnd, start)), 0});
            segments.push_back({change.ActivityType, start, end, change.Duration * 60, 0});
            lastEnd = end;
        }
    }
    MergeSegments(segments);
    return segments;
}

void MergeSegments(TLimitArray &segments)
{
    // the card counts whole minutes already: the merge of device events without their rounding
    AnalizaCzasPracyKierowcy::MergeSegments(segments, false);
}

void Analyse(const ListaDni &days, TDDDViolationList &violations, TSummaryList &summary)
{
    const PenaltyTable fines = PenaltyTable::load();
    const TLimitArray segments = BuildSegments(days);
    TViolationList rows;
    RulesEngine engine(RulesSettings::cards(), fines);
    engine.analyse(segments, rows, &summary);
    AddTotalRow(rows);
    violations.reserve(violations.size() + rows.size());
    for (const TViolationRecord &r : rows)
        violations.push_back(TDDDViolationRecord::from(r));
}

} // namespace DDD_CzasPracy
