/*
 * Turns coordinates into addresses and typed text into address hits, using tables built once from
 * the fleet towns, the road network and, when given, the map's places. The constructor fills the
 * towns, then the streets with a record number per road edge, then the spatial index, which needs
 * those numbers. reverse joins the town from nearestTown with the street from cellStreets, while
 * search compares folded names and places houses with housePoint. Street records count from 1, and
 * 0 means none. Candidate towns are worked out per bucket on demand, so nearestTown locks a mutex
 * although it is const.
 */
#include "fleetsim/Gazetteer.h"

#include "fleetsim/Countries.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"
#include "fleetsim/map/MapData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace fleetsim {

using namespace packagegrid;

namespace {

// The countries the package knows (their numbers are the shared table's): Poland and its
// neighbours, those the box of Poland reaches into.
constexpr const char *kKnownCountries[]
        = {"PL", "DE", "CZ", "SK", "UA", "BY", "LT", "RU", "AT", "HU", "LV", "DK", "SE"};
// Gives 0 for a country outside the list above, even if the shared table has a number for it.
// buildTowns uses that 0 to leave out foreign towns and map places.
int countryCode(std::string_view iso)
{
    for (const char *known : kKnownCountries)
        if (iso == known)
            return countryNumber(iso);
    return 0;
}

struct Voivodeship
{
    const char *name;
    double lat, lon; // its seat: a town belongs to the nearest seat
};
// A voivodeship's number is its position here plus one: buildTowns stores it and voivodeshipName
// turns it back, so reordering the rows renumbers them all.
const Voivodeship kVoivodeships[] = {
        {"dolnośląskie", 51.11, 17.03},        {"kujawsko-pomorskie", 53.12, 18.01},
        {"lubelskie", 51.25, 22.57},           {"lubuskie", 51.94, 15.51},
        {"łódzkie", 51.76, 19.46},             {"małopolskie", 50.06, 19.94},
        {"mazowieckie", 52.23, 21.01},         {"opolskie", 50.67, 17.93},
        {"podkarpackie", 50.04, 22.00},        {"podlaskie", 53.13, 23.16},
        {"pomorskie", 54.35, 18.65},           {"śląskie", 50.26, 19.02},
        {"świętokrzyskie", 50.87, 20.63},      {"warmińsko-mazurskie", 53.78, 20.48},
        {"wielkopolskie", 52.41, 16.93},       {"zachodniopomorskie", 53.43, 14.55}};

// Bucket indices are floor(degrees * this), so longitude 19.94 falls in bucket 199, which spans
// 19.9 to 20.0.
constexpr double kTownBucket = 10;  // buckets per degree (0.1 degree)
constexpr double kEdgeBucket = 100; // 0.01 degree

// The column goes in the upper 32 bits and the row in the lower. Casting the row to unsigned first
// keeps a negative one from spreading its sign bits over the column.
std::int64_t bucketKey(int bx, int by) { return (std::int64_t(bx) << 32) ^ std::uint32_t(by); }

// The plain letter of an accented one of the alphabets the map shows; 0 when it is none.
char plainLetter(char32_t c)
{
    static const std::pair<char32_t, char> table[] = {
            {U'ą', 'a'}, {U'ć', 'c'}, {U'ę', 'e'}, {U'ł', 'l'}, {U'ń', 'n'}, {U'ó', 'o'},
            {U'ś', 's'}, {U'ź', 'z'}, {U'ż', 'z'}, {U'Ą', 'a'}, {U'Ć', 'c'}, {U'Ę', 'e'},
            {U'Ł', 'l'}, {U'Ń', 'n'}, {U'Ó', 'o'}, {U'Ś', 's'}, {U'Ź', 'z'}, {U'Ż', 'z'},
            {U'ä', 'a'}, {U'ö', 'o'}, {U'ü', 'u'}, {U'ß', 's'}, {U'Ä', 'a'}, {U'Ö', 'o'},
            {U'Ü', 'u'}, {U'á', 'a'}, {U'č', 'c'}, {U'ď', 'd'}, {U'é', 'e'}, {U'ě', 'e'},
            {U'í', 'i'}, {U'ň', 'n'}, {U'ř', 'r'}, {U'š', 's'}, {U'ť', 't'}, {U'ú', 'u'},
            {U'ů', 'u'}, {U'ý', 'y'}, {U'ž', 'z'}, {U'Á', 'a'}, {U'Č', 'c'}, {U'Ď', 'd'},
            {U'É', 'e'}, {U'Ě', 'e'}, {U'Í', 'i'}, {U'Ň', 'n'}, {U'Ř', 'r'}, {U'Š', 's'},
            {U'Ť', 't'}, {U'Ú', 'u'}, {U'Ů', 'u'}, {U'Ý', 'y'}, {U'Ž', 'z'}, {U'ā', 'a'},
            {U'ē', 'e'}, {U'ī', 'i'}, {U'ū', 'u'}, {U'ė', 'e'}, {U'į', 'i'}, {U'ų', 'u'},
            {U'ő', 'o'}, {U'ű', 'u'}, {U'å', 'a'}, {U'ø', 'o'}, {U'æ', 'a'}, {U'ô', 'o'},
            {U'ľ', 'l'}, {U'ĺ', 'l'}, {U'ŕ', 'r'}};
    // A linear scan is enough for a table this short. Both cases of a letter map to the lower-case
    // plain one, so fold needs no separate lowering step for them.
    for (const auto &[k, v] : table)
        if (k == c)
            return v;
    return 0;
}

} // namespace

// Flat-earth distance in km: a degree of latitude counts 110.57 km, and a degree of longitude
// 111.32 km times the cosine of the mean latitude. At latitude 60 a degree of longitude is thus
// about 55.7 km. It suits the short distances compared here, not long ones.
double gazetteerKm(double lat1, double lon1, double lat2, double lon2)
{
    const double dx = (lon2 - lon1) * 111.32 * std::cos((lat1 + lat2) * 0.5 * M_PI / 180);
    const double dy = (lat2 - lat1) * 110.57;
    return std::sqrt(dx * dx + dy * dy);
}

const char *Gazetteer::countryName(int code)
{
    // The qualifier is needed: without it the name would find this member again and recurse.
    return fleetsim::countryName(code);
}
int Gazetteer::countryCount()
{
    return fleetsim::countryCount();
}
// Numbers run from 1, so 1 gives the first row of the table; 0 and anything past the end give an
// empty string, not a read outside the table.
const char *Gazetteer::voivodeshipName(int number)
{
    return number >= 1 && number <= int(std::size(kVoivodeships)) ? kVoivodeships[number - 1].name
                                                                   : "";
}
int Gazetteer::voivodeshipCount() { return int(std::size(kVoivodeships)); }

// Makes text comparable regardless of ASCII case and accents: "Łódź" becomes "lodz". Characters
// without an entry in plainLetter keep their bytes, and so also their case. Both sides of a
// comparison must go through here.
std::string Gazetteer::fold(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c));
            ++i;
            continue;
        }
        // The lead byte tells the length of the UTF-8 sequence. A stray continuation byte counts
        // as one byte, so the loop still moves on.
        int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is shortened, so that the decoding below does
        // not read past it.
        if (i + std::size_t(n) > s.size())
            n = int(s.size() - i);
        // The mask keeps the payload bits of the lead byte, and each following byte adds six. For
        // "ł" (C5 82), C5 & 1F is 5, and 5 << 6 | 2 gives 0x142.
        char32_t cp = n == 1 ? c : char32_t(c & (0x7F >> n));
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        if (const char p = plainLetter(cp))
            out.push_back(p);
        else
            out.append(s.substr(i, std::size_t(n)));
        i += std::size_t(n);
    }
    return out;
}

// buildStreets has to run before buildIndex, which skips every edge whose record number is still
// 0. The town list must be complete before the first lookup, because candidates keeps indices into
// it.
Gazetteer::Gazetteer(const AddressBox &box, const map::MapData *mapData)
{
    buildTowns(box, mapData);
    buildStreets();
    buildIndex();
}

void Gazetteer::buildTowns(const AddressBox &box, const map::MapData *mapData)
{
    const double margin = 0.5; // towns just outside the box still name its cells
    const auto nearBox = [&](double lat, double lon) {
        return lon >= box.minLon - margin && lon <= box.maxLon + margin && lat >= box.minLat - margin
               && lat <= box.maxLat + margin;
    };
    const auto fleet = fleetsim::towns();
    // Fleet towns go in first, so their index in m_towns equals their fleet index, and they take
    // precedence over map places at the same spot.
    for (int i = 0; i < int(fleet.size()); ++i) {
        GazetteerTown t;
        t.name = fleet[size_t(i)].name;
        t.lat = fleet[size_t(i)].lat;
        t.lon = fleet[size_t(i)].lon;
        t.radiusKm = RoadNetwork::townRadiusKm(i);
        t.fleetTown = i;
        m_towns.push_back(t);
    }
    for (const ForeignTown &f : RoadNetwork::foreignTowns()) {
        GazetteerTown t;
        t.name = f.name;
        t.lat = f.lat;
        t.lon = f.lon;
        // The radius grows with the square root of the weight: a weight of 256 gives 2 + 16 / 8 =
        // 4 km.
        t.radiusKm = 2 + std::sqrt(double(f.weight)) / 8;
        t.country = countryCode(f.country);
        if (t.country != 0)
            m_towns.push_back(t);
    }
    if (mapData) {
        for (const map::MapPlace &p : mapData->places) {
            if (!nearBox(p.lat, p.lon))
                continue;
            // The country is read as exactly two characters, so the field needs no terminator.
            const int c = countryCode(std::string_view(p.country, 2));
            if (c == 0)
                continue;
            // A place is dropped when its centre lies less than 1 km beyond the radius of a town
            // already listed. That includes places added earlier in this loop, so of two close
            // villages the first one stays. The latitude test comes first to spare the distance
            // calculation for places more than about 5.5 km north or south.
            bool covered = false;
            for (const GazetteerTown &t : m_towns)
                if (std::abs(t.lat - p.lat) < 0.05
                    && gazetteerKm(t.lat, t.lon, p.lat, p.lon) < t.radiusKm + 1) {
                    covered = true;
                    break;
                }
            if (covered)
                continue;
            GazetteerTown t;
            t.name = std::string(p.name);
            t.lat = p.lat;
            t.lon = p.lon;
            t.radiusKm = 0.8;
            t.country = c;
            // Without a matching code the region keeps its default.
            for (const auto &[code, name] : mapData->admin1)
                if (code == p.admin1) {
                    t.region = std::string(name);
                    break;
                }
            m_towns.push_back(t);
        }
    }
    // Polish towns: records of miasta.nrb, voivodeship by the nearest seat, district by the
    // nearest fleet town (a district carries the name of its seat); abroad the index in the
    // country's own town list
    int polish = 0;
    // Each country's counter starts at 0 on first use, so foreign records count from 0 while
    // Polish ones count from 1. Both follow the order of m_towns, so a change to the order of
    // insertion above changes the record numbers.
    std::map<int, int> foreign;
    for (GazetteerTown &t : m_towns) {
        if (t.country == kPolandCountry) {
            t.record = ++polish;
            double best = 1e9;
            // The strict comparison lets the earlier seat win a tie. The stored number is the
            // index plus one, as voivodeshipName expects.
            for (int v = 0; v < int(std::size(kVoivodeships)); ++v) {
                const double d = gazetteerKm(t.lat, t.lon, kVoivodeships[v].lat, kVoivodeships[v].lon);
                if (d < best) {
                    best = d;
                    t.voivodeship = v + 1;
                }
            }
            best = 1e9;
            // A fleet town is at distance 0 from itself and so normally becomes its own district;
            // other Polish towns take the closest fleet town, again stored as index plus one.
            for (int f = 0; f < int(fleet.size()); ++f) {
                const double d = gazetteerKm(t.lat, t.lon, fleet[size_t(f)].lat, fleet[size_t(f)].lon);
                if (d < best) {
                    best = d;
                    t.district = f + 1;
                }
            }
        } else {
            t.record = foreign[t.country]++;
        }
    }
}

// Gives every street edge and every named road edge a record, and lays the edges of a record end
// to end so that a distance along the whole street can be computed. Other edges keep record 0 and
// stay out of the index.
void Gazetteer::buildStreets()
{
    // one record per street of a fleet town (with its postal code), one per named road
    const RoadNetwork &net = RoadNetwork::instance();
    // The town is part of the key because the same street name can occur in several towns. Roads
    // below are keyed by name alone, so one record gathers all edges of that name across the
    // network.
    std::map<std::pair<int, std::string>, int> streetRecord; // (fleet town, name) -> record
    std::map<std::string, int> roadRecord;
    std::vector<int> townStreetCount(fleetsim::towns().size(), 0);
    m_edgeRecord.assign(net.edges().size(), 0);
    m_edgeOffset.assign(net.edges().size(), 0);
    for (std::size_t e = 0; e < net.edges().size(); ++e) {
        const RoadEdge &ed = net.edges()[e];
        if (ed.cls == RoadClass::Street) {
            auto key = std::pair(ed.town, ed.name);
            auto it = streetRecord.find(key);
            if (it == streetRecord.end()) {
                GazetteerStreet s;
                s.name = ed.name;
                // The street's ordinal within its town, counted from 0 in order of first
                // appearance, goes into the postal code. The network's edge order therefore
                // decides the codes.
                s.postalCode = addressPostalCode(ed.town, townStreetCount[size_t(ed.town)]++);
                s.town = ed.town;
                m_streets.push_back(std::move(s));
                // The size after the insertion is the record number, one more than the index in
                // m_streets.
                it = streetRecord.emplace(key, int(m_streets.size())).first;
            }
            m_edgeRecord[e] = it->second;
        } else if (!ed.name.empty()) {
            auto it = roadRecord.find(ed.name);
            if (it == roadRecord.end()) {
                GazetteerStreet s;
                s.name = ed.name;
                s.road = true;
                m_streets.push_back(std::move(s));
                it = roadRecord.emplace(ed.name, int(m_streets.size())).first;
            }
            m_edgeRecord[e] = it->second;
        }
        if (m_edgeRecord[e] != 0) {
            GazetteerStreet &s = m_streets[size_t(m_edgeRecord[e] - 1)];
            s.edges.push_back(int(e));
            // The offset must be taken before the length grows. Edges of 120 m and 80 m get
            // offsets 0 and 120, and the street ends up 200 m long.
            m_edgeOffset[e] = s.lengthM;
            s.lengthM += ed.length();
        }
    }
}

// Files each edge under every 0.01 degree bucket touched by the bounding box of one of its
// segments. This may list an edge in a bucket it does not cross, which is harmless because
// cellStreets checks the actual samples.
void Gazetteer::buildIndex()
{
    const RoadNetwork &net = RoadNetwork::instance();
    for (std::size_t e = 0; e < net.edges().size(); ++e) {
        if (m_edgeRecord[e] == 0)
            continue;
        const RoadEdge &ed = net.edges()[e];
        // The second condition lets an edge with a single point through once, as a segment of zero
        // length; i + 1 < size avoids subtracting from an unsigned zero when there are no points.
        for (std::size_t i = 0; i + 1 < ed.points.size() || (i == 0 && ed.points.size() == 1); ++i) {
            const GeoPoint &a = ed.points[i];
            const GeoPoint &b = ed.points[std::min(i + 1, ed.points.size() - 1)];
            // A segment from longitude 19.995 to 20.012 covers columns 1999 to 2001. floor, unlike
            // a plain cast, also rounds negative coordinates down.
            const int x0 = int(std::floor(std::min(a.lon, b.lon) * kEdgeBucket));
            const int x1 = int(std::floor(std::max(a.lon, b.lon) * kEdgeBucket));
            const int y0 = int(std::floor(std::min(a.lat, b.lat) * kEdgeBucket));
            const int y1 = int(std::floor(std::max(a.lat, b.lat) * kEdgeBucket));
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) {
                    auto &v = m_edgeBuckets[bucketKey(x, y)];
                    // Edges are handled in ascending order, so if this edge is already in the
                    // bucket it is the last entry; checking back() is enough to avoid repeats.
                    if (v.empty() || v.back() != int(e))
                        v.push_back(int(e));
                }
        }
    }
}

// Lists the towns that could be the nearest one for some point of the bucket, and keeps the list
// for later calls. It writes to m_buckets, so the caller must hold m_mutex, as nearestTown does.
const std::vector<int> &Gazetteer::candidates(int bx, int by) const
{
    const std::int64_t k = bucketKey(bx, by);
    auto it = m_buckets.find(k);
    if (it != m_buckets.end())
        return it->second;
    const double w = bx / kTownBucket, e = (bx + 1) / kTownBucket, s = by / kTownBucket,
                 n = (by + 1) / kTownBucket;
    std::vector<double> lower(m_towns.size());
    double bestUpper = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_towns.size(); ++i) {
        const GazetteerTown &t = m_towns[i];
        // Clamping gives the point of the bucket closest to the town, hence the smallest possible
        // distance; a town inside the bucket clamps to itself and gets 0. The farthest corner
        // below gives the largest.
        const double clon = std::clamp(t.lon, w, e), clat = std::clamp(t.lat, s, n);
        // the planar measure is nearly exact over a bucket; a small slack covers the rest
        lower[i] = gazetteerKm(clat, clon, t.lat, t.lon) - t.radiusKm - 0.5;
        double upper = 0;
        for (double cl : {w, e})
            for (double ca : {s, n})
                upper = std::max(upper, gazetteerKm(ca, cl, t.lat, t.lon));
        // Somewhere there is a town no farther than bestUpper from any point of the bucket. If
        // that is 6 km, a town whose lower bound is 6.3 km cannot win anywhere in it and is left
        // out.
        bestUpper = std::min(bestUpper, upper - t.radiusKm + 0.5);
    }
    std::vector<int> c;
    for (size_t i = 0; i < m_towns.size(); ++i)
        if (lower[i] <= bestUpper)
            c.push_back(int(i));
    return m_buckets.emplace(k, std::move(c)).first->second;
}

// Measures to the edge of a town, not its centre: 5 km from a town of radius 4 beats 2 km from one
// of radius 0.8. beyondKm is negative inside the radius. With no towns the result is -1 and
// beyondKm is infinite.
int Gazetteer::nearestTown(double lat, double lon, double *beyondKm) const
{
    std::lock_guard lock(m_mutex);
    const int bx = int(std::floor(lon * kTownBucket)), by = int(std::floor(lat * kTownBucket));
    int best = -1;
    double bestD = std::numeric_limits<double>::infinity();
    for (int i : candidates(bx, by)) {
        const GazetteerTown &t = m_towns[size_t(i)];
        const double d = gazetteerKm(lat, lon, t.lat, t.lon) - t.radiusKm;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    if (beyondKm)
        *beyondKm = bestD;
    return best;
}

// Finds the street records for the coarse and the fine cell around a point, 0 where there is none.
// fineAlongM receives the distance in metres from the start of the fine cell's street, or -1 when
// that cell has only a road or nothing.
void Gazetteer::cellStreets(double lat, double lon, int &coarse, int &fine,
                            double *fineAlongM) const
{
    coarse = fine = 0;
    double fineAlong = -1;
    const RoadNetwork &net = RoadNetwork::instance();
    const int cx = coarseCol(lon), cy = coarseRow(lat), fx = fineCol(lon), fy = fineRow(lat);
    // the edges with a piece near the coarse cell
    const double m = 0.002;
    // The margin of 0.002 degrees around the coarse cell only widens the preselection; a sample
    // still has to fall in the cell itself to count.
    const double w = colLon(cx) - m, e = colLon(cx + 1) + m, s = rowLat(cy) - m,
                 n = rowLat(cy + 1) + m;
    std::vector<int> edges;
    for (int x = int(std::floor(w * kEdgeBucket)); x <= int(std::floor(e * kEdgeBucket)); ++x)
        for (int y = int(std::floor(s * kEdgeBucket)); y <= int(std::floor(n * kEdgeBucket)); ++y)
            if (auto it = m_edgeBuckets.find(bucketKey(x, y)); it != m_edgeBuckets.end())
                edges.insert(edges.end(), it->second.begin(), it->second.end());
    // Sorting restores the network's order after the buckets were read one by one, and an edge
    // found in several buckets is kept once. The order matters because the first street or road
    // sampled in the coarse cell names it.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // the samples of the cells, taken as the package takes them: streets first, then roads, each
    // in the network's order, one every 8 m from the edge's start
    int coarseStreet = 0, coarseRoad = 0, fineRoad = 0;
    double fineBest = std::numeric_limits<double>::infinity();
    for (int pass = 0; pass < 2; ++pass)
        for (int ei : edges) {
            const RoadEdge &ed = net.edges()[size_t(ei)];
            // Pass 0 takes the streets and pass 1 everything else.
            if ((ed.cls == RoadClass::Street) != (pass == 0))
                continue;
            const int rec = m_edgeRecord[size_t(ei)];
            const double len = ed.length();
            const std::size_t np = ed.points.size();
            for (std::size_t i = 0; i < np; ++i) {
                const GeoPoint &a = ed.points[i];
                // The last point is paired with itself, so a sample at the very end of the edge is
                // still visited.
                const GeoPoint &b = ed.points[std::min(i + 1, np - 1)];
                if (std::max(a.lon, b.lon) < w || std::min(a.lon, b.lon) > e
                    || std::max(a.lat, b.lat) < s || std::min(a.lat, b.lat) > n)
                    continue;
                const double from = ed.cumulative[i];
                const double to = i + 1 < np ? ed.cumulative[i + 1] : len + 0.1;
                // Starts at the first multiple of the step at or past the segment's start: with 8
                // m steps, a segment from 20 m to 45 m is sampled at 24, 32 and 40. The 0.1 m of
                // slack catches a last sample lost to rounding, and the min keeps it on the edge.
                for (double k = std::ceil(from / kSampleStepM);
                     k * kSampleStepM <= std::min(to, len + 0.1); ++k) {
                    const GeoPoint p = ed.at(std::min(k * kSampleStepM, len));
                    if (coarseCol(p.lon) != cx || coarseRow(p.lat) != cy)
                        continue;
                    if (pass == 0 && coarseStreet == 0)
                        coarseStreet = rec;
                    if (pass == 1 && coarseRoad == 0)
                        coarseRoad = rec;
                    // Reached only by samples inside the coarse cell, so a name for the fine cell
                    // implies one for the coarse cell.
                    if (fineCol(p.lon) != fx || fineRow(p.lat) != fy)
                        continue;
                    if (pass == 0) {
                        // Offset from the middle of the fine cell, which is 0.0006 degrees wide
                        // and 0.0003 high, hence the added halves. The cosine shrinks the
                        // longitude so that both axes compare alike. Among streets the closest
                        // sample wins, whereas the coarse cell takes the first.
                        const double mx = ((double(fx) * 6 - 106347) / 10000 + 0.0003 - p.lon)
                                          * std::cos(p.lat * M_PI / 180);
                        const double my = (double(fy) * 3 + 318893) / 10000 + 0.00015 - p.lat;
                        const double d2 = mx * mx + my * my;
                        if (d2 < fineBest) {
                            fineBest = d2;
                            fine = rec;
                            // The edge's offset turns the position on this edge into one along the
                            // whole street, which is what the house number is counted from.
                            fineAlong = m_edgeOffset[size_t(ei)] + std::min(k * kSampleStepM, len);
                        }
                    } else if (fineRoad == 0) {
                        fineRoad = rec;
                    }
                }
            }
        }
    // A street names the cell before any road does, whatever their order in the network.
    coarse = coarseStreet != 0 ? coarseStreet : coarseRoad;
    if (fine == 0) {
        fine = fineRoad;
        fineAlong = -1;
    }
    if (fineAlongM)
        *fineAlongM = fineAlong;
}

std::string Gazetteer::regionOf(const GazetteerTown &t) const
{
    return t.country == kPolandCountry ? voivodeshipName(t.voivodeship) : t.region;
}

std::string Gazetteer::districtOf(const GazetteerTown &t) const
{
    if (t.country != kPolandCountry || t.district < 1)
        return {};
    return fleetsim::towns()[size_t(t.district - 1)].name;
}

// The town comes from distance and the street from the cells, each found separately. With no towns
// the address stays empty, and where no street or road is sampled it has just the town's fields.
GazetteerAddress Gazetteer::reverse(double lat, double lon) const
{
    GazetteerAddress a;
    const int ti = nearestTown(lat, lon);
    if (ti < 0)
        return a;
    const GazetteerTown &t = m_towns[size_t(ti)];
    a.townIndex = ti;
    a.country = countryName(t.country);
    a.region = regionOf(t);
    a.district = districtOf(t);
    a.town = t.name;
    int coarse = 0, fine = 0;
    double along = -1;
    cellStreets(lat, lon, coarse, fine, &along);
    // the cell's street, or the fine cell's where the cell has one and the fine cell names one;
    // the fine cell's street comes with the house its sample stands at
    const bool byFine = coarse != 0 && fine != 0;
    // The fine cell has the last word: if it holds only a road, that road is used even when a
    // street elsewhere named the coarse cell.
    const int rec = byFine ? fine : coarse;
    if (rec != 0) {
        const GazetteerStreet &s = m_streets[size_t(rec - 1)];
        a.street = s.name;
        a.postalCode = s.postalCode;
        a.road = s.road;
        if (byFine && !s.road && along >= 0)
            a.houseNumber = std::to_string(houseNumberAt(along));
    }
    return a;
}

// Builds lines such as "Lipowa 12, 31-042 Kraków", leaving out whatever is empty. The country is
// added for addresses outside Poland only, and without a town there is no line at all.
std::string Gazetteer::addressLine(const GazetteerAddress &a)
{
    if (a.town.empty())
        return {};
    std::string line;
    if (!a.street.empty()) {
        line = a.street;
        if (!a.houseNumber.empty())
            line += " " + a.houseNumber;
        line += ", ";
    }
    if (!a.postalCode.empty())
        line += a.postalCode + " ";
    line += a.town;
    if (!a.country.empty() && a.country != countryName(kPolandCountry))
        line += ", " + a.country;
    return line;
}

// House n stands in the middle of the n-th gap along the street's edges laid end to end: house 1
// half a gap from the start, house 2 one and a half. Without a positive number it is the middle of
// the street, and a street without edges gives a default point.
GeoPoint Gazetteer::housePoint(const GazetteerStreet &s, int n)
{
    const RoadNetwork &net = RoadNetwork::instance();
    if (s.edges.empty())
        return {};
    double total = 0;
    for (int e : s.edges)
        total += net.edges()[size_t(e)].length();
    // Numbers beyond the end wrap round to the start. The lower limit of 1 m keeps fmod from
    // dividing by zero on a street without length.
    double at = n > 0 ? std::fmod((n - 1) * kHouseGapM + kHouseGapM / 2, std::max(total, 1.0))
                      : total / 2;
    // Walks the edges in the order buildStreets used for the offsets: 150 m along edges of 120 m
    // and 80 m ends 30 m into the second.
    for (int e : s.edges) {
        const RoadEdge &ed = net.edges()[size_t(e)];
        if (at <= ed.length())
            return ed.at(at);
        at -= ed.length();
    }
    // Rounding can leave a tiny remainder after the last edge; the street's end is used then.
    const RoadEdge &last = net.edges()[size_t(s.edges.back())];
    return last.at(last.length());
}

namespace {

std::string_view trimmedGazetteerText(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

bool isGazetteerDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "31-042 Kraków": the postal code in front taken off (into `zip`)
std::string_view withoutPostalCode(std::string_view part, std::string &zip)
{
    // The sixth character must end the part or be followed by a space, so "31-0425" is not taken
    // for a code. zip is left alone when there is no match, which lets a code found in one part
    // outlast the others.
    if (part.size() >= 6 && isGazetteerDigit(part[0]) && isGazetteerDigit(part[1]) && part[2] == '-'
        && isGazetteerDigit(part[3]) && isGazetteerDigit(part[4]) && isGazetteerDigit(part[5])
        && (part.size() == 6 || part[6] == ' ')) {
        zip = std::string(part.substr(0, 6));
        return trimmedGazetteerText(part.substr(6));
    }
    return part;
}

// "ul. Lipowa 12a": the street's name ("Lipowa") and its house number (12; 0 when none)
std::string_view streetAndNumber(std::string_view part, int &number)
{
    number = 0;
    const std::string folded = Gazetteer::fold(part.substr(0, 3));
    if (folded == "ul." || folded == "ul ")
        part = trimmedGazetteerText(part.substr(3));
    // Only a last word that starts with a digit is a house number: "3 Maja" stays whole, while "3
    // Maja 5" gives 5. Letters after the digits are dropped.
    const std::size_t space = part.rfind(' ');
    if (space != std::string_view::npos && space + 1 < part.size()
        && isGazetteerDigit(part[space + 1])) {
        int n = 0;
        std::size_t i = space + 1;
        // The bound stops the reading before the int can overflow; the largest possible result is
        // 999999.
        while (i < part.size() && isGazetteerDigit(part[i]) && n < 100000)
            n = n * 10 + (part[i++] - '0');
        number = n;
        return trimmedGazetteerText(part.substr(0, space));
    }
    return part;
}

// Both arguments must already be folded. An empty prefix matches everything, which is how a town
// followed by a comma lists all its streets.
bool beginsWithFolded(const std::string &folded, const std::string &prefix)
{
    return folded.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// Text without a comma is matched against the beginnings of town names; with a comma it is read as
// a street and a town. Matches are collected in full first and cut to max at the end. A max below
// 1 or a text over 200 bytes gives nothing.
std::vector<GazetteerHit> Gazetteer::search(std::string_view text, int max) const
{
    std::vector<GazetteerHit> out;
    if (max <= 0 || text.size() > 200)
        return out;
    std::vector<std::string_view> parts;
    std::string zip;
    std::size_t at = 0;
    // The <= lets a trailing comma produce one more, empty part, which is then dropped. Setting at
    // to end + 1 ends the loop after the last part.
    while (at <= text.size() && parts.size() < 4) {
        std::size_t end = text.find(',', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view part = withoutPostalCode(trimmedGazetteerText(text.substr(at, end - at)), zip);
        // the country of an answer's line ("Berlin, Niemcy") names no town or street
        bool country = false;
        for (int c = 1; c <= countryCount() && !part.empty(); ++c)
            country = country || fold(part) == fold(countryName(c));
        if (!part.empty() && !country)
            parts.push_back(part);
        at = end + 1;
    }
    // (folded line, line, point), sorted, no repeats
    std::set<std::tuple<std::string, std::string, double, double>> rows;
    if (parts.size() == 1 && text.find(',') == std::string_view::npos) {
        const std::string prefix = fold(parts[0]);
        for (const GazetteerTown &t : m_towns)
            if (beginsWithFolded(fold(t.name), prefix)) {
                GazetteerAddress a;
                a.town = t.name;
                a.country = countryName(t.country);
                const std::string line = addressLine(a);
                rows.emplace(fold(line), line, t.lat, t.lon);
            }
    } else if (parts.size() >= 2 || (parts.size() == 1 && text.find(',') != std::string_view::npos)) {
        // the street and the town in either order ("Kraków," alone: every street of the town);
        // a town named in full before one begun
        const int orders = parts.size() == 1 ? 1 : 2;
        // For "Lipowa 12, Kraków" the first order looks for street "lipowa", number 12, in
        // "krakow"; the second looks for a town "lipowa 12". Hits of both orders go into the same
        // set.
        for (int order = 0; order < orders; ++order) {
            const std::string_view streetPart = parts.size() == 1 ? std::string_view()
                                                                  : parts[size_t(order)];
            const std::string town = fold(parts.size() == 1 ? parts[0] : parts[size_t(1 - order)]);
            int number = 0;
            const std::string street = fold(streetAndNumber(streetPart, number));
            std::vector<int> towns;
            for (bool exact : {true, false}) {
                for (int i = 0; i < int(m_towns.size()); ++i) {
                    const GazetteerTown &t = m_towns[size_t(i)];
                    const std::string name = fold(t.name);
                    // Only fleet towns qualify, since the streets are tied to fleet town indices.
                    // Prefix matches are tried only if no full name matched.
                    if (t.fleetTown >= 0 && (exact ? name == town : beginsWithFolded(name, town)))
                        towns.push_back(i);
                }
                if (!towns.empty())
                    break;
            }
            for (int ti : towns) {
                const GazetteerTown &t = m_towns[size_t(ti)];
                for (const GazetteerStreet &s : m_streets) {
                    if (s.road || s.town != t.fleetTown || s.edges.empty()
                        || !beginsWithFolded(fold(s.name), street))
                        continue;
                    if (!zip.empty() && s.postalCode != zip)
                        continue;
                    GazetteerAddress a;
                    a.town = t.name;
                    a.country = countryName(t.country);
                    a.street = s.name;
                    a.postalCode = s.postalCode;
                    if (number > 0)
                        a.houseNumber = std::to_string(number);
                    const GeoPoint p = housePoint(s, number);
                    const std::string line = addressLine(a);
                    rows.emplace(fold(line), line, p.lat, p.lon);
                }
            }
        }
    }
    // The set is sorted by folded line, so the cut keeps the first lines alphabetically, not the
    // nearest or best matches.
    for (const auto &[key, line, lat, lon] : rows) {
        if (int(out.size()) == max)
            break;
        out.push_back({line, lat, lon});
    }
    return out;
}

// Builds a gazetteer on the first request for a map pointer, null included, and keeps it until the
// program ends. The lock is held while building, so simultaneous callers wait and share one
// instance. Only the address identifies the map, so its data must not change or be replaced at
// that address.
std::shared_ptr<const Gazetteer> standInGazetteer(const map::MapData *mapData)
{
    static std::mutex mutex;
    static std::map<const map::MapData *, std::shared_ptr<const Gazetteer>> made;
    std::lock_guard lock(mutex);
    auto &g = made[mapData];
    if (!g)
        g = std::make_shared<Gazetteer>(polandAddressBox(), mapData);
    return g;
}

} // namespace fleetsim
