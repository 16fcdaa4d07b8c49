#pragma once
// The gazetteer of the emulated world: the towns, streets, roads and postal codes that the
// address package is written from and that the map server stand-in geocodes with, so that the
// client's local store and the map server name a position alike. The towns are the fleet's towns,
// the towns abroad of the road network and, when map data is given, its places near the box; a
// position belongs to the nearest town (by the distance beyond its built-up radius) and to the
// street or road that the package's cells give it.

#include "fleetsim/AddressPackage.h"
#include "fleetsim/Countries.h"
#include "fleetsim/Roads.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <cmath>

namespace fleetsim {

namespace map {
class MapData;
}

// The grids of the package: coarse cells of 0.006 x 0.003 degrees and fine cells of a tenth of
// that, counted from -10.6347 east and 31.8893 north (the client's reader has its own copy).
namespace packagegrid {
inline int tenThousandths(double v) { return static_cast<int>(std::nearbyint(v * 10000.0)); }
inline int coarseCol(double lon) { return (tenThousandths(lon) + 106347) / 60; }
inline int coarseRow(double lat) { return (tenThousandths(lat) - 318893) / 30; }
inline int fineCol(double lon) { return (tenThousandths(lon) + 106347) / 6; }
inline int fineRow(double lat) { return (tenThousandths(lat) - 318893) / 3; }
inline double colLon(int x) { return (double(x) * 60 - 106347) / 10000; }
inline double rowLat(int y) { return (double(y) * 30 + 318893) / 10000; }
// The step of the samples along the network that the cells are filled from, metres.
inline constexpr double kSampleStepM = 8;
} // namespace packagegrid

// A street's houses stand this far apart along its edges, numbered from 1 at its start: house n
// stands (n - 1) x kHouseGapM + kHouseGapM / 2 metres along it, and a position that far along is
// at that number.
inline constexpr double kHouseGapM = 20;
inline int houseNumberAt(double metresAlong)
{
    return static_cast<int>(std::max(0.0, metresAlong) / kHouseGapM) + 1;
}

// Kilometres between two points on a local plane (the measure of the package's towns).
double gazetteerKm(double lat1, double lon1, double lat2, double lon2);

struct GazetteerTown
{
    std::string name; // UTF-8
    double lat = 0, lon = 0, radiusKm = 1;
    int country = kPolandCountry; // line of Kraje.nrp, the events' country number
    int fleetTown = -1;  // index into towns()
    int record = 0;      // miasta.nrb record (Poland) or m.txt index (abroad)
    int voivodeship = 0; // 1-based (Poland)
    int district = 0;    // 1-based (Poland): the fleet town the district is named after
    std::string region;  // abroad: the region name of the map data, may be empty
};

// One record of ulice.nrb: a street of a fleet town (with its postal code) or a named road.
struct GazetteerStreet
{
    std::string name;       // UTF-8
    std::string postalCode; // "31-042"; empty for a road
    int town = -1;          // fleet town of a street, -1 for a road
    bool road = false;
    std::vector<int> edges; // the network's edges of this record, in edge order
    double lengthM = 0;     // of all its edges
};

// What a position is, as the package's cells give it.
struct GazetteerAddress
{
    std::string country, region, district, town, street, postalCode;
    std::string houseNumber; // where the fine cell names a street; empty on a road
    bool road = false; // the street is a road's name
    int townIndex = -1;
};

// One place the address search of the web pages found: its address as one line and its point.
struct GazetteerHit
{
    std::string address; // UTF-8
    double lat = 0, lon = 0;
};

class Gazetteer
{
public:
    // Towns near `box` (a margin of half a degree); `mapData` may be null.
    Gazetteer(const AddressBox &box, const map::MapData *mapData);

    static const char *countryName(int code); // "" for an unknown code
    static int countryCount();                // the lines of Kraje.nrp
    static const char *voivodeshipName(int number); // 1-based
    static int voivodeshipCount();

    const std::vector<GazetteerTown> &towns() const { return m_towns; }
    // Records of ulice.nrb, 1-based: record r is streets()[r - 1].
    const std::vector<GazetteerStreet> &streets() const { return m_streets; }
    // The record of an edge of the network (0: unnamed).
    int edgeRecord(int edge) const { return m_edgeRecord[static_cast<std::size_t>(edge)]; }
    // Metres from its street's start to the start of an edge (0 for an unnamed edge).
    double edgeOffset(int edge) const { return m_edgeOffset[static_cast<std::size_t>(edge)]; }

    // The nearest town by the distance beyond its radius (-1 when there are none).
    int nearestTown(double lat, double lon, double *beyondKm = nullptr) const;
    // The street records the package gives the coarse cell of the position (0: none) and its
    // fine cell (0: none): the coarse cell takes the first street, else the first road, crossing
    // it; a fine cell the street sampled nearest its middle, else the first road. `fineAlongM`:
    // how far along its street that nearest sample lies (-1 for a road or none).
    void cellStreets(double lat, double lon, int &coarse, int &fine,
                     double *fineAlongM = nullptr) const;
    // The position's address as the client's store reads it from the package.
    GazetteerAddress reverse(double lat, double lon) const;
    std::string regionOf(const GazetteerTown &t) const;
    // The address of a position as one line, the way the web pages show it: "Lipowa 5, 31-042
    // Kraków", "DK 7, Radom", "Kraków"; abroad the country follows ("Berlin, Niemcy"). Empty when
    // no town is known.
    static std::string addressLine(const GazetteerAddress &a);
    // The point of a street's n-th house: along its edges in order, wrapping round a short street;
    // n < 1: the middle of the street.
    static GeoPoint housePoint(const GazetteerStreet &s, int n);
    // The address search of the web pages, for typed text: "Krak" gives the towns whose names
    // begin so; "Lip, Kraków" (or "Kraków, Lip") the streets of Kraków beginning so, each at its
    // middle, or at its house with a number ("Lipowa 5, Kraków"); a postal code before the town
    // and "ul." before the street are allowed, as the answers' own lines hold them. Names compare
    // folded; at most `max` answers, sorted by their lines.
    std::vector<GazetteerHit> search(std::string_view text, int max) const;
    std::string districtOf(const GazetteerTown &t) const;

    // Names compared the way the map server's ASCII search does: Polish and other accented
    // letters as their plain letters, case aside.
    static std::string fold(std::string_view utf8);

private:
    void buildTowns(const AddressBox &box, const map::MapData *mapData);
    void buildStreets();
    void buildIndex();
    const std::vector<int> &candidates(int bx, int by) const;

    std::vector<GazetteerTown> m_towns;
    std::vector<GazetteerStreet> m_streets;
    std::vector<int> m_edgeRecord;
    std::vector<double> m_edgeOffset;
    // town buckets of 0.1 degree: the towns that can be the nearest of a point in it
    mutable std::mutex m_mutex;
    mutable std::unordered_map<std::int64_t, std::vector<int>> m_buckets;
    // edge buckets of 0.01 degree: the edges with a piece in it
    std::unordered_map<std::int64_t, std::vector<int>> m_edgeBuckets;
};

// The gazetteer of the map server stand-in: the box of Poland, the given map data (one per data
// object, made on first use and kept for the process).
std::shared_ptr<const Gazetteer> standInGazetteer(const map::MapData *mapData);

} // namespace fleetsim
