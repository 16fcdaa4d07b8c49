#include "fleetsim/AddressPackage.h"

#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"
#include "fleetsim/map/MapData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fleetsim {
namespace {

// The grids of the package: coarse cells of 0.006 x 0.003 degrees and fine cells of a tenth of
// that, counted from -10.6347 east and 31.8893 north (the client's reader has its own copy).
int tenThousandths(double v) { return static_cast<int>(std::nearbyint(v * 10000.0)); }
int coarseCol(double lon) { return (tenThousandths(lon) + 106347) / 60; }
int coarseRow(double lat) { return (tenThousandths(lat) - 318893) / 30; }
int fineCol(double lon) { return (tenThousandths(lon) + 106347) / 6; }
int fineRow(double lat) { return (tenThousandths(lat) - 318893) / 3; }
double colLon(int x) { return (double(x) * 60 - 106347) / 10000; }
double rowLat(int y) { return (double(y) * 30 + 318893) / 10000; }

struct Country
{
    const char *iso;
    const char *name; // UTF-8, Polish
};
// line n of Kraje.nrp is country code n
const Country kCountries[] = {{"PL", "Polska"},  {"DE", "Niemcy"}, {"CZ", "Czechy"},
                              {"SK", "Słowacja"}, {"UA", "Ukraina"}, {"BY", "Białoruś"},
                              {"LT", "Litwa"},   {"RU", "Rosja"},  {"AT", "Austria"},
                              {"HU", "Węgry"},   {"LV", "Łotwa"},  {"DK", "Dania"},
                              {"SE", "Szwecja"}};
int countryCode(std::string_view iso)
{
    for (int i = 0; i < int(std::size(kCountries)); ++i)
        if (iso == kCountries[i].iso)
            return i + 1;
    return 0;
}

struct Voivodeship
{
    const char *name;
    double lat, lon; // its seat: a town belongs to the nearest seat
};
const Voivodeship kVoivodeships[] = {
        {"dolnośląskie", 51.11, 17.03},        {"kujawsko-pomorskie", 53.12, 18.01},
        {"lubelskie", 51.25, 22.57},           {"lubuskie", 51.94, 15.51},
        {"łódzkie", 51.76, 19.46},             {"małopolskie", 50.06, 19.94},
        {"mazowieckie", 52.23, 21.01},         {"opolskie", 50.67, 17.93},
        {"podkarpackie", 50.04, 22.00},        {"podlaskie", 53.13, 23.16},
        {"pomorskie", 54.35, 18.65},           {"śląskie", 50.26, 19.02},
        {"świętokrzyskie", 50.87, 20.63},      {"warmińsko-mazurskie", 53.78, 20.48},
        {"wielkopolskie", 52.41, 16.93},       {"zachodniopomorskie", 53.43, 14.55}};

double km(double lat1, double lon1, double lat2, double lon2)
{
    const double dx = (lon2 - lon1) * 111.32 * std::cos((lat1 + lat2) * 0.5 * M_PI / 180);
    const double dy = (lat2 - lat1) * 110.57;
    return std::sqrt(dx * dx + dy * dy);
}

struct GenTown
{
    std::string name; // UTF-8
    double lat = 0, lon = 0, radiusKm = 1;
    int country = 1;
    int fleetTown = -1;  // index into towns()
    int record = 0;      // miasta.nrb record (Poland) or m.txt index (abroad)
    int voivodeship = 0; // 1-based (Poland)
    int district = 0;    // 1-based (Poland)
    std::string region;  // abroad: the region name of the map data, may be empty
};

// The nearest town of every cell: for each bucket of 0.1 degrees the towns that can be the
// nearest of some point in it are listed once (a town whose nearest possible distance beats the
// best farthest distance), so a cell compares a handful of towns.
class TownIndex
{
public:
    explicit TownIndex(const std::vector<GenTown> &t)
        : m_towns(t)
    {}
    // the nearest town by the distance beyond its built-up radius; -1 when there are no towns
    int nearest(double lat, double lon, double *beyondKm)
    {
        const int bx = int(std::floor(lon * 10)), by = int(std::floor(lat * 10));
        const std::vector<int> &cand = candidates(bx, by);
        int best = -1;
        double bestD = std::numeric_limits<double>::infinity();
        for (int i : cand) {
            const GenTown &t = m_towns[size_t(i)];
            const double d = km(lat, lon, t.lat, t.lon) - t.radiusKm;
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        if (beyondKm)
            *beyondKm = bestD;
        return best;
    }

private:
    const std::vector<int> &candidates(int bx, int by)
    {
        const std::int64_t k = (std::int64_t(bx) << 32) ^ std::uint32_t(by);
        auto it = m_buckets.find(k);
        if (it != m_buckets.end())
            return it->second;
        const double w = bx / 10.0, e = (bx + 1) / 10.0, s = by / 10.0, n = (by + 1) / 10.0;
        std::vector<double> lower(m_towns.size());
        double bestUpper = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < m_towns.size(); ++i) {
            const GenTown &t = m_towns[i];
            const double clon = std::clamp(t.lon, w, e), clat = std::clamp(t.lat, s, n);
            // the planar measure is nearly exact over a bucket; a small slack covers the rest
            lower[i] = km(clat, clon, t.lat, t.lon) - t.radiusKm - 0.5;
            double upper = 0;
            for (double cl : {w, e})
                for (double ca : {s, n})
                    upper = std::max(upper, km(ca, cl, t.lat, t.lon));
            bestUpper = std::min(bestUpper, upper - t.radiusKm + 0.5);
        }
        std::vector<int> c;
        for (size_t i = 0; i < m_towns.size(); ++i)
            if (lower[i] <= bestUpper)
                c.push_back(int(i));
        return m_buckets.emplace(k, std::move(c)).first->second;
    }

    const std::vector<GenTown> &m_towns;
    std::unordered_map<std::int64_t, std::vector<int>> m_buckets;
};

void put16(std::string &b, std::uint16_t v)
{
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
void put32(std::string &b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(char((std::uint32_t(v) >> (8 * i)) & 0xFF));
}
// a name field: length byte and text, filled with zeros
void putName(std::string &b, const std::string &utf8, int field)
{
    std::string t = toCp1250(utf8);
    if (int(t.size()) > field - 1)
        t.resize(size_t(field - 1));
    b.push_back(char(t.size()));
    b += t;
    b.append(size_t(field - 1) - t.size(), '\0');
}
std::string nameRecords(const std::vector<std::string> &names)
{
    std::string b;
    for (const std::string &n : names) {
        put32(b, 0);
        putName(b, n, 68);
    }
    return b;
}
std::string numberedLines(const std::vector<std::string> &names)
{
    std::string b;
    for (size_t i = 0; i < names.size(); ++i)
        b += std::to_string(i + 1) + ";" + toCp1250(names[i]) + ";\r\n";
    return b;
}
std::string pairs(std::vector<std::pair<int, int>> p)
{
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    std::string b;
    for (auto [a, c] : p) {
        put32(b, a);
        put32(b, c);
    }
    return b;
}

bool writeFile(const std::filesystem::path &p, const std::string &data, std::string *error)
{
    std::filesystem::create_directories(p.parent_path());
    const std::filesystem::path tmp = p.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(data.data(), std::streamsize(data.size()));
        f.close();
        if (!f) {
            if (error)
                *error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p, ec);
    if (ec) {
        if (error)
            *error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

AddressBox polandAddressBox() { return {13.8, 48.9, 24.4, 55.0}; }

std::string addressPostalCode(int town, int streetIndex)
{
    // the first two digits by the town, the last three by the street: invented, but stable and
    // in the Polish form
    const int a = 10 + (town * 7) % 90;
    const int b = (town * 131 + streetIndex * 17 + 1) % 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%03d", a, b);
    return buf;
}

bool writeAddressPackage(const std::string &folderName, const AddressBox &box,
                         const map::MapData *mapData, std::string *error)
{
    const std::filesystem::path folder(folderName);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const RoadNetwork &net = RoadNetwork::instance();
    const double margin = 0.5; // towns just outside the box still name its cells
    const auto nearBox = [&](double lat, double lon) {
        return lon >= box.minLon - margin && lon <= box.maxLon + margin && lat >= box.minLat - margin
               && lat <= box.maxLat + margin;
    };

    // --- towns: the fleet's towns with their spelling, the towns abroad of the road network,
    // then the places of the map data not already covered
    std::vector<GenTown> all;
    const auto fleet = towns();
    for (int i = 0; i < int(fleet.size()); ++i) {
        GenTown t;
        t.name = fleet[size_t(i)].name;
        t.lat = fleet[size_t(i)].lat;
        t.lon = fleet[size_t(i)].lon;
        t.radiusKm = RoadNetwork::townRadiusKm(i);
        t.fleetTown = i;
        all.push_back(t);
    }
    for (const ForeignTown &f : RoadNetwork::foreignTowns()) {
        GenTown t;
        t.name = f.name;
        t.lat = f.lat;
        t.lon = f.lon;
        t.radiusKm = 2 + std::sqrt(double(f.weight)) / 8;
        t.country = countryCode(f.country);
        if (t.country != 0)
            all.push_back(t);
    }
    if (mapData) {
        for (const map::MapPlace &p : mapData->places) {
            if (!nearBox(p.lat, p.lon))
                continue;
            const int c = countryCode(std::string_view(p.country, 2));
            if (c == 0)
                continue;
            bool covered = false;
            for (const GenTown &t : all)
                if (std::abs(t.lat - p.lat) < 0.05 && km(t.lat, t.lon, p.lat, p.lon) < t.radiusKm + 1) {
                    covered = true;
                    break;
                }
            if (covered)
                continue;
            GenTown t;
            t.name = std::string(p.name);
            t.lat = p.lat;
            t.lon = p.lon;
            t.radiusKm = 0.8;
            t.country = c;
            for (const auto &[code, name] : mapData->admin1)
                if (code == p.admin1) {
                    t.region = std::string(name);
                    break;
                }
            all.push_back(t);
        }
    }

    // Polish towns: records of miasta.nrb, voivodeship by the nearest seat, district by the
    // nearest fleet town (a district carries the name of its seat)
    std::vector<std::string> townNames, districtNames;
    std::vector<std::string> voivodeshipNames;
    for (const Voivodeship &v : kVoivodeships)
        voivodeshipNames.push_back(v.name);
    for (const Town &f : fleet)
        districtNames.push_back(f.name);
    std::map<int, std::vector<std::string>> foreignTownNames, foreignRegionNames;
    for (GenTown &t : all) {
        if (t.country == 1) {
            townNames.push_back(t.name);
            t.record = int(townNames.size());
            double best = 1e9;
            for (int v = 0; v < int(std::size(kVoivodeships)); ++v) {
                const double d = km(t.lat, t.lon, kVoivodeships[v].lat, kVoivodeships[v].lon);
                if (d < best) {
                    best = d;
                    t.voivodeship = v + 1;
                }
            }
            best = 1e9;
            for (int f = 0; f < int(fleet.size()); ++f) {
                const double d = km(t.lat, t.lon, fleet[size_t(f)].lat, fleet[size_t(f)].lon);
                if (d < best) {
                    best = d;
                    t.district = f + 1;
                }
            }
        } else {
            auto &names = foreignTownNames[t.country];
            t.record = int(names.size());
            names.push_back(t.name);
            auto &regions = foreignRegionNames[t.country];
            if (regions.empty())
                regions.push_back(""); // index 0: no region
            if (!t.region.empty()) {
                auto it = std::find(regions.begin(), regions.end(), t.region);
                if (it == regions.end())
                    regions.push_back(t.region);
            }
        }
    }

    // --- streets: one record per street of a fleet town (with its postal code), one per road
    std::vector<std::string> streetNames;
    std::map<std::pair<int, std::string>, int> streetRecord; // (fleet town, name) -> record
    std::map<std::string, int> roadRecord;
    std::vector<std::pair<int, int>> townStreets;
    struct Code
    {
        std::string code;
        int x6, y3;
    };
    std::vector<Code> codes;
    std::vector<int> edgeRecord(net.edges().size(), 0);
    std::vector<int> townStreetCount(fleet.size(), 0);
    for (size_t e = 0; e < net.edges().size(); ++e) {
        const RoadEdge &ed = net.edges()[e];
        if (ed.cls == RoadClass::Street) {
            auto key = std::pair(ed.town, ed.name);
            auto it = streetRecord.find(key);
            if (it == streetRecord.end()) {
                const std::string code = addressPostalCode(ed.town, townStreetCount[size_t(ed.town)]++);
                streetNames.push_back(ed.name + "#" + code);
                it = streetRecord.emplace(key, int(streetNames.size())).first;
                townStreets.emplace_back(ed.town + 1, it->second); // fleet towns are records 1..
                const GeoPoint mid = ed.at(ed.length() / 2);
                codes.push_back({code.substr(0, 2) + code.substr(3), fineCol(mid.lon), fineRow(mid.lat)});
            }
            edgeRecord[e] = it->second;
        } else if (!ed.name.empty()) {
            auto it = roadRecord.find(ed.name);
            if (it == roadRecord.end()) {
                streetNames.push_back(ed.name);
                it = roadRecord.emplace(ed.name, int(streetNames.size())).first;
            }
            edgeRecord[e] = it->second;
        }
    }

    // --- rasterise the network: fine cells (streets first, then roads) and coarse cells
    const int x0 = coarseCol(box.minLon), x1 = coarseCol(box.maxLon);
    const int y0 = std::max(0, coarseRow(box.minLat)), y1 = coarseRow(box.maxLat);
    const auto inBox = [&](int x, int y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    // fine cell -> (squared distance of the nearest sample to the cell's centre, street record):
    // where streets cross, the cell goes to the street that runs nearer its middle
    std::map<std::pair<int, int>, std::pair<double, int>> fine;
    std::unordered_map<std::int64_t, int> coarseStreet;
    const auto ckey = [](int x, int y) { return (std::int64_t(x) << 32) ^ std::uint32_t(y); };
    for (int pass = 0; pass < 2; ++pass)
        for (size_t e = 0; e < net.edges().size(); ++e) {
            const RoadEdge &ed = net.edges()[e];
            if ((ed.cls == RoadClass::Street) != (pass == 0) || edgeRecord[e] == 0)
                continue;
            const double len = ed.length();
            for (double s = 0; s <= len + 0.1; s += 8) {
                const GeoPoint p = ed.at(std::min(s, len));
                const int cx = coarseCol(p.lon), cy = coarseRow(p.lat);
                if (!inBox(cx, cy))
                    continue;
                coarseStreet.emplace(ckey(cx, cy), edgeRecord[e]);
                const int fx = fineCol(p.lon), fy = fineRow(p.lat);
                const double mx = ((double(fx) * 6 - 106347) / 10000 + 0.0003 - p.lon)
                                  * std::cos(p.lat * M_PI / 180);
                const double my = (double(fy) * 3 + 318893) / 10000 + 0.00015 - p.lat;
                const double d2 = mx * mx + my * my;
                auto [it, added] = fine.emplace(std::pair(fx, fy), std::pair(d2, edgeRecord[e]));
                // a road never takes a cell from a street
                if (!added && pass == 0 && d2 < it->second.first)
                    it->second = {d2, edgeRecord[e]};
            }
        }

    // --- coarse cells and the point data abroad
    TownIndex index(all);
    std::map<std::pair<int, int>, std::string> cellFiles;
    struct Point
    {
        int x, y, town, street;
    };
    std::map<int, std::vector<Point>> points; // country -> points
    std::map<int, std::vector<std::string>> foreignStreets;
    std::map<int, std::map<int, int>> foreignStreetIndex; // country -> (record -> u.txt index)
    for (int y = y0; y <= y1; ++y)
        for (int x = std::max(0, x0); x <= x1; ++x) {
            const double lon = colLon(x) + 0.003, lat = rowLat(y) + 0.0015;
            double beyond = 0;
            const int ti = index.nearest(lat, lon, &beyond);
            if (ti < 0)
                continue;
            const GenTown &t = all[size_t(ti)];
            const int mark = beyond <= 0 ? 0 : std::min(7, 1 + int(beyond / 3));
            auto sit = coarseStreet.find(ckey(x, y));
            const int street = sit == coarseStreet.end() ? 0 : sit->second;
            std::string &file = cellFiles[{x / 1000 + 1, y / 1000 + 1}];
            if (file.empty())
                file.assign(size_t(1000) * 1000 * 16, '\0');
            std::string rec;
            put16(rec, std::uint16_t(t.country | (mark << 13)));
            if (t.country == 1) {
                put16(rec, std::uint16_t(t.voivodeship));
                put16(rec, std::uint16_t(t.district));
                put16(rec, 0);
                put32(rec, t.record);
                put32(rec, street);
            } else {
                put16(rec, 0);
                put16(rec, 0);
                put16(rec, 0);
                put32(rec, 0);
                put32(rec, 0);
                // abroad: a point at every town's own cell and on every road cell
                const bool own = coarseCol(t.lon) == x && coarseRow(t.lat) == y;
                if (own || street != 0) {
                    int u = 0;
                    if (street != 0) {
                        auto &idx = foreignStreetIndex[t.country];
                        auto &names = foreignStreets[t.country];
                        if (names.empty())
                            names.push_back("");
                        auto it = idx.find(street);
                        if (it == idx.end()) {
                            names.push_back(streetNames[size_t(street - 1)]);
                            it = idx.emplace(street, int(names.size()) - 1).first;
                        }
                        u = it->second;
                    }
                    points[t.country].push_back({x, y, ti, u});
                }
            }
            file.replace(size_t((x % 1000) + 1000 * (y % 1000)) * 16, 16, rec);
        }

    // --- files
    std::vector<std::string> countryNames;
    for (const Country &c : kCountries)
        countryNames.push_back(c.name);
    bool ok = writeFile(folder / "Kraje.nrp", numberedLines(countryNames), error)
              && writeFile(folder / "Wojew.nrp", numberedLines(voivodeshipNames), error)
              && writeFile(folder / "Powiat.nrp", numberedLines(districtNames), error)
              && writeFile(folder / "miasta.nrb", nameRecords(townNames), error)
              && writeFile(folder / "ulice.nrb", nameRecords(streetNames), error);
    for (const auto &[ab, data] : cellFiles)
        ok = ok
             && writeFile(folder / ("bingeo_" + std::to_string(ab.first) + "_" + std::to_string(ab.second) + ".bin"),
                          data, error);
    {
        std::string b;
        for (const auto &[xy, rec] : fine) {
            // sorted by column, then row (the order of the map); abroad they are never asked
            put32(b, xy.first);
            put32(b, xy.second);
            put32(b, rec.second);
        }
        ok = ok && writeFile(folder / "plmu2.bin", b, error);
    }
    {
        std::sort(codes.begin(), codes.end(), [](const Code &a, const Code &b) { return a.code < b.code; });
        std::string b;
        for (const Code &c : codes) {
            put16(b, 1);
            putName(b, c.code, 8);
            put16(b, 0);
            put32(b, c.x6);
            put32(b, c.y3);
        }
        ok = ok && writeFile(folder / "Kody.bin", b, error);
    }
    std::vector<std::pair<int, int>> kw, kp, km_, wp, wm, pm;
    for (int v = 1; v <= int(voivodeshipNames.size()); ++v)
        kw.emplace_back(1, v);
    for (int d = 1; d <= int(districtNames.size()); ++d)
        kp.emplace_back(1, d);
    for (const GenTown &t : all)
        if (t.country == 1) {
            km_.emplace_back(1, t.record);
            wm.emplace_back(t.voivodeship, t.record);
            pm.emplace_back(t.district, t.record);
            wp.emplace_back(t.voivodeship, t.district);
        }
    ok = ok && writeFile(folder / "kw.pow", pairs(kw), error) && writeFile(folder / "kp.pow", pairs(kp), error)
         && writeFile(folder / "km.pow", pairs(km_), error) && writeFile(folder / "wp.pow", pairs(wp), error)
         && writeFile(folder / "wm.pow", pairs(wm), error) && writeFile(folder / "pm.pow", pairs(pm), error)
         && writeFile(folder / "mu.pow", pairs(townStreets), error)
         && writeFile(folder / "mup.pow", pairs(townStreets), error);
    for (const auto &[country, list] : points) {
        std::string b;
        std::vector<Point> sorted = list;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Point &a, const Point &c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
        const auto &regions = foreignRegionNames[country];
        for (const Point &p : sorted) {
            const GenTown &t = all[size_t(p.town)];
            int region = 0;
            for (int r = 1; r < int(regions.size()); ++r)
                if (regions[size_t(r)] == t.region)
                    region = r;
            put32(b, p.x);
            put32(b, p.y);
            put16(b, std::uint16_t(country));
            put16(b, std::uint16_t(region));
            put16(b, 0);
            put16(b, 0);
            put32(b, t.record);
            put32(b, p.street);
        }
        const std::filesystem::path gk = folder / ("GK" + std::to_string(country));
        std::vector<std::string> streets = foreignStreets[country];
        if (streets.empty())
            streets.push_back("");
        ok = ok && writeFile(gk / "pp.bin", b, error)
             && writeFile(gk / "w.txt", nameRecords(regions.empty() ? std::vector<std::string>{""} : regions), error)
             && writeFile(gk / "p.txt", nameRecords({""}), error)
             && writeFile(gk / "m.txt", nameRecords(foreignTownNames[country]), error)
             && writeFile(gk / "u.txt", nameRecords(streets), error);
    }
    return ok;
}

} // namespace fleetsim
