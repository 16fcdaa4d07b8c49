#pragma once
// Segment lists for the rules tests, laid out as a driver's days, and the rows written as short
// texts so that a table can hold what a case expects.
#include "core/DateTime.h"
#include "tacho/LimitTypes.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace rulestest {

inline TDateTime at(int month, int day, int h, int m = 0, int s = 0)
{
    TDateTime d = 0, t = 0;
    velmo::tryEncodeDate(2024, month, day, d); // 2024-01-01 is a Monday
    velmo::tryEncodeTime(h, m, s, 0, t);
    return d + t;
}

inline std::string timeText(TDateTime t)
{
    const velmo::DateTimeParts p = velmo::decodeDateTime(t);
    char b[32];
    std::snprintf(b, sizeof b, "%02d-%02d %02d:%02d:%02d", p.month, p.day, p.hour, p.minute,
                  p.second);
    return b;
}

constexpr int R = kSegmentRest, A = kSegmentAvailability, W = kSegmentWork, D = kSegmentDriving;
constexpr int H = 3600, M = 60;

// Consecutive segments from a start time.
class Plan
{
public:
    explicit Plan(TDateTime start)
        : m_now(start)
    {}

    Plan &seg(int kind, int seconds, int crew = 0)
    {
        const TDateTime end = m_now + seconds / 86400.0;
        m_segments.push_back({kind, m_now, end, seconds, std::uint8_t(crew)});
        m_now = end;
        return *this;
    }
    // A working day: the driving in stretches of at most 4 h with 45-minute breaks, work up to
    // 13 h after the day's start, then the rest.
    Plan &day(int driving, int rest = 11 * H)
    {
        const TDateTime start = m_now;
        for (int left = driving; left > 0;) {
            const int d = std::min(left, 4 * H);
            seg(D, d);
            left -= d;
            if (left > 0)
                seg(R, 45 * M);
        }
        const int used = int(std::lround((m_now - start) * 86400.0));
        if (used < 13 * H)
            seg(W, 13 * H - used);
        return seg(R, rest);
    }
    Plan &days(int n, int driving, int rest = 11 * H)
    {
        for (int i = 0; i < n; ++i)
            day(driving, rest);
        return *this;
    }
    const TLimitArray &segments() const { return m_segments; }

private:
    TDateTime m_now;
    TLimitArray m_segments;
};

inline std::vector<std::string> violationTexts(const TViolationList &list)
{
    std::vector<std::string> out;
    for (const TViolationRecord &r : list)
        out.push_back(std::to_string(r.Kind) + ";" + r.Difference.toStdString() + ";"
                      + (r.Time == 0 ? std::string("0") : timeText(r.Time)));
    return out;
}

// Only the rows of the given kinds (all when empty).
inline std::vector<std::string> summaryTexts(const TSummaryList &list,
                                             const std::vector<int> &kinds = {})
{
    std::vector<std::string> out;
    for (const TLimitSummaryRecord &r : list) {
        if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), r.Kind) == kinds.end())
            continue;
        out.push_back(r.Name.toStdString() + ";" + r.Status.toStdString() + ";"
                      + r.DurationText.toStdString() + ";" + timeText(r.Start) + ";"
                      + timeText(r.End));
    }
    return out;
}

} // namespace rulestest
