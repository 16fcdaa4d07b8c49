// The route editor's map overlays: a 100-point route with intermediate points, the selected
// point's label and a 20,000-vertex road route blended over a 1920 x 1080 map, against drawing
// that road route's polyline alone with the same pen into a bitmap of the same size. Both are
// timed side by side in the same iterations.
#include "Application.h"
#include "CpuRatio.h"
#include "maps/MapaWektorowa.h"
#include "planning/Zlec24_EdTrasa.h"
#include "planning/Zlec24_EdTrasaMapa.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

void BM_Zlec24EdTrasaWarstwyRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toUtf8());
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = true;
    z.przegladarka = false;
    velmo::mapy::ustawZrodlo(z);

    TRekBXML_Zlec24_Trasa trasa;
    TZlec24EdTrasaLogika logika(trasa);
    TZlec24EdTrasaMapa mapa(logika);
    mapa.UstawRozmiar(1920, 1080);
    mapa.SrodekSzer = 52.0;
    mapa.SrodekDl = 19.0;
    mapa.Poziom = 9;
    mapa.PokazObszary = false;
    mapa.PobierzMapeWidoku();

    // the view's extent, for points spread over all of it
    const double dl0 = mapa.Silnik().XNaDlugosc(40), dl1 = mapa.Silnik().XNaDlugosc(1880);
    const double sz0 = mapa.Silnik().YNaSzerokosc(1040), sz1 = mapa.Silnik().YNaSzerokosc(40);
    for (int i = 0; i < 100; ++i) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QStringLiteral("Punkt %1").arg(i + 1);
        const double t = i / 99.0;
        p.SrodekDl = dl0 + (dl1 - dl0) * t;
        p.SrodekSz = sz0 + (sz1 - sz0) * (0.5 + 0.45 * std::sin(t * 12));
        p.D_PB = 0.3 + t * 0.4;
        p.D_PC = p.D_PB + 0.01;
        p.I_PE = 12;
        p.S_PF = QStringLiteral("rampa");
        trasa.Punkty.push_back(p);
    }
    for (int i = 1; i < 100; i += 10)
        for (int k = 0; k < 3; ++k)
            logika.DodajPosredni(i, trasa.Punkty[std::size_t(i)].SrodekDl + 0.01 * k,
                                 trasa.Punkty[std::size_t(i)].SrodekSz + 0.01);
    mapa.Wybrany = 50;
    for (int i = 0; i < 20000; ++i) {
        const double t = i / 19999.0;
        logika.TrasaDrogowa.push_back(
                {dl0 + (dl1 - dl0) * t,
                 sz0 + (sz1 - sz0) * (0.5 + 0.45 * std::sin(t * 12) + 0.02 * std::sin(t * 900))});
    }

    QImage alone(1920, 1080, QImage::Format_RGB32);
    velmo::bench::ratio(
            state, [&] { mapa.RysujWarstwy(); },
            [&] {
                alone.fill(Qt::white);
                QPolygon linia;
                linia.reserve(qsizetype(logika.TrasaDrogowa.size()));
                for (const TPunktTrasy &p : logika.TrasaDrogowa)
                    linia << mapa.NaPiksel(p.Dlugosc, p.Szerokosc);
                QPainter p(&alone);
                p.setPen(QPen(QColor(255, 0, 0), 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(linia);
            });
    benchmark::DoNotOptimize(mapa.Rysunek.constBits());
    velmo::mapy::ustawZrodlo(std::nullopt);
}

} // namespace

BENCHMARK(BM_Zlec24EdTrasaWarstwyRatio)->Unit(benchmark::kMillisecond)->Iterations(10);
