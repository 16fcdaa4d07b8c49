// The map server stand-in's geocoding answers over the gazetteer of the emulated world, checked
// against the road network itself and texts written by hand.
#include "fleetsim/Gazetteer.h"
#include "fleetsim/GeocodingAnswers.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace fleetsim;

// Feeds hand-built XML queries straight to the geocoding functions, without a server, and inspects
// the answer bodies by searching and counting tags instead of parsing them. Expected values come
// from the same gazetteer, town table and road network the answers draw on, or are spelled out as
// literals. Towns are addressed by their index in towns(), and a street's town field uses the same
// numbering. Each answer's points figure is checked beside its text, so the number and the body
// can't drift apart.
int count(const std::string &text, const std::string &what)
{
    int n = 0;
    // The search resumes behind each match, so matches don't overlap. The searched text must not
    // be empty: find would then succeed without moving on, and the loop would not end.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

// The reference owns nothing, so it relies on the gazetteer outliving the pointer this call
// returns.
const Gazetteer &gazetteer() { return *standInGazetteer(nullptr); }

TEST(GeocodingAnswers, DegeocodeAnswersOneFlatItemPerAskedPointInOrder)
{
    const auto warsaw = towns()[0], krakow = towns()[1];
    const std::string q = "<QUERY>\r\n<MC_QUERY_NAME>Degeocode</MC_QUERY_NAME>\r\n<MapPoints>\r\n"
                          "<ITEM>\r\n<Longitude>" + std::to_string(warsaw.lon) + "</Longitude>\r\n<Latitude>"
                          + std::to_string(warsaw.lat) + "</Latitude>\r\n</ITEM>\r\n"
                          "<ITEM>\r\n<Longitude>x</Longitude>\r\n</ITEM>\r\n"
                          "<ITEM>\r\n<Longitude>" + std::to_string(krakow.lon) + "</Longitude>\r\n<Latitude>"
                          + std::to_string(krakow.lat) + "</Latitude>\r\n</ITEM>\r\n</MapPoints>\r\n"
                          "<DegeocodeLayers>\r\n<ITEM>Buildings</ITEM>\r\n<ITEM>Cities</ITEM>\r\n</DegeocodeLayers>\r\n</QUERY>\r\n";
    // The unreadable middle item counts as well: 3 asked points, not 2.
    EXPECT_EQ(degeocodePoints(q), 3);
    const GeocodeAnswer a = answerDegeocode(q, gazetteer());
    EXPECT_EQ(a.points, 3);
    EXPECT_EQ(count(a.body, "<ITEM>"), 3);
    EXPECT_EQ(count(a.body, "</ITEM>"), 3);
    // The two closing tags cut the body into one slice per point, so a name that lands at the
    // wrong point fails the checks below.
    const std::size_t first = a.body.find("</ITEM>"), second = a.body.find("</ITEM>", first + 1);
    EXPECT_NE(a.body.substr(0, first).find("<City><Name>Warszawa</Name></City>"), std::string::npos);
    EXPECT_NE(a.body.substr(0, first).find("<AreaName0>Polska</AreaName0>"), std::string::npos);
    EXPECT_NE(a.body.substr(0, first).find("<AreaName1>mazowieckie</AreaName1>"), std::string::npos);
    // the unreadable point keeps its place with an empty item
    EXPECT_EQ(a.body.substr(first, second - first), "</ITEM><ITEM>");
    EXPECT_NE(a.body.substr(second).find("<City><Name>Kraków</Name></City>"), std::string::npos);
}

TEST(GeocodingAnswers, TextSearchGivesAtMost35BareAddressesAndTheStreetsOfATown)
{
    // An empty city matches towns without narrowing them, which lets the limit of 35 take effect.
    // The string hides the function towns() for the rest of this test.
    const std::string towns = "<QUERY TYPE=\"TextSearch\" MAX_RESULTS=\"35\">\r\n   <ADDRESS ID=\"1\">\r\n"
                              "\t\t<COUNTRY>Polska</COUNTRY>\r\n\t\t<CITY></CITY>\r\n\t</ADDRESS>\r\n</QUERY>\r\n";
    const GeocodeAnswer a = answerTextSearch(towns, gazetteer(), {});
    EXPECT_EQ(a.points, 35);
    EXPECT_EQ(count(a.body, "<ADDRESS>"), 35);
    // With a trailing blank the search would hit an element carrying attributes, such as the ID in
    // the query; the answer's elements have none.
    EXPECT_EQ(count(a.body, "<ADDRESS "), 0);
    EXPECT_EQ(count(a.body, "<STREET>"), 0);

    // The city is written in lower case and the street is a single letter, so this covers matching
    // regardless of case and by the beginning of a name.
    const std::string streets = "<QUERY TYPE=\"TextSearch\" MAX_RESULTS=\"35\">\r\n   <ADDRESS ID=\"1\">\r\n"
                                "\t\t<COUNTRY>Polska</COUNTRY>\r\n\t\t<COUNTY>mazowieckie</COUNTY>\r\n"
                                "\t\t<CITY>warszawa</CITY>\r\n\t\t<STREET>L</STREET>\r\n\t</ADDRESS>\r\n</QUERY>\r\n";
    const GeocodeAnswer s = answerTextSearch(streets, gazetteer(), {});
    int expected = 0;
    // A set, because several streets may share one name and the answer is expected to hold that
    // name once.
    std::set<std::string> names;
    for (const GazetteerStreet &st : gazetteer().streets())
        if (!st.road && st.town == 0 && Gazetteer::fold(st.name).rfind("l", 0) == 0)
            names.insert(st.name);
    // The limit caps the expectation: 50 distinct names would give 35, and 12 would give 12.
    expected = std::min<int>(35, int(names.size()));
    // Without a matching street the comparisons below would be 0 against 0 and prove nothing.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(s.points, expected);
    EXPECT_EQ(count(s.body, "<CITY>Warszawa</CITY>"), expected);
}

TEST(GeocodingAnswers, TextsAreEscapedAndEntitiesDecoded)
{
    const std::pair<std::string, std::string> cases[] = {
            {"A & B", "A &amp; B"}, {"<x>", "&lt;x&gt;"}, {"\"q\"", "&quot;q&quot;"}, {"Łódź", "Łódź"}};
    // Each pair is checked in both directions; the Polish letters must come through unchanged
    // either way.
    for (const auto &[plain, escaped] : cases) {
        EXPECT_EQ(xmlEscape(plain), escaped);
        EXPECT_EQ(xmlUnescape(escaped), plain);
    }
    // Decimal 321 and hexadecimal 141 are the same character, Ł. A malformed number, an unknown
    // entity and a lone ampersand are copied as they stand.
    EXPECT_EQ(xmlUnescape("&#321;&#x f;&#x141;&apos;&bogus; & x"), "Ł&#x f;Ł'&bogus; & x");
}

TEST(GeocodingAnswers, APostalCodeAndAnUnknownStreetOfTextGeocode)
{
    const GazetteerStreet *street = nullptr;
    for (const GazetteerStreet &s : gazetteer().streets())
        if (!s.road && s.town == 3) {
            street = &s;
            break;
        }
    ASSERT_NE(street, nullptr);
    const auto query = [](const std::string &city, const std::string &zip, const std::string &st) {
        return "<QUERY TYPE=\"TextGeocode\">\r\n   <ADDRESS ID=\"1\">\r\n\t\t<COUNTRY>Polska</COUNTRY>\r\n"
               "\t\t<CITY>" + city + "</CITY>\r\n\t\t<ZIP>" + zip + "</ZIP>\r\n\t\t<STREET>" + st
               + "</STREET>\r\n\t\t<NUMBER></NUMBER>\r\n\t</ADDRESS>\r\n</QUERY>\r\n";
    };
    const GeocodeAnswer byCode = answerTextGeocode(query("", street->postalCode, ""), gazetteer(), {});
    ASSERT_EQ(byCode.points, 1);
    // A street's edges are indexes into the road network's edge list. The postal code alone must
    // lead back to this street, at the middle of its first edge.
    const RoadEdge &e = RoadNetwork::instance().edges()[size_t(street->edges.front())];
    const GeoPoint mid = e.at(e.length() / 2);
    char lat[32];
    // The comparison is by text, so the latitude needs the answer's six decimals. The longest
    // value, tags included, fits the 32 bytes.
    std::snprintf(lat, sizeof lat, "<LAT>%.6f</LAT>", mid.lat);
    EXPECT_NE(byCode.body.find("<MAP_POINT ID=\"1\">"), std::string::npos);
    EXPECT_NE(byCode.body.find(lat), std::string::npos);
    // The town is known but the street isn't, and the result must be no point at all, not the
    // town's own position.
    const GeocodeAnswer none = answerTextGeocode(query(towns()[3].name, "", "Nieznana"), gazetteer(), {});
    EXPECT_EQ(none.points, 0);
    EXPECT_EQ(none.body.find("MAP_POINT"), std::string::npos);
}

} // namespace

namespace {

using namespace fleetsim;

// A position names its street with the house it stands at, numbered along the street as the
// text geocoding finds a house, and the street's postal code is one of its own town's.
TEST(GeocodingAnswers, APositionNamesTheHouseOfItsStreetAndItsTownsPostalCode)
{
    const Gazetteer &g = gazetteer();
    const RoadNetwork &net = RoadNetwork::instance();
    // The first counts points the reverse lookup places on the walked street, the second those
    // among them whose house number is close to the expected one.
    int checked = 0, same = 0;
    GeoPoint last{};
    for (const GazetteerStreet &s : g.streets()) {
        if (s.road || s.town != 1 || s.lengthM < 300)
            continue;
        // Steps of 37 keep 30 clear of both ends: a street of 300 is probed at 30, 67 and so on up
        // to 252, seven points. The cap of 60 holds across all streets.
        for (double along = 30; along < s.lengthM - 30 && checked < 60; along += 37) {
            // the point that far along the street
            double at = along;
            GeoPoint p{};
            // Walks the edges, subtracting each one passed: 141 along edges of 100 and 200 ends 41
            // into the second.
            for (int e : s.edges) {
                const RoadEdge &ed = net.edges()[size_t(e)];
                if (at <= ed.length()) {
                    p = ed.at(at);
                    break;
                }
                at -= ed.length();
            }
            const GazetteerAddress a = g.reverse(p.lat, p.lon);
            if (a.street != s.name)
                continue; // a crossing street owns the fine cell
            ++checked;
            last = p;
            // Must stop the test here, since stoi below throws on an empty text.
            ASSERT_FALSE(a.houseNumber.empty());
            // the fine cell's sample lies within a cell's width of the point
            if (std::abs(std::stoi(a.houseNumber) - houseNumberAt(along)) <= 3)
                ++same;
            EXPECT_EQ(a.postalCode, s.postalCode);
        }
        // The cap in the inner loop's condition ends only that loop; this ends the walk over the
        // streets.
        if (checked >= 60)
            break;
    }
    ASSERT_GE(checked, 20);
    // Integer arithmetic rounds down: 60 checked points need 54 close numbers, 23 need 20.
    EXPECT_GE(same, checked * 9 / 10);

    // the Degeocode answer names the street with the number
    const std::string q = "<QUERY>\r\n<MapPoints>\r\n<ITEM>\r\n<Longitude>"
                          + std::to_string(last.lon) + "</Longitude>\r\n<Latitude>"
                          + std::to_string(last.lat)
                          + "</Latitude>\r\n</ITEM>\r\n</MapPoints>\r\n</QUERY>\r\n";
    // as the query carries them
    const GazetteerAddress a
            = g.reverse(std::stod(std::to_string(last.lat)), std::stod(std::to_string(last.lon)));
    // The lookup above reads the coordinates back from six-decimal text, so both sides start from
    // the same rounded point. The exact point could fall into a neighbouring cell and give another
    // number.
    const GeocodeAnswer d = answerDegeocode(q, g);
    EXPECT_NE(d.body.find("<Street><Name>" + a.street + " " + a.houseNumber + "</Name></Street>"),
              std::string::npos)
            << d.body;
}

TEST(GeocodingAnswers, PostalCodesAreTheTownsOwn)
{
    const auto fleet = towns();
    // Gives the town's index, or -1 for a name that isn't in the table.
    const auto index = [&](std::string_view name) {
        for (std::size_t i = 0; i < fleet.size(); ++i)
            if (name == fleet[i].name)
                return int(i);
        return -1;
    };
    struct Range
    {
        // Both ends are inclusive. Codes share one length and dash position, so comparing them as
        // text orders them as numbers.
        const char *town, *first, *last;
    };
    // a town of one code, and cities of a range
    const Range ranges[] = {{"Zakopane", "34-500", "34-500"},
                            {"Kraków", "30-001", "31-999"},
                            {"Warszawa", "00-001", "04-999"},
                            {"Gdańsk", "80-001", "80-999"}};
    for (const Range &r : ranges) {
        SCOPED_TRACE(r.town);
        const int t = index(r.town);
        ASSERT_GE(t, 0);
        std::set<std::string> codes;
        for (int street = 0; street < 40; ++street) {
            const std::string code = addressPostalCode(t, street);
            // Fixes the length before the third character is read.
            ASSERT_EQ(code.size(), 6u);
            EXPECT_EQ(code[2], '-');
            EXPECT_GE(code, r.first);
            EXPECT_LE(code, r.last);
            codes.insert(code);
        }
        // The string_view makes this compare the characters, not two pointers. Zakopane has a
        // single code and is left out of the spread check.
        if (std::string_view(r.first) != r.last) {
            EXPECT_GT(codes.size(), 20u) << "a city's streets spread over its codes";
        }
    }
    // the gazetteer's streets take them
    for (const GazetteerStreet &s : gazetteer().streets()) {
        if (!s.road && s.town == index("Zakopane")) {
            EXPECT_EQ(s.postalCode, "34-500");
        }
    }
}

} // namespace
