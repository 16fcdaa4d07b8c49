#include "tacho/AnalizaCzasPracyKierowcy.h"

#include "core/Cp1250.h"
#include "events/PomoceEVTacho.h"
#include "tacho/PenaltyRules.h"
#include "tacho/RulesEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace AnalizaCzasPracyKierowcy {

namespace {

struct TActivityPoint
{
    TDateTime Time = 0;
    std::int32_t Activity = 5;
    std::uint8_t Crew = 0;
};

TLimitSegment activitySegment(std::int32_t kind, TDateTime start, TDateTime end, std::uint8_t crew)
{
    const std::int64_t d = std::min<std::int64_t>(SecondsBetween(start, end),
                                                  std::numeric_limits<std::int32_t>::max());
    return {kind, start, end, static_cast<std::int32_t>(d), crew};
}

// Stable by time. A driver's events come as each vehicle's list in time order, so the list is
// often sorted already; otherwise the times are sorted apart from the 528-byte records, which then
// move once each into their places.
void sortByTime(ListaZdarzen::iterator first, ListaZdarzen::iterator last)
{
    // a damaged time (not a number) sorts first instead of breaking the order for the rest
    const auto key = [](const TRekZdarzenie &e) {
        const TDateTime t = e.Czas();
        return std::isnan(t) ? -std::numeric_limits<double>::infinity() : t;
    };
    const auto earlier = [&key](const TRekZdarzenie &a, const TRekZdarzenie &b) {
        return key(a) < key(b);
    };
    if (std::is_sorted(first, last, earlier))
        return;
    const std::size_t n = static_cast<std::size_t>(last - first);
    std::vector<std::pair<TDateTime, std::size_t>> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = {key(first[std::ptrdiff_t(i)]), i};
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // each record moves once, along the cycles of the permutation
    std::vector<bool> placed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i] || keys[i].second == i)
            continue;
        const TRekZdarzenie held = first[std::ptrdiff_t(i)];
        std::size_t j = i;
        for (;;) {
            placed[j] = true;
            const std::size_t from = keys[j].second;
            if (from == i) {
                first[std::ptrdiff_t(j)] = held;
                break;
            }
            first[std::ptrdiff_t(j)] = first[std::ptrdiff_t(from)];
            j = from;
        }
    }
}

void analyseGroup(ListaZdarzen::iterator first, ListaZdarzen::iterator last, bool perMinute,
                  std::int32_t driverId, const QString &name, const RulesSettings &settings,
                  const PenaltyTable &fines, TViolationList &violations, TSummaryList *summary)
{
    const TLimitArray segments = BuildSegments(first, last, perMinute, driverId);
    RulesEngine engine(settings, fines);
    engine.setDriver(driverId, name);
    engine.analyse(segments, violations, summary);
}

} // namespace

std::int32_t ActivityFromState(std::uint32_t state, std::int32_t slot)
{
    // the shared decoder gives 5 for a slot other than 1 or 2 and for a word without bit 24
    return PomoceEV::StanTachografuKierowcy(state, slot).Czynnosc;
}

TLimitArray BuildSegments(ListaZdarzen::iterator first, ListaZdarzen::iterator last, bool perMinute,
                          std::int32_t driverId)
{
    sortByTime(first, last);
    std::vector<TActivityPoint> points;
    points.reserve(static_cast<std::size_t>(last - first));
    std::uint8_t lastCrew = 0;
    for (auto it = first; it != last; ++it) {
        TRekZdarzenie &e = *it;
        const std::int32_t slot = e.Id(1) == driverId ? 1 : 2;
        const std::int32_t code
                = ActivityFromState(static_cast<std::uint32_t>(e.IdSpecjalny()), slot);
        e.UstawKodCzynnosci(code);
        // an event without a usable time cannot bound an activity
        if (!std::isfinite(e.Czas()))
            continue;
        if (e.SN() == kPunktOdpoczynku) {
            points.push_back({e.Czas(), kSegmentRest, lastCrew});
            continue;
        }
        const std::uint8_t crew = e.Id(2) != 0 ? 1 : 0;
        if (e.SN() != kNaglowekKierowcy)
            lastCrew = crew;
        points.push_back({e.Czas(), code, crew});
    }

    TLimitArray segments;
    if (points.empty())
        return segments;
    std::int32_t open = -1;
    TDateTime start = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TActivityPoint &p = points[i];
        if (p.Activity == 5 || p.Activity == open)
            continue;
        if (open >= 0)
            segments.push_back(activitySegment(open, start, p.Time, points[i - 1].Crew));
        start = p.Time;
        open = p.Activity;
    }
    const TActivityPoint &lastPoint = points.back();
    // The activity still open runs to the last point, also when the last points carry no
    // activity: they say nothing new, so the driver kept doing what he did.
    if (open >= 0)
        segments.push_back(activitySegment(open, start, lastPoint.Time, lastPoint.Crew));
    TDateTime dayEnd = 0;
    if (std::isfinite(lastPoint.Time)) {
        TDateTime endOfDay = 0;
        if (velmo::tryEncodeTime(23, 59, 59, 0, endOfDay))
            dayEnd = static_cast<double>(velmo::dayNumber(lastPoint.Time)) + endOfDay;
    }
    segments.push_back(activitySegment(kSegmentRest, lastPoint.Time, dayEnd, lastPoint.Crew));
    MergeSegments(segments, perMinute);
    return segments;
}

void MergeSegments(TLimitArray &segments, bool perMinute)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < segments.size(); ++out) {
        TLimitSegment merged = segments[i];
        std::size_t j = i + 1;
        while (j < segments.size() && segments[j].Kind == merged.Kind) {
            merged.End = segments[j].End;
            merged.Crew = segments[j].Crew;
            ++j;
        }
        std::int64_t d = SecondsBetween(merged.Start, merged.End);
        if (perMinute && merged.Kind == kSegmentDriving && d % 60 != 0)
            d = d - d % 60 + 60;
        merged.Duration = static_cast<std::int32_t>(
                std::min<std::int64_t>(d, std::numeric_limits<std::int32_t>::max()));
        segments[out] = merged;
        i = j;
    }
    segments.resize(out);
}

void AnalyseDriver(ListaZdarzen &events, bool perMinute, std::int32_t driverId,
                   TViolationList &violations, TSummaryList &summary)
{
    const PenaltyTable fines = PenaltyTable::load();
    analyseGroup(events.begin(), events.end(), perMinute, driverId, QString(),
                 RulesSettings::events(true), fines, violations, &summary);
    AddTotalRow(violations);
}

void AnalyseDrivers(ListaZdarzen &events, bool perMinute, TViolationList &violations)
{
    if (events.size() < 3)
        return;
    const PenaltyTable fines = PenaltyTable::load();
    const RulesSettings settings = RulesSettings::events(false);
    auto header = std::find_if(events.begin(), events.end(),
                               [](const TRekZdarzenie &e) { return e.SN() == kNaglowekKierowcy; });
    while (header != events.end()) {
        const auto next = std::find_if(header + 1, events.end(), [](const TRekZdarzenie &e) {
            return e.SN() == kNaglowekKierowcy;
        });
        const std::int32_t driverId = header->Id(1);
        const QString name = velmo::fromCp1250(header->NazwaOkresu());
        analyseGroup(header + 1, next, perMinute, driverId, name, settings, fines, violations,
                     nullptr);
        header = next;
    }
}

void FinishDriverList(TViolationList &violations)
{
    QString lastName;
    for (TViolationRecord &r : violations) {
        if (r.DriverName == lastName)
            r.DriverName.clear();
        else
            lastName = r.DriverName;
    }
    AddTotalRow(violations);
}

} // namespace AnalizaCzasPracyKierowcy
