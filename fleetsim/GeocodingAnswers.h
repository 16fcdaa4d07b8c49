#pragma once
// The map server stand-in's geocoding answers (TextGeocode, TextSearch, TextPointInfo and the
// version 2.0 Degeocode), from the gazetteer the address package is written from, so that the map
// server and the client's local store name a position alike. Queries and answers are UTF-8 XML;
// the answers escape their texts and the values of a query are read with their entities decoded.

#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class Gazetteer;

// A place a test adds to the stand-in's gazetteer (a name the generated world does not hold).
struct ExtraPlace
{
    std::string country, region, district, town, street; // UTF-8
    double lat = 0, lon = 0;
};

struct GeocodeAnswer
{
    std::string body;
    int points = 0; // the positions asked (reverse) or the results given (forward)
};

std::string xmlEscape(std::string_view text);
std::string xmlUnescape(std::string_view text);

GeocodeAnswer answerTextGeocode(std::string_view query, const Gazetteer &g,
                                const std::vector<ExtraPlace> &extra);
GeocodeAnswer answerTextSearch(std::string_view query, const Gazetteer &g,
                               const std::vector<ExtraPlace> &extra);
GeocodeAnswer answerTextPointInfo(std::string_view query, const Gazetteer &g);
GeocodeAnswer answerDegeocode(std::string_view query, const Gazetteer &g);

// The number of ITEM positions between "<MapPoints>" and "</MapPoints>" of a Degeocode query.
int degeocodePoints(std::string_view query);

} // namespace fleetsim
