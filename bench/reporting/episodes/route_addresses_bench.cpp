// The route addresses of a vehicle-month from the local address store against the store's own
// lookups of the points the thinning keeps; the outside map program's preparation of 100,000
// positions against one plain pass over them.
#include "maps/CacheGeo.h"
#include "maps/ObslugaMTPlusCOM.h"
#include "maps/ObslugaMapyWekt.h"
#include "reporting/episodes/ObslJazdaPostoj.h"

#include "CpuRatio.h"
#include "fleetsim/AddressPackage.h"
#include "fleetsim/Roads.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

constexpr double kW = 19.2, kS = 51.6, kE = 21.3, kN = 52.4;

std::int16_t ddmm(double deg) { return std::int16_t(int(deg) * 100 + int((deg - int(deg)) * 60)); }
std::int16_t ulamek(double deg)
{
    const double min = (deg - int(deg)) * 60;
    return std::int16_t(std::lround((min - int(min)) * 10000) % 10000);
}

// A month of one vehicle: positions every 20 s along the network's edges inside the box, with a
// stop of 40 positions after every 400 driven ones.
std::vector<TRekZdarzenieStare> miesiac(std::size_t n)
{
    std::vector<TRekZdarzenieStare> out;
    const auto &net = fleetsim::RoadNetwork::instance();
    TDateTime t = 46000;
    std::size_t jazda = 0;
    while (out.size() < n)
        for (const auto &e : net.edges()) {
            fleetsim::GeoPoint prev = e.at(0);
            for (double s = 15; s < e.length() && out.size() < n; s += 250) {
                const fleetsim::GeoPoint p = e.at(s);
                if (p.lon <= kW || p.lon >= kE || p.lat <= kS || p.lat >= kN)
                    continue;
                const double kurs = std::fmod(std::atan2(p.lon - prev.lon, p.lat - prev.lat) * 180 / M_PI + 360, 360);
                prev = p;
                const bool postoj = jazda % 440 >= 400;
                ++jazda;
                TRekZdarzenieStare z;
                t += 20.0 / 86400;
                z.UstawCzas(t);
                z.UstawSzerokoscDDMM(ddmm(p.lat));
                z.UstawSzerokoscUlamek(ulamek(p.lat));
                z.UstawDlugoscDDMM(ddmm(p.lon));
                z.UstawDlugoscUlamek(ulamek(p.lon));
                z.UstawKurs(std::int16_t(kurs));
                z.UstawPredkosc(postoj ? 0 : 55);
                z.UstawWejscia(postoj ? 0 : (1 << 15) | 1); // the ignition: bit 0 of the older record
                out.push_back(std::move(z));
            }
            if (out.size() >= n)
                break;
        }
    return out;
}

struct Pakiet
{
    QTemporaryDir dir;
    Pakiet()
    {
        std::string error;
        fleetsim::writeAddressPackage(dir.path().toStdString(), {kW, kS, kE, kN}, nullptr, &error);
    }
};

void postojeZDetektora()
{
    velmo::ustawWyznaczaniePostojowMapy([](const std::vector<TRekZdarzenieStare> &p) {
        TOObslJazdaPostoj d;
        d.Pozycje = &p;
        d.WyznaczPostoje(3, 5, false);
        std::vector<bool> w(p.size());
        for (const TRekOdcinek &e : d.Epizody)
            for (int i = e.PierwszyIndeks; i <= e.OstatniIndeks && i < int(w.size()); ++i)
                w[std::size_t(i)] = true;
        return w;
    });
}

// Target: the route addresses of 90,000 positions within 2x of the store's lookups of the
// points the thinning keeps.
void BM_RouteAddresses_VehicleMonthVsStoreLookups(benchmark::State &state)
{
    static Pakiet pakiet;
    static const std::vector<TRekZdarzenieStare> pozycje = miesiac(90000);
    postojeZDetektora();
    TOCacheGeo store(pakiet.dir.path());
    std::vector<TDateTime> czasy;
    const std::vector<TOObslugaMapyWekt::TPunkt> zadania = TOObslugaMapyWekt::Przerzedz(pozycje, czasy);
    velmo::bench::ratio(
            state,
            [&] {
                TOObslugaMapyWekt o;
                o.CacheGeo = &store;
                std::vector<TRekWynikTrasy> w;
                o.DekodujAdresyTrasy(pozycje, w);
                benchmark::DoNotOptimize(w.data());
            },
            [&] {
                for (const TOObslugaMapyWekt::TPunkt &z : zadania)
                    benchmark::DoNotOptimize(store.AdresZWspolrzednych(z.Dlugosc, z.Szerokosc));
            });
    state.counters["kept"] = double(zadania.size());
    velmo::ustawWyznaczaniePostojowMapy({});
}
BENCHMARK(BM_RouteAddresses_VehicleMonthVsStoreLookups)->Unit(benchmark::kMillisecond)->MinTime(2);

// Target: preparing 100,000 positions for the outside program within 2x of one plain pass that
// reads the same fields of each position.
void BM_OutsideMapPreparation100kVsPlainPass(benchmark::State &state)
{
    static const std::vector<TRekZdarzenieStare> pozycje = miesiac(100000);
    velmo::ustawWyznaczaniePostojowMapy({});
    TOObslugaMTPlusCOM modul;
    struct Pole
    {
        double czas;
        std::int16_t w[4];
        int kurs, predkosc, wejscia;
    };
    std::vector<Pole> cel;
    velmo::bench::ratio(
            state,
            [&] { benchmark::DoNotOptimize(modul.PrzygotujPozycjeTrasy(7, pozycje, 0, 0).data()); },
            [&] {
                cel.clear();
                cel.reserve(pozycje.size());
                for (const TRekZdarzenieStare &z : pozycje)
                    cel.push_back({z.Czas(),
                                   {z.SzerokoscDDMM(), z.SzerokoscUlamek(), z.DlugoscDDMM(), z.DlugoscUlamek()},
                                   z.Kurs(),
                                   z.Predkosc(),
                                   z.Wejscia()});
                benchmark::DoNotOptimize(cel.data());
            });
}
BENCHMARK(BM_OutsideMapPreparation100kVsPlainPass)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
