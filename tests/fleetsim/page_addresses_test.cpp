// The address search and the reverse lookup the page server offers the web pages: what a typed
// text finds (against the gazetteer's own towns and streets), the one-line form of an address,
// and the two JSON answers over loopback.
#include "FleetsimTestSupport.h"

#include "fleetsim/FleetServer.h"
#include "fleetsim/Gazetteer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace fleetsim;

namespace {

// Checks the address search at two levels: directly on a gazetteer, then through the JSON answers
// of a running server. The sample street is picked from the gazetteer's own data at run time, so
// the expected lines and points follow that data instead of fixed names. Search hits are matched
// by their address line and then by distance. The server test takes its expected answers from the
// gazetteer the server itself holds, and compares the bodies as exact text.
class PageAddresses : public ::testing::Test
{
protected:
    const Gazetteer &g = *standInGazetteer(nullptr);

    // The result is the town's fleetTown number, not its place in towns(); streetOf compares it
    // with the town field of the streets. A town of that name with a negative fleetTown is passed
    // over, so -1 covers both an unknown name and a town outside the fleet.
    int fleetTownNamed(const std::string &name) const
    {
        for (const GazetteerTown &t : g.towns())
            if (t.name == name && t.fleetTown >= 0)
                return t.fleetTown;
        return -1;
    }
    // the first street of a fleet town at least `metres` long whose name begins with three plain
    // letters
    const GazetteerStreet *streetOf(const std::string &town, double metres) const
    {
        const int ft = fleetTownNamed(town);
        // The search test cuts the first three bytes off the name. ASCII letters take one byte
        // each, so the cut cannot split a UTF-8 character, and a size above 3 makes it a true
        // beginning rather than the whole name.
        const auto plain = [](const std::string &n) {
            return n.size() > 3 && std::all_of(n.begin(), n.begin() + 3, [](char c) {
                       return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                   });
        };
        for (const GazetteerStreet &s : g.streets())
            if (!s.road && s.town == ft && s.lengthM >= metres && plain(s.name))
                return &s;
        return nullptr;
    }
    static double metresApart(double lat1, double lon1, const GeoPoint &p)
    {
        return metresBetween({lat1, lon1}, p);
    }
};

TEST_F(PageAddresses, ATypedTextFindsTownsStreetsAndHouses)
{
    const GazetteerStreet *s = streetOf("Kraków", 400);
    // The lines below read through the pointer, so the test has to stop here when no street fits.
    ASSERT_NE(s, nullptr);
    const std::string town = "Kraków";
    const std::string streetLine = s->name + ", " + s->postalCode + " " + town;
    const std::string houseLine = s->name + " 7, " + s->postalCode + " " + town;
    // House number 0 gives the point expected for a street named without a house.
    const GeoPoint middle = Gazetteer::housePoint(*s, 0), house7 = Gazetteer::housePoint(*s, 7);
    const std::string begun = s->name.substr(0, 3);
    struct Case
    {
        std::string text;
        std::string line; // the line expected among the answers
        GeoPoint at;
    };
    // The two town rows leave the point empty, because the loop checks those against the
    // gazetteer's town instead.
    const Case cases[] = {
            {"krak", town, {}}, // a town begun, case and letters folded
            {"KRAKOW", town, {}},
            {s->name + ", " + town, streetLine, middle}, // street and town: the street's middle
            {town + ", " + s->name, streetLine, middle}, // either order
            {begun + ", " + town, streetLine, middle},   // a street begun
            {"ul. " + s->name + " 7, " + town, houseLine, house7},
            {houseLine, houseLine, house7},            // an answer's own line finds itself
            {s->name + " 7, Krak", houseLine, house7}, // the town still being typed
    };
    for (const Case &c : cases) {
        // The expected line may stand anywhere among the answers: three letters of a street can
        // fit several streets, so its position is not tested.
        const std::vector<GazetteerHit> hits = g.search(c.text, 35);
        const GazetteerHit *found = nullptr;
        for (const GazetteerHit &h : hits)
            if (h.address == c.line)
                found = &h;
        ASSERT_NE(found, nullptr) << c.text;
        if (c.line == town) {
            const GazetteerTown &t = g.towns()[size_t(g.nearestTown(found->lat, found->lon))];
            EXPECT_EQ(t.name, town) << c.text;
            EXPECT_LT(metresApart(found->lat, found->lon, {t.lat, t.lon}), 1) << c.text;
            // rfind with position 0 looks only at the start of the line: "Kraków" folds to a text
            // beginning with "krak" and gives 0, while a line with it further on gives npos and
            // fails.
            for (const GazetteerHit &h : hits)
                EXPECT_EQ(Gazetteer::fold(h.address).rfind("krak", 0), 0u) << h.address;
        } else {
            EXPECT_LT(metresApart(found->lat, found->lon, c.at), 1) << c.text;
        }
    }
    // nothing for what names nothing; the limit holds and the answers are in order
    for (const char *none : {"", "   ", ",", "Qqqxyz", "Qqqxyz, Kraków", "Lipowa, Qqqxyz"})
        EXPECT_TRUE(g.search(none, 10).empty()) << none;
    // A town and a comma with nothing after it asks for the town's streets. More than three
    // answers are needed, or the limit of 3 would cut nothing; the short list must then equal the
    // head of the long one.
    const std::vector<GazetteerHit> many = g.search(town + ", ", 35);
    ASSERT_GT(many.size(), 3u) << "every street of the town";
    const std::vector<GazetteerHit> three = g.search(town + ", ", 3);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(three[i].address, many[i].address);
    // The order is judged on the folded lines, so capitals and accents do not count, and equal
    // neighbours are accepted.
    for (std::size_t i = 1; i < many.size(); ++i)
        EXPECT_LE(Gazetteer::fold(many[i - 1].address), Gazetteer::fold(many[i].address));
    // The search itself answers an overlong text with an empty list; the server test sends the
    // same 201 letters and expects status 400.
    EXPECT_TRUE(g.search(std::string(201, 'a'), 10).empty());
}

TEST_F(PageAddresses, TheLinesOfAnAddress)
{
    struct Case
    {
        GazetteerAddress a;
        const char *line;
    };
    const auto addr = [](const char *street, const char *house, const char *zip, const char *town,
                         const char *country) {
        GazetteerAddress a;
        a.street = street;
        a.houseNumber = house;
        a.postalCode = zip;
        a.town = town;
        a.country = country;
        return a;
    };
    // Without a postal code only the town follows the comma, as in "DK 7, Radom". The country is
    // left out for Polska and added for Niemcy. Without a town the line is empty, even when street
    // and house are known.
    const Case cases[] = {
            {addr("Lipowa", "5", "31-042", "Kraków", "Polska"), "Lipowa 5, 31-042 Kraków"},
            {addr("DK 7", "", "", "Radom", "Polska"), "DK 7, Radom"},
            {addr("", "", "", "Kraków", "Polska"), "Kraków"},
            {addr("", "", "", "Berlin", "Niemcy"), "Berlin, Niemcy"},
            {addr("Lipowa", "5", "", "", "Polska"), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Gazetteer::addressLine(c.a), c.line);
}

TEST_F(PageAddresses, TheServerAnswersTheSearchAndTheLookupAsJson)
{
    FleetServer server{fstest::options(2)};
    ASSERT_TRUE(server.start());
    httplib::Client c("127.0.0.1", server.port());
    // the server names places from the map server's gazetteer
    const std::shared_ptr<const Gazetteer> sg = server.map().gazetteer();
    const std::vector<GazetteerHit> hits = sg->search("Kraków, ", 3);
    ASSERT_EQ(hits.size(), 3u);
    // %C3%B3 is the UTF-8 form of ó and %20 the space, so the server gets the same text and limit
    // as the direct search above.
    auto r = c.Get("/szukaj?q=Krak%C3%B3w,%20&max=3");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/json; charset=utf-8");
    // The text must match to the byte, including the space after each comma and the six decimals.
    // Addresses go in unescaped, which holds for names without quotes or backslashes.
    std::string expected = "{\"results\": [";
    for (std::size_t i = 0; i < hits.size(); ++i)
        expected += std::string(i ? ", " : "") + "{\"address\": \"" + hits[i].address
                    + "\", \"lat\": " + realText(hits[i].lat, 6)
                    + ", \"lon\": " + realText(hits[i].lon, 6) + "}";
    EXPECT_EQ(r->body, expected + "]}");

    // This lookup uses the full coordinates and the request six decimals. They differ by about a
    // tenth of a metre at most, so both should name the same address.
    const GazetteerAddress a = sg->reverse(hits[1].lat, hits[1].lon);
    r = c.Get("/adres?lat=" + realText(hits[1].lat, 6) + "&lon=" + realText(hits[1].lon, 6));
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200) << r->body;
    EXPECT_EQ(r->body, "{\"address\": \"" + Gazetteer::addressLine(a) + "\"}");
    // Two empty lines would also compare equal above, so the address must be shown to hold
    // something.
    EXPECT_FALSE(Gazetteer::addressLine(a).empty());

    // nothing found is an empty list; bad requests are refused
    r = c.Get("/szukaj?q=Qqqxyz");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "{\"results\": []}");
    // The server takes a narrower limit than the gazetteer: 21 is refused here, while the search
    // above is called with 35. A latitude of 91 lies beyond the pole, and a lookup needs both
    // coordinates.
    for (const char *bad : {"/szukaj?q=a&max=0", "/szukaj?q=a&max=21", "/szukaj?q=a&max=x",
                            "/adres?lat=52", "/adres?lat=91&lon=20", "/adres?lat=a&lon=b"}) {
        r = c.Get(bad);
        ASSERT_TRUE(r) << bad;
        EXPECT_EQ(r->status, 400) << bad;
    }
    r = c.Get("/szukaj?q=" + std::string(201, 'a'));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    server.stop();
}

} // namespace
