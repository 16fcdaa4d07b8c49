// Corridors: drawing a 3,000-point corridor with its band and markers into a 1920 x 1080 map
// picture against drawing its polyline alone, thinning a 100,000-vertex route against computing
// its segments, and the web-map editor handling a route of 20,000 vertices from its page (parsing,
// magnetic thinning, storing the corridor) against parsing the route's text alone, side by side in
// one run.
#include "Application.h"
#include "CpuRatio.h"

#include "core/Oglowny.h"
#include "maps/KontenerNagrywajacy.h"
#include "maps/KorytarzeED.h"
#include "orders/GeometriaTrasy.h"
#include "reporting/editors/NW_EdycjaKorytarzy.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// A linear view of 1920 x 1080 pixels over 2 x 1.2 degrees: 960 pixels a degree across, 900 down.
QPoint piksel(const velmo::GeoPoint &g)
{
    return QPoint(int(std::lround((g.lon - 20.0) * 960)), int(std::lround((52.6 - g.lat) * 900)));
}

// A winding route of n points across the view (or `zakres` times as far).
std::vector<velmo::GeoPoint> kreta(int n, double zakres)
{
    std::vector<velmo::GeoPoint> p;
    p.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        p.push_back({52.0 + 0.45 * std::sin(t * 9.0) * zakres, 20.1 + 1.8 * t * zakres + 0.05 * std::sin(t * 80)});
    }
    return p;
}

void BM_KorytarzZPasmemVsLinia(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    Toglowny g;
    g.KatalogBaz = dir.path() + QStringLiteral("/BazyXML/demo/");
    TKorytarzeEDLogika l;
    l.widok.naPiksel = l.widok.liniowo = piksel;
    l.widok.zPiksela = [](QPoint p) { return velmo::GeoPoint{52.6 - p.y() / 900.0, 20.0 + p.x() / 960.0}; };
    l.Trasa = kreta(3000, 1.0);
    l.Posrednie = {l.Trasa[700], l.Trasa[1500], l.Trasa[2300]};
    l.Poczatek = l.Trasa.front();
    l.Koniec = l.Trasa.back();
    l.Szerokosc = QStringLiteral("1500");
    l.Kolor = velmo::kolorRGB(30, 90, 220);
    QImage mapa(1920, 1080, QImage::Format_RGB32);
    mapa.fill(QColor(230, 226, 215));
    QImage obraz = mapa;
    std::vector<QPoint> linia;
    for (const velmo::GeoPoint &p : l.Trasa)
        linia.push_back(piksel(p));
    velmo::bench::ratio(
            state,
            [&] {
                obraz = mapa.copy();
                l.RysujKorytarz(obraz);
                benchmark::DoNotOptimize(obraz.constBits());
            },
            [&] {
                obraz = mapa.copy();
                QPainter p(&obraz);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(QColor(30, 90, 220), 5));
                p.drawPolyline(linia.data(), int(linia.size()));
                p.end();
                benchmark::DoNotOptimize(obraz.constBits());
            });
}
BENCHMARK(BM_KorytarzZPasmemVsLinia)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UproszczenieVsOdcinki(benchmark::State &state)
{
    std::vector<GeometriaTrasy::TPunktXY> xy;
    std::vector<GeometriaTrasy::TPunktTrasy> numerowane;
    for (const velmo::GeoPoint &p : kreta(100000, 3.0)) {
        xy.push_back({p.lon, p.lat});
        numerowane.push_back({p.lon, p.lat, 0});
    }
    velmo::bench::ratio(
            state,
            [&] {
                std::vector<GeometriaTrasy::TPunktXY> wynik;
                GeometriaTrasy::UproscTrase(xy, wynik);
                benchmark::DoNotOptimize(wynik.data());
            },
            [&] {
                const auto odcinki = GeometriaTrasy::WyznaczOdcinki(numerowane);
                benchmark::DoNotOptimize(odcinki.data());
            });
}
BENCHMARK(BM_UproszczenieVsOdcinki)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TrasaZeStronyVsParsowanie(benchmark::State &state)
{
    QTemporaryDir dir;
    qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
    Toglowny g;
    g.KatalogBaz = dir.path() + QStringLiteral("/BazyXML/demo/");
    // 20,000 vertices in three stages as the page sends them, with its three markers
    QByteArray trasa;
    const auto punkty = kreta(20000, 3.0);
    for (std::size_t i = 0; i < punkty.size(); ++i) {
        if (i)
            trasa += ';';
        trasa += QByteArray::number(punkty[i].lat, 'f', 6) + ',' + QByteArray::number(punkty[i].lon, 'f', 6)
                 + ',' + QByteArray::number(int(i * 3 / punkty.size()));
    }
    const QByteArray znaczniki = QByteArray::number(punkty.front().lat, 'f', 6) + ','
                                 + QByteArray::number(punkty.front().lon, 'f', 6) + ';'
                                 + QByteArray::number(punkty[10000].lat, 'f', 6) + ','
                                 + QByteArray::number(punkty[10000].lon, 'f', 6) + ';'
                                 + QByteArray::number(punkty.back().lat, 'f', 6) + ','
                                 + QByteArray::number(punkty.back().lon, 'f', 6);
    TKontenerNagrywajacy k;
    k.PobierzOknoStrony();
    TNW_EdycjaKorytarzyLogika l(k);
    l.uslugi.funkcjaAktywna = [](int) { return true; };
    l.uslugi.zapytajNazwe = [](const QString &, const QString &) {
        return std::optional<QString>(QStringLiteral("Trasa"));
    };
    // the first route makes the corridor; every later one replaces its route and stores the table
    l.OdbierzTrase(trasa, znaczniki, "Trasa");
    if (!l.Wybrany) {
        state.SkipWithError("the route was not stored");
        return;
    }
    velmo::bench::ratio(
            state,
            [&] {
                k.WyczyscSkrypty();
                l.OdbierzTrase(trasa, znaczniki, "Trasa");
                benchmark::DoNotOptimize(l.Wybrany->Trasa.data());
            },
            [&] {
                std::vector<GeometriaTrasy::TPunktTrasy> lista;
                GeometriaTrasy::TekstNaPunktyZNumerem(QString::fromLatin1(trasa), lista);
                benchmark::DoNotOptimize(lista.data());
            });
    state.counters["stored_points"] = double(l.Wybrany->Trasa.size());
}
BENCHMARK(BM_TrasaZeStronyVsParsowanie)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
