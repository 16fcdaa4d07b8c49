// Random and mangled requests for a few seconds: every one gets a status, nothing crashes.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace fleetsim;

namespace {

// Pieces a mangled request is made of: real tags, broken tags, odd bytes.
std::string randomBody(std::mt19937 &rng, const std::string &session)
{
    static const std::vector<std::string> commands = {"Logowanie",
                                                      "PobierzDostepnePojazdy",
                                                      "PobierzFastDostepnePojazdy",
                                                      "PrzeslijAktualneZdarzenia",
                                                      "PrzeslijEventy2",
                                                      "Nieznany",
                                                      ""};
    static const std::vector<std::string> tags
            = {"SNPOJAZD", "OKRESOD", "OKRESDO", "TRYB",    "INSTRG1", "WARTRG1",
               "LOGIN",    "HASLO",   "LSTZNEV", "IDSESJI", "ROZKAZ",  "UNIK"};
    static const std::vector<std::string> values
            = {"",
               "0",
               "-1",
               "100001",
               "100001,100002",
               ",,,",
               "260309000000",
               "991399999999",
               "2147483648",
               "99999999999999999999",
               "abc",
               "<",
               "</SNPOJAZD>",
               "\xff\xfe",
               "demo",
               "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21",
               "260101000000",
               "12.5"};
    auto pick = [&](const std::vector<std::string> &v) {
        return v[rng() % v.size()];
    };
    std::string body;
    const int mode = static_cast<int>(rng() % 4);
    if (mode == 0) { // pure noise
        const int n = static_cast<int>(rng() % 300);
        for (int i = 0; i < n; ++i)
            body += static_cast<char>(rng() % 256);
        return body;
    }
    if (mode != 3)
        body += "\r\n<IDSESJI>" + (rng() % 3 ? session : pick(values)) + "</IDSESJI>";
    body += "\r\n<ROZKAZ>" + pick(commands) + "</ROZKAZ>";
    const int n = static_cast<int>(rng() % 8);
    for (int i = 0; i < n; ++i) {
        const std::string t = pick(tags);
        switch (rng() % 4) {
        case 0:
            body += "\r\n<" + t + ">" + pick(values);
            break; // no closing tag
        case 1:
            body += "</" + t + "><" + t + ">" + pick(values);
            break;
        default:
            body += "\r\n<" + t + ">" + pick(values) + "</" + t + ">";
        }
    }
    if (rng() % 5 == 0 && !body.empty())
        body.resize(rng() % body.size());
    return body;
}

bool isProtocolStatus(int s)
{
    return s == 200 || s == 201 || s == 202 || s == 205 || s == 207 || s == 208 || s == 209;
}

} // namespace

TEST(FleetsimFuzz, RandomBodiesThroughTheProtocolCore)
{
    Backend b(fstest::options(5));
    ASSERT_TRUE(b.init());
    const std::string session = fstest::login(b);
    std::mt19937 rng(12345);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int n = 0;
    while (std::chrono::steady_clock::now() < until) {
        const Answer a = b.handle(randomBody(rng, session));
        ASSERT_TRUE(isProtocolStatus(a.status)) << a.status << " " << a.note;
        if (a.status == 201) {
            EXPECT_TRUE(a.body.empty());
        }
        ++n;
    }
    EXPECT_GT(n, 200);
    // still serving properly afterwards
    EXPECT_EQ(b.process(fstest::request(session, "PobierzFastDostepnePojazdy")).status, 200);
}

TEST(FleetsimFuzz, RandomBodiesOverHttpFromSeveralClients)
{
    FleetServer server(fstest::options(5));
    ASSERT_TRUE(server.start());
    const std::string session = fstest::value(
            server.backend().process(fstest::loginRequest("demo", "demo")).body, "IDSESJI");
    std::vector<std::thread> threads;
    std::atomic<int> bad{0}, total{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::mt19937 rng(777 + t);
            httplib::Client c("127.0.0.1", server.port());
            c.set_keep_alive(t % 2 == 0);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (std::chrono::steady_clock::now() < until) {
                auto r = c.Post("/", randomBody(rng, session), "text/html");
                ++total;
                if (!r || !isProtocolStatus(r->status))
                    ++bad;
            }
        });
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(bad, 0);
    EXPECT_GT(total, 40);
    httplib::Client c("127.0.0.1", server.port());
    auto r = c.Post("/", fstest::request(session, "PobierzFastDostepnePojazdy"), "text/html");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}
