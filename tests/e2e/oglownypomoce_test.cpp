// The global state's helpers that ask the server: the driver-card list with its 16-minute cache
// and the web-map page counters.
#include "TablesE2eSupport.h"
#include "core/OglownyPomoce.h"
#include "server/GlobalStateRequests.h"

#include <gtest/gtest.h>

namespace {
class GlobalStateServer : public velmo::test::TablesServerTest
{
};
} // namespace

TEST_F(GlobalStateServer, DriverCardsAreAskedForAtMostEverySixteenMinutes)
{
    // every vehicle's own drivers, the relief driver on the truck he relieves and the fleet's
    // reserve driver with its first vehicle
    std::size_t drivers = 1;
    for (const auto &v : server->fleet().vehicles())
        drivers += v.drivers.size() + (v.relievedBy >= 0 ? 1 : 0);
    g.ListaKierTacho.push_back({-5, -5, 0}); // freed by the refresh
    glowny::OdswiezKierTacho();
    ASSERT_EQ(g.ListaKierTacho.size(), drivers);
    const auto &v0 = server->fleet().vehicles()[0];
    EXPECT_EQ(g.ListaKierTacho[0].idKierowcy, v0.drivers[0].id);
    EXPECT_EQ(g.ListaKierTacho[0].idPojazdu, v0.id);
    EXPECT_GT(g.ListaKierTacho[0].data, 0);

    glowny::OdswiezKierTacho();
    EXPECT_EQ(server->log().entriesFor("GetKierTacho").size(), 1u);
    g.CzasKierTacho = g.CzasKierTacho - 15.5 / 1440;
    glowny::OdswiezKierTacho();
    EXPECT_EQ(server->log().entriesFor("GetKierTacho").size(), 1u) << "15 whole minutes";
    g.CzasKierTacho = g.CzasKierTacho - 1.0 / 1440;
    glowny::OdswiezKierTacho();
    EXPECT_EQ(server->log().entriesFor("GetKierTacho").size(), 2u);

    // a failed answer leaves the list empty until the next refresh
    server->answerStatus("GetKierTacho", 205);
    g.CzasKierTacho = 0;
    glowny::OdswiezKierTacho();
    EXPECT_TRUE(g.ListaKierTacho.empty());
}

TEST_F(GlobalStateServer, WebMapCountersReachTheServerAndTheLimitComesBack)
{
    glowny::GGLimit = 1;
    glowny::GGWyk = 1;
    glowny::WyslijGGNoweOdpalenie(3);
    glowny::WyslijGGNoweOdpalenie(4);
    glowny::PobierzGGDziennyLimit();
    EXPECT_EQ(glowny::GGLimit, 25000);
    EXPECT_EQ(glowny::GGWyk, 7);
    const auto sent = server->log().entriesFor("GGNoweOdpalenie");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].tags, (std::vector<std::pair<std::string, std::string>>{{"IL", "3"}}));

    // another status leaves both values
    server->answerStatus("GGDziennyLimit", 220);
    glowny::PobierzGGDziennyLimit();
    EXPECT_EQ(glowny::GGLimit, 25000);
    // an unreadable used count takes the limit
    server->backend().commands().add("GGDziennyLimit", [](fleetsim::CommandContext &) {
        fleetsim::Answer a;
        a.body = "\r\n<GGLimit>100</GGLimit>\r\n<GGWyk>x</GGWyk>";
        return a;
    });
    glowny::PobierzGGDziennyLimit();
    EXPECT_EQ(glowny::GGLimit, 100);
    EXPECT_EQ(glowny::GGWyk, 100);
    glowny::GGLimit = glowny::GGWyk = 0;
}
