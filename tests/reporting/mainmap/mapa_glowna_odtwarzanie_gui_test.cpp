// The replay of the main map window over a synthetic track: the step buttons, the ticks and their
// blocking, the grid following the vehicle unless held, backwards from the last selection, the end
// of the data, the re-centring, the surroundings refresh, the parallel vehicles and their labels,
// the bare picture restored under moved vehicles; the chart navigation's ranges.
#include "core/RoboczeGeometria.h"
#include "maps/MapaWektorowa.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"
#include "reporting/mainmap/MXGlowneMapaOdtwarzanie.h"
#include "reporting/mainmap/MXGlowneMapaRysowanie.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <vector>

namespace {

constexpr double kSekunda = 1.0 / 86400;
const double kStart = 46000.25;

// 1 px = 1/10000 degree: pixel (0, 0) at 19 E 52 N, y growing southwards
QPoint naPiksel(double dl, double sz)
{
    return QPoint(int(std::lround((dl - 19) * 10000)), int(std::lround((52 - sz) * 10000)));
}

TRekZdarzenieStare rek(QPoint p, double sekundy, int predkosc = 40)
{
    TRekZdarzenieStare r;
    r.UstawCzas(kStart + sekundy * kSekunda);
    int dd = 0, fr = 0;
    Robocze::StopnieNaDDMM(52 - p.y() / 10000.0, dd, fr);
    r.UstawSzerokoscDDMM(std::int16_t(dd));
    r.UstawSzerokoscUlamek(std::int16_t(fr));
    Robocze::StopnieNaDDMM(19 + p.x() / 10000.0, dd, fr);
    r.UstawDlugoscDDMM(std::int16_t(dd));
    r.UstawDlugoscUlamek(std::int16_t(fr));
    r.UstawPredkosc(std::uint8_t(predkosc));
    r.UstawStan2(1);
    r.UstawStanJazdy(1);
    return r;
}

// A vehicle driving east along y = 200 one pixel per second, an event every 10 s, one grid row
// per event; the window's parts are counters.
struct Scena
{
    TOMXGlowneMapaDane d;
    TOMXGlowneMapaRysowanie rys{d};
    TOMapaWektorowa mapa;
    QImage bitmapa{600, 400, QImage::Format_RGB32};
    TOMXGlowneMapaOdtwarzanie o{d, rys};
    int wiersz = 0;          // the grid's selected row
    std::vector<int> pokazane; // rows the replay selected
    std::vector<bool> mapy;  // render passes asked for (new map or not)
    int zegar = -1;
    std::unique_ptr<TOMXGlowneMapaInterakcja> inter;

    explicit Scena(int zdarzen = 30, int x0 = 100)
    {
        rys.naPiksel = naPiksel;
        rys.RejestrujOperacje = false;
        bitmapa.fill(QColor(230, 240, 250));
        for (int i = 0; i < zdarzen; ++i) {
            d.Czytnik.Zdarzenia.push_back(rek(QPoint(x0 + 10 * i, 200), 10.0 * i));
            d.Dodatki.push_back({});
            d.ListaPozycji.push_back({i, i, -1, 0});
            TRekWierszMapy w;
            w.Czas = kStart + 10.0 * i * kSekunda;
            w.Zdarzenia.push_back(i);
            w.PierwszeZdarzenie = i;
            d.ListaWierszy.push_back(w);
        }
        o.Bitmapa = &bitmapa;
        o.okno.rysujMape = [this](bool nowa) {
            mapy.push_back(nowa);
            ++rys.Przejscia;
        };
        o.okno.zegar = [this](int i) { zegar = i; };
        o.okno.wybranyWiersz = [this] { return wiersz; };
        o.okno.pokazWiersz = [this](int w) {
            wiersz = w;
            pokazane.push_back(w);
        };
        o.okno.ikonaPojazdu = [](std::int32_t, std::int32_t &hi, std::int32_t &lo) { hi = lo = 0; };
    }
    TRekPojazdWielu &rownolegly(std::int32_t id, const QString &nazwa, int zdarzen, int y,
                                double odSekundy = 0)
    {
        TRekPojazdWielu v;
        v.IdPojazdu = id;
        v.Nazwa = nazwa;
        for (int i = 0; i < zdarzen; ++i)
            v.Zdarzenia.push_back(rek(QPoint(100 + 10 * i, y), odSekundy + 10.0 * i, 50));
        d.WielePojazdow.push_back(std::move(v));
        return d.WielePojazdow.back();
    }
    double sekunda() const { return std::round((o.CzasAnimacji() - kStart) / kSekunda); }
};

TEST(MapaGlownaOdtwarzanie, StepButtonsDoubleHalveAndStayWithin32BitSeconds)
{
    struct Przypadek
    {
        const char *opis;
        int szybciej, wolniej;
        std::int32_t krok;
    };
    const Przypadek przypadki[] = {
        {"faster three times", 3, 0, 8},
        {"slower at 1", 0, 1, 1},
        {"faster twice then slower", 2, 1, 2},
        {"faster forty times stops at 2^30", 40, 0, std::int32_t(1) << 30},
        {"from the cap back down", 40, 29, 2},
    };
    for (const Przypadek &p : przypadki) {
        Scena s;
        s.o.SpeedButton8Click();
        EXPECT_EQ(s.o.KrokAnimacji, 1) << p.opis;
        for (int i = 0; i < p.szybciej; ++i)
            s.o.XPSpeedButton10Click();
        for (int i = 0; i < p.wolniej; ++i)
            s.o.XPSpeedButton4Click();
        EXPECT_EQ(s.o.KrokAnimacji, p.krok) << p.opis;
        EXPECT_GT(s.o.KrokAnimacji, 0) << p.opis;
    }
    // a restart goes back to one second per tick
    Scena s;
    s.o.SpeedButton8Click();
    s.o.XPSpeedButton10Click();
    s.o.SpeedButton8Click();
    EXPECT_EQ(s.o.KrokAnimacji, 1);
}

TEST(MapaGlownaOdtwarzanie, ForwardsFromTheSelectedRowTheGridFollowsUnlessHeld)
{
    Scena s;
    s.wiersz = 3; // 30 s
    s.o.SpeedButton8Click();
    EXPECT_EQ(s.zegar, 100);
    EXPECT_TRUE(s.o.AnimacjaTrwa());
    EXPECT_EQ(s.sekunda(), 30);
    for (int i = 0; i < 3; ++i)
        s.o.XPSpeedButton10Click(); // 8 s per tick
    for (int i = 0; i < 5; ++i)
        s.o.TiAnimTimer();
    EXPECT_EQ(s.sekunda(), 70);
    EXPECT_EQ(s.wiersz, 7);
    // the replayed vehicle is where the track is at 70 s
    ASSERT_EQ(s.o.Narysowane().size(), 1u);
    EXPECT_NEAR(s.o.Narysowane()[0].piksel.x(), 170, 1);
    EXPECT_EQ(s.o.Narysowane()[0].piksel.y(), 200);
    EXPECT_EQ(s.o.PikselAnimacji, s.o.Narysowane()[0].piksel);

    // the user presses the grid: the selection stays where they put it
    s.inter = std::make_unique<TOMXGlowneMapaInterakcja>(s.d, s.rys, s.mapa);
    s.o.Interakcja = s.inter.get();
    s.o.EkranMouseDown();
    s.wiersz = 2;
    s.pokazane.clear();
    for (int i = 0; i < 4; ++i)
        s.o.TiAnimTimer();
    EXPECT_EQ(s.wiersz, 2);
    EXPECT_TRUE(s.pokazane.empty());
    // the release takes the replay time from the held row and lets the grid follow again
    s.o.EkranMouseUp();
    EXPECT_EQ(s.sekunda(), 20);
    s.o.TiAnimTimer();
    EXPECT_EQ(s.sekunda(), 28);
    EXPECT_EQ(s.wiersz, 2);
    s.o.TiAnimTimer();
    EXPECT_EQ(s.wiersz, 3);
}

TEST(MapaGlownaOdtwarzanie, EndOfDataBackwardsPauseAndBlocking)
{
    {
        SCOPED_TRACE("forwards from the last row stops at the first tick");
        Scena s;
        s.wiersz = 29;
        s.o.SpeedButton8Click();
        s.o.TiAnimTimer();
        EXPECT_FALSE(s.o.AnimacjaTrwa());
        EXPECT_EQ(s.zegar, 0);
        EXPECT_TRUE(s.o.Narysowane().empty());
    }
    {
        SCOPED_TRACE("backwards after a double click starts at that row");
        Scena s;
        s.wiersz = 5;
        s.o.SpeedButton8Click(); // plays on from row 5 ...
        for (int i = 0; i < 40; ++i)
            s.o.TiAnimTimer();
        s.o.SpeedButton14Click();
        s.wiersz = 20;
        int centrowane = -1;
        s.o.EkranDblClick([&](int w) { centrowane = w; });
        EXPECT_EQ(centrowane, 20);
        s.o.SpeedButton10Click(); // ... backwards from the double-clicked row, not from the grid
        s.wiersz = 0;
        s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 199);
        EXPECT_EQ(s.wiersz, 19);
        for (int i = 0; i < 4; ++i)
            s.o.XPSpeedButton10Click(); // 16 s, longer than an event step
        for (int i = 0; i < 5; ++i)
            s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 119);
        ASSERT_EQ(s.o.Narysowane().size(), 1u);
        EXPECT_NEAR(s.o.Narysowane()[0].piksel.x(), 219, 1);
        // before the first event it stops
        for (int i = 0; i < 8; ++i)
            s.o.TiAnimTimer();
        EXPECT_FALSE(s.o.AnimacjaTrwa());
    }
    {
        SCOPED_TRACE("pause stands the time still, blocked ticks do nothing");
        Scena s;
        s.o.SpeedButton8Click();
        s.o.SpeedButton12Click();
        s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 0);
        EXPECT_EQ(s.o.Narysowane().size(), 1u); // frames are still drawn
        s.o.SpeedButton12Click();
        s.o.BlokadaAnimacji = true;
        s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 0);
        s.o.BlokadaAnimacji = false;
        bool zajety = true;
        s.o.okno.rysowanieTrwa = [&] { return zajety; };
        s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 0);
        zajety = false;
        s.o.TiAnimTimer();
        EXPECT_EQ(s.sekunda(), 1);
        EXPECT_FALSE(s.o.BlokadaAnimacji);
    }
}

TEST(MapaGlownaOdtwarzanie, SurroundingsRefreshAndRecentring)
{
    {
        Scena s;
        s.d.Konfiguracja.Otoczenie = 15;
        s.o.SpeedButton8Click();
        s.mapy.clear();
        for (int i = 0; i < 250; ++i)
            s.o.TiAnimTimer();
        // ticks 2, 102 and 202 fetch a new picture; nothing else does (the vehicle stays inside)
        EXPECT_EQ(s.mapy, (std::vector<bool>{true, true, true}));
    }
    {
        Scena s; // the surroundings off: no periodic refresh
        s.o.SpeedButton8Click();
        s.mapy.clear();
        for (int i = 0; i < 150; ++i)
            s.o.TiAnimTimer();
        EXPECT_TRUE(s.mapy.empty());
    }
    {
        // a vehicle 118 pixels or less above the bottom: the view is centred on it, drawn next tick
        Scena s(30, 100);
        for (auto &z : s.d.Czytnik.Zdarzenia)
            z = rek(QPoint(300, 290), (&z - s.d.Czytnik.Zdarzenia.data()) * 10.0);
        s.o.SpeedButton8Click();
        s.mapy.clear();
        s.o.TiAnimTimer();
        EXPECT_EQ(s.mapy, std::vector<bool>{true});
        EXPECT_TRUE(s.o.Narysowane().empty());
        EXPECT_NEAR(s.rys.SrodekSzer, 52 - 290 / 10000.0, 1e-6);
        EXPECT_NEAR(s.rys.SrodekDl, 19 + 300 / 10000.0, 1e-6);
    }
}

TEST(MapaGlownaOdtwarzanie, ParallelVehiclesMoveLabelAndVanishAtTheirEnd)
{
    Scena s;
    s.d.IdPojazdu = 7;
    s.rownolegly(7, QStringLiteral("Własny"), 30, 200);
    s.rownolegly(8, QStringLiteral("Krótki"), 5, 100);
    s.rownolegly(9, QString(50, QLatin1Char('N')), 30, 250);
    s.rownolegly(10, QStringLiteral("Późny"), 10, 150, 30); // its data begin at 30 s
    s.o.SpeedButton8Click();
    s.o.XPSpeedButton10Click(); // 2 s
    s.o.TiAnimTimer();
    // with more than one vehicle in the list the window's own is drawn as one of them; the late
    // one has no place yet
    ASSERT_EQ(s.o.Narysowane().size(), 3u);
    const auto &a = s.o.Narysowane();
    EXPECT_EQ(a[0].pojazd, 0);
    EXPECT_TRUE(a[0].opis.endsWith(QStringLiteral(" 50km/h"))) << a[0].opis.toStdString();
    EXPECT_TRUE(a[0].opis.startsWith(QStringLiteral("2025-"))) << a[0].opis.toStdString();
    EXPECT_EQ(a[1].opis, QStringLiteral("50km/h"));
    EXPECT_EQ(a[1].nazwa, QStringLiteral("Krótki"));
    EXPECT_EQ(a[2].nazwa.size(), 40);
    EXPECT_EQ(a[1].piksel, QPoint(102, 100));
    // the late one appears when its data begin
    for (int i = 0; i < 15; ++i)
        s.o.TiAnimTimer();
    ASSERT_EQ(s.o.Narysowane().size(), 4u);
    EXPECT_EQ(s.o.Narysowane()[3].piksel, QPoint(102, 150)); // 2 s into its data
    // each keeps its own search index; the short one runs out at 40 s and disappears
    for (int i = 0; i < 5; ++i)
        s.o.TiAnimTimer();
    ASSERT_EQ(s.o.Narysowane().size(), 3u);
    EXPECT_EQ(s.o.Narysowane()[0].pojazd, 0);
    EXPECT_EQ(s.o.Narysowane()[1].pojazd, 2);
    EXPECT_EQ(s.o.Narysowane()[1].piksel, QPoint(142, 250));
    EXPECT_GT(s.d.WielePojazdow[2].IndeksSzukania, 0);
    // no label texts without "Opisy"
    s.o.AnimOpisy = false;
    s.o.TiAnimTimer();
    EXPECT_TRUE(s.o.Narysowane()[0].opis.isEmpty());
}

TEST(MapaGlownaOdtwarzanie, MovedVehiclesLeaveTheBarePictureBehind)
{
    Scena s;
    // the bare picture has a pattern, so a stale vehicle would show as a difference
    for (int y = 0; y < s.bitmapa.height(); ++y)
        for (int x = 0; x < s.bitmapa.width(); ++x)
            s.bitmapa.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    const QImage gola = s.bitmapa.copy();
    // a name wider than the vehicle's place, so its label reaches beyond it
    s.rownolegly(8, QStringLiteral("Pojazd o bardzo długiej nazwie własnej 1"), 30, 100);
    s.rownolegly(9, QStringLiteral("C"), 30, 250);
    s.o.SpeedButton8Click();
    for (int i = 0; i < 3; ++i)
        s.o.XPSpeedButton10Click();
    for (int i = 0; i < 20; ++i)
        s.o.TiAnimTimer();
    // outside the places of this tick's vehicles the picture is the bare one again
    const auto poza = [&](int x, int y) {
        for (const auto &r : s.o.Narysowane())
            if (QRect(r.piksel.x() - 85, r.piksel.y() - 30, 170, 60).contains(x, y)
                || QRect(r.piksel.x() - 200, r.piksel.y() - 24, 400, 16).contains(x, y))
                return false;
        return true;
    };
    int rozne = 0, wewnatrz = 0;
    for (int y = 0; y < gola.height(); ++y)
        for (int x = 0; x < gola.width(); ++x) {
            if (s.bitmapa.pixel(x, y) == gola.pixel(x, y))
                continue;
            if (poza(x, y))
                ++rozne;
            else
                ++wewnatrz;
        }
    EXPECT_EQ(rozne, 0);
    EXPECT_GT(wewnatrz, 0);
    // the stop draws the whole track again, without the vehicles
    s.o.SpeedButton14Click();
    EXPECT_EQ(s.mapy.back(), false);
}

TEST(MapaGlownaOdtwarzanie, ChartClickSelectsTheRowAndTakesItsTime)
{
    Scena s;
    s.o.SpeedButton8Click();
    for (int i = 0; i < 5; ++i)
        s.o.TiAnimTimer();
    // a chart click selects the row and takes its time
    s.o.KlikniecieWykresu(12);
    EXPECT_EQ(s.wiersz, 12);
    EXPECT_EQ(s.sekunda(), 120);
    EXPECT_EQ(s.o.IndeksAnimacji, 0);
    s.o.KlikniecieWykresu(-1);
    EXPECT_EQ(s.wiersz, 12);
}

TEST(MapaGlownaOdtwarzanie, ChartRangesOfTheNavigationButtons)
{
    using namespace MXGlowneMapa;
    struct Skala
    {
        const char *opis;
        std::vector<double> wartosci;
        bool paliwo;
        double od, do_;
    };
    const Skala skale[] = {
        {"fuel from 0", {40.2, 55.6, 60}, true, 0, 62},
        {"spread", {10, 20}, false, 9, 21},
        {"all equal: width 0, widened", {30, 30, 30}, false, 30, 30 + 1e-10},
        {"no values: the reversed ends swapped", {}, false, -100000, 1100000},
    };
    for (const Skala &k : skale) {
        const auto [a, b] = ZakresAutoSkali(k.wartosci, k.paliwo);
        const auto [od, do_] = ZakresOsi(a, b);
        EXPECT_NEAR(od, k.od, 1e-9) << k.opis;
        EXPECT_NEAR(do_, k.do_, 1e-9) << k.opis;
    }
    EXPECT_EQ(PrzesunOsPionowa(0, 100, 1), std::make_pair(20.0, 120.0));
    EXPECT_EQ(PrzesunOsPionowa(0, 100, -1), std::make_pair(-20.0, 80.0));
    EXPECT_EQ(ZoomPionowy(0, 100, 1), std::make_pair(0.0, 120.0));
    EXPECT_EQ(ZoomPionowy(0, 100, -1), std::make_pair(0.0, 80.0));
    // wider and narrower by a tenth each side, centred on the row
    EXPECT_EQ(ZoomPoziomy(0, 100, 500, 1), std::make_pair(440.0, 560.0));
    EXPECT_EQ(ZoomPoziomy(0, 100, 500, -1), std::make_pair(460.0, 540.0));
}

} // namespace
