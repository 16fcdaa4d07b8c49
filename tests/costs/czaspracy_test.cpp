// The working-time intervals of the per-diem settlement: the tachograph word's decoding, the
// driver's states written into the list, and the intervals of hand-made event ranges.
#include "costs/CzasPracy.h"

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace velmo;

constexpr std::int32_t kCzpDriver = 501;
constexpr std::int32_t kCzpOther = 777;
// Bit 24 must be set for the word to count; without it either slot decodes as unknown.
constexpr std::uint32_t kCzpValid = 1u << 24;

// Fixes the day, so the tables need only hours and minutes.
TDateTime czpAt(int h, int m)
{
    TDateTime t = 0;
    tryEncodeDateTime({2024, 3, 4, h, m, 0, 0}, t);
    return t;
}

// Packs the two three-bit slot states, slot 1 into bits 16 to 18 and slot 2 into bits 19 to 21.
// czpWord(3, 1) gives 0x010B0000: driving in slot 1, availability in slot 2. A value above 7 would
// spill into the neighbouring bits.
std::uint32_t czpWord(std::uint32_t slot1, std::uint32_t slot2)
{
    return kCzpValid | (slot1 << 16) | (slot2 << 19);
}

// An event of vehicle 1001 at h:m with the identifier words and the packed tachograph word.
struct CzpEv
{
    // With the defaults, {8, 0} is the driver alone in slot 1, driving.
    int h, m;
    std::int32_t id1 = kCzpDriver;
    std::int32_t id2 = 0;
    std::uint32_t word = czpWord(3, 0);
    std::int32_t sn = 1001;
};

// Keeps the order of the table, so the rows have to be written in time order; a row whose sn is
// kCzpSep becomes a separator.
std::vector<TRekZdarzenie> czpEvents(const std::vector<CzpEv> &spec)
{
    std::vector<TRekZdarzenie> out;
    for (const CzpEv &s : spec) {
        TRekZdarzenie r;
        r.UstawSN(s.sn);
        r.UstawCzas(czpAt(s.h, s.m));
        r.UstawId(1, s.id1);
        r.UstawId(2, s.id2);
        r.UstawIdSpecjalny(static_cast<std::int32_t>(s.word));
        out.push_back(r);
    }
    return out;
}

struct CzpInterval
{
    std::int32_t state;
    int h1, m1, h2, m2;
    std::uint8_t crew = 0;
};

// Intervals are compared as text, so a failure shows readable times. The length comes from the
// record itself and not from Start and End, which checks it separately.
QString czpText(const TWorkInterval &i)
{
    const DateTimeParts a = decodeDateTime(i.Start), b = decodeDateTime(i.End);
    return QString::asprintf("%d %02d:%02d-%02d:%02d %ds crew %d", i.State, a.hour, a.minute,
                             b.hour, b.minute, i.Length, i.Crew);
}

QString czpText(const CzpInterval &i)
{
    // A negative minute part is fine: 10:30 to 12:00 is (2 * 60 - 30) * 60 = 5400 seconds.
    const int length = ((i.h2 - i.h1) * 60 + (i.m2 - i.m1)) * 60;
    return QString::asprintf("%d %02d:%02d-%02d:%02d %ds crew %d", i.state, i.h1, i.m1, i.h2, i.m2,
                             length, i.crew);
}

// first and last are inclusive indexes into events, handed to the builder as they stand, even when
// outside the list.
struct CzpCase
{
    const char *name;
    std::vector<CzpEv> events;
    int first;
    int last;
    std::vector<CzpInterval> expected;
};

constexpr int kCzpSep = kWorkIntervalSeparator;

// The states by their initials, for the tables of the tests.
namespace czp_states {
constexpr std::int32_t R = DriverRest, A = DriverAvailability, W = DriverWork, D = DriverDriving,
                       O = DriverOther, U = DriverUnknown;
} // namespace czp_states

} // namespace

// In the rows for the fields 0 to 7 the slot not asked for decodes differently, so reading the
// wrong bits shows. Fields 4 and 5 share one state, and so do 6 and 7.
TEST(TWorkIntervals, TachoStateDecodesTheSlotField)
{
    using namespace czp_states;
    const struct
    {
        std::uint32_t word;
        int slot;
        std::int32_t state;
    } cases[] = {
            {czpWord(0, 7), 1, R},
            {czpWord(1, 7), 1, A},
            {czpWord(2, 7), 1, W},
            {czpWord(3, 7), 1, D},
            {czpWord(4, 0), 1, O},
            {czpWord(5, 0), 1, O},
            {czpWord(6, 0), 1, U},
            {czpWord(7, 0), 1, U},
            {czpWord(7, 0), 2, R},
            {czpWord(7, 1), 2, A},
            {czpWord(0, 2), 2, W},
            {czpWord(0, 3), 2, D},
            {czpWord(0, 4), 2, O},
            {czpWord(0, 5), 2, O},
            {czpWord(0, 6), 2, U},
            {czpWord(0, 7), 2, U},
            {czpWord(3, 3) & ~kCzpValid, 1, U}, // no valid bit
            {czpWord(3, 3) & ~kCzpValid, 2, U},
            {czpWord(3, 3), 0, U}, // no such slot
            {czpWord(3, 3), 3, U},
            {czpWord(2, 2) | 0xFFFFu | 0x80000000u, 1, W}, // other bits ignored
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::asprintf("word %08x slot %d", c.word, c.slot).toStdString());
        EXPECT_EQ(TWorkIntervals::TachoState(c.word, c.slot), c.state);
    }
}

// The state goes into each event's KodCzynnosci. The two slots differ in every word here, so a
// wrong choice of slot would show in the valid ones; in the third event the driver matches neither
// identifier, and work, the state of slot 2, is expected.
TEST(TWorkIntervals, MarkDriverStatesTakesTheDriversSlot)
{
    using namespace czp_states;
    std::vector<TRekZdarzenie> ev = czpEvents({
            {8, 0, kCzpDriver, kCzpOther, czpWord(3, 1)}, // slot 1: driving
            {9, 0, kCzpOther, kCzpDriver, czpWord(3, 1)}, // slot 2: availability
            {10, 0, kCzpOther, 0, czpWord(3, 2)},         // not in the vehicle: slot 2
            {11, 0, kCzpDriver, 0, czpWord(2, 0) & ~kCzpValid},
    });
    TWorkIntervals::MarkDriverStates(ev, kCzpDriver);
    EXPECT_EQ(ev[0].KodCzynnosci(), D);
    EXPECT_EQ(ev[1].KodCzynnosci(), A);
    EXPECT_EQ(ev[2].KodCzynnosci(), W);
    EXPECT_EQ(ev[3].KodCzynnosci(), U);
}

// A known state runs until a different one begins, and a rest up to the period's end closes the
// list. In the first case driving lasts from 8:00 to 10:00, work to 10:30 and driving to 12:00.
// The last event changes the state, so it leaves an interval of zero length at 12:00, and the
// closing rest then runs to 23:59, 43140 seconds. Where the last event repeats the state, as in
// the range with driving at 8:00 and 9:00, there is no zero-length interval.
TEST(TWorkIntervals, IntervalsOfEventRanges)
{
    using namespace czp_states;
    // An unknown state neither ends nor starts an interval: driving at 8:00, unknown at 8:40 and
    // 9:20 and driving at 10:00 give one drive from 8:00 to 11:00. Still, an unknown last event
    // sets the start of the closing rest. A separator counts as rest even though its word says
    // driving, and its crew flag comes from the event before it: first in the range, it has crew 0
    // although it carries two identifiers. The driving intervals keep crew 0 even with two drivers
    // aboard.
    const std::vector<CzpCase> cases = {
            {"one driver's day in slot 1",
             {{8, 0, kCzpDriver, 0, czpWord(3, 0)},
              {10, 0, kCzpDriver, 0, czpWord(2, 0)},
              {10, 30, kCzpDriver, 0, czpWord(3, 0)},
              {12, 0, kCzpDriver, 0, czpWord(0, 0)}},
             0,
             3,
             {{D, 8, 0, 10, 0},
              {W, 10, 0, 10, 30},
              {D, 10, 30, 12, 0},
              {R, 12, 0, 12, 0},
              {R, 12, 0, 23, 59}}},
            {"the driver in slot 2 reads bits 19 to 21",
             {{8, 0, kCzpOther, kCzpDriver, czpWord(0, 3)},
              {9, 15, kCzpOther, kCzpDriver, czpWord(3, 1)},
              {9, 45, kCzpOther, kCzpDriver, czpWord(3, 3)}},
             0,
             2,
             {{D, 8, 0, 9, 15}, {A, 9, 15, 9, 45}, {D, 9, 45, 9, 45}, {R, 9, 45, 23, 59}}},
            {"unknown states inside a drive give one driving interval",
             {{8, 0, kCzpDriver, 0, czpWord(3, 0)},
              {8, 40, kCzpDriver, 0, czpWord(6, 0)},
              {9, 20, kCzpDriver, 0, czpWord(7, 0) & ~kCzpValid},
              {10, 0, kCzpDriver, 0, czpWord(3, 0)},
              {11, 0, kCzpDriver, 0, czpWord(0, 0)}},
             0,
             4,
             {{D, 8, 0, 11, 0}, {R, 11, 0, 11, 0}, {R, 11, 0, 23, 59}}},
            {"unknown states before the first known one start nothing",
             {{7, 0, kCzpDriver, 0, czpWord(6, 0)},
              {8, 0, kCzpDriver, 0, czpWord(2, 0)},
              {9, 0, kCzpDriver, 0, czpWord(0, 0)}},
             0,
             2,
             {{W, 8, 0, 9, 0}, {R, 9, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"other tachograph activities are a state of their own",
             {{8, 0, kCzpDriver, 0, czpWord(4, 0)},
              {8, 30, kCzpDriver, 0, czpWord(5, 0)},
              {9, 0, kCzpDriver, 0, czpWord(3, 0)}},
             0,
             2,
             {{O, 8, 0, 9, 0}, {D, 9, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"a separator after a crew of two is a rest with the crew flag",
             {{8, 0, kCzpDriver, kCzpOther, czpWord(3, 0)},
              {10, 0, kCzpDriver, kCzpOther, czpWord(3, 0), kCzpSep},
              {10, 0, kCzpDriver, 0, czpWord(3, 0), 1002},
              {12, 0, kCzpDriver, 0, czpWord(3, 0), kCzpSep}},
             0,
             3,
             {{D, 8, 0, 10, 0, 0},
              {R, 10, 0, 10, 0, 1},
              {D, 10, 0, 12, 0, 0},
              {R, 12, 0, 12, 0, 0},
              {R, 12, 0, 23, 59, 0}}},
            {"a final separator after a crew of two gives the final rest its crew flag",
             {{8, 0, kCzpDriver, kCzpOther, czpWord(3, 0)},
              {10, 0, kCzpDriver, kCzpOther, czpWord(3, 0), kCzpSep}},
             0,
             1,
             {{D, 8, 0, 10, 0, 0}, {R, 10, 0, 10, 0, 1}, {R, 10, 0, 23, 59, 1}}},
            {"a separator first in the range has no crew",
             {{8, 0, kCzpDriver, kCzpOther, czpWord(3, 0), kCzpSep},
              {9, 0, kCzpDriver, kCzpOther, czpWord(3, 0)}},
             0,
             1,
             {{R, 8, 0, 9, 0}, {D, 9, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"only the range's events make points",
             {{6, 0, kCzpDriver, 0, czpWord(2, 0)},
              {8, 0, kCzpDriver, 0, czpWord(3, 0)},
              {9, 0, kCzpDriver, 0, czpWord(3, 0)},
              {10, 0, kCzpDriver, 0, czpWord(2, 0)}},
             1,
             2,
             {{D, 8, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"-1 is read as 0",
             {{8, 0, kCzpDriver, 0, czpWord(1, 0)}, {9, 0, kCzpDriver, 0, czpWord(2, 0)}},
             -1,
             1,
             {{A, 8, 0, 9, 0}, {W, 9, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"a last index past the list ends at its last event",
             {{8, 0, kCzpDriver, 0, czpWord(1, 0)}, {9, 0, kCzpDriver, 0, czpWord(1, 0)}},
             0,
             7,
             {{A, 8, 0, 9, 0}, {R, 9, 0, 23, 59}}},
            {"only unknown states: the final rest alone",
             {{8, 0, kCzpDriver, 0, czpWord(6, 0)}, {9, 0, kCzpDriver, 0, czpWord(7, 0)}},
             0,
             1,
             {{R, 9, 0, 23, 59}}},
            {"a range without points gives none", {{8, 0}, {9, 0}}, 1, 0, {}},
            {"an empty list gives none", {}, 0, 0, {}},
            {"a first index past the list gives none", {{8, 0}}, 3, 5, {}},
    };

    const TDateTime periodEnd = czpAt(23, 59);
    TWorkIntervals builder; // one object for every case: nothing may stay from the one before
    for (const CzpCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the builder writes the driver's states into the events
        // it is given.
        std::vector<TRekZdarzenie> ev = czpEvents(c.events);
        TWorkIntervalList out;
        builder.BuildWorkIntervals(ev, kCzpDriver, periodEnd, c.first, c.last, out);
        QStringList got, want;
        for (const TWorkInterval &i : out)
            got << czpText(i);
        for (const CzpInterval &i : c.expected)
            want << czpText(i);
        // One joined string covers the number, order and content of the intervals at once, and an
        // empty result equals an empty table.
        EXPECT_EQ(got.join(QLatin1String("; ")).toStdString(),
                  want.join(QLatin1String("; ")).toStdString());
    }
}

TEST(TWorkIntervals, FinalRestRunsToTheGivenEndAndIntervalsAreAppended)
{
    using namespace czp_states;
    std::vector<TRekZdarzenie> ev = czpEvents({{8, 0}, {16, 0, kCzpDriver, 0, czpWord(0, 0)}});
    TDateTime nextDay = 0;
    tryEncodeDateTime({2024, 3, 5, 6, 0, 0, 0}, nextDay);

    TWorkIntervals builder;
    // A record of one whole day, 86400 seconds, stands in the list beforehand; the builder must
    // add after it and neither clear nor join it.
    TWorkIntervalList out{TWorkInterval{W, 1, 2, 86400, 0}};
    builder.BuildWorkIntervals(ev, kCzpDriver, nextDay, 0, 1, out);
    // The list's own record, the drive, the zero-length rest that the 16:00 event opens, and the
    // closing rest.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], (TWorkInterval{W, 1, 2, 86400, 0})) << "the list's own record stays";
    EXPECT_EQ(out[1].State, D);
    EXPECT_EQ(out[1].Length, 8 * 3600);
    EXPECT_EQ(out[3].State, R);
    EXPECT_EQ(out[3].Start, czpAt(16, 0));
    EXPECT_EQ(out[3].End, nextDay);
    // 16:00 to midnight is 8 hours and 6 more follow, 50400 seconds in all.
    EXPECT_EQ(out[3].Length, 14 * 3600);
    // the states stay in the caller's events
    EXPECT_EQ(ev[0].KodCzynnosci(), D);
    EXPECT_EQ(ev[1].KodCzynnosci(), R);

    TWorkIntervals::FreeIntervals(out);
    EXPECT_TRUE(out.empty());
}
