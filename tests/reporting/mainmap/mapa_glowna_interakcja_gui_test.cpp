// The main map window's map used by hand, offscreen with scripted mouse events and the window's
// timers stepped by hand: the drag, the wheel keeping its place, the level limits, the debounced
// track bar, the zoom rectangle, the whole track, the distance measurement, areas drawn as a
// rectangle and a polygon, the copied coordinates, the GPS conversion, the map-source buttons,
// the tile batches drawn at once and the balloon closed by mouse moves.
#include "core/Oglowny.h"
#include "core/OpcjeZaaw.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Towns.h"
#include "fleetsim/map/GifWriter.h"
#include "maps/EdycjaObszarow.h"
#include "maps/MapaWektorowa.h"
#include "maps/Obsl_Obszary.h"
#include "platform/ProgramFolder.h"
#include "reporting/mainmap/MXGlowneMapaInterakcja.h"
#include "reporting/mainmap/MainMapGuiSupport.h"
#include "reporting/ui/mainmap/MXGlowneMapa.h"
#include "shell/ui/ChartPanel.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QScrollBar>
#include <QValueAxis>
#include <QChart>

#include <cmath>
#include <cstring>

namespace {

using I = TOMXGlowneMapaInterakcja;

// Shared fixture for the map tests. Its SetUp gives a test the same starting view, and its helpers
// send mouse and wheel events to the map field and read the fetch counter, so a test can act, step
// the window's timers and compare the count with the one it took before.
class MapaInterakcja : public velmo::test::MainMapGuiTest
{
protected:
    void SetUp() override
    {
        MainMapGuiTest::SetUp();
        // UstawWidok takes latitude, longitude, level. PunktNaPiksel takes longitude first, so the
        // two orders are easily swapped by mistake.
        okno->UstawWidok(52.0, 19.0, 10);
    }
    I &in() { return okno->Interakcja(); }
    TOMXGlowneMapaRysowanie &rys() { return okno->Rysowanie(); }
    TOMapaWektorowa &mapa() { return *okno->Mapa(); }
    TPoleMapy *pole() { return okno->PoleMapy(); }
    // A running total, not reset between steps. Tests store it before an action and assert the
    // difference.
    int pobrania() { return rys().PobraniaMapy; }
    template<class T>
    T *kontrolka(const char *nazwa)
    {
        // findChild goes by Qt object name and gives null when nothing matches. EXPECT is used
        // because ASSERT needs a void function, so the failure is recorded with the name and the
        // pointer is still returned.
        T *w = okno->findChild<T *>(QString::fromLatin1(nazwa));
        EXPECT_NE(w, nullptr) << nazwa;
        return w;
    }
    void kolko(int delta, QPoint p)
    {
        // The pixel delta stays empty and the turn goes into the angle delta, where 120 is one
        // notch. sendEvent delivers the event directly, so the handler has finished when this
        // returns.
        QWheelEvent e(QPointF(p), QPointF(pole()->mapToGlobal(p)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pole(), &e);
    }
    // Sends no move event. A test that needs the pointer to have arrived first calls mouseMove
    // itself, as the measurement test does.
    void klik(QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(pole(), b, {}, p);
        QTest::mouseRelease(pole(), b, {}, p);
    }
    // A simulated working day of the demo fleet as the window's positions.
    void dzienSymulacji() { zaladujDzienSymulacji(); }
};

TEST_F(MapaInterakcja, DragMovesTheCentreByTheConversionsAndFetchesOnce)
{
    // The expected centre is worked out before the drag, because the conversions depend on the
    // view that the drag changes. The pointer goes 60 pixels right and 40 down, so the centre
    // moves west and north by the same stretch of map.
    const double dl0 = rys().SrodekDl, sz0 = rys().SrodekSzer;
    const double dlOczek = dl0 + mapa().XNaDlugosc(100) - mapa().XNaDlugosc(160);
    const double szOczek = sz0 + mapa().YNaSzerokosc(100) - mapa().YNaSzerokosc(140);
    // Ticked here so that the drag's clearing of it can be seen after the release.
    okno->findChild<QCheckBox *>(QStringLiteral("cbPokazPoz"))->setChecked(true);
    const int przed = pobrania();
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(pole(), QPoint(130, 120));
    QTest::mouseMove(pole(), QPoint(160, 140));
    // while dragging only the bare copy moves
    EXPECT_TRUE(in().Przeciaganie);
    // The offset is counted from the press, not from the previous move: (160, 140) - (100, 100) =
    // (60, 40), where the last step alone would be (30, 20).
    EXPECT_EQ(in().PrzesuniecieMapy, QPoint(60, 40));
    EXPECT_EQ(pobrania(), przed);
    QTest::mouseRelease(pole(), Qt::LeftButton, {}, QPoint(160, 140));
    // Two moves and one release make one fetch; fetching on moves would raise the count before the
    // button is let go.
    EXPECT_EQ(pobrania(), przed + 1);
    EXPECT_NEAR(rys().SrodekDl, dlOczek, 1e-9);
    EXPECT_NEAR(rys().SrodekSzer, szOczek, 1e-9);
    EXPECT_FALSE(okno->findChild<QCheckBox *>(QStringLiteral("cbPokazPoz"))->isChecked());

    // a release where the press was moves nothing and still fetches
    klik(QPoint(300, 200));
    EXPECT_EQ(pobrania(), przed + 2);
    EXPECT_NEAR(rys().SrodekDl, dlOczek, 1e-9);

    // nothing while the hourglass shows or the replay runs
    rys().AnimacjaTrwa = true;
    // The flag is set by hand on the drawing object, with no replay behind it. Without a drag
    // started there is nothing for a release to finish, so none is sent.
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(in().Przeciaganie);
    rys().AnimacjaTrwa = false;
}

TEST_F(MapaInterakcja, WheelKeepsThePlaceUnderThePointerAndZoomsOutAroundTheCentre)
{
    const QPoint kursor(220, 160);
    // The place under the pointer is read before the wheel turns, since the same pixel converts to
    // another place afterwards.
    const double dl = mapa().XNaDlugosc(kursor.x()), sz = mapa().YNaSzerokosc(kursor.y());
    int przed = pobrania();
    kolko(120, kursor);
    EXPECT_EQ(rys().Poziom, 11);
    // Zooming in around the pointer costs two fetches, while the step out below costs one.
    EXPECT_EQ(pobrania(), przed + 2);
    const QPoint teraz = mapa().PunktNaPiksel(dl, sz);
    // Pixels are whole numbers, so converting the place back may be off by one.
    EXPECT_LE(std::abs(teraz.x() - kursor.x()), 1);
    EXPECT_LE(std::abs(teraz.y() - kursor.y()), 1);
    // The anchor isn't the raw pixel: the pointer is at x = 220 and the anchor's x is -100.
    EXPECT_EQ(in().PunktKotwicy.x(), -100);
    EXPECT_TRUE(in().ZoomWlaczony);

    // Read again because zooming in moved the centre. The step out must leave it alone, hence the
    // exact comparison later instead of a tolerance.
    const double dlS = rys().SrodekDl, szS = rys().SrodekSzer;
    przed = pobrania();
    kolko(-120, kursor);
    EXPECT_EQ(rys().Poziom, 10);
    EXPECT_EQ(pobrania(), przed + 1);
    EXPECT_DOUBLE_EQ(rys().SrodekDl, dlS);
    EXPECT_DOUBLE_EQ(rys().SrodekSzer, szS);
    EXPECT_EQ(kontrolka<QSlider>("sbSkala1")->value(), 10);
}

TEST_F(MapaInterakcja, LevelsStayWithinTwoAndFifteen)
{
    // The view starts right at the limit, so one more step would leave the range: 16 at this end,
    // 1 at the other.
    okno->UstawWidok(52.0, 19.0, 15);
    in().pLPClick();
    EXPECT_EQ(rys().Poziom, 15);
    okno->UstawWidok(52.0, 19.0, 2);
    in().pLMClick();
    EXPECT_EQ(rys().Poziom, 2);

    // a zoom rectangle of a few pixels would pass 15
    okno->UstawWidok(52.0, 19.0, 14);
    kontrolka<QToolButton>("pPow2")->click();
    EXPECT_TRUE(in().Pow2);
    // The rectangle is 2 pixels by 1, which asks for far more than the one level left between 14
    // and 15.
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(pole(), QPoint(302, 201));
    QTest::mouseRelease(pole(), Qt::LeftButton, {}, QPoint(302, 201));
    EXPECT_EQ(rys().Poziom, 15);
    EXPECT_EQ(kontrolka<QSlider>("sbSkala1")->value(), 15);
    // The zoom rectangle works once. If the mode stayed on, the next press would start another
    // rectangle instead of a drag, and the button must show the same state as the flag.
    EXPECT_FALSE(in().Pow2);
    EXPECT_FALSE(kontrolka<QToolButton>("pPow2")->isChecked());
}

TEST_F(MapaInterakcja, AnEmptyZoomRectangleKeepsLevelAndCentreButFetches)
{
    const double dl = rys().SrodekDl, sz = rys().SrodekSzer;
    kontrolka<QToolButton>("pPow2")->click();
    const int przed = pobrania();
    // Press and release on one pixel give a rectangle of width and height 0, from which no level
    // can be derived, so the view has to stay as it was.
    klik(QPoint(250, 180));
    EXPECT_EQ(rys().Poziom, 10);
    EXPECT_DOUBLE_EQ(rys().SrodekDl, dl);
    EXPECT_DOUBLE_EQ(rys().SrodekSzer, sz);
    EXPECT_EQ(pobrania(), przed + 1);
    EXPECT_FALSE(kontrolka<QToolButton>("pPow2")->isChecked());

    // a real rectangle: its centre becomes the view's centre
    kontrolka<QToolButton>("pPow2")->click();
    // (200, 150) is the middle of the corners (100, 100) and (300, 200). It is converted before
    // the zoom, while these pixels still belong to the old view.
    const double dlR = mapa().XNaDlugosc(200), szR = mapa().YNaSzerokosc(150);
    // There is no move between press and release, so the release position alone has to complete
    // the rectangle.
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(pole(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_NEAR(rys().SrodekDl, dlR, 1e-9);
    EXPECT_NEAR(rys().SrodekSzer, szR, 1e-9);
    EXPECT_GT(rys().Poziom, 10);
}

TEST_F(MapaInterakcja, TrackBarMovesFetchOnceAfterTheLastMove)
{
    QSlider *suwak = kontrolka<QSlider>("sbSkala1");
    const int przed = pobrania();
    // setValue makes the slider report a change as a user's move would. The three moves come 100
    // ms apart, each before the fetch for the previous one is due.
    suwak->setValue(11);
    in().Uplyw(100);
    suwak->setValue(12);
    in().Uplyw(100);
    suwak->setValue(13);
    const std::int64_t ostatni = in().Teraz();
    // -1 means no fetch seen yet. The loop covers 40 x 25 = 1000 ms and notes the first step with
    // a changed count, so the measured time is exact to 25 ms.
    std::int64_t kiedy = -1;
    for (int i = 0; i < 40; ++i) {
        in().Uplyw(25);
        if (pobrania() != przed && kiedy < 0)
            kiedy = in().Teraz();
    }
    // Checked after the full second, so a late second fetch for one of the earlier moves would
    // show too.
    EXPECT_EQ(pobrania(), przed + 1);
    ASSERT_GE(kiedy, 0);
    // A range, because the last move falls somewhere between two timer ticks: a countdown of two
    // 300 ms ticks ends 300 to 600 ms after it.
    EXPECT_GE(kiedy - ostatni, 300);
    EXPECT_LE(kiedy - ostatni, 600);
    EXPECT_EQ(rys().Poziom, 13);
    EXPECT_TRUE(suwak->isEnabled());
}

TEST_F(MapaInterakcja, WholeTrackHoldsEveryPointOfASimulatedDay)
{
    dzienSymulacji();
    TOMXGlowneMapaDane &d = okno->Dane();
    // The button needs at least 3 points to move the view, as the second half of this test shows.
    ASSERT_GE(d.ListaPunktowTrasy.size(), 3u);
    okno->UstawWidok(50.0, 15.0, 14); // somewhere else, close in
    const int przed = pobrania();
    kontrolka<QToolButton>("pPow1")->click();
    EXPECT_EQ(pobrania(), przed + 1);
    const QImage *b = mapa().Bitmapa();
    for (const TRekPunktTrasy &p : d.ListaPunktowTrasy) {
        // A track point holds no position of its own here; it is looked up through the index of
        // its first event, longitude first.
        const QPoint q = mapa().PunktNaPiksel(d.Dlugosc(p.PierwszeZdarzenie), d.Szerokosc(p.PierwszeZdarzenie));
        // The check is against the bitmap's size, not the widget's. ASSERT stops at the first
        // point outside and prints its pixel.
        ASSERT_TRUE(QRect(0, 0, b->width(), b->height()).contains(q)) << q.x() << "," << q.y();
    }

    // fewer than 3 points: only "Pokaż automatycznie pozycję" is cleared
    d.ListaPunktowTrasy.resize(2);
    auto *poz = okno->findChild<QCheckBox *>(QStringLiteral("cbPokazPoz"));
    poz->setChecked(true);
    const int poziom = rys().Poziom;
    const int p2 = pobrania();
    in().pPow1Click();
    EXPECT_FALSE(poz->isChecked());
    // With 2 points, one short of the limit, neither a fetch nor a change of level may follow.
    EXPECT_EQ(pobrania(), p2);
    EXPECT_EQ(rys().Poziom, poziom);
}

TEST(MapaInterakcjaTeksty, DistanceLabelAndGpsConversion)
{
    struct Przypadek
    {
        double km;
        const char *tekst;
    };
    // Up to and including 1 km the text is in metres. Above that it keeps four significant digits,
    // so the decimals shrink as the number grows: 1.235, 12.35, 123.5.
    for (const Przypadek &p : {Przypadek{1.0, "1000m"}, Przypadek{1.2346, "1.235km"},
                               Przypadek{123.456, "123.5km"}, Przypadek{0.85, "850m"},
                               Przypadek{12.345, "12.35km"}})
        EXPECT_EQ(velmo::mapy::TekstOdleglosci(p.km), QString::fromLatin1(p.tekst)) << p.km;
    // The input is degrees and minutes run together: 5221.2318 is 52 + 21.2318 / 60 = 52.3539,
    // shown as 52.35, and 1704.2028 is 17 + 4.2028 / 60 = 17.07. The method is static, so no
    // window is needed.
    const auto gps = TOMXGlowneMapaInterakcja::Button8Click(QStringLiteral("5221.2318"),
                                                            QStringLiteral("1704.2028"));
    EXPECT_EQ(gps.first, QStringLiteral("52.35"));
    EXPECT_EQ(gps.second, QStringLiteral("17.07"));
    // unreadable parts count as 0
    EXPECT_DOUBLE_EQ(MXGlowneMapa::GpsNaStopnie(QStringLiteral("x.y")), 0.0);
    // Without a decimal point the last two digits are still minutes: 52 + 30 / 60 = 52.5.
    EXPECT_DOUBLE_EQ(MXGlowneMapa::GpsNaStopnie(QStringLiteral("5230")), 52.5);
    EXPECT_EQ(MXGlowneMapa::NapisMapy(true), QStringLiteral("Emapa"));
    EXPECT_EQ(MXGlowneMapa::NapisMapy(false), QStringLiteral("Emapa dla Marven"));
}

TEST_F(MapaInterakcja, MeasurementBetweenTwoTownsAndItsEndingRightClick)
{
    // two fleet towns near each other, both in the view at level 9
    const auto miasta = fleetsim::towns();
    int a = -1, b = -1;
    double km = 0;
    // The break below leaves just the inner loop; the condition a < 0 ends the outer one once a
    // pair is found.
    for (int i = 0; i < int(miasta.size()) && a < 0; ++i)
        for (int j = i + 1; j < int(miasta.size()); ++j) {
            const double k = fleetsim::greatCircleKm(miasta[std::size_t(i)].lat, miasta[std::size_t(i)].lon,
                                                     miasta[std::size_t(j)].lat, miasta[std::size_t(j)].lon);
            // Over 10 km keeps the label in kilometres with decimals, as the pattern below
            // expects. Under 25 km keeps both towns inside the field at level 9, which is asserted
            // after the view is set.
            if (k > 10 && k < 25) {
                a = i;
                b = j;
                km = k;
                break;
            }
        }
    ASSERT_GE(a, 0);
    const fleetsim::Town &ta = miasta[std::size_t(a)], &tb = miasta[std::size_t(b)];
    okno->UstawWidok((ta.lat + tb.lat) / 2, (ta.lon + tb.lon) / 2, 9);
    const QPoint pa = mapa().PunktNaPiksel(ta.lon, ta.lat), pb = mapa().PunktNaPiksel(tb.lon, tb.lat);
    ASSERT_TRUE(pole()->rect().contains(pa) && pole()->rect().contains(pb));

    kontrolka<QToolButton>("sbOdl")->click();
    // An ASSERT, because without the measuring mode the clicks below would drag the map and the
    // later checks would mean nothing.
    ASSERT_TRUE(in().Odl);
    klik(pa);
    EXPECT_TRUE(in().PomiarTrwa);
    QTest::mouseMove(pole(), pb);
    klik(pb);
    EXPECT_EQ(in().LiczbaPunktowPomiaru, 2);
    const QString tekst = kontrolka<QLabel>("lOdl")->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+km$")).match(tekst).hasMatch()) << tekst.toStdString();
    // a pixel at level 9 is about 47 m at each end
    EXPECT_NEAR(tekst.chopped(2).toDouble(), km, 0.12);
    // The label has to be the formatted form of the measured length, so the two can't drift apart.
    EXPECT_EQ(tekst, velmo::mapy::TekstOdleglosci(in().DlugoscPomiaru()));

    // the 101st point adds nothing
    for (int i = 0; i < 120; ++i) {
        // The pointer is moved to a new pixel before each click, so none of these clicks repeats
        // the previous position.
        QTest::mouseMove(pole(), QPoint(100 + i, 100 + (i % 7)));
        klik(QPoint(100 + i, 100 + (i % 7)));
    }
    // The 2 points from the towns plus 120 clicks would make 122; the count stops at 100 and the
    // surplus clicks are ignored.
    EXPECT_EQ(in().LiczbaPunktowPomiaru, 100);

    // the ending right click opens no menu; one 0.6 s later does
    const int menu = okno->OtwarciaMenu();
    // This click is used up by ending the measurement. Without that, the menu would pop up over
    // the map each time a measurement is finished.
    klik(QPoint(200, 200), Qt::RightButton);
    EXPECT_FALSE(in().PomiarTrwa);
    EXPECT_FALSE(in().Odl);
    EXPECT_EQ(kontrolka<QLabel>("lOdl")->text(), QStringLiteral("Odległość"));
    EXPECT_EQ(okno->OtwarciaMenu(), menu);
    in().Uplyw(600);
    klik(QPoint(200, 200), Qt::RightButton);
    EXPECT_EQ(okno->OtwarciaMenu(), menu + 1);
    // An open popup menu takes over mouse input, so it is hidden before the test ends.
    okno->MenuMapy()->hide();
}

// Adds an area editor whose dialog is replaced by a function, so drawing an area runs through to
// the stored record without anyone answering a window. The fixture owns the editor and the
// interaction just borrows it.
class MapaObszary : public MapaInterakcja
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so the window is built with the data folder already pointing
        // into the test's own directory.
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        MapaInterakcja::SetUp();
        edytor = std::make_unique<TOEdycjaObszarow>();
        // Stands in for the user accepting the dialog. The counter is raised before the name is
        // made, so the first area is "Plac 1" and the second "Plac 2"; the tests also read it to
        // see whether a dialog was asked for.
        edytor->Dialog = [this] {
            ++dialogi;
            TWynikNowegoObszaru w;
            w.Wynik = 1;
            w.Nazwa = QStringLiteral("Plac %1").arg(dialogi);
            w.Kolor = 0x0000FF;
            return w;
        };
        in().Edytor = edytor.get();
    }
    void TearDown() override
    {
        // The borrowed pointer is cleared first, then the window is taken down, and the editor is
        // destroyed last, so the window can't reach a destroyed editor.
        in().Edytor = nullptr;
        MapaInterakcja::TearDown();
        edytor.reset();
        // This table is global and outlives the fixture; left filled, its areas would still be
        // there for the next test.
        glowny::TabelaObszarow.reset();
    }
    // Returns the first area with this name, or null. The pointer is borrowed from the window's
    // list, so it is not to be kept after the areas change.
    const TRekObszar *obszar(const QString &nazwa)
    {
        for (const auto &o : okno->Obszary()->Obszary())
            if (o->Nazwa == nazwa)
                return o.get();
        return nullptr;
    }
    std::unique_ptr<TOEdycjaObszarow> edytor;
    int dialogi = 0;
};

TEST_F(MapaObszary, RectangleAndPolygonReachTheNewAreaDialogAndTheMap)
{
    // "Twórz obszar" at the right click's pixel: the rectangle is centred on it
    in().OstatnieKlikniecie = QPoint(300, 200);
    in().wrzobszar1Click();
    QTest::mouseMove(pole(), QPoint(340, 230));
    // The click at (300, 200) is the centre and the pointer a corner. The half size is 40 by 30,
    // which puts the opposite corner at (260, 170).
    EXPECT_EQ(in().ProstokatObszaru(), QRect(QPoint(260, 170), QPoint(340, 230)));
    const double gora = mapa().YNaSzerokosc(170), lewa = mapa().XNaDlugosc(260);
    const double dol = mapa().YNaSzerokosc(230), prawa = mapa().XNaDlugosc(340);
    // The press alone finishes the rectangle, so no release is sent.
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(340, 230));
    EXPECT_EQ(dialogi, 1);
    EXPECT_EQ(in().TrybObszaru, 0);
    // Saving doesn't fetch by itself; it starts a countdown, and the fetch comes when the timers
    // are stepped below.
    EXPECT_EQ(in().OdliczanieMapy, 2);
    const TRekObszar *r = obszar(QStringLiteral("Plac 1"));
    ASSERT_NE(r, nullptr);
    const TRekObszary *rek = glowny::TabelaObszarow->Rekordy.empty() ? nullptr : glowny::TabelaObszarow->Rekordy.front().get();
    ASSERT_NE(rek, nullptr);
    // Y1 and X1 hold the top left corner, Y2 and X2 the bottom right. A tolerance of 1e-6 degrees
    // is about a tenth of a metre.
    EXPECT_NEAR(rek->Y1, gora, 1e-6);
    EXPECT_NEAR(rek->X1, lewa, 1e-6);
    EXPECT_NEAR(rek->Y2, dol, 1e-6);
    EXPECT_NEAR(rek->X2, prawa, 1e-6);
    // the map is fetched again within a second, the new area drawn on it
    const int przed = pobrania();
    in().Uplyw(1000);
    EXPECT_EQ(pobrania(), przed + 1);
    const QPoint a = mapa().PunktNaPiksel(lewa, gora), b = mapa().PunktNaPiksel(prawa, dol);
    int inne = 0;
    // Compares the picture with areas against the bare map, pixel by pixel, with 2 extra pixels
    // around the rectangle so its outline is counted too.
    for (int y = a.y() - 2; y <= b.y() + 2; ++y)
        for (int x = a.x() - 2; x <= b.x() + 2; ++x)
            inne += okno->Rysowanie().GolaMapa().pixel(x, y) != mapa().Bitmapa()->pixel(x, y);
    EXPECT_GT(inne, 100);

    // a polygon: closed by a click 9 pixels right and below the first vertex, not by 10
    in().wrzobszarwieloktny1Click();
    EXPECT_TRUE(in().TrybWielokata);
    for (const QPoint p : {QPoint(500, 300), QPoint(600, 300), QPoint(560, 380)})
        QTest::mousePress(pole(), Qt::LeftButton, {}, p);
    ASSERT_EQ(in().PunktyObszaru.size(), 3u);
    // The first vertex is converted back to a pixel through the same method the interaction
    // offers, so rounding can't shift the 9 pixel limit tested next.
    const QPoint p0 = in().PikselWierzcholka(in().PunktyObszaru.front());
    QTest::mousePress(pole(), Qt::LeftButton, {}, p0 + QPoint(10, 0));
    EXPECT_EQ(in().PunktyObszaru.size(), 4u);
    EXPECT_EQ(dialogi, 1);
    // (9, 9) lies almost 13 pixels away in a straight line and still closes, so the limit holds
    // for each axis separately and is not a radius.
    QTest::mousePress(pole(), Qt::LeftButton, {}, p0 + QPoint(9, 9));
    EXPECT_EQ(dialogi, 2);
    EXPECT_TRUE(in().ObszarZamkniety);
    EXPECT_EQ(in().TrybObszaru, 0);
    const TRekObszar *w = obszar(QStringLiteral("Plac 2"));
    ASSERT_NE(w, nullptr);
    bool wielokat = false;
    // The stored polygon has the 4 vertices placed before the closing click; that click adds none
    // of its own.
    for (const auto &rp : glowny::TabelaObszarow->Rekordy)
        if (rp->NZ == QStringLiteral("Plac 2"))
            wielokat = rp->WW.size() == 4;
    EXPECT_TRUE(wielokat);
}

TEST_F(MapaObszary, TwoPolygonVerticesAreTheLeastThatClose)
{
    in().wrzobszarwieloktny1Click();
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(400, 300));
    // one vertex: a click on it adds another
    QTest::mousePress(pole(), Qt::LeftButton, {}, QPoint(402, 301));
    // (402, 301) is well within 9 pixels of the first vertex, yet with a single vertex there is
    // nothing to close, so it counts as a second one.
    EXPECT_EQ(in().PunktyObszaru.size(), 2u);
    EXPECT_EQ(dialogi, 0);
    // a right click ends the mode and opens the menu once; its vertices stay
    const int menu = okno->OtwarciaMenu();
    klik(QPoint(450, 350), Qt::RightButton);
    EXPECT_EQ(in().TrybObszaru, 0);
    // Unlike the click that ends a measurement, this one opens the menu straight away.
    EXPECT_EQ(okno->OtwarciaMenu(), menu + 1);
    EXPECT_EQ(in().PunktyObszaru.size(), 2u);
    okno->MenuMapy()->hide();
}

TEST_F(MapaInterakcja, CopiedCoordinatesRefreshAndSearchedPlace)
{
    in().OstatnieKlikniecie = QPoint(321, 123);
    const double dl = mapa().XNaDlugosc(321), sz = mapa().YNaSzerokosc(123);
    in().Kopiujwsprzdne1Click();
    // Latitude comes first, then longitude, with 15 significant digits. QString::number writes a
    // decimal point whatever the locale, so the comma can only be the separator.
    EXPECT_EQ(g.TekstSchowka, QString::number(sz, 'g', 15) + u',' + QString::number(dl, 'g', 15));
    EXPECT_FALSE(g.TekstSchowka.contains(u' '));
    EXPECT_TRUE(ui->messages().contains(QStringLiteral("Współrzędne skopiowane")));

    const int przed = pobrania();
    in().Odwiemap1Click();
    EXPECT_EQ(pobrania(), przed + 1);

    // "GPS^" writes the coordinate boxes; the coordinates button moves the map there
    kontrolka<QPushButton>("Button8")->click();
    EXPECT_EQ(kontrolka<QLineEdit>("eSzukLatNS1")->text(), QStringLiteral("52.35"));
    EXPECT_EQ(kontrolka<QLineEdit>("eSzukLonEW1")->text(), QStringLiteral("17.07"));
    // Typed with a decimal comma on purpose; it has to be read as 17.07 just like the box with a
    // point.
    kontrolka<QLineEdit>("eSzukLonEW1")->setText(QStringLiteral("17,07"));
    kontrolka<QPushButton>("sbWyszWsp1")->click();
    EXPECT_DOUBLE_EQ(rys().SrodekSzer, 52.35);
    EXPECT_DOUBLE_EQ(rys().SrodekDl, 17.07);
    // PunktSzukany is stored as longitude, latitude, the reverse of the arguments of
    // PunktZWyszukiwania, so second is the latitude here.
    EXPECT_DOUBLE_EQ(rys().PunktSzukany.second, 52.35);
    // the address search's pick arrives through the window's callback
    in().PunktZWyszukiwania(51.1, 17.03);
    EXPECT_DOUBLE_EQ(rys().SrodekSzer, 51.1);
    EXPECT_DOUBLE_EQ(rys().PunktSzukany.first, 17.03);
}

TEST_F(MapaInterakcja, MapSourceButtonsSwitchAndSaveTheAdvancedOptions)
{
    const QString plik = velmo::programPath(QStringLiteral("OpcjeZaaw.bic"));
    kontrolka<QToolButton>("pMC")->click();
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 2);
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll();
    f.close();
    // Guards the reads at fixed offsets: byte 484 holds the map mode and byte 812 the satellite
    // flag, and indexing beyond the array is not allowed.
    ASSERT_GT(b.size(), 812);
    EXPECT_EQ(std::uint8_t(b[484]), 2);
    EXPECT_EQ(in().OdliczanieSkali, 2);
    EXPECT_TRUE(kontrolka<QPushButton>("Button7")->isEnabled());

    kontrolka<QToolButton>("pGS")->click();
    EXPECT_EQ(g.OpcjeZaaw.TrybMapyWektorowej(), 3);
    EXPECT_EQ(g.OpcjeZaaw.MGSat(), 1);
    // The satellite flag lives both in the options and in this atomic; a switch has to change the
    // two together.
    EXPECT_EQ(MapaGG::SatelitaMapy.load(), 1);
    EXPECT_FALSE(kontrolka<QPushButton>("Button7")->isEnabled());
    // a second click on the satellite view goes back to the standard map
    kontrolka<QToolButton>("pGS")->click();
    EXPECT_EQ(g.OpcjeZaaw.MGSat(), 0);
    // The file is opened again to see what the later clicks saved. The close above is needed,
    // since a QFile that is already open can't be opened a second time.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    b = f.readAll();
    EXPECT_EQ(std::uint8_t(b[484]), 3);
    EXPECT_EQ(std::uint8_t(b[812]), 0);
    // the map is fetched anew two scale ticks later
    const int przed = pobrania();
    in().Uplyw(600);
    // Three source clicks came without time passing between them, and they end in a single fetch.
    EXPECT_EQ(pobrania(), przed + 1);
}

TEST_F(MapaInterakcja, ANewTileBatchIsDrawnWithinATenthOfASecond)
{
    // the view's tiles on disk, as the loader leaves them once their batch is stored
    const QString folder = velmo::programFolder() + QStringLiteral("cacheT/");
    mapa().UstawFolderKafli(folder);
    QImage jasny(256, 256, QImage::Format_RGB32);
    jasny.fill(QColor(240, 236, 220));
    const QByteArray gif = QByteArray::fromStdString(fleetsim::map::encodeGif(jasny));
    for (const auto &k : mapa().Siatka()) {
        // Cells with state 0 get no file.
        if (k.stan == 0)
            continue;
        // Tiles are grouped in blocks of 100 by 100. For example, level 10, x 566, y 339 goes to
        // 10_00005_00003/10_0000566_0000339.gif. The zero padding is part of the name, so other
        // widths would leave the tile unfound.
        const QString blok = QStringLiteral("%1_%2_%3/")
                                     .arg(k.zoom, 2, 10, QLatin1Char('0'))
                                     .arg(k.x / 100, 5, 10, QLatin1Char('0'))
                                     .arg(k.y / 100, 5, 10, QLatin1Char('0'));
        QDir().mkpath(folder + blok);
        QFile f(folder + blok
                + QStringLiteral("%1_%2_%3.gif")
                          .arg(k.zoom, 2, 10, QLatin1Char('0'))
                          .arg(k.x, 7, 10, QLatin1Char('0'))
                          .arg(k.y, 7, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(gif), gif.size());
    }
    okno->RysujMape(true);
    // Lets the drawing started by RysujMape settle before the passes are counted.
    in().Uplyw(1000);
    const int przed = rys().Przejscia;
    in().Uplyw(100);
    EXPECT_EQ(rys().Przejscia, przed); // nothing expected, nothing drawn
    velmo::mapy::stan().LicznikPaczekKafelkow.fetch_add(1);
    in().Uplyw(100);
    // The interaction remembers the last batch number it has drawn. Equal numbers mean nothing
    // new, which keeps one batch from being drawn at each tick.
    EXPECT_EQ(in().StempelKafelkow, velmo::mapy::stan().LicznikPaczekKafelkow.load());
    EXPECT_EQ(rys().Przejscia, przed + 1);
    EXPECT_EQ(rys().OczekujaceKafelki, 0);
    // closing the window stops the tenth-second timer
    EXPECT_TRUE(in().Timer2Wlaczony());
    okno->close();
    EXPECT_FALSE(in().Timer2Wlaczony());
}

TEST_F(MapaInterakcja, FiftyOneMovesCloseTheBalloonAndARestedPointIsKept)
{
    bool dymek = true;
    int zamkniete = 0;
    // These callbacks hold references to local variables, so they are valid just as long as this
    // test body runs.
    in().okno.dymekWidoczny = [&] { return dymek; };
    in().okno.zamknijDymek = [&] {
        ++zamkniete;
        dymek = false;
    };
    // x cycles through 100, 101 and 102, so successive moves differ. These 50 are the most the
    // balloon survives.
    for (int i = 0; i < 50; ++i)
        QTest::mouseMove(pole(), QPoint(100 + i % 3, 100));
    EXPECT_EQ(zamkniete, 0);
    QTest::mouseMove(pole(), QPoint(120, 100));
    EXPECT_EQ(zamkniete, 1);

    // the pointer at rest over a track point finds it 1.0 to 1.5 s later and keeps it
    dzienSymulacji();
    TOMXGlowneMapaDane &d = okno->Dane();
    ASSERT_FALSE(d.ListaPunktowTrasy.empty());
    const TRekPunktTrasy &p = d.ListaPunktowTrasy[d.ListaPunktowTrasy.size() / 2];
    okno->UstawWidok(d.Szerokosc(p.PierwszeZdarzenie), d.Dlugosc(p.PierwszeZdarzenie), 10);
    const QPoint q = mapa().PunktNaPiksel(d.Dlugosc(p.PierwszeZdarzenie), d.Szerokosc(p.PierwszeZdarzenie));
    // Offscreen there is no real cursor to ask, so the window is told that the pointer is over the
    // map.
    in().okno.kursorWPolu = [] { return true; };
    int pokazany = -1;
    in().okno.pokazDymek = [&](int i) { pokazany = i; };
    // The pointer rests 3 pixels right and 2 below the point, so being near it has to be enough.
    QTest::mouseMove(pole(), q + QPoint(3, 2));
    in().Uplyw(1500);
    ASSERT_GE(in().PunktPodKursorem, 0);
    EXPECT_EQ(pokazany, in().PunktPodKursorem);
    // a click then selects its row instead of dragging
    QTest::mousePress(pole(), Qt::LeftButton, {}, q);
    // The same press on empty map would start a drag; the remembered point under the pointer takes
    // precedence.
    EXPECT_FALSE(in().Przeciaganie);
    QTest::mouseRelease(pole(), Qt::LeftButton, {}, q);
}

} // namespace

namespace {

TEST_F(MapaInterakcja, ChartSlotControlsScaleBarAndFuelAreaLines)
{
    dzienSymulacji();
    TOMXGlowneMapaDane &d = okno->Dane();
    const int n = int(d.ListaWierszy.size());
    // The rows used below reach 55, so the simulated day must be clearly longer for the zoomed
    // ranges to lie inside it.
    ASSERT_GT(n, 200);
    auto *gora = okno->findChild<QToolButton *>(QStringLiteral("UpDown6_gora"));
    ASSERT_NE(gora, nullptr);
    for (int i = 0; i < 6; ++i)
        gora->click();
    EXPECT_EQ(okno->EtykietaSlotu(1)->text(), QStringLiteral("Obroty silnika x100000"));
    okno->findChild<QToolButton *>(QStringLiteral("UpDown10_dol"))->click();
    EXPECT_EQ(okno->EtykietaSlotu(6)->text(), QStringLiteral("Napięcie /10"));

    // "<>" on the fuel: its axis from 0, every chart over all rows, the bar over the rows
    kontrolka<QToolButton>("Button14")->click();
    TVelmoChart *paliwo = okno->Wykres(0)->Wykres;
    EXPECT_DOUBLE_EQ(paliwo->OsLewa()->min(), 0);
    EXPECT_DOUBLE_EQ(okno->Wykres(2)->Wykres->OsDolna()->max(), n);
    // The axis ends at n, just past the last row, while the bar's values are row indexes and stop
    // at n - 1.
    EXPECT_EQ(okno->PasekWykresow()->maximum(), n - 1);
    EXPECT_FALSE(okno->LiniePaliwa());

    // zoomed in, the fuel series shows its area lines; the bar follows the axis
    paliwo->OsDolna()->setRange(40, 50);
    EXPECT_TRUE(okno->LiniePaliwa());
    EXPECT_EQ(okno->PasekWykresow()->value(), 40);
    // The page is the visible width, 50 - 40 = 10 rows.
    EXPECT_EQ(okno->PasekWykresow()->pageStep(), 10);
    // the bar moves all three charts
    okno->sb1Scroll(45);
    // The bar sets the left edge and keeps the width of 10, giving 45 to 55, and the other charts
    // follow although only the fuel axis was zoomed by hand.
    EXPECT_DOUBLE_EQ(okno->Wykres(1)->Wykres->OsDolna()->min(), 45);
    EXPECT_DOUBLE_EQ(okno->Wykres(2)->Wykres->OsDolna()->max(), 55);
    // a grid row outside the range brings the charts to it
    okno->WybierzWiersz(20);
    // Row 20 is left of 45 to 55. The width of 10 is kept and the range starts 4 rows before the
    // row: 16 to 26.
    EXPECT_DOUBLE_EQ(paliwo->OsDolna()->min(), 16);
    EXPECT_DOUBLE_EQ(paliwo->OsDolna()->max(), 26);
    EXPECT_EQ(okno->PasekWykresow()->value(), 16);

    // a click on "Wykres 3" with the speed's "C" down takes the speed there as its reference
    kontrolka<QToolButton>("Button13")->click();
    EXPECT_TRUE(d.PrzyciskiC[1]);
    TVelmoChart *w3 = okno->Wykres(2)->Wykres;
    w3->OsLewa()->setRange(0, 100);
    // The chart's tab has to be shown and the events processed first, otherwise the plot area
    // doesn't have its final size when it is measured.
    okno->UstawZakladkeWykresow(2);
    QApplication::processEvents();
    // The plot area is given in the chart's own coordinates. It goes through the scene to the
    // view's pixels, which is what the click below is given.
    const QRect plot = w3->mapFromScene(w3->chart()->mapToScene(w3->chart()->plotArea())).boundingRect();
    // A quarter of the way down an axis of 0 to 100 is 100 - 25 = 75. The tolerance of 1 covers
    // the rounding of pixels.
    okno->KlikniecieWykresu(2, plot.top() + plot.height() / 4);
    EXPECT_NEAR(d.OdniesieniePredkosci, 75, 1);
    ASSERT_EQ(d.LinieOdniesienia(2).size(), 1u);
}

} // namespace
