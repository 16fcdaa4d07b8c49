// An order's routed path as the map page delivers it: a text of 50,000 vertices parsed, thinned
// into magnetic points and serialised into the route points file (stored in a memory store),
// against parsing the same text alone, side by side in one run.
#include "CpuRatio.h"

#include "orders/GeometriaTrasy.h"
#include "orders/NW_Zlecenia.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

constexpr int kWierzcholki = 50000;

// A road-like path from Warsaw towards Cracow: small steps with a slowly wandering heading and
// ten legs, written as the page writes it ("lat,lon,leg;...").
QString tekstTrasy()
{
    std::mt19937 los(7);
    std::normal_distribution<double> skret(0.0, 0.15);
    double lat = 52.23, lon = 21.01, kurs = 3.6;
    QString t;
    t.reserve(kWierzcholki * 26);
    for (int i = 0; i < kWierzcholki; ++i) {
        kurs += skret(los);
        lat += 0.0001 * std::cos(kurs);
        lon += 0.00015 * std::sin(kurs);
        if (i)
            t += u';';
        t += QString::number(lat, 'f', 6) + u',' + QString::number(lon, 'f', 6) + u','
             + QString::number(i * 10 / kWierzcholki);
    }
    return t;
}

class MagazynPamieci : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &, const QByteArray &, const QByteArray &dane,
               QByteArray &zapisana) override
    {
        ostatni = dane;
        zapisana = "1-1.dat";
        return 0;
    }
    int Pobierz(const QByteArray &, const QByteArray &, QByteArray &) override { return 404; }
    QByteArray ostatni;
};

void BM_TrasaZleceniaDoPunktow(benchmark::State &state)
{
    const QString tekst = tekstTrasy();
    TNW_Commision z;
    z.DayFolder = QStringLiteral("261229");
    z.VehicleId = 1;
    z.SetNumber(1);
    MagazynPamieci m;
    velmo::bench::ratio(
            state,
            [&] {
                const TWynikZlecenia w = z.SetRoute(tekst, 300, 240, false, m);
                benchmark::DoNotOptimize(w.ok);
                benchmark::DoNotOptimize(m.ostatni.size());
            },
            [&] {
                std::vector<GeometriaTrasy::TPunktTrasy> punkty;
                GeometriaTrasy::TekstNaPunktyZNumerem(tekst, punkty);
                benchmark::DoNotOptimize(punkty.data());
            });
    state.counters["route_points"] = double(z.RoutePoints.size());
}
BENCHMARK(BM_TrasaZleceniaDoPunktow)->Unit(benchmark::kMillisecond);

} // namespace
