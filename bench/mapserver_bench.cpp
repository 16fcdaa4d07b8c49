// The map server stand-in: the tiles of a 1920 x 1080 view drawn and encoded cold against decoding
// the same GIF files with Qt, and the same tiles served again from its cache as one GetTiledMC2ALL
// stream, split into tile files, written and decoded, against decoding them alone (side by side
// in one run). The split and the files are the client's tile loader's own.
#include "events/PomoceEV.h"
#include "fleetsim/Backend.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Text.h"
#include "maps/MC2_GetTiled.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

double seconds(clock_type::time_point a, clock_type::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The tiles a 1920 x 1080 view centred on the point covers.
std::vector<fleetsim::TileKey> viewTiles(double lon, double lat, int z)
{
    // Web Mercator: the world is n tiles of 256 pixels on each axis, so x and y are pixel
    // positions counted from its north-west corner. For zoom 13 and longitude 21.0122, n is 8192
    // and x is about 1170981.
    const double n = std::ldexp(1.0, z);
    const double x = (lon + 180) / 360 * n * 256;
    const double l = lat * M_PI / 180;
    const double y = (1 - std::log(std::tan(l) + 1 / std::cos(l)) / M_PI) / 2 * n * 256;
    std::vector<fleetsim::TileKey> out;
    // The offsets -960..+959 and -540..+539 span exactly 1920 and 1080 pixels, so a tile touched
    // by a single pixel counts. With x near 1170981 the columns run from 4570 to 4577. The cast
    // drops the fraction, which equals rounding down only while the values are not negative, and
    // nothing clamps to 0..n-1, so the view must lie inside the world.
    for (int r = static_cast<int>((y - 540) / 256); r <= static_cast<int>((y + 539) / 256); ++r)
        for (int c = static_cast<int>((x - 960) / 256); c <= static_cast<int>((x + 959) / 256); ++c)
            out.push_back({c, r, z});
    return out;
}

// Baseline shared by both benchmarks. The pixel sum makes the result depend on each image; one
// that fails to decode has zero size and adds nothing.
std::size_t decodeAll(const std::vector<std::string> &gifs)
{
    std::size_t px = 0;
    for (const std::string &g : gifs) {
        // fromRawData wraps the string's bytes without copying them, so the string must outlive
        // the decode, as it does here.
        const QImage img = QImage::fromData(
                QByteArray::fromRawData(g.data(), static_cast<qsizetype>(g.size())), "GIF");
        px += static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height());
    }
    return px;
}

void BM_MapTilesColdVsDecode(benchmark::State &state)
{
    const int z = static_cast<int>(state.range(0));
    // The zoom also picks the centre: the run at 13 looks at the first point, the run at 7 at the
    // second.
    const auto tiles = z >= 10 ? viewTiles(21.0122, 52.2297, z) : viewTiles(19.3, 52.0, z);
    fleetsim::MapOptions o;
    o.cacheTiles = 0; // every tile drawn anew
    auto map = fleetsim::makeMapService(o);
    // the data and the zoom's labels are made once per process, not per tile
    map->tile(tiles.front());
    // The two phases are summed by hand, because the benchmark's own time covers both together.
    double render = 0, decode = 0;
    for (auto _ : state) {
        std::vector<std::string> gifs;
        const auto t0 = clock_type::now();
        for (const auto &k : tiles)
            gifs.push_back(map->tile(k));
        const auto t1 = clock_type::now();
        benchmark::DoNotOptimize(decodeAll(gifs));
        const auto t2 = clock_type::now();
        render += seconds(t0, t1);
        decode += seconds(t1, t2);
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["render+encode ms"] = render / static_cast<double>(state.iterations()) * 1e3;
    state.counters["decode ms"] = decode / static_cast<double>(state.iterations()) * 1e3;
    // The target is only part of the counter's name; no check fails the run when it is missed.
    state.counters["render/decode (target < 25)"] = decode > 0 ? render / decode : 0;
}
BENCHMARK(BM_MapTilesColdVsDecode)->Arg(13)->Arg(7)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MapTilesServedAgainVsDecode(benchmark::State &state)
{
    fleetsim::Options o;
    o.vehicles = 2;
    o.sessionSeed = 1;
    fleetsim::Backend b(o);
    b.init();
    const std::string s = std::string(
            fleetsim::tagValue(b.process("\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</"
                                         "LOGIN>\r\n\t<HASLO>demo</HASLO>")
                                       .body,
                               "IDSESJI")
                    .value_or(""));
    const auto tiles = viewTiles(21.0122, 52.2297, 13);
    // One request asks for the whole view, with a KF entry of column;row;zoom for each tile, such
    // as 4570;2695;13.
    std::string request = "<ROZKAZ>GetTiledMC2ALL</ROZKAZ>\r\n<IDSESJI>" + s + "</IDSESJI>\r\n";
    for (const auto &k : tiles)
        request += "<KF>" + std::to_string(k.column) + ";" + std::to_string(k.row) + ";"
                   + std::to_string(k.zoom) + "</KF>\r\n";
    b.process(request); // into the stand-in's cache
    // Fetched once before the loop, so the baseline below is decoding alone.
    std::vector<std::string> gifs;
    for (const auto &k : tiles)
        gifs.push_back(b.map().tile(k));
    QTemporaryDir dir;
    double served = 0, decode = 0;
    int round = 0;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        const std::string stream = b.process(request).body;
        // the client's loader: the stream split into tile files, then read back and decoded
        TSiatkaKafelkow grid{};
        // The grid is filled in the same order as the KF entries of the request; slots past the
        // last tile keep their initial value.
        for (std::size_t i = 0; i < tiles.size(); ++i)
            grid[i] = {tiles[i].column, tiles[i].row, tiles[i].zoom, 1};
        // A new folder each round (r0, r1 and so on) keeps files of an earlier round from being
        // read in place of this one's.
        const QString folder = dir.path() + QStringLiteral("/r%1/").arg(round++);
        if (RozdzielStrumienKafelkow(QByteArray::fromStdString(stream), grid, folder)
            != static_cast<int>(tiles.size()))
            state.SkipWithError("the stream did not give every tile");
        std::vector<std::string> files;
        for (const auto &k : tiles) {
            // The path has to match what the split has just written: zoom padded to two digits,
            // column and row to seven, as in 13_0004570_0002695.gif.
            QFile f(PomoceEV::NazwaPlikuPozycjiW(folder, k.zoom, k.column, k.row)
                    + QStringLiteral("%1_%2_%3.gif")
                              .arg(k.zoom, 2, 10, QLatin1Char('0'))
                              .arg(k.column, 7, 10, QLatin1Char('0'))
                              .arg(k.row, 7, 10, QLatin1Char('0')));
            f.open(QIODevice::ReadOnly);
            const QByteArray read = f.readAll();
            files.emplace_back(read.constData(), static_cast<std::size_t>(read.size()));
        }
        // This decode belongs to the served time, so both sides contain one decode of the view.
        // The ratio is therefore about 1 plus the cost of serving, splitting, writing and reading:
        // if those take as long as the decode, it is 2.
        benchmark::DoNotOptimize(decodeAll(files));
        const auto t1 = clock_type::now();
        benchmark::DoNotOptimize(decodeAll(gifs));
        const auto t2 = clock_type::now();
        served += seconds(t0, t1);
        decode += seconds(t1, t2);
    }
    state.counters["tiles"] = static_cast<double>(tiles.size());
    state.counters["served+split+write+decode ms"]
            = served / static_cast<double>(state.iterations()) * 1e3;
    state.counters["decode ms"] = decode / static_cast<double>(state.iterations()) * 1e3;
    state.counters["served/decode (target < 3)"] = decode > 0 ? served / decode : 0;
}
BENCHMARK(BM_MapTilesServedAgainVsDecode)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
