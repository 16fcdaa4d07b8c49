// The commands through the protocol core (no HTTP): login, vehicle list, event stream and
// current events, and the answers to requests that are wrong.
#include "FleetsimTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace fleetsim;

namespace {

Account oneVehicleAccount()
{
    Account a = AccountStore::demoAccount();
    a.login = "jeden";
    a.clientName = "Firma Jednego Pojazdu";
    a.infoText = "";
    a.vehicles = {100001};
    a.k3 = {"A1", "B2"};
    a.messages = {{true, false, 255, 10, 30, "Przegląd\njutro"}};
    a.pin = 4321;
    a.tod = dateTimeFrom(2025, 1, 1);
    a.zez = 3;
    return a;
}

struct Fixture : ::testing::Test
{
    Backend b{fstest::options()};
    void SetUp() override
    {
        ASSERT_TRUE(b.init());
        ASSERT_TRUE(b.accounts().put(oneVehicleAccount(), "tajne"));
    }
};

} // namespace

TEST_F(Fixture, LoginAnswerHasEveryTagInOrder)
{
    b.accounts().addChangeNotice(100001, 46000); // handled already by the client below
    b.accounts().addChangeNotice(100002, 0);     // a vehicle the login does not see
    b.accounts().addChangeNotice(100001, 46080);
    const Answer a = b.process(fstest::loginRequest("jeden", "tajne", 1));
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.body, fstest::readFixture("login_answer.txt"));
}

TEST_F(Fixture, LoginFailures)
{
    EXPECT_EQ(b.process(fstest::loginRequest("jeden", "zle")).status, status::BadLogin);
    EXPECT_EQ(b.process(fstest::loginRequest("nikt", "tajne")).status, status::BadLogin);
    EXPECT_EQ(b.process(fstest::loginRequest("", "")).status, status::BadLogin);
    // LSTZNEV that is not a number
    std::string r = fstest::loginRequest("jeden", "tajne");
    r.replace(r.find("<LSTZNEV>0"), 10, "<LSTZNEV>x");
    EXPECT_EQ(b.process(r).status, status::BadParameter);
    Account off = oneVehicleAccount();
    off.unavailable = true;
    ASSERT_TRUE(b.accounts().update(off));
    const Answer a = b.process(fstest::loginRequest("jeden", "tajne"));
    EXPECT_EQ(a.status, status::Unavailable);
    EXPECT_TRUE(a.body.empty());
    // no session was given out by any of these
    for (const auto &e : b.log().entries())
        EXPECT_EQ(e.status == 200, false);
}

TEST(CommandTable, EachCommandHasOneHandler)
{
    // a second registration would silently replace the first group's handler
    EXPECT_EQ(CommandTable::standard().repeated(), std::vector<std::string>{});
}

TEST_F(Fixture, EveryCommandButTheLoginNeedsAValidSession)
{
    const std::string s = fstest::login(b);
    ASSERT_EQ(s.size(), 32u);
    for (const std::string &cmd : b.commands().names()) {
        if (cmd == "Logowanie")
            continue;
        for (const std::string &bad : {std::string(), std::string("nieznana"), s + "x"}) {
            const Answer a = b.process(fstest::request(bad, cmd));
            EXPECT_EQ(a.status, status::SessionUnknown) << cmd;
            EXPECT_TRUE(a.body.empty()) << cmd;
        }
        // a body without the session line at all
        EXPECT_EQ(b.process("\r\n<ROZKAZ>" + cmd + "</ROZKAZ>").status, status::SessionUnknown);
    }
    EXPECT_EQ(b.process(fstest::request(s, "PobierzFastDostepnePojazdy")).status, 200);
    b.forgetSession(s);
    EXPECT_EQ(b.process(fstest::request(s, "PobierzFastDostepnePojazdy")).status, 201);
}

TEST_F(Fixture, SessionsExpireWhenIdle)
{
    double now = fstest::fixedNow();
    b.setClock([&] { return now; });
    const std::string s = fstest::login(b);
    now += 29 * 60 / 86400.0;
    EXPECT_EQ(b.process(fstest::request(s, "PobierzFastDostepnePojazdy")).status, 200);
    now += 29 * 60 / 86400.0; // idle time counts from the last use
    EXPECT_EQ(b.process(fstest::request(s, "PobierzFastDostepnePojazdy")).status, 200);
    now += 31 * 60 / 86400.0;
    EXPECT_EQ(b.process(fstest::request(s, "PobierzFastDostepnePojazdy")).status, 201);
}

TEST_F(Fixture, VehicleListAnswer)
{
    const std::string s = fstest::login(b, "jeden", "tajne");
    const Answer a = b.process(fstest::request(s, "PobierzDostepnePojazdy"));
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body, fstest::readFixture("vehicle_list_answer.txt"));
    const Answer q = b.process(fstest::request(s, "PobierzFastDostepnePojazdy"));
    EXPECT_EQ(q.body, "\r\n<PJ>100001;1</PJ>\r\n<MNT>1;0;255;10;30;Przegl\xB9"
                      "d&!jutro</MNT>"
                      "\r\n<UP3></UP3>\r\n<ZEZ>3</ZEZ>");
}

TEST_F(Fixture, VehicleListOfTheWholeFleetIsInTheProtocolsOrder)
{
    const std::string s = fstest::login(b);
    const std::string body = b.process(fstest::request(s, "PobierzDostepnePojazdy")).body;
    // POJAZD blocks, then KTM blocks, then MNT lines, then the account tags in their order
    const auto lastVehicle = body.rfind("</POJAZD>");
    const auto firstGroup = body.find("<KTM>");
    const auto firstMessage = body.find("<MNT>");
    ASSERT_NE(firstMessage, std::string::npos);
    EXPECT_LT(lastVehicle, firstGroup);
    EXPECT_LT(body.rfind("</KTM>"), firstMessage);
    std::size_t pos = firstMessage;
    for (const char *tag :
         {"<KLU>", "<UPD>", "<UP3>", "<GPK>", "<GRE>", "<NSR>", "<ZEZ>", "<RDRD>"}) {
        const auto at = body.find(tag, pos);
        ASSERT_NE(at, std::string::npos) << tag;
        pos = at;
    }
    std::size_t vehicles = 0;
    for (auto at = body.find("<POJAZD>"); at != std::string::npos;
         at = body.find("<POJAZD>", at + 1))
        ++vehicles;
    EXPECT_EQ(vehicles, 6u);
    EXPECT_NE(body.find("<KOD>0000</KOD>"),
              std::string::npos); // the fleet has devices without a code
}

TEST_F(Fixture, EventStreamServesWholeDaysUpToNow)
{
    const std::string s = fstest::login(b);
    const Answer a = b.process(fstest::request(s, "PrzeslijEventy2",
                                               {{"SNPOJAZD", "100001,,100003,999"},
                                                {"TRYB", "0"},
                                                {"OKRESOD", "260308000000"},
                                                {"OKRESDO", "260310000000"},
                                                {"INSTRG1", ""},
                                                {"INSTRG2", ""},
                                                {"WARTRG1", "0"},
                                                {"WARTRG2", "0"},
                                                {"WARTRG3", "0"},
                                                {"WARTRG4", "0"},
                                                {"WARTRG5", "0"}}));
    ASSERT_EQ(a.status, 200);
    auto inflated = inflateBytes(a.body);
    ASSERT_TRUE(inflated.has_value());
    const auto recs = fstest::splitStream(*inflated);
    const int day8 = dayNumber(dateTimeFrom(2026, 3, 8));
    std::size_t expected = 0;
    for (int v : {0, 2})
        for (int d = day8; d <= day8 + 2; ++d)
            for (const EventRecord &e : b.fleet().day(v, d)->events)
                expected += e.Czas <= fstest::fixedNow();
    ASSERT_EQ(recs.size(), expected);
    std::int32_t prevSn = 0;
    double prevTime = 0;
    for (const auto &r : recs) {
        ASSERT_EQ(r.length, 528);
        const std::int32_t sn = fstest::i32At(r.bytes, 0);
        const double t = fstest::f64At(r.bytes, 8);
        EXPECT_TRUE(sn == 100001 || sn == 100003);
        if (sn == prevSn) {
            EXPECT_GT(t, prevTime); // time order per vehicle
        }
        EXPECT_GE(t, day8);
        EXPECT_LE(t, fstest::fixedNow());
        prevSn = sn;
        prevTime = t;
    }
    // the same request gives the same bytes
    const Answer again = b.process(fstest::request(s, "PrzeslijEventy2",
                                                   {{"SNPOJAZD", "100001,,100003,999"},
                                                    {"TRYB", "0"},
                                                    {"OKRESOD", "260308000000"},
                                                    {"OKRESDO", "260310000000"}}));
    EXPECT_EQ(*inflateBytes(again.body), *inflated);
}

TEST_F(Fixture, EventStreamKeepsToTheAccountsVehiclesAndDays)
{
    const std::string s = fstest::login(b, "jeden", "tajne");
    auto records = [&](const std::string &sns, const std::string &from, const std::string &to) {
        const Answer a = b.process(fstest::request(
                s, "PrzeslijEventy2",
                {{"SNPOJAZD", sns}, {"TRYB", "0"}, {"OKRESOD", from}, {"OKRESDO", to}}));
        EXPECT_EQ(a.status, 200);
        return fstest::splitStream(inflateBytes(a.body).value_or("")).size();
    };
    EXPECT_EQ(records("100002", "260309000000", "260309000000"), 0u); // not this login's vehicle
    EXPECT_GT(records("100001", "260309000000", "260309000000"), 20u);
    EXPECT_EQ(records("100001", "241230000000", "241231000000"), 0u); // before its TOD
    EXPECT_EQ(records("100001", "260311000000", "260320000000"), 0u); // the future
}

TEST_F(Fixture, WrongRequestsGetAStatusAndALogLine)
{
    const std::string s = fstest::login(b);
    struct Case
    {
        std::string body;
        int status;
    } cases[] = {
            {"", status::Malformed},
            {"garbage without tags", status::Malformed},
            {"\r\n<IDSESJI>" + s + "</IDSESJI>", status::Malformed},
            {fstest::request(s, "NieMaTakiego"), status::UnknownCommand},
            {fstest::request(s, "PrzeslijEventy2"), status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "12a"},
                              {"OKRESOD", "260301000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "100001"},
                              {"OKRESOD", "261301000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "100001"},
                              {"OKRESOD", "260302000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "100001"},
                              {"OKRESOD", "240101000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"},
                              {"OKRESOD", "260301000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "100001"},
                              {"TRYB", "x"},
                              {"OKRESOD", "260301000000"},
                              {"OKRESDO", "260301000000"}}),
             status::BadParameter},
            {fstest::request(s, "PrzeslijEventy2",
                             {{"SNPOJAZD", "100001"},
                              {"OKRESOD", "260301000000"},
                              {"OKRESDO", "260301000000"},
                              {"WARTRG3", "1.5"}}),
             status::BadParameter},
    };
    for (const Case &c : cases) {
        b.log().clear();
        const Answer a = b.process(c.body);
        EXPECT_EQ(a.status, c.status) << c.body;
        ASSERT_EQ(b.log().entries().size(), 1u);
        EXPECT_EQ(b.log().entries()[0].status, c.status);
        if (c.status != 201) {
            EXPECT_NE(a.body.find("<BLAD>"), std::string::npos) << c.body;
            EXPECT_FALSE(b.log().entries()[0].note.empty());
        }
    }
}

TEST_F(Fixture, CurrentEventsNameDriversAndGiveOneBlockPerVehicle)
{
    const std::string s = fstest::login(b);
    const Answer a = b.process(fstest::request(
            s, "PrzeslijAktualneZdarzenia",
            {{"INTERPRETACJA_DANYCH", ""}, {"INTERPRETACJA_STANOW", ""}, {"POMIARY07", ""}}));
    ASSERT_EQ(a.status, 200);
    const std::string &t = a.body;
    EXPECT_EQ(t.find("\r\n<NAZWY>"), 0u);
    std::size_t blocks = 0;
    for (auto at = t.find("<ZDARZENIE>"); at != std::string::npos;
         at = t.find("<ZDARZENIE>", at + 1)) {
        ++blocks;
        const auto end = t.find("</ZDARZENIE>", at);
        const std::string blk = t.substr(at, end - at);
        const int id = *parseInt32(fstest::value(blk, "ID"));
        const VehicleSpec *v = b.fleet().byId(id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(fstest::value(blk, "SN"), std::to_string(v->sn));
        const auto cur = b.fleet().currentEvent(v->index, fstest::fixedNow());
        ASSERT_TRUE(cur.has_value());
        EXPECT_EQ(fstest::value(blk, "CZ"), protocolDate(cur->Czas));
        EXPECT_EQ(fstest::value(blk, "LA"), realText(cur->Szerokosc, 6));
        EXPECT_EQ(fstest::value(blk, "VV"), std::to_string(cur->Predkosc));
        const std::string kier = fstest::value(blk, "KIER");
        // a driver in the vehicle is named in the dictionary
        if (kier != "0") {
            EXPECT_NE(t.find("<NR>" + kier + "</NR>"), std::string::npos);
        }
        EXPECT_NE(blk.find("<STAN>"), std::string::npos);
    }
    EXPECT_EQ(blocks, 6u);
}

TEST(FleetsimAccounts, StoredHashedAndReloaded)
{
    const auto dir = std::filesystem::temp_directory_path()
                     / ("fleetsim_acc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        AccountStore s(dir.string());
        ASSERT_TRUE(s.load());
        Account a = AccountStore::demoAccount();
        a.login = "kierownik";
        a.k3 = {"x"};
        a.vehicles = {100002, 100005};
        a.messages = {{false, true, 1, 9, 0, "Dwie\nlinie"}};
        ASSERT_TRUE(s.put(a, "Hasło-123"));
        EXPECT_EQ(s.addChangeNotice(100002, 46001), 1);
        EXPECT_EQ(s.addChangeNotice(100005, 46002), 2);
    }
    std::ifstream f(dir / "accounts.txt", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str().find("Hasło-123"), std::string::npos);
    EXPECT_EQ(ss.str().find(toCp1250("Hasło-123")), std::string::npos);
    EXPECT_EQ(std::filesystem::status(dir / "accounts.txt").permissions()
                      & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    AccountStore again(dir.string());
    ASSERT_TRUE(again.load());
    EXPECT_TRUE(again.checkPassword("demo", "demo"));
    EXPECT_TRUE(again.checkPassword("kierownik", "Hasło-123"));
    EXPECT_FALSE(again.checkPassword("kierownik", "hasło-123"));
    const auto k = again.find("kierownik");
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->vehicles, (std::vector<std::int32_t>{100002, 100005}));
    ASSERT_EQ(k->messages.size(), 1u);
    EXPECT_EQ(k->messages[0].text, "Dwie\nlinie");
    EXPECT_TRUE(k->messages[0].once);
    EXPECT_EQ(again.noticesAfter(1).size(), 1u);
    std::filesystem::remove_all(dir);
}
