// GetAktywnoscKierowcow, pinned against the protocol's description: AKTK blocks of the lines XID,
// DATA (yymmddhhnnss), IDOBS, AKTYW, LATNS and LONEW, in time order; the drivers named by XID, or
// every driver of the account's vehicles when the client leaves XID out.
#include "FleetsimTestSupport.h"

#include "fleetsim/Activities.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

using namespace fleetsim;

namespace {

// A block as the protocol describes it, written here from the activity's own values.
std::string block(const ActivityTruth &a)
{
    // Every field comes from the ActivityTruth itself, so the expected text does not pass through
    // the server's own writer. The year keeps two digits, as in 2024 giving 24, and a position has
    // six decimals.
    const CivilTime c = civilFrom(a.time);
    char date[16], lat[32], lon[32];
    std::snprintf(date, sizeof date, "%02d%02d%02d%02d%02d%02d", c.year % 100, c.month, c.day,
                  c.hour, c.minute, c.second);
    std::snprintf(lat, sizeof lat, "%.6f", a.lat);
    std::snprintf(lon, sizeof lon, "%.6f", a.lon);
    // The KR line appears only when the country is not zero, and its name is turned into code page
    // 1250 as the rest of the answer expects. A block opens with a line break and ends without
    // one, so blocks can be joined directly.
    return "\r\n<AKTK>\r\n\t<XID>" + std::to_string(a.driver) + "</XID>\r\n\t<DATA>" + date
           + "</DATA>\r\n\t<IDOBS>" + std::to_string(a.area) + "</IDOBS>\r\n\t<AKTYW>" + a.text
           + "</AKTYW>\r\n\t<LATNS>" + lat + "</LATNS>\r\n\t<LONEW>" + lon + "</LONEW>"
           + (a.country ? "\r\n\t<KR>" + toCp1250(countryName(a.country)) + "</KR>" : "")
           + "\r\n</AKTK>";
}

// Two vehicles out of the six in the fleet, so the test can ask for drivers the account must not
// see.
Account twoVehicleAccount()
{
    Account a = AccountStore::demoAccount();
    a.login = "dwa";
    a.vehicles = {100002, 100004};
    return a;
}

} // namespace

TEST(DriverActivities, TheNamedDriversOrEveryDriverOfTheAccount)
{
    Backend b(fstest::options(6));
    ASSERT_TRUE(b.init());
    ASSERT_TRUE(b.accounts().put(twoVehicleAccount(), "haslo"));
    const std::string s = fstest::login(b, "dwa", "haslo");
    ASSERT_FALSE(s.empty());
    const double now = fstest::fixedNow();
    // The window runs from midnight two days back to 18:00 yesterday, 42 hours, so its end falls
    // inside a day.
    const double from = dayNumber(now) - 2, to = dayNumber(now) - 1 + 0.75;

    // the account's vehicles' activities, the answer's order
    std::vector<ActivityTruth> all;
    // Fleet indexes 1 and 3 have to be the vehicles 100002 and 100004 of twoVehicleAccount, or the
    // expected blocks would belong to other vehicles.
    for (int vi : {1, 3})
        for (ActivityTruth &a : driverActivities(b.fleet(), vi, from, to, now))
            all.push_back(std::move(a));
    // The sort is stable so that activities at the same time stay in vehicle order.
    std::stable_sort(all.begin(), all.end(), [](const ActivityTruth &x, const ActivityTruth &y) {
        return x.time < y.time;
    });
    std::set<std::int32_t> drivers;
    for (const ActivityTruth &a : all)
        drivers.insert(a.driver);
    // The cases below take first and second to be all the drivers there are. A third one would
    // break the "two drivers" case, which expects the full answer.
    ASSERT_EQ(drivers.size(), 2u) << "a driver of each vehicle reported";
    const std::int32_t first = *drivers.begin(), second = *drivers.rbegin();
    const auto of = [&](std::set<std::int32_t> ids) {
        std::string body;
        for (const ActivityTruth &a : all)
            if (ids.empty() || ids.count(a.driver))
                body += block(a);
        return body;
    };

    struct Case
    {
        const char *name;
        std::optional<std::string> xid; // nullopt: the tag left out
        std::string body;
    };
    // The "two drivers" case names the higher id first and still expects time order, so the order
    // inside XID must not matter.
    const Case cases[] = {
            {"no XID: every driver of the account", std::nullopt, of({})},
            {"an empty XID as none", std::string(), of({})},
            {"one driver", std::to_string(first), of({first})},
            {"two drivers", std::to_string(second) + "," + std::to_string(first), of({})},
            {"a driver the client does not know goes as 0", "0", ""},
            {"a driver of another account's vehicle", "20001", ""},
            {"no number at all", "abc", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string r
                = fstest::request(s, "GetAktywnoscKierowcow",
                                  {{"OKRESOD", protocolDate(from)}, {"OKRESDO", protocolDate(to)}});
        // An absent tag and an empty one are sent as different requests, though both expect every
        // driver.
        if (c.xid)
            r += "\r\n<XID>" + *c.xid + "</XID>";
        const Answer a = b.process(r);
        ASSERT_EQ(a.status, 200);
        EXPECT_EQ(a.body, c.body);
    }
    EXPECT_FALSE(of({}).empty());
}
