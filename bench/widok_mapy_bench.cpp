// The tiled map view: the tiles of a 1920 x 1080 view drawn from the tile folder (half of them in
// their blocks' packs, half as loose files) against decoding the same GIF pictures alone, side by
// side in one run. The pictures are the map server stand-in's.
#include "fleetsim/MapService.h"
#include "maps/MapaWektorowa.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// Four bytes, lowest first, whatever the host's byte order: 80008 (0x13888) becomes 88 38 01 00.
// The cast to unsigned makes the shifts well defined for negative values.
QByteArray le32(std::int32_t v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return b;
}

// The folder of a block of 100 by 100 tiles: zoom 11, x 1143, y 674 gives "11_00011_00006/" under
// the root. The root must end with a slash, and so does the result.
QString blockOf(const QString &root, int z, int x, int y)
{
    return root
           + QStringLiteral("%1_%2_%3/")
                     .arg(z, 2, 10, QLatin1Char('0'))
                     .arg(x / 100, 5, 10, QLatin1Char('0'))
                     .arg(y / 100, 5, 10, QLatin1Char('0'));
}

// Creates the folders on the way. A failed or short write ends the program, since the view would
// otherwise be measured over incomplete tiles.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

void BM_TiledViewFromDiskVsDecode(benchmark::State &state)
{
    // the stand-in's renderer first: it makes the application object the engine's drawing needs
    fleetsim::MapOptions o;
    auto map = fleetsim::makeMapService(o);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/cacheT/");
    // Declared before `m`, which is given its address, so it is destroyed after it.
    QImage bitmap(1920, 1080, QImage::Format_RGB32);
    TOMapaWektorowa m;
    m.UstawBitmape(&bitmap);
    m.UstawFolderKafli(root);
    const double lat = 52.2297, lon = 21.0122;
    const int level = 11;
    m.UstawWidok(lat, lon, level); // the grid of the view over an empty folder
    std::vector<QByteArray> gifs;
    // per block: the pack's index and data
    std::map<QString, std::pair<QByteArray, QByteArray>> packs;
    int i = 0;
    for (const auto &t : m.Siatka()) {
        if (t.stan == 0)
            continue;
        const QByteArray gif = QByteArray::fromStdString(map->tile({t.x, t.y, t.zoom}));
        gifs.push_back(gif);
        const QString block = blockOf(root, t.zoom, t.x, t.y);
        // The counter moves only for tiles that are used, so the halves stay even within one tile:
        // even ones go to a pack, odd ones to loose files.
        if (i++ % 2 == 0) {
            auto &[idx, data] = packs[block];
            // Room for 10,000 entries of 8 bytes, offset then length, and 8 more bytes that stay
            // zero. Entries of tiles not in the pack stay zero too.
            if (idx.isEmpty())
                idx = QByteArray(80008, '\0');
            // The tile's place within its block: x 1143, y 674 gives 43 * 100 + 74 = 4374, so its
            // entry starts at byte 34992. The highest is 9999.
            const int n = (t.x % 100) * 100 + t.y % 100;
            // The offset is the size of the data so far, so it must be stored before the picture
            // is appended.
            idx.replace(n * 8, 4, le32(static_cast<std::int32_t>(data.size())));
            idx.replace(n * 8 + 4, 4, le32(static_cast<std::int32_t>(gif.size())));
            data += gif;
        } else {
            // A loose file carries the full tile numbers, not those within the block, as in
            // "11_0001143_0000674.gif".
            writeFile(block
                              + QStringLiteral("%1_%2_%3.gif")
                                        .arg(t.zoom, 2, 10, QLatin1Char('0'))
                                        .arg(t.x, 7, 10, QLatin1Char('0'))
                                        .arg(t.y, 7, 10, QLatin1Char('0')),
                      gif);
        }
    }
    // Written only now, when each block's index and data are complete.
    for (const auto &[block, p] : packs) {
        writeFile(block + QStringLiteral("maps.mdx"), p.first);
        writeFile(block + QStringLiteral("maps.mdc"), p.second);
    }
    double view = 0, decode = 0;
    for (auto _ : state) {
        const auto t0 = clock_type::now();
        if (m.UstawWidok(lat, lon, level) != 0)
            state.SkipWithError("a tile of the view was not found");
        const auto t1 = clock_type::now();
        // Summing the widths gives the decoded pictures a use, so that the decoding can't be
        // dropped as dead code.
        std::size_t px = 0;
        for (const QByteArray &g : gifs)
            px += static_cast<std::size_t>(QImage::fromData(g, "GIF").width());
        benchmark::DoNotOptimize(px);
        const auto t2 = clock_type::now();
        view += std::chrono::duration<double>(t1 - t0).count();
        decode += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["tiles"] = static_cast<double>(gifs.size());
    state.counters["view ms"] = view / static_cast<double>(state.iterations()) * 1e3;
    state.counters["decode ms"] = decode / static_cast<double>(state.iterations()) * 1e3;
    state.counters["view/decode (target < 2)"] = decode > 0 ? view / decode : 0;
}
BENCHMARK(BM_TiledViewFromDiskVsDecode)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
