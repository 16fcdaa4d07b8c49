// Areas on maps: drawing 5,000 polygon areas of 24 vertices with their shading against drawing
// their outlines alone, and 10,000 point tests against 5,000 areas through the index against
// 10,000 lookups of one bounding box each in the same index, side by side in one run.
#include "Application.h"
#include "CpuRatio.h"

#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "tables/BXML_Obszary.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace {

constexpr int kObszary = 5000;
constexpr int kWierzcholki = 24;
constexpr int kPunkty = 10000;

// A 1920 x 1080 view over 2 x 1.2 degrees and 24-vertex stars of 1 to 3 km across (30 to 90
// pixels), named, in four colours. The drawing's areas crowd that view; with `kraj` they lie over
// the whole country instead, as the customers' places of a national fleet do.
struct Scena
{
    explicit Scena(bool kraj = false);
    ~Scena() { velmo::mapy::ustawZrodlo(std::nullopt); }

    QTemporaryDir dir;
    QImage bitmapa{1920, 1080, QImage::Format_RGB32};
    TOMapaWektorowa mapa;
    std::shared_ptr<TOBXML_Obszary> tabela = std::make_shared<TOBXML_Obszary>();
    TOObsl_Obszary modul;
};

Scena::Scena(bool kraj)
{
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false;
    velmo::mapy::ustawZrodlo(z);
    bitmapa.fill(QColor(230, 226, 215));
    mapa.UstawBitmape(&bitmapa);
    mapa.ramka = {0, 0, 1920, 1080, 52.6, 20.0, 51.4, 22.0};
    std::mt19937 los(143);
    std::uniform_real_distribution<double> dl(kraj ? 14.2 : 20.0, kraj ? 24.1 : 22.0),
            szer(kraj ? 49.0 : 51.4, kraj ? 54.8 : 52.6), r(0.008, 0.025);
    for (int i = 1; i <= kObszary; ++i) {
        auto o = std::make_unique<TRekObszary>();
        o->ID = i;
        o->NZ = QStringLiteral("Obszar %1").arg(i);
        o->KL = velmo::kolorRGB(i % 4 == 0 ? 255 : 0, i % 4 == 1 ? 200 : 40, i % 4 == 2 ? 255 : 60);
        const double x = dl(los), y = szer(los), pr = r(los);
        for (int k = 0; k < kWierzcholki; ++k) {
            const double kat = 2 * M_PI * k / kWierzcholki;
            const double d = pr * (k % 2 ? 0.6 : 1.0);
            o->WW.push_back({std::int32_t(std::lround((x + d * std::cos(kat)) * 1e6)),
                             std::int32_t(std::lround((y + d * std::sin(kat) * 0.6) * 1e6))});
        }
        tabela->Dodaj(std::move(o));
    }
    tabela->Sortuj();
    modul.UstawTabele(tabela);
    velmo::mapy::obszaryZmienione();
    modul.WczytajObszary(false);
}

void BM_ObszaryCieniowanieVsObrysy(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    Scena s;
    // the outlines in pixels, converted as the drawing converts them
    std::vector<QPolygon> obrysy;
    for (const auto &o : s.modul.Obszary()) {
        QPolygon p;
        for (const velmo::MicroPoint &v : o->Wielokat)
            p << s.mapa.PunktMikrostopnieNaPiksel(v);
        obrysy.push_back(p);
    }
    velmo::bench::ratio(
            state,
            [&] {
                s.modul.RysujObszary(s.mapa, -1, true, true, false, false);
                benchmark::DoNotOptimize(s.bitmapa.constBits());
            },
            [&] {
                QPainter p(&s.bitmapa);
                p.setPen(Qt::black);
                for (const QPolygon &o : obrysy)
                    p.drawPolygon(o);
                p.end();
                benchmark::DoNotOptimize(s.bitmapa.constBits());
            });
}
BENCHMARK(BM_ObszaryCieniowanieVsObrysy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 0: the country, where most positions lie in no area; 1: the crowded view, where a point lies
// in the boxes of 1.4 areas on average and most tests go on to a polygon
void BM_ObszaryPunktyVsPudla(benchmark::State &state)
{
    const bool kraj = state.range(0) == 0;
    Scena s(kraj);
    std::mt19937 los(17);
    std::uniform_real_distribution<double> dl(kraj ? 14.2 : 20.0, kraj ? 24.1 : 22.0),
            szer(kraj ? 49.0 : 51.4, kraj ? 54.8 : 52.6);
    std::vector<std::pair<double, double>> punkty;
    for (int i = 0; i < kPunkty; ++i)
        punkty.emplace_back(dl(los), szer(los));
    velmo::mapy::IndeksObszarow indeks;
    indeks.Zbuduj(s.modul.Obszary());
    int trafienia = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TTrafienieObszaru w;
                for (const auto &[x, y] : punkty)
                    trafienia += s.modul.ObszarPunktu(x, y, w);
                benchmark::DoNotOptimize(trafienia);
            },
            [&] {
                // the cell of each point and the first box it lists, tested alone
                for (const auto &[x, y] : punkty) {
                    const auto *b = indeks.PierwszyWpis(x, y);
                    trafienia += b && b->zawiera(x, y);
                }
                benchmark::DoNotOptimize(trafienia);
            });
}
BENCHMARK(BM_ObszaryPunktyVsPudla)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
