// The main map window used by hand: a drag frame (the bare copy shifted into a 1920 x 1080 map
// box, the uncovered strips white) against a plain copy of the same size; the redraw when tiles
// arrive (the view's tiles from disk, the bare copy taken and a day's track drawn over it)
// against drawing the tiles alone. Both as ratios timed in the same run.
#include "Application.h"
#include "CpuRatio.h"

#include "core/RoboczeGeometria.h"
#include "fleetsim/MapService.h"
#include "maps/MapaWektorowa.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Two benchmarks hand velmo::bench::ratio a timed part and a baseline that work on the same
// prepared objects. The drag case needs no events: a filled bitmap serves as the map and the timed
// part runs Im1Paint alone. The tile case sets the tile source, writes the view's tiles to a
// temporary folder, prepares a synthetic track and draws once, all before timing. The map, data
// and drawing objects refer to one another, so they live in the benchmark function for the whole
// run.
constexpr double kMinuta = 1.0 / 1440;

// Latitude must be stored before longitude is converted, because both conversions write to the
// same dd and fr. The speed has to fit in 8 bits; the caller passes 30 to 89.
TRekZdarzenieStare rekord(double czas, double szer, double dl, int predkosc, int kurs)
{
    TRekZdarzenieStare r;
    r.UstawCzas(czas);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(szer, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(dl, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawKurs(std::int16_t(kurs));
    r.UstawWejscia(1);
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    return r;
}

void BM_KlatkaPrzeciagania(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    TOMXGlowneMapaDane d;
    TOMXGlowneMapaRysowanie rys(d);
    QImage bitmapa(1920, 1080, QImage::Format_RGB32);
    bitmapa.fill(QColor(240, 236, 220));
    TOMapaWektorowa mapa;
    mapa.UstawBitmape(&bitmapa);
    // copy() gives the bare picture its own pixels, separate from bitmapa, whose address the map
    // holds.
    rys.GolaMapa() = bitmapa.copy();
    TOMXGlowneMapaInterakcja in(d, rys, mapa);
    in.Przeciaganie = true;
    // Non-zero on both axes, so a frame leaves a 37 px and a 21 px strip uncovered.
    in.PrzesuniecieMapy = QPoint(37, -21);
    QImage ekran(1920, 1080, QImage::Format_RGB32);
    velmo::bench::ratio(
            state,
            [&] {
                // Each side opens its own painter on every pass, so that cost is in both times.
                QPainter p(&ekran);
                in.Im1Paint(p, ekran.width(), ekran.height());
            },
            [&] {
                QPainter p(&ekran);
                p.drawImage(0, 0, rys.GolaMapa());
            });
}
BENCHMARK(BM_KlatkaPrzeciagania)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_KafleNadeszly(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    fleetsim::MapOptions o;
    auto serwer = fleetsim::makeMapService(o);
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = true;
    z.przegladarka = false;
    velmo::mapy::ustawZrodlo(z);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/cacheT/");
    QImage bitmapa(1920, 1080, QImage::Format_RGB32);
    TOMapaWektorowa mapa;
    mapa.UstawBitmape(&bitmapa);
    mapa.UstawFolderKafli(folder);
    const double szer = 52.2297, dl = 21.0122;
    const int poziom = 9;
    mapa.UstawWidok(szer, dl, poziom);
    for (const auto &k : mapa.Siatka()) {
        if (k.stan == 0)
            continue;
        const QByteArray gif = QByteArray::fromStdString(serwer->tile({k.x, k.y, k.zoom}));
        // The path groups tiles by hundreds: zoom 9, x 250, y 170 gives
        // 09_00002_00001/09_0000250_0000170.gif. Both %1 places take the zoom from the first
        // arg().
        const QString plik = folder
                             + QStringLiteral("%1_%2_%3/%1_%4_%5.gif")
                                       .arg(k.zoom, 2, 10, QLatin1Char('0'))
                                       .arg(k.x / 100, 5, 10, QLatin1Char('0'))
                                       .arg(k.y / 100, 5, 10, QLatin1Char('0'))
                                       .arg(k.x, 7, 10, QLatin1Char('0'))
                                       .arg(k.y, 7, 10, QLatin1Char('0'));
        QDir().mkpath(QFileInfo(plik).path());
        QFile f(plik);
        // A short write also ends the run, since a truncated tile would change what is timed.
        if (!f.open(QIODevice::WriteOnly) || f.write(gif) != gif.size()) {
            state.SkipWithError("tile not written");
            return;
        }
    }
    // a day's drive around the view's centre, a position every 30 s
    TOMXGlowneMapaDane d;
    double s = szer - 0.2, l = dl - 0.5;
    // The positions run from 06:00 to 17:39:30, inside the Od to Do day set below. The course
    // changes every 90 positions: at i = 630 it is 7 * 53 = 371, wrapped to 11 degrees.
    for (int i = 0; i < 1400; ++i) {
        const int kurs = (i / 90 * 53) % 360;
        s += 0.0004 * std::cos(kurs * M_PI / 180);
        l += 0.0006 * std::sin(kurs * M_PI / 180);
        d.Czytnik.Zdarzenia.push_back(rekord(46083.25 + i * 0.5 * kMinuta, s, l, 30 + i % 60, kurs));
    }
    d.Od = 46083;
    d.Do = 46084;
    d.PrzygotujDane();
    TOMXGlowneMapaRysowanie rys(d);
    rys.RejestrujOperacje = false;
    // The lambda holds the map by reference, so mapa must outlive rys; the track's pixels then
    // come from the same view as the tiles.
    rys.naPiksel = [&](double a, double b) { return mapa.PunktNaPiksel(a, b); };
    rys.SrodekSzer = szer;
    rys.SrodekDl = dl;
    rys.Poziom = poziom;
    // Drawn once untimed, so that work done only on a first draw stays out of the ratio.
    rys.RysujMape(mapa, true, nullptr, poziom);
    velmo::bench::ratio(
            state,
            [&] {
                // a batch arrived: the tiles again from disk, the bare copy, the track over it
                rys.OczekujaceKafelki = 1;
                rys.RysujMape(mapa, false, nullptr, poziom);
            },
            [&] { benchmark::DoNotOptimize(mapa.RysujPobraneKafelki()); });
    state.counters["track_points"] = double(d.ListaPunktowTrasy.size());
    // The source was set by a free function and not on this map, so it is cleared here for
    // whatever runs next.
    velmo::mapy::ustawZrodlo(std::nullopt);
}
BENCHMARK(BM_KafleNadeszly)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
