// The driving and rest rules on driver-card days: the card's changes as activity segments (gaps,
// midnight, missing and repeated days, damaged records), and the rows of the card report.
#include "CardDays.h"
#include "RulesPlan.h"
#include "support/TestSupport.h"
#include "tacho/DDD_CzasPracy.h"

#include <gtest/gtest.h>

namespace {

using namespace rulestest;
using namespace cardtest;
namespace DC = DDD_CzasPracy;

std::vector<std::string> segmentTexts(const TLimitArray &segments)
{
    std::vector<std::string> out;
    for (const TLimitSegment &s : segments) {
        EXPECT_EQ(s.Crew, 0);
        out.push_back(std::to_string(s.Kind) + ";" + timeText(s.Start) + ";" + timeText(s.End) + ";"
                      + std::to_string(s.Duration));
    }
    return out;
}

struct SegmentCase
{
    const char *name;
    std::vector<CardDay> days;
    std::vector<std::string> segments;
};

TEST(CardSegments, FromCardDays)
{
    const std::vector<CardDay> twoDays
            = {{1, 1, {{0, R}, {360, D}, {600, R}}}, {1, 2, {{0, R}, {360, D}, {600, R}}}};
    const std::vector<std::string> twoDaysSegments
            = {"0;01-01 00:00:00;01-01 06:00:00;21600", "3;01-01 06:00:00;01-01 10:00:00;14400",
               "0;01-01 10:00:00;01-02 06:00:00;72000", "3;01-02 06:00:00;01-02 10:00:00;14400",
               "0;01-02 10:00:00;01-03 00:00:00;50400"};
    const std::vector<std::string> oneFullDay
            = {"0;01-01 00:00:00;01-01 06:00:00;21600", "3;01-01 06:00:00;01-01 10:00:00;14400",
               "0;01-01 10:00:00;01-02 00:00:00;50400"};
    const SegmentCase cases[] = {
            {"two whole days join at midnight, their rests become one", twoDays, twoDaysSegments},
            {"days out of date order are sorted", {twoDays[1], twoDays[0]}, twoDaysSegments},
            {"a missing day is a rest of 24 hours merged with the rests around it",
             {{1, 1, {{0, R}, {360, D}, {600, R}}}, {1, 3, {{0, R}, {360, D}, {600, R}}}},
             {"0;01-01 00:00:00;01-01 06:00:00;21600", "3;01-01 06:00:00;01-01 10:00:00;14400",
              "0;01-01 10:00:00;01-03 06:00:00;158400", "3;01-03 06:00:00;01-03 10:00:00;14400",
              "0;01-03 10:00:00;01-04 00:00:00;50400"}},
            {"a missing day before a day that starts driving at midnight",
             {{1, 1, {{0, R}, {360, D}, {600, R}}}, {1, 3, {{0, D}, {120, R}}}},
             {"0;01-01 00:00:00;01-01 06:00:00;21600", "3;01-01 06:00:00;01-01 10:00:00;14400",
              "0;01-01 10:00:00;01-03 00:00:00;136800", "3;01-03 00:00:00;01-03 02:00:00;7200",
              "0;01-03 02:00:00;01-04 00:00:00;79200"}},
            {"the first day holding a change sets the start",
             {{1, 1, {}}, {1, 2, {{360, D}, {600, W}, {660, R}}}},
             {"3;01-02 06:00:00;01-02 10:00:00;14400", "2;01-02 10:00:00;01-02 11:00:00;3600",
              "0;01-02 11:00:00;01-03 00:00:00;46800"}},
            {"no change, no segments", {{1, 1, {}}, {1, 2, {}}}, {}},
            {"no days", {}, {}},
            // the first download was made at 07:00 and holds the driving up to 24:00
            {"a day read from two files: the record with more changes",
             {{1, 1, {{0, R}, {360, D}}}, {1, 1, {{0, R}, {360, D}, {600, R}}}},
             oneFullDay},
            {"a day read from two files, the fuller one first",
             {{1, 1, {{0, R}, {360, D}, {600, R}}}, {1, 1, {{0, R}, {360, D}}}},
             oneFullDay},
            // the driving from 10:00 back to 06:00 has no time: counted it would be 4 h
            {"a change out of order in a damaged day gives no segment",
             {{1, 1, {{0, R}, {600, D}, {360, W}}}},
             {"0;01-01 00:00:00;01-01 10:00:00;36000", "2;01-01 06:00:00;01-02 00:00:00;64800"}},
            {"a withdrawn card without driving is undetermined",
             {{1, 1, {{0, R}, {360, D}, {600, R, true}}}},
             {"0;01-01 00:00:00;01-01 06:00:00;21600", "3;01-01 06:00:00;01-01 10:00:00;14400",
              "4;01-01 10:00:00;01-02 00:00:00;50400"}},
    };
    for (const SegmentCase &c : cases) {
        const Days days(c.days);
        EXPECT_EQ(segmentTexts(DC::BuildSegments(days.list())), c.segments) << c.name;
    }
}

std::vector<std::string> rowTexts(const DC::TDDDViolationList &list)
{
    std::vector<std::string> out;
    for (const TDDDViolationRecord &r : list) {
        EXPECT_TRUE(r.DriverName.isEmpty());
        out.push_back(std::to_string(r.Kind) + ";" + r.Difference.toStdString() + ";"
                      + (r.Time == 0 ? std::string("0") : timeText(r.Time)) + ";"
                      + std::to_string(r.Fine));
    }
    return out;
}

// A working day of 8 h driving: 06:00 to 10:00, a break of 45 minutes, 10:45 to 14:45, work to
// `restFrom` (minutes), then rest to 24:00.
CardDay workDay(int day, int restFrom)
{
    return {1, day, {{0, R}, {360, D}, {600, R}, {645, D}, {885, W}, {restFrom, R}}};
}

struct AnalyseCase
{
    const char *name;
    std::vector<CardDay> days;
    std::vector<std::string> violations;
    std::vector<std::string> summary;
    std::vector<int> summaryKinds;
};

class CardRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.write(QStringLiteral("kary.cfg"),
                                   "0;s;0;0;40;Art. 0\n5;s;0;0;200;Art. 5\n7;s;0;0;50;Art. 7\n"));
    }
    velmo::test::TempProgramFolder m_folder;
};

TEST_F(CardRules, Analyse)
{
    const std::string restShort = "Odpoczynek dzienny;Odpoczynek zbyt krótki;";
    // six days of reduced rests from 21:00 to 06:00, then a day of 4 h driving and 14 h rest
    std::vector<CardDay> reduced;
    for (int d = 1; d <= 6; ++d)
        reduced.push_back(workDay(d, 1260));
    reduced.push_back({1, 7, {{0, R}, {360, D}, {600, R}}});

    const AnalyseCase cases[] = {
            // Day from 01-01 06:00; the rest of 8h50m lies wholly inside its 24 hours and the
            // work after it ends on the window. Cut from the work's end and given a second it
            // would read 8h50m1s.
            {"a day ending on its 24 hours keeps its rest as it is",
             {{1, 1, {{0, R}, {360, D}, {600, R}, {1130, W}}},
              {1, 2, {{0, W}, {360, D}, {480, R}}}},
             {"0;Za krótko o 0h10m0s;01-01 10:00:00;40", "5;Razem;0;40"},
             {restShort + "8h50m0s;01-01 10:00:00;01-01 18:50:00",
              "Odpoczynek dzienny (11h);Odpoczynek w normie;16h0m0s;01-02 08:00:00;01-03 00:00:00"},
             {kSummaryRest}},
            // The driving from 05:00 to 07:00 runs an hour past the window. Cut from the
            // driving's end the rest would lose 59m59s: "Za krótko o 1h9m59s".
            {"a day ending past its 24 hours on driving keeps a rest inside the window",
             {{1, 1, {{0, R}, {360, D}, {600, R}, {1130, W}}},
              {1, 2, {{0, W}, {300, D}, {420, R}}}},
             {"0;Za krótko o 0h10m0s;01-01 10:00:00;40", "5;Razem;0;40"},
             {restShort + "8h50m0s;01-01 10:00:00;01-01 18:50:00",
              "Odpoczynek dzienny (11h);Odpoczynek w normie;17h0m0s;01-02 07:00:00;01-03 00:00:00"},
             {kSummaryRest}},
            // the fourth, fifth and sixth reduced rest since the week began, then a rest of 14 h
            // six days after the last long rest: fines of kind 5 count in the total
            {"reduced rests above three, then no weekly rest",
             reduced,
             {"7;Za duzo o 1;01-04 21:00:00;50", "7;Za duzo o 2;01-05 21:00:00;50",
              "7;Za duzo o 3;01-06 21:00:00;50", "5;Za krótko o 10h0m0s;01-07 10:00:00;200",
              "5;Razem;0;350"},
             {"Odpoczynek tygodniowy;Odpoczynek zbyt krótki;14h0m0s;01-07 10:00:00;01-08 00:00:00",
              "Jazda tygodniowa;W normie;52h0m0s;01-01 00:00:00;01-07 00:00:00"},
             {kSummaryWeeklyRest, kSummaryWeekly}},
            {"no activity: only the total row",
             {{1, 1, {}}, {1, 2, {{0, R}}}},
             {"5;Razem;0;0"},
             {},
             {}},
    };
    for (const AnalyseCase &c : cases) {
        const Days days(c.days);
        DC::TDDDViolationList violations;
        TSummaryList summary;
        DC::Analyse(days.list(), violations, summary);
        EXPECT_EQ(rowTexts(violations), c.violations) << c.name;
        if (c.summaryKinds.empty())
            EXPECT_TRUE(summary.empty()) << c.name;
        else
            EXPECT_EQ(summaryTexts(summary, c.summaryKinds), c.summary) << c.name;
    }
}

} // namespace
