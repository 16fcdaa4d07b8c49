/*
 * Writes the XML answers of the direct query set and turns its address query into one the text
 * geocoder reads. directGeocodeAnswer rebuilds the item as an ADDRESS block, has answerTextGeocode
 * search it and copies the coordinates of that reply into Positions. No state is kept; the test
 * switches come in as arguments.
 */
#include "fleetsim/MapDirectAnswers.h"

#include "fleetsim/Text.h"

#include <charconv>
#include <cstdio>

namespace fleetsim {

namespace {

constexpr std::string_view kMdaHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// An element's text as sent (entities kept, so that it can be passed on as markup); an empty
// element written as "<Name/>" reads as empty too.
std::string_view mdaRaw(std::string_view text, std::string_view name)
{
    return between(text, "<" + std::string(name) + ">", "</" + std::string(name) + ">");
}

std::string mdaPosition(std::string_view lon, std::string_view lat)
{
    return "<ITEM><Longitude>" + std::string(lon) + "</Longitude><Latitude>" + std::string(lat)
           + "</Latitude></ITEM>";
}

std::string mdaShifted(std::string_view v)
{
    double d = 0;
    // A text that does not start with a number leaves d at 0. 19.5 becomes 20.000000.
    std::from_chars(v.data(), v.data() + v.size(), d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", d + 0.5);
    return buf;
}

} // namespace

std::string directResultAnswer(int result)
{
    return std::string(kMdaHeader) + "<ANSWER><RESULT>" + std::to_string(result)
           + "</RESULT></ANSWER>";
}

std::string directLayersAnswer()
{
    std::string body = std::string(kMdaHeader) + "<ANSWER><RESULT>1</RESULT><DegeocodeLayers>";
    for (const char *l : kDegeocodeLayers)
        body.append("<ITEM>").append(l).append("</ITEM>");
    return body + "</DegeocodeLayers></ANSWER>";
}

std::string directGeocodeAnswer(std::string_view q, const Gazetteer &g,
                                const std::vector<ExtraPlace> &extra,
                                DirectGeocodeSwitches switches, bool &found)
{
    const std::string_view item = between(mdaRaw(q, "Points"), "<ITEM>", "</ITEM>");
    // the same address as the first set's ADDRESS block, read by the same search
    std::string asked = "<ADDRESS>";
    const auto put = [&](const char *ours, std::string_view theirs) {
        asked.append("<").append(ours).append(">");
        // The text goes in with its entities as they came; encoding it here would encode them
        // twice.
        asked.append(mdaRaw(item, theirs));
        asked.append("</").append(ours).append(">");
    };
    put("COUNTRY", "Country");
    put("COUNTY", "County");
    put("DISTRICT", "District");
    put("CITY", "City");
    put("ZIP", "Zip");
    put("STREET", "Street");
    put("NUMBER", "StreetNumber");
    asked += "</ADDRESS>";
    const GeocodeAnswer a = answerTextGeocode(asked, g, extra);
    // The opening tag is matched without its closing bracket, so it may carry attributes.
    const std::string_view point = between(a.body, "<MAP_POINT", "</MAP_POINT>");
    const std::string_view lon = mdaRaw(point, "LON"), lat = mdaRaw(point, "LAT");
    // Set before the switches act, so the caller learns the outcome of the search even when
    // dropPositions leaves the point out.
    found = a.points > 0 && !lon.empty() && !lat.empty();
    std::string body
            = std::string(kMdaHeader) + "<ANSWER><RESULT>" + (found ? "1" : "-1") + "</RESULT>";
    if (switches.dropPositions)
        return body + "</ANSWER>";
    body += "<Positions>";
    if (found) {
        body += mdaPosition(lon, lat);
        // The second point lies half a degree further in both directions, so it differs from the
        // first.
        if (switches.several)
            body += mdaPosition(mdaShifted(lon), mdaShifted(lat));
    }
    return body + "</Positions></ANSWER>";
}

} // namespace fleetsim
