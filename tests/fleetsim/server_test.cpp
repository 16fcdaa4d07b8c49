// The HTTP front over loopback: sessions, the test switches, port ranges and a prompt stop.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <unistd.h>

using namespace fleetsim;
using namespace std::chrono_literals;

namespace {

struct Live : ::testing::Test
{
    FleetServer server{fstest::options(4)};
    std::unique_ptr<httplib::Client> client;
    std::string session;

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_keep_alive(true);
        client->set_read_timeout(20, 0);
        session = fstest::value(post(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
        ASSERT_FALSE(session.empty());
    }

    struct Reply
    {
        int status = -1; // -1: no answer (connection lost)
        std::string body;
        std::string contentEncoding;
        std::string contentLength;
    };
    Reply post(const std::string &body, httplib::Client *c = nullptr)
    {
        auto r = (c ? c : client.get())->Post("/", body, "text/html");
        Reply out;
        if (r) {
            out.status = r->status;
            out.body = r->body;
            out.contentEncoding = r->get_header_value("Content-Encoding");
            out.contentLength = r->get_header_value("Content-Length");
        }
        return out;
    }
    std::string events()
    {
        return fstest::request(session, "PrzeslijEventy2",
                               {{"SNPOJAZD", "100001"},
                                {"TRYB", "0"},
                                {"OKRESOD", "260309000000"},
                                {"OKRESDO", "260309000000"}});
    }
    std::string quick() { return fstest::request(session, "PobierzFastDostepnePojazdy"); }
};

} // namespace

TEST_F(Live, AnswersCarryLengthAndNoContentEncoding)
{
    const Reply r = post(events());
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.contentEncoding, "");
    EXPECT_EQ(r.contentLength, std::to_string(r.body.size()));
    EXPECT_TRUE(inflateBytes(r.body).has_value());
}

TEST_F(Live, UnknownSessionGets201WithAnEmptyBody)
{
    const Reply r
            = post(fstest::request("0123456789abcdef0123456789abcdef", "PobierzDostepnePojazdy"));
    EXPECT_EQ(r.status, 201);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.contentLength, "0");
}

TEST_F(Live, Answer201OnceForgetsTheSession)
{
    server.answer201Once("PobierzFastDostepnePojazdy");
    EXPECT_EQ(post(events()).status, 200); // another command is not touched
    EXPECT_EQ(post(quick()).status, 201);
    EXPECT_EQ(post(quick()).status, 201); // the session is gone for good
    session = fstest::value(post(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    EXPECT_EQ(post(quick()).status, 200);
}

TEST_F(Live, ChosenStatusForACommand)
{
    server.answerStatus("PrzeslijEventy2", 214, 2);
    EXPECT_EQ(post(events()).status, 214);
    EXPECT_EQ(post(quick()).status, 200);
    const Reply second = post(events());
    EXPECT_EQ(second.status, 214);
    EXPECT_TRUE(second.body.empty());
    EXPECT_EQ(post(events()).status, 200);
    // for any command, until cleared
    server.answerStatus("*", 203, -1);
    EXPECT_EQ(post(quick()).status, 203);
    EXPECT_EQ(post(fstest::loginRequest("demo", "demo")).status, 203);
    server.clearFaults();
    EXPECT_EQ(post(quick()).status, 200);
}

TEST_F(Live, ASwitchCanLetTheFirstRequestsThrough)
{
    // the second request of a series fails, the first and the third are answered
    server.addFault({FaultKind::Status, "PrzeslijEventy2", 214, {}, 1, 1});
    EXPECT_EQ(post(quick()).status, 200) << "another command does not count";
    EXPECT_EQ(post(events()).status, 200);
    EXPECT_EQ(post(events()).status, 214);
    EXPECT_EQ(post(events()).status, 200);
}

TEST_F(Live, DelayedAnswer)
{
    server.delayAnswer("PobierzFastDostepnePojazdy", 400ms);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(post(quick()).status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 390ms);
}

TEST_F(Live, StalledAnswerWaitsForRelease)
{
    server.stallAnswer("PobierzFastDostepnePojazdy");
    httplib::Client other("127.0.0.1", server.port());
    other.set_read_timeout(20, 0);
    auto held = std::async(std::launch::async, [&] { return post(quick(), &other); });
    for (int i = 0; i < 4000 && server.stalledNow() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(server.stalledNow(), 1);
    // other requests are served meanwhile
    EXPECT_EQ(post(events()).status, 200);
    EXPECT_EQ(held.wait_for(50ms), std::future_status::timeout);
    server.releaseStalled();
    EXPECT_EQ(held.get().status, 200);
}

TEST_F(Live, TruncatedAndCorruptedBodies)
{
    const std::string full = post(events()).body;
    server.truncateBody("PrzeslijEventy2");
    const Reply cut = post(events());
    EXPECT_EQ(cut.status, 200);
    EXPECT_EQ(cut.body, full.substr(0, full.size() / 2));
    EXPECT_FALSE(inflateBytes(cut.body).has_value());
    server.corruptBody("PrzeslijEventy2");
    const Reply bad = post(events());
    EXPECT_EQ(bad.status, 200);
    EXPECT_EQ(bad.body.size(), full.size());
    EXPECT_FALSE(inflateBytes(bad.body).has_value());
    EXPECT_EQ(post(events()).body, full);
}

TEST_F(Live, DroppedConnection)
{
    server.dropConnection("PobierzFastDostepnePojazdy");
    EXPECT_EQ(post(quick()).status, -1);
    EXPECT_EQ(post(quick()).status, 200); // the next one goes through on a new connection
    const auto drops = server.log().entriesFor("PobierzFastDostepnePojazdy");
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].status, 0);
    EXPECT_NE(drops[0].note.find("przełącznik"), std::string::npos);
}

TEST_F(Live, RequestLogRecordsCommandTagsSessionAndStatus)
{
    post(events());
    post(fstest::request("zla", "PobierzDostepnePojazdy"));
    const auto entries = server.log().entries();
    ASSERT_EQ(entries.size(), 3u); // the login of SetUp too
    EXPECT_EQ(entries[0].command, "Logowanie");
    bool passwordMasked = false;
    for (const auto &[k, v] : entries[0].tags)
        if (k == "HASLO")
            passwordMasked = v == "***";
    EXPECT_TRUE(passwordMasked);
    EXPECT_EQ(entries[1].command, "PrzeslijEventy2");
    EXPECT_EQ(entries[1].session, session);
    EXPECT_EQ(entries[1].status, 200);
    ASSERT_GE(entries[1].tags.size(), 4u);
    EXPECT_EQ(entries[1].tags[0], (std::pair<std::string, std::string>{"SNPOJAZD", "100001"}));
    EXPECT_EQ(entries[2].status, 201);
    EXPECT_EQ(entries[2].session, "zla");
}

TEST_F(Live, StopIsPromptWithKeepAliveConnectionsAndHeldAnswers)
{
    server.stallAnswer("PobierzFastDostepnePojazdy");
    httplib::Client other("127.0.0.1", server.port());
    other.set_read_timeout(30, 0);
    auto held = std::async(std::launch::async, [&] { return post(quick(), &other); });
    for (int i = 0; i < 4000 && server.stalledNow() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(post(events()).status, 200); // `client` keeps its connection open
    const auto t0 = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1500ms);
    EXPECT_EQ(held.get().status, -1);
    EXPECT_EQ(post(quick()).status, -1);
}

TEST(FleetsimPorts, RangeWithDeadPorts)
{
    const auto base = FleetServer::findFreePortRange(4);
    ASSERT_TRUE(base.has_value());
    Options o = fstest::options(2);
    o.port = *base;
    o.portLast = static_cast<std::uint16_t>(*base + 3);
    o.deadPorts = {*base, static_cast<std::uint16_t>(*base + 2)};
    FleetServer s(o);
    std::string error;
    ASSERT_TRUE(s.start(&error)) << error;
    EXPECT_EQ(s.port(), *base + 1);
    EXPECT_EQ(s.livePorts(), (std::vector<std::uint16_t>{static_cast<std::uint16_t>(*base + 1),
                                                         static_cast<std::uint16_t>(*base + 3)}));
    for (int i = 0; i < 4; ++i) {
        httplib::Client c("127.0.0.1", *base + i);
        c.set_connection_timeout(2, 0);
        auto r = c.Post("/", fstest::loginRequest("demo", "demo"), "text/html");
        const bool dead = i == 0 || i == 2;
        EXPECT_EQ(static_cast<bool>(r), !dead) << "port " << *base + i;
        if (r) {
            EXPECT_EQ(r->status, 200);
        }
    }
}

TEST(FleetsimPorts, SilentDeadPortAcceptsButNeverAnswers)
{
    const auto base = FleetServer::findFreePortRange(2);
    ASSERT_TRUE(base.has_value());
    Options o = fstest::options(2);
    o.port = *base;
    o.portLast = static_cast<std::uint16_t>(*base + 1);
    o.deadPorts = {*base};
    o.deadPortsSilent = true;
    FleetServer s(o);
    ASSERT_TRUE(s.start());
    httplib::Client c("127.0.0.1", *base);
    c.set_read_timeout(0, 300000);
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.Post("/", fstest::loginRequest("demo", "demo"), "text/html"));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 250ms); // it waited for an answer
}

TEST(FleetsimData, DataFolderKeepsAccountsAndTheLogFile)
{
    const auto dir = std::filesystem::temp_directory_path()
                     / ("fleetsim_data_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options o = fstest::options(2);
    o.dataDir = (dir / "nested").string();
    o.requestLogFile = true;
    {
        FleetServer s(o);
        ASSERT_TRUE(s.start());
        httplib::Client c("127.0.0.1", s.port());
        ASSERT_TRUE(c.Post("/", fstest::loginRequest("demo", "demo"), "text/html"));
        ASSERT_TRUE(c.Post("/", fstest::request("x", "PobierzDostepnePojazdy"), "text/html"));
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "nested" / "accounts.txt"));
    std::ifstream f(dir / "nested" / "requests.log");
    std::string l1, l2;
    std::getline(f, l1);
    std::getline(f, l2);
    EXPECT_NE(l1.find("200 Logowanie"), std::string::npos) << l1;
    EXPECT_NE(l1.find("HASLO=***"), std::string::npos) << l1;
    EXPECT_EQ(l1.find("HASLO=demo"), std::string::npos);
    EXPECT_NE(l2.find("201 PobierzDostepnePojazdy"), std::string::npos) << l2;
    std::filesystem::remove_all(dir);
}
