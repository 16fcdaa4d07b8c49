// The route plan map's overlay: 1,000 checkpoints of as many areas spread over a 1920 x 1080 map,
// each a red circle with its label box and text, against drawing their circles alone into an
// image of the same size (both with the copy of the base image). Both are timed side by side in
// the same iterations; the first iteration draws the labels, the others redraw them from the
// overlay's label buffer, as every pan, zoom and tick of the window does.
#include "Application.h"
#include "CpuRatio.h"
#include "maps/MapaWektorowa.h"
#include "planning/PlanyTras_DefLogika.h"
#include "planning/PlanyTras_DefTrasaMapaLogika.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

void BM_PlanyTrasMapaNakladkaRatio(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toUtf8());
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = true;
    z.przegladarka = false;
    velmo::mapy::ustawZrodlo(z);

    TPlanyTras_DefLogika edytor(dir.path() + QLatin1Char('/'));
    TPlanyTras_DefTrasaMapaLogika mapa(edytor);
    mapa.UstawRozmiar(1920, 1080);
    mapa.SrodekSzer = 52.0;
    mapa.SrodekDl = 19.0;
    mapa.PoziomSkali = 9;
    mapa.OdswiezMape();

    const double dl0 = mapa.Silnik().XNaDlugosc(60), dl1 = mapa.Silnik().XNaDlugosc(1860);
    const double sz0 = mapa.Silnik().YNaSzerokosc(1040), sz1 = mapa.Silnik().YNaSzerokosc(40);
    for (int i = 0; i < 1000; ++i) {
        TRekCheckpointEdycji e;
        e.Checkpoint.I_O = 5000 + i;
        e.Checkpoint.I_P = 300 + i;
        e.Checkpoint.I_K = 310 + i;
        e.NazwaObszaru = QStringLiteral("Obszar klienta %1").arg(i + 1);
        const double t = i / 999.0;
        e.SrodekDl = dl0 + (dl1 - dl0) * std::fmod(t * 37, 1.0);
        e.SrodekSz = sz0 + (sz1 - sz0) * t;
        edytor.Checkpointy.push_back(e);
    }
    mapa.Wybrany = 500;

    QImage alone(1920, 1080, QImage::Format_RGB32);
    velmo::bench::ratio(
            state, [&] { mapa.RysujNakladke(); },
            [&] {
                alone = mapa.Tlo.copy();
                QPainter p(&alone);
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(QColor(255, 0, 0));
                for (const TRekCheckpointEdycji &e : edytor.Checkpointy)
                    p.drawEllipse(mapa.Silnik().PunktNaPiksel(e.SrodekDl, e.SrodekSz), 5, 5);
            });
    benchmark::DoNotOptimize(mapa.Rysunek.constBits());
    benchmark::DoNotOptimize(alone.constBits());
    velmo::mapy::ustawZrodlo(std::nullopt);
}

} // namespace

BENCHMARK(BM_PlanyTrasMapaNakladkaRatio)->Unit(benchmark::kMillisecond)->Iterations(20);
