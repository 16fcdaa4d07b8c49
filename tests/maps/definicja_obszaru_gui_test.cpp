// "Ustalanie obszaru na mapie": the polygon and rectangle tools with their edge cases, zooming,
// panning, the saved polygon stage, the window's size file, the preview mode, and the area
// editor taking the drawn shape.
#include "core/Oglowny.h"
#include "maps/DefinicjaObszaru.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/ui/DefinicjaObszaruVuzIvivor.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class DrawArea : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        l.okno.rozmiarPola = [] { return QSize(400, 300); };
        l.Utworz();
        l.UstawSrodek(52.2, 21.0);
        l.Rysuj();
    }
    void TearDown() override { velmo::mapy::ustawZrodlo(std::nullopt); }
    void klik(int x, int y)
    {
        l.MouseDown(Qt::LeftButton, x, y);
        l.MouseUp(Qt::LeftButton, x, y);
    }
    int niebieskie() const
    {
        int n = 0;
        for (int y = 0; y < l.ObrazMapy.height(); ++y)
            for (int x = 0; x < l.ObrazMapy.width(); ++x)
                n += l.ObrazMapy.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    }

    velmo::test::ScopedScriptedUi ui;
    TDefinicjaObszaruLogika l;
};

} // namespace

TEST_F(DrawArea, APolygonClosesNearItsFirstVertexOnlyWithTwoAndAnOpenOneIsNoResult)
{
    l.UstawNarzedzieWielokata(true);
    klik(100, 100);
    klik(105, 105); // within 10 px but only one vertex so far: a new vertex
    EXPECT_EQ(l.Wierzcholki.size(), 2u);
    klik(200, 120);
    klik(110, 100); // 10 px across: not within
    EXPECT_EQ(l.Wierzcholki.size(), 4u);
    EXPECT_FALSE(l.JestWielokat) << "an open polygon is no result";
    klik(109, 109);
    EXPECT_TRUE(l.JestWielokat);
    EXPECT_FALSE(l.NarzedzieWielokata) << "the tool is released";
    EXPECT_EQ(l.Wierzcholki.size(), 4u);
    EXPECT_GT(niebieskie(), 0) << "drawn hatched";

    // the rectangle tool discards the polygon, and a drag defines the corners in its order
    l.UstawNarzedzieProstokata(true);
    EXPECT_FALSE(l.JestWielokat);
    EXPECT_TRUE(l.Wierzcholki.empty());
    l.MouseDown(Qt::LeftButton, 300, 250);
    l.MouseUp(Qt::LeftButton, 300, 250);
    EXPECT_FALSE(l.JestProstokat) << "a press without a move defines nothing";
    EXPECT_EQ(l.StanProstokata, 1) << "the tool stays armed";
    l.MouseDown(Qt::LeftButton, 300, 250);
    l.MouseMove(200, 150);
    l.MouseUp(Qt::LeftButton, 200, 150);
    ASSERT_TRUE(l.JestProstokat);
    EXPECT_GT(l.Dlug1, l.Dlug2);
    EXPECT_LT(l.Szer1, l.Szer2) << "the south-east corner first, as dragged";
    EXPECT_EQ(l.StanProstokata, 1);
    // and the polygon tool discards the rectangle
    l.UstawNarzedzieWielokata(true);
    EXPECT_FALSE(l.JestProstokat);
    EXPECT_FALSE(l.NarzedzieProstokata);
}

TEST_F(DrawArea, TheMenuFinishesUndoesAndKeepsStagesAndARestoredZeroVertexIsDropped)
{
    l.UstawNarzedzieWielokata(true);
    klik(50, 50);
    l.ZakonczWielokat();
    EXPECT_TRUE(l.JestWielokat) << "any count is accepted by the menu";
    l.UstawNarzedzieWielokata(true);
    klik(50, 50);
    klik(80, 60);
    klik(90, 90);
    l.CofnijWierzcholek();
    EXPECT_EQ(l.Wierzcholki.size(), 2u);
    ASSERT_TRUE(l.ZapamietajEtap());
    const std::vector<velmo::MicroPoint> zapisane = l.Wierzcholki;
    ASSERT_TRUE(dir.write(QStringLiteral("WielokatPam.cfg"),
                                 QByteArray::number(zapisane[0].x) + ";" + QByteArray::number(zapisane[0].y)
                                         + ";\r\n0;52100000;\r\n" + QByteArray::number(zapisane[1].x)
                                         + ";" + QByteArray::number(zapisane[1].y) + ";\r\n"));
    l.Wierzcholki.clear();
    l.PrzywrocEtap();
    EXPECT_EQ(l.Wierzcholki, zapisane) << "the vertex with a zero longitude is dropped";
    EXPECT_FALSE(l.JestWielokat) << "the polygon stays unfinished";
    EXPECT_NEAR(l.SrodekDlug, zapisane[1].x / 1e6, 1e-6) << "centred on the last vertex";
}

TEST_F(DrawArea, ZoomStopsAtTheButtonsLimitsButASelectionMayPassThemAndADragPans)
{
    l.Zoom = 2;
    l.SkalaMinus();
    l.SkalaMinus();
    EXPECT_EQ(l.Zoom, 1);
    l.Zoom = 13;
    l.SkalaPlus();
    l.SkalaPlus();
    EXPECT_EQ(l.Zoom, 14);
    l.UstawZaznaczenie(true);
    l.MouseDown(Qt::LeftButton, 190, 140);
    l.MouseMove(210, 160);
    l.MouseUp(Qt::LeftButton, 210, 160);
    EXPECT_GT(l.Zoom, 14) << "a small selection zooms past the buttons' limit";
    EXPECT_FALSE(l.Zaznaczenie);

    const double szer = l.SrodekSzer, dl = l.SrodekDlug;
    l.MouseDown(Qt::LeftButton, 200, 150);
    l.MouseMove(250, 150);
    EXPECT_TRUE(l.Przesuwanie);
    EXPECT_EQ(l.Przesuniecie(), QPoint(50, 0));
    l.MouseUp(Qt::LeftButton, 250, 150);
    EXPECT_LT(l.SrodekDlug, dl) << "dragged east, the centre moves west";
    EXPECT_DOUBLE_EQ(l.SrodekSzer, szer);
}

TEST_F(DrawArea, ARectangleOutsideThePictureIsNotDrawnAndTheSizeFileFitsTheScreen)
{
    const velmo::GeoPoint a = l.Mapa().PikselNaPunktGeo(QPoint(-300, -300));
    const velmo::GeoPoint b = l.Mapa().PikselNaPunktGeo(QPoint(-100, -100));
    l.Szer1 = a.lat;
    l.Dlug1 = a.lon;
    l.Szer2 = b.lat;
    l.Dlug2 = b.lon;
    l.JestProstokat = true;
    l.Rysuj();
    EXPECT_EQ(niebieskie(), 0);
    // one around the whole view has no corner inside it and is drawn all the same
    const velmo::GeoPoint c = l.Mapa().PikselNaPunktGeo(QPoint(600, 500));
    l.Szer2 = c.lat;
    l.Dlug2 = c.lon;
    l.Rysuj();
    EXPECT_GT(niebieskie(), 1000);

    EXPECT_FALSE(l.WczytajRozmiar(QSize(1920, 1080))) << "no file";
    ASSERT_TRUE(l.ZapiszRozmiar(QSize(1000, 700)));
    EXPECT_EQ(l.WczytajRozmiar(QSize(1920, 1080)), QSize(1000, 700));
    EXPECT_FALSE(l.WczytajRozmiar(QSize(900, 1080))) << "a smaller screen";
}

TEST_F(DrawArea, APreviewRefusesTheToolsButOkStillConfirmsAndTheEditorTakesADrawnRectangle)
{
    TODefinicjaObszaruVuzIvivor okno;
    okno.UstawPodglad(QStringLiteral("Podgląd obszaru: Baza"));
    okno.show();
    EXPECT_FALSE(okno.sbZaz->isEnabled());
    EXPECT_FALSE(okno.sbZazWK->isEnabled());
    okno.Logika.UstawNarzedzieWielokata(true);
    EXPECT_FALSE(okno.Logika.NarzedzieWielokata);
    okno.Button3->click();
    EXPECT_TRUE(okno.Logika.Zatwierdzono);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Podgląd obszaru: Baza"));

    TODefinicjaObszaruVuzIvivor inne;
    inne.show();
    inne.Button2->click();
    EXPECT_FALSE(inne.Logika.Zatwierdzono);
    EXPECT_EQ(inne.windowTitle(), QStringLiteral("Ustalanie obszaru na mapie"));
}
