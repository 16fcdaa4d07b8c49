#pragma once
// What the fleet server marks in the events it sends, per account: the account's areas holding
// each position (up to four ids, in id order; Flagi1 bit 14 where the set changes), the corridor
// the position lies in (IdKorytarza = its XID; Flagi1 bit 29 where the corridor or toll road
// changes). The simulation knows nothing of an account's areas; this pass puts the marks into its
// events when they are answered, so that every login sees the marks of its own areas.
//
// Areas and corridors sit in a uniform grid of cells: an account may keep thousands of areas, and
// every event of a vehicle-month asks for the areas at its position.

#include "fleetsim/EventRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace fleetsim {

struct AccountTables;
class FleetModel;

struct LonLat
{
    double lon = 0, lat = 0; // degrees
};

// An area as the marking sees it.
struct MarkArea
{
    enum class Shape { Rectangle, Polygon, Address };
    std::int32_t id = 0;
    Shape shape = Shape::Rectangle;
    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0; // the box (of the towns, for addresses)
    std::vector<LonLat> vertices;                          // a polygon's corners
    bool wholeCountry = false; // an address entry naming the home country alone
    std::vector<int> towns;    // fleet towns named by the address entries
    double validUntil = 0;     // DW; 0 = always valid
};

struct MarkCorridor
{
    std::int32_t xid = 0;
    std::vector<LonLat> line; // start, route points, end
    double widthM = 0;
};

// The marks of one position.
struct PositionMarks
{
    std::array<std::int32_t, 4> areas{};
    std::int32_t corridor = 0; // a corridor's XID, a toll road's id (below -99999) or 0
    bool operator==(const PositionMarks &) const = default;
};

class AreaMarker
{
public:
    AreaMarker() = default;
    AreaMarker(std::vector<MarkArea> areas, std::vector<MarkCorridor> corridors);
    // The account's areas and its corridors (table kind 12), read from the lines the client sent.
    // Shapes that cannot hold a position (a polygon of fewer than 3 corners, an unreadable
    // rectangle, an address area naming no fleet town and not the country) are left out.
    static AreaMarker fromTables(const AccountTables &tables);

    const std::vector<MarkArea> &areas() const { return m_areas; }
    const std::vector<MarkCorridor> &corridors() const { return m_corridors; }

    // The ids of the areas holding the position at that moment, the smallest four in ascending
    // order, zeros after them. `home`: the position is in the home country.
    std::array<std::int32_t, 4> areasAt(double lat, double lon, double when, bool home) const;
    // The same from every area in turn (what the grid must answer).
    std::array<std::int32_t, 4> areasAtLinear(double lat, double lon, double when, bool home) const;
    // The XID of the corridor within whose width the position lies (the smallest XID when
    // several hold it), 0 when none.
    std::int32_t corridorAt(double lat, double lon) const;
    std::int32_t corridorAtLinear(double lat, double lon) const;

    // The marks of an event: its areas, and the account's corridor, or else the toll road the
    // simulation put there.
    PositionMarks marksOf(const EventRecord &e) const;
    // Marks the events in time order. `previous` holds the marks of the event before them and is
    // left at the marks of the last.
    void mark(std::span<EventRecord> events, PositionMarks &previous) const;
    // The marks of the vehicle's last event before `when`, which decide the change bits of the
    // first event answered from `when` on (none before the devices were fitted: no marks).
    PositionMarks marksBefore(const FleetModel &fleet, int vehicleIndex, double when) const;

    static bool contains(const MarkArea &a, double lat, double lon, double when, bool home);
    static double metresFromLine(const MarkCorridor &c, double lat, double lon);

private:
    using CellKey = std::int64_t;
    static CellKey key(int ix, int iy)
    {
        return (static_cast<std::int64_t>(ix) << 32) ^ static_cast<std::uint32_t>(iy);
    }
    static int cellX(double lon);
    static int cellY(double lat);
    // Calls f(cell) for every cell a box touches; false when the box covers too many cells to be
    // kept in them.
    template<class F>
    static bool forCells(double minLon, double minLat, double maxLon, double maxLat, F &&f);
    void build();

    std::vector<MarkArea> m_areas;
    std::vector<MarkCorridor> m_corridors;
    std::unordered_map<CellKey, std::vector<int>> m_areaCells;
    std::vector<int> m_wideAreas; // too large for the cells (the whole country among them)
    // corridor pieces (corridor, first point of the segment) by cell
    std::unordered_map<CellKey, std::vector<std::pair<int, int>>> m_corridorCells;
    std::vector<std::pair<int, int>> m_wideCorridorPieces;
};

} // namespace fleetsim
