#include "tacho/RulesEngine.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;

// A text kept for the program's lifetime: the rows share its characters the way they share a
// literal's, with no reference count, so copying and dropping rows costs no atomic operations.
// Its storage is never freed (the few fixed texts of the rules, made once).
QString lastingText(const QString &text)
{
    const qsizetype n = text.size();
    auto *chars = new QChar[std::size_t(n) + 1];
    std::copy_n(text.constData(), n, chars);
    chars[n] = QChar(0);
    return QString::fromRawData(chars, n);
}

QString rulesText(const char *utf8, int capacity)
{
    return lastingText(velmo::cutToCp1250Bytes(QString::fromUtf8(utf8), capacity));
}

QString cutRulesText(const QString &text, int capacity)
{
    return velmo::cutToCp1250Bytes(text, capacity);
}

// Monday 00:00:00 of the week that holds the time.
TDateTime mondayOf(TDateTime t)
{
    const double day = static_cast<double>(velmo::dayNumber(t));
    return day - (Robocze::DzienTygodnia(t) - 1);
}

} // namespace

std::int64_t SecondsBetween(TDateTime a, TDateTime b)
{
    // the whole milliseconds of the span as the date-time split rounds them, then whole seconds:
    // what Robocze::RoznicaSekund gives for the span, in one rounding instead of two splits
    const double span = std::fabs(b - a);
    if (!std::isfinite(span))
        return 0;
    return velmo::roundHalfEvenToInt64(span * static_cast<double>(velmo::kMsPerDay)) / 1000;
}

namespace {

// Writes "4h30m0s" for the seconds so that it ends just before `end`; its first character.
char16_t *writeSecondsText(std::int64_t seconds, char16_t *end)
{
    const std::uint64_t v = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds)
                                        : static_cast<std::uint64_t>(seconds);
    char16_t *p = end;
    const auto put = [&p](std::uint64_t n, char16_t unit) {
        *--p = unit;
        do {
            *--p = char16_t(u'0' + n % 10);
            n /= 10;
        } while (n);
    };
    put(v % 60, u's');
    put(v / 60 % 60, u'm');
    put(v / 3600, u'h');
    if (seconds < 0)
        *--p = u'-';
    return p;
}
// the longest text writeSecondsText makes: "-2562047788015215h30m8s"
constexpr int kSecondsTextMax = 24;

// A fixed prefix and then the seconds as text, in one allocation.
template<std::size_t N>
QString prefixedSecondsText(const char16_t (&prefix)[N], std::int64_t seconds)
{
    constexpr std::size_t kPrefix = N - 1; // the literal's terminating zero left out
    char16_t buffer[kPrefix + kSecondsTextMax];
    char16_t *const end = std::end(buffer);
    char16_t *p = writeSecondsText(seconds, end);
    p -= kPrefix;
    std::copy_n(prefix, kPrefix, p);
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

} // namespace

QString SecondsToText(std::int64_t seconds)
{
    // many rows a day each carry one: one small text, no formatting machinery
    return prefixedSecondsText(u"", seconds);
}

QString ViolationDescription(std::int32_t kind)
{
    static const QString kTexts[] = {
            rulesText("za krótki odpoczynek dzienny", TViolationRecord::kTextCapacity),
            rulesText("Zbyt długa jazda dzienna", TViolationRecord::kTextCapacity),
            rulesText("Nieuzywane", TViolationRecord::kTextCapacity),
            rulesText("Zbyt długa jazda ciągła", TViolationRecord::kTextCapacity),
            rulesText("Zbyt długa jazda tygodniowa", TViolationRecord::kTextCapacity),
            rulesText("Zbyt krótki odpoczynek tygodniowy", TViolationRecord::kTextCapacity),
            rulesText("Zbyt dużo wydłużonych jazd dziennych", TViolationRecord::kTextCapacity),
            rulesText("Zbyt dużo skróconych odpoczynków dziennych",
                      TViolationRecord::kTextCapacity),
            rulesText("Zbyt dużo skróconych odpoczynków tygodniowych",
                      TViolationRecord::kTextCapacity),
            rulesText("Zbyt długa jazda dwutygodniowa", TViolationRecord::kTextCapacity),
            rulesText("Brak wyrównania odpoczynku tygodniowego", TViolationRecord::kTextCapacity),
    };
    if (kind < 0 || kind > 10)
        return {};
    return kTexts[kind];
}

std::int32_t PenaltySum(const TViolationList &list)
{
    std::int64_t sum = 0;
    for (const TViolationRecord &r : list) {
        // a total row already made for an earlier driver in the same list is no breach of its own
        if (!r.isTotalRow())
            sum += r.Fine;
    }
    return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()));
}

void AddTotalRow(TViolationList &list)
{
    TViolationRecord total;
    total.Kind = 5; // callers and the debug files know the total row by this kind
    total.Fine = PenaltySum(list);
    total.Difference = QStringLiteral("Razem");
    list.push_back(total);
}

RulesEngine::RulesEngine(const RulesSettings &settings, const PenaltyTable &fines)
    : m_settings(settings)
    , m_fines(fines)
{}

void RulesEngine::setDriver(std::int32_t id, const QString &name)
{
    m_driverId = id;
    m_driverName = cutRulesText(name, TViolationRecord::kTextCapacity);
}

void RulesEngine::addViolation(std::int32_t kind, std::int64_t value, std::int64_t limit,
                               TDateTime time)
{
    TViolationRecord &r = m_violations->emplace_back();
    if (m_settings.driverOnRows) {
        r.DriverId = m_driverId;
        r.DriverName = m_driverName;
    }
    r.Time = time;
    r.Description = ViolationDescription(kind);
    r.Kind = kind;
    std::int64_t excess = 0;
    if (limit == -1) {
        if (m_settings.cardDifferenceTexts)
            r.Difference = QStringLiteral("Za duzo o %1").arg(value);
    } else {
        const std::int64_t d = value - limit;
        excess = d < 0 ? -d : d;
        if (d < 0)
            r.Difference = prefixedSecondsText(u"Za krótko o ", -d);
        else if (d > 0 || m_settings.cardDifferenceTexts)
            r.Difference = prefixedSecondsText(u"Za długo o ", d);
    }
    QString fineText;
    r.Fine = m_fines.compute(kind, excess, &fineText);
    // A kind's rows carry its first rule's text: the last text cut is kept for the next row.
    // Without a text every row gets the same empty text, not a null one, as the cut makes it.
    if (fineText.isEmpty()) {
        static const QString kEmpty = lastingText(cutRulesText(QString(), 0));
        r.FineText = kEmpty;
    } else {
        if (fineText != m_fineSource) {
            m_fineSource = fineText;
            m_fineText = cutRulesText(fineText, TViolationRecord::kFineTextCapacity);
        }
        r.FineText = m_fineText;
    }
}

namespace {

// The names and statuses of the summary rows, made once and shared by every row.
enum SummaryText {
    kTextContinuous,
    kTextDaily9,
    kTextDaily10,
    kTextWeekly,
    kTextRest,
    kTextRest11,
    kTextRest9,
    kTextRest39,
    kTextWeeklyRest,
    kTextWeeklyRest45,
    kTextWeeklyRest24,
    kTextOk,
    kTextTooLong,
    kTextExtended,
    kTextDailyTooLong,
    kTextWeeklyTooLong,
    kTextRestOk,
    kTextRestReduced,
    kTextRestShort,
    kTextWeeklyOk,
    kTextCount
};

// The texts by SummaryText, made on first use.
const QString *summaryTexts()
{
    static const QString kTexts[kTextCount] = {
            rulesText("Jazda ciagła", TLimitSummaryRecord::kNameCapacity),
            rulesText("Jazda dzienna (9h)", TLimitSummaryRecord::kNameCapacity),
            rulesText("Jazda dzienna (10h)", TLimitSummaryRecord::kNameCapacity),
            rulesText("Jazda tygodniowa", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek dzienny", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek dzienny (11h)", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek dzienny (9h)", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek dzienny (3+9h)", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek tygodniowy", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek tygodniowy 45h", TLimitSummaryRecord::kNameCapacity),
            rulesText("Odpoczynek tygodniowy 24h", TLimitSummaryRecord::kNameCapacity),
            rulesText("W normie", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Jazda zbyt długa", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Wydlużona", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Zbyt dlugi czas jazdy", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Jazda zdbyt długa", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Odpoczynek w normie", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Odpoczynek skrócony", TLimitSummaryRecord::kStatusCapacity),
            rulesText("Odpoczynek zbyt krótki", TLimitSummaryRecord::kStatusCapacity),
            rulesText("w normie", TLimitSummaryRecord::kStatusCapacity),
    };
    return kTexts;
}

} // namespace

inline TDateTime RulesEngine::dateOf(TDateTime t)
{
    // A time more than 2 ms inside the last row's day cannot round out of it (the date part
    // rounds the time to whole milliseconds first): most rows of a day take their date from here.
    constexpr double kMargin = 2.0 / static_cast<double>(velmo::kMsPerDay);
    if (m_lastDate >= 0 && t >= m_lastDate + kMargin && t <= m_lastDate + 1 - kMargin)
        return m_lastDate;
    m_lastDate = static_cast<double>(velmo::dayNumber(t));
    return m_lastDate;
}

inline const QString &RulesEngine::durationText(std::int64_t seconds)
{
    // A driver's days repeat their durations: each one is made once per analysis and its rows
    // share it. A full neighbourhood in the table only costs the text its sharing.
    const std::size_t home = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(seconds) * 0x9E3779B97F4A7C15ull) >> (64 - kDurationBits));
    std::size_t slot = home;
    for (int probe = 0; probe < 8; ++probe, slot = (slot + 1) % m_durationTexts.size()) {
        DurationSlot &d = m_durationTexts[slot];
        if (d.text.isNull()) {
            d.seconds = seconds;
            d.text = SecondsToText(seconds);
            if (d.text.size() > TLimitSummaryRecord::kDurationCapacity)
                d.text.truncate(TLimitSummaryRecord::kDurationCapacity);
            return d.text;
        }
        if (d.seconds == seconds)
            return d.text;
    }
    m_unsharedDuration = SecondsToText(seconds);
    if (m_unsharedDuration.size() > TLimitSummaryRecord::kDurationCapacity)
        m_unsharedDuration.truncate(TLimitSummaryRecord::kDurationCapacity);
    return m_unsharedDuration;
}

void RulesEngine::addSummary(std::int32_t kind, std::int64_t value, TDateTime start, TDateTime end)
{
    if (!m_settings.summaryRows || !m_summary)
        return;
    const QString *const texts = summaryTexts();
    SummaryText name = kTextContinuous;
    SummaryText status = kTextOk;
    switch (kind) {
    case kSummaryContinuous:
        if (m_continuousOver)
            status = kTextTooLong;
        break;
    case kSummaryDaily:
        name = kTextDaily9;
        if (m_extended) {
            name = kTextDaily10;
            status = kTextExtended;
        } else if (m_over9h) {
            name = kTextDaily10;
            status = kTextDailyTooLong;
        }
        break;
    case kSummaryWeekly:
        name = kTextWeekly;
        if (value > Limits::kWeeklyDriving)
            status = kTextWeeklyTooLong;
        break;
    case kSummaryRest:
        if (m_regularRest) {
            name = m_splitRest ? kTextRest39 : kTextRest11;
            status = kTextRestOk;
        } else if (m_reducedRest) {
            name = kTextRest9;
            status = kTextRestReduced;
        } else {
            name = kTextRest;
            status = kTextRestShort;
        }
        break;
    default:
        if (m_regularWeekly) {
            name = kTextWeeklyRest45;
            status = kTextWeeklyOk;
        } else if (m_reducedWeekly) {
            name = kTextWeeklyRest24;
            status = kTextRestReduced;
        } else {
            name = kTextWeeklyRest;
            status = kTextRestShort;
        }
        break;
    }
    m_summary->emplace_back(kind, dateOf(start), start, end, durationText(value), texts[name],
                            texts[status]);
}

inline bool RulesEngine::dayEnded(std::uint8_t crew) const
{
    const std::int64_t window
            = (m_settings.crewWindow && crew == 1) ? Limits::kCrewDayWindow : Limits::kDayWindow;
    // the rounding to whole seconds matters only near the window's end
    const double elapsed = std::fabs(m_segmentEnd - m_dayReference) * 86400.0;
    return m_regularRest || m_reducedRest
           || (elapsed > double(window) - 1.0
               && SecondsBetween(m_segmentEnd, m_dayReference) >= window);
}

void RulesEngine::analyse(const TLimitArray &segments, TViolationList &violations,
                          TSummaryList *summary)
{
    m_violations = &violations;
    m_summary = summary;
    const auto first = std::find_if(segments.begin(), segments.end(),
                                    [](const TLimitSegment &s) { return s.Kind != kSegmentRest; });
    if (first == segments.end())
        return;
    m_dayReference = first->Start;
    m_lastLongRestEnd = first->Start;
    m_longestStart = m_longestEnd = first->Start;
    m_previousLongestStart = m_previousLongestEnd = first->Start;
    m_weekStart
            = mondayOf(m_settings.weekFromFirstActivity ? first->Start : segments.front().Start);
    m_weekEnd = m_weekStart + 7 - kOneSecond;
    if (m_settings.summaryRows && m_summary) {
        // a day of a few segments makes a few rows: room for them up front, growing as usual
        const std::size_t wanted = m_summary->size() + segments.size() / 3;
        if (wanted > m_summary->capacity())
            m_summary->reserve(std::max(wanted, 2 * m_summary->capacity()));
    }

    for (auto it = first; it != segments.end(); ++it) {
        const TLimitSegment &s = *it;
        m_segmentStart = s.Start;
        m_segmentEnd = s.End;
        if (s.Kind == kSegmentDriving) {
            if (m_continuous == 0)
                m_continuousStart = s.Start;
            if (m_daily == 0)
                m_dayDrivingStart = s.Start;
            m_continuous += s.Duration;
            m_daily += s.Duration;
            m_weekly += s.Duration;
            if (m_continuous > Limits::kContinuousDriving)
                m_continuousOver = true;
            if (m_daily > Limits::kDailyDriving)
                m_over9h = true;
        } else if (s.Kind == kSegmentRest) {
            m_currentRest = s.Duration;
            bool qualifying = false;
            if (s.Duration >= Limits::kQualifyingBreak)
                qualifying = true;
            else if (s.Duration >= Limits::kSplitBreakSecond)
                qualifying = std::exchange(m_splitBreak, true);
            else if (s.Duration >= Limits::kSplitBreakFirst)
                m_splitBreak = true;
            if (qualifying) {
                m_breakStart = s.Start;
                if (m_continuous > 0)
                    addSummary(kSummaryContinuous, m_continuous, m_continuousStart, m_breakStart);
                if (m_continuousOver) {
                    addViolation(3, m_continuous, Limits::kContinuousDriving, m_continuousStart);
                    m_continuousOver = false;
                }
                m_continuous = 0;
                m_splitBreak = false;
            }
        }
        if (m_currentRest > m_longest) {
            m_previousLongest = m_longest;
            m_previousLongestStart = m_longestStart;
            m_previousLongestEnd = m_longestEnd;
            m_longest = m_currentRest;
            m_longestStart = m_segmentStart;
            m_longestEnd = m_segmentEnd;
            if (m_longest >= Limits::kRegularDailyRest) {
                m_regularRest = true;
                if (m_longest >= Limits::kRegularWeeklyRest)
                    m_regularWeekly = true;
                else if (m_longest >= Limits::kReducedWeeklyRest)
                    m_reducedWeekly = true;
            } else if (m_longest >= Limits::kReducedDailyRest) {
                if (m_splitRest) {
                    m_regularRest = true;
                } else {
                    m_regularRest = false;
                    m_reducedRest = true;
                }
            } else if (m_longest >= Limits::kSplitDailyRestFirst) {
                m_splitRest = true;
            }
        }
        if (dayEnded(s.Crew))
            m_dayReference = closeDay();
        // the cheap test first: most segments end no week
        if (m_segmentEnd - m_weekStart > 6.99)
            checkWeek(s);
        m_previousSegmentStart = s.Start;
    }
}

TDateTime RulesEngine::closeDay()
{
    std::int64_t excess = 0;
    std::int64_t days = 0;
    bool kept = true;
    // Only the part of the day's longest rest inside the 24-hour window counts, measured from the
    // rest's own end: a rest wholly inside the window is never cut by what follows it, and a
    // longer rest that came before stays the day's rest when the cut leaves less (a rest wholly
    // past the window, possible in a crew's 30 hours, leaves nothing).
    if (!m_reducedWeekly && !m_regularWeekly && m_longest > 0) {
        excess = SecondsBetween(m_longestEnd, m_dayReference) - Limits::kDayWindow;
        if (excess >= 0) {
            m_longest -= excess;
            if (m_longest < m_previousLongest) {
                m_longest = m_previousLongest;
                m_longestStart = m_previousLongestStart;
                m_longestEnd = m_previousLongestEnd;
                kept = false;
            }
        }
    }

    if (m_longest < Limits::kReducedDailyRest) {
        m_reducedRest = false;
        m_regularRest = false;
        addViolation(0, m_longest, Limits::kReducedDailyRest, m_longestStart);
    } else if (m_longest < Limits::kRegularDailyRest) {
        if (!m_splitRest) {
            ++m_reducedRests;
            m_reducedRest = true;
            m_regularRest = false;
            if (m_reducedRests > Limits::kReducedRestsAllowed)
                addViolation(7, m_reducedRests - Limits::kReducedRestsAllowed, -1, m_segmentStart);
        } else {
            m_regularRest = true;
            m_reducedRest = false;
        }
    } else {
        m_regularRest = true;
        days = SecondsBetween(m_lastLongRestEnd, m_segmentStart) / 86400;
        if (m_longest >= Limits::kRegularWeeklyRest) {
            m_regularWeekly = true;
            m_reducedWeekly = false;
        } else if (m_longest >= Limits::kReducedWeeklyRest) {
            m_reducedWeekly = true;
            m_regularWeekly = false;
            m_owed = std::max(m_owed, Limits::kRegularWeeklyRest - m_longest);
        } else {
            m_reducedWeekly = false;
            m_regularWeekly = false;
            if (days > Limits::kDaysWithoutWeeklyRest)
                addViolation(5, m_longest, Limits::kReducedWeeklyRest, m_segmentStart);
        }
        m_lastLongRestEnd = m_segmentEnd;
        if (m_regularWeekly && m_longest - Limits::kRegularWeeklyRest >= m_owed) {
            m_owed = 0;
            m_weeksOwed = 0;
        }
    }

    if (days > Limits::kDaysWithoutWeeklyRest || m_reducedWeekly || m_regularWeekly) {
        addSummary(kSummaryWeeklyRest, m_longest, m_longestStart, m_longestEnd);
        m_reducedWeekly = false;
        m_regularWeekly = false;
        m_reducedRests = 0;
        m_extendedDays = 0;
    } else {
        const TDateTime end
                = (excess > 0 && kept) ? m_longestEnd - excess * kOneSecond : m_longestEnd;
        addSummary(kSummaryRest, m_longest, m_longestStart, end);
    }

    if (m_daily > Limits::kExtendedDailyDriving) {
        addViolation(1, m_daily, Limits::kExtendedDailyDriving, m_previousSegmentStart);
    } else if (m_daily > Limits::kDailyDriving) {
        m_extended = true;
        ++m_extendedDays;
        if (m_extendedDays > Limits::kExtendedDaysAllowed)
            addViolation(6, m_extendedDays - Limits::kExtendedDaysAllowed, -1,
                         m_previousSegmentStart);
    }
    // a day without driving has no driving start of its own: its row starts with the day
    addSummary(kSummaryDaily, m_daily, m_daily > 0 ? m_dayDrivingStart : m_dayReference,
               m_segmentStart);

    m_continuous = 0;
    m_daily = 0;
    m_currentRest = 0;
    // The next day's longest rest starts from nothing at the day's start: a day without any rest
    // then reports its rest of 0 there, never with an earlier day's rest or its times.
    m_longest = 0;
    m_previousLongest = 0;
    m_longestStart = m_longestEnd = m_segmentEnd;
    m_previousLongestStart = m_previousLongestEnd = m_segmentEnd;
    m_splitBreak = false;
    m_over9h = false;
    m_extended = false;
    m_reducedRest = false;
    m_regularRest = false;
    m_splitRest = false;
    m_reducedWeekly = false;
    m_regularWeekly = false;
    return m_segmentEnd;
}

void RulesEngine::checkWeek(const TLimitSegment &segment)
{
    // Every week that has ended closes, in order: after a rest longer than a week the weeks it
    // covered close here too, so that the driving after it counts in its own week.
    while (m_segmentEnd - m_weekStart > 6.99
           && SecondsBetween(m_weekStart, m_segmentEnd) / 86400 >= 7)
        closeWeek(segment);
}

void RulesEngine::closeWeek(const TLimitSegment &segment)
{
    std::int64_t carry = 0;
    if (segment.Kind == kSegmentDriving)
        carry = segment.Start > m_weekEnd ? segment.Duration
                                          : SecondsBetween(m_weekEnd, segment.End);
    m_weekly -= carry;
    if (m_weekly > Limits::kWeeklyDriving)
        addViolation(4, m_weekly, Limits::kWeeklyDriving, m_previousSegmentStart);
    if (m_weekly + m_previousWeek > Limits::kTwoWeekDriving)
        addViolation(9, m_weekly + m_previousWeek, Limits::kTwoWeekDriving, m_previousSegmentStart);
    if (m_owed > 0) {
        ++m_weeksOwed;
        if (m_weeksOwed > Limits::kWeeksOwedAllowed)
            addViolation(10, 0, 0, m_previousSegmentStart);
    } else {
        m_weeksOwed = 0;
    }
    if (m_weekly > 0)
        addSummary(kSummaryWeekly, m_weekly, m_weekStart,
                   static_cast<double>(velmo::dayNumber(m_weekEnd)));
    m_previousWeek = m_weekly;
    m_weekly = carry;
    m_weekStart += 7;
    m_weekEnd += 7;
}
