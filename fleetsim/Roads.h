#pragma once
// The one road network of the emulator: the simulated fleet drives on it, the map server stand-in
// draws it, and the route answers follow it. It is deterministic and independent of the fleet's
// seed: main roads along the real motorway and expressway corridors between the fleet's towns
// (continued across the borders to a few towns of the neighbouring countries on the real
// crossings), national and regional roads joining the rest, and a street grid in every fleet town.
// Road edges run between town centres; streets meet the roads at the centre of their town.

#include <cstdint>
#include <deque>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fleetsim {

enum class RoadClass : std::uint8_t { Motorway = 0, Expressway = 1, National = 2, Street = 3 };

struct GeoPoint
{
    double lat = 0, lon = 0;
};

// Metres between two points (a local plane at their mean latitude: exact enough for the short
// pieces of the network, and the one measure every length and position of it uses).
double metresBetween(const GeoPoint &a, const GeoPoint &b);

// A town beyond the border that main roads lead to.
struct ForeignTown
{
    const char *name;    // UTF-8, as the map labels it (Polish exonym)
    const char *country; // ISO 3166 alpha-2
    double lat, lon;
    int weight; // thousands of inhabitants, roughly
};

struct RoadNode
{
    GeoPoint at;
    int town = -1;    // fleet town whose centre this is, -1 otherwise
    int foreign = -1; // foreign town, -1 otherwise
    std::vector<int> edges;
};

struct RoadEdge
{
    int a = 0, b = 0; // nodes; the points run from a to b
    RoadClass cls = RoadClass::National;
    std::string name; // "A2", "S8", "DK 12", "DW 912"; a street's name ("Lipowa")
    int town = -1;    // streets: their town
    // roads: the names the road takes as a street inside the towns at its two ends ("Krakowska")
    std::string streetNameA, streetNameB;
    std::vector<GeoPoint> points;
    std::vector<double> cumulative; // metres from the first point, one per point
    // a road to a foreign town: metres from `a` to where it crosses the home border (-1: none)
    double borderS = -1;
    double length() const { return cumulative.empty() ? 0 : cumulative.back(); }
    GeoPoint at(double s) const; // the point s metres from `a` (clamped)
};

// A place on the network: edge and metres from its node a.
struct NetworkPosition
{
    int edge = -1;
    double s = 0;
    GeoPoint at;
    double distanceM = 0; // from the point that was snapped
    bool valid() const { return edge >= 0; }
};

struct RoadPath
{
    std::vector<GeoPoint> points;
    double lengthM = 0;
    bool measure = true; // false: lengthM is not kept (a caller that measures the way itself)
    void append(const GeoPoint &p); // adds the length, drops a repeated point
    // Appends points that hold no repeated point one after another (a way made by append):
    // the same as appending them one by one, in one copy when nothing is measured.
    void appendWay(const std::vector<GeoPoint> &way);
};

class RoadNetwork
{
public:
    // The network, built on first use (thread-safe) and never changed.
    static const RoadNetwork &instance();

    const std::vector<RoadNode> &nodes() const { return m_nodes; }
    const std::vector<RoadEdge> &edges() const { return m_edges; }
    static const std::vector<ForeignTown> &foreignTowns();
    int townNode(int town) const { return m_townNode[static_cast<std::size_t>(town)]; }
    int foreignNode(int foreign) const { return m_foreignNode[static_cast<std::size_t>(foreign)]; }
    // Radius of a town's street grid and built-up area, km.
    static double townRadiusKm(int town);

    // The nearest point of any road or street (any edge of `town` only when town >= 0 and
    // `streetsOnly`); invalid when nothing lies within `maxKm`.
    NetworkPosition snap(double lat, double lon, int town = -1, bool streetsOnly = false,
                         double maxKm = 50) const;
    // The place on the streets of a town nearest to the point (cheap: the town's lattice).
    NetworkPosition snapToStreets(int town, double lat, double lon) const;
    // A place on a street of the grid cell the point falls in (cheaper still: one cell is read;
    // within a block of the point, not always the nearest street). For places made up anew.
    NetworkPosition streetNear(int town, double lat, double lon) const;

    // Road-only distance between two fleet town centres, metres (infinite when unconnected).
    double roadDistance(int townA, int townB) const;
    // The road path between two fleet town centres, appended.
    void appendRoadPath(int townA, int townB, RoadPath &out) const;
    // Its points (as appendRoadPath gives them to an empty path), made once and kept for the
    // process, a bounded number of them: every leg between the same towns drives the same way.
    std::shared_ptr<const std::vector<GeoPoint>> roadWay(int townA, int townB) const;
    // Street distance from a place on a town's streets to its centre, metres.
    double distanceToCentre(const NetworkPosition &p) const;
    // The street path from the place to its town's centre (or back), appended.
    void appendToCentre(const NetworkPosition &p, RoadPath &out) const;
    void appendFromCentre(const NetworkPosition &p, RoadPath &out) const;
    // A street path between two places of one town (through the nearest crossing of their ways
    // to the centre); its length without building it.
    void appendWithinTown(const NetworkPosition &a, const NetworkPosition &b, RoadPath &out) const;
    double lengthWithinTown(const NetworkPosition &a, const NetworkPosition &b) const;
    // From the town's centre out along its main street and back, at least `metres` long.
    void appendLoopFromCentre(int town, double metres, RoadPath &out) const;

    // The shortest path over the whole network between two places on it (A*), from a to b.
    RoadPath shortestPath(const NetworkPosition &a, const NetworkPosition &b) const;
    // Its length only.
    double shortestDistance(const NetworkPosition &a, const NetworkPosition &b) const;
    // The way through the points in order, each snapped to the nearest road or street: the
    // shortest path between each two of them. A point further than `maxKm` from every road is
    // kept as given and joined straight (nothing of the network lies near it).
    RoadPath routeThrough(const std::vector<GeoPoint> &points, double maxKm = 50) const;

private:
    RoadNetwork();
    void build();
    int addNode(GeoPoint at, int town, int foreign);
    int addEdge(int a, int b, RoadClass cls, std::string name, int town,
                std::vector<GeoPoint> points);
    void buildStreets(int town);
    void buildRoads();
    void buildIndex();
    void buildTrees();

    // the node sequence from a node to its town's centre along the town's tree
    struct TownGrid
    {
        int radiusCells = 0;
        double spacingM = 0, angle = 0;
        double cosAngle = 1, sinAngle = 0,
               cosLat = 1;        // of the grid's angle and its town's latitude
        std::vector<int> lattice; // (2 r + 1)^2 node ids, -1 outside the disc
        // per lattice cell: its streets to (i + 1, j) and (i, j + 1), kept beside the grid so
        // that snapping a place reads one small array (edge -1: none)
        struct Street
        {
            int edge = -1;
            GeoPoint a, b;
            double length = 0;
        };
        std::vector<Street> east, north;
        int nodeAt(int i, int j) const;
    };
    struct Step
    {
        int node;
        int edge; // the edge leading to it from the previous node, -1 for the first
    };
    std::vector<Step> towardsCentre(int node) const;
    void appendEdgePart(int edge, double from, double to, RoadPath &out) const;
    void buildRoadPath(int townA, int townB, RoadPath &out) const;
    // the shorter end of a place's edge towards the centre: (node, metres to it)
    std::pair<int, double> exitTowardsCentre(const NetworkPosition &p) const;
    double aStar(const NetworkPosition &a, const NetworkPosition &b, std::vector<int> *prevEdge,
                 std::vector<int> *prevNode, int *lastNode) const;

    std::vector<RoadNode> m_nodes;
    std::vector<RoadEdge> m_edges;
    std::vector<int> m_townNode, m_foreignNode;
    std::vector<TownGrid> m_grids;
    // per node: metres to its town's centre along the streets, and the edge towards it
    std::vector<double> m_centreDist;
    std::vector<int> m_centreEdge;
    // road-only all pairs between fleet towns
    std::vector<double> m_roadDist;
    std::vector<int> m_roadNext; // next edge from town a towards town b
    // spatial index of edge pieces: cells of 0.02 degrees
    double m_idxLat0 = 0, m_idxLon0 = 0;
    int m_idxCols = 0, m_idxRows = 0;
    std::vector<std::vector<std::pair<int, int>>> m_index; // (edge, first point of the piece)
    // the road ways made so far, by town pair (a * towns + b), the oldest dropped first once
    // they hold more than kKeptWayPoints points
    mutable std::shared_mutex m_waysMutex;
    mutable std::unordered_map<int, std::shared_ptr<const std::vector<GeoPoint>>> m_ways;
    mutable std::deque<int> m_waysOrder;
    mutable std::size_t m_wayPoints = 0;
};

} // namespace fleetsim
