// Device events to activity segments: the driver's slot of the tachograph state word, rest points,
// the open activity, the rest to the end of the last day, and the merge.
#include "RulesPlan.h"
#include "tacho/AnalizaCzasPracyKierowcy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace rulestest;
namespace AK = AnalizaCzasPracyKierowcy;

// Builds event lists by hand and compares the activity segments made from them, written as short
// texts. Each list goes through BuildSegments, which sorts the events in place, writes an activity
// code into them, opens and closes segments at changes of activity and adds a rest up to 23:59:59
// of the last day. The two driver ids decide which half of the state word counts, and the helpers
// put the opposite activity in the other half. Other cases test the state decoding, the sort order
// with damaged times, and the merge on its own.
constexpr std::int32_t kDriver = 501, kOther = 777;
constexpr int kNone = 6; // a 3-bit value of no activity
// Not a value for the word itself: events() writes 0 in its place and clears the validity bit.
constexpr int kInvalid = -1;

// Bit 24 marks the word valid, bits 16 to 18 hold slot 1 and bits 19 to 21 slot 2. So stateWord(3,
// 0) is 0x01030000 and stateWord(0, 3) is 0x01180000.
std::uint32_t stateWord(int slot1, int slot2)
{
    return (1u << 24) | (std::uint32_t(slot1) << 16) | (std::uint32_t(slot2) << 19);
}

struct Ev
{
    int h, m, s;
    int activity; // the analysed driver's 3-bit value; kInvalid: bit 24 clear
    // Puts the analysed driver in slot 2 behind kOther in slot 1; crew is not read then, as the
    // first driver already makes a crew.
    bool secondSlot = false;
    bool crew = false;
    // An ordinary vehicle by default; kPunktOdpoczynku here makes the event a rest point, which
    // gives a rest even when its state word says driving.
    std::int32_t sn = 1234;
};

AK::ListaZdarzen events(const std::vector<Ev> &list)
{
    AK::ListaZdarzen out;
    for (const Ev &e : list) {
        TRekZdarzenie r;
        r.UstawSN(e.sn);
        r.UstawCzas(at(1, 1, e.h, e.m, e.s));
        const int a = e.activity == kInvalid ? 0 : e.activity;
        // the other slot holds the opposite activity, so that a wrong slot shows
        const int other = a == 3 ? 0 : 3;
        std::uint32_t word = e.secondSlot ? stateWord(other, a) : stateWord(a, other);
        if (e.activity == kInvalid)
            word &= ~(1u << 24);
        r.UstawIdSpecjalny(std::int32_t(word));
        if (e.secondSlot) {
            r.UstawId(1, kOther);
            r.UstawId(2, kDriver);
        } else {
            r.UstawId(1, kDriver);
            r.UstawId(2, e.crew ? kOther : 0);
        }
        out.push_back(r);
    }
    return out;
}

// Cuts the first six characters of timeText, the date part, and joins kind, start, end, seconds
// and crew, so that a failed comparison prints readable lines.
std::vector<std::string> segmentTexts(const TLimitArray &segments)
{
    std::vector<std::string> out;
    for (const TLimitSegment &s : segments)
        out.push_back(std::to_string(s.Kind) + ";" + timeText(s.Start).substr(6) + ";"
                      + timeText(s.End).substr(6) + ";" + std::to_string(s.Duration) + ";"
                      + std::to_string(s.Crew));
    return out;
}

struct SegmentCase
{
    const char *name;
    std::vector<Ev> events;
    // Rounds a driving segment's seconds up to full minutes: 61 s become 120 and 120 stay 120,
    // while a rest of 61 s stays 61.
    bool perMinute;
    std::vector<std::string> segments;
};

TEST(ActivitySegments, FromEvents)
{
    // The last event closes the open activity, then a rest is added up to 23:59:59: from 14:00:00
    // that is 35999 s. Driving that opens at the last event therefore still gives a segment of 0 s
    // before the rest.
    const SegmentCase cases[] = {
            {"drive, rest, drive",
             {{6, 0, 0, D}, {10, 0, 0, R}, {10, 45, 0, D}, {14, 0, 0, D}},
             false,
             {"3;06:00:00;10:00:00;14400;0", "0;10:00:00;10:45:00;2700;0",
              "3;10:45:00;14:00:00;11700;0", "0;14:00:00;23:59:59;35999;0"}},
            {"the same in reverse order",
             {{14, 0, 0, D}, {10, 45, 0, D}, {10, 0, 0, R}, {6, 0, 0, D}},
             false,
             {"3;06:00:00;10:00:00;14400;0", "0;10:00:00;10:45:00;2700;0",
              "3;10:45:00;14:00:00;11700;0", "0;14:00:00;23:59:59;35999;0"}},
            {"a last rest event merges with the rest to the day's end",
             {{6, 0, 0, R}, {8, 0, 0, R}, {9, 0, 0, D}, {11, 0, 0, R}},
             false,
             {"0;06:00:00;09:00:00;10800;0", "3;09:00:00;11:00:00;7200;0",
              "0;11:00:00;23:59:59;46799;0"}},
            {"a single driving event",
             {{10, 0, 0, D}},
             false,
             {"3;10:00:00;10:00:00;0;0", "0;10:00:00;23:59:59;50399;0"}},
            {"the driver in the second slot",
             {{6, 0, 0, D, true}, {8, 0, 0, W, true}, {9, 0, 0, A, true}},
             false,
             // the first driver is the crew here
             {"3;06:00:00;08:00:00;7200;1", "2;08:00:00;09:00:00;3600;1", "1;09:00:00;09:00:00;0;1",
              "0;09:00:00;23:59:59;53999;1"}},
            {"no valid state and no activity neither open nor close",
             {{6, 0, 0, D}, {7, 0, 0, kInvalid}, {8, 0, 0, kNone}, {8, 30, 0, 7}, {9, 0, 0, R}},
             false,
             {"3;06:00:00;09:00:00;10800;0", "0;09:00:00;23:59:59;53999;0"}},
            {"undetermined 4 and 5",
             {{6, 0, 0, 4}, {7, 0, 0, 5}, {8, 0, 0, D}},
             false,
             {"4;06:00:00;08:00:00;7200;0", "3;08:00:00;08:00:00;0;0",
              "0;08:00:00;23:59:59;57599;0"}},
            {"a rest point splits driving and takes the crew of the event before it",
             {{6, 0, 0, D, false, true},
              {8, 0, 0, D, false, false, AK::kPunktOdpoczynku},
              {8, 30, 0, D},
              {10, 0, 0, D}},
             false,
             {"3;06:00:00;08:00:00;7200;1", "0;08:00:00;08:30:00;1800;1",
              "3;08:30:00;10:00:00;5400;0", "0;10:00:00;23:59:59;50399;0"}},
            {"a rest point first has no crew",
             {{6, 0, 0, D, false, false, AK::kPunktOdpoczynku}, {7, 0, 0, D, false, true}},
             false,
             {"0;06:00:00;07:00:00;3600;0", "3;07:00:00;07:00:00;0;1",
              "0;07:00:00;23:59:59;61199;1"}},
            // the open drive runs on through the last events that carry no activity
            {"the open activity closes at the last event",
             {{6, 0, 0, D}, {8, 0, 0, kNone}, {9, 0, 0, kInvalid}},
             false,
             {"3;06:00:00;09:00:00;10800;0", "0;09:00:00;23:59:59;53999;0"}},
            {"events without any activity give only the rest to the day's end",
             {{6, 0, 0, kNone}, {9, 0, 0, kInvalid}},
             false,
             {"0;09:00:00;23:59:59;53999;0"}},
            {"per minute: 61 s of driving count 120",
             {{10, 0, 0, R}, {10, 1, 1, D}, {10, 2, 2, R}},
             true,
             {"0;10:00:00;10:01:01;61;0", "3;10:01:01;10:02:02;120;0",
              "0;10:02:02;23:59:59;50277;0"}},
            {"per minute: 120 s stay 120",
             {{10, 0, 0, D}, {10, 2, 0, R}},
             true,
             {"3;10:00:00;10:02:00;120;0", "0;10:02:00;23:59:59;50279;0"}},
            {"without per minute 61 s stay 61",
             {{10, 0, 0, D}, {10, 1, 1, R}},
             false,
             {"3;10:00:00;10:01:01;61;0", "0;10:01:01;23:59:59;50338;0"}},
            {"equal times keep their order",
             {{6, 0, 0, D}, {7, 0, 0, W}, {6, 0, 0, R}},
             false,
             {"3;06:00:00;06:00:00;0;0", "0;06:00:00;07:00:00;3600;0", "2;07:00:00;07:00:00;0;0",
              "0;07:00:00;23:59:59;61199;0"}},
            {"no events", {}, false, {}},
    };
    for (const SegmentCase &c : cases) {
        AK::ListaZdarzen list = events(c.events);
        EXPECT_EQ(segmentTexts(AK::BuildSegments(list, c.perMinute, kDriver)), c.segments)
                << c.name;
        EXPECT_TRUE(std::is_sorted(
                list.begin(), list.end(),
                [](const TRekZdarzenie &a, const TRekZdarzenie &b) { return a.Czas() < b.Czas(); }))
                << c.name;
    }
}

TEST(ActivitySegments, ActivityOfTheSlot)
{
    struct StateCase
    {
        std::uint32_t state;
        int slot;
        int activity;
    };
    // Values 0 to 3 pass unchanged, 4 and 5 become 4, 6 and 7 become 5. A word without bit 24 and
    // a slot other than 1 or 2 also give 5, the code for no activity.
    const StateCase cases[] = {
            {stateWord(0, 3), 1, 0}, {stateWord(1, 3), 1, 1}, {stateWord(2, 3), 1, 2},
            {stateWord(3, 0), 1, 3}, {stateWord(4, 0), 1, 4}, {stateWord(5, 0), 1, 4},
            {stateWord(6, 0), 1, 5}, {stateWord(7, 0), 1, 5}, {stateWord(0, 3), 2, 3},
            {stateWord(3, 5), 2, 4}, {stateWord(3, 7), 2, 5}, {stateWord(3, 3) & ~(1u << 24), 1, 5},
            {stateWord(3, 3), 0, 5}, {stateWord(3, 3), 3, 5},
    };
    for (const StateCase &c : cases)
        EXPECT_EQ(AK::ActivityFromState(c.state, c.slot), c.activity)
                << std::hex << c.state << " slot " << c.slot;
}

TEST(ActivitySegments, WritesTheActivityIntoTheEvents)
{
    // Handed over as 8:00, 6:00, 7:00, so the indexes below follow the sorted times. The 8:00
    // event has the driver in slot 2 with 3 in slot 1, so reading the wrong slot would give 3 and
    // not 2.
    AK::ListaZdarzen list = events({{8, 0, 0, W, true}, {6, 0, 0, D}, {7, 0, 0, kInvalid}});
    AK::BuildSegments(list, false, kDriver);
    EXPECT_EQ(list[0].KodCzynnosci(), 3);
    EXPECT_EQ(list[1].KodCzynnosci(), 5);
    EXPECT_EQ(list[2].KodCzynnosci(), 2);
}

TEST(ActivitySegments, LeavesTheEventsInStableTimeOrder)
{
    constexpr double kBad = std::numeric_limits<double>::quiet_NaN();
    struct OrderCase
    {
        const char *name;
        std::vector<double> minutes; // after 06:00, in the order handed over
    };
    const OrderCase cases[] = {
            {"three vehicles' lists one after the other", {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8}},
            {"equal times within and across the lists", {0, 2, 2, 5, 1, 2, 5, 2, 2, 0}},
            {"in reverse", {5, 4, 3, 2, 1, 0}},
            {"a damaged time sorts first and keeps its place among equals",
             {3, 1, kBad, 2, kBad, 0}},
            {"already in order", {0, 1, 1, 2}},
    };
    // A NaN compares false with everything, which would break the ordering std::stable_sort needs,
    // so it is sorted as minus infinity here.
    const auto key = [](const TRekZdarzenie &e) {
        return std::isnan(e.Czas()) ? -std::numeric_limits<double>::infinity() : e.Czas();
    };
    for (const OrderCase &c : cases) {
        // a record on either side of the range handed over must stay where it is
        AK::ListaZdarzen list(c.minutes.size() + 2);
        for (std::size_t i = 0; i < list.size(); ++i) {
            TRekZdarzenie &r = list[i];
            r.UstawSU(std::int32_t(i)); // numbers the records, so that equal times show their order
            r.UstawId(1, kDriver);
            // The state follows the record's number, so after sorting the expected code can be
            // worked out from SU alone.
            r.UstawIdSpecjalny(std::int32_t(stateWord(int(i % 4), 0)));
            // The first record is later than the whole range and would move if the sort reached
            // beyond it. The others take their minute from index i - 1 because of this leading
            // record.
            if (i == 0 || i + 1 == list.size())
                r.UstawCzas(at(1, 2, 0)); // later than every event of the range
            else
                r.UstawCzas(at(1, 1, 6) + c.minutes[i - 1] / 1440.0);
        }
        AK::ListaZdarzen expected = list;
        // Sorts the copy with the same bounds before BuildSegments runs, to get the order a stable
        // sort must leave.
        std::stable_sort(
                expected.begin() + 1, expected.end() - 1,
                [&key](const TRekZdarzenie &a, const TRekZdarzenie &b) { return key(a) < key(b); });
        AK::BuildSegments(list.begin() + 1, list.end() - 1, false, kDriver);
        std::vector<std::int32_t> order, wanted;
        for (std::size_t i = 0; i < list.size(); ++i) {
            order.push_back(list[i].SU());
            wanted.push_back(expected[i].SU());
            const bool inRange = i != 0 && i + 1 != list.size();
            // The outer records must keep code 0. For the row of ten times the last record is
            // number 11, whose state would give 3 if it were processed.
            EXPECT_EQ(list[i].KodCzynnosci(), inRange ? list[i].SU() % 4 : 0) << c.name << " " << i;
        }
        EXPECT_EQ(order, wanted) << c.name;
    }
}

TEST(ActivitySegments, EventsWithoutAUsableTimeAreLeftOut)
{
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        AK::ListaZdarzen list = events({{7, 0, 0, W}, {6, 0, 0, D}, {8, 0, 0, R}});
        // Damages the 7:00 event. Without it the driving from 6:00 runs on to 8:00, so one segment
        // of 7200 s is expected.
        list[0].UstawCzas(bad);
        EXPECT_EQ(segmentTexts(AK::BuildSegments(list, false, kDriver)),
                  (std::vector<std::string>{"3;06:00:00;08:00:00;7200;0",
                                            "0;08:00:00;23:59:59;57599;0"}))
                << bad;
    }
}

TEST(ActivitySegments, MergeKeepsLoneSegments)
{
    Plan p(at(1, 1, 6));
    p.seg(D, 100, 1).seg(D, 30, 0).seg(R, 50, 1).seg(D, 61, 1).seg(R, 10).seg(R, 20, 1);
    TLimitArray merged = p.segments();
    // Neighbours of one kind are joined, their seconds added and then rounded for driving: 100 +
    // 30 = 130 gives 180. The crew comes from the later one, so 1 followed by 0 gives 0. A lone
    // driving segment of 61 s is still rounded to 120.
    AK::MergeSegments(merged, true);
    EXPECT_EQ(segmentTexts(merged),
              (std::vector<std::string>{"3;06:00:00;06:02:10;180;0", "0;06:02:10;06:03:00;50;1",
                                        "3;06:03:00;06:04:01;120;1", "0;06:04:01;06:04:31;30;1"}));
}

} // namespace
