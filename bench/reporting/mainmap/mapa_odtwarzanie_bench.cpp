// One replay tick of the main map window with 10,000 parallel vehicles (each place found by time
// from its own search index, the icons, the speed and name labels and the arrows drawn over the
// one copy of the bare picture) against drawing the same 10,000 icons at pixels known beforehand.
#include "Application.h"
#include "CpuRatio.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczeUrzadzenia.h"
#include "reporting/mainmap/MXGlowneMapa.h"
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

constexpr double kSekunda = 1.0 / 86400;
const double kStart = 46083.25;

TRekZdarzenieStare rekord(double czas, double szer, double dl, int predkosc)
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
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    return r;
}

// The icon pictures as the program installs them: a 24 px symbol over a 28 px shadow.
void ikony()
{
    QImage ikona(24, 24, QImage::Format_RGB32);
    ikona.fill(Qt::white);
    {
        QPainter p(&ikona);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(3, 6, 18, 12, 3, 3);
    }
    QImage cien(28, 28, QImage::Format_RGB32);
    cien.fill(Qt::white);
    {
        QPainter p(&cien);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        p.drawEllipse(2, 2, 24, 24);
    }
    Robocze::UstawObrazyIkonPojazdow([ikona](int) { return ikona; }, cien);
}

void BM_TaktOdtwarzania10000Pojazdow(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    ikony();
    const int pojazdow = int(state.range(0));
    TOMXGlowneMapaDane d;
    d.IdPojazdu = 1;
    // the window's vehicle: a long straight drive in the middle of the view
    for (int i = 0; i < 400; ++i) {
        d.Czytnik.Zdarzenia.push_back(rekord(kStart + i * 30 * kSekunda, 52.0, 19.0 + i * 1e-5, 50));
        d.Dodatki.push_back({});
        d.ListaPozycji.push_back({i, i, -1, 0});
        TRekWierszMapy w;
        w.Czas = kStart + i * 30 * kSekunda;
        d.ListaWierszy.push_back(w);
    }
    // vehicles spread over the view, each reporting every 30 s for 3 hours on its own course
    for (int v = 0; v < pojazdow; ++v) {
        TRekPojazdWielu p;
        p.IdPojazdu = 100 + v;
        p.Nazwa = QStringLiteral("Pojazd %1").arg(v + 1, 5, 10, QLatin1Char('0'));
        const double sz0 = 51.0 + (v % 100) * 0.02, dl0 = 17.5 + (v / 100) * 0.03;
        const double kurs = (v * 37 % 360) * M_PI / 180;
        for (int i = 0; i < 360; ++i)
            p.Zdarzenia.push_back(rekord(kStart + i * 30 * kSekunda, sz0 + i * 2e-5 * std::cos(kurs),
                                         dl0 + i * 3e-5 * std::sin(kurs), 30 + (v + i) % 60));
        d.WielePojazdow.push_back(std::move(p));
    }
    TOMXGlowneMapaRysowanie rys(d);
    rys.RejestrujOperacje = false;
    rys.naPiksel = [](double dl, double sz) {
        return QPoint(40 + int(std::lround((dl - 17.5) * 500)), 40 + int(std::lround((53.0 - sz) * 400)));
    };
    QImage bitmapa(1600, 1000, QImage::Format_RGB32);
    bitmapa.fill(QColor(236, 232, 224));
    TOMXGlowneMapaOdtwarzanie o(d, rys);
    o.Bitmapa = &bitmapa;
    o.RejestrujRysunki = false;
    std::int32_t hi = 0, lo = 0;
    Robocze::IkonaPojazduKoduj(0x2060C0, 0x1030A0, 3, hi, lo);
    o.okno.ikonaPojazdu = [hi, lo](std::int32_t, std::int32_t &h, std::int32_t &l) {
        h = hi;
        l = lo;
    };
    o.okno.wybranyWiersz = [] { return 0; };
    o.SpeedButton8Click();
    for (int i = 0; i < 4; ++i)
        o.XPSpeedButton10Click(); // 16 s per tick
    o.TiAnimTimer(); // the icon words and the labels of the first tick

    // the baseline's pixels: where the vehicles stand at the replay time, found beforehand
    std::vector<QPoint> piksele;
    for (std::size_t v = 0; v < d.WielePojazdow.size(); ++v) {
        const TPozycjaWCzasie p = rys.PozycjaPojazduWCzasie(v, 0, o.CzasAnimacji());
        piksele.push_back(rys.naPiksel(p.dlugosc, p.szerokosc));
    }
    velmo::bench::ratio(
        state,
        [&] {
            o.TiAnimTimer();
            if (!o.AnimacjaTrwa()) // a long run starts again from the first row
                o.SpeedButton8Click();
        },
        [&] {
            for (const QPoint &p : piksele)
                Robocze::RysujIkonePojazduKod(hi, lo, bitmapa, p);
        });
    state.counters["vehicles"] = pojazdow;
}
BENCHMARK(BM_TaktOdtwarzania10000Pojazdow)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
