// The per-driver daily sums of a crew truck whose two drivers take turns at the wheel: each
// driver's sum carries his own first and last moment, his own time and his own distance (the
// figures the working-time report by identification reads), not the vehicle's.
#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace fleetsim;

namespace {

constexpr int kCrewDay = 46091; // 2026-03-10

template<class T>
T crewSumField(const std::string &r, std::size_t summaryOffset)
{
    T v;
    std::memcpy(&v, r.data() + (summaryOffset < 1144 ? 40 + summaryOffset : 40 + 1144 + (summaryOffset - 6920)),
                sizeof v);
    return v;
}

std::vector<std::string> crewRecords(Backend &b, const std::string &session, std::int32_t sn, int day)
{
    const Answer a = b.handle(fstest::request(
            session, "GetEVSumyDzienne3",
            {{"SN", std::to_string(sn)}, {"OKRESOD", protocolDate(day)}, {"OKRESDO", protocolDate(day)}}));
    std::vector<std::string> out;
    const auto body = inflateBytes(a.body);
    if (a.status != 200 || !body)
        return out;
    for (std::size_t p = 0; p + 1524 <= body->size(); p += 1524)
        out.push_back(body->substr(p + 4, 1520));
    return out;
}

struct CrewExpected
{
    double first = 0, last = 0, span = 0;
    std::int32_t metres = 0;
};

} // namespace

TEST(DailySumsOfDrivers, EachOfATakingTurnsCrewHasHisOwnMomentsTimeAndDistance)
{
    Backend b(fstest::options(12));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    const int crew = b.fleet().crewTruck();
    ASSERT_GE(crew, 0);
    const VehicleSpec &v = b.fleet().vehicles()[std::size_t(crew)];
    int alternating = 0;
    for (int d = kCrewDay - 14; d < kCrewDay; ++d) {
        const auto day = b.fleet().day(crew, d);
        const auto &ev = day->events;
        if (ev.empty())
            continue;
        // the runs of each driver at the wheel: from his event up to the first event of another
        // (included), the day's last event closing the last run
        std::map<std::int32_t, CrewExpected> want;
        std::vector<std::int32_t> order;
        for (std::size_t i = 0; i < ev.size();) {
            const std::int32_t id = driverAtWheel(day->truth, ev[i]);
            std::size_t j = i + 1;
            while (j < ev.size() && driverAtWheel(day->truth, ev[j]) == id)
                ++j;
            const std::size_t end = std::min(j, ev.size() - 1);
            if (id > 0) {
                auto [it, fresh] = want.try_emplace(id);
                if (fresh) {
                    it->second.first = ev[i].Czas;
                    order.push_back(id);
                }
                it->second.last = ev[end].Czas;
                it->second.span += ev[end].Czas - ev[i].Czas;
                it->second.metres += ev[end].Licznik2 - ev[i].Licznik2;
            }
            i = j;
        }
        // a tour through the night: the sums of the vehicle and of the driver at the wheel at the
        // day's last event end at the next day's first position
        double nightEnd = 0;
        if (day->truth.night && !b.fleet().day(crew, d + 1)->events.empty()) {
            nightEnd = b.fleet().day(crew, d + 1)->events.front().Czas;
            const std::int32_t id = driverAtWheel(day->truth, ev.back());
            if (want.count(id))
                want[id].last = nightEnd;
        }
        const std::vector<std::string> rs = crewRecords(b, session, v.sn, d);
        ASSERT_EQ(rs.size(), 1 + order.size()) << d;
        const double allFirst = crewSumField<double>(rs[0], 0), allLast = crewSumField<double>(rs[0], 8);
        std::int32_t metres = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::string &r = rs[1 + k];
            const CrewExpected &e = want.at(order[k]);
            SCOPED_TRACE(std::to_string(d) + " " + std::to_string(order[k]));
            EXPECT_EQ(std::int32_t(crewSumField<std::uint16_t>(r, 6956))
                              | (std::int32_t(crewSumField<std::uint16_t>(r, 7246)) << 16),
                      order[k]);
            EXPECT_NEAR(crewSumField<double>(r, 0), e.first, 1e-9);
            EXPECT_NEAR(crewSumField<double>(r, 8), e.last, 1e-9);
            EXPECT_NEAR(crewSumField<double>(r, 24), e.span, 1e-9);
            EXPECT_EQ(crewSumField<std::int32_t>(r, 64), e.metres);
            EXPECT_GE(e.first, allFirst);
            EXPECT_LE(e.last, allLast);
            metres += e.metres;
        }
        if (order.size() == 2) {
            ++alternating;
            // the turns split the day: the second driver starts where the first hands over
            EXPECT_GT(want.at(order[1]).first, want.at(order[0]).first);
            EXPECT_LE(metres, crewSumField<std::int32_t>(rs[0], 64));
        }
    }
    EXPECT_GT(alternating, 0) << "no day on which the crew took turns";
}
