// QarnLiczPokrycie2: the coverage of a work session's whole window equals its ground truth, two
// halves add up to the whole, and the command answers a hand-written request with its blocks
// (unknown and malformed lines get none; the switches for comma decimals, NR out of range and
// repeated NR; 201 for an unknown session).
#include "FleetsimTestSupport.h"

#include "fleetsim/Farm.h"
#include "fleetsim/FieldCoverage.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fleetsim;

namespace {

constexpr std::uint32_t kFcSeed = 7;
constexpr int kFcVehicles = 6;

struct FcSession
{
    int vi = 0, day = 0;
    WorkSessionTruth w;
};

// The work sessions of the farm machines in the season's first weeks.
std::vector<FcSession> fcSessions(const FleetModel &fleet, int from, int to)
{
    std::vector<FcSession> out;
    for (const VehicleSpec &v : fleet.vehicles())
        if (v.kind == VehicleKind::Farm)
            for (int d = from; d <= to; ++d)
                for (const WorkSessionTruth &w : fleet.day(v.index, d)->truth.workSessions)
                    out.push_back({v.index, d, w});
    return out;
}

int fcDay(int y, int m, int d)
{
    return dayNumber(dateTimeFrom(y, m, d));
}

} // namespace

TEST(FieldCoverage, AWholeSessionAnswersItsTruthAndHalvesAddUp)
{
    FleetModel fleet{kFcSeed, kFcVehicles, true};
    const auto sessions = fcSessions(fleet, fcDay(2025, 4, 1), fcDay(2025, 4, 30));
    ASSERT_GT(sessions.size(), 10u);
    int defined = 0;
    for (const FcSession &s : sessions) {
        const std::int32_t id = fleet.vehicles()[std::size_t(s.vi)].id;
        const FieldCoverageFigures f = fieldCoverage(fleet, id, s.w.fieldId, s.w.start, s.w.end);
        ASSERT_TRUE(f.known);
        EXPECT_NEAR(f.distanceM, s.w.distanceM, 1e-3 + s.w.distanceM * 1e-7)
                << s.vi << " " << protocolDate(s.w.start);
        if (s.w.implement < 0) {
            EXPECT_EQ(f.coveredM2, 0); // a pattern no implement defines covers nothing
            continue;
        }
        ++defined;
        EXPECT_NEAR(f.coveredM2, s.w.coveredM2, 1e-2 + s.w.coveredM2 * 1e-7)
                << s.vi << " " << protocolDate(s.w.start);
        // split at an event of the session: the halves add up to the whole
        const auto vd = fleet.day(s.vi, s.day);
        double mid = 0;
        for (const EventRecord &e : vd->events)
            if (e.Czas >= (s.w.start + s.w.end) / 2) {
                mid = e.Czas;
                break;
            }
        const auto a = fieldCoverage(fleet, id, s.w.fieldId, s.w.start, mid);
        const auto b = fieldCoverage(fleet, id, s.w.fieldId, mid, s.w.end);
        EXPECT_NEAR(a.distanceM + b.distanceM, f.distanceM, 1e-6);
        EXPECT_NEAR(a.coveredM2 + b.coveredM2, f.coveredM2, 1e-5);
        EXPECT_GT(a.distanceM, 0);
        EXPECT_GT(b.distanceM, 0);
    }
    EXPECT_GT(defined, 5);
}

TEST(FieldCoverage, TheCommandAnswersAHandWrittenRequest)
{
    Options o = fstest::options(kFcVehicles, kFcSeed);
    o.farm = true;
    Backend b{o};
    ASSERT_TRUE(b.init());
    const std::string s = fstest::login(b);
    const auto sessions = fcSessions(b.fleet(), fcDay(2025, 4, 1), fcDay(2025, 4, 30));
    ASSERT_FALSE(sessions.empty());
    const FcSession &w = sessions.front();
    const std::int32_t id = b.fleet().vehicles()[std::size_t(w.vi)].id;
    const FieldCoverageFigures truth = fieldCoverage(b.fleet(), id, w.w.fieldId, w.w.start, w.w.end);
    const std::string line = ";" + std::to_string(id) + ";0;0;" + std::to_string(w.w.fieldId) + ";"
                             + protocolDate(w.w.start) + ";" + protocolDate(w.w.end);
    // line 2 an unknown vehicle, 3 an unknown field, 4 malformed
    const std::string body = fstest::request(s, "QarnLiczPokrycie2",
                                             {{"OKRESOD", protocolDate(w.w.start)},
                                              {"OKRESDO", protocolDate(w.w.end + 1)}})
                             + "\r\n<WYLICZ>1" + line + "</WYLICZ>"
                             + "\r\n<WYLICZ>2;999999;0;0;" + std::to_string(w.w.fieldId) + ";"
                             + protocolDate(w.w.start) + ";" + protocolDate(w.w.end) + "</WYLICZ>"
                             + "\r\n<WYLICZ>3;" + std::to_string(id) + ";0;0;1;"
                             + protocolDate(w.w.start) + ";" + protocolDate(w.w.end) + "</WYLICZ>"
                             + "\r\n<WYLICZ>4;" + std::to_string(id) + ";0;0</WYLICZ>";
    const std::string expected = "<WYNIK>\r\n<NR>1</NR>\r\n<GrObsPokr>"
                                 + realText(truth.coveredM2, 3) + "</GrObsPokr>\r\n<Dyst>"
                                 + realText(truth.distanceM / 1000, 6) + "</Dyst>\r\n</WYNIK>\r\n";
    const Answer a = b.process(body);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, expected);

    struct Case
    {
        const char *nazwa;
        CoverageSwitches sw;
        std::string want;
    };
    std::string comma = expected;
    for (char &c : comma)
        if (c == '.')
            c = ',';
    const std::string outOfRange = "<WYNIK>\r\n<NR>0</NR>\r\n<GrObsPokr>1.000</GrObsPokr>\r\n"
                                   "<Dyst>1.000000</Dyst>\r\n</WYNIK>\r\n<WYNIK>\r\n<NR>2</NR>\r\n"
                                   "<GrObsPokr>1.000</GrObsPokr>\r\n<Dyst>1.000000</Dyst>\r\n"
                                   "</WYNIK>\r\n";
    const std::string repeated = "<WYNIK>\r\n<NR>1</NR>\r\n<GrObsPokr>"
                                 + realText(truth.coveredM2 / 2 + 1, 3) + "</GrObsPokr>\r\n<Dyst>"
                                 + realText(truth.distanceM / 2000 + 1, 6) + "</Dyst>\r\n</WYNIK>\r\n"
                                 + expected;
    const Case cases[] = {
            {"comma decimals", {true, false, false}, comma},
            {"NR out of range", {false, true, false}, expected + outOfRange},
            {"repeated NR", {false, false, true}, repeated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nazwa);
        setCoverageSwitches(b, c.sw);
        EXPECT_EQ(b.process(body).body, c.want);
    }
    setCoverageSwitches(b, {});
    EXPECT_EQ(b.process(fstest::request("nieznana", "QarnLiczPokrycie2")).status, 201);
}
