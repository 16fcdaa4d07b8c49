// The map server's direct XML client against the emulator's stand-in over loopback: a session
// opened with its layers, kept and dropped at destruction, postal addresses geocoded to the
// gazetteer's points, the first of several positions, and the failures as results.
#include "fleetsim/FleetServer.h"
#include "fleetsim/Gazetteer.h"
#include "maps/VuzIvivor.h"
#include "platform/HttpConnection.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives TVuzIvivor over real loopback HTTP against a FleetServer started for each test, checking
// the returned values and how many requests of each name reached the server's log. The first test
// follows one session from opening to destruction, with geocoding in between; the second covers an
// unused object, a refused session and a stopped server. SetUp must start the server before a
// client is built, because the host string carries its port.
class VuzIvivorE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.mapPort = 0;
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        // The options ask for port 0, so the real port is read back only once start() has
        // succeeded.
        host = QStringLiteral("127.0.0.1:%1").arg(server->mapPort());
    }
    void TearDown() override { server->stop(); }
    // Exact counts work because gtest builds a new fixture, and with it a new server, for each
    // test.
    int sent(const std::string &name) const { return int(server->log().entriesFor(name).size()); }
    std::unique_ptr<fleetsim::FleetServer> server;
    QString host;
    velmo::HttpConnection http;
};

} // namespace

TEST_F(VuzIvivorE2e, SessionGeocodingAndTheFirstOfSeveralPositions)
{
    const auto g = server->map().gazetteer();
    const fleetsim::GazetteerStreet *street = nullptr;
    // Takes the first street that is no road and has a town index, since the lookups below need a
    // town name to go with it.
    for (const fleetsim::GazetteerStreet &s : g->streets())
        if (!s.road && s.town >= 0) {
            street = &s;
            break;
        }
    ASSERT_NE(street, nullptr);
    const fleetsim::GazetteerTown *town = nullptr;
    for (const fleetsim::GazetteerTown &t : g->towns())
        if (t.fleetTown == street->town && t.country == fleetsim::kPolandCountry)
            town = &t;
    ASSERT_NE(town, nullptr);
    const fleetsim::GeoPoint house = fleetsim::Gazetteer::housePoint(*street, 7);
    {
        TVuzIvivor v(&http, host);
        ASSERT_EQ(v.UtworzSesje(), 1);
        EXPECT_TRUE(v.Warstwy.startsWith(QStringLiteral("<ITEM>Miasta</ITEM>")));
        EXPECT_TRUE(v.UtrzymajSesje());
        const auto p
                = v.Geokoduj(QStringLiteral("Polska"), QString::fromStdString(town->name),
                             QString::fromStdString(street->name), QStringLiteral("7"), QString());
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->first, house.lon, 1e-6);
        EXPECT_NEAR(p->second, house.lat, 1e-6);
        server->map().severalPositions();
        const auto first
                = v.Geokoduj(QStringLiteral("Polska"), QString::fromStdString(town->name),
                             QString::fromStdString(street->name), QStringLiteral("7"), QString());
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, *p);
        // The town is one the gazetteer knows, so the empty result that follows comes from the
        // missing positions and not from an unknown name.
        server->map().dropPositions();
        EXPECT_FALSE(v.Geokoduj(QStringLiteral("Polska"), QString::fromStdString(town->name),
                                QString(), QString(), QString()));
        EXPECT_FALSE(v.Geokoduj(QStringLiteral("Polska"), QStringLiteral("Nigdzie"), QString(),
                                QString(), QString()));
        EXPECT_EQ(sent("DropSession"), 0);
    }
    // destroyed: the session dropped, and the stand-in no longer keeps it
    EXPECT_EQ(sent("DropSession"), 1);
    // The one explicit UtrzymajSesje call accounts for this; geocoding sent no KeepSession of its
    // own.
    EXPECT_EQ(sent("KeepSession"), 1);
}

TEST_F(VuzIvivorE2e, RefusedSessionsAnObjectNeverOpenedAndAStoppedServer)
{
    {
        TVuzIvivor never(&http, host);
    }
    for (const char *q : {"CreateSessionID", "GetDegeocodeLayers", "KeepSession", "DropSession"})
        EXPECT_EQ(sent(q), 0) << "nothing sent for a session never opened: " << q;
    {
        server->map().refuseSessions();
        TVuzIvivor v(&http, host);
        EXPECT_EQ(v.UtworzSesje(), 0);
        EXPECT_FALSE(v.SesjaOtwarta);
        // keeping a closed session opens one
        EXPECT_TRUE(v.UtrzymajSesje());
        EXPECT_TRUE(v.SesjaOtwarta);
    }
    // Only the reopened session is dropped; neither the unused object nor the refused attempt adds
    // a request.
    EXPECT_EQ(sent("DropSession"), 1);
    server->stop();
    TVuzIvivor v(&http, host);
    EXPECT_EQ(v.UtworzSesje(), 0);
    EXPECT_FALSE(v.Geokoduj(QStringLiteral("Polska"), QStringLiteral("Kraków"), QString(),
                            QString(), QString()));
}
