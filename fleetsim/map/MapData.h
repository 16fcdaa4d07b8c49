#pragma once
// The map data file in memory (see MapDataFormat.h): loaded once per process, never changed, read
// by every request thread.

#include "fleetsim/map/MapDataFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim::map {

struct MicroPoint
{
    std::int32_t lon, lat;
};

struct MapPlace
{
    double lon, lat;
    char country[3];
    std::string_view name, admin1, admin2;
};

struct MapCountry
{
    std::string_view name;
    int isoNumeric;
    double labelLon, labelLat;
};

struct MapCellBand
{
    mapdata::CellGrid grid;
    std::vector<std::uint8_t> state;
    // per cell: its ring pieces (index range into `rings`)
    std::vector<std::uint32_t> ringStart; // cols x rows + 1
    std::vector<mapdata::Ring> rings;
};

class MapData
{
public:
    // The data of the file; nullptr with a reason when it cannot be read.
    static std::shared_ptr<const MapData> load(const std::string &file, std::string *error);

    double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
    std::vector<MicroPoint> points;
    std::vector<mapdata::Line> lines;
    std::vector<MapCellBand> bands;
    std::vector<MapPlace> places;
    std::vector<MapCountry> countries;
    std::vector<std::pair<std::string_view, std::string_view>> admin1, admin2; // code, name

private:
    std::string m_strings;
};

} // namespace fleetsim::map
