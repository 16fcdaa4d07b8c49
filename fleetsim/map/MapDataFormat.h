#pragma once
// The compact map data file of the map server stand-in ("mapdata.bin" in the build folder), written
// by tools/mapdata from the offline sources and read by fleetsim's map part. Everything is
// little-endian; coordinates are millionths of a degree (longitude first), inside the data box.
//
//   "VMAPDAT1"  u32 section count, then sections: u32 tag, u32 byte length, payload
//   'BOX ' i32 min lon, min lat, max lon, max lat
//   'PNTS' u32 n, n x (i32 lon, i32 lat)                      every point of lines and rings
//   'LINE' u32 n, n x Line record                              coast, borders, rivers per band
//   'CELL' u32 bands, per band: CellGrid head, cols x rows state bytes, u32 n, n x Ring record
//   'STRS' u32 n bytes of UTF-8 strings (offsets below point here)
//   'PLAC' u32 n, n x Place record                             GeoNames places in the box
//   'CTRY' u32 n, n x Country record                           countries with a label point
//   'ADM1' / 'ADM2' u32 n, n x (u32 code offset, u16 code length, u32 name offset, u16 length)

#include <cstdint>

namespace fleetsim::mapdata {

inline constexpr char kMagic[8] = {'V', 'M', 'A', 'P', 'D', 'A', 'T', '1'};

constexpr std::uint32_t tag(char a, char b, char c, char d)
{
    return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8
           | std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

inline constexpr std::uint32_t kBox = tag('B', 'O', 'X', ' ');
inline constexpr std::uint32_t kPoints = tag('P', 'N', 'T', 'S');
inline constexpr std::uint32_t kLines = tag('L', 'I', 'N', 'E');
inline constexpr std::uint32_t kCells = tag('C', 'E', 'L', 'L');
inline constexpr std::uint32_t kStrings = tag('S', 'T', 'R', 'S');
inline constexpr std::uint32_t kPlaces = tag('P', 'L', 'A', 'C');
inline constexpr std::uint32_t kCountries = tag('C', 'T', 'R', 'Y');
inline constexpr std::uint32_t kAdmin1 = tag('A', 'D', 'M', '1');
inline constexpr std::uint32_t kAdmin2 = tag('A', 'D', 'M', '2');

// Simplification bands: band b keeps the shape within kBandTolerance[b] degrees; a picture uses the
// coarsest band whose tolerance stays below about two thirds of a pixel.
inline constexpr int kBands = 4;
inline constexpr double kBandTolerance[kBands] = {0.0, 0.003, 0.012, 0.05};
// Land is cut into square cells per band, so that a tile fills only the pieces under it.
inline constexpr double kBandCellDegrees[kBands] = {0.25, 1.0, 2.0, 5.0};

enum class LineKind : std::uint8_t { Coast = 0, Border = 1, River = 2 };

// 'LINE' record: 28 bytes.
struct Line
{
    LineKind kind = LineKind::Coast;
    std::uint8_t band = 0;
    std::uint8_t level = 0; // rivers: 1 the largest .. 10; borders: 1
    std::uint8_t reserved = 0;
    std::uint32_t first = 0, count = 0; // into the points
    std::int32_t minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
};
inline constexpr int kLineBytes = 28;

// 'CELL' band head: 24 bytes.
struct CellGrid
{
    std::int32_t cellMicro = 0; // cell edge, millionths of a degree
    std::int32_t cols = 0, rows = 0;
    std::int32_t originLon = 0, originLat = 0; // south-west corner of cell (0, 0)
    std::int32_t reserved = 0;
};
inline constexpr int kCellGridBytes = 24;
enum class CellState : std::uint8_t { Sea = 0, Land = 1, Partial = 2 };
// A ring piece of a partial cell: 12 bytes.
struct Ring
{
    std::uint32_t cell = 0; // row x cols + column
    std::uint32_t first = 0, count = 0;
};
inline constexpr int kRingBytes = 12;

// 'PLAC' record: 32 bytes.
struct Place
{
    std::int32_t lon = 0, lat = 0;
    char country[2] = {0, 0};
    std::uint16_t nameLength = 0;
    std::uint32_t name = 0;
    std::uint32_t admin1 = 0; // code text ("78")
    std::uint16_t admin1Length = 0;
    std::uint16_t admin2Length = 0;
    std::uint32_t admin2 = 0; // code text ("1465")
    std::uint32_t reserved = 0;
};
inline constexpr int kPlaceBytes = 32;

// 'CTRY' record: 20 bytes.
struct Country
{
    std::uint32_t name = 0; // English name
    std::uint16_t nameLength = 0;
    std::uint16_t isoNumeric = 0;
    std::int32_t labelLon = 0, labelLat = 0;
    std::uint32_t reserved = 0;
};
inline constexpr int kCountryBytes = 20;

} // namespace fleetsim::mapdata
