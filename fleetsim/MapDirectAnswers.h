#pragma once
// The map server's direct query set (version 2.0) beyond the session's opening: the reverse
// geocoding layers, the geocoding of one postal address (the ITEM of Points: Country, County,
// District, City, Zip, Street, StreetNumber) and the plain RESULT answers of KeepSession and
// DropSession. The addresses are found in the same gazetteer as TextGeocode's, names compared
// without Polish letters (ASCIISearch), so both sets give one address the same point.

#include "fleetsim/GeocodingAnswers.h"

#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class Gazetteer;

// The layers the reverse geocoding knows, in their order.
inline constexpr const char *kDegeocodeLayers[] = {"Miasta", "Ulice", "Drogi"};

std::string directResultAnswer(int result);
std::string directLayersAnswer();

struct DirectGeocodeSwitches
{
    bool dropPositions = false; // RESULT 1 and no Positions
    bool several = false;       // a second position after the one found
};

// The Geocode answer: RESULT 1 with Positions holding the found point (longitude, latitude),
// or RESULT -1 with an empty Positions when the address is unknown. `found` tells which.
std::string directGeocodeAnswer(std::string_view query, const Gazetteer &g,
                                const std::vector<ExtraPlace> &extra,
                                DirectGeocodeSwitches switches, bool &found);

} // namespace fleetsim
