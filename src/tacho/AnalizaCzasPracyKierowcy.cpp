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

// What the segments need of one event, read from its record once: 16 bytes that are sorted in
// place of the 528-byte record.
struct TEventKey
{
    TDateTime Time = 0;      // a damaged time (not a number) as -infinity: it sorts first
    std::uint32_t Index = 0; // the event's place in the range handed over
    std::int8_t Activity = 5;
    std::uint8_t Crew = 0;
    std::uint8_t Role = 0; // kRoleEvent, kRoleRestPoint or kRoleHeader
};
enum : std::uint8_t { kRoleEvent, kRoleRestPoint, kRoleHeader };

bool earlier(const TEventKey &a, const TEventKey &b)
{
    return a.Time < b.Time;
}

TLimitSegment activitySegment(std::int32_t kind, TDateTime start, TDateTime end, std::uint8_t crew)
{
    const std::int64_t d = std::min<std::int64_t>(SecondsBetween(start, end),
                                                  std::numeric_limits<std::int32_t>::max());
    return {kind, start, end, static_cast<std::int32_t>(d), crew};
}

// Stable by time. A driver's events come as each vehicle's list in time order one after the
// other, so the keys are a few ascending runs: neighbouring runs are merged in pairs (each merge
// keeps the earlier run's events first on equal times) until one is left.
void sortKeys(std::vector<TEventKey> &keys)
{
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (earlier(keys[i], keys[i - 1]))
            bounds.push_back(i);
    bounds.push_back(keys.size());
    if (bounds.size() <= 2)
        return;
    std::vector<TEventKey> merged(keys.size());
    while (bounds.size() > 2) {
        std::vector<std::size_t> next{0};
        std::size_t r = 0;
        for (; r + 2 < bounds.size(); r += 2) {
            std::merge(keys.begin() + std::ptrdiff_t(bounds[r]),
                       keys.begin() + std::ptrdiff_t(bounds[r + 1]),
                       keys.begin() + std::ptrdiff_t(bounds[r + 1]),
                       keys.begin() + std::ptrdiff_t(bounds[r + 2]),
                       merged.begin() + std::ptrdiff_t(bounds[r]), earlier);
            next.push_back(bounds[r + 2]);
        }
        if (r + 1 < bounds.size()) { // a run left without a partner
            std::copy(keys.begin() + std::ptrdiff_t(bounds[r]), keys.end(),
                      merged.begin() + std::ptrdiff_t(bounds[r]));
            next.push_back(keys.size());
        }
        keys.swap(merged);
        bounds.swap(next);
    }
}

// Puts every record where its key now stands: each record moves once, along the cycles of the
// permutation, the records a few steps ahead on the cycle fetched while the current one moves.
void placeRecords(ListaZdarzen::iterator first, const std::vector<TEventKey> &keys)
{
    const std::size_t n = keys.size();
    // from[j]: where the record that belongs at j is; j itself once it is there
    std::vector<std::uint32_t> from(n);
    for (std::size_t j = 0; j < n; ++j)
        from[j] = keys[j].Index;
    const auto fetch = [&first](std::size_t i) {
        const auto *p = reinterpret_cast<const char *>(first[std::ptrdiff_t(i)].bajty.data());
        for (std::size_t b = 0; b < TRekZdarzenie::kRozmiar; b += 64)
            __builtin_prefetch(p + b);
        __builtin_prefetch(p + TRekZdarzenie::kRozmiar - 1);
    };
    constexpr int kAhead = 6;
    for (std::size_t i = 0; i < n; ++i) {
        if (from[i] == i)
            continue;
        std::size_t ahead = i;
        for (int k = 0; k < kAhead; ++k) {
            ahead = from[ahead];
            fetch(ahead);
        }
        const TRekZdarzenie held = first[std::ptrdiff_t(i)];
        std::size_t j = i;
        for (;;) {
            const std::size_t src = from[j];
            from[j] = std::uint32_t(j);
            if (src == i) {
                first[std::ptrdiff_t(j)] = held;
                break;
            }
            first[std::ptrdiff_t(j)] = first[std::ptrdiff_t(src)];
            ahead = from[ahead];
            fetch(ahead);
            j = src;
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
    // One read of every record: its activity code is written, and its key keeps what the
    // segments need of it. The records move only when they are out of time order.
    constexpr std::size_t kReadAhead = 24;
    const std::size_t n = static_cast<std::size_t>(last - first);
    std::vector<TEventKey> keys;
    keys.reserve(n);
    bool sorted = true;
    for (std::size_t i = 0; i < n; ++i) {
        TRekZdarzenie &e = first[std::ptrdiff_t(i)];
        // the records are far apart: their two lines read here are asked for well ahead
        if (i + kReadAhead < n) {
            const auto *ahead = first[std::ptrdiff_t(i + kReadAhead)].bajty.data();
            __builtin_prefetch(ahead + TRekZdarzenie::kOffsetSN);
            __builtin_prefetch(ahead + TRekZdarzenie::kOffsetIdSpecjalny, 1);
        }
        const std::int32_t slot = e.Id(1) == driverId ? 1 : 2;
        const std::int32_t code
                = ActivityFromState(static_cast<std::uint32_t>(e.IdSpecjalny()), slot);
        e.UstawKodCzynnosci(code);
        const TDateTime t = e.Czas();
        const std::int32_t sn = e.SN();
        const TEventKey &k = keys.emplace_back(TEventKey{
                std::isnan(t) ? -std::numeric_limits<double>::infinity() : t,
                static_cast<std::uint32_t>(i),
                static_cast<std::int8_t>(code),
                std::uint8_t(e.Id(2) != 0 ? 1 : 0),
                sn == kPunktOdpoczynku    ? kRoleRestPoint
                : sn == kNaglowekKierowcy ? kRoleHeader
                                          : kRoleEvent,
        });
        if (i > 0 && earlier(k, keys[i - 1]))
            sorted = false;
    }
    if (!sorted) {
        sortKeys(keys);
        placeRecords(first, keys);
    }

    // The points in time order become the segments: a point with no activity, or with the one
    // already open, changes nothing.
    TLimitArray segments;
    std::uint8_t lastCrew = 0;
    bool anyPoint = false;
    TDateTime lastTime = 0;
    std::uint8_t previousCrew = 0;
    std::int32_t open = -1;
    TDateTime start = 0;
    for (const TEventKey &k : keys) {
        // an event without a usable time cannot bound an activity
        if (!std::isfinite(k.Time))
            continue;
        std::int32_t activity = k.Activity;
        std::uint8_t crew = k.Crew;
        if (k.Role == kRoleRestPoint) {
            activity = kSegmentRest;
            crew = lastCrew;
        } else if (k.Role == kRoleEvent) {
            lastCrew = crew;
        }
        if (activity != 5 && activity != open) {
            if (open >= 0)
                segments.push_back(activitySegment(open, start, k.Time, previousCrew));
            start = k.Time;
            open = activity;
        }
        anyPoint = true;
        lastTime = k.Time;
        previousCrew = crew;
    }
    if (!anyPoint)
        return segments;
    // The activity still open runs to the last point, also when the last points carry no
    // activity: they say nothing new, so the driver kept doing what he did.
    if (open >= 0)
        segments.push_back(activitySegment(open, start, lastTime, previousCrew));
    TDateTime dayEnd = 0;
    TDateTime endOfDay = 0;
    if (velmo::tryEncodeTime(23, 59, 59, 0, endOfDay))
        dayEnd = static_cast<double>(velmo::dayNumber(lastTime)) + endOfDay;
    segments.push_back(activitySegment(kSegmentRest, lastTime, dayEnd, previousCrew));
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
