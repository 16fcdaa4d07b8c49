// The same days of one driver, once as per-minute device events and once as driver-card days,
// give the same rows: the two front ends differ only in their texts and in the one second by
// which the events' last rest (to 23:59:59) falls short of the card's day end (24:00).
#include "CardDays.h"
#include "RulesPlan.h"
#include "support/TestSupport.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"
#include "tacho/DDD_CzasPracy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

using namespace rulestest;
using namespace cardtest;
namespace AK = AnalizaCzasPracyKierowcy;

constexpr std::int32_t kDriver = 501;

struct Step
{
    int type;
    int minutes;
};

// A driver's activity from 06:00 of a January day on, minute by minute; the last step runs on to
// the end of its day.
class Activity
{
public:
    Activity(int firstDay, const std::vector<Step> &steps)
        : m_firstDay(firstDay)
    {
        int minute = 6 * 60;
        for (const Step &s : steps) {
            for (int i = 0; i < s.minutes; ++i)
                m_minutes[minute + i] = s.type;
            minute += s.minutes;
        }
        const int dayEnd = (minute + 1439) / 1440 * 1440;
        for (; minute < dayEnd; ++minute)
            m_minutes[minute] = steps.back().type;
    }

    AK::ListaZdarzen events() const
    {
        AK::ListaZdarzen out;
        for (const auto &[minute, type] : m_minutes) {
            TRekZdarzenie r;
            r.UstawSN(1234);
            r.UstawCzas(at(1, m_firstDay, 0) + minute / 1440.0);
            r.UstawId(1, kDriver);
            r.UstawIdSpecjalny(std::int32_t((1u << 24) | (std::uint32_t(type) << 16)));
            out.push_back(r);
        }
        return out;
    }

    // Every day holds the activity going on at 00:00 and then its changes; the first day starts
    // with the first activity.
    std::vector<CardDay> cardDays() const
    {
        std::map<int, CardDay> days;
        int previous = -1;
        for (const auto &[minute, type] : m_minutes) {
            const int day = minute / 1440, inDay = minute % 1440;
            if (type == previous && inDay != 0)
                continue;
            auto &d = days.try_emplace(day, CardDay{1, m_firstDay + day, {}}).first->second;
            d.changes.push_back({inDay, type});
            previous = type;
        }
        std::vector<CardDay> out;
        for (const auto &entry : days)
            out.push_back(entry.second);
        return out;
    }

private:
    int m_firstDay;
    std::map<int, int> m_minutes; // minutes after 00:00 of the first day: activity
};

std::int64_t textSeconds(const QString &text)
{
    int h = 0, m = 0, s = 0;
    std::sscanf(text.toLatin1().constData(), "%dh%dm%ds", &h, &m, &s);
    return std::int64_t(h) * 3600 + m * 60 + s;
}

// whole seconds apart, as the rows count them
bool within(TDateTime a, TDateTime b, std::int64_t seconds)
{
    return std::llround(std::fabs(a - b) * 86400.0) <= seconds;
}

struct DifferentialCase
{
    const char *name;
    int firstDay;
    std::vector<Step> steps;
    std::vector<int> kinds; // the violation kinds expected, total row left out
};

class RulesDifferential : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.write(QStringLiteral("kary.cfg"),
                                   "0;s;0;0;30;c\n1;s;0;0;10;a\n3;x;0;15;20;b\n4;s;0;0;40;d\n"
                                   "6;s;0;0;5;e\n"));
    }
    velmo::test::TempProgramFolder m_folder;
};

TEST_F(RulesDifferential, EventsAndCardDaysAgree)
{
    // a working day of 9h30 driving from 06:00, ended by work at 18:00
    const std::vector<Step> longDay
            = {{D, 240}, {R, 45}, {D, 240}, {R, 45}, {D, 90}, {W, 60}, {R, 720}};
    std::vector<Step> week;
    for (int d = 0; d < 5; ++d)
        week.insert(week.end(), longDay.begin(), longDay.end());
    // Saturday: a reduced weekly rest to Sunday 22:00, driving over the week's end, then a day
    // of 4 h from Monday 12:00 and one from Tuesday 06:00
    week.insert(week.end(), longDay.begin(), longDay.end() - 1);
    week.insert(week.end(), {{R, 28 * 60},
                             {D, 180},
                             {R, 660},
                             {D, 240},
                             {W, 60},
                             {R, 13 * 60},
                             {D, 240},
                             {W, 60},
                             {R, 60}});

    const DifferentialCase cases[] = {
            {"continuous driving of 4h45m",
             1,
             {{D, 285}, {R, 45}, {D, 180}, {W, 60}, {R, 870}, {D, 240}, {W, 60}, {R, 60}},
             {3}},
            {"daily driving of 10h30m",
             1,
             {{D, 240},
              {R, 45},
              {D, 240},
              {R, 45},
              {D, 150},
              {W, 30},
              {R, 690},
              {D, 240},
              {W, 60},
              {R, 60}},
             {1}},
            // the driving after the rest ends the day past its 24 hours and counts in it: 12 h
            {"a daily rest of 8 h ended by driving past the day's 24 hours",
             1,
             {{D, 240}, {R, 45}, {D, 240}, {W, 315}, {R, 480}, {D, 240}, {W, 60}, {R, 60}},
             {0, 1}},
            {"a week of 58h59m59s driving and extended days", 1, week, {6, 6, 6, 4}},
    };
    for (const DifferentialCase &c : cases) {
        const Activity activity(c.firstDay, c.steps);
        AK::ListaZdarzen events = activity.events();
        TViolationList eventRows;
        TSummaryList eventSummary;
        AK::AnalyseDriver(events, true, kDriver, eventRows, eventSummary);

        const Days days(activity.cardDays());
        DDD_CzasPracy::TDDDViolationList cardRows;
        TSummaryList cardSummary;
        DDD_CzasPracy::Analyse(days.list(), cardRows, cardSummary);

        std::vector<int> kinds;
        for (const TDDDViolationRecord &r : cardRows)
            if (!r.Description.isEmpty())
                kinds.push_back(r.Kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;

        ASSERT_EQ(cardRows.size(), eventRows.size()) << c.name;
        for (std::size_t i = 0; i < cardRows.size(); ++i) {
            const TDDDViolationRecord &card = cardRows[i];
            const TViolationRecord &event = eventRows[i];
            EXPECT_EQ(card.Kind, event.Kind) << c.name << " row " << i;
            EXPECT_TRUE(within(card.Time, event.Time, 0))
                    << c.name << " row " << i << ": " << timeText(card.Time) << " "
                    << timeText(event.Time);
            EXPECT_EQ(card.Description, event.Description) << c.name << " row " << i;
            EXPECT_EQ(card.Fine, event.Fine) << c.name << " row " << i;
            EXPECT_EQ(card.FineText, event.FineText) << c.name << " row " << i;
            // the texts differ only where the card report writes what the event report leaves out
            if (card.Kind != 6 && card.Kind != 7 && card.Kind != 10) {
                EXPECT_EQ(card.Difference, event.Difference) << c.name << " row " << i;
            }
        }

        ASSERT_EQ(cardSummary.size(), eventSummary.size()) << c.name;
        for (std::size_t i = 0; i < cardSummary.size(); ++i) {
            const TLimitSummaryRecord &card = cardSummary[i];
            const TLimitSummaryRecord &event = eventSummary[i];
            const std::string where = std::string(c.name) + " row " + std::to_string(i) + ": "
                                      + card.Name.toStdString() + " "
                                      + card.DurationText.toStdString() + " " + timeText(card.Start)
                                      + " " + timeText(card.End) + " / "
                                      + event.DurationText.toStdString() + " "
                                      + timeText(event.Start) + " " + timeText(event.End);
            EXPECT_EQ(card.Kind, event.Kind) << where;
            EXPECT_EQ(card.Name, event.Name) << where;
            EXPECT_EQ(card.Status, event.Status) << where;
            EXPECT_EQ(card.Date, event.Date) << where;
            EXPECT_TRUE(within(card.Start, event.Start, 1)) << where;
            EXPECT_TRUE(within(card.End, event.End, 1)) << where;
            EXPECT_LE(std::abs(textSeconds(card.DurationText) - textSeconds(event.DurationText)), 1)
                    << where;
        }
    }
}

} // namespace
