// Logins of sub-accounts through the protocol core: the login and password set with
// ZmienHasloSublicencji log in; that session lists, follows and downloads only the sub-account's
// vehicles, within its period and days back, and its login answer carries its rights words.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace fleetsim;

namespace {

// Each test gets its own backend and a session of the demo account, through which the sub-accounts
// are made. A failed assertion in SetUp keeps the test body from running.
struct SubAccountLoginSim : ::testing::Test
{
    Backend b{fstest::options()};
    std::string demo;
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        demo = fstest::login(b);
        ASSERT_FALSE(demo.empty());
    }
    Answer ask(const std::string &s, const std::string &cmd,
               std::initializer_list<std::pair<std::string, std::string>> p = {})
    {
        return b.process(fstest::request(s, cmd, p));
    }
    // Stores a sub-account block of the demo customer and sets its login; its id.
    std::string addSubAccount(const std::string &fields, const std::string &login,
                              const std::string &password)
    {
        // ID 0 asks for a new sub-account, and the identifier it was given is read from the
        // answer. The login and password then need a second command that names this identifier.
        const Answer saved = b.process(fstest::request(demo, "ZapiszSublicencje")
                                       + "\r\n<SUBLICENCJA>\r\n <ID>0</ID>" + fields
                                       + "\r\n</SUBLICENCJA>");
        EXPECT_EQ(saved.status, 200);
        const std::string id = fstest::value(saved.body, "ID");
        EXPECT_EQ(ask(demo, "ZmienHasloSublicencji", {{"ID", id}, {"LG", login}, {"HS", password}})
                          .status,
                  200);
        return id;
    }
    // Gathers the SN values of an answer as a set, so order and repeats don't matter. A number
    // that can't be parsed goes in as 0, which makes a comparison with the real serial numbers
    // fail.
    static std::set<std::int32_t> listedSns(const std::string &body)
    {
        std::set<std::int32_t> out;
        for (std::string_view line : splitLines(body)) {
            std::string tag;
            std::string_view value;
            if (fieldOf(line, tag, value) && tag == "SN")
                out.insert(parseInt32(value).value_or(0));
        }
        return out;
    }
    // Returns the number of event records in the download, whose body is a zlib stream holding
    // them one after another. A body that doesn't inflate counts as 0.
    std::size_t downloaded(const std::string &session, std::int32_t sn, const std::string &from,
                           const std::string &to)
    {
        const Answer a = ask(session, "PrzeslijEventy2",
                             {{"SNPOJAZD", std::to_string(sn)}, {"OKRESOD", from}, {"OKRESDO", to}});
        EXPECT_EQ(a.status, 200);
        const auto raw = inflateBytes(a.body);
        return raw ? fstest::splitStream(*raw).size() : 0;
    }
};

} // namespace

TEST_F(SubAccountLoginSim, TheSubAccountSeesOnlyItsVehiclesRightsAndPeriod)
{
    const auto &fleet = b.fleet().vehicles();
    ASSERT_GE(fleet.size(), 3u);
    // The sub-account gets the first and the third vehicle, and the one between them is left out
    // to serve as the foreign one.
    const VehicleSpec &first = fleet[0], &third = fleet[2], &other = fleet[1];
    // Dates are written year, month, day, hour, minute, second: 260301063000 is 2026-03-01
    // 06:30:00. Each IDP line names one vehicle by its id, not by its serial number.
    addSubAccount("\r\n <BFU1>7</BFU1>\r\n <BFU2>0</BFU2>\r\n <BFU3>-1</BFU3>\r\n <BFU4>16</BFU4>"
                  "\r\n <TOD>260301063000</TOD>\r\n <TDO>260331180000</TDO>\r\n <MDW>2</MDW>"
                  "\r\n <IDP>" + std::to_string(first.id) + "</IDP>\r\n <IDP>"
                          + std::to_string(third.id) + "</IDP>\r\n <K3>Magazyny</K3>",
                  "lodz@1", "tajne");

    EXPECT_EQ(b.process(fstest::loginRequest("lodz@1", "zle")).status, status::BadLogin);
    const Answer login = b.process(fstest::loginRequest("lodz@1", "tajne"));
    ASSERT_EQ(login.status, 200);
    const std::string sub = fstest::value(login.body, "IDSESJI");
    ASSERT_FALSE(sub.empty());
    EXPECT_NE(sub, demo);
    // The login answer must repeat the stored words as they were sent; the demo account's own
    // words take nothing away from them here.
    for (const auto &[tag, expected] : std::vector<std::pair<std::string, std::string>>{
                 {"BFU1", "7"}, {"BFU2", "0"}, {"BFU3", "-1"}, {"BFU4", "16"},
                 {"TOD", "260301063000"}, {"TDO", "260331180000"}, {"MDW", "2"}, {"K3", "Magazyny"}})
        EXPECT_EQ(fstest::value(login.body, tag), expected) << tag;

    // the vehicle list, the current states and the downloads know only its two vehicles
    const std::set<std::int32_t> own{first.sn, third.sn};
    EXPECT_EQ(listedSns(ask(sub, "PobierzDostepnePojazdy").body), own);
    std::set<std::int32_t> all;
    for (const VehicleSpec &v : fleet)
        all.insert(v.sn);
    EXPECT_EQ(listedSns(ask(demo, "PobierzDostepnePojazdy").body), all) << "the account's own";
    // Current states are only checked to be some of the sub-account's vehicles, and at least one,
    // since a vehicle need not have a state to report.
    const std::set<std::int32_t> current = listedSns(ask(sub, "PrzeslijAktualneZdarzenia").body);
    EXPECT_FALSE(current.empty());
    for (std::int32_t sn : current)
        EXPECT_TRUE(own.count(sn)) << sn;

    // events: none of another vehicle; of its own only from the days back on
    const double now = fstest::fixedNow();
    // With the fixed clock at 2026-03-10 15:30 the request runs from 5 March to 10 March, further
    // back than the two days the sub-account may see.
    const std::string from = protocolDate(std::floor(now) - 5), to = protocolDate(std::floor(now));
    EXPECT_EQ(downloaded(sub, other.sn, from, to), 0u);
    // The main account does get events for the same vehicle and dates, so the zero above comes
    // from the sub-account's limits and not from an idle vehicle.
    EXPECT_GT(downloaded(demo, other.sn, from, to), 0u);
    std::vector<EventRecord> truth;
    // The expected events start at 8 March 00:00, two days before today, although 5 March was
    // asked for. They run to the end of today but not past the clock, so the end date given as a
    // bare midnight has to cover its whole day.
    b.fleet().events(first.index, std::floor(now) - 2, std::floor(now) + 1 - kSecond / 2, now,
                     truth);
    ASSERT_FALSE(truth.empty());
    EXPECT_EQ(downloaded(sub, first.sn, from, to), truth.size());
    EXPECT_GT(downloaded(demo, first.sn, from, to), truth.size());
}

TEST_F(SubAccountLoginSim, WithoutVehiclesItSeesNoneAndTheAccountsRightsBoundIt)
{
    Account a = *b.accounts().find("demo");
    // The sub-account's words are narrowed bit by bit by these: 15 with -1 gives 15, -1 with 12
    // gives 12, 0 with -1 gives 0, and the fourth, absent from the block, leaves the account's -1.
    a.bfu = {0x0F, -1, 0, -1};
    ASSERT_TRUE(b.accounts().update(a));
    // No IDP line means no vehicles at all, not all of the account's.
    addSubAccount("\r\n <BFU1>-1</BFU1>\r\n <BFU2>12</BFU2>\r\n <BFU3>-1</BFU3>", "pusty@1", "abc");
    const Answer login = b.process(fstest::loginRequest("pusty@1", "abc"));
    ASSERT_EQ(login.status, 200);
    const std::string sub = fstest::value(login.body, "IDSESJI");
    EXPECT_TRUE(listedSns(ask(sub, "PobierzDostepnePojazdy").body).empty());
    // a word the block leaves out restricts nothing beyond the account's
    for (const auto &[tag, expected] : std::vector<std::pair<std::string, std::string>>{
                 {"BFU1", "15"}, {"BFU2", "12"}, {"BFU3", "0"}, {"BFU4", "-1"}, {"MDW", "0"}})
        EXPECT_EQ(fstest::value(login.body, tag), expected) << tag;
}

TEST_F(SubAccountLoginSim, AnAccountsLoginComesFirstAndAChangedLoginDropsTheOldOne)
{
    // The block is empty but for its ID; the returned identifier lets the second command replace
    // the login and password of the same sub-account.
    const std::string id = addSubAccount("", "stary@1", "abc");
    ASSERT_EQ(ask(demo, "ZmienHasloSublicencji", {{"ID", id}, {"LG", "nowy@1"}, {"HS", "xyz"}})
                      .status,
              200);
    EXPECT_EQ(b.process(fstest::loginRequest("stary@1", "abc")).status, status::BadLogin);
    EXPECT_EQ(b.process(fstest::loginRequest("nowy@1", "xyz")).status, 200);
    // the account logs in with its own password only
    EXPECT_EQ(b.process(fstest::loginRequest("demo", "xyz")).status, status::BadLogin);
    // The account's own password still works after the sub-account's changes, and the
    // sub-account's password doesn't open the account.
    EXPECT_EQ(b.process(fstest::loginRequest("demo", "demo")).status, 200);
}
