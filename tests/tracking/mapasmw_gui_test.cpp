// The map of the vector-map tracking window driven by scripted mouse events on a tiled view
// without a map server (the missing tiles are drawn as placeholders, the frame is exact).
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"
#include "tracking/MapaSMW.h"

#include <gtest/gtest.h>

#include <cmath>

using velmo::sledzenie::TMapaSMWLogika;
using P = TMapaSMWLogika::Przycisk;

namespace {

// Each test calls the handlers of a TMapaSMWLogika directly and then reads its public state, so no
// event loop or timer runs and the ticks are called by hand. The services handed over in SetUp
// write into the fixture's members, which lets a test check what the map asked of its window and
// how often. SetUp has to choose the map source before the first refresh. Expected positions come
// from mapa->Mapa(), the pixel-to-degree conversion of the current frame, so a value that must
// survive a zoom or a drag is taken before it.
class MapaSMWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        TMapaSMWLogika::TUslugi u;
        u.komunikat = [this](const QString &t, const QString &) { komunikaty << t; };
        // The vertex pointer is null for an area without vertices. It becomes an empty vector
        // here, which is how the tests tell a rectangle from a polygon.
        u.nowyObszar = [this](const std::vector<velmo::MicroPoint> *w, double s1, double d1,
                              double s2, double d2) {
            ++obszary;
            wierzcholki = w ? *w : std::vector<velmo::MicroPoint>{};
            prostokat = {s1, d1, s2, d2};
        };
        u.zatrzymajSledzenie = [this] { ++zatrzymania; };
        u.pozycjaSledzonego = [this] { return sledzony; };
        // Plays the route server: wyslane keeps the points as they were sent, then one more is
        // inserted after the start, so three sent points come back as four. The result code is
        // wynikTrasy, 200 unless a test changes it.
        u.wyznaczTrase = [this](std::vector<TPunktTrasy> &p) {
            wyslane = p;
            p.insert(p.begin() + 1, TPunktTrasy{16.95, 52.45});
            return wynikTrasy;
        };
        mapa = std::make_unique<TMapaSMWLogika>(nullptr, u);
        mapa->UstawRozmiar(640, 480);
        mapa->SrodekSz = 52.40;
        mapa->SrodekDl = 16.90;
        mapa->Skala = 11;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a map
        // that has no frame.
        ASSERT_TRUE(mapa->OdswiezMape(true));
    }
    // The source is set through a free function and outlives the fixture; without the reset the
    // next test in the process would inherit it.
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }

    // Declared before mapa and therefore destroyed after it: the map object never outlives its
    // program folder.
    velmo::test::TempProgramFolder folder;
    std::unique_ptr<TMapaSMWLogika> mapa;
    QStringList komunikaty;
    int obszary = 0, zatrzymania = 0, wynikTrasy = 200;
    std::vector<velmo::MicroPoint> wierzcholki;
    std::array<double, 4> prostokat{};
    std::optional<velmo::GeoPoint> sledzony;
    std::vector<TPunktTrasy> wyslane;
};

TEST_F(MapaSMWTest, ZoomStaysWithinTwoToFifteenAndTheTrackBarWaitsTwoTicks)
{
    mapa->Skala = 2;
    mapa->Pomniejsz();
    EXPECT_EQ(mapa->Skala, 2);
    mapa->Skala = 15;
    mapa->Powieksz();
    EXPECT_EQ(mapa->Skala, 15);
    mapa->Pomniejsz();
    EXPECT_EQ(mapa->Skala, 14);
    // The slider follows a zoom made by the buttons, and StanMapy stands at 2 afterwards, while a
    // slider move puts it back to 0.
    EXPECT_EQ(mapa->Suwak, 14);
    EXPECT_EQ(mapa->StanMapy, 2);

    // The slider value is held back: the first tick returns false and leaves 14, the second
    // applies 9 and returns true, and a third finds nothing pending.
    mapa->ZmianaSuwaka(9);
    EXPECT_EQ(mapa->StanMapy, 0);
    EXPECT_FALSE(mapa->TikSkali());
    EXPECT_EQ(mapa->Skala, 14);
    EXPECT_TRUE(mapa->TikSkali());
    EXPECT_EQ(mapa->Skala, 9);
    EXPECT_FALSE(mapa->TikSkali());

    // following: a zoom centres on the followed vehicle first
    sledzony = velmo::GeoPoint{52.30, 16.80};
    mapa->Pomniejsz();
    EXPECT_DOUBLE_EQ(mapa->SrodekSz, 52.30);
    EXPECT_DOUBLE_EQ(mapa->SrodekDl, 16.80);
}

TEST_F(MapaSMWTest, TheWheelZoomsInKeepingThePointUnderTheCursorAndOutAroundTheCentre)
{
    // Longitude and latitude under pixel (500, 100) are read now, because after the zoom Mapa()
    // converts by the new frame.
    const double dl = mapa->Mapa().XNaDlugosc(500), sz = mapa->Mapa().YNaSzerokosc(100);
    mapa->Kolko(120, 500, 100);
    EXPECT_EQ(mapa->Skala, 12);
    const QPoint p = mapa->Mapa().PunktNaPiksel(dl, sz);
    // Whole pixels cannot hit the point exactly, hence the tolerance of 2.
    EXPECT_NEAR(p.x(), 500, 2);
    EXPECT_NEAR(p.y(), 100, 2);
    EXPECT_EQ(mapa->KursorKolkaX, TMapaSMWLogika::kBrakKolka);

    const double srSz = mapa->SrodekSz, srDl = mapa->SrodekDl;
    // Zooming out ignores the cursor, so the centre must stay equal, not merely near.
    mapa->Kolko(-120, 500, 100);
    EXPECT_EQ(mapa->Skala, 11);
    EXPECT_DOUBLE_EQ(mapa->SrodekSz, srSz);
    EXPECT_DOUBLE_EQ(mapa->SrodekDl, srDl);
}

TEST_F(MapaSMWTest, TheSelectionZoomStopsAtTheBound)
{
    mapa->Skala = 14;
    mapa->UstawTrybZaznaczenia(true);
    mapa->MyszDol(P::Lewy, 300, 220);
    // The box is 10 by 8 pixels in a view of 640 by 480, a ratio of about 60. Five doublings (32)
    // fit into it, and 14 + 5 is cut to 15.
    mapa->MyszRuch(310, 228);
    mapa->MyszGora(P::Lewy, 310, 228); // a step of about 5
    EXPECT_EQ(mapa->Skala, 15);
    // One tick is enough here, against two after a slider move.
    EXPECT_EQ(mapa->OdliczanieSkali, 1);
    EXPECT_FALSE(mapa->TrybZaznaczenia);
    EXPECT_TRUE(mapa->TikSkali());
    EXPECT_EQ(mapa->Skala, 15);
}

TEST_F(MapaSMWTest, APolygonClosesNineButNotTenPixelsFromItsFirstPoint)
{
    mapa->UstawTrybWielokata(true);
    mapa->MyszDol(P::Lewy, 100, 100);
    // Nine pixels from the first point would close the polygon, but with a single point stored the
    // click is added as the second.
    mapa->MyszDol(P::Lewy, 109, 109); // one point only: no closing yet
    EXPECT_EQ(mapa->PunktyWielokata.size(), 2u);
    mapa->MyszDol(P::Lewy, 200, 100);
    mapa->MyszDol(P::Lewy, 110, 105); // 10 px in x: a point
    EXPECT_EQ(mapa->PunktyWielokata.size(), 4u);
    EXPECT_EQ(obszary, 0);
    // Vertices are kept in millionths of a degree, x being the longitude and y the latitude. The
    // pixel is computed back from the stored vertex, since the rounding may move it off (100,
    // 100).
    const QPoint p0 = mapa->Mapa().PunktNaPiksel(mapa->PunktyWielokata[0].x / 1e6,
                                                 mapa->PunktyWielokata[0].y / 1e6);
    // Nine pixels on both axes is nearly 13 in a straight line, so closeness is judged per axis.
    // The closing click adds no vertex: the editor gets the four already there.
    mapa->MyszDol(P::Lewy, p0.x() + 9, p0.y() - 9);
    EXPECT_EQ(obszary, 1);
    EXPECT_EQ(wierzcholki.size(), 4u);
    EXPECT_FALSE(mapa->TrybWielokata);
    EXPECT_TRUE(mapa->PunktyWielokata.empty());
}

TEST_F(MapaSMWTest, ARectangleAreaGoesToTheEditorAsItsNormalisedCorners)
{
    mapa->ZacznijProstokat(300, 200);
    mapa->MyszRuch(250, 260);
    // In this mode the press finishes the rectangle instead of beginning a drag.
    mapa->MyszDol(P::Lewy, 250, 260);
    ASSERT_EQ(obszary, 1);
    EXPECT_TRUE(wierzcholki.empty());
    // The corners arrive as north, west, south, east. Pixel rows grow downwards, so row 200 gives
    // the larger latitude, and column 250 is the western side although the drawing began at 300.
    EXPECT_DOUBLE_EQ(prostokat[0], mapa->Mapa().YNaSzerokosc(200));
    EXPECT_DOUBLE_EQ(prostokat[1], mapa->Mapa().XNaDlugosc(250));
    EXPECT_DOUBLE_EQ(prostokat[2], mapa->Mapa().YNaSzerokosc(260));
    EXPECT_DOUBLE_EQ(prostokat[3], mapa->Mapa().XNaDlugosc(300));
    EXPECT_EQ(mapa->TworzenieProstokata, 0);
    // another button only ends the mode
    mapa->ZacznijProstokat(10, 10);
    mapa->MyszDol(P::Prawy, 40, 40);
    EXPECT_EQ(obszary, 1);
    EXPECT_EQ(mapa->TworzenieProstokata, 0);
}

TEST_F(MapaSMWTest, MeasuringTakesAHundredPointsAndShowsKmOrMetres)
{
    // Exactly 1 km is still written in metres. Above it the number keeps four significant digits,
    // and from 12345.6 no decimals remain.
    EXPECT_EQ(velmo::mapy::TekstOdleglosci(1.0), QStringLiteral("1000m"));
    EXPECT_EQ(velmo::mapy::TekstOdleglosci(0.4567), QStringLiteral("457m"));
    EXPECT_EQ(velmo::mapy::TekstOdleglosci(1.23456), QStringLiteral("1.235km"));
    EXPECT_EQ(velmo::mapy::TekstOdleglosci(123.456), QStringLiteral("123.5km"));
    EXPECT_EQ(velmo::mapy::TekstOdleglosci(12345.6), QStringLiteral("12346km"));

    mapa->UstawTrybPomiaru(true);
    // The clicks are 6 pixels apart: index 99 lies at x = 604, and the 101st click, at 610, is
    // ignored because the list is full.
    for (int i = 0; i < 101; ++i)
        mapa->MyszDol(P::Lewy, 10 + i * 6, 240);
    EXPECT_EQ(mapa->PomiarLiczba, 100);
    EXPECT_EQ(mapa->PomiarPunktyX[99], 10 + 99 * 6);
    EXPECT_TRUE(mapa->PopupOdlaczony());
    // With the cursor on the last point the open segment has no length, so the text shows the
    // measured points alone.
    mapa->MyszRuch(10 + 99 * 6, 240);
    EXPECT_TRUE(mapa->TekstPomiaru().endsWith(QStringLiteral("km"))
                || mapa->TekstPomiaru().endsWith(QStringLiteral("m")));
    // The clicks share one pixel row, which is why the direct distance between the two ends can
    // serve as the expected total.
    const double km = Robocze::OdlegloscKm(
            {mapa->Mapa().YNaSzerokosc(240), mapa->Mapa().XNaDlugosc(10)},
            {mapa->Mapa().YNaSzerokosc(240), mapa->Mapa().XNaDlugosc(10 + 99 * 6)});
    EXPECT_EQ(mapa->TekstPomiaru(), velmo::mapy::TekstOdleglosci(km));

    mapa->MyszDol(P::Prawy, 0, 0);
    EXPECT_FALSE(mapa->PomiarWToku);
    EXPECT_FALSE(mapa->TrybPomiaru);
    EXPECT_EQ(mapa->TekstPomiaru(), QStringLiteral("Odległość"));
    EXPECT_TRUE(mapa->PopupOdlaczony()); // attached again two ticks later
    mapa->TikPopup();
    mapa->TikPopup();
    EXPECT_FALSE(mapa->PopupOdlaczony());
}

TEST_F(MapaSMWTest, ADragMovesTheCentreAndStopsTheFollowing)
{
    const double dl0 = mapa->Mapa().XNaDlugosc(300), sz0 = mapa->Mapa().YNaSzerokosc(200);
    mapa->MyszDol(P::Lewy, 300, 200);
    mapa->MyszRuch(350, 260);
    EXPECT_EQ(mapa->Przesuniecie, QPoint(50, 60));
    // The release is not where the last move was; the final shift is taken from the release pixel,
    // (100, -50) from the press.
    mapa->MyszGora(P::Lewy, 400, 150);
    EXPECT_EQ(zatrzymania, 1);
    EXPECT_FALSE(mapa->PrzesuwanieWToku);
    EXPECT_EQ(mapa->Przesuniecie, QPoint());
    // the point that was at the press now lies under the release pixel
    const QPoint p = mapa->Mapa().PunktNaPiksel(dl0, sz0);
    EXPECT_NEAR(p.x(), 400, 2);
    EXPECT_NEAR(p.y(), 150, 2);
}

TEST_F(MapaSMWTest, TheMarkedPointOnTheBorderIsNotDrawn)
{
    // the pixel of the left edge (x = 0) of the view
    mapa->PunktDl = mapa->Mapa().XNaDlugosc(0);
    mapa->PunktSz = mapa->Mapa().YNaSzerokosc(240);
    mapa->OdswiezMape(true);
    EXPECT_NE(mapa->ObrazMapy.pixelColor(3, 240), QColor(Qt::red));
    // Only the longitude changes; the latitude of row 240 set above still holds, which puts the
    // point in the middle of the view.
    mapa->PunktDl = mapa->Mapa().XNaDlugosc(320);
    mapa->OdswiezMape(true);
    EXPECT_EQ(mapa->ObrazMapy.pixelColor(320, 240), QColor(Qt::red));
    EXPECT_EQ(mapa->BuforMapy.pixelColor(320, 240), QColor(Qt::red));
}

TEST_F(MapaSMWTest, TheRouteComesFromTheServerAndItsLengthIsShown)
{
    // TPunktTrasy takes the longitude first, the reverse of GeoPoint in the zoom test.
    mapa->PoczatekTrasy = {16.90, 52.40};
    mapa->PunktyPosrednieTrasy = {{16.92, 52.42}};
    mapa->KoniecTrasy = {17.00, 52.50};
    mapa->PrzeliczTrase();
    ASSERT_EQ(wyslane.size(), 3u);
    EXPECT_EQ(wyslane[1], (TPunktTrasy{16.92, 52.42}));
    EXPECT_EQ(mapa->Trasa.size(), 4u);
    EXPECT_TRUE(mapa->TekstTrasy().startsWith(QStringLiteral("Długość trasy: ")));
    EXPECT_TRUE(mapa->TekstTrasy().endsWith(QStringLiteral("km")));
    // a failed route keeps the last whole one and says so
    wynikTrasy = 0;
    mapa->PrzeliczTrase();
    EXPECT_EQ(mapa->Trasa.size(), 4u);
    // A single message in total: the successful run before it reported nothing.
    EXPECT_EQ(komunikaty.size(), 1);
}

TEST_F(MapaSMWTest, AnEngineErrorOtherThanBusyIsShownAndKeepsThePicture)
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false; // the single-picture server, without an address
    velmo::mapy::ustawZrodlo(z);
    // The green pixel is a marker: a redrawn picture would cover it, so finding it again proves
    // the old one was kept.
    mapa->ObrazMapy.setPixelColor(5, 5, Qt::green);
    EXPECT_FALSE(mapa->OdswiezMape(true));
    ASSERT_EQ(komunikaty.size(), 1);
    EXPECT_TRUE(komunikaty[0].startsWith(QStringLiteral("Map ERROR:")));
    EXPECT_EQ(mapa->ObrazMapy.pixelColor(5, 5), QColor(Qt::green));
}

} // namespace
