/*
 * Tells which toll road a position lies on, by building a marked corridor for the listed roads and
 * testing points against them. The table's town names become town indices, the road network
 * supplies the way between the two, and the part outside the town zones becomes the corridor's
 * line. The corridors are built once, on the first position asked for, and shared by later calls.
 */
#include "fleetsim/TollRoads.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Towns.h"

#include <array>
#include <cstring>
#include <limits>

namespace fleetsim {

namespace {
// The S8 entry is named after Syców but leads to Sieradz, since both ends must be towns of the
// table; makeStretches does the cut.
constexpr std::array<TollRoad, 4> kRoads{{
        {-100001, "A1 Gdańsk – Toruń", "Gdańsk", "Toruń"},
        {-100002, "A2 Konin – Stryków", "Konin", "Stryków"},
        {-100003, "A4 Katowice – Kraków", "Katowice", "Kraków"},
        {-100004, "S8 Wrocław – Syców", "Wrocław", "Sieradz"},
}};
// Syców on the S8 towards Sieradz
constexpr double kSycowLat = 51.3076, kSycowLon = 17.7190;
// the simulated reports lie on the network's points; a few metres cover their rounding
constexpr double kWidthM = 25;

// Returns the index of the exact byte-for-byte match, or -1, which makes makeStretches leave the
// road out.
int townOf(const char *name)
{
    for (std::size_t i = 0; i < towns().size(); ++i)
        if (std::strcmp(towns()[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

AreaMarker makeStretches()
{
    const RoadNetwork &net = RoadNetwork::instance();
    std::vector<MarkCorridor> stretches;
    for (const TollRoad &r : kRoads) {
        const int a = townOf(r.from), b = townOf(r.to);
        if (a < 0 || b < 0)
            continue;
        const std::vector<GeoPoint> &way = *net.roadWay(a, b);
        std::size_t end = way.size();
        const bool sycow = r.id == -100004;
        if (sycow) {
            // cut at the point nearest to Syców
            double best = std::numeric_limits<double>::infinity();
            // Storing the index plus one keeps the nearest point itself in the line: nearest at 40
            // leaves points 0 to 40.
            for (std::size_t i = 0; i < way.size(); ++i) {
                const double d = greatCircleKm(way[i].lat, way[i].lon, kSycowLat, kSycowLon);
                if (d < best) {
                    best = d;
                    end = i + 1;
                }
            }
        }
        MarkCorridor c;
        c.xid = r.id;
        c.widthM = kWidthM;
        const Town &ta = towns()[static_cast<std::size_t>(a)];
        const Town &tb = towns()[static_cast<std::size_t>(b)];
        for (std::size_t i = 0; i < end; ++i) {
            const GeoPoint &p = way[i];
            // the road begins where the towns' streets end
            if (greatCircleKm(p.lat, p.lon, ta.lat, ta.lon) < townZoneRadiusKm(a)
                || (!sycow && greatCircleKm(p.lat, p.lon, tb.lat, tb.lon) < townZoneRadiusKm(b)))
                continue;
            c.line.push_back({p.lon, p.lat});
        }
        // A line needs two points, so a road lying wholly inside its towns' zones gives no
        // corridor.
        if (c.line.size() >= 2)
            stretches.push_back(std::move(c));
    }
    return AreaMarker({}, std::move(stretches));
}

} // namespace

std::span<const TollRoad> tollRoads()
{
    return kRoads;
}

std::int32_t tollRoadAt(double lat, double lon)
{
    static const AreaMarker stretches = makeStretches();
    return stretches.corridorAt(lat, lon);
}

} // namespace fleetsim
