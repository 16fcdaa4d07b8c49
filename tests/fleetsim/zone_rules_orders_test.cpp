// What an order's alarms need of the emulator: each vehicle's own thermometers with the band its
// closed body keeps, the seeded vehicle templates, and the zone rules' input condition and
// temperature limits, evaluated over made-up tracks and over the simulated days of a vehicle whose
// door opens at its stops.
#include "FleetsimTestSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "fleetsim/VehicleTemplates.h"
#include "fleetsim/ZoneRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace fleetsim;

namespace {

// Checks zone rules at two levels. The OrderZoneRules tests feed hand-made tracks and record lines
// straight to evaluateZoneRule and zoneRuleOf, and compare alarms as short strings of code, edge
// and minute. The OrderAlarmsSimulated tests talk to a whole backend by requests and take the
// simulated fleet's own stops and events as the truth to compare with. Times are doubles counted
// in days throughout, so a minute is 1/1440.
constexpr double kOrderMinute = 1.0 / 1440;

std::string orderRequest(const std::string &session, const std::string &command,
                         const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
}

// Events every 5 minutes from 10:00 of a Tuesday. `places`: '.' outside area 40, 'x' inside, 'd'
// outside with the door (input 2) open, 'D' inside with it open; `temps`: thermometer 1's reading
// of each event, a digit (none: 5).
std::vector<EventRecord> orderTrack(const std::string &places, const std::string &temps = "")
{
    // The fixed clock stands at 15:30, so going back 5.5 hours, as a fraction of a day, gives
    // 10:00.
    const double t0 = fstest::fixedNow() - 5.5 / 24;
    std::vector<EventRecord> ev;
    for (std::size_t i = 0; i < places.size(); ++i) {
        EventRecord e;
        e.Czas = t0 + static_cast<double>(i) * 5 * kOrderMinute;
        const char c = places[i];
        // Only the first of the event's four area slots is used; 0 there means no area.
        e.Obszar = {c == 'x' || c == 'D' ? 40 : 0, 0, 0, 0};
        // Input 1 is on in every event and input 2 is bit 1, so an open door gives 3 and a shut
        // one 1.
        e.Wejscia = 1 | (c == 'd' || c == 'D' ? 2 : 0);
        // A temps string shorter than places is allowed: the remaining events read 5, which lies
        // within the 2 to 8 band used by the cases.
        e.Temperatura1 = i < temps.size() ? temps[i] - '0' : 5;
        e.Temperatura2 = 20;
        ev.push_back(e);
    }
    return ev;
}

// "code+@minutes" for a start, "code-@minutes" for an end, minutes from 10:00
std::string orderEdges(const std::vector<ZoneAlarm> &alarms)
{
    const double t0 = fstest::fixedNow() - 5.5 / 24;
    std::string s;
    for (const ZoneAlarm &a : alarms) {
        if (!s.empty())
            s += ' ';
        // The alarm code is the top byte of b1. The cast to unsigned keeps the shift from dragging
        // the sign bit along. For example, 0x05000002 ten minutes after 10:00 gives 5+@10.
        s += std::to_string(static_cast<std::uint32_t>(a.b1) >> 24);
        s += (a.b1 & 2) ? '+' : '-';
        // Rounding is needed because sums of day fractions seldom hit a whole minute exactly.
        s += '@' + std::to_string(std::lround((a.time - t0) / kOrderMinute));
    }
    return s;
}

// The rule watches area 40, the same number orderTrack writes for events inside; changing one
// without the other would turn every event into one outside.
ZoneRule orderRule(std::int32_t b1, std::int32_t inputWord)
{
    ZoneRule r;
    r.xid = 9;
    r.sn = 1001;
    r.ido = 40;
    r.b1 = b1;
    r.inputWord = inputWord;
    return r;
}

// Limits only thermometer 1. The input word is 0, so no input condition competes with the
// temperature, and the other thermometers keep the defaults of ZoneRule.
ZoneRule temperatureRule(std::int32_t b1, int min, int max, int minutes)
{
    ZoneRule r = orderRule(b1, 0);
    r.tempMin[0] = min;
    r.tempMax[0] = max;
    r.tempMinutes = minutes;
    return r;
}

} // namespace

TEST(OrderZoneRules, InputConditionsAndTemperatureLimitsOverATrack)
{
    struct Case
    {
        const char *what;
        ZoneRule rule;
        const char *places;
        const char *temps;
        const char *expected;
    };
    // Bit 30 switches the input condition on, and the low bits name the inputs whose activity
    // raises the alarm. Inputs that must stay active are given 12 bits higher, as in the case with
    // 2 << 12.
    constexpr std::int32_t kDoor = (1 << 30) | 2;
    ZoneRule morning = orderRule(1, kDoor);
    const double day = std::floor(fstest::fixedNow());
    // No bound of this window lies after 10:12, while the door in the track x..d opens at 10:15,
    // so no alarm may come out.
    morning.windows[0] = {day, day + 10.0 / 24, day, day + 10.0 / 24 + 12 * kOrderMinute};
    ZoneRule noLimits = temperatureRule(1, 0, 0, 0);
    // Thermometer 2 gets the limits 0 to 10. Its constant 20 is outside them, so a rule satisfied
    // by any one thermometer starts at minute 0.
    ZoneRule both = temperatureRule(1, 2, 8, 0);
    both.tempMin[1] = 0;
    both.tempMax[1] = 10; // thermometer 2 reads 20 everywhere
    // With every thermometer required, the second is out of its band throughout and the first
    // decides: 5595 gives a start at minute 10 and an end at 15.
    ZoneRule bothAll = both;
    bothAll.tempAll = true;
    // Raising the second maximum to 30 brings the reading of 20 within limits, so the warm event
    // of thermometer 1 alone no longer suffices.
    ZoneRule oneWithin = bothAll;
    oneWithin.tempMax[1] = 30;
    // Each character of a track is 5 minutes. In x.d.Dx the door is open outside at minute 10 and
    // shut at 15, hence 5+@10 5-@15; the opening at 20 is inside and does not count in mode 1. An
    // allowed time delays the start: 5599555 is warm from minute 10, so with 5 minutes allowed the
    // alarm starts at 15 and ends at 20. A condition still true at the last event gets no end.
    const Case cases[] = {
            {"mandatory: the door opened outside", orderRule(1, kDoor), "x.d.Dx", "",
             "5+@10 5-@15"},
            {"forbidden: the door opened inside", orderRule(0, kDoor), "xDx.d", "", "5+@5 5-@10"},
            {"any place", orderRule(4, kDoor), ".d.D", "", "5+@5 5-@10 5+@15"},
            {"an input that must stay active", orderRule(1, (1 << 30) | (2 << 12)), "xx..dx", "",
             "5+@10 5-@20"},
            {"the door open to the end: no end", orderRule(1, kDoor), "x.dd", "", "5+@10"},
            {"bit 30 clear: no input alarm, the presence", orderRule(1, 2), "x.d", "", "0+@5"},
            {"outside the window", morning, "x..d", "", ""},
            {"warm outside at once", temperatureRule(1, 2, 8, 0), ".......", "5595555",
             "7+@10 7-@15"},
            {"too cold", temperatureRule(1, 2, 8, 0), "....", "5515", "7+@10 7-@15"},
            {"warm for 10 minutes, 5 allowed", temperatureRule(1, 2, 8, 5), ".......", "5599555",
             "7+@15 7-@20"},
            {"warm for 5 minutes, 10 allowed", temperatureRule(1, 2, 8, 10), ".....", "55955", ""},
            {"warm inside the areas", temperatureRule(1, 2, 8, 0), "xxxxx", "59995", ""},
            {"0 and 0: no limit and no presence either", noLimits, ".....", "59995", ""},
            {"any one thermometer", both, "...", "555", "7+@0"},
            {"every thermometer", bothAll, "....", "5595", "7+@10 7-@15"},
            {"every thermometer, one within", oneWithin, "....", "5595", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(orderEdges(evaluateZoneRule(c.rule, orderTrack(c.places, c.temps))), c.expected)
                << c.what;
}

TEST(OrderZoneRules, TheRecordsInputWordAndTemperatureFields)
{
    StoredRecord r;
    r.xid = 5;
    r.sn = 1001;
    // The value of I_AE, 1073741826, is 2^30 + 2, the same door condition as kDoor above. The
    // fields are deliberately sparse, so that the limits left out can be checked too.
    r.lines = {"\t<SN>1001</SN>",           "\t<I_IDO>40</I_IDO>", "\t<I_B1>1</I_B1>",
               "\t<I_AE>1073741826</I_AE>", "\t<I_MI1>2</I_MI1>",  "\t<I_MA2>30</I_MA2>",
               "\t<I_TI3>0</I_TI3>",        "\t<I_TA6>6</I_TA6>",  "\t<I_TTI>1</I_TTI>",
               "\t<I_AIT>1</I_AIT>",        "\t<I_MI3>255</I_MI3>"};
    const auto z = zoneRuleOf(r);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->inputWord, (1 << 30) | 2);
    EXPECT_TRUE(z->inputCondition());
    // Limits without a field read 255. Slot 2 takes its 0 from I_TI3, and the I_MI3 line that
    // comes later in the record must not overwrite it.
    EXPECT_EQ(z->tempMin, (std::array<std::int32_t, 6>{2, 255, 0, 255, 255, 255}));
    EXPECT_EQ(z->tempMax, (std::array<std::int32_t, 6>{255, 30, 255, 255, 255, 6}))
            << "I_MI3 is the humidity, no thermometer";
    EXPECT_TRUE(z->tempAll);
    EXPECT_EQ(z->tempMinutes, 1);
    EXPECT_TRUE(z->temperatureRule());
}

namespace {

// Gives each test its own initialised backend and session. Helpers that return a value check with
// EXPECT, so after a failure they still return something and the test goes on.
class OrderAlarmsSimulated : public ::testing::Test
{
protected:
    OrderAlarmsSimulated()
        : b(fstest::options(24))
    {}
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
    }
    Answer call(const std::string &command, const std::string &lines)
    {
        return b.process(orderRequest(session, command, lines));
    }
    // Stores a small box around the stop, 0.002 degrees of latitude (about 220 m) to either side,
    // and returns the id the server gave it. The result is 0 when the answer has no readable id,
    // so callers must check for a positive value.
    std::int32_t area(const StopTruth &s, int n)
    {
        const auto f = [](double v) {
            return realText(v, 6);
        };
        const Answer a
                = call("SynchronizacjaObszaru2",
                       "\r\n<OBSZAR>\r\n\t<ID>" + std::to_string(70 + n)
                               + "</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>Klient " + std::to_string(n)
                               + "</NZ>\r\n\t<X1>" + f(s.lon - 0.003) + "</X1>\r\n\t<Y1>"
                               + f(s.lat - 0.002) + "</Y1>\r\n\t<X2>" + f(s.lon + 0.003)
                               + "</X2>\r\n\t<Y2>" + f(s.lat + 0.002) + "</Y2>\r\n</OBSZAR>");
        EXPECT_EQ(a.status, 200);
        return parseInt32(fstest::value(a.body, "IDSRV")).value_or(0);
    }
    // a rule of mode 1 over two areas from..to with the extra field lines
    void rule(std::int32_t sn, std::int32_t a1, std::int32_t a2, double from, double to,
              const std::string &name, const std::string &fields)
    {
        // The from and to moments are each written twice, which leaves the window no slack at
        // either end. The assertion below ends only this helper; the calling test carries on.
        const Answer a
                = call("EksportujNaSerwer",
                       "\r\n<TYP>2</TYP>\r\n<RK>\r\n\t<SN>" + std::to_string(sn)
                               + "</SN>\r\n\t<DATA>2026-03-01 08:00:00</DATA>\r\n\t<XDATA>"
                                 "</XDATA>\r\n\t<XID>0</XID>\r\n\t<XMODDATA>2026-03-09 "
                                 "10:00:00</XMODDATA>\r\n\t<NAZWA>"
                               + name + "</NAZWA>\r\n\t<I_O1>" + std::to_string(a2)
                               + "</I_O1>\r\n\t<I_IDO>" + std::to_string(a1)
                               + "</I_IDO>\r\n\t<I_TPP>0</I_TPP>\r\n\t<I_B1>1</I_B1>"
                                 "\r\n\t<I_TP>0</I_TP>\r\n\t<I_TV>0</I_TV>"
                               + fields + "\r\n\t<I_DTG>127</I_DTG>\r\n\t<D_DOD1>" + tableDate(from)
                               + "</D_DOD1>\r\n\t<D_TOD1>" + tableDate(from)
                               + "</D_TOD1>\r\n\t<D_DDO1>" + tableDate(to)
                               + "</D_DDO1>\r\n\t<D_TDO1>" + tableDate(to) + "</D_TDO1>\r\n</RK>");
        ASSERT_EQ(a.status, 200);
    }
    // the alarm starts of a code over the day
    std::vector<double> starts(std::int32_t sn, int day, std::uint32_t code)
    {
        // The range stops one second before the next midnight, so alarms of the following day stay
        // out.
        const Answer a = call("PrzeslijHistoryczneAlarmyStref",
                              "\r\n<OKRESOD>" + protocolDate(day) + "</OKRESOD>\r\n<OKRESDO>"
                                      + protocolDate(day + 1 - kSecond) + "</OKRESDO>\r\n<SN>"
                                      + std::to_string(sn) + "</SN>");
        EXPECT_EQ(a.status, 200);
        std::vector<double> out;
        for (const auto &lines : blocksOf(a.body, "HALS")) {
            // Both values start at 0 for each block. A block without a readable B1 therefore lacks
            // the start bit and is skipped.
            double when = 0;
            std::int32_t b1 = 0;
            for (std::string_view l : lines) {
                std::string t;
                std::string_view v;
                if (!fieldOf(l, t, v))
                    continue;
                if (t == "CZ")
                    when = parseProtocolDate(v).value_or(0);
                else if (t == "B1")
                    b1 = parseInt32(v).value_or(0);
            }
            // Ends of alarms share the code of their start, so bit 1 has to be tested as well, or
            // each alarm would count twice.
            if ((b1 & 2) && (static_cast<std::uint32_t>(b1) >> 24) == code)
                out.push_back(when);
        }
        return out;
    }
    // Whether the door is open at some event of the stop.
    bool doorOpensAt(int vi, const StopTruth &s)
    {
        // Only the day in which the stop begins is read; for a stop running past midnight, later
        // events do not count.
        std::vector<EventRecord> ev;
        b.fleet().events(vi, dayNumber(s.start), dayNumber(s.start) + 1 - kSecond,
                         fstest::fixedNow(), ev);
        for (const EventRecord &e : ev)
            if (e.Czas >= s.start && e.Czas <= s.end && (e.Wejscia & 2))
                return true;
        return false;
    }

    // Tests use it in two ways: requests go through call(), while the fleet is read directly to
    // learn what really happened.
    Backend b;
    std::string session;
};

} // namespace

TEST_F(OrderAlarmsSimulated, EachVehicleAnswersItsOwnThermometersWithItsClosedBodysBand)
{
    int withSensors = 0, without = 0;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        const Answer a = call("TermometryPojazdy", "\r\n<SN>" + std::to_string(v.sn) + "</SN>");
        ASSERT_EQ(a.status, 200);
        // The band is one degree to either side of the setpoint, so a setpoint of 4 gives limits 3
        // and 5. The expected text is converted to Windows-1250 because the name contains a Polish
        // letter and the answer is compared byte for byte.
        const auto band = [](const char *name, int sp) {
            return toCp1250(std::string(name) + ";" + std::to_string(sp - 1) + ";"
                            + std::to_string(sp + 1));
        };
        EXPECT_EQ(fstest::value(a.body, "T1"), v.temperature1 ? band("Chłodnia", v.setpoint1) : "");
        EXPECT_EQ(fstest::value(a.body, "T2"), v.temperature2 ? band("Kabina", v.setpoint2) : "");
        EXPECT_EQ(a.body.find("<T3>"), std::string::npos);
        (v.temperature1 ? withSensors : without)++;
        if (!v.temperature1) {
            EXPECT_EQ(a.body, "") << "nothing for a vehicle without sensors";
        }
    }
    // Without these two counts the loop could pass on a fleet where one of the kinds does not
    // occur.
    EXPECT_GT(withSensors, 0);
    EXPECT_GT(without, 0);

    // the band is what the simulated body keeps while its door is shut, and leaves when it opens
    const int day = dayNumber(fstest::fixedNow()) - 1;
    for (const VehicleSpec &v : b.fleet().vehicles()) {
        if (!v.temperature1 || !v.doorInput)
            continue;
        std::vector<EventRecord> ev;
        b.fleet().events(v.index, day, day + 1 - kSecond, fstest::fixedNow(), ev);
        int open = 0;
        for (const EventRecord &e : ev) {
            // Checked in both directions: a shut door with a reading outside the band fails, and
            // so does an open door with a reading still inside it. The temperature rules of the
            // last test rely on this.
            const bool beyond
                    = e.Temperatura1 < v.setpoint1 - 1 || e.Temperatura1 > v.setpoint1 + 1;
            EXPECT_EQ(beyond, (e.Wejscia & 2) != 0) << v.sn << " at " << e.Czas;
            open += (e.Wejscia & 2) != 0;
        }
        // A day on which the door never opened would satisfy the comparison above without testing
        // the warm side.
        EXPECT_GT(open, 0) << v.sn;
    }
}

TEST_F(OrderAlarmsSimulated, TheDemoAccountHasItsVehicleTemplates)
{
    const Answer l = call("SynchroPLK_ListFile",
                          "\r\n<TYP>SzablonyPojazdow_Trasy</TYP>\r\n<MASKA>*.*</MASKA>");
    ASSERT_EQ(l.status, 200);
    const std::vector<VehicleTemplate> all = demoVehicleTemplates();
    // Each template must appear in the listing and also download with exactly the text that
    // vehicleTemplateText makes.
    for (const VehicleTemplate &t : all) {
        EXPECT_NE(l.body.find("<FILE>" + t.file + "</FILE>"), std::string::npos) << t.file;
        const Answer r
                = call("SynchroPLK_RecvFile",
                       "\r\n<TYP>SzablonyPojazdow_Trasy</TYP>\r\n<NAZWA>" + t.file + "</NAZWA>");
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.body, vehicleTemplateText(t));
    }
    // The loop compares two results of the same formatter, so this literal pins the format itself:
    // field order, CRLF line ends and the comma in the name. It depends on the third template
    // keeping its place.
    EXPECT_EQ(vehicleTemplateText(all[2]),
              "NAME=Dostawczy 3,5 t\r\nPROFILE=delivery\r\nNAV=ptv\r\nTOTAL_WEIGHT=3500\r\n"
              "WIDTH=210\r\nLENGTH=640\r\nHEIGHT=280\r\n");
}

TEST_F(OrderAlarmsSimulated, DoorAndTemperatureRulesAlarmAtTheStopOutsideTheOrdersAreas)
{
    // a refrigerated vehicle with a door whose day has three stops, the door opened at each
    const int today = dayNumber(fstest::fixedNow());
    // Optional, because 0 is a valid vehicle index and could not stand for nothing found.
    std::optional<int> found;
    std::vector<StopTruth> stops;
    int day = 0;
    // Searches back from yesterday over at most 14 days. The break further down leaves only the
    // vehicle loop; the test of found ends the loop over days.
    for (int d = today - 1; d > today - 15 && !found; --d)
        for (const VehicleSpec &v : b.fleet().vehicles()) {
            if (!v.doorInput || !v.temperature1)
                continue;
            // Stops where the door stayed shut are left out, so the three chosen are consecutive
            // among those that can raise an alarm.
            std::vector<StopTruth> open;
            for (const StopTruth &s : b.fleet().truth(v.index, d).stops)
                if (doorOpensAt(v.index, s))
                    open.push_back(s);
            if (open.size() >= 3) {
                found = v.index;
                stops = {open[0], open[1], open[2]};
                day = d;
                break;
            }
        }
    ASSERT_TRUE(found);
    const VehicleSpec &v = b.fleet().vehicles()[static_cast<std::size_t>(*found)];
    // the order's clients at the first and the third stop; the second lies outside them
    const std::int32_t a1 = area(stops[0], 1), a3 = area(stops[2], 3);
    ASSERT_GT(a1, 0);
    ASSERT_GT(a3, 0);
    // The period reaches from 5 minutes before the first stop to 1 minute after the third. A
    // vehicle may open its door at further stops that day, and those have to fall outside it.
    const double from = stops[0].start - 5 * kOrderMinute, to = stops[2].end + kOrderMinute;
    // First rule: the door condition alone, with no temperature limits sent, which should give
    // code 5.
    rule(v.sn, a1, a3, from, to, std::to_string(v.sn) + ";Klient 1",
         "\r\n\t<I_AE>" + std::to_string((1 << 30) | 2) + "</I_AE>");
    // Second rule: input word 0 and the band of the closed body for thermometer 1, which should
    // give code 7. For a setpoint of -18 the limits are -19 and -17. The pair 0 and 0 sets no
    // limit for thermometer 2.
    rule(v.sn, a1, a3, from, to, std::to_string(v.sn) + ";Klient 1 T",
         "\r\n\t<I_AE>0</I_AE>\r\n\t<I_MI1>" + std::to_string(v.setpoint1 - 1)
                 + "</I_MI1>\r\n\t<I_MA1>" + std::to_string(v.setpoint1 + 1)
                 + "</I_MA1>\r\n\t<I_MI2>0</I_MI2>\r\n\t<I_MA2>0</I_MA2>"
                 + "\r\n\t<I_AIT>1</I_AIT>");
    const auto within = [](const std::vector<double> &ts, const StopTruth &s) {
        return std::count_if(ts.begin(), ts.end(),
                             [&](double t) { return t >= s.start && t <= s.end; });
    };
    // Code 5 is the input alarm and 7 the temperature alarm. Both are expected at the same stop,
    // since the open door is also what drives the reading out of its band.
    for (std::uint32_t code : {5u, 7u}) {
        const std::vector<double> alarms = starts(v.sn, day, code);
        // the door opened in both clients' areas too, but the rules watch only outside them, and
        // only in the order's period
        ASSERT_EQ(alarms.size(), 1u) << code;
        EXPECT_EQ(within(alarms, stops[1]), 1) << "the door opened at the second stop: " << code;
    }
}
