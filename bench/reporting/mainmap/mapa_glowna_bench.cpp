// The main map window with a vehicle-month of 90,000 positions: preparing the lists (standby merge,
// gaps, track points, rows and the eight series' values) against one plain pass over the records;
// composing the picture with the month's track and 12 parallel routes against drawing the track
// points as a plain polyline; the same with 10,000 parallel-view vehicles of a short route each
// against drawing their points alone; the three charts of that month repainted against drawing
// their decimated polylines.
#include "Application.h"
#include "CpuRatio.h"

#include "core/RoboczeGeometria.h"
#include "events/PomoceEVZdarzenieStare.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "shell/ui/ChartPanel.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QAreaSeries>
#include <QValueAxis>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kMinuta = 1.0 / 1440;

TRekZdarzenieStare rekord(double czas, double szer, double dl, int predkosc, int kurs, bool zaplon,
                          int stan, double paliwo)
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
    r.UstawWejscia(zaplon ? 1 : 0);
    r.UstawStan2(std::uint8_t(stan));
    r.UstawStanJazdy(1);
    r.UstawPaliwoBDZ(paliwo);
    r.UstawOBR(zaplon ? 1500 : 0);
    return r;
}

// A month of a vehicle that drives 50 minutes and stands 20, reporting every 30 s, with standby
// reports while it stands at night and a refuel every few days.
const std::vector<TRekZdarzenieStare> &miesiac()
{
    static const std::vector<TRekZdarzenieStare> m = [] {
        std::vector<TRekZdarzenieStare> z;
        z.reserve(90000);
        double szer = 52.0, dl = 19.0, paliwo = 400;
        const double start = 46083;
        for (int i = 0; i < 90000; ++i) {
            const double t = start + i * 0.5 * kMinuta;
            const int faza = i % 140; // 70 minutes
            const bool jazda = faza < 100;
            const int kurs = (i / 700 * 37) % 360;
            if (jazda) {
                szer += 0.0002 * std::cos(kurs * M_PI / 180);
                dl += 0.0003 * std::sin(kurs * M_PI / 180);
                paliwo -= 0.02;
            }
            const bool tank = faza == 110 && (i / 140) % 60 == 0;
            if (tank)
                paliwo += 300;
            const int stan = !jazda && (i / 140) % 10 == 9 ? 2 : 1;
            z.push_back(rekord(t, szer, dl, jazda ? 40 + faza % 50 : 0, kurs, jazda, stan, paliwo));
            z.back().UstawSP1(tank ? 1 : 0);
        }
        return z;
    }();
    return m;
}

void BM_PrzygotowanieMiesiaca(benchmark::State &state)
{
    const auto &m = miesiac();
    TOMXGlowneMapaDane d;
    d.Od = m.front().Czas();
    d.Do = m.back().Czas();
    d.Opcje.TrybOkresu = 0;
    double suma = 0;
    velmo::bench::ratio(
            state,
            [&] {
                d.Czytnik.Zdarzenia = m;
                d.PrzygotujDane();
                for (int s = 1; s <= 8; ++s) {
                    if (s == 3) {
                        const std::vector<double> p = d.PaliwoSerii();
                        suma += p.back();
                        continue;
                    }
                    for (std::size_t r = 0; r < d.ListaWierszy.size(); ++r)
                        suma += d.WartoscSerii(s, r);
                }
                benchmark::DoNotOptimize(suma);
            },
            [&] {
                // the plain pass: the records copied and each one's distance from the one before
                std::vector<TRekZdarzenieStare> kopia = m;
                std::int64_t metry = 0;
                for (std::size_t i = 1; i < kopia.size(); ++i)
                    metry += PomoceEV::OdlegloscZdarzen(kopia[i - 1], kopia[i]);
                benchmark::DoNotOptimize(metry);
            });
    state.counters["positions"] = double(d.ListaPozycji.size());
    state.counters["track_points"] = double(d.ListaPunktowTrasy.size());
}
BENCHMARK(BM_PrzygotowanieMiesiaca)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Widok
{
    QPoint operator()(double dl, double szer) const
    {
        return QPoint(int(std::lround((dl - 18.5) * 500)), int(std::lround((53.5 - szer) * 800)));
    }
};

void przygotujTrase(TOMXGlowneMapaDane &d)
{
    d.Czytnik.Zdarzenia = miesiac();
    d.Od = d.Czytnik.Zdarzenia.front().Czas();
    d.Do = d.Czytnik.Zdarzenia.back().Czas();
    d.PrzygotujDane();
}

void BM_KompozycjaTrasyIRownoleglych(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    TOMXGlowneMapaDane d;
    przygotujTrase(d);
    const int rownolegle = int(state.range(0)), dlugosc = int(state.range(1));
    for (int v = 0; v < rownolegle; ++v) {
        TRekPojazdWielu p;
        p.IdPojazdu = 1000 + v;
        p.Kolor = velmo::kolorRGB(40 + v % 200, 90, 160);
        const std::size_t od = std::size_t(v * 977) % (miesiac().size() - std::size_t(dlugosc));
        p.Zdarzenia.assign(miesiac().begin() + std::ptrdiff_t(od),
                           miesiac().begin() + std::ptrdiff_t(od) + dlugosc);
        d.WielePojazdow.push_back(std::move(p));
    }
    TOMXGlowneMapaRysowanie rys(d);
    rys.RejestrujOperacje = false;
    const Widok widok;
    rys.naPiksel = widok;
    QImage obraz(1600, 1000, QImage::Format_RGB32);
    velmo::bench::ratio(
            state,
            [&] {
                obraz.fill(Qt::white);
                rys.RysujTrase(obraz);
            },
            [&] {
                // the baseline: the main track's points and the parallel routes' events as plain
                // polylines, their pixels computed the same way
                obraz.fill(Qt::white);
                QPainter p(&obraz);
                p.setPen(QPen(Qt::blue, 2));
                QPolygon linia;
                linia.reserve(int(d.ListaPunktowTrasy.size()));
                for (const TRekPunktTrasy &t : d.ListaPunktowTrasy)
                    linia << widok(d.Dlugosc(t.PierwszeZdarzenie), d.Szerokosc(t.PierwszeZdarzenie));
                p.drawPolyline(linia);
                for (const TRekPojazdWielu &v : d.WielePojazdow) {
                    QPolygon l;
                    for (const TRekZdarzenieStare &z : v.Zdarzenia)
                        l << widok(Robocze::DDMMNaStopnie(z.DlugoscDDMM(), z.DlugoscUlamek()),
                                   Robocze::DDMMNaStopnie(z.SzerokoscDDMM(), z.SzerokoscUlamek()));
                    p.drawPolyline(l);
                }
            });
    state.counters["track_points"] = double(d.ListaPunktowTrasy.size());
}
BENCHMARK(BM_KompozycjaTrasyIRownoleglych)
        ->Args({12, 7500})
        ->Args({10000, 8})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);

// The three charts of a month in "Zd" mode (90,000 rows a series) repainted after a scroll,
// against drawing the same series' decimated points as polylines with a plain painter.
void BM_WykresyMiesiaca(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    TOMXGlowneMapa okno;
    okno.resize(1400, 900);
    okno.show();
    QCoreApplication::processEvents();
    TOMXGlowneMapaDane &d = okno.Dane();
    d.Opcje.TrybOkresu = 0;
    d.Czytnik.Zdarzenia = miesiac();
    d.Od = d.Czytnik.Zdarzenia.front().Czas();
    d.Do = d.Czytnik.Zdarzenia.back().Czas();
    d.PrzygotujDane();
    okno.PokazDane();
    QCoreApplication::processEvents();
    std::vector<QImage> obrazy;
    for (int i = 0; i < 3; ++i)
        obrazy.emplace_back(okno.Wykres(i)->Wykres->size(), QImage::Format_ARGB32_Premultiplied);
    const double n = double(d.ListaWierszy.size());
    int krok = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // a scroll by one row: every series works out its drawn points again
                ++krok;
                for (int i = 0; i < 3; ++i) {
                    TVelmoChart *w = okno.Wykres(i)->Wykres;
                    w->UstawZakres(krok % 2, n - (krok % 2));
                    obrazy[std::size_t(i)].fill(Qt::white);
                    {
                        // the first paint hands the series their drawn points, the scene lays
                        // them out, the second paint draws them
                        QPainter p(&obrazy[std::size_t(i)]);
                        w->render(&p);
                    }
                    QCoreApplication::processEvents();
                    QPainter p(&obrazy[std::size_t(i)]);
                    w->render(&p);
                }
            },
            [&] {
                for (int i = 0; i < 3; ++i) {
                    TVelmoChart *w = okno.Wykres(i)->Wykres;
                    QImage &obraz = obrazy[std::size_t(i)];
                    obraz.fill(Qt::white);
                    QPainter p(&obraz);
                    const QRectF pole = w->chart()->plotArea();
                    const double min = w->ZakresOsiOd(), max = w->ZakresOsiDo();
                    const double ymin = w->OsLewa()->min(), ymax = w->OsLewa()->max();
                    for (QAbstractSeries *s : w->chart()->series()) {
                        const TSeriaWykresu *t = qobject_cast<TSeriaWykresu *>(s);
                        if (!t)
                            if (auto *a = qobject_cast<QAreaSeries *>(s))
                                t = qobject_cast<TSeriaWykresu *>(a->upperSeries());
                        if (!t || !s->isVisible())
                            continue;
                        const QList<QPointF> punkty = ChartPanel::PunktyDoRysowania(
                                t->Dane(), true, min, max, int(pole.width()));
                        QPolygonF linia;
                        linia.reserve(punkty.size());
                        for (const QPointF &q : punkty)
                            linia << QPointF(pole.left() + (q.x() - min) / (max - min) * pole.width(),
                                             pole.bottom() - (q.y() - ymin) / (ymax - ymin) * pole.height());
                        p.setPen(QPen(Qt::blue, 2));
                        p.drawPolyline(linia);
                    }
                }
            });
    state.counters["rows"] = n;
}
BENCHMARK(BM_WykresyMiesiaca)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
