#include "fleetsim/AreaMarks.h"

#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fleetsim {

namespace {

// Cells of 0.02 degrees of latitude by 0.03 of longitude: about 2.2 by 2 km in Poland, so that a
// customer's area falls in one or a few of them.
constexpr double kCellLat = 0.02, kCellLon = 0.03;
// An area or corridor piece touching more cells than this is tested for every position instead.
constexpr long kMaxCellsPerItem = 4096;
constexpr std::int32_t kCorridorKind = 12;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthM = 6371000.0;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool equalsAsciiFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The fleet town an address entry's town part names (cp1250), -1 for none.
int townNamed(std::string_view name)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Town &t : towns())
            n.push_back(toCp1250(t.name));
        return n;
    }();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

// An area from its OBSZAR field lines; nullopt when it cannot hold a position.
std::optional<MarkArea> areaOf(std::int32_t id, const std::vector<std::string> &lines)
{
    MarkArea a;
    a.id = id;
    std::optional<double> x1, y1, x2, y2;
    std::vector<std::string_view> addresses;
    for (const std::string &l : lines) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value))
            continue;
        if (tag == "WW") {
            // "longitude,latitude" in millionths of a degree; a corner without both is dropped,
            // as the client's table drops it
            const auto comma = value.find(',');
            if (comma == std::string_view::npos)
                continue;
            const auto x = parseInt32(value.substr(0, comma));
            const auto y = parseInt32(value.substr(comma + 1));
            if (x && y && *x != 0 && *y != 0)
                a.vertices.push_back({*x / 1e6, *y / 1e6});
        } else if (tag == "WA") {
            addresses.push_back(value);
        } else if (tag == "X1") {
            x1 = parseReal(value);
        } else if (tag == "Y1") {
            y1 = parseReal(value);
        } else if (tag == "X2") {
            x2 = parseReal(value);
        } else if (tag == "Y2") {
            y2 = parseReal(value);
        } else if (tag == "DW") {
            a.validUntil = parseTableDate(value).value_or(0);
        }
    }
    if (!a.vertices.empty()) {
        if (a.vertices.size() < 3)
            return std::nullopt;
        a.shape = MarkArea::Shape::Polygon;
        a.minLon = a.maxLon = a.vertices.front().lon;
        a.minLat = a.maxLat = a.vertices.front().lat;
        for (const LonLat &p : a.vertices) {
            a.minLon = std::min(a.minLon, p.lon);
            a.maxLon = std::max(a.maxLon, p.lon);
            a.minLat = std::min(a.minLat, p.lat);
            a.maxLat = std::max(a.maxLat, p.lat);
        }
        return a;
    }
    if (!addresses.empty()) {
        a.shape = MarkArea::Shape::Address;
        for (std::string_view entry : addresses) {
            // country|voivodeship|county|town|street
            std::array<std::string_view, 5> part{};
            std::size_t n = 0;
            while (n < 4) {
                const auto bar = entry.find('|');
                if (bar == std::string_view::npos)
                    break;
                part[n++] = entry.substr(0, bar);
                entry.remove_prefix(bar + 1);
            }
            part[n] = entry;
            for (auto &p : part)
                p = trimmed(p);
            const bool poland = equalsAsciiFolded(part[0], "Polska");
            if (poland && part[1].empty() && part[2].empty() && part[3].empty()
                && part[4].empty()) {
                a.wholeCountry = true;
            } else if ((poland || part[0].empty()) && !part[3].empty() && part[4].empty()) {
                const int t = townNamed(part[3]);
                if (t >= 0 && std::find(a.towns.begin(), a.towns.end(), t) == a.towns.end())
                    a.towns.push_back(t);
            }
            // a voivodeship, a county or a street never holds a simulated position
        }
        if (!a.wholeCountry && a.towns.empty())
            return std::nullopt;
        bool first = true;
        for (int t : a.towns) {
            const Town &town = towns()[static_cast<std::size_t>(t)];
            const double r = townZoneRadiusKm(t);
            const double dLat = r / 111.2, dLon = r / (111.2 * std::cos(town.lat * kPi / 180));
            const double x0 = town.lon - dLon, x1b = town.lon + dLon;
            const double y0 = town.lat - dLat, y1b = town.lat + dLat;
            a.minLon = first ? x0 : std::min(a.minLon, x0);
            a.maxLon = first ? x1b : std::max(a.maxLon, x1b);
            a.minLat = first ? y0 : std::min(a.minLat, y0);
            a.maxLat = first ? y1b : std::max(a.maxLat, y1b);
            first = false;
        }
        return a;
    }
    if (!x1 || !y1 || !x2 || !y2)
        return std::nullopt;
    // the corners are kept as drawn: either may be the larger
    a.shape = MarkArea::Shape::Rectangle;
    a.minLon = std::min(*x1, *x2);
    a.maxLon = std::max(*x1, *x2);
    a.minLat = std::min(*y1, *y2);
    a.maxLat = std::max(*y1, *y2);
    return a;
}

// A corridor from its kind-12 record lines: start (I_PPO, I_PPA), route (I_O/I_A with a
// four-digit position), end (I_KKO, I_KKA), width I_ML.
std::optional<MarkCorridor> corridorOf(const StoredRecord &r)
{
    MarkCorridor c;
    c.xid = r.xid;
    std::optional<std::int32_t> startLon, startLat, endLon, endLat, width;
    std::vector<std::pair<std::optional<std::int32_t>, std::optional<std::int32_t>>> route;
    for (const std::string &l : r.lines) {
        std::string tag;
        std::string_view value;
        if (!fieldOf(l, tag, value))
            continue;
        const auto n = parseInt32(value);
        // the store's id is the corridor's: the XID line holds what the client sent, a local id
        // for a new record; it counts only for a record kept without an id of the store's
        if (tag == "XID" && n && *n != 0 && r.xid == 0)
            c.xid = *n;
        else if (tag == "I_ML")
            width = n;
        else if (tag == "I_PPO")
            startLon = n;
        else if (tag == "I_PPA")
            startLat = n;
        else if (tag == "I_KKO")
            endLon = n;
        else if (tag == "I_KKA")
            endLat = n;
        else if (tag.size() == 7 && (tag.starts_with("I_O") || tag.starts_with("I_A"))) {
            const auto pos = parseInt32(std::string_view(tag).substr(3));
            if (!pos || *pos < 0 || *pos > 9999)
                continue;
            if (route.size() <= static_cast<std::size_t>(*pos))
                route.resize(static_cast<std::size_t>(*pos) + 1);
            (tag[2] == 'O' ? route[static_cast<std::size_t>(*pos)].first
                           : route[static_cast<std::size_t>(*pos)].second)
                    = n;
        }
    }
    auto add = [&](std::optional<std::int32_t> lon, std::optional<std::int32_t> lat) {
        // an unset point is (0, 0)
        if (lon && lat && (*lon != 0 || *lat != 0))
            c.line.push_back({*lon / 1e6, *lat / 1e6});
    };
    add(startLon, startLat);
    for (const auto &[lon, lat] : route)
        add(lon, lat);
    add(endLon, endLat);
    if (c.xid == 0 || c.line.empty() || !width || *width <= 0)
        return std::nullopt;
    c.widthM = *width;
    return c;
}

// Metres from a point to a segment, on the plane tangent at the point.
double segmentMetres(double lat, double lon, const LonLat &a, const LonLat &b)
{
    const double kx = std::cos(lat * kPi / 180) * kPi / 180 * kEarthM, ky = kPi / 180 * kEarthM;
    const double ax = (a.lon - lon) * kx, ay = (a.lat - lat) * ky;
    const double bx = (b.lon - lon) * kx, by = (b.lat - lat) * ky;
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? -(ax * dx + ay * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = ax + t * dx, py = ay + t * dy;
    return std::sqrt(px * px + py * py);
}

double metresToLat(double m)
{
    return m / (kPi / 180 * kEarthM);
}
double metresToLon(double m, double lat)
{
    return m / (std::max(0.01, std::cos(lat * kPi / 180)) * kPi / 180 * kEarthM);
}

void addSorted(std::array<std::int32_t, 4> &ids, int &n, std::int32_t id)
{
    // keeps the four smallest ids in ascending order
    if (n == 4 && id >= ids[3])
        return;
    int at = std::min(n, 3);
    if (n < 4)
        ++n;
    while (at > 0 && ids[static_cast<std::size_t>(at - 1)] > id) {
        ids[static_cast<std::size_t>(at)] = ids[static_cast<std::size_t>(at - 1)];
        --at;
    }
    ids[static_cast<std::size_t>(at)] = id;
}

} // namespace

AreaMarker::AreaMarker(std::vector<MarkArea> areas, std::vector<MarkCorridor> corridors)
    : m_areas(std::move(areas))
    , m_corridors(std::move(corridors))
{
    build();
}

AreaMarker AreaMarker::fromTables(const AccountTables &tables)
{
    std::vector<MarkArea> areas;
    for (const auto &[id, lines] : tables.areas)
        if (auto a = areaOf(id, lines))
            areas.push_back(std::move(*a));
    std::vector<MarkCorridor> corridors;
    if (auto it = tables.kinds.find(kCorridorKind); it != tables.kinds.end())
        for (const auto &[xid, record] : it->second)
            if (auto c = corridorOf(record))
                corridors.push_back(std::move(*c));
    return AreaMarker(std::move(areas), std::move(corridors));
}

int AreaMarker::cellX(double lon)
{
    return static_cast<int>(std::floor(lon / kCellLon));
}

int AreaMarker::cellY(double lat)
{
    return static_cast<int>(std::floor(lat / kCellLat));
}

template<class F>
bool AreaMarker::forCells(double minLon, double minLat, double maxLon, double maxLat, F &&f)
{
    if (!(std::abs(minLon) <= 360 && std::abs(maxLon) <= 360 && std::abs(minLat) <= 90
          && std::abs(maxLat) <= 90))
        return false;
    const int x0 = cellX(minLon), x1 = cellX(maxLon), y0 = cellY(minLat), y1 = cellY(maxLat);
    if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem)
        return false;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            f(key(x, y));
    return true;
}

void AreaMarker::build()
{
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        const MarkArea &a = m_areas[i];
        const int index = static_cast<int>(i);
        if (a.wholeCountry || !forCells(a.minLon, a.minLat, a.maxLon, a.maxLat, [&](CellKey k) {
                m_areaCells[k].push_back(index);
            }))
            m_wideAreas.push_back(index);
    }
    for (std::size_t c = 0; c < m_corridors.size(); ++c) {
        const MarkCorridor &k = m_corridors[c];
        for (std::size_t p = 0; p < k.line.size(); ++p) {
            // a piece is the segment from point p to the next (a lone point for the last one)
            const LonLat &a = k.line[p];
            const LonLat &b = p + 1 < k.line.size() ? k.line[p + 1] : a;
            if (p + 1 == k.line.size() && p > 0)
                break; // the last point is the end of the previous segment
            // the distance is measured on the plane of the position, which may lie up to the
            // width further from the equator than the piece: a degree of longitude is shortest
            // there
            const double mLat = metresToLat(k.widthM);
            const double lat = std::max(std::abs(a.lat), std::abs(b.lat)) + mLat;
            const double mLon = metresToLon(k.widthM, lat) * 1.01;
            const std::pair<int, int> piece{static_cast<int>(c), static_cast<int>(p)};
            if (!forCells(std::min(a.lon, b.lon) - mLon, std::min(a.lat, b.lat) - mLat,
                          std::max(a.lon, b.lon) + mLon, std::max(a.lat, b.lat) + mLat,
                          [&](CellKey key) { m_corridorCells[key].push_back(piece); }))
                m_wideCorridorPieces.push_back(piece);
        }
    }
}

bool AreaMarker::contains(const MarkArea &a, double lat, double lon, double when, bool home)
{
    // an area is valid through its validity day when DW holds a date alone, else up to DW
    if (a.validUntil > 0) {
        const double end = a.validUntil == std::floor(a.validUntil) ? a.validUntil + 1
                                                                    : a.validUntil + kSecond / 2;
        if (when >= end)
            return false;
    }
    if (a.shape == MarkArea::Shape::Address) {
        if (a.wholeCountry && home)
            return true;
        for (int t : a.towns) {
            const Town &town = towns()[static_cast<std::size_t>(t)];
            if (greatCircleKm(lat, lon, town.lat, town.lon) <= townZoneRadiusKm(t))
                return true;
        }
        return false;
    }
    if (lon < a.minLon || lon > a.maxLon || lat < a.minLat || lat > a.maxLat)
        return false;
    if (a.shape == MarkArea::Shape::Rectangle)
        return true;
    // even-odd rule: a ray from the point towards growing longitude
    bool inside = false;
    const std::size_t n = a.vertices.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const LonLat &p = a.vertices[i], &q = a.vertices[j];
        if ((p.lat > lat) != (q.lat > lat)) {
            const double x = p.lon + (lat - p.lat) / (q.lat - p.lat) * (q.lon - p.lon);
            if (lon < x)
                inside = !inside;
        }
    }
    return inside;
}

double AreaMarker::metresFromLine(const MarkCorridor &c, double lat, double lon)
{
    double best = std::numeric_limits<double>::infinity();
    if (c.line.size() == 1)
        return segmentMetres(lat, lon, c.line[0], c.line[0]);
    for (std::size_t i = 0; i + 1 < c.line.size(); ++i)
        best = std::min(best, segmentMetres(lat, lon, c.line[i], c.line[i + 1]));
    return best;
}

std::array<std::int32_t, 4> AreaMarker::areasAt(double lat, double lon, double when,
                                                bool home) const
{
    std::array<std::int32_t, 4> ids{};
    int n = 0;
    auto test = [&](int i) {
        const MarkArea &a = m_areas[static_cast<std::size_t>(i)];
        if (contains(a, lat, lon, when, home))
            addSorted(ids, n, a.id);
    };
    for (int i : m_wideAreas)
        test(i);
    if (auto it = m_areaCells.find(key(cellX(lon), cellY(lat))); it != m_areaCells.end())
        for (int i : it->second)
            test(i);
    return ids;
}

std::array<std::int32_t, 4> AreaMarker::areasAtLinear(double lat, double lon, double when,
                                                      bool home) const
{
    std::array<std::int32_t, 4> ids{};
    int n = 0;
    for (const MarkArea &a : m_areas)
        if (contains(a, lat, lon, when, home))
            addSorted(ids, n, a.id);
    return ids;
}

std::int32_t AreaMarker::corridorAt(double lat, double lon) const
{
    std::int32_t best = 0;
    auto test = [&](const std::pair<int, int> &piece) {
        const MarkCorridor &c = m_corridors[static_cast<std::size_t>(piece.first)];
        if (best != 0 && c.xid >= best)
            return;
        const std::size_t p = static_cast<std::size_t>(piece.second);
        const LonLat &a = c.line[p];
        const LonLat &b = p + 1 < c.line.size() ? c.line[p + 1] : a;
        if (segmentMetres(lat, lon, a, b) <= c.widthM)
            best = c.xid;
    };
    for (const auto &piece : m_wideCorridorPieces)
        test(piece);
    if (auto it = m_corridorCells.find(key(cellX(lon), cellY(lat))); it != m_corridorCells.end())
        for (const auto &piece : it->second)
            test(piece);
    return best;
}

std::int32_t AreaMarker::corridorAtLinear(double lat, double lon) const
{
    std::int32_t best = 0;
    for (const MarkCorridor &c : m_corridors)
        if ((best == 0 || c.xid < best) && metresFromLine(c, lat, lon) <= c.widthM)
            best = c.xid;
    return best;
}

PositionMarks AreaMarker::marksOf(const EventRecord &e) const
{
    PositionMarks m;
    m.areas = areasAt(e.Szerokosc, e.Dlugosc, e.Czas, (e.Flagi1 & flag1::HomeCountry) != 0);
    m.corridor = corridorAt(e.Szerokosc, e.Dlugosc);
    // the road itself is a toll road where the simulation drives on one; a corridor the account
    // drew over it names the place first
    if (m.corridor == 0 && e.IdKorytarza < -99999)
        m.corridor = e.IdKorytarza;
    return m;
}

void AreaMarker::mark(std::span<EventRecord> events, PositionMarks &previous) const
{
    for (EventRecord &e : events) {
        const PositionMarks m = marksOf(e);
        e.Obszar = m.areas;
        e.IdKorytarza = m.corridor;
        e.Flagi1 &= ~(flag1::AreaChange | flag1::Corridor);
        if (previous.areas != m.areas)
            e.Flagi1 |= flag1::AreaChange;
        if (previous.corridor != m.corridor)
            e.Flagi1 |= flag1::Corridor;
        previous = m;
    }
}

PositionMarks AreaMarker::marksBefore(const FleetModel &fleet, int vehicleIndex, double when) const
{
    // event times are whole seconds: the last one before `when` is the last at or before half a
    // second earlier
    auto before = fleet.currentEvent(vehicleIndex, when - kSecond / 2);
    if (!before || before->Czas >= when)
        return {};
    return marksOf(*before);
}

} // namespace fleetsim
