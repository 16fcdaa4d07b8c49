// The emulator's SMS gateway through the protocol core: the account's switches refuse a message
// with their statuses; the simulated drivers and vehicles hold stable, distinct numbers, which
// the account's drivers table carries; a driver replies a few minutes after an SMS and not before;
// the drivers announce their arrival at the day's first customer; the cursors take what is later
// than them; line breaks travel escaped; every login of an account sees what the others sent.
#include "FleetsimTestSupport.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/SmsGateway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unistd.h>

using namespace fleetsim;

namespace {

// The time stays a string so that it can be compared directly with what protocolDate() gives for
// the expected moment.
struct Sms
{
    std::string id, number, time, text; // as answered (the text still escaped)
};

// Makes one Sms of each ODP block, in the order of the answer, which the tests rely on when they
// compare by index.
std::vector<Sms> smsBlocks(const std::string &body)
{
    std::vector<Sms> out;
    for (const auto &block : blocksOf(body, "ODP")) {
        Sms s;
        for (std::string_view l : block) {
            // A line that is no field is skipped. ID, NR and CZ go to their members and any other
            // tag lands in the text, so a further field in these blocks would overwrite the
            // message's text.
            std::string tag;
            std::string_view value;
            if (!fieldOf(l, tag, value))
                continue;
            (tag == "ID" ? s.id : tag == "NR" ? s.number : tag == "CZ" ? s.time : s.text) = value;
        }
        out.push_back(s);
    }
    return out;
}

// Runs a backend on a clock the test sets by hand, with two logged-in accounts: "demo" and
// "jeden", which is limited to one vehicle. The helpers send a command in a session and turn the
// answer into Sms lists.
struct SmsGateway : ::testing::Test
{
    double now = fstest::fixedNow();
    Backend b{fstest::options()};
    std::string demo, one;
    int mine = 0; // the vehicle the login "jeden" sees
    void SetUp() override
    {
        // The clock reads the member at each call, so assigning to now moves the backend's time at
        // once. It is set before init() so that the start already runs on the fixed time.
        b.setClock([this] { return now; });
        ASSERT_TRUE(b.init());
        Account a = AccountStore::demoAccount();
        a.login = "jeden";
        // With a single vehicle in the list, this account's messages can be worked out in full
        // from that vehicle's plan, which the tests on replies and arrivals need.
        a.vehicles = {b.fleet().vehicles()[std::size_t(mine)].sn};
        ASSERT_TRUE(b.accounts().put(a, "tajne"));
        demo = fstest::login(b);
        one = fstest::login(b, "jeden", "tajne");
        ASSERT_FALSE(one.empty());
    }
    Answer ask(const std::string &s, const std::string &cmd,
               std::initializer_list<std::pair<std::string, std::string>> p = {})
    {
        return b.process(fstest::request(s, cmd, p));
    }
    // What has come in for the account later than since. A wrong status is noted without ending
    // the test, and the caller goes on with whatever blocks the body holds.
    std::vector<Sms> received(const std::string &s, double since)
    {
        const Answer a = ask(s, "OdbierzSMS2", {{"CZ", protocolDate(since)}});
        EXPECT_EQ(a.status, 200);
        return smsBlocks(a.body);
    }
    // The counterpart for the messages the account sent, with the same cursor.
    std::vector<Sms> sent(const std::string &s, double since)
    {
        const Answer a = ask(s, "PobierzZleceniaSMS2", {{"CZ", protocolDate(since)}});
        EXPECT_EQ(a.status, 200);
        return smsBlocks(a.body);
    }
    const VehicleSpec &vehicle(int i) const { return b.fleet().vehicles()[std::size_t(i)]; }
};

// The stored text is unescaped before comparing, so the caller passes plain line breaks. The bytes
// are compared as they are, so Polish letters have to be given in CP1250.
bool holds(const std::vector<Sms> &list, const std::string &number, const std::string &text)
{
    return std::any_of(list.begin(), list.end(), [&](const Sms &s) {
        return s.number == number && unescapeLineBreaks(s.text) == text;
    });
}

} // namespace

// Changes the stored account before each message while the session stays the same, so a switch has
// to take effect without a new login.
TEST_F(SmsGateway, TheAccountsSwitchesRefuseTheMessageWithTheirStatus)
{
    const std::string allowed = vehicle(0).drivers[0].phone, other = vehicle(1).drivers[0].phone;
    struct Case
    {
        const char *what;
        bool denied, noGroup;
        std::vector<std::string> numbers;
        std::string number;
        int status;
    };
    // The combined cases fix the order of the checks: the permission (214) comes before the export
    // group (215), and the group before the list of numbers (225). Numbers are compared in
    // normalised form, so a leading + or a left-out 48 makes no difference.
    const Case cases[] = {
            {"no switch", false, false, {}, other, 200},
            {"no SMS permission", true, false, {}, other, 214},
            {"no export group", false, true, {}, other, 215},
            {"both: the permission first", true, true, {}, other, 214},
            {"on the allowed list", false, false, {allowed}, allowed, 200},
            {"on the list without the country code",
             false,
             false,
             {allowed},
             allowed.substr(2),
             200},
            {"the list written with +48", false, false, {"+" + allowed}, allowed, 200},
            {"not on the allowed list", false, false, {allowed}, other, 225},
            {"the group before the list", false, true, {allowed}, other, 215},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // This is a copy, and update() puts it back. All three switches are assigned in every
        // round, so nothing carries over from the case before.
        Account a = *b.accounts().find("demo");
        a.smsDenied = c.denied;
        a.smsNoExportGroup = c.noGroup;
        a.smsNumbers = c.numbers;
        ASSERT_TRUE(b.accounts().update(a));
        const std::size_t before = sent(demo, dateTimeFrom(2026, 1, 1)).size();
        const std::string text = std::string("test ") + c.what;
        EXPECT_EQ(ask(demo, "WyslijSMS2", {{"NR", c.number}, {"TR", text}}).status, c.status);
        const auto after = sent(demo, dateTimeFrom(2026, 1, 1));
        EXPECT_EQ(after.size(), before + (c.status == 200 ? 1 : 0)) << "a refused SMS is not kept";
        // Each case gets its own moment, ten seconds after the last, so no two messages share a
        // time.
        now += 10 * kSecond;
    }
    // The last case leaves the account without an export group, yet the answer is 207 and not 215:
    // a malformed number is turned down before the switches are looked at.
    EXPECT_EQ(ask(demo, "WyslijSMS2", {{"NR", "600;rm"}, {"TR", "a"}}).status, 207);
}

TEST(SmsGatewaySwitches, SurviveTheAccountsFile)
{
    // The process number in the name keeps test processes running at the same time out of each
    // other's directory.
    const std::string dir = std::filesystem::temp_directory_path()
                            / ("fleetsim_sms_switches_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // This store lives only inside the block. The one opened after it starts from the
        // directory alone, so the values it shows can only have come from the file.
        AccountStore s(dir);
        ASSERT_TRUE(s.load());
        // The directory was empty, so load() itself has to provide the demo account; the result of
        // find() is used here without a check.
        Account a = *s.find("demo");
        a.smsDenied = true;
        a.smsNoExportGroup = true;
        a.smsNumbers = {"48601000001", "48601000002"};
        ASSERT_TRUE(s.update(a));
    }
    AccountStore s(dir);
    ASSERT_TRUE(s.load());
    const Account a = *s.find("demo");
    EXPECT_TRUE(a.smsDenied);
    EXPECT_TRUE(a.smsNoExportGroup);
    EXPECT_EQ(a.smsNumbers, (std::vector<std::string>{"48601000001", "48601000002"}));
    std::filesystem::remove_all(dir);
}

TEST(SmsGatewayNumbers, AreStableDistinctPolishMobileNumbersOfTheirHolders)
{
    // Two fleets share the seed and the third differs in it alone, which separates what depends on
    // the seed from what is the same for any fleet.
    const FleetModel fleet(7, 400), again(7, 400), otherSeed(8, 400);
    std::set<std::string> numbers;
    int same = 0, count = 0;
    // Takes one number with its counterparts from the other two fleets and the holder it should
    // lead back to. A driver of -1 stands for the vehicle's own telephone.
    const auto check = [&](const std::string &n, const std::string &repeated,
                           const std::string &reseeded, int vi, int driver) {
        SCOPED_TRACE(n);
        ++count;
        EXPECT_EQ(n, repeated) << "the same seed gives the same number";
        same += n == reseeded;
        // Eleven digits are the country code 48 and the nine of the national number.
        EXPECT_EQ(n.size(), 11u);
        EXPECT_EQ(n.substr(0, 2), "48");
        EXPECT_NE(std::string("5678").find(n[2]), std::string::npos) << "a mobile range";
        EXPECT_EQ(normalisedPhone(n), n);
        // One set takes the numbers of vehicles and drivers alike, so a driver's number may not
        // equal a vehicle's either.
        EXPECT_TRUE(numbers.insert(n).second) << "distinct";
        const auto holder = phoneHolder(fleet, n);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->vehicleIndex, vi);
        EXPECT_EQ(holder->driver, driver);
        // as a dispatcher may type it
        EXPECT_TRUE(phoneHolder(fleet, "+48 " + n.substr(2, 3) + "-" + n.substr(5)));
        // The number follows from the seed, the vehicle's index and the driver alone, so it can be
        // worked out again without the fleet.
        EXPECT_EQ(n, simulatedPhone(fleet.seed(), vi, driver));
    };
    for (const VehicleSpec &v : fleet.vehicles()) {
        const VehicleSpec &r = again.vehicles()[std::size_t(v.index)];
        const VehicleSpec &o = otherSeed.vehicles()[std::size_t(v.index)];
        check(v.phone, r.phone, o.phone, v.index, -1);
        // The fleet with the other seed may have fewer drivers on a vehicle. The empty string then
        // stands in, which equals no number and so is not counted as the same.
        for (std::size_t d = 0; d < v.drivers.size(); ++d)
            check(v.drivers[d].phone, r.drivers[d].phone,
                  d < o.drivers.size() ? o.drivers[d].phone : std::string(), v.index, int(d));
    }
    // Chance matches are allowed below one in a hundred, in whole numbers: with 850 numbers at
    // most 7 may agree.
    EXPECT_LT(same, count / 100) << "another seed, other numbers";
    EXPECT_FALSE(phoneHolder(fleet, "48999999999"));
    // Among these are numbers too short, ten digits without the 48, a letter in the middle and a
    // plus that is not at the front. Each gives the empty string and not a partly read number.
    for (const char *bad :
         {"", "601", "4860123456", "+48 601 a23 456", "1601234567", "48-+601234567"})
        EXPECT_EQ(normalisedPhone(bad), "") << bad;
    // A leading 00 is dropped like a plus, and nine digits alone get the 48 in front, so the
    // different ways of writing lead to one form.
    EXPECT_EQ(normalisedPhone("0048601234567"), "48601234567");
    EXPECT_EQ(normalisedPhone("601 234 567"), "48601234567");
}

TEST_F(SmsGateway, TheDriversTableCarriesTheDriversOfTheAccountsVehiclesWithTheirNumbers)
{
    // The assignment inside the return serves twice: it answers change() and keeps for the caller
    // whether anything was added. change() is expected to succeed even when nothing was.
    const auto seed = [&](const std::vector<int> &vehicles) {
        bool added = false;
        EXPECT_TRUE(b.tables().change("jeden", [&](AccountTables &t) {
            return added = seedDriversTable(t, b.fleet(), vehicles, now);
        }));
        return added;
    };
    ASSERT_TRUE(seed(b.vehiclesOf(*b.accounts().find("jeden"))));
    const Answer a = ask(one, "PobierzZSerwera", {{"TYP", "6"}, {"SZCZEG", "1"}});
    ASSERT_EQ(a.status, 200);
    const auto records = blocksOf(a.body, "RK");
    ASSERT_EQ(records.size(), vehicle(mine).drivers.size());
    for (const DriverSpec &d : vehicle(mine).drivers) {
        const auto it = std::find_if(records.begin(), records.end(), [&](const auto &r) {
            return std::find(r.begin(), r.end(), "\t<I_ID>" + std::to_string(d.id) + "</I_ID>")
                   != r.end();
        });
        ASSERT_NE(it, records.end()) << d.name;
        // Gives "(none)" for a missing field, so that a field that is there but empty can be told
        // from one that is not there.
        const auto line = [&](const std::string &tag) {
            for (std::string_view l : *it) {
                std::string t;
                std::string_view v;
                if (fieldOf(l, t, v) && t == tag)
                    return std::string(v);
            }
            return std::string("(none)");
        };
        EXPECT_EQ(line("S_T1"), d.phone);
        EXPECT_EQ(fromCp1250(line("S_NZ")) + " " + fromCp1250(line("S_NW")), d.name);
        for (const char *op : {"S_OP1", "S_OP2", "S_OP3", "S_OP4", "S_OP5"})
            EXPECT_NE(line(op), "(none)") << "the client counts a record only with " << op;
    }
    // seeding again adds nothing; another account's table stays empty
    EXPECT_FALSE(seed({mine}));
    // Counted in the stored table as well, because a second seeding that doubled the rows would
    // not show in the answer fetched before it.
    EXPECT_EQ(b.tables().snapshot("jeden").kinds.at(kDriversKind).size(),
              vehicle(mine).drivers.size());
    EXPECT_FALSE(b.tables().snapshot("demo").kinds.count(kDriversKind));

    // the demo account of the program starts with every driver of the fleet
    Options o = fstest::options();
    // The option has to be set before the backend is built from it.
    o.demoTables = true;
    Backend withDemo(o);
    ASSERT_TRUE(withDemo.init());
    std::size_t drivers = 0;
    for (const VehicleSpec &v : withDemo.fleet().vehicles())
        drivers += v.drivers.size();
    EXPECT_EQ(withDemo.tables().snapshot("demo").kinds.at(kDriversKind).size(), drivers);
}

TEST_F(SmsGateway, TheDriverRepliesAFewMinutesLaterAndNotBefore)
{
    const std::string driverPhone = vehicle(mine).drivers[0].phone;
    const double sentAt = now;
    const std::string text = "Prosze zadzwonic do biura";
    ASSERT_EQ(ask(one, "WyslijSMS2", {{"NR", driverPhone}, {"TR", text}}).status, 200);
    ASSERT_EQ(ask(one, "WyslijSMS2", {{"NR", vehicle(mine).phone}, {"TR", text}}).status, 200);
    // The reply follows from the fleet, the number, the text and the time of sending, so the test
    // can work out beforehand what the gateway will answer. Any of them given differently here
    // would predict another reply.
    const auto reply = driverReply(b.fleet(), driverPhone, text, sentAt);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(driverReply(b.fleet(), vehicle(mine).phone, text, sentAt))
            << "the vehicle's telephone does not answer";
    // Both times are brought to whole seconds before subtracting, so a rounding error in the
    // fractions of a day cannot push the delay past a limit.
    const std::int64_t delay = toWholeSeconds(reply->time) - toWholeSeconds(sentAt);
    EXPECT_GE(delay, kReplyMinSeconds);
    EXPECT_LE(delay, kReplyMaxSeconds);

    // what is not a driver's arrival
    const auto replies = [&](const std::vector<Sms> &list) {
        // A driver's arrival message may fall into the same span and would spoil the count, so it
        // is filtered out by its text, compared after decoding from CP1250.
        std::vector<Sms> out;
        std::copy_if(list.begin(), list.end(), std::back_inserter(out),
                     [&](const Sms &s) { return fromCp1250(s.text) != kArrivalSmsText; });
        return out;
    };
    // One second before its time the reply must not show; at exactly its time it must. The cursor
    // stays at the moment of sending for both.
    now = reply->time - kSecond;
    EXPECT_TRUE(replies(received(one, sentAt)).empty()) << "not before its time";
    now = reply->time;
    const auto got = replies(received(one, sentAt));
    ASSERT_EQ(got.size(), 1u) << "one reply, none from the vehicle";
    EXPECT_EQ(got[0].number, driverPhone);
    EXPECT_EQ(unescapeLineBreaks(got[0].text), reply->text);
    EXPECT_EQ(got[0].time, protocolDate(reply->time));
    EXPECT_TRUE(got[0].id.empty());
    // the reply goes to the account that sent the message, to none other
    EXPECT_TRUE(replies(received(demo, sentAt)).empty());

    // the same message sent again later gets its own reply, drawn anew
    std::set<std::string> texts;
    // Forty sendings a minute apart differ in nothing but their time, so the differing texts show
    // that the time takes part in the draw.
    for (int i = 0; i < 40; ++i)
        texts.insert(driverReply(b.fleet(), driverPhone, text, sentAt + i * 60 * kSecond)->text);
    EXPECT_GT(texts.size(), 3u);
}

TEST_F(SmsGateway, DriversAnnounceTheirArrivalAtTheDaysFirstCustomer)
{
    // the account "jeden" sees one vehicle; over the days of its own messages
    const int today = dayNumber(now);
    std::vector<std::pair<double, std::string>> expected;
    // The range holds kOwnSmsDays days with today as the last: for three days it would run from
    // today - 2 to today.
    for (int d = today - kOwnSmsDays + 1; d <= today; ++d) {
        const DayTruth t = b.fleet().truth(mine, d);
        for (const StopTruth &s : t.stops)
            if (s.kind == StopKind::Customer) {
                // Only the first customer stop of a day counts, so the loop ends there even when
                // that stop is still to come. Today then adds nothing, and a later stop does not
                // take its place.
                if (s.start <= now)
                    expected.emplace_back(s.start, vehicle(mine).drivers[0].phone);
                break;
            }
    }
    ASSERT_FALSE(expected.empty()) << "the vehicle works on one of the days";
    const auto all = received(one, dateTimeFrom(2026, 1, 1));
    // The number has to agree before the lists are walked by one index. The expected ones are in
    // order of time, so this also checks the order of the answer.
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].time, protocolDate(expected[i].first));
        EXPECT_EQ(all[i].number, expected[i].second);
        EXPECT_EQ(fromCp1250(all[i].text), kArrivalSmsText);
    }
    // a message is there from its moment on, and the cursor takes only what is later than it
    const double at = expected.back().first;
    // Clock and cursor are moved separately here: the first decides whether the message exists
    // yet, the second whether the client has already fetched it.
    now = at - kSecond;
    EXPECT_EQ(received(one, at - 60 * kSecond).size(), 0u);
    now = at;
    EXPECT_EQ(received(one, at - kSecond).size(), 1u);
    EXPECT_EQ(received(one, at).size(), 0u) << "strictly after the cursor";

    // the demo account hears the drivers of the whole fleet
    now = fstest::fixedNow();
    const auto fleetWide = received(demo, dateTimeFrom(2026, 1, 1));
    std::set<std::string> numbers;
    for (const Sms &s : fleetWide)
        numbers.insert(s.number);
    EXPECT_GT(numbers.size(), 1u);
    // The larger account also has to hear the driver of the one vehicle, so each message expected
    // for "jeden" is looked up in its list too.
    for (const auto &[time, number] : expected)
        EXPECT_TRUE(holds(fleetWide, number, toCp1250(kArrivalSmsText)));
}

TEST_F(SmsGateway, LineBreaksTravelEscapedBothWays)
{
    const std::string phone = vehicle(mine).drivers[0].phone;
    // a message whose reply spans two lines
    std::string text, escaped;
    std::optional<ReceivedSms> reply;
    // The reply depends on the text sent, so the order's number is varied until one draws a reply
    // with a line break. The loop ends as soon as text is filled, which leaves reply holding the
    // matching one.
    for (int i = 0; i < 200 && text.empty(); ++i) {
        const std::string order = "Zlecenie " + std::to_string(i);
        reply = driverReply(b.fleet(), phone, order + "\r\nrampa 3", now);
        if (reply->text.find('\n') != std::string::npos) {
            text = order + "\r\nrampa 3";
            // On the wire &@&! takes the place of the carriage return and line feed; this is the
            // same message as text, in the form a client sends.
            escaped = order + "&@&!rampa 3";
        }
    }
    ASSERT_FALSE(text.empty());
    // The clock has not moved since the search, and it must not: the reply was worked out for a
    // message sent at exactly this time.
    ASSERT_EQ(ask(one, "WyslijSMS2", {{"NR", phone}, {"TR", escaped}}).status, 200);
    const auto out = sent(one, now - kSecond);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, escaped);
    EXPECT_EQ(b.state().account("jeden", [](AccountState &st) { return st.sms.back().text; }), text)
            << "kept unescaped";

    now = reply->time;
    const auto in = received(one, reply->time - kSecond);
    // The cursor is one second before the reply, which keeps earlier messages out, so the single
    // one left is the reply itself.
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(in[0].text.find("&@&!"), std::string::npos);
    EXPECT_EQ(unescapeLineBreaks(in[0].text), reply->text);
}

TEST_F(SmsGateway, EveryLoginOfTheAccountSeesWhatTheOthersSent)
{
    // A second session of the same account; the tokens have to differ, or the test would compare
    // one login with itself.
    const std::string second = fstest::login(b);
    ASSERT_NE(second, demo);
    const double start = now;
    const std::string a = vehicle(0).drivers[0].phone, c = vehicle(1).drivers[0].phone;
    ASSERT_EQ(ask(demo, "WyslijSMS2", {{"NR", a}, {"TR", "z pierwszego"}}).status, 200);
    now += 30 * kSecond;
    ASSERT_EQ(ask(second, "WyslijSMS2", {{"NR", c}, {"TR", "z drugiego"}}).status, 200);
    for (const std::string &s : {demo, second}) {
        // The cursor takes only what is strictly later, so it has to start a second early to
        // include the message sent at start.
        const auto list = sent(s, start - kSecond);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].number, a);
        EXPECT_EQ(list[0].text, "z pierwszego");
        EXPECT_EQ(list[0].time, protocolDate(start));
        EXPECT_EQ(list[1].number, c);
        EXPECT_EQ(list[1].time, protocolDate(start + 30 * kSecond));
        EXPECT_NE(list[0].id, list[1].id);
        // the cursor: strictly after
        EXPECT_EQ(sent(s, start).size(), 1u);
        EXPECT_EQ(sent(s, start + 30 * kSecond).size(), 0u);
    }
    EXPECT_TRUE(sent(one, start - kSecond).empty()) << "another account";

    // the replies to both reach both logins
    now = start + (kReplyMaxSeconds + 60) * kSecond;
    for (const std::string &s : {demo, second}) {
        const auto in = received(s, start);
        EXPECT_TRUE(holds(in, a, driverReply(b.fleet(), a, "z pierwszego", start)->text));
        // The reply is worked out with the time its own message was sent, 30 seconds after start;
        // with start itself another text could be drawn.
        EXPECT_TRUE(
                holds(in, c, driverReply(b.fleet(), c, "z drugiego", start + 30 * kSecond)->text));
    }
    EXPECT_EQ(ask(demo, "OdbierzSMS2", {}).status, 207) << "CZ is required";
}
