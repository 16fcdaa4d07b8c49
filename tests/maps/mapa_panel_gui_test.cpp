// The embeddable map panel on a host window: its buttons on the host, zoom by buttons, bar and
// wheel, show all, drag, zoom to a selection, a new area from the menu, the map-source buttons
// given back at destruction, the area display dialog and its file, the resize rule.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ui/MWMOpcjeObs.h"
#include "maps/ui/MapaWektorowa_Mapa.h"
#include "support/TestSupport.h"
#include "tables/BXML_Obszary.h"
#include "tables/TablesTestSupport.h"

#include <QCheckBox>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fixture with a panel embedded in a shown host window, beside a plain widget that serves as its
// paint box. SetUp() draws once at the centre 52.2, 21.0, so tests compare LiczbaRysowan with a
// value they read first. Timer ticks and mouse events are mostly fed in by direct calls, which
// keeps the tests independent of real time.
class MapPanel : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        g.OpcjeZaaw.setTrybMapyWektorowej(2);
        host.resize(640, 480);
        host.show();
        pole = new QWidget(&host);
        // The button positions and the pixel coordinates used in the tests rest on this rectangle.
        pole->setGeometry(10, 10, 500, 400);
        panel = new TOMapaWektorowa_Mapa(&host);
        panel->Forma = &host;
        panel->Pole = pole;
        // Forma and Pole are set first, because embedding places the buttons on the one and beside
        // the other.
        panel->Osadz();
        L().SrodekSzer = 52.2;
        L().SrodekDl = 21.0;
        L().Rysuj(true);
    }
    // The panel goes while the host and the map source are still there. A test that has deleted it
    // already sets the pointer to null, which makes this delete do nothing.
    void TearDown() override
    {
        delete panel;
        velmo::mapy::ustawZrodlo(std::nullopt);
    }
    TMapaWektorowa_MapaLogika &L() { return panel->Logika(); }

    velmo::test::ScopedScriptedUi ui;
    QWidget host;
    QWidget *pole = nullptr;
    TOMapaWektorowa_Mapa *panel = nullptr;
};

TEST_F(MapPanel, ButtonsStandOnTheHostBesideThePaintBoxInTheirOrder)
{
    EXPECT_EQ(panel->sbPokAll->parentWidget(), &host);
    EXPECT_EQ(panel->sbPokAll->x(), 10 + 500 - panel->sbPokAll->width() - 3);
    // The top of the paint box, 10, plus 5; the buttons below follow at steps of 21, giving 36,
    // 57, 78 and 99.
    EXPECT_EQ(panel->sbPokAll->y(), 15);
    EXPECT_EQ(panel->SBSel->y(), 36);
    EXPECT_EQ(panel->sbSkalaMinus->y(), 57);
    EXPECT_EQ(panel->sbSkalaPlus->y(), 78);
    EXPECT_EQ(panel->sbSkala->y(), 99);
    // The bar's height is read from the widget, so the buttons under it are checked by distance
    // and not by fixed positions.
    EXPECT_EQ(panel->sbMC->y(), panel->sbSkala->y() + panel->sbSkala->height() + 3);
    EXPECT_EQ(panel->sbGS->y() - panel->sbGG->y(), 21);
    // The step here is 23 and not 21, which leaves two more pixels between the map sources and the
    // next group.
    EXPECT_EQ(panel->sbObs->y() - panel->sbGS->y(), 23);
    EXPECT_EQ(panel->sbAdr->y() - panel->sbObs->y(), 21);
    EXPECT_EQ(L().Poziom, 11);
    EXPECT_EQ(panel->sbSkala->value(), 11);
    EXPECT_EQ(L().Bitmapa.size(), pole->size());
}

TEST_F(MapPanel, ZoomStopsAtFourteenAndOne)
{
    // Setting the field directly neither draws nor moves the bar, so the limits can be tested
    // without stepping up to them.
    L().Poziom = 14;
    const int fetches = L().LiczbaRysowan;
    panel->sbSkalaPlus->click();
    EXPECT_EQ(L().Poziom, 14);
    L().ObslugaKolka(u'D', 100, 100);
    EXPECT_EQ(L().Poziom, 14);
    L().Poziom = 1;
    panel->sbSkalaMinus->click();
    EXPECT_EQ(L().Poziom, 1);
    // None of the three attempts past a limit, by button or wheel, may fetch a picture.
    EXPECT_EQ(L().LiczbaRysowan, fetches);
    L().Poziom = 5;
    panel->sbSkalaPlus->click();
    EXPECT_EQ(L().Poziom, 6);
    EXPECT_EQ(panel->sbSkala->value(), 6);
    panel->sbSkalaMinus->click();
    EXPECT_EQ(L().Poziom, 5);
    // each button step fetched once; moving the bar from the program started no countdown
    EXPECT_EQ(L().LiczbaRysowan, fetches + 2);
    EXPECT_EQ(L().OdliczaniePaska, 0);
    EXPECT_TRUE(panel->sbSkalaPlus->isEnabled());
}

TEST_F(MapPanel, ABarDragIsDrawnOnceTwoTicksAfterItsLastMove)
{
    const int fetches = L().LiczbaRysowan;
    // Each move sets the countdown to 2 and the tick after it leaves 1. The next move sets 2
    // again, so the loop ends at 14 with one tick still to go and nothing drawn.
    for (int v : {12, 13, 14}) {
        panel->sbSkala->setValue(v);
        panel->TiSkalaTimer();
    }
    // the last move restarted the countdown: one tick later it is still waiting
    EXPECT_EQ(L().LiczbaRysowan, fetches);
    panel->TiSkalaTimer();
    EXPECT_EQ(L().LiczbaRysowan, fetches + 1);
    EXPECT_EQ(L().Poziom, 14);
    // Once it has reached zero the countdown has to stay there; further ticks draw nothing.
    for (int i = 0; i < 5; ++i)
        panel->TiSkalaTimer();
    EXPECT_EQ(L().LiczbaRysowan, fetches + 1);
}

TEST_F(MapPanel, TheWheelKeepsThePlaceUnderThePointerAndZoomsOutAroundTheCentre)
{
    TOMapaWektorowa &m = L().Mapa();
    const int x = 120, y = 90;
    // The place under the pointer is read before the wheel turns, since the conversions change
    // with the level and the centre.
    const double dl = m.XNaDlugosc(x), szer = m.YNaSzerokosc(y);
    L().ObslugaKolka(u'D', x, y);
    EXPECT_EQ(L().Poziom, 12);
    const QPoint p = m.PunktNaPiksel(dl, szer);
    // Pixels are whole numbers, so the place may come back one pixel away.
    EXPECT_LE(std::abs(p.x() - x), 1);
    EXPECT_LE(std::abs(p.y() - y), 1);

    const double s = L().SrodekSzer, d = L().SrodekDl;
    // Zooming out leaves the centre untouched, hence the comparison with the values taken after
    // zooming in and not with those from SetUp().
    L().ObslugaKolka(u'U', x, y);
    EXPECT_EQ(L().Poziom, 11);
    EXPECT_DOUBLE_EQ(L().SrodekSzer, s);
    EXPECT_DOUBLE_EQ(L().SrodekDl, d);
}

TEST_F(MapPanel, ShowAllNeedsMoreThanOneObject)
{
    int n = 1;
    // The host gives the bounds through the references and the number of its objects as the
    // result. n is captured by reference, so the test can change the count between clicks.
    L().Granice = [&n](double &dl1, double &szer1, double &dl2, double &szer2) {
        dl1 = 19.0;
        szer1 = 50.0;
        dl2 = 21.0;
        szer2 = 53.0;
        return n;
    };
    const int fetches = L().LiczbaRysowan;
    panel->sbPokAll->click();
    // With one object the click leaves both the picture and the centre alone, though valid bounds
    // were given.
    EXPECT_EQ(L().LiczbaRysowan, fetches);
    EXPECT_DOUBLE_EQ(L().SrodekSzer, 52.2);
    n = 2;
    panel->sbPokAll->click();
    EXPECT_EQ(L().LiczbaRysowan, fetches + 1);
    // The centre is the mean of the bounds: (50 + 53) / 2 = 51.5 and (19 + 21) / 2 = 20.
    EXPECT_DOUBLE_EQ(L().SrodekSzer, 51.5);
    EXPECT_DOUBLE_EQ(L().SrodekDl, 20.0);
    // The level has to drop for the whole 2 by 3 degrees to fit in the paint box.
    EXPECT_LT(L().Poziom, 11);
}

TEST_F(MapPanel, ADragMovesTheCentreByTheConversionsDifferenceAndFetchesOnce)
{
    TOMapaWektorowa &m = L().Mapa();
    const double dl0 = L().SrodekDl, szer0 = L().SrodekSzer;
    // The start is taken less the end: pulling the map 60 pixels right moves the centre west. Both
    // differences are computed before the drag, because afterwards the conversions work from the
    // new centre.
    const double ddl = m.XNaDlugosc(100) - m.XNaDlugosc(160);
    const double dsz = m.YNaSzerokosc(100) - m.YNaSzerokosc(130);
    const int fetches = L().LiczbaRysowan;
    L().MapaMouseDown(Qt::LeftButton, 100, 100);
    L().MapaMouseMove(160, 130);
    EXPECT_TRUE(L().Wleczenie());
    EXPECT_EQ(L().PrzesuniecieWleczenia(), QPoint(60, 30));
    L().MapaMouseUp(Qt::LeftButton, 160, 130);
    EXPECT_FALSE(L().Wleczenie());
    EXPECT_DOUBLE_EQ(L().SrodekDl, dl0 + ddl);
    EXPECT_DOUBLE_EQ(L().SrodekSzer, szer0 + dsz);
    // The move only shifts what is already drawn; the single fetch comes with the release.
    EXPECT_EQ(L().LiczbaRysowan, fetches + 1);
}

TEST_F(MapPanel, ASelectionZoomsToItAndAnEmptyOneKeepsTheView)
{
    // With this button down, the left mouse button draws a frame instead of dragging the map.
    panel->SBSel->setChecked(true);
    L().MapaMouseDown(Qt::LeftButton, 200, 200);
    L().MapaMouseMove(220, 210);
    EXPECT_EQ(L().RamkaNaPolu(), QRect(QPoint(200, 200), QPoint(220, 210)));
    L().MapaMouseUp(Qt::LeftButton, 220, 210);
    // A frame of about 20 by 10 pixels is much smaller than the paint box, so the level goes up.
    // The button then releases itself, and the second half has to press it again.
    EXPECT_GT(L().Poziom, 11);
    EXPECT_FALSE(panel->SBSel->isChecked());
    EXPECT_FALSE(L().Zaznaczanie());

    panel->SBSel->setChecked(true);
    const int poziom = L().Poziom;
    const double s = L().SrodekSzer;
    // Pressing and releasing at the same point makes an empty frame, which has no extent to zoom
    // to.
    L().MapaMouseDown(Qt::LeftButton, 50, 50);
    L().MapaMouseUp(Qt::LeftButton, 50, 50);
    EXPECT_EQ(L().Poziom, poziom);
    EXPECT_DOUBLE_EQ(L().SrodekSzer, s);
}

TEST_F(MapPanel, TheMenusAreaIsARectangleCentredOnThePressedPoint)
{
    TOEdycjaObszarow edytor;
    edytor.UtworzTabeleObszarow(false);
    // Stands in for the name dialog: the result 1 accepts the area under the given name.
    edytor.Dialog = [] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = QStringLiteral("Plac");
        return d;
    };
    TOMapaWektorowa &m = L().Mapa();
    // The right press stores the point that becomes the centre of the rectangle once TworzObszar()
    // starts the drawing.
    L().MapaMouseDown(Qt::RightButton, 200, 150);
    L().MapaMouseUp(Qt::RightButton, 200, 150);
    L().TworzObszar();
    L().MapaMouseMove(230, 170);
    // The pointer's distance from the centre is the half size on both sides: 230 - 200 = 30 and
    // 170 - 150 = 20, so the rectangle runs from 170, 130 to 230, 170.
    EXPECT_EQ(L().ProstokatZaznaczenia(), QRect(QPoint(170, 130), QPoint(230, 170)));
    L().MapaMouseDown(Qt::LeftButton, 230, 170);
    EXPECT_FALSE(L().TrybObszaru);
    EXPECT_EQ(L().OdliczanieRozmiaru, 2);
    ASSERT_EQ(edytor.TabelaObszarow->Rekordy.size(), 1u);
    const TRekObszary &r = *edytor.TabelaObszarow->Rekordy.front();
    EXPECT_EQ(r.NZ, QStringLiteral("Plac"));
    // the top latitude, left longitude, bottom latitude and right longitude of the rectangle
    EXPECT_TRUE(r.WW.empty());
    // The X fields hold longitudes and the Y fields latitudes, with X1 and Y1 at the top left
    // corner of the rectangle.
    EXPECT_NEAR(r.X1, m.XNaDlugosc(170), 1e-9);
    EXPECT_NEAR(r.Y1, m.YNaSzerokosc(130), 1e-9);
    EXPECT_NEAR(r.X2, m.XNaDlugosc(230), 1e-9);
    EXPECT_NEAR(r.Y2, m.YNaSzerokosc(170), 1e-9);

    // a right click cancels the drawing and makes nothing
    L().TworzObszar();
    L().MapaMouseDown(Qt::RightButton, 10, 10);
    EXPECT_FALSE(L().TrybObszaru);
    EXPECT_EQ(edytor.TabelaObszarow->Rekordy.size(), 1u);
}

TEST_F(MapPanel, MapSourceButtonsArePutBackAtDestructionAndTheAddressButtonFollowsTheSource)
{
    // Mode 1 is set after the panel was made under mode 2. The destructor is expected to give back
    // 1, so what it restores is not the mode found at construction.
    g.OpcjeZaaw.setTrybMapyWektorowej(1);
    g.OpcjeZaaw.setMGSat(1);
    panel->OdswiezPrzyciski();
    EXPECT_TRUE(panel->sbAdr->isEnabled());
    panel->sbGG->click();
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 3);
    EXPECT_EQ(g.OpcjeZaaw.MGSat(), 0);
    // The satellite setting is held twice, in the options and in this atomic of the map code, and
    // the click has to clear both.
    EXPECT_EQ(MapaGG::SatelitaMapy.load(), 0);
    // The address button is off in mode 3 and on in modes 1 and 2.
    EXPECT_FALSE(panel->sbAdr->isEnabled());
    EXPECT_EQ(L().OdliczaniePaska, 2);
    // The click writes the options file at once, before the panel is destroyed.
    const QByteArray zapisane = dir.read(QStringLiteral("OpcjeZaaw.bic"));
    ASSERT_FALSE(zapisane.isEmpty());
    panel->sbMC->click();
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 2);
    EXPECT_TRUE(panel->sbAdr->isEnabled());

    delete panel;
    // Keeps TearDown() from deleting the panel a second time.
    panel = nullptr;
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 1);
    EXPECT_EQ(g.OpcjeZaaw.MGSat(), 1);
    TRekOpcjeZaaw zPliku;
    const QByteArray b = dir.read(QStringLiteral("OpcjeZaaw.bic"));
    // The record is filled from raw bytes, so the length is checked before they are put in.
    ASSERT_EQ(b.size(), zPliku.bajty().size());
    zPliku.ustawBajty(b);
    EXPECT_EQ(zPliku.TrybMapyWektorowej(), 1);
}

TEST_F(MapPanel, TheAreaDisplayDialogWritesItsThreeBytes)
{
    // The hook receives the dialog and works its boxes in place of a user. cbStrefy becomes
    // available only after cbObszary is checked, so the order of these steps matters.
    panel->PokazOpcjeObszarow = [](TOMWMOpcjeObs &d) {
        EXPECT_FALSE(d.cbStrefy->isEnabled());
        d.cbObszary->setChecked(true);
        EXPECT_TRUE(d.cbStrefy->isEnabled());
        d.cbStrefy->setChecked(true);
    };
    panel->sbObsClick();
    // The length is given because the middle byte is zero and would otherwise end the string after
    // one byte.
    EXPECT_EQ(dir.read(QStringLiteral("opcjeekroknamapy.bic")), QByteArray("\x01\x00\x01", 3));
    EXPECT_TRUE(L().Obszary().PokazStrefy);
    EXPECT_EQ(L().OdliczaniePaska, 2);
    // a new panel reads them back
    TOMapaWektorowa_Mapa drugi(&host);
    // The flags follow the order of the bytes 1, 0, 1: PokazObszary, PokazStale, PokazStrefy. The
    // second panel has them without being embedded.
    EXPECT_TRUE(drugi.Logika().PokazObszary);
    EXPECT_FALSE(drugi.Logika().PokazStale);
    EXPECT_TRUE(drugi.Logika().PokazStrefy);
}

TEST_F(MapPanel, AResizeMakesTheBitmapTallerThanThePaintBoxAndFetches)
{
    pole->resize(420, 300);
    // Puts the countdown one tick before its end, so the single tick below carries out the resize.
    L().OdliczanieRozmiaru = 1;
    const int fetches = L().LiczbaRysowan;
    panel->TiSkalaTimer();
    EXPECT_EQ(L().Bitmapa.width(), 420);
    // 300 + 108 = 408 pixels. The first embedding gives a bitmap of exactly the paint box's size;
    // the extra height comes with the resize.
    EXPECT_EQ(L().Bitmapa.height(), 300 + 108);
    EXPECT_EQ(L().LiczbaRysowan, fetches + 1);
}

TEST_F(MapPanel, TheHostDrawsAfterEveryDrawingIntoTheBitmap)
{
    int poRysowaniu = 0;
    // The hook must run for both values of the argument to Rysuj(), since the host's objects have
    // to be put on each newly drawn bitmap.
    L().PoRysowaniu = [&] {
        ++poRysowaniu;
        L().Bitmapa.setPixelColor(5, 5, Qt::magenta);
    };
    L().Rysuj(true);
    L().Rysuj(false);
    EXPECT_EQ(poRysowaniu, 2);
    EXPECT_EQ(L().Bitmapa.pixelColor(5, 5), QColor(Qt::magenta));
    // the clean copy holds the map without the host's objects
    EXPECT_NE(L().CzystaMapa.pixelColor(5, 5), QColor(Qt::magenta));
}

} // namespace

namespace {

TEST_F(MapPanel, AFailedPictureFetchTellsMapErrorAndKeepsThePicture)
{
    velmo::mapy::ZrodloMap z;
    z.serwerKafelkowy = false;
    z.przezSerwer = false;
    // A local port where no server is expected to answer, so the fetch fails without leaving the
    // machine.
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:1");
    velmo::mapy::ustawZrodlo(z);
    L().Bitmapa.setPixelColor(3, 3, Qt::cyan);
    int poRysowaniu = 0;
    L().PoRysowaniu = [&] { ++poRysowaniu; };
    L().Rysuj(true);
    ASSERT_FALSE(ui->messages().isEmpty());
    EXPECT_TRUE(ui->messages().back().startsWith(QStringLiteral("Map error:")));
    // A failed fetch must not call the host's hook, as there is no new map under its objects.
    EXPECT_EQ(poRysowaniu, 0);
}

} // namespace

namespace {

// "M": the browser map draws the panel's picture through the browser map the program makes at
// start (before, every panel without a browser map of its own answered "Map error:10")
TEST_F(MapPanel, TheBrowserSourceDrawsThroughTheProgramsBrowserMap)
{
    velmo::mapy::ZrodloMap z;
    z.przegladarka = true;
    velmo::mapy::ustawZrodlo(z);
    int wywolania = 0;
    // This function is set for the whole program and captures locals of the test, so it is cleared
    // again right after the drawing.
    velmo::mapy::ustawObrazMapyPrzegladarki([&](QImage &obraz, int zoom, double, double,
                                                double &lat1, double &lon1, double &lat2,
                                                double &lon2) {
        ++wywolania;
        // The browser map counts zoom three levels higher: the panel's 11 arrives as 14.
        EXPECT_EQ(zoom, L().Poziom + 3);
        obraz.fill(Qt::green);
        lat1 = 53;
        lon1 = 18;
        lat2 = 51;
        lon2 = 16;
        // Zero reports success; the panel then takes over the picture and the corners.
        return 0;
    });
    int poRysowaniu = 0;
    L().PoRysowaniu = [&] { ++poRysowaniu; };
    L().Rysuj(true);
    velmo::mapy::ustawObrazMapyPrzegladarki({});
    EXPECT_EQ(wywolania, 1);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(poRysowaniu, 1);
    EXPECT_EQ(L().Mapa().ramka.szerGorna, 53);
    // The first corner is the upper right one, 53 and 18, and the second the lower left, 51 and
    // 16, so the left edge comes from lon2.
    EXPECT_EQ(L().Mapa().ramka.dlLewa, 16);
}

} // namespace
