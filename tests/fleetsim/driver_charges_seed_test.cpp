// The demo account's drivers' charges: with the seeded tables' switch on, a few charges of every
// fleet driver in each of the last months, as the client's charges table exports them; off, none.
#include "FleetsimTestSupport.h"

#include "fleetsim/DemoTables.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace fleetsim;

namespace {

// Lines that fieldOf rejects are skipped, and a tag that comes twice keeps its last value.
std::map<std::string, std::string> chargeFields(const StoredRecord &r)
{
    std::map<std::string, std::string> f;
    for (const std::string &l : r.lines) {
        std::string tag;
        std::string_view value;
        if (fieldOf(l, tag, value))
            f[tag] = std::string(value);
    }
    return f;
}

} // namespace

TEST(DriverChargesSeed, TheSwitchGivesEveryDriverAFewChargesPerMonthOrNone)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "seeded tables on" : "seeded tables off");
        Options o = fstest::options(6);
        o.demoTables = true;
        o.seededTables = on;
        Backend b(o);
        ASSERT_TRUE(b.init());
        const AccountTables t = b.tables().snapshot("demo");
        // With the switch off the kind must be missing from the map altogether, not present and
        // empty, and its stamp stays at 0.
        if (!on) {
            EXPECT_EQ(t.kinds.count(kDriverChargesKind), 0u);
            EXPECT_EQ(TableStore::stampOf(t, kDriverChargesKind), 0.0);
            continue;
        }
        // A set, so a driver listed with several vehicles counts once in the expected total below.
        std::set<std::int32_t> drivers;
        for (const VehicleSpec &v : b.fleet().vehicles())
            for (const DriverSpec &d : v.drivers)
                drivers.insert(d.id);
        ASSERT_FALSE(drivers.empty());
        const auto &charges = t.kinds.at(kDriverChargesKind);
        EXPECT_EQ(charges.size(), drivers.size() * kDemoChargeMonths * kDemoChargesPerMonth);
        EXPECT_GT(TableStore::stampOf(t, kDriverChargesKind), 0.0);

        const CivilTime today = civilFrom(fstest::fixedNow());
        std::map<std::pair<std::int32_t, int>, int> perDriverMonth;
        for (const auto &[xid, r] : charges) {
            EXPECT_GT(xid, 0);
            EXPECT_EQ(r.xid, xid);
            EXPECT_TRUE(r.name.empty());
            // Not const, because operator[] adds an empty string for a missing tag. For the
            // numeric tags std::stoi then throws, which fails the test.
            auto f = chargeFields(r);
            EXPECT_EQ(f["SN"], "10001");
            EXPECT_EQ(f["NAZWA"], "");
            const std::int32_t driver = std::stoi(f["I_KID"]);
            EXPECT_TRUE(drivers.count(driver)) << driver;
            EXPECT_NE(std::stoi(f["I_KW"]), 0);
            EXPECT_FALSE(f["S_TM"].empty());
            EXPECT_LE(f["S_TM"].size(), 64u);
            EXPECT_LE(f["S_OB"].size(), 32u);
            const int month = std::stoi(f["I_MI"]), year = std::stoi(f["I_RK"]);
            ASSERT_GE(month, 1);
            ASSERT_LE(month, 12);
            // Whole months between the charge and today, with 0 for the current month. A charge of
            // November 2024 seen in January 2025 gives (2025 - 2024) * 12 + 1 - 11 = 2. A negative
            // result would be a charge in the future.
            const int back = (today.year - year) * 12 + today.month - month;
            EXPECT_GE(back, 0);
            EXPECT_LT(back, kDemoChargeMonths);
            ++perDriverMonth[{driver, back}];
        }
        // The number of keys shows that no driver misses a month, and the loop after it that no
        // month has too many or too few charges.
        EXPECT_EQ(perDriverMonth.size(), drivers.size() * kDemoChargeMonths);
        for (const auto &[key, n] : perDriverMonth)
            EXPECT_EQ(n, kDemoChargesPerMonth);
    }
}

// seedDriverCharges returns true when it has added charges and false when it leaves the tables
// alone, so the return value is checked along with the contents.
TEST(DriverChargesSeed, ChargesAlreadyThereAreKeptAndNoneIsAddedTwice)
{
    Options o = fstest::options(4);
    Backend b(o);
    ASSERT_TRUE(b.init());
    AccountTables t;
    ASSERT_TRUE(seedDriverCharges(t, b.fleet(), fstest::fixedNow()));
    // A copy, not a reference, so it keeps the state from before the second call.
    const auto first = t.kinds.at(kDriverChargesKind);
    // Times count in days, so 40 more always reaches a later month. Even then the charges already
    // there stop any new ones.
    EXPECT_FALSE(seedDriverCharges(t, b.fleet(), fstest::fixedNow() + 40));
    ASSERT_EQ(t.kinds.at(kDriverChargesKind).size(), first.size());
    // the same fleet gives the same charges
    AccountTables again;
    ASSERT_TRUE(seedDriverCharges(again, b.fleet(), fstest::fixedNow()));
    // Looking up by id also checks that the ids repeat, since at() throws for one that is missing.
    for (const auto &[xid, r] : first)
        EXPECT_EQ(again.kinds.at(kDriverChargesKind).at(xid).lines, r.lines);
}
