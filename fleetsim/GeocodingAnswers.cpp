#include "fleetsim/GeocodingAnswers.h"

#include "fleetsim/Gazetteer.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>

namespace fleetsim {

namespace {

constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
constexpr int kMaxResults = 35;

bool hasTag(std::string_view text, std::string_view name)
{
    return text.find("<" + std::string(name) + ">") != std::string_view::npos;
}

// A tag's value, entities decoded and blanks around it dropped.
std::string value(std::string_view text, std::string_view name)
{
    std::string_view v = between(text, "<" + std::string(name) + ">", "</" + std::string(name) + ">");
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return xmlUnescape(v);
}

std::optional<double> number(std::string_view text, std::string_view name)
{
    const std::string v = value(text, name);
    double d = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::string fixed6(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

std::string element(std::string_view name, std::string_view text)
{
    return "<" + std::string(name) + ">" + xmlEscape(text) + "</" + std::string(name) + ">";
}

std::string mapPoint(double lat, double lon)
{
    return "<MAP_POINT ID=\"1\"><LON>" + fixed6(lon) + "</LON><LAT>" + fixed6(lat)
           + "</LAT></MAP_POINT>";
}

std::string noResult()
{
    // appended rather than concatenated: GCC 12 warns falsely on the temporary of `+` here
    std::string text(kHeader);
    text += "<RESPONSE><RESULT>-1</RESULT></RESPONSE>";
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    return Gazetteer::fold(a) == Gazetteer::fold(b);
}
bool startsWithName(std::string_view name, std::string_view prefix)
{
    const std::string n = Gazetteer::fold(name), p = Gazetteer::fold(prefix);
    return n.compare(0, p.size(), p) == 0;
}

// The ADDRESS block of a forward query.
struct Asked
{
    std::string country, region, district, town, zip, street, number;
};
Asked asked(std::string_view q)
{
    const std::string_view a = between(q, "<ADDRESS", "</ADDRESS>");
    return {value(a, "COUNTRY"), value(a, "COUNTY"), value(a, "DISTRICT"), value(a, "CITY"),
            value(a, "ZIP"),     value(a, "STREET"), value(a, "NUMBER")};
}

// The towns of a name, filtered by what else was asked (fleet towns, which have streets, first).
std::vector<int> townsNamed(const Gazetteer &g, const Asked &a, bool prefix)
{
    std::vector<int> out;
    for (int i = 0; i < int(g.towns().size()); ++i) {
        const GazetteerTown &t = g.towns()[size_t(i)];
        if (!(prefix ? startsWithName(t.name, a.town) : sameName(t.name, a.town)))
            continue;
        if (!a.country.empty() && !sameName(Gazetteer::countryName(t.country), a.country))
            continue;
        if (!a.region.empty() && !sameName(g.regionOf(t), a.region))
            continue;
        if (!a.district.empty() && !sameName(g.districtOf(t), a.district))
            continue;
        out.push_back(i);
    }
    return out;
}

// A street's name with the number of the house the position is at, as the map names it.
std::string streetWithNumber(const GazetteerAddress &a)
{
    return a.houseNumber.empty() ? a.street : a.street + " " + a.houseNumber;
}

std::string digitsOf(std::string_view code)
{
    std::string d;
    for (char c : code)
        if (c >= '0' && c <= '9')
            d.push_back(c);
    return d;
}

} // namespace

std::string xmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string xmlUnescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out.push_back(text[i]);
            continue;
        }
        const std::size_t semi = text.find(';', i);
        if (semi == std::string_view::npos || semi - i > 10) {
            out.push_back('&');
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        std::uint32_t cp = 0;
        if (name == "amp")
            cp = '&';
        else if (name == "lt")
            cp = '<';
        else if (name == "gt")
            cp = '>';
        else if (name == "quot")
            cp = '"';
        else if (name == "apos")
            cp = '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        }
        if (cp == 0 || cp > 0x10FFFF) {
            out.push_back('&');
            continue;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
        i = semi;
    }
    return out;
}

GeocodeAnswer answerTextGeocode(std::string_view q, const Gazetteer &g,
                                const std::vector<ExtraPlace> &extra)
{
    const Asked a = asked(q);
    GeocodeAnswer out;
    const auto found = [&](double lat, double lon) {
        out.points = 1;
        out.body = std::string(kHeader) + "<RESPONSE><RESULT>0</RESULT>" + mapPoint(lat, lon)
                   + "</RESPONSE>";
        return out;
    };
    for (const ExtraPlace &p : extra)
        if (!a.town.empty() && sameName(p.town, a.town)
            && (a.street.empty() || sameName(p.street, a.street)))
            return found(p.lat, p.lon);
    if (a.town.empty() && !a.zip.empty()) {
        const std::string zip = digitsOf(a.zip);
        for (const GazetteerStreet &s : g.streets())
            if (!s.road && !zip.empty() && digitsOf(s.postalCode) == zip) {
                const RoadEdge &ed = RoadNetwork::instance().edges()[size_t(s.edges.front())];
                const GeoPoint mid = ed.at(ed.length() / 2);
                return found(mid.lat, mid.lon);
            }
        out.body = noResult();
        return out;
    }
    const std::vector<int> towns = townsNamed(g, a, false);
    if (towns.empty()) {
        out.body = noResult();
        return out;
    }
    if (a.street.empty()) {
        const GazetteerTown &t = g.towns()[size_t(towns.front())];
        return found(t.lat, t.lon);
    }
    for (int ti : towns) {
        const int fleetTown = g.towns()[size_t(ti)].fleetTown;
        if (fleetTown < 0)
            continue;
        for (const GazetteerStreet &s : g.streets())
            if (!s.road && s.town == fleetTown && sameName(s.name, a.street)) {
                int n = 0;
                std::from_chars(a.number.data(), a.number.data() + a.number.size(), n);
                const GeoPoint p = Gazetteer::housePoint(s, n);
                return found(p.lat, p.lon);
            }
    }
    out.body = noResult();
    return out;
}

GeocodeAnswer answerTextSearch(std::string_view q, const Gazetteer &g,
                               const std::vector<ExtraPlace> &extra)
{
    const Asked a = asked(q);
    const std::string_view block = between(q, "<ADDRESS", "</ADDRESS>");
    // the street search names a region, a district or a street; the town search only the
    // country and the town
    const bool streets = hasTag(block, "STREET") || hasTag(block, "COUNTY") || hasTag(block, "DISTRICT");
    int max = kMaxResults;
    if (const std::string_view m = between(q, "MAX_RESULTS=\"", "\""); !m.empty()) {
        int v = 0;
        if (std::from_chars(m.data(), m.data() + m.size(), v).ec == std::errc() && v > 0)
            max = std::min(v, kMaxResults);
    }
    // (country, region, district, town, street), sorted by folded names, no repeats
    std::set<std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>> rows;
    if (!streets) {
        for (int ti : townsNamed(g, a, true)) {
            const GazetteerTown &t = g.towns()[size_t(ti)];
            rows.emplace(Gazetteer::fold(t.name), Gazetteer::countryName(t.country), g.regionOf(t),
                         g.districtOf(t), t.name, std::string());
        }
        for (const ExtraPlace &p : extra)
            if (startsWithName(p.town, a.town))
                rows.emplace(Gazetteer::fold(p.town), p.country, p.region, p.district, p.town,
                             std::string());
    } else {
        for (int ti : townsNamed(g, a, false)) {
            const GazetteerTown &t = g.towns()[size_t(ti)];
            if (t.fleetTown < 0)
                continue;
            for (const GazetteerStreet &s : g.streets())
                if (!s.road && s.town == t.fleetTown && startsWithName(s.name, a.street))
                    rows.emplace(Gazetteer::fold(s.name), Gazetteer::countryName(t.country),
                                 g.regionOf(t), g.districtOf(t), t.name, s.name);
        }
        for (const ExtraPlace &p : extra)
            if (sameName(p.town, a.town) && !p.street.empty() && startsWithName(p.street, a.street))
                rows.emplace(Gazetteer::fold(p.street), p.country, p.region, p.district, p.town,
                             p.street);
    }
    GeocodeAnswer out;
    out.body = std::string(kHeader) + "<RESPONSE><RESULT>0</RESULT>";
    for (const auto &[key, country, region, district, town, street] : rows) {
        if (out.points == max)
            break;
        out.body += "<ADDRESS>" + element("COUNTRY", country) + element("COUNTY", region)
                    + element("DISTRICT", district) + element("CITY", town);
        if (streets)
            out.body += element("STREET", street);
        out.body += "</ADDRESS>";
        ++out.points;
    }
    out.body += "</RESPONSE>";
    return out;
}

GeocodeAnswer answerTextPointInfo(std::string_view q, const Gazetteer &g)
{
    GeocodeAnswer out;
    out.body = std::string(kHeader) + "<RESPONSE><RESULT>0</RESULT>";
    std::size_t at = 0;
    while ((at = q.find("<MAP_POINT", at)) != std::string_view::npos) {
        const std::size_t end = q.find("</MAP_POINT>", at);
        if (end == std::string_view::npos)
            break;
        const std::string_view block = q.substr(at, end - at);
        at = end;
        const std::string_view id = between(block, "ID=\"", "\"");
        const auto lon = number(block, "LON"), lat = number(block, "LAT");
        if (id.empty() || !lon || !lat)
            continue;
        ++out.points;
        const GazetteerAddress a = g.reverse(*lat, *lon);
        out.body += "<ADDRESS ID=\"" + xmlEscape(id) + "\">" + element("COUNTRY", a.country)
                    + element("COUNTY", a.region) + element("DISTRICT", a.district);
        if (a.road)
            out.body += element("ROAD", a.street);
        out.body += element("CITY", a.town);
        if (!a.road && !a.street.empty())
            out.body += element("STREET", streetWithNumber(a));
        out.body += "</ADDRESS>";
    }
    out.body += "</RESPONSE>";
    return out;
}

int degeocodePoints(std::string_view q)
{
    const std::string_view points = between(q, "<MapPoints>", "</MapPoints>");
    int n = 0;
    for (std::size_t at = 0; (at = points.find("<ITEM>", at)) != std::string_view::npos; ++at)
        ++n;
    return n;
}

GeocodeAnswer answerDegeocode(std::string_view q, const Gazetteer &g)
{
    // the European numbers of the motorways, where the map knows them
    static const std::pair<std::string_view, std::string_view> kEuropean[] = {
            {"A1", "E75"}, {"A2", "E30"}, {"A4", "E40"}};
    GeocodeAnswer out;
    out.body = std::string(kHeader) + "<RESPONSE><RESULT>0</RESULT><DegeocodeResult>";
    const std::string_view points = between(q, "<MapPoints>", "</MapPoints>");
    std::size_t at = 0;
    while ((at = points.find("<ITEM>", at)) != std::string_view::npos) {
        const std::size_t end = points.find("</ITEM>", at);
        if (end == std::string_view::npos)
            break;
        const std::string_view item = points.substr(at, end - at);
        at = end;
        ++out.points;
        const auto lon = number(item, "Longitude"), lat = number(item, "Latitude");
        // one ITEM per asked point, in order, none nested: an unreadable point gets an empty one
        out.body += "<ITEM>";
        if (lon && lat) {
            const GazetteerAddress a = g.reverse(*lat, *lon);
            out.body += element("AreaName0", a.country) + element("AreaName1", a.region)
                        + element("AreaName2", a.district) + "<City>" + element("Name", a.town)
                        + "</City>";
            if (a.road) {
                out.body += "<Road>" + element("Name", a.street) + "</Road>";
                for (const auto &[road, european] : kEuropean)
                    if (road == a.street)
                        out.body += "<InternationalRoad>" + element("Name", european)
                                    + "</InternationalRoad>";
            } else if (!a.street.empty()) {
                out.body += "<Street>" + element("Name", streetWithNumber(a)) + "</Street>";
            }
        }
        out.body += "</ITEM>";
    }
    out.body += "</DegeocodeResult></RESPONSE>";
    return out;
}

} // namespace fleetsim
