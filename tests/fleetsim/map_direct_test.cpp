// The map server stand-in's direct set (version 2.0) as the clients editor's geocoding uses it:
// sessions opened, kept and dropped, the reverse geocoding layers, postal addresses geocoded from
// the gazetteer (names matched without Polish letters) and the switches.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"
#include "fleetsim/Gazetteer.h"

#include <httplib.h>

#include <gtest/gtest.h>

using namespace fleetsim;

namespace {

// Runs a whole server per test and talks to its map port over local HTTP. A test opens a session
// with CreateSessionID and puts the id into the queries that follow; query() wraps them into the
// XML envelope and geocodeItem() builds the address part. Expected positions come from the
// gazetteer the server itself uses. The switches for refused sessions and altered positions are
// set directly on the server object and act on later queries.
struct MapDirectServed : ::testing::Test
{
    std::unique_ptr<FleetServer> server;
    // Declared after the server, so it is destroyed before it.
    std::unique_ptr<httplib::Client> map;
    void SetUp() override
    {
        Options o = fstest::options(6);
        // Port 0 lets the system pick a free one, so runs side by side don't collide.
        o.mapPort = 0;
        server = std::make_unique<FleetServer>(o);
        ASSERT_TRUE(server->start());
        // The port is asked for only after start(), when the chosen number is known.
        map = std::make_unique<httplib::Client>("127.0.0.1", server->mapPort());
        map->set_read_timeout(60, 0);
    }
    // Also runs when SetUp stops at its assertion; the server object exists by then, as it is
    // created before that check.
    void TearDown() override { server->stop(); }
    std::string query(const std::string &name, const std::string &inner = {})
    {
        const std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><QUERY><MC_QUERY_NAME>"
                                 + name + "</MC_QUERY_NAME>" + inner + "</QUERY>";
        auto r = map->Post("/xml?version=2.0", body, "application/xml;charset=\"utf-8\"");
        // A lost connection and any status but 200 give the same marker text, which contains no
        // tags.
        return r && r->status == 200 ? r->body : std::string("(failed)");
    }
    static std::string geocodeItem(const std::string &session, const std::string &city,
                                   const std::string &zip, const std::string &street,
                                   const std::string &number)
    {
        // The parts are inserted unescaped, so callers must pass texts without markup characters.
        // Parts that aren't known are passed empty, and their elements are still sent.
        return "<SessionID>" + session
               + "</SessionID><ASCIISearch>true</ASCIISearch><Points><ITEM>"
                 "<Country>Polska</Country><County></County><District></District><City>"
               + city + "</City><Zip>" + zip + "</Zip><Street>" + street + "</Street><StreetNumber>"
               + number + "</StreetNumber></ITEM></Points>";
    }
};

std::pair<double, double> mdFirstPosition(const std::string &answer)
{
    // Looks for the item inside Positions only, so coordinates elsewhere in the answer don't
    // count. The result is longitude first. stod throws if there is no number, so this is for
    // answers that must hold a position.
    const std::string item = fstest::value(fstest::value(answer, "Positions"), "ITEM");
    return {std::stod(fstest::value(item, "Longitude")),
            std::stod(fstest::value(item, "Latitude"))};
}

} // namespace

TEST_F(MapDirectServed, SessionsLayersAndKeepingThemAlive)
{
    const std::string created = query("CreateSessionID");
    EXPECT_EQ(fstest::value(created, "RESULT"), "1");
    const std::string session = fstest::value(created, "SessionID");
    ASSERT_FALSE(session.empty());
    EXPECT_NE(query("GetDegeocodeLayers", "<SessionID>" + session + "</SessionID>")
                      .find("<DegeocodeLayers><ITEM>Miasta</ITEM><ITEM>Ulice</ITEM>"),
              std::string::npos);
    // The same query is sent again after the drop: result 1 while the session is open, 0 once it
    // is gone.
    EXPECT_EQ(
            fstest::value(query("KeepSession", "<SessionID>" + session + "</SessionID>"), "RESULT"),
            "1");
    EXPECT_EQ(
            fstest::value(query("DropSession", "<SessionID>" + session + "</SessionID>"), "RESULT"),
            "1");
    EXPECT_EQ(
            fstest::value(query("KeepSession", "<SessionID>" + session + "</SessionID>"), "RESULT"),
            "0");
    // a refused session has no id; the next one opens again
    server->map().refuseSessions();
    const std::string refused = query("CreateSessionID");
    EXPECT_EQ(fstest::value(refused, "RESULT"), "0");
    EXPECT_EQ(refused.find("SessionID"), std::string::npos);
    EXPECT_EQ(fstest::value(query("CreateSessionID"), "RESULT"), "1");
    // a geocoding query of a dropped session finds nothing
    EXPECT_EQ(query("Geocode", geocodeItem(session, "Kraków", "", "", "")).find("<Positions>"),
              std::string::npos);
}

TEST_F(MapDirectServed, AddressesFromTheGazetteerAndTheSwitches)
{
    const auto g = server->map().gazetteer();
    const GazetteerStreet *street = nullptr;
    // Takes the first street that isn't a road, belongs to a town and has a postal code, since the
    // cases below need all three.
    for (const GazetteerStreet &s : g->streets())
        if (!s.road && s.town >= 0 && !s.postalCode.empty()) {
            street = &s;
            break;
        }
    ASSERT_NE(street, nullptr);
    const GazetteerTown *town = nullptr;
    // A street knows its town only by the fleet's number, so the gazetteer's entry is searched by
    // that number.
    for (const GazetteerTown &t : g->towns())
        if (t.fleetTown == street->town && t.country == kPolandCountry)
            town = &t;
    ASSERT_NE(town, nullptr);
    // the town a name alone finds: the first of that name in Poland
    const GazetteerTown *named = nullptr;
    // Several places can share a name, so this may be a different entry from the street's own
    // town. The check for null keeps the first match.
    for (const GazetteerTown &t : g->towns())
        if (!named && Gazetteer::fold(t.name) == Gazetteer::fold(town->name)
            && t.country == kPolandCountry)
            named = &t;
    const std::string session = fstest::value(query("CreateSessionID"), "SessionID");
    const GeoPoint house = Gazetteer::housePoint(*street, 5);
    const std::string folded = Gazetteer::fold(town->name);

    struct Case
    {
        // The text only labels failures; the last two fields are the expected position.
        const char *what;
        std::string city, zip, streetName, number;
        double lon, lat;
    };
    // Cases with a street expect house 5, those without expect the town a name alone finds. Adding
    // a postal code must not move the town's position.
    const std::vector<Case> cases = {
            {"street and number", town->name, "", street->name, "5", house.lon, house.lat},
            {"the city alone", town->name, "", "", "", named->lon, named->lat},
            {"the city and its postal code", town->name, street->postalCode, "", "", named->lon,
             named->lat},
            {"without Polish letters", folded, "", street->name, "5", house.lon, house.lat},
    };
    for (const Case &c : cases) {
        const std::string a
                = query("Geocode", geocodeItem(session, c.city, c.zip, c.streetName, c.number));
        EXPECT_EQ(fstest::value(a, "RESULT"), "1") << c.what << a;
        const auto [lon, lat] = mdFirstPosition(a);
        // A millionth of a degree is about a tenth of a metre, which allows for rounding in the
        // text.
        EXPECT_NEAR(lon, c.lon, 1e-6) << c.what;
        EXPECT_NEAR(lat, c.lat, 1e-6) << c.what;
    }
    // an unknown town: RESULT -1 and no position
    const std::string unknown = query("Geocode", geocodeItem(session, "Nigdzie", "", "", ""));
    // The session is still open, so -1 stands for an address that wasn't found.
    EXPECT_EQ(fstest::value(unknown, "RESULT"), "-1");
    EXPECT_EQ(unknown.find("<ITEM>"), std::string::npos);
    // several positions: the found one first
    server->map().severalPositions();
    const std::string several = query("Geocode", geocodeItem(session, town->name, "", "", ""));
    // Starting at 10 passes an item that opens the text, so a hit is a further position.
    EXPECT_EQ(fstest::value(several, "Positions").find("<ITEM>", 10) != std::string::npos, true);
    EXPECT_NEAR(mdFirstPosition(several).first, named->lon, 1e-6);
    // no Positions at all
    server->map().dropPositions();
    // Searched without brackets, so even an empty Positions element would fail.
    EXPECT_EQ(query("Geocode", geocodeItem(session, town->name, "", "", "")).find("Positions"),
              std::string::npos);
    // every query in the log with its text
    const auto log = server->map().queryLog();
    int geocodes = 0;
    for (const MapQueryRecord &r : log)
        geocodes += r.name == "Geocode" && r.version2 ? 1 : 0;
    // Four cases, the unknown town, the several positions and the dropped ones make 7. A new
    // Geocode query in this test changes this number; opening the session doesn't count.
    EXPECT_EQ(geocodes, 7);
}
