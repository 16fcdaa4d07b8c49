// The emulator's partner plans (table kind 9001): made from the simulated days once, in the order
// of the stops, closed by an area the vehicle does not enter, with visit windows on even days;
// never made again once deleted; never written by a client; replaced by hand-made plans.
#include "FleetsimTestSupport.h"
#include "fleetsim/PartnerPlans.h"
#include "fleetsim/Simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace fleetsim;

namespace {

// Sends protocol requests straight to a Backend in the same process and reads the partner plans
// back as maps of tag to value, keyed by XID. One test picks a vehicle from the simulated truth,
// saves areas at its stops and compares the fetched plans with those stops. The areas must be
// saved before the fetch, because the plan items carry their names. The other shows that a
// client's write is refused, then puts parsed plans into the demo account's tables and expects
// only those back.
constexpr double kMinPlans = 1.0 / 1440;

// GoogleTest builds a new fixture for each test, so each has its own Backend and session. The
// login must come first, since run() puts the session into each request.
struct PartnerPlansFleetsim : ::testing::Test
{
    Backend b{fstest::options(6)};
    std::string session;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        session = fstest::login(b);
        ASSERT_FALSE(session.empty());
    }
    // The extra lines are appended as they are, so callers pass complete tagged lines with their
    // own leading line break.
    Answer run(const std::string &command, const std::string &lines)
    {
        return b.process("\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command
                         + "</ROZKAZ>" + lines);
    }
    // X is the longitude and Y the latitude. Near 52 degrees north, 0.0042 degrees of longitude
    // and 0.0027 of latitude are both about 300 m, so the area is roughly a 600 m square around
    // the point. The tests rely on each call adding an area, though the ID sent is the same.
    void area(const std::string &name, double lat, double lon)
    {
        const Answer a = run(
                "SynchronizacjaObszaru2",
                "\r\n<OBSZAR>\r\n\t<ID>1</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>" + name
                        + "</NZ>\r\n\t<X1>" + realText(lon - 0.0042, 6) + "</X1>\r\n\t<Y1>"
                        + realText(lat - 0.0027, 6) + "</Y1>\r\n\t<X2>" + realText(lon + 0.0042, 6)
                        + "</X2>\r\n\t<Y2>" + realText(lat + 0.0027, 6) + "</Y2>\r\n</OBSZAR>");
        ASSERT_EQ(a.status, 200);
    }
    // xid -> the record's field lines
    std::map<std::string, std::map<std::string, std::string>> fetch(int sn, int from, int to)
    {
        const Answer a = run("PobierzZSerwera", "\r\n<TYP>9001</TYP>\r\n<SZCZEG>1</SZCZEG>\r\n<SN>"
                                                        + std::to_string(sn) + "</SN>\r\n<DOD>"
                                                        + protocolDate(from) + "</DOD>\r\n<DDO>"
                                                        + protocolDate(to) + "</DDO>");
        EXPECT_EQ(a.status, 200);
        std::map<std::string, std::map<std::string, std::string>> out;
        for (const auto &blk : blocksOf(a.body, "RK")) {
            std::map<std::string, std::string> f;
            for (std::string_view l : blk) {
                std::string tag;
                std::string_view value;
                // Lines that are not fields are skipped, and a repeated tag keeps its last value.
                if (fieldOf(l, tag, value))
                    f[tag] = std::string(value);
            }
            // Records without an XID would share the empty key and collapse into one, which the
            // size checks would show.
            out[f["XID"]] = f;
        }
        return out;
    }
};

} // namespace

TEST_F(PartnerPlansFleetsim, PlansFollowTheStopsAndKeepTheirIds)
{
    // areas around the stops of a vehicle's two days and one far away
    const int d1 = dayNumber(dateTimeFrom(2026, 3, 5)), d2 = d1 + 1; // Thursday, Friday
    const VehicleSpec *v = nullptr;
    std::vector<StopTruth> stops1;
    for (const VehicleSpec &c : b.fleet().vehicles()) {
        if (!b.fleet().truth(c.index, d1).working || !b.fleet().truth(c.index, d2).working)
            continue;
        // Without this, stops of a vehicle already turned down would count towards the next one.
        stops1.clear();
        // Each stop is compared with the first one kept. A gap of 0.02 degrees of latitude or 0.03
        // of longitude is about 2 km, well beyond the first area's half side of 300 m, so the
        // second area cannot overlap it.
        for (const StopTruth &s : b.fleet().truth(c.index, d1).stops)
            if (stops1.empty() || std::abs(s.lat - stops1[0].lat) > 0.02
                || std::abs(s.lon - stops1[0].lon) > 0.03)
                stops1.push_back(s);
        if (stops1.size() >= 2) {
            v = &c;
            break;
        }
    }
    ASSERT_NE(v, nullptr);
    area("Pierwszy", stops1[0].lat, stops1[0].lon);
    area("Drugi", stops1[1].lat, stops1[1].lon);
    area("Morze", 55.6, 18.2);

    // The range ends at the midnight after d2, so the plan dated 00:01 on d2 still falls inside
    // it.
    const auto plans = fetch(v->sn, d1, d2 + 1);
    ASSERT_EQ(plans.size(), 2u);
    for (const auto &[xid, f] : plans) {
        EXPECT_EQ(f.at("SN"), std::to_string(v->sn));
        const int day = dayNumber(parseTableDate(f.at("DATA")).value());
        EXPECT_EQ(f.at("DATA").substr(11), "00:01:00") << "dated just after midnight";
        // the last item is the area not entered; windows on the even day only
        std::size_t n = 0;
        // Item tags are numbered from 00 without gaps: S_PA00 to S_PA02 give n = 3, and the first
        // missing number ends the count.
        while (f.count("S_PA" + std::string(n < 10 ? "0" : "") + std::to_string(n)))
            ++n;
        ASSERT_GE(n, 1u);
        // at() throws on a missing tag, so an empty D_PC has to be present in the record and
        // cannot be confused with an absent one.
        const auto at = [&](const char *tag, std::size_t i) {
            return f.at(tag + std::string(i < 10 ? "0" : "") + std::to_string(i));
        };
        EXPECT_EQ(at("S_PA", n - 1), "Morze");
        EXPECT_EQ(at("D_PC", n - 1), "");
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // The order numbers start at 1 and the tags at 00, so S_PA00 goes with an I_PB00 of 1.
            EXPECT_EQ(at("I_PB", i), std::to_string(i + 1));
            // d1 and d2 are consecutive, so one of them is even and both the plan with windows and
            // the one without are covered.
            EXPECT_EQ(at("D_PC", i).empty(), day % 2 != 0) << day;
        }
        if (day == d1) {
            ASSERT_GE(n, 3u);
            EXPECT_EQ(at("S_PA", 0), "Pierwszy");
            EXPECT_EQ(at("S_PA", 1), "Drugi");
            if (day % 2 == 0) {
                const double from = parseTableDate(at("D_PC", 0)).value();
                // Dates are counted in days, so 1.0 / 86400 allows one second for a time written
                // in whole seconds.
                EXPECT_NEAR(from, stops1[0].start - kPartnerWindowMargin, 1.0 / 86400);
            }
        }
    }
    // the same plans again, under the same ids; one deleted is not made again
    EXPECT_EQ(fetch(v->sn, d1, d2 + 1), plans);
    // The map is sorted by the id's text, so this may be the plan of either day; the checks below
    // hold for both.
    const std::string gone = plans.begin()->first;
    ASSERT_EQ(run("UsunZSerwera", "\r\n<TYP>9001</TYP>\r\n<XID>" + gone + "</XID>").status, 200);
    const auto after = fetch(v->sn, d1, d2 + 1);
    EXPECT_EQ(after.size(), 1u);
    EXPECT_FALSE(after.count(gone));
}

TEST_F(PartnerPlansFleetsim, ClientsCannotWriteThemAndHandMadeOnesReplaceThem)
{
    const Answer e
            = run("EksportujNaSerwer",
                  "\r\n<TYP>9001</TYP>\r\n<RK>\r\n\t<SN>1</SN>\r\n\t<NAZWA>X</NAZWA>\r\n</RK>");
    EXPECT_EQ(e.status, status::NotAllowed);
    // The status alone would not show that the refused record was left out of the tables.
    EXPECT_TRUE(b.tables().snapshot("demo").kinds[kPartnerPlanKind].empty());

    // The items come in reverse: S_PA00 has order number 2 and S_PA01 has 1, so the parser must
    // sort by I_PB. The second record has no SN and is dropped, which leaves one plan.
    const std::vector<PartnerPlan> hand = partnerPlansFromText(
            "<RK>\r\n\t<SN>" + std::to_string(b.fleet().vehicles()[0].sn)
            + "</SN>\r\n\t<DATA>2026-03-09 08:00:00</DATA>\r\n\t<NAZWA>R</NAZWA>\r\n"
              "\t<S_PA00>Drugi</S_PA00>\r\n\t<I_PB00>2</I_PB00>\r\n"
              "\t<S_PA01>Pierwszy</S_PA01>\r\n\t<I_PB01>1</I_PB01>\r\n"
              "\t<D_PC01>2026-03-09 09:00:00</D_PC01>\r\n</RK>\r\n"
              "<RK>\r\n\t<NAZWA>no vehicle</NAZWA>\r\n\t<DATA>2026-03-09 "
              "08:00:00</DATA>\r\n</RK>\r\n");
    ASSERT_EQ(hand.size(), 1u);
    ASSERT_EQ(hand[0].items.size(), 2u);
    EXPECT_EQ(hand[0].items[0].area, "Pierwszy");
    // The window moves with its item: D_PC01 now belongs to item 0. An item without a D_PC gets
    // -1.
    EXPECT_NEAR(hand[0].items[0].from, dateTimeFrom(2026, 3, 9, 9), 1e-9);
    EXPECT_EQ(hand[0].items[1].from, -1);
    // The plans are put into the tables directly, since the export command is refused for this
    // kind.
    b.tables().change("demo", [&](AccountTables &t) {
        setHandMadePartnerPlans(t, hand, fstest::fixedNow());
        return true;
    });
    area("Pierwszy", 52.0, 19.0);
    // The range has to take in 9 March 2026, the day of the hand-made plan. A single plan in the
    // answer shows that no simulated ones were added for the days around it.
    const auto plans = fetch(b.fleet().vehicles()[0].sn, dayNumber(fstest::fixedNow()) - 7,
                             dayNumber(fstest::fixedNow()));
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans.begin()->second.at("NAZWA"), "R");
    // The plan is written out in visiting order, so the area that came in under S_PA01 goes out
    // under S_PA00.
    EXPECT_EQ(plans.begin()->second.at("S_PA00"), "Pierwszy");
}
