// The emulator's daily sums and recalculation jobs, pinned against the protocol's description:
// records of 1520 bytes (40-byte head, summary bytes 0..1143, summary bytes 6920..7255), the
// whole sum named "ALL", the driver's sum with its id in the two halves; jobs answer SUNIK and
// then PRGS rising to 9999.
#include "FleetsimTestSupport.h"

#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fleetsim;

namespace {

constexpr int kDay = 46091;

template<class T>
T at(const std::string &s, std::size_t offset)
{
    T v;
    std::memcpy(&v, s.data() + offset, sizeof v);
    return v;
}

std::string request(const std::string &session, const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>GetEVSumyDzienne3</ROZKAZ>" + lines;
}

} // namespace

TEST(DailySums, RecordsOfTheSimulatedDay)
{
    Options o;
    o.vehicles = 2;
    o.clock = [] { return kDay + 0.75; };
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string session = fstest::value(b.handle(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    const VehicleSpec &v = b.fleet().vehicles()[0];
    for (bool whole : {true, false}) {
        const Answer a = b.handle(request(session, "\r\n<SN>" + std::to_string(v.sn) + "</SN>\r\n<OKRESOD>"
                                          + protocolDate(kDay - 1) + "</OKRESOD>\r\n<OKRESDO>"
                                          + protocolDate(kDay - 1) + "</OKRESDO>"
                                          + (whole ? "\r\n<SUMYD>1</SUMYD>" : "")));
        ASSERT_EQ(a.status, 200);
        const auto body = inflateBytes(a.body);
        ASSERT_TRUE(body);
        ASSERT_EQ(body->size(), (whole ? 1u : 2u) * 1524u);
        EXPECT_EQ(at<std::int32_t>(*body, 0), 1520);
        const std::string r = body->substr(4, 1520);
        EXPECT_EQ(at<std::int32_t>(r, 0), v.sn);
        EXPECT_EQ(at<std::int32_t>(r, 4), kDay - 1);
        EXPECT_EQ(r.substr(40 + 1032, 4), std::string("\3ALL"));
        const auto &ev = b.fleet().day(0, kDay - 1)->events;
        EXPECT_EQ(at<std::int32_t>(r, 40 + 64), ev.back().Licznik2 - ev.front().Licznik2);
        EXPECT_EQ(at<double>(r, 40 + 0), ev.front().Czas);
        if (!whole) {
            const std::string g = body->substr(4 + 1524, 1520);
            const std::int32_t id = v.drivers.front().id;
            EXPECT_EQ(at<std::uint16_t>(g, 40 + 1144 + 36), std::uint16_t(id)); // summary 6956
            EXPECT_EQ(at<std::uint16_t>(g, 40 + 1144 + 326), std::uint16_t(id >> 16)); // 7246
        }
    }
    // no day after today
    const Answer later = b.handle(request(session, "\r\n<SN>" + std::to_string(v.sn) + "</SN>\r\n<OKRESOD>"
                                          + protocolDate(kDay + 1) + "</OKRESOD>\r\n<OKRESDO>"
                                          + protocolDate(kDay + 2) + "</OKRESDO>\r\n<SUMYD>1</SUMYD>"));
    ASSERT_EQ(later.status, 200);
    EXPECT_EQ(inflateBytes(later.body)->size(), 0u);
}

TEST(Recalculation, JobProgressRisesToItsEnd)
{
    Options o;
    o.vehicles = 3;
    o.clock = [] { return kDay + 0.75; };
    Backend b(o);
    ASSERT_TRUE(b.init());
    const std::string session = fstest::value(b.handle(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    ASSERT_FALSE(session.empty());
    std::string sns;
    for (const VehicleSpec &v : b.fleet().vehicles())
        sns += (sns.empty() ? "" : ",") + std::to_string(v.sn);
    const Answer job = b.handle(fstest::request(session, "WyznaczEventyDlaWieluPojazdow",
                                                {{"SN", sns},
                                                 {"OKRESOD", protocolDate(kDay - 2)},
                                                 {"OKRESDO", protocolDate(kDay - 1)},
                                                 {"TRGA", ""},
                                                 {"TRGB", ""}}));
    ASSERT_EQ(job.status, 200);
    const std::string id = fstest::value(job.body, "SUNIK");
    ASSERT_FALSE(id.empty());
    std::vector<std::string> progress;
    for (int i = 0; i < 4; ++i)
        progress.push_back(fstest::value(
                b.handle(fstest::request(session, "WEDWP_Progress", {{"SUNIK", id}})).body, "PRGS"));
    EXPECT_EQ(progress, (std::vector<std::string>{"1", "2", "9999", "9999"}));
    EXPECT_NE(b.handle(fstest::request(session, "WEDWP_Progress", {{"SUNIK", "nic"}})).status, 200);
}
