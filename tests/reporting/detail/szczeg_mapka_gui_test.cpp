// The detailed report's small map offscreen on the tiled view without a map server: the route
// around the selected row (25 rows either side, a gap over 5 km drawn as two lines), a row
// without a position, the zoom limits, and the busy engine's one retry and the error message.
#include "core/RoboczeGeometria.h"
#include "maps/MapaWektorowa.h"
#include "reporting/ui/detail/RPSzczegMapkaMC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

struct Trasa
{
    std::vector<TRekZdarzenieStare> pozycje;
    std::vector<double> czasy;                         // one row per position here
    std::vector<std::optional<velmo::GeoPoint>> punkty; // a row's position, or none

    void dodaj(double czas, double szer, double dl, bool wierszMaPozycje = true)
    {
        TRekZdarzenieStare z;
        z.UstawCzas(czas);
        int dd = 0, ul = 0;
        Robocze::StopnieNaDDMM(szer, dd, ul);
        z.UstawSzerokoscDDMM(std::int16_t(dd));
        z.UstawSzerokoscUlamek(std::int16_t(ul));
        Robocze::StopnieNaDDMM(dl, dd, ul);
        z.UstawDlugoscDDMM(std::int16_t(dd));
        z.UstawDlugoscUlamek(std::int16_t(ul));
        pozycje.push_back(z);
        czasy.push_back(czas);
        punkty.push_back(wierszMaPozycje ? std::optional<velmo::GeoPoint>({szer, dl}) : std::nullopt);
    }
    TZrodloMapkiSzczeg zrodlo() const
    {
        TZrodloMapkiSzczeg z;
        z.liczbaWierszy = [this] { return int(czasy.size()); };
        z.czasWiersza = [this](int i) { return czasy[std::size_t(i)]; };
        z.pozycjaWiersza = [this](int i) { return punkty[std::size_t(i)]; };
        z.liczbaPozycji = [this] { return int(pozycje.size()); };
        z.pozycja = [this](int i) -> const TRekZdarzenieStare & { return pozycje[std::size_t(i)]; };
        return z;
    }
};

class SmallDetailMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        z.przegladarka = false;
        velmo::mapy::ustawZrodlo(z);
    }
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }
    bool niebieski(const QImage &im, QPoint p)
    {
        const QColor c = im.pixelColor(p);
        return c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
    velmo::test::TempProgramFolder dir;
};

TEST_F(SmallDetailMap, RouteAroundTheRowWithAGapDrawnAsTwoLines)
{
    Trasa t;
    const double dzien = 45000.0, minuta = 1.0 / 1440;
    // 60 positions eastwards along 52 N, 0.01 degree (about 690 m) apart; after position 30 the
    // vehicle jumps 0.1 degree (about 6.9 km)
    for (int i = 0; i < 60; ++i)
        t.dodaj(dzien + i * minuta, 52.0, 19.0 + i * 0.01 + (i > 30 ? 0.1 : 0.0));
    TORPSzczegMapkaMC okno;
    okno.resize(900, 400);
    TRPSzczegMapkaMC &m = okno.Logika();
    m.Zrodlo = t.zrodlo();
    okno.UstawWiersz(30);
    okno.show();
    for (int i = 0; i < 4; ++i)
        m.Timer1Timer();
    ASSERT_EQ(m.Bitmapa.size(), okno.Im1->size());
    // rows 5 .. 55 by their times
    EXPECT_EQ(m.ZakresTrasy(), std::make_pair(5, 56));
    EXPECT_EQ(m.Znacznik, (velmo::GeoPoint{52.0, 19.3}));
    ASSERT_TRUE(m.PikselZnacznika());
    EXPECT_GT(m.Przekatna, 0);
    TOMapaWektorowa &mapa = m.Mapa();
    auto srodek = [&](int a, int b) {
        const QPoint pa = mapa.PunktNaPiksel(19.0 + a * 0.01 + (a > 30 ? 0.1 : 0), 52.0);
        const QPoint pb = mapa.PunktNaPiksel(19.0 + b * 0.01 + (b > 30 ? 0.1 : 0), 52.0);
        return (pa + pb) / 2;
    };
    EXPECT_TRUE(niebieski(m.Bitmapa, srodek(28, 29)));
    EXPECT_FALSE(niebieski(m.Bitmapa, srodek(30, 31))) << "the 6.9 km jump is not joined";
    EXPECT_TRUE(niebieski(m.Bitmapa, srodek(31, 32)));
    // position 3 lies before the window of rows
    const QPoint p3 = mapa.PunktNaPiksel(19.03, 52.0);
    ASSERT_TRUE(m.Bitmapa.rect().contains(p3));
    EXPECT_FALSE(niebieski(m.Bitmapa, p3));
    EXPECT_TRUE(niebieski(m.Bitmapa, mapa.PunktNaPiksel(19.05, 52.0)));
}

TEST_F(SmallDetailMap, RowWithoutPositionZoomLimitsAndTheBusyEngine)
{
    Trasa t;
    t.dodaj(45000.0, 52.0, 19.0);
    t.dodaj(45000.1, 52.5, 19.5, false);
    TORPSzczegMapkaMC okno;
    TRPSzczegMapkaMC &m = okno.Logika();
    m.Zrodlo = t.zrodlo();
    m.BiezacyWiersz = 0;
    m.CentrujNaWierszu();
    const velmo::GeoPoint przed = m.Znacznik;
    const double srodekDl = m.SrodekDl;
    m.BiezacyWiersz = 1;
    m.CentrujNaWierszu();
    EXPECT_EQ(m.Znacznik, przed);
    EXPECT_EQ(m.SrodekDl, srodekDl);

    m.Poziom = 13;
    QTest::mouseClick(okno.SpeedButton7, Qt::LeftButton);
    QTest::mouseClick(okno.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(m.Poziom, 14);
    m.Poziom = 2;
    m.ZoomMinus();
    m.ZoomMinus();
    EXPECT_EQ(m.Poziom, 1);

    // the picture view: a busy engine is tried once more after the pause; any other failure is
    // told with its number, busy twice is not
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false;
    z.przegladarka = false;
    z.przezSerwer = false;
    velmo::mapy::ustawZrodlo(z);
    velmo::test::ScopedScriptedUi ui;
    int pauzy = 0;
    m.czekajNaSerwer = [&] {
        ++pauzy;
        m.Mapa().zajety = false;
    };
    m.Mapa().zajety = true;
    EXPECT_FALSE(m.RysujMape());
    EXPECT_EQ(pauzy, 1);
    ASSERT_EQ((*ui).messages().size(), 1);
    EXPECT_TRUE((*ui).messages().front().startsWith(QStringLiteral("Map error:")));
    EXPECT_NE((*ui).messages().front(), QStringLiteral("Map error:5"));
    m.czekajNaSerwer = [&] { ++pauzy; };
    m.Mapa().zajety = true;
    EXPECT_FALSE(m.RysujMape());
    EXPECT_EQ(pauzy, 2);
    EXPECT_EQ((*ui).messages().size(), 1);
    EXPECT_FALSE(m.Zajety);
    m.Mapa().zajety = false;
}

} // namespace
