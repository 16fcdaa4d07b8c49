// The driving and rest rules over segment lists: every expected row below is worked out by hand
// from the rules (limits, day and week ends, texts), never copied from a run.
#include "RulesPlan.h"
#include "core/RoboczeDaty.h"
#include "tacho/RulesEngine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace rulestest;
using Texts = std::vector<std::string>;

// One input with all the rows it must give. Violations are always compared in full, so a case
// about weekly rows also proves that no daily or break rule fires on its segments. Summary rows
// can be narrowed to the kinds under test.
struct RulesCase
{
    const char *name;
    TLimitArray segments;
    // A violation reads as kind, difference and time, such as "3;Za długo o 0h0m1s;01-01
    // 06:00:00". The difference is empty for kinds that only count occurrences when the settings
    // write no number. Order matters, since whole vectors are compared.
    Texts violations;
    Texts summary;
    std::vector<int> summaryKinds; // the kinds of summary rows compared; all when empty
};

// Each case gets its own engine, so open periods, owed rest and counters of one case can't leak
// into the next. The settings decide how rows are written as well as which limits apply, so the
// same segments can have different expected texts under events() and cards().
void runCases(const std::vector<RulesCase> &cases, const RulesSettings &settings)
{
    const PenaltyTable noFines;
    for (const RulesCase &c : cases) {
        RulesEngine engine(settings, noFines);
        engine.setDriver(17, QStringLiteral("Kowalski Jan"));
        TViolationList violations;
        TSummaryList summary;
        engine.analyse(c.segments, violations, &summary);
        EXPECT_EQ(violationTexts(violations), c.violations) << c.name;
        EXPECT_EQ(summaryTexts(summary, c.summaryKinds), c.summary) << c.name;
        // The driver set above must reach the rows only when the settings ask for it; otherwise
        // the id stays 0 and the name empty. A description is required either way.
        for (const TViolationRecord &r : violations) {
            EXPECT_EQ(r.DriverId, settings.driverOnRows ? 17 : 0) << c.name;
            EXPECT_EQ(r.DriverName.isEmpty(), !settings.driverOnRows) << c.name;
            EXPECT_FALSE(r.Description.isEmpty()) << c.name;
        }
    }
}

// Lays the pairs end to end from `start`, so each segment begins where the one before it ends and
// a time in an expected row is `start` plus the seconds before it. For {16200, 2700, ...} from
// 06:00 the third segment starts at 11:15:00. The one `crew` value applies to every segment.
TLimitArray segs(TDateTime start, std::initializer_list<std::pair<int, int>> list, int crew = 0)
{
    Plan p(start);
    for (const auto &[kind, seconds] : list)
        p.seg(kind, seconds, crew);
    return p.segments();
}

// This Monday at 06:00 is the origin of most cases. The week rows depend on the weekday: its week
// runs from 01-01 to 01-07, and a day with a full 24-hour cycle starts again at 06:00.
const TDateTime kMon = at(1, 1, 6);

TEST(RulesEngine, ContinuousDrivingAndBreaks)
{
    // These prefixes end where the duration begins; the cases append duration, start and end. The
    // duration counts driving only, while start and end span the breaks inside the period. Two
    // drives of 1 h around 2699 s give 2h0m0s from 06:00:00 to 08:44:59.
    const std::string ok = "Jazda ciagła;W normie;";
    const std::string over = "Jazda ciagła;Jazda zbyt długa;";
    // The limit is 16200 s of driving, and a period is closed by one break of 2700 s or by a first
    // part of at least 900 s followed by one of at least 1800 s. Both parts have their own
    // minimum, so 20 + 20 minutes do not close although 15 + 30 do. A period still open at the end
    // of the list gives no row. In the last case 10000 + 6201 = 16201 s, one second over, since
    // the first part of a split break does not restart the count.
    runCases(
            {
                    {"two periods of 4h30 closed by 45 min",
                     segs(kMon, {{D, 16200}, {R, 2700}, {D, 16200}, {R, 2700}}),
                     {},
                     {ok + "4h30m0s;01-01 06:00:00;01-01 10:30:00",
                      ok + "4h30m0s;01-01 11:15:00;01-01 15:45:00"}},
                    {"a period without a break after it gives no row",
                     segs(kMon, {{D, 16200}, {R, 2700}, {D, 16200}}),
                     {},
                     {ok + "4h30m0s;01-01 06:00:00;01-01 10:30:00"}},
                    {"one second over 4h30",
                     segs(kMon, {{D, 16201}, {R, 2700}}),
                     {"3;Za długo o 0h0m1s;01-01 06:00:00"},
                     {over + "4h30m1s;01-01 06:00:00;01-01 10:30:01"}},
                    {"4h31 before 45 min",
                     segs(kMon, {{D, 16260}, {R, 2700}}),
                     {"3;Za długo o 0h1m0s;01-01 06:00:00"},
                     {over + "4h31m0s;01-01 06:00:00;01-01 10:31:00"}},
                    {"a break of 2699 s closes nothing, the next of 2700 s does",
                     segs(kMon, {{D, 3600}, {R, 2699}, {D, 3600}, {R, 2700}}),
                     {},
                     {ok + "2h0m0s;01-01 06:00:00;01-01 08:44:59"}},
                    {"15 then 30 min close",
                     segs(kMon, {{D, 3600}, {R, 900}, {D, 3600}, {R, 1800}}),
                     {},
                     {ok + "2h0m0s;01-01 06:00:00;01-01 08:15:00"}},
                    {"899 s is no first part",
                     segs(kMon, {{D, 3600}, {R, 899}, {D, 3600}, {R, 1800}}),
                     {},
                     {}},
                    {"1799 s is no second part",
                     segs(kMon, {{D, 3600}, {R, 900}, {D, 3600}, {R, 1799}}),
                     {},
                     {}},
                    {"20 then 35 min close",
                     segs(kMon, {{D, 3600}, {R, 1200}, {D, 3600}, {R, 2100}}),
                     {},
                     {ok + "2h0m0s;01-01 06:00:00;01-01 08:20:00"}},
                    {"20 then 20 min do not",
                     segs(kMon, {{D, 3600}, {R, 1200}, {D, 3600}, {R, 1200}}),
                     {},
                     {}},
                    {"over the limit across a split break",
                     segs(kMon, {{D, 10000}, {R, 900}, {D, 6201}, {R, 1800}}),
                     {"3;Za długo o 0h0m1s;01-01 06:00:00"},
                     {over + "4h30m1s;01-01 06:00:00;01-01 10:45:01"}},
            },
            RulesSettings::events(true));
}

TEST(RulesEngine, DaysTheirDrivingAndRest)
{
    // For one day the rest row comes before the driving row, and the cases that compare both kinds
    // depend on that order.
    const std::vector<int> day = {kSummaryDaily, kSummaryRest};
    // The label in brackets follows the class the rest reached: (11h) from 39600 s, (9h) from
    // 32400 s, and none for a shorter rest.
    const std::string rest11 = "Odpoczynek dzienny (11h);Odpoczynek w normie;";
    const std::string rest9 = "Odpoczynek dzienny (9h);Odpoczynek skrócony;";
    const std::string restShort = "Odpoczynek dzienny;Odpoczynek zbyt krótki;";
    // The limit in the label moves with the driving: up to 32400 s the day is judged against 9 h,
    // and a single second more turns it into an extended day judged against 10 h.
    const std::string drive9 = "Jazda dzienna (9h);W normie;";
    const std::string extended = "Jazda dzienna (10h);Wydlużona;";
    // A day is closed by a sufficient rest or by its window running out: 24 hours from its start,
    // or 30 with a second driver. In the 24-hour case 14400 + 32399 + 39601 s is exactly 86400;
    // one second less leaves the day open and without a row. With a crew 14400 + 32399 + 61201 s
    // is exactly 108000. Only the part of a rest inside the first 24 hours counts, with a crew
    // too: a rest from 20:00 to 08:00 in a day begun at 06:00 counts 10 h.
    runCases(
            {
                    {"9 h of driving and 11 h of rest",
                     Plan(kMon).day(32400).segments(),
                     {},
                     {rest11 + "11h0m0s;01-01 19:00:00;01-02 06:00:00",
                      drive9 + "9h0m0s;01-01 06:00:00;01-01 19:00:00"},
                     day},
                    {"one second over 9 h extends the day",
                     Plan(kMon).day(32401).segments(),
                     {},
                     {extended + "9h0m1s;01-01 06:00:00;01-01 19:00:00"},
                     {kSummaryDaily}},
                    {"10 h is still an extended day",
                     Plan(kMon).day(36000).segments(),
                     {},
                     {extended + "10h0m0s;01-01 06:00:00;01-01 19:00:00"},
                     {kSummaryDaily}},
                    {"one second over 10 h",
                     Plan(kMon).day(36001).segments(),
                     {"1;Za długo o 0h0m1s;01-01 17:30:01"},
                     {"Jazda dzienna (10h);Zbyt dlugi czas jazdy;10h0m1s;01-01 06:00:00;"
                      "01-01 19:00:00"},
                     {kSummaryDaily}},
                    {"the third extended day since the weekly rest",
                     Plan(kMon).days(3, 34200).segments(),
                     {"6;;01-03 17:00:00"},
                     {extended + "9h30m0s;01-01 06:00:00;01-01 19:00:00",
                      extended + "9h30m0s;01-02 06:00:00;01-02 19:00:00",
                      extended + "9h30m0s;01-03 06:00:00;01-03 19:00:00"},
                     {kSummaryDaily}},
                    {"a drive across midnight counts whole in its day",
                     segs(at(1, 1, 22), {{D, 4 * H}, {R, 11 * H}}),
                     {},
                     {drive9 + "4h0m0s;01-01 22:00:00;01-02 02:00:00"},
                     {kSummaryDaily}},
                    {"11 h of rest is regular",
                     segs(kMon, {{D, 4 * H}, {R, 39600}}),
                     {},
                     {rest11 + "11h0m0s;01-01 10:00:00;01-01 21:00:00"},
                     {kSummaryRest}},
                    {"one second less is reduced",
                     segs(kMon, {{D, 4 * H}, {R, 39599}}),
                     {},
                     {rest9 + "10h59m59s;01-01 10:00:00;01-01 20:59:59"},
                     {kSummaryRest}},
                    {"9 h alone is reduced",
                     segs(kMon, {{D, 4 * H}, {R, 32400}}),
                     {},
                     {rest9 + "9h0m0s;01-01 10:00:00;01-01 19:00:00"},
                     {kSummaryRest}},
                    {"one second under 9 h, the day closed by its 24 hours",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 39601}}),
                     {"0;Za krótko o 0h0m1s;01-01 10:00:00"},
                     {restShort + "8h59m59s;01-01 10:00:00;01-01 18:59:59"},
                     {kSummaryRest}},
                    {"one second before the 24 hours the day is still open",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 39600}}),
                     {},
                     {},
                     {kSummaryRest}},
                    {"with a second driver 24 hours do not close the day",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 39601}}, 1),
                     {},
                     {},
                     {kSummaryRest}},
                    {"with a second driver one second before 30 hours",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 61200}}, 1),
                     {},
                     {},
                     {kSummaryRest}},
                    {"with a second driver 30 hours close the day",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 61201}}, 1),
                     {"0;Za krótko o 0h0m1s;01-01 10:00:00"},
                     {restShort + "8h59m59s;01-01 10:00:00;01-01 18:59:59"},
                     {kSummaryRest}},
                    {"3 h then 9 h is a regular split rest",
                     segs(kMon, {{D, 4 * H}, {R, 3 * H}, {D, 2 * H}, {R, 9 * H}}),
                     {},
                     {"Odpoczynek dzienny (3+9h);Odpoczynek w normie;9h0m0s;01-01 15:00:00;"
                      "01-02 00:00:00"},
                     {kSummaryRest}},
                    {"12 h of rest ending 2 h past the 24 hours counts as 10 h",
                     segs(kMon, {{D, 4 * H}, {W, 10 * H}, {R, 12 * H}}),
                     {},
                     {rest9 + "10h0m0s;01-01 20:00:00;01-02 06:00:00"},
                     {kSummaryRest}},
                    {"a longer rest before the cut one stays the day's rest",
                     segs(kMon, {{D, 2 * H}, {R, 32000}, {D, 4 * H}, {W, 11200}, {R, 12 * H}}),
                     {"0;Za krótko o 0h6m40s;01-01 08:00:00"},
                     {restShort + "8h53m20s;01-01 08:00:00;01-01 16:53:20"},
                     {kSummaryRest}},
                    // the second day has no rest at all: its rest of 0 lies at its start, and
                    // neither an earlier day's rest nor its times stand in for it
                    {"a day without rest after a day closed long after its rest",
                     segs(kMon, {{D, 1 * H}, {R, 1 * H}, {W, 30 * H}, {W, 24 * H}}),
                     {"0;Za krótko o 8h0m0s;01-01 07:00:00", "0;Za krótko o 9h0m0s;01-02 14:00:00"},
                     {restShort + "1h0m0s;01-01 07:00:00;01-01 08:00:00",
                      drive9 + "1h0m0s;01-01 06:00:00;01-01 08:00:00",
                      restShort + "0h0m0s;01-02 14:00:00;01-02 14:00:00",
                      drive9 + "0h0m0s;01-02 14:00:00;01-02 14:00:00"},
                     day},
                    {"a crew's rest wholly past the 24 hours leaves none",
                     segs(kMon, {{D, 4 * H}, {W, 21 * H}, {R, 11 * H}}, 1),
                     {"0;Za krótko o 9h0m0s;01-01 06:00:00"},
                     {restShort + "0h0m0s;01-01 06:00:00;01-01 06:00:00"},
                     {kSummaryRest}},
            },
            RulesSettings::events(true));
}

// Each of the first six days takes 13 h up to its rest and 10 h of rest, 23 h in all, so each one
// starts an hour earlier than the last. The seventh starts on 01-07 at 00:00 and its 11 h of rest
// begin at 13:00. Three reduced daily rests are allowed, so the fourth, fifth and sixth break the
// rule.
TLimitArray reducedRestsThenLong()
{
    return Plan(kMon).days(6, 6 * H, 10 * H).day(6 * H).segments();
}

// A reduced weekly rest of 30 h (15 h owed) on Monday, then days of 6 h driving; `rest` is the
// weekly rest of the second Monday (none when 0).
TLimitArray owedRest(int rest)
{
    Plan p(kMon);
    // This day reaches its rest at 19:00, so the 30 h end on 01-03 at 01:00 and every later day of
    // 24 hours starts at 01:00 instead of 06:00.
    p.day(6 * H, 30 * H);
    if (rest == 0)
        return p.days(26, 6 * H).segments();
    // Five days from 01-03 01:00 lead to Monday 01-08, whose rest starts at 14:00; 60 h end on
    // 01-11 at 02:00. The 18 days after it carry the list past 01-28, where a debt still open is
    // reported. Fewer days would let the unpaid case pass without its violation.
    return p.days(5, 6 * H).day(6 * H, rest).days(18, 6 * H).segments();
}

TEST(RulesEngine, WeeklyRests)
{
    // Both kinds are compared, because a rest one second under 24 h changes from a weekly row into
    // a daily one and must not show up as both.
    const std::vector<int> rests = {kSummaryRest, kSummaryWeeklyRest};
    const std::string reduced = "Odpoczynek tygodniowy 24h;Odpoczynek skrócony;";
    Texts sixReduced;
    // Start and end of the six rests of 10 h. Both move back by one hour a day, following the
    // 23-hour days of reducedRestsThenLong().
    const char *const spans[][2]
            = {{"01-01 19:00:00", "01-02 05:00:00"}, {"01-02 18:00:00", "01-03 04:00:00"},
               {"01-03 17:00:00", "01-04 03:00:00"}, {"01-04 16:00:00", "01-05 02:00:00"},
               {"01-05 15:00:00", "01-06 01:00:00"}, {"01-06 14:00:00", "01-07 00:00:00"}};
    for (const auto &s : spans)
        sixReduced.push_back(std::string("Odpoczynek dzienny (9h);Odpoczynek skrócony;10h0m0s;")
                             + s[0] + ";" + s[1]);
    // The seventh rest would be a regular daily one with its 11 h, but here it is judged as a
    // weekly rest: 24 - 11 = 13 h too short, with a weekly row in place of a daily one.
    Texts afterSix = sixReduced;
    afterSix.push_back("Odpoczynek tygodniowy;Odpoczynek zbyt krótki;11h0m0s;01-07 13:00:00;"
                       "01-08 00:00:00");
    // Under 24 h a rest is daily, from 24 h a reduced weekly one, from 45 h a regular one. A
    // weekly rest counts at full length, while a daily one is cut by the window: 86399 s from
    // 10:00 count only up to 06:00, which is 20 h. A reduced weekly rest leaves a debt, here 45 -
    // 30 = 15 h, and it is repaid only on top of a full 45 h. Hence 60 h clear it and 59h59m59s do
    // not, although that rest is in order by itself.
    runCases(
            {
                    // only its part inside the day's 24 hours counts
                    {"one second under 24 h is a daily rest",
                     segs(kMon, {{D, 4 * H}, {R, 86399}}),
                     {},
                     {"Odpoczynek dzienny (11h);Odpoczynek w normie;20h0m0s;01-01 10:00:00;"
                      "01-02 06:00:00"},
                     rests},
                    {"24 h is a reduced weekly rest",
                     segs(kMon, {{D, 4 * H}, {R, 86400}}),
                     {},
                     {reduced + "24h0m0s;01-01 10:00:00;01-02 10:00:00"},
                     rests},
                    {"30 h is a reduced weekly rest",
                     segs(kMon, {{D, 4 * H}, {R, 30 * H}}),
                     {},
                     {reduced + "30h0m0s;01-01 10:00:00;01-02 16:00:00"},
                     rests},
                    {"one second under 45 h is still reduced",
                     segs(kMon, {{D, 4 * H}, {R, 161999}}),
                     {},
                     {reduced + "44h59m59s;01-01 10:00:00;01-03 06:59:59"},
                     rests},
                    {"45 h is a regular weekly rest",
                     segs(kMon, {{D, 4 * H}, {R, 162000}}),
                     {},
                     {"Odpoczynek tygodniowy 45h;w normie;45h0m0s;01-01 10:00:00;01-03 07:00:00"},
                     rests},
                    {"the fourth reduced daily rest, then 11 h after six days",
                     reducedRestsThenLong(),
                     {"7;;01-04 16:00:00", "7;;01-05 15:00:00", "7;;01-06 14:00:00",
                      "5;Za krótko o 13h0m0s;01-07 13:00:00"},
                     afterSix,
                     rests},
                    {"15 h owed over four week closings",
                     owedRest(0),
                     {"10;;01-28 07:45:00"},
                     {reduced + "30h0m0s;01-01 19:00:00;01-03 01:00:00"},
                     {kSummaryWeeklyRest}},
                    {"45 h + 15 h pays the rest owed back",
                     owedRest(60 * H),
                     {},
                     {reduced + "30h0m0s;01-01 19:00:00;01-03 01:00:00",
                      "Odpoczynek tygodniowy 45h;w normie;60h0m0s;01-08 14:00:00;01-11 02:00:00"},
                     {kSummaryWeeklyRest}},
                    {"one second less does not",
                     owedRest(60 * H - 1),
                     {"10;;01-28 08:44:59"},
                     {reduced + "30h0m0s;01-01 19:00:00;01-03 01:00:00",
                      "Odpoczynek tygodniowy 45h;w normie;59h59m59s;01-08 14:00:00;"
                      "01-11 01:59:59"},
                     {kSummaryWeeklyRest}},
            },
            RulesSettings::events(true));
}

// Six days of 9 h (Monday to Saturday), then Sunday's driving and its rest up to Monday 06:00.
TLimitArray weekOf(int sundayDriving)
{
    // The six days give 54 h, so `sundayDriving` decides the week: 2 h reach the limit of 56 h and
    // 3 h exceed it by one. It is a single drive, so a value above 4h30 would add a violation for
    // continuous driving.
    return Plan(kMon)
            .days(6, 9 * H)
            .seg(D, sundayDriving)
            .seg(R, 24 * H - sundayDriving)
            .segments();
}

TLimitArray twoWeeks(int extra)
{
    // Five days of 9 h in each week make 45 + 45 = 90 h, the limit for two weeks, and either week
    // alone stays far below 56 h. The days without driving keep the second week on its Monday.
    // `extra` lengthens the last driving day only, so at 1 s there is a single extended day and no
    // violation for a third one.
    return Plan(kMon)
            .days(5, 9 * H)
            .days(2, 0)
            .days(4, 9 * H)
            .day(9 * H + extra)
            .days(2, 0)
            .segments();
}

TLimitArray acrossSunday()
{
    // Six days bring the plan to Sunday 06:00; 6 h and 10 h more put the 4 h drive at 22:00. Up to
    // 23:59:59 it adds 1h59m59s to the 36 h of the first week. The other 2h0m1s and the later hour
    // make 3h0m1s in the second, which the seven days of rest then close.
    return Plan(kMon)
            .days(6, 6 * H)
            .seg(W, 6 * H)
            .seg(R, 10 * H)
            .seg(D, 4 * H)
            .seg(R, 11 * H)
            .seg(D, 1 * H)
            .seg(R, 7 * 24 * H)
            .segments();
}

// Four days, Friday's rest up to the Monday two weeks and three days later, then a week.
TLimitArray holiday()
{
    // The Friday rest starts at 19:00 on 01-05 and its 395 h end on 01-22 at 06:00, so two whole
    // calendar weeks lie inside one segment.
    return Plan(kMon).days(4, 6 * H).day(6 * H, 16 * 24 * H + 11 * H).days(7, 6 * H).segments();
}

TEST(RulesEngine, Weeks)
{
    // Daily and rest rows are left out of the comparison, but an unexpected violation of any kind
    // still fails the case.
    const std::vector<int> weeks = {kSummaryWeekly};
    const std::string ok = "Jazda tygodniowa;W normie;";
    const std::string over = "Jazda tygodniowa;Jazda zdbyt długa;";
    // A week row ends at 00:00 of its Sunday, which names the last day and is not the moment the
    // week closes. Driving later on that Sunday still belongs to it.
    const std::string week1 = ";01-01 00:00:00;01-07 00:00:00";
    const std::string week2 = ";01-08 00:00:00;01-14 00:00:00";
    // A week gives its row only once the segments reach the next Monday 00:00: 2 h + 597600 s are
    // exactly 7 days and close it, and one second less gives no row. The week is found from the
    // first activity, so a rest on the Sunday before it creates no row for that earlier week.
    // Weeks without driving give none either, as the gap from 01-08 to 01-21 shows. The limit for
    // two weeks adds neighbouring weeks: 45h0m0s + 45h0m1s is one second over 90 h.
    runCases(
            {
                    {"57 h in a week",
                     weekOf(3 * H),
                     {"4;Za długo o 1h0m0s;01-07 06:00:00"},
                     {over + "57h0m0s" + week1},
                     weeks},
                    {"one second over 56 h",
                     weekOf(2 * H + 1),
                     {"4;Za długo o 0h0m1s;01-07 06:00:00"},
                     {over + "56h0m1s" + week1},
                     weeks},
                    {"56 h", weekOf(2 * H), {}, {ok + "56h0m0s" + week1}, weeks},
                    {"one second over 90 h in two weeks",
                     twoWeeks(1),
                     {"9;Za długo o 0h0m1s;01-14 06:00:00"},
                     {ok + "45h0m0s" + week1, ok + "45h0m1s" + week2},
                     weeks},
                    {"90 h in two weeks",
                     twoWeeks(0),
                     {},
                     {ok + "45h0m0s" + week1, ok + "45h0m0s" + week2},
                     weeks},
                    {"a drive across Sunday 23:59:59 counts after it in the next week",
                     acrossSunday(),
                     {},
                     {ok + "37h59m59s" + week1, ok + "3h0m1s" + week2},
                     weeks},
                    {"a Sunday belongs to the week of the Monday before it",
                     segs(at(1, 7, 20), {{D, 2 * H}, {R, 11 * H}}),
                     {},
                     {ok + "2h0m0s" + week1},
                     weeks},
                    {"a Monday 00:00 starts its week, closed 7 days later",
                     segs(at(1, 8, 0), {{D, 2 * H}, {R, 597600}}),
                     {},
                     {ok + "2h0m0s" + week2},
                     weeks},
                    {"one second before the 7 days the week is open",
                     segs(at(1, 8, 0), {{D, 2 * H}, {R, 597599}}),
                     {},
                     {},
                     weeks},
                    {"a rest on the Sunday before the first activity",
                     segs(at(1, 7, 20), {{R, 10 * H}, {D, 2 * H}, {R, 7 * 24 * H}}),
                     {},
                     {ok + "2h0m0s" + week2},
                     weeks},
                    // One rest over two weeks: a walk that closed one week per segment would put
                    // the first 4 h of the week of 01-22 under the week of 01-15 and report that
                    // week with 38 h; every ended week closes at the rest, so the weeks between
                    // are empty and the week after it has its own 42 h.
                    {"the weeks after a holiday",
                     holiday(),
                     {},
                     {ok + "30h0m0s" + week1, ok + "42h0m0s;01-22 00:00:00;01-28 00:00:00"},
                     weeks},
            },
            RulesSettings::events(true));
}

// The card report's settings on the same engine. The three cuts of a day's longest rest follow
// the rest's own end; each case says what a cut measured from the day's last segment would give.
TEST(RulesEngine, CardSettings)
{
    const std::string restShort = "Odpoczynek dzienny;Odpoczynek zbyt krótki;";
    // Against the event settings, a second driver does not widen the window to 30 hours, kinds
    // that count occurrences write how many are above the allowed number, and a difference of 0 is
    // written out. In the first case the drive after the rest runs from 23 h to 25 h of the day,
    // and the rest must keep its 32000 s, 400 s short of 9 h. The kind -1 matches no summary row,
    // so that case compares violations only.
    runCases(
            {
                    // cut from the day's last segment: "Za krótko o 1h6m39s", 7h53m21s
                    {"a rest inside the 24 hours is not cut by the driving after the window",
                     segs(kMon, {{D, 4 * H}, {R, 32000}, {W, 36400}, {D, 2 * H}}),
                     {"0;Za krótko o 0h6m40s;01-01 10:00:00"},
                     {restShort + "8h53m20s;01-01 10:00:00;01-01 18:53:20"},
                     {kSummaryRest}},
                    // a second added outside the window: 9h0m0s, " (3+9h)" and no violation
                    {"a rest ending on the 24 hours gains no second",
                     segs(kMon, {{D, 4 * H}, {W, 39601}, {R, 32399}}),
                     {"0;Za krótko o 0h0m1s;01-01 21:00:01"},
                     {restShort + "8h59m59s;01-01 21:00:01;01-02 06:00:00"},
                     {kSummaryRest}},
                    // without the previous longest rest: 6h0m1s from 00:00,
                    // "Za krótko o 2h59m59s"
                    {"the longer rest before a cut one stays the day's rest",
                     segs(kMon, {{D, 2 * H}, {R, 32000}, {D, 4 * H}, {W, 11200}, {R, 12 * H}}),
                     {"0;Za krótko o 0h6m40s;01-01 08:00:00"},
                     {restShort + "8h53m20s;01-01 08:00:00;01-01 16:53:20"},
                     {kSummaryRest}},
                    {"no 30-hour window",
                     segs(kMon, {{D, 4 * H}, {R, 32399}, {W, 39601}}, 1),
                     {"0;Za krótko o 0h0m1s;01-01 10:00:00"},
                     {restShort + "8h59m59s;01-01 10:00:00;01-01 18:59:59"},
                     {kSummaryRest}},
                    {"counts above the allowed number",
                     reducedRestsThenLong(),
                     {"7;Za duzo o 1;01-04 16:00:00", "7;Za duzo o 2;01-05 15:00:00",
                      "7;Za duzo o 3;01-06 14:00:00", "5;Za krótko o 13h0m0s;01-07 13:00:00"},
                     {"Odpoczynek tygodniowy;Odpoczynek zbyt krótki;11h0m0s;01-07 13:00:00;"
                      "01-08 00:00:00"},
                     {kSummaryWeeklyRest}},
                    {"a difference of 0 is written",
                     owedRest(0),
                     {"10;Za długo o 0h0m0s;01-28 07:45:00"},
                     {},
                     {-1}},
                    {"the week of the first activity",
                     segs(at(1, 7, 20), {{R, 10 * H}, {D, 2 * H}, {R, 7 * 24 * H}}),
                     {},
                     {"Jazda tygodniowa;W normie;2h0m0s;01-08 00:00:00;01-14 00:00:00"},
                     {kSummaryWeekly}},
            },
            RulesSettings::cards());
}

TEST(RulesEngine, NothingWithoutActivity)
{
    const PenaltyTable fines;
    // A list that is empty or holds only rests has no first activity from which a day or week
    // could start. Even 40 h or 50 h, long enough for a weekly rest, must give no row. The braced
    // list lives until the loop ends, so the reference to its elements stays valid.
    for (const TLimitArray &segments :
         {TLimitArray{}, segs(kMon, {{R, 40 * H}}), segs(kMon, {{R, 2 * H}, {R, 50 * H}})}) {
        RulesEngine engine(RulesSettings::events(true), fines);
        TViolationList violations;
        TSummaryList summary;
        engine.analyse(segments, violations, &summary);
        EXPECT_TRUE(violations.empty());
        EXPECT_TRUE(summary.empty());
    }
}

TEST(RulesEngine, NoSummaryRowsWhenSwitchedOff)
{
    const PenaltyTable fines;
    // The summary list is passed on purpose: the setting alone has to keep it empty, and the
    // violation must still be found.
    RulesEngine engine(RulesSettings::events(false), fines);
    TViolationList violations;
    TSummaryList summary;
    engine.analyse(segs(kMon, {{D, 16260}, {R, 2700}}), violations, &summary);
    EXPECT_EQ(violationTexts(violations), Texts{"3;Za długo o 0h1m0s;01-01 06:00:00"});
    EXPECT_TRUE(summary.empty());
}

TEST(RulesEngine, FinesOfTheRowsAndTheTotal)
{
    PenaltyTable fines;
    // A rule of type x charges for each started step, here of 30 minutes, so 1 minute over already
    // costs 100.
    ASSERT_TRUE(fines.addRule("3;x;0;30;100;Art. 12 ust. 1 pkt 3 lit. a"));
    // A flat rule applies from its number of minutes, here 1, and adds to the other rules of the
    // same kind: 100 + 50 = 150. The text of the row comes from the first rule, not from this one.
    ASSERT_TRUE(fines.addRule("3;s;1;0;50;drugi"));
    ASSERT_TRUE(fines.addRule("7;s;0;0;20;Art. 7"));
    // This rule starts at 1 minute and must not match a kind priced with an excess of 0; if it
    // did, the fine below would be 1020.
    ASSERT_TRUE(fines.addRule("7;s;1;0;1000;nie"));
    RulesEngine engine(RulesSettings::events(true), fines);
    TViolationList violations;
    TSummaryList summary;
    // 4h31 twice: 1 minute over, 100 for the started step and 50 from the flat rule's minute
    engine.analyse(segs(kMon, {{D, 16260}, {R, 2700}, {D, 16260}, {R, 2700}}), violations,
                   &summary);
    ASSERT_EQ(violations.size(), 2u);
    for (const TViolationRecord &r : violations) {
        EXPECT_EQ(r.Fine, 150);
        EXPECT_EQ(r.FineText, QStringLiteral("Art. 12 ust. 1 p")); // cut to 16 characters
    }

    TViolationList seven;
    RulesEngine again(RulesSettings::events(true), fines);
    // The summary pointer may be null when only violations are wanted. The four rows are three of
    // kind 7 and one of kind 5.
    again.analyse(reducedRestsThenLong(), seven, nullptr);
    // the kind without a limit prices an excess of 0: only the flat rule from 0 minutes
    ASSERT_EQ(seven.size(), 4u);
    EXPECT_EQ(seven[0].Fine, 20);
    EXPECT_EQ(seven[0].FineText, QStringLiteral("Art. 7"));

    // The two rows of 150 give 300. If the second call counted the first total, it would come to
    // 600.
    AddTotalRow(violations);
    AddTotalRow(violations); // a second total over the same list counts no earlier total
    for (const TViolationRecord *total : {&violations[2], &violations[3]}) {
        // Kind 5 is also the kind of a weekly rest that is too short, so the kind alone does not
        // tell a total from a violation; isTotalRow() does.
        EXPECT_EQ(total->Kind, 5);
        EXPECT_EQ(total->Fine, 300);
        EXPECT_EQ(total->Difference, QStringLiteral("Razem"));
        EXPECT_TRUE(total->isTotalRow());
        EXPECT_EQ(total->Time, 0);
        EXPECT_EQ(total->DriverId, 0);
    }
}

TEST(RulesEngine, RowDatesNearMidnight)
{
    // The date of a row is the date part of its start, the time rounded to whole milliseconds
    // first: a start less than half a millisecond before midnight is on the next day.
    const TDateTime midnight = at(1, 2, 0);
    const double ms = 1.0 / 86400000.0;
    // Exactly -0.5 is left out, because there the rounding of x itself as a double would decide
    // the day. The offsets -0.6 and -0.4 enclose that border from both sides.
    for (const double offset : {-3.0, -2.5, -2.0, -1.5, -1.0, -0.6, -0.4, 0.0, 0.4, 1.0, 2.5}) {
        const TDateTime x = midnight + offset * ms;
        // a drive on the day before (its row dates the day), a break, then a drive from x
        const TLimitArray segments = {
                {D, at(1, 1, 20), at(1, 1, 21), 3600, 0},
                {R, at(1, 1, 21), x, 3 * H, 0},
                {D, x, x + 3600 / 86400.0, 3600, 0},
                {R, x + 3600 / 86400.0, x + 6300 / 86400.0, 45 * M, 0},
        };
        const PenaltyTable fines;
        RulesEngine engine(RulesSettings::events(true), fines);
        TViolationList violations;
        TSummaryList summary;
        engine.analyse(segments, violations, &summary);
        ASSERT_GE(summary.size(), 2u) << offset;
        EXPECT_EQ(summary[0].Date, at(1, 1, 0)) << offset;
        // The start keeps its exact value; only the date is taken from the rounded time. At -0.4
        // ms the row therefore starts on 1 January but is dated 2 January, while at -0.6 ms both
        // are on the 1st.
        EXPECT_EQ(summary[1].Start, x) << offset;
        EXPECT_EQ(summary[1].Date, offset < -0.5 ? at(1, 1, 0) : midnight) << offset;
        for (const TLimitSummaryRecord &r : summary)
            EXPECT_EQ(r.Date, double(velmo::dayNumber(r.Start))) << offset;
    }
}

TEST(RulesEngine, SecondsAsText)
{
    // Hours are not folded into days, so 324000 s read 90h, and a negative span has one sign in
    // front of the whole text. The smallest value has a magnitude one above the largest, hence 8 s
    // against 7 s; negating it as a signed 64-bit number would overflow.
    const std::pair<std::int64_t, const char *> cases[]
            = {{0, "0h0m0s"},
               {16200, "4h30m0s"},
               {59, "0h0m59s"},
               {3601, "1h0m1s"},
               {324000, "90h0m0s"},
               {-61, "-0h1m1s"},
               // the longest texts
               {std::numeric_limits<std::int64_t>::max(), "2562047788015215h30m7s"},
               {std::numeric_limits<std::int64_t>::min(), "-2562047788015215h30m8s"}};
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(SecondsToText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(RulesEngine, SecondsBetweenExactMinutes)
{
    // many exact minutes are a hair under their value as days; the span still counts them whole
    for (int m = 0; m < 24 * 60; ++m) {
        // The same minute is reached in two ways, by adding a fraction of a day and by building it
        // from hour and minute. The results can differ in their last bits. Plain truncation could
        // then lose a second, and the distance between the two must still be 0.
        const TDateTime a = at(1, 1, 0) + m / 1440.0;
        const TDateTime b = at(1, 1, m / 60, m % 60);
        ASSERT_EQ(SecondsBetween(at(1, 1, 0), b), std::int64_t(m) * 60) << m;
        ASSERT_EQ(SecondsBetween(b, a), 0) << m;
    }
    // The order of the arguments does not matter: from the later day to the earlier one the span
    // is still positive.
    EXPECT_EQ(SecondsBetween(at(1, 2, 0), at(1, 1, 0)), 86400);
    // the seconds of the shared span routine, for spans of every size
    for (double span = 1e-9; span < 4000; span = span * 1.37 + 1e-7)
        ASSERT_EQ(SecondsBetween(at(1, 1, 0), at(1, 1, 0) + span),
                  Robocze::RoznicaSekund(false, at(1, 1, 0) + span - at(1, 1, 0)))
                << span;
}

} // namespace
