// Reverse geocoding from the local address store against its floor: reading the same positions'
// 16-byte cells with plain positioned reads (pread on a file held open). The package is one that
// fleetsim writes for a box around Warszawa and Łódź; the positions lie on its roads and streets.
#include "maps/CacheGeo.h"

#include "CpuRatio.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/Roads.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kW = 19.2, kS = 51.6, kE = 21.3, kN = 52.4;

struct Package
{
    QTemporaryDir dir;
    std::vector<std::pair<double, double>> positions; // lon, lat
    Package()
    {
        std::string error;
        fleetsim::writeAddressPackage(dir.path().toStdString(), {kW, kS, kE, kN}, nullptr, &error);
        // positions along the network inside the box, then spread evenly between them
        const auto &net = fleetsim::RoadNetwork::instance();
        for (const auto &e : net.edges())
            for (double s = 0; s < e.length() && positions.size() < 100000; s += 37) {
                const fleetsim::GeoPoint p = e.at(s);
                if (p.lon > kW && p.lon < kE && p.lat > kS && p.lat < kN)
                    positions.emplace_back(p.lon, p.lat);
            }
        for (std::size_t i = 0; positions.size() < 100000; ++i)
            positions.emplace_back(kW + std::fmod(i * 0.000731, kE - kW), kS + std::fmod(i * 0.000377, kN - kS));
    }
};

Package &package()
{
    static Package p;
    return p;
}

// Plain positioned reads of the same positions' 16-byte cells: the floor of any lookup.
struct CellReader
{
    std::string folder;
    std::map<std::pair<int, int>, int> fds;
    explicit CellReader(const QString &dir)
        : folder(dir.toStdString() + "/")
    {}
    ~CellReader()
    {
        for (auto &[k, fd] : fds)
            if (fd >= 0)
                ::close(fd);
    }
    void read(double lon, double lat)
    {
        const int x = (int(std::nearbyint(lon * 10000)) + 106347) / 60;
        const int y = (int(std::nearbyint(lat * 10000)) - 318893) / 30;
        const std::pair key(x / 1000 + 1, y / 1000 + 1);
        auto it = fds.find(key);
        if (it == fds.end())
            it = fds.emplace(key, ::open((folder + "bingeo_" + std::to_string(key.first) + "_"
                                          + std::to_string(key.second) + ".bin")
                                                 .c_str(),
                                         O_RDONLY))
                         .first;
        char cell[16];
        benchmark::DoNotOptimize(
                ::pread(it->second, cell, 16, off_t((x % 1000) + 1000 * (y % 1000)) * 16));
        benchmark::DoNotOptimize(cell);
    }
};

// Target: the addresses of 100,000 positions within 3x of reading their cells.
void BM_ReverseGeocode100kVsCellReads(benchmark::State &state)
{
    Package &p = package();
    TOCacheGeo store(p.dir.path());
    CellReader cells(p.dir.path());
    velmo::bench::ratio(
            state,
            [&] {
                for (const auto &[lon, lat] : p.positions)
                    benchmark::DoNotOptimize(store.AdresZWspolrzednych(lon, lat));
            },
            [&] {
                for (const auto &[lon, lat] : p.positions)
                    cells.read(lon, lat);
            });
    state.SetItemsProcessed(state.iterations() * std::int64_t(p.positions.size()));
}
BENCHMARK(BM_ReverseGeocode100kVsCellReads)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
