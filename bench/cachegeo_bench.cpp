// Reverse geocoding from the local address store against its floor: reading the same positions'
// 16-byte cells with plain positioned reads (pread on a file held open). The package is one that
// fleetsim writes for a box around Warszawa and Łódź; the positions lie on its roads and streets.
#include "maps/CacheGeo.h"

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

void BM_ReverseGeocode100k(benchmark::State &state)
{
    Package &p = package();
    TOCacheGeo store(p.dir.path());
    for (auto _ : state)
        for (const auto &[lon, lat] : p.positions)
            benchmark::DoNotOptimize(store.AdresZWspolrzednych(lon, lat));
    state.SetItemsProcessed(state.iterations() * std::int64_t(p.positions.size()));
}
BENCHMARK(BM_ReverseGeocode100k)->Unit(benchmark::kMillisecond);

void BM_CellPread100kBaseline(benchmark::State &state)
{
    Package &p = package();
    const std::string folder = p.dir.path().toStdString() + "/";
    std::map<std::pair<int, int>, int> fds;
    for (auto _ : state)
        for (const auto &[lon, lat] : p.positions) {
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
    for (auto &[k, fd] : fds)
        if (fd >= 0)
            ::close(fd);
    state.SetItemsProcessed(state.iterations() * std::int64_t(p.positions.size()));
}
BENCHMARK(BM_CellPread100kBaseline)->Unit(benchmark::kMillisecond);

} // namespace
