#pragma once
// The map server stand-in as the rest of the emulator sees it: queries in, answers out. Its
// working (map data, drawing, GIF pictures, sessions) lies in fleetsim/map/, the only part of the
// emulator that uses Qt; the fleet server reaches it through this interface for the tunnel
// commands, and its own loopback listener serves the direct mode.
//
// The map: the offline data file built into the build folder (Natural Earth land, borders and
// coast, GeoNames places, GSHHG rivers) with the emulator's road network; tiles in spherical
// Mercator (256 x 256 GIF, one palette each), vector pictures in a linear frame (x linear in
// longitude, y in latitude, aspect by the cosine of the centre's latitude), level L drawn at the
// resolution of tile zoom L + 2.

#include "fleetsim/GeocodingAnswers.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

struct TileKey
{
    int column = 0, row = 0, zoom = 0;
    bool operator==(const TileKey &) const = default;
};

struct MapAnswer
{
    std::string body;  // UTF-8 XML text
    std::string query; // the query's name ("MapByPoint", "RenderTiledMap"...), for the log
    std::string note;  // which switch acted, for the log
};

// One query the stand-in answered, for tests that count what the client sent.
struct MapQueryRecord
{
    std::string name; // "TextGeocode", "Degeocode"...
    bool tunnelled = false, version2 = false;
    int points = 0;    // positions asked (reverse geocoding) or results given (forward)
    bool empty = false; // answered with an empty body
    std::string text;  // the query as sent
};

// The corners of a vector picture: pixel (0, 0) and pixel (W - 1, H - 1).
struct PictureFrame
{
    double leftLon = 0, topLat = 0, rightLon = 0, bottomLat = 0;
    double degLonPerPixel = 0, degLatPerPixel = 0;
};

// The header of a tile in the GetTiledMC2ALL stream: byte 1, eleven marker bytes, column, row,
// zoom as 32-bit little-endian.
inline constexpr unsigned char kTileMarker[12] = {1, 8, 4, 9, 2, 4, 6, 3, 7, 4, 6, 2};
inline constexpr int kTileHeaderBytes = 24;
inline constexpr int kMaxStreamTiles = 441;

class MapService
{
public:
    virtual ~MapService() = default;

    // One query of either set. `tunnelled`: it came through the fleet server (TunelVuzIvivor),
    // which supplies the map session itself; `version2`: posted to "/xml?version=2.0".
    virtual MapAnswer query(std::string_view queryText, bool tunnelled, bool version2) = 0;
    // The GetTiledMC2ALL stream of the tiles, in the order given, ending with one byte that
    // belongs to no tile.
    virtual std::string tileStream(const std::vector<TileKey> &tiles) = 0;
    // One tile's GIF bytes (from the bounded cache when it holds it).
    virtual std::string tile(const TileKey &key) = 0;
    // Where a vector picture of this request lies (what BitmapPointToLonLat answers).
    virtual PictureFrame frame(double lon, double lat, int level, int width, int height) const = 0;

    // --- switches for tests (each acts on that many of the next queries it fits) ---
    virtual void forgetSessions() = 0;             // RenderTiledMap: one RESULT -3
    virtual void emptyAnswer(int times = 1) = 0;   // MapByPoint: an empty body
    virtual void shortAnswer(int times = 1) = 0;   // MapByPoint: 99 characters
    virtual void brokenPicture(int times = 1) = 0; // MapByPoint: no GIF inside
    virtual void delayAnswers(std::chrono::milliseconds delay, int times = 1) = 0; // any query
    virtual void clearSwitches() = 0;
    // Geocoding (TextGeocode, TextSearch, TextPointInfo, Degeocode): an empty body.
    virtual void emptyGeocodeAnswer(int times = 1) = 0;
    // The n-th Degeocode query from now (1: the next) gets an empty body.
    virtual void failDegeocodeQuery(int nth) = 0;
    // The direct set (version 2.0): CreateSessionID refused (RESULT 0, no SessionID); Geocode
    // answered without Positions; Geocode answered with a second position after the one found.
    virtual void refuseSessions(int times = 1) = 0;
    virtual void dropPositions(int times = 1) = 0;
    virtual void severalPositions(int times = 1) = 0;
    // A place the generated world lacks, found by the forward queries (names with XML's special
    // characters, for instance).
    virtual void addPlace(ExtraPlace place) = 0;
    // The gazetteer the geocoding answers come from (loads the map data on first use), for the
    // page server's address search, which names places as these answers do.
    virtual std::shared_ptr<const Gazetteer> gazetteer() = 0;
    // The queries answered so far (the last thousands), oldest first.
    virtual std::vector<MapQueryRecord> queryLog() const = 0;
    virtual void clearQueryLog() = 0;
    // Ends the delays at once (the server stops).
    virtual void stop() = 0;
    // Tiles drawn so far and tiles answered from the cache.
    virtual std::uint64_t tilesRendered() const = 0;
    virtual std::uint64_t tilesFromCache() const = 0;
};

struct MapOptions
{
    std::string dataFile;          // empty: beside the executable, else the build's one
    std::size_t cacheTiles = 4096; // tiles kept in memory
    std::uint64_t sessionSeed = 0; // 0: unpredictable session ids
};

// The stand-in; the data is loaded on the first query that needs it, once per process.
std::unique_ptr<MapService> makeMapService(MapOptions options);

// Before any map is drawn: the emulator's process needs a graphical application object of the
// offscreen platform for fonts. Creates one when there is none (call it on the main thread).
void prepareMapRendering(int &argc, char **argv);

// The data file the stand-in reads when none is named; empty when there is none.
std::string defaultMapDataFile();

} // namespace fleetsim
