// The zone rules evaluated against the events: presence alarms of forbidden and mandatory zones,
// the maximum stay, corridors, the days of the week, and the history and current answers built
// from the rules the client exported over the areas it sent, checked against the simulation's
// ground truth.
#include "FleetsimTestSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/ZoneRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace fleetsim;

namespace {

// Times here are doubles counted in days, so a minute is 1/1440 and a second 1/86400. Offsets in
// minutes are multiplied by this before they are added to a time.
constexpr double kMin = 1.0 / 1440;
// Must differ from 7, the area that track() puts into every event, or the cases could not tell
// inside from outside.
constexpr std::int32_t kArea = 40;

// Events every 5 minutes from 10:00 of a Tuesday; `inside` says which lie in area 40 (or on
// corridor 40).
std::vector<EventRecord> track(const std::string &inside)
{
    // edges() subtracts the same base, so both must change together or the expected minutes shift.
    const double t0 = fstest::fixedNow() - 5.5 / 24; // 10:00
    std::vector<EventRecord> ev;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        EventRecord e;
        e.Czas = t0 + static_cast<double>(i) * 5 * kMin;
        e.Dlugosc = 19 + static_cast<double>(i) * 0.001;
        e.Szerokosc = 52;
        // A refuel and a drain both get a positive amount, 40 and 15; the flag alone tells the
        // direction. These two letters also leave the event outside area 40, as '.' does.
        if (inside[i] == 'r' || inside[i] == 'd') {
            e.Flagi1 |= inside[i] == 'r' ? flag1::Refuel : flag1::Drain;
            e.ZmianaPaliwa = inside[i] == 'r' ? 40 : 15;
        }
        // 'm' is an event inside the place but moving at 30, which the standstill cases need to
        // break a rest without leaving.
        if (inside[i] == 'm')
            e.Predkosc = 30;
        // Area and corridor get the same id, so one track serves both kinds of place and the
        // rule's tpp decides which of the two fields counts.
        if (inside[i] == 'x' || inside[i] == 'm') {
            e.Obszar = {7, kArea, 0, 0};
            e.IdKorytarza = kArea;
        } else {
            e.Obszar = {7, 0, 0, 0};
        }
        ev.push_back(e);
    }
    return ev;
}

// Judging by the cases below, b1 is 0 for a forbidden place, 1 for a mandatory one and 4 for one
// without a presence alarm. The stay argument holds minutes, or litres when ido is the refuel or
// fuel loss code. The xid and sn are arbitrary, as edges() prints neither.
ZoneRule rule(std::int32_t b1, std::int32_t stay = 0, std::int32_t ido = kArea, int tpp = 0)
{
    ZoneRule r;
    r.xid = 9;
    r.sn = 1001;
    r.ido = ido;
    r.tpp = tpp;
    r.b1 = b1;
    r.stayMinutes = stay;
    return r;
}

// "code+@i" for a start at event i, "code-@i" for an end; a stay start by its minutes from 10:00
std::string edges(const std::vector<ZoneAlarm> &alarms)
{
    const double t0 = fstest::fixedNow() - 5.5 / 24;
    std::string s;
    for (const ZoneAlarm &a : alarms) {
        // The alarm code sits in the top byte of b1. The cast to unsigned comes first so that a
        // set top bit is not dragged along by the shift. A b1 of 16777218 is (1 << 24) | 2 and
        // prints as "1+".
        const int code = static_cast<int>(static_cast<std::uint32_t>(a.b1) >> 24);
        // Rounded, not truncated: sums of day fractions can land a hair under the whole minute,
        // and 14.9999 has to print as 15.
        const long minutes = std::lround((a.time - t0) / kMin);
        if (!s.empty())
            s += ' ';
        s += std::to_string(code);
        // Bit 2 marks a start; an end has the same code without it.
        s += (a.b1 & 2) ? '+' : '-';
        s += '@';
        s += std::to_string(minutes);
    }
    return s;
}

} // namespace

TEST(ZoneRules, AlarmsFollowTheEventsInAndOutOfThePlace)
{
    struct Case
    {
        const char *what;
        ZoneRule rule;
        const char *track;
        const char *expected; // codes with starts (+) and ends (-) at minutes from 10:00
    };
    // The day mask has Monday as 1 and Tuesday as 2, so a mask of 1 must silence the whole track
    // although the vehicle is in the place.
    ZoneRule mondays = rule(0);
    mondays.days = 1; // the track is a Tuesday's
    const double day = std::floor(fstest::fixedNow());
    ZoneRule window = rule(0);
    // The order is from-date, from-time, to-date, to-time. The times carry the date here, while
    // ValidityWindowsAndDays passes bare fractions such as 0.5; both forms have to give the same
    // hours. Slot 2 is used so that a rule looking at the first slot alone fails.
    window.windows[2] = {day, day + 10.0 / 24 + 10 * kMin, day, day + 10.0 / 24 + 20 * kMin};
    ZoneRule ended = rule(0);
    // -1 stands for a part that is not given. Without times the window covers its last date to the
    // end, so it has to end a full day before the track.
    ended.windows[0] = {day - 5, -1, day - 1, -1};
    // With b1 at 4 there is no presence alarm, so the expected text shows the standstill code 2 by
    // itself. In ".xxxxm." the rest begins at minute 5, reaches 10 minutes at 15 and ends with the
    // moving event at 25. In ".xxmxxm" no rest gets past 5 minutes between standing events.
    ZoneRule still = rule(4);
    still.standstillMinutes = 10;
    // "Klient" is the second category of area 40 and no category of area 7, so the rule must
    // follow area 40 even though its ido names no area. The same ido without a category is
    // expected to give no alarm.
    ZoneRule byCategory = rule(0, 0, -100103);
    byCategory.categories[1] = "Klient";
    // "Baza" is the first category of area 7 but is excluded through slot 2, so an excluded name
    // has to be matched against the area's categories whatever its slot. As area 7 holds the whole
    // track, nothing is left to alarm on.
    ZoneRule baseExcluded = rule(0);
    baseExcluded.excluded[2] = "Baza";
    // The whole territory minus area 40 behaves like the outside of that area: on "..xxx.." the
    // alarm runs from 0 to 10 and starts again at 25.
    ZoneRule customerExcluded = rule(0, 0, ZoneRule::kWholeTerritory);
    customerExcluded.excluded[0] = "Klient";
    // No event lies in area 555, so the alarm can come only from the further area in slot 3.
    ZoneRule further = rule(0, 0, 555);
    further.further[3] = kArea;
    // An alarm starts at the first event that meets the rule and ends at the first one that no
    // longer does. On "..xxx.." the inside events are at 10, 15 and 20, so the end is at 25, not
    // at 20. An alarm still running at the last event gets no end. The fuel cases start at the
    // fuel event and end at the following event, as in 12+@5 12-@10.
    const Case cases[] = {
            {"forbidden: while inside", rule(0), "..xxx..", "0+@10 0-@25"},
            {"forbidden, inside to the end: no end", rule(0), "..xxx", "0+@10"},
            {"mandatory: while outside", rule(1), "..xxx..", "0+@0 0-@10 0+@25"},
            {"any: no presence alarm", rule(4), "..xxx..", ""},
            {"stay of 10 min over 15 min", rule(4, 10), ".xxxx..", "1+@15 1-@25"},
            {"stay of 30 min over 15 min: none", rule(4, 30), ".xxxx..", ""},
            {"stay exactly at its limit", rule(4, 15), ".xxxx.", "1+@20 1-@25"},
            {"two visits, two stays", rule(4, 5), ".xx.xx", "1+@10 1-@15 1+@25"},
            {"another weekday: nothing", mondays, "..xxx..", ""},
            {"a further area", further, ".xx.", "0+@5 0-@15"},
            {"within the window 10:10..10:20", window, "..xxx..", "0+@10 0-@20"},
            {"a window that ended yesterday", ended, "..xxx..", ""},
            {"standstill of 10 min in the place", still, ".xxxxm.", "2+@15 2-@25"},
            {"moving resets the standstill", still, ".xxmxxm", ""},
            {"whole territory", rule(0, 0, ZoneRule::kWholeTerritory), "..x", "0+@0"},
            {"any area (7 everywhere)", rule(0, 0, ZoneRule::kAnyArea), "..x", "0+@0"},
            {"outside any area", rule(0, 0, ZoneRule::kOutsideAreas), "..x", ""},
            {"corridor", rule(0, 0, kArea, 1), ".x.", "0+@5 0-@10"},
            {"chosen categories, none given: no alarm", rule(0, 0, -100103), "xxx", ""},
            {"the areas of a category", byCategory, "..xxx..", "0+@10 0-@25"},
            {"excluded where every event lies", baseExcluded, "..xxx..", ""},
            {"excluded in the customer's area", customerExcluded, "..xxx..", "0+@0 0-@10 0+@25"},
            {"refuel of 40 L over 20 L", rule(0, 20, ZoneRule::kRefuel), ".r..r", "12+@5 12-@10 12+@20"},
            {"refuel of 40 L under 50 L", rule(0, 50, ZoneRule::kRefuel), ".r..", ""},
            {"a drain is no refuel", rule(0, 10, ZoneRule::kRefuel), ".d..", ""},
            {"drain of 15 L over 10 L", rule(0, 10, ZoneRule::kFuelLoss), ".d.r", "3+@5 3-@10"},
            {"GPS loss never simulated", rule(0, 0, ZoneRule::kGpsLoss), "xxx", ""},
    };
    // area 7 holds every event, area 40 those marked x
    const AreaCategories categories = {{7, {"Baza", "", "Hala"}}, {kArea, {"Miasto", "Klient", ""}}};
    for (const Case &c : cases) {
        const auto ev = track(c.track);
        // The null pointer means that no list of open alarms is wanted, and the empty braces mean
        // no data gaps; other tests below cover both.
        EXPECT_EQ(edges(evaluateZoneRule(c.rule, ev, nullptr, {}, &categories)), c.expected)
                << c.what;
    }
}

TEST(ZoneRules, ValidityWindowsAndDays)
{
    // A Tuesday is needed so that the masks 1 and 2 give opposite answers for the same moment.
    const double d = dateTimeFrom(2026, 3, 10); // a Tuesday
    struct Case
    {
        const char *what;
        ZoneRule::Window w;
        std::int32_t days;
        double when;
        bool applies;
    };
    const ZoneRule::Window none{};
    // The window cases have a day mask of 0, which names no weekday, and some must still apply: a
    // window that is set takes the place of the mask. A from-time belongs to the window and a
    // to-time does not, so 0.5 to 0.75 covers noon but no longer 18:00.
    const Case cases[] = {
            {"no window, every day", none, 127, d + 0.5, true},
            {"no window, Mondays only", none, 1, d + 0.5, false},
            {"no window, Tuesdays", none, 2, d + 0.5, true},
            {"from a date on", {d - 3, -1, -1, -1}, 0, d + 0.5, true},
            {"before its from-date", {d + 1, -1, -1, -1}, 0, d + 0.5, false},
            {"to-date without time: the whole day", {-1, -1, d, -1}, 0, d + 0.99, true},
            {"after its to-date", {-1, -1, d - 1, -1}, 0, d + 0.01, false},
            {"before the from-time", {d, 0.5, d, 0.75}, 0, d + 0.49, false},
            {"at the from-time", {d, 0.5, d, 0.75}, 0, d + 0.5, true},
            {"at the to-time: over", {d, 0.5, d, 0.75}, 0, d + 0.75, false},
    };
    for (const Case &c : cases) {
        ZoneRule r = rule(0);
        r.days = c.days;
        // A late slot, with the earlier ones left unset, so that the search may not stop at the
        // first empty window.
        r.windows[4] = c.w;
        EXPECT_EQ(zoneRuleApplies(r, c.when), c.applies) << c.what;
    }
}

TEST(ZoneRules, GprsLossFromTheDataGaps)
{
    const double t0 = fstest::fixedNow() - 5.5 / 24;
    // events at 10:00..10:30, then from 12:00; a gap of 85 minutes between
    std::vector<EventRecord> ev = track(".......");
    // A second short track, moved by two hours, supplies the events at 12:00, 12:05 and 12:10 that
    // end the silence.
    for (EventRecord e : track("...")) {
        e.Czas += 2.0 / 24;
        ev.push_back(e);
    }
    // The gap begins at minute 35, five minutes after the last event, and ends at 120. The limit
    // counts from the start of the gap and not from that event.
    const std::vector<GapTruth> gaps = {{t0 + 35 * kMin, t0 + 120 * kMin}};
    struct Case
    {
        std::int32_t minutes;
        const char *expected;
    };
    // With a limit of 60 the alarm starts at 35 + 60 = 95 and ends with the gap at 120. A limit of
    // 90 is longer than the 85 minutes and gives nothing. A limit of exactly 85 is reached at the
    // moment the gap ends, so start and end share minute 120.
    for (const Case &c : {Case{60, "4+@95 4-@120"}, Case{90, ""}, Case{85, "4+@120 4-@120"}})
        EXPECT_EQ(edges(evaluateZoneRule(rule(0, c.minutes, ZoneRule::kGprsLoss), ev, nullptr, gaps)),
                  c.expected)
                << c.minutes;
    // a gap that runs up to now is still open
    std::vector<ZoneAlarm> open;
    // The first seven events are those up to 10:30. With none after the gap the end at 120 must
    // not be reported, and the alarm has to appear both in the result and among the open ones.
    const std::vector<EventRecord> before(ev.begin(), ev.begin() + 7);
    EXPECT_EQ(edges(evaluateZoneRule(rule(0, 60, ZoneRule::kGprsLoss), before, &open, gaps)),
              "4+@95");
    EXPECT_EQ(edges(open), "4+@95");
}

TEST(ZoneRules, FlagsCarryTheCodeTheCorridorAndTheMandatoryBit)
{
    // The bits add up: 1 for mandatory and 2 for a start give 3. Code 0 leaves the top byte clear.
    EXPECT_EQ(zoneAlarmFlags(rule(1), 0, true), 3);
    EXPECT_EQ(zoneAlarmFlags(rule(0), 1, false), 1 << 24);
    // A tpp of 1 goes to bit 15, next to the code in the top byte and the start bit.
    EXPECT_EQ(zoneAlarmFlags(rule(0, 0, kArea, 1), 2, true), (2 << 24) | (1 << 15) | 2);
    const auto ev = track(".xxx");
    std::vector<ZoneAlarm> open;
    // One rule yields two alarms here: presence from minute 5, and the stay of 5 minutes reached
    // at 10. The track ends inside, so neither gets an end and both must be listed as open.
    const auto found = evaluateZoneRule(rule(0, 5), ev, &open);
    ASSERT_EQ(found.size(), 2u);
    // what is still active at the last event: the presence from its start, the stay from its own
    ASSERT_EQ(edges(open), "0+@5 1+@10");
}

TEST(ZoneRules, RecordReading)
{
    StoredRecord r;
    r.xid = 12;
    r.sn = 1001;
    // The order of the lines matters to this test: the place must stay third for the erase at the
    // end. S_OP2 comes before S_OP1 on purpose, as the text has to be joined by number and not by
    // position. I_B1 is 17 = 16 + 1, so the mandatory check must look at the lowest bit instead of
    // comparing the whole value with 1.
    r.lines = {"\t<SN>1001</SN>",     "\t<I_O2>88</I_O2>",    "\t<I_IDO>40</I_IDO>",
               "\t<I_TPP>0</I_TPP>",  "\t<I_B1>17</I_B1>",    "\t<I_TP>30</I_TP>",
               "\t<I_DTG>127</I_DTG>", "\t<I_K1>255</I_K1>",   "\t<I_K2>65280</I_K2>",
               "\t<S_OP2>Ogon</S_OP2>", "\t<S_OP1>Baza: </S_OP1>"};
    const auto z = zoneRuleOf(r);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->xid, 12);
    EXPECT_EQ(z->ido, 40);
    // The numbered fields count from 1 and the arrays from 0: I_O2 lands in further[1], just as
    // S_KOK2 and S_WOK3 land in slots 1 and 2 below.
    EXPECT_EQ(z->further[1], 88);
    EXPECT_TRUE(z->mandatory());
    EXPECT_EQ(z->stayMinutes, 30);
    EXPECT_EQ(z->k1, 255);
    EXPECT_EQ(z->k2, 65280);
    EXPECT_EQ(z->text, "Baza: Ogon");
    r.lines.push_back("\t<S_KOK2>Klient</S_KOK2>");
    r.lines.push_back("\t<S_WOK3>Baza</S_WOK3>");
    EXPECT_EQ(zoneRuleOf(r)->categories[1], "Klient");
    EXPECT_EQ(zoneRuleOf(r)->excluded[2], "Baza");
    // A record without window fields must read as unset, which is -1; a 0 would be a real date or
    // midnight.
    EXPECT_EQ(z->windows[0].fromDate, -1);
    r.lines.push_back("\t<D_DOD2>2026-03-01 00:00:00</D_DOD2>");
    // A pure time travels as a date-time on 1899-12-30, the day zero of this date count, so 18:00
    // reads as 0.75.
    r.lines.push_back("\t<D_TDO2>1899-12-30 18:00:00</D_TDO2>");
    // A field that is there but empty has to read like one that is absent, hence the -1 expected
    // for the to-date.
    r.lines.push_back("\t<D_DDO2></D_DDO2>");
    r.lines.push_back("\t<I_TV>12</I_TV>");
    // The record is read again because z was built before the lines were added and does not follow
    // them.
    const auto w = zoneRuleOf(r);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windows[1].fromDate, dateTimeFrom(2026, 3, 1));
    EXPECT_EQ(w->windows[1].toDate, -1);
    EXPECT_NEAR(w->windows[1].toTime, 0.75, 1e-9);
    EXPECT_EQ(w->standstillMinutes, 12);
    // Index 2 is still the I_IDO line, since the later lines were appended at the end.
    r.lines.erase(r.lines.begin() + 2); // no place: no rule
    EXPECT_FALSE(zoneRuleOf(r));
}

namespace {

// Runs the rules through the server's own commands: SetUp logs in, sendArea and sendZone store
// what a client would export, and call fetches the alarms that blocks turns into numbers. The
// expected times come from the simulation's truth for the same vehicles, so nothing is compared
// with fixed hours. The loops over vi < 4 go with the 4 passed to the options.
class ZoneAlarmCommands : public ::testing::Test
{
protected:
    ZoneAlarmCommands()
        : b(fstest::options(4))
    {}
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a backend
        // that did not start.
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
    }
    // The text in lines goes straight behind the request, so unless it is empty it has to begin
    // with its own line break.
    Answer call(const std::string &command, const std::string &lines)
    {
        return b.process(fstest::request(session, command) + lines);
    }
    // Sends a rectangle centred on the point, reaching 0.002 degrees of latitude or about 220 m to
    // the north and south, and returns the id the server gave it. Rules must name that id and not
    // the 77 sent as the client's own.
    std::int32_t sendArea(double lon, double lat)
    {
        const auto f = [](double v) { return realText(v, 6); };
        const Answer a = call("SynchronizacjaObszaru2",
                              "\r\n<OBSZAR>\r\n\t<ID>77</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>Klient</NZ>"
                              "\r\n\t<X1>" + f(lon - 0.003) + "</X1>\r\n\t<Y1>" + f(lat - 0.002)
                                      + "</Y1>\r\n\t<X2>" + f(lon + 0.003) + "</X2>\r\n\t<Y2>"
                                      + f(lat + 0.002) + "</Y2>\r\n</OBSZAR>");
        // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
        // returns a value. A missing id comes back as 0 for the caller to check.
        EXPECT_EQ(a.status, 200);
        return parseInt32(fstest::value(a.body, "IDSRV")).value_or(0);
    }
    void sendZone(std::int32_t sn, std::int32_t ido, std::int32_t b1, std::int32_t stay = 0,
                  int tpp = 0)
    {
        // The XID of 0 is sent in each call, and a test that calls this twice counts on getting
        // two separate rules. The day mask of 127 is 1 + 2 + 4 + 8 + 16 + 32 + 64, all seven days,
        // and no window is sent, so just the place and the limits decide.
        const Answer a = call(
                "EksportujNaSerwer",
                "\r\n<TYP>2</TYP>\r\n<RK>\r\n\t<SN>" + std::to_string(sn)
                        + "</SN>\r\n\t<DATA>2026-03-01 08:00:00</DATA>\r\n\t<XDATA></XDATA>"
                          "\r\n\t<XID>0</XID>\r\n\t<XMODDATA>2026-03-09 10:00:00</XMODDATA>"
                          "\r\n\t<NAZWA>strefa</NAZWA>\r\n\t<I_IDO>"
                        + std::to_string(ido) + "</I_IDO>\r\n\t<I_TPP>" + std::to_string(tpp)
                        + "</I_TPP>\r\n\t<I_B1>"
                        + std::to_string(b1) + "</I_B1>\r\n\t<I_TP>" + std::to_string(stay)
                        + "</I_TP>\r\n\t<I_DTG>127</I_DTG>\r\n\t<I_K1>255</I_K1>"
                          "\r\n\t<I_K2>0</I_K2>\r\n\t<S_OP1>Klient</S_OP1>\r\n</RK>");
        // A failure here leaves this helper but not the test that called it, which then goes on
        // without its zone.
        ASSERT_EQ(a.status, 200);
    }
    struct Hals
    {
        double time;
        std::int32_t b1, io;
    };
    std::vector<Hals> blocks(const Answer &a, const char *tag)
    {
        std::vector<Hals> out;
        for (const auto &lines : blocksOf(a.body, tag)) {
            // Starts from zeros, so a field missing from the answer shows up as a wrong time, flag
            // or place in the checks. The numbers are copied out of the text, and the result may
            // therefore outlive the answer, which is a temporary in one of the tests.
            Hals h{0, 0, 0};
            for (std::string_view l : lines) {
                std::string t;
                std::string_view v;
                if (!fieldOf(l, t, v))
                    continue;
                if (t == "CZ")
                    h.time = parseProtocolDate(v).value_or(0);
                else if (t == "B1")
                    h.b1 = parseInt32(v).value_or(0);
                else if (t == "IO")
                    h.io = parseInt32(v).value_or(0);
            }
            out.push_back(h);
        }
        return out;
    }
    // a vehicle with a stop of at least an hour the day before the fixed now
    bool findStop(int &vi, StopTruth &stop)
    {
        // Yesterday is a finished day, so its stops lie wholly before the fixed now.
        const int day = dayNumber(fstest::fixedNow()) - 1;
        // vi is the caller's variable: on success it stays at the vehicle found, on failure it is
        // left at 4, which is no valid index. Callers must therefore assert the result before
        // using it.
        for (vi = 0; vi < 4; ++vi)
            for (const StopTruth &s : b.fleet().truth(vi, day).stops)
                if (s.end - s.start > 1.0 / 24) {
                    stop = s;
                    return true;
                }
        return false;
    }

    Backend b;
    std::string session;
};

} // namespace

TEST_F(ZoneAlarmCommands, AForbiddenZoneAroundAStopAlarmsForTheStopAndAStayLimitAfterIt)
{
    int vi = 0;
    StopTruth stop;
    ASSERT_TRUE(findStop(vi, stop));
    const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(vi)];
    const std::int32_t area = sendArea(stop.lon, stop.lat);
    ASSERT_GT(area, 0);
    sendZone(v.sn, area, 0);     // forbidden
    sendZone(v.sn, area, 4, 30); // any, at most 30 minutes
    const int day = dayNumber(fstest::fixedNow()) - 1;
    // The period ends at 23:59:59, one second before the next midnight, so that it covers this one
    // day and no part of the next.
    const Answer a = call("PrzeslijHistoryczneAlarmyStref",
                          "\r\n<OKRESOD>" + protocolDate(day) + "</OKRESOD>\r\n<OKRESDO>"
                                  + protocolDate(day + 1 - 1.0 / 86400) + "</OKRESDO>\r\n<SN>"
                                  + std::to_string(v.sn) + "</SN>");
    ASSERT_EQ(a.status, 200);
    std::vector<Hals> presence, stays;
    // Two rules share the area, so the place id cannot tell their alarms apart; the code in the
    // top byte does, with 1 for the stay and 0 for the presence.
    for (const Hals &h : blocks(a, "HALS")) {
        EXPECT_EQ(h.io, area);
        ((static_cast<std::uint32_t>(h.b1) >> 24) == 1 ? stays : presence).push_back(h);
    }
    // the event spacing while stopping and driving is well under 10 minutes
    const double spacing = 10 * kMin;
    const auto near = [&](double t) {
        // The vehicle may pass the area at other times of the day, so the start is searched by its
        // time instead of taken from the front.
        return std::find_if(presence.begin(), presence.end(), [&](const Hals &h) {
            return (h.b1 & 2) && std::abs(h.time - t) <= spacing;
        });
    };
    const auto start = near(stop.start);
    ASSERT_NE(start, presence.end()) << "a start at the stop's arrival";
    // Must come before the two checks on start[1], which would read past the end if the start were
    // the last alarm.
    ASSERT_NE(start + 1, presence.end());
    EXPECT_FALSE(start[1].b1 & 2) << "then its end";
    EXPECT_NEAR(start[1].time, stop.end, spacing);
    // The stop lasts more than an hour, so a limit of 30 minutes passes well within it: an arrival
    // at 08:00 puts the alarm near 08:30.
    const auto stay = std::find_if(stays.begin(), stays.end(), [&](const Hals &h) {
        return (h.b1 & 2) && std::abs(h.time - (stop.start + 30 * kMin)) <= spacing;
    });
    EXPECT_NE(stay, stays.end()) << "the stay limit passed 30 minutes after the arrival";
}

TEST_F(ZoneAlarmCommands, RefuelAndGprsLossZonesAlarmAtTheSimulatedRefuelsAndGaps)
{
    // a vehicle-day of the last weeks with a refuel, and one with a data gap of a few minutes
    const int today = dayNumber(fstest::fixedNow());
    std::optional<std::pair<int, RefuelTruth>> refuel;
    std::optional<std::pair<int, GapTruth>> gap;
    int refuelDay = 0, gapDay = 0;
    // Goes back from yesterday over at most 39 days and stops as soon as both a refuel and a gap
    // are found.
    for (int d = today - 1; d > today - 40 && (!refuel || !gap); --d)
        for (int vi = 0; vi < 4; ++vi) {
            const DayTruth t = b.fleet().truth(vi, d);
            // Only the day's first refuel is considered, because the check below takes the first
            // alarm of the day. At 25 litres or more it is clear of the limit of 20 in the zone
            // sent later.
            if (!refuel && !t.refuels.empty() && t.refuels.front().litres >= 25) {
                refuel = {vi, t.refuels.front()};
                refuelDay = d;
            }
            // The gap must begin and end on day d, since the history is asked for that day alone
            // and a gap across midnight could put its alarm outside it. Four minutes leave a limit
            // of at least two after halving.
            for (const GapTruth &g : t.gaps)
                if (!gap && g.end - g.start >= 4 * kMin && dayNumber(g.start) == d
                    && dayNumber(g.end) == d) {
                    gap = {vi, g};
                    gapDay = d;
                }
        }
    ASSERT_TRUE(refuel);
    ASSERT_TRUE(gap);
    const auto history = [&](int vi, int day) {
        const std::int32_t sn = b.fleet().vehicles()[static_cast<std::size_t>(vi)].sn;
        return blocks(call("PrzeslijHistoryczneAlarmyStref",
                           "\r\n<OKRESOD>" + protocolDate(day) + "</OKRESOD>\r\n<OKRESDO>"
                                   + protocolDate(day + 1 - 1.0 / 86400) + "</OKRESDO>\r\n<SN>"
                                   + std::to_string(sn) + "</SN>"),
                      "HALS");
    };
    const auto starts = [](const std::vector<Hals> &hs, std::uint32_t code) {
        std::vector<double> t;
        for (const Hals &h : hs)
            if ((h.b1 & 2) && (static_cast<std::uint32_t>(h.b1) >> 24) == code)
                t.push_back(h.time);
        return t;
    };
    sendZone(b.fleet().vehicles()[static_cast<std::size_t>(refuel->first)].sn, ZoneRule::kRefuel, 0, 20);
    const std::vector<double> refuels = starts(history(refuel->first, refuelDay), 12);
    ASSERT_FALSE(refuels.empty());
    EXPECT_NEAR(refuels.front(), refuel->second.time, 1.0 / 86400);

    // a limit of half the gap: the alarm that many minutes into it
    const int half = static_cast<int>((gap->second.end - gap->second.start) / kMin / 2);
    sendZone(b.fleet().vehicles()[static_cast<std::size_t>(gap->first)].sn, ZoneRule::kGprsLoss, 0, half);
    const std::vector<double> losses = starts(history(gap->first, gapDay), 4);
    ASSERT_FALSE(losses.empty());
    // The day may have further gaps longer than the limit, so one matching start among them is
    // enough, within a second.
    EXPECT_NE(std::find_if(losses.begin(), losses.end(),
                           [&](double t) {
                               return std::abs(t - (gap->second.start + half * kMin)) < 1.0 / 86400;
                           }),
              losses.end());
}

TEST_F(ZoneAlarmCommands, ACorridorZoneOverASimulatedDriveCarriesTheCorridorBit)
{
    const int day = dayNumber(fstest::fixedNow()) - 1;
    int vi = 0;
    std::vector<EventRecord> drive;
    // Looks for an unbroken run of at least 20 driving events within one vehicle's day. The run is
    // cleared for each vehicle so that it cannot join the tracks of two.
    for (; vi < 4 && drive.size() < 20; ++vi) {
        drive.clear();
        std::vector<EventRecord> ev;
        b.fleet().events(vi, day, day + 1 - kSecond, fstest::fixedNow(), ev);
        for (const EventRecord &e : ev) {
            // A standing event closes the run: one that is long enough is kept by leaving the
            // loop, a shorter one is thrown away.
            if (e.Flagi1 & flag1::Driving)
                drive.push_back(e);
            else if (drive.size() >= 20)
                break;
            else
                drive.clear();
        }
    }
    ASSERT_GE(drive.size(), 20u);
    // The for loop steps vi once more after the vehicle that satisfied it, so this goes back to
    // the owner of the run. The size check has to come first, as without a run there is no such
    // vehicle.
    --vi;
    // Coordinates are sent as whole millionths of a degree: 52.1 becomes 52100000.
    const auto micro = [](double v) { return std::to_string(std::lround(v * 1e6)); };
    std::string fields = "\r\n\t<I_ML>300</I_ML>\r\n\t<I_PPO>" + micro(drive.front().Dlugosc)
                         + "</I_PPO>\r\n\t<I_PPA>" + micro(drive.front().Szerokosc)
                         + "</I_PPA>\r\n\t<I_KKO>" + micro(drive.back().Dlugosc)
                         + "</I_KKO>\r\n\t<I_KKA>" + micro(drive.back().Szerokosc) + "</I_KKA>";
    // The first and last events are already sent as the two ends, so the numbered points leave
    // them out: a run of 20 gives points 1 to 18.
    for (std::size_t i = 1; i + 1 < drive.size(); ++i) {
        std::string n = std::to_string(i);
        // Pads the number to four digits, 7 to 0007. The index has to stay below 10000, as the
        // count of zeros is unsigned and would wrap for a longer number.
        n.insert(0, 4 - n.size(), '0');
        fields += std::string("\r\n\t<I_O") + n + ">" + micro(drive[i].Dlugosc) + "</I_O" + n
                  + ">\r\n\t<I_A" + n + ">" + micro(drive[i].Szerokosc) + "</I_A" + n + ">";
    }
    const Answer c = call("EksportujNaSerwer",
                          "\r\n<TYP>12</TYP>\r\n<RK>\r\n\t<SN>0</SN>\r\n\t<DATA>2026-03-01 "
                          "08:00:00</DATA>\r\n\t<XDATA></XDATA>\r\n\t<XID>0</XID>\r\n\t<XMODDATA>"
                          "2026-03-09 10:00:00</XMODDATA>\r\n\t<NAZWA>Trasa</NAZWA>"
                                  + fields + "\r\n</RK>");
    ASSERT_EQ(c.status, 200);
    // "<R>name;server id;id sent</R>"
    const std::string r = fstest::value(c.body, "R");
    // Takes what lies between the first and the last semicolon: "Trasa;5;0" gives 5. This holds as
    // long as the name has no semicolon of its own.
    const std::int32_t corridor
            = parseInt32(r.substr(r.find(';') + 1, r.rfind(';') - r.find(';') - 1)).value_or(0);
    ASSERT_GT(corridor, 0) << r;
    const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(vi)];
    // The last argument is the tpp of 1, which makes the id count as a corridor and not as an
    // area.
    sendZone(v.sn, corridor, 0, 0, 1);
    const Answer a = call("PrzeslijHistoryczneAlarmyStref",
                          "\r\n<OKRESOD>" + protocolDate(day) + "</OKRESOD>\r\n<OKRESDO>"
                                  + protocolDate(day + 1 - kSecond) + "</OKRESDO>\r\n<SN>"
                                  + std::to_string(v.sn) + "</SN>");
    ASSERT_EQ(a.status, 200);
    const std::vector<Hals> hs = blocks(a, "HALS");
    // Without this the loops below would pass on an empty answer.
    ASSERT_FALSE(hs.empty());
    for (const Hals &h : hs) {
        EXPECT_EQ(h.io, corridor);
        EXPECT_EQ((h.b1 >> 15) & 3, 1) << "the corridor bit";
    }
    // on the corridor through the whole drive: no alarm begins or ends within it
    for (const Hals &h : hs)
        EXPECT_FALSE(h.time > drive.front().Czas + kSecond && h.time < drive.back().Czas - kSecond)
                << h.time;
}

TEST_F(ZoneAlarmCommands, TheCurrentAlarmEndsWhenTheVehicleHasLeft)
{
    int vi = 0;
    StopTruth stop;
    ASSERT_TRUE(findStop(vi, stop));
    const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(vi)];
    sendZone(v.sn, sendArea(stop.lon, stop.lat), 0);
    const auto current = [&](double now) {
        // now is captured by value because the backend keeps the function after this lambda has
        // returned.
        b.setClock([now] { return now; });
        const Answer a = call("PrzeslijAktualneAlarmyStref", "\r\n<SN>" + std::to_string(v.sn) + "</SN>");
        EXPECT_EQ(a.status, 200);
        return blocks(a, "AALS");
    };
    const std::vector<Hals> during = current((stop.start + stop.end) / 2);
    // Just one block: the rule has no stay limit, so a long stop adds no second alarm to the
    // presence.
    ASSERT_EQ(during.size(), 1u);
    EXPECT_NEAR(during[0].time, stop.start, 10 * kMin) << "since the arrival";
    // Twenty minutes is twice the tolerance used for the event spacing, so an event outside the
    // area has come in by then.
    EXPECT_TRUE(current(stop.end + 20 * kMin).empty());
}

TEST_F(ZoneAlarmCommands, CurrentAlarmsAndTheVehicleList)
{
    const VehicleSpec &v = b.fleet().vehicles()[0];
    const VehicleSpec &w = b.fleet().vehicles()[1];
    sendZone(v.sn, ZoneRule::kWholeTerritory, 0);
    sendZone(w.sn, ZoneRule::kWholeTerritory, 4); // "any": no presence alarm
    const Answer all = call("PrzeslijAktualneAlarmyStref", "");
    ASSERT_EQ(all.status, 200);
    // The request without a serial number asks about the whole fleet, so this also shows that the
    // second vehicle's rule adds nothing.
    ASSERT_EQ(blocksOf(all.body, "AALS").size(), 1u);
    EXPECT_EQ(fstest::value(all.body, "SN"), std::to_string(v.sn));
    // 2 is the start bit alone: code 0, no corridor and not mandatory.
    EXPECT_EQ(fstest::value(all.body, "B1"), "2");
    const Answer other = call("PrzeslijAktualneAlarmyStref", "\r\n<SN>" + std::to_string(w.sn) + "</SN>");
    ASSERT_EQ(other.status, 200);
    EXPECT_TRUE(blocksOf(other.body, "AALS").empty());
    // The list mixes a known serial with the unknown 999999. The answer must be 207 and not a
    // plain 200, for the current alarms as well as for the history.
    for (const char *command : {"PrzeslijAktualneAlarmyStref", "PrzeslijHistoryczneAlarmyStref"})
        EXPECT_EQ(call(command, "\r\n<OKRESOD>" + protocolDate(fstest::fixedNow() - 1)
                                        + "</OKRESOD>\r\n<OKRESDO>"
                                        + protocolDate(fstest::fixedNow())
                                        + "</OKRESDO>\r\n<SN>" + std::to_string(v.sn)
                                        + ",999999</SN>")
                          .status,
                  207)
                << command;
}

TEST_F(ZoneAlarmCommands, TheHistoryTakesPeriodsOfUpTo98DaysBetweenTheDates)
{
    const double day = std::floor(fstest::fixedNow());
    // The end stays at 23:59:59 of the fixed day and only the start moves. From day - 98 nearly 99
    // days pass, yet the dates are 98 apart and the period is accepted, so the limit must compare
    // dates and not the elapsed time.
    const auto status = [&](double from) {
        return call("PrzeslijHistoryczneAlarmyStref",
                    "\r\n<OKRESOD>" + protocolDate(from) + "</OKRESOD>\r\n<OKRESDO>"
                            + protocolDate(day + 1 - kSecond) + "</OKRESDO>")
                .status;
    };
    EXPECT_EQ(status(day - 98), 200) << "98 days between the dates, the last one whole";
    EXPECT_NE(status(day - 99), 200);
}
