// "Rolnictwo - definicja obszaru" over the map: a field and a cut-out drawn by mouse presses on
// the paint area, their vertices from the map's own conversion of those pixels, the translucent
// fill over the map picture, the popup's disabled stage items, the colour boxes and "OK".
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Drives the field-definition window with simulated mouse input and compares the state kept in its
// Logika with what the map's own conversion gives for the same pixels. SetUp chooses the map
// source before the window exists, then sizes, centres, shows and draws it, so the pixel
// conversion is fixed before the first click. TearDown destroys the window first and only then
// clears the source, which would otherwise carry over to later tests. Changes made directly in
// Logika reach the picture and the slider through Rysuj.
class FieldDrawingWindow : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        velmo::mapy::ZrodloMap z;
        z.serwerKafelkowy = true;
        velmo::mapy::ustawZrodlo(z);
        okno = std::make_unique<TOQarn_DefinicjaObszaruVuzIvivor>();
        okno->resize(800, 600);
        okno->UstawSrodek(52.2, 21.0, 15);
        okno->show();
        okno->Rysuj();
    }
    void TearDown() override
    {
        okno.reset();
        velmo::mapy::ustawZrodlo(std::nullopt);
    }
    void klik(int x, int y)
    {
        QTest::mouseClick(okno->PoleMapy(), Qt::LeftButton, {}, QPoint(x, y));
    }
    // Uses the view as it is at the moment of the call, so it matches an earlier click only if the
    // centre, level and size have not changed since. Rows give the latitude and columns the
    // longitude.
    velmo::MicroPoint mikro(int x, int y)
    {
        return Robocze::PunktNaMikrostopnie(
                velmo::GeoPoint{okno->Widok.Mapa().YNaSzerokosc(y), okno->Widok.Mapa().XNaDlugosc(x)});
    }

    velmo::test::ScopedScriptedUi ui;
    std::unique_ptr<TOQarn_DefinicjaObszaruVuzIvivor> okno;
};

} // namespace

TEST_F(FieldDrawingWindow, AFieldAndACutOutDrawnByTheMouseAreFilledOverTheMap)
{
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Rolnictwo - definicja obszaru"));
    EXPECT_FALSE(okno->btnGumkaWielokat->isEnabled()) << "no field yet";
    okno->btnWielokat->click();
    const std::vector<QPoint> pole{{100, 100}, {400, 100}, {400, 350}, {100, 350}};
    for (const QPoint p : pole)
        klik(p.x(), p.y());
    // Three pixels right and two down from the first vertex is close enough to finish the outline.
    // The click adds no fifth vertex, as the comparison with exactly four points shows.
    klik(103, 102); // near the first vertex: finished
    ASSERT_TRUE(okno->Logika.JestPole);
    EXPECT_FALSE(okno->btnWielokat->isChecked());
    std::vector<velmo::MicroPoint> oczekiwane;
    for (const QPoint p : pole)
        oczekiwane.push_back(mikro(p.x(), p.y()));
    EXPECT_EQ(okno->Logika.Obrysy[0], oczekiwane);
    // The cut-out tools become available only once a field exists, and the rest of the test
    // depends on it.
    ASSERT_TRUE(okno->btnGumkaProstokat->isEnabled());

    okno->btnGumkaProstokat->click();
    // The rectangle is drawn as a drag from one corner to the opposite one, unlike the polygon,
    // which takes separate clicks.
    QTest::mousePress(okno->PoleMapy(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(okno->PoleMapy(), QPoint(200, 200));
    QTest::mouseRelease(okno->PoleMapy(), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_EQ(okno->Logika.Obrysy.size(), 2u);
    // Outline 0 is the field and outline 1 the cut-out, whose vertex 2 is the corner where the
    // button was released.
    EXPECT_EQ(okno->Logika.Obrysy[1][2], mikro(200, 200));
    EXPECT_TRUE(okno->lblPowierzchnia->text().startsWith(QStringLiteral("Powierzchnia: ")));
    EXPECT_NE(okno->lblPowierzchnia->text(), QStringLiteral("Powierzchnia: 0.00 ha"));

    // Alpha 0x80 is 128 of 255, with full red and no green or blue.
    okno->Logika.KolorPola = 0x80ff0000u;
    okno->Rysuj();
    const QImage &n = okno->Nakladka();
    // Read from the map picture without the overlay, at a point inside the field but outside the
    // cut-out, to give the background of the blend.
    const QColor mapa = okno->Widok.Obraz.pixelColor(300, 300);
    const QColor pole1 = n.pixelColor(300, 300);
    // The fill weighs 128 and the map 127: a map red of 200 gives (32640 + 25400) / 255 = 227. The
    // tolerance of 2 takes up rounding. Green gets nothing from the fill, so only the map's share
    // remains.
    EXPECT_NEAR(pole1.red(), (255 * 128 + mapa.red() * 127) / 255, 2) << "translucent red over the map";
    EXPECT_NEAR(pole1.green(), mapa.green() * 127 / 255, 2);
    // The centre of the cut-out, which spans 150 to 200 both ways.
    const QColor wycinek = n.pixelColor(175, 175);
    EXPECT_LT(wycinek.red(), pole1.red()) << "the cut-out darkens the field";

    okno->btnOK->click();
    EXPECT_EQ(okno->Wynik, 1);
    EXPECT_TRUE(okno->Logika.ZbudowanoEkran);
}

TEST_F(FieldDrawingWindow, PopupStageItemsDisabledSwitchesExcludeAndEditNeedsThreeVertices)
{
    okno->btnWielokat->click();
    klik(100, 100);
    // The menu is read in the middle of drawing, with one vertex placed.
    QList<QAction *> a = okno->MenuRysowania->actions();
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0]->text(), QStringLiteral("Wczytaj etap"));
    EXPECT_FALSE(a[0]->isEnabled());
    EXPECT_FALSE(a[1]->isEnabled());
    klik(200, 100);
    klik(100, 100); // closed with two vertices: a field that cannot be edited
    EXPECT_TRUE(okno->Logika.JestPole);
    EXPECT_FALSE(okno->btnEdycja->isEnabled());

    // One click must both turn the neon on and turn the fill off.
    okno->cbKolorNeonu->click();
    EXPECT_TRUE(okno->cbKolorNeonu->isChecked());
    EXPECT_FALSE(okno->cbKolorWypelnienia->isChecked());
    // Read back from the file while the window is still open, so the click itself has to save the
    // colours, not the closing button.
    TKoloryDefinicjiPola zapisane;
    zapisane.Wczytaj(TOQarn_DefinicjaObszaruVuzIvivor::FolderOkna() + QStringLiteral("cfg/Roln_DefObszaru_Kolory1"),
                     QString());
    EXPECT_TRUE(zapisane.NeonWl);
    EXPECT_FALSE(zapisane.WypelnienieWl);

    okno->btnAnuluj->click();
    EXPECT_EQ(okno->Wynik, 0);
}

TEST_F(FieldDrawingWindow, ZoomSliderFollowsTheLevelAndADragSetsTheLevelFromTheScale)
{
    okno->resize(800, 700);
    // Lets the layout settle after the resize; the geometry read next would otherwise be that of
    // the old size.
    QApplication::processEvents();
    const QRect skala = okno->SkalaSuwaka();
    const int uchwyt = okno->WysokoscUchwytu();
    // The handle's top can travel the scale's height less the handle's own height. Twenty levels
    // make 19 steps over that range.
    const int zakres = skala.height() - uchwyt;
    ASSERT_GT(zakres, 19 * 2) << "a scale tall enough for distinct steps";

    // The level moves the handle: its top is the scale's top plus the range less (level-1)/19 of
    // it, whichever way the level changed.
    for (const int zoom : {20, 15, 8, 1}) {
        // The level is set behind the slider's back, so the redraw alone has to move the handle.
        okno->Logika.Zoom = zoom;
        okno->Rysuj();
        EXPECT_EQ(okno->ZoomSlider->value(), zoom);
        // With a range of 380 pixels a step is 20: level 20 is at the top, level 15 is 380 - 280 =
        // 100 below it and level 1 is 380 below.
        const int oczekiwana = skala.top() + zakres - int(std::lround((zoom - 1) * zakres / 19.0));
        EXPECT_EQ(okno->GoraUchwytu(), oczekiwana) << zoom;
        // the handle the slider paints sits there too
        QStyleOptionSlider o;
        // initFrom fills in only the general widget state, so the slider's own values have to be
        // copied by hand before the style can place the handle.
        o.initFrom(okno->ZoomSlider);
        o.orientation = Qt::Vertical;
        o.minimum = okno->ZoomSlider->minimum();
        o.maximum = okno->ZoomSlider->maximum();
        o.sliderPosition = o.sliderValue = okno->ZoomSlider->value();
        o.tickPosition = okno->ZoomSlider->tickPosition();
        o.upsideDown = !okno->ZoomSlider->invertedAppearance(); // the top level at the top
        const QRect uchwytQt = okno->ZoomSlider->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle,
                                                                         okno->ZoomSlider);
        EXPECT_NEAR(uchwytQt.top(), oczekiwana, 1) << zoom;
    }
    // The loop ended at level 1, so one click must give 2.
    okno->btnZoomIn->click();
    EXPECT_EQ(okno->ZoomSlider->value(), 2);
    EXPECT_EQ(okno->GoraUchwytu(), skala.top() + zakres - int(std::lround(zakres / 19.0)));

    // A drag puts the handle's top at the pointer, snapped to the 19 steps, and the level is 20
    // less the rounded offset times 20 over the scale's height (20 at the top).
    const double krok = zakres / 19.0;
    // For a scale 400 high with a handle of 20, a pointer 100 below the top is step 5, and 100 *
    // 20 / 400 = 5 gives level 15. The division is by the full height, not the range, so the
    // bottom gives 380 * 20 / 400 = 19 and level 1. Pointers outside the scale are clamped to its
    // ends.
    const auto poziomDla = [&](int y) {
        const int kroki = int(std::lround(std::clamp(y - skala.top(), 0, zakres) / krok));
        const int przes = int(std::lround(kroki * krok));
        return przes <= 0 ? 20 : 20 - int(std::lround(przes * 20.0 / skala.height()));
    };
    const int x = okno->ZoomSlider->width() / 2;
    struct Przypadek { const char *opis; int y; };
    const Przypadek przypadki[] = {
            {"above the scale", skala.top() - 30},
            {"the top", skala.top()},
            {"a third down", skala.top() + zakres / 3},
            {"half a step past the middle", skala.top() + zakres / 2 + int(krok / 2)},
            {"the bottom", skala.top() + zakres},
            {"below the scale", skala.bottom() + 40},
    };
    // A level outside 1..20 (the bottom step of a tall scale gives 0) is not applied.
    for (const Przypadek &p : przypadki) {
        const int wyliczony = poziomDla(p.y);
        // Worked out before the press, because a level out of range must leave the current one
        // standing.
        const int oczekiwany = wyliczony >= 1 && wyliczony <= 20 ? wyliczony : okno->Logika.Zoom;
        QTest::mousePress(okno->ZoomSlider, Qt::LeftButton, {}, QPoint(x, p.y));
        QTest::mouseRelease(okno->ZoomSlider, Qt::LeftButton, {}, QPoint(x, p.y));
        EXPECT_EQ(okno->Logika.Zoom, oczekiwany) << p.opis;
        EXPECT_EQ(okno->ZoomSlider->value(), oczekiwany) << p.opis;
        EXPECT_EQ(okno->Widok.Zoom, oczekiwany) << p.opis << ": the map redrawn at the level";
    }

    // Dragging with the button held goes through the same steps; the same level redraws nothing.
    const int yMiedzy = skala.top() + int(std::lround(10 * krok));
    QTest::mousePress(okno->ZoomSlider, Qt::LeftButton, {}, QPoint(x, yMiedzy));
    ASSERT_EQ(okno->Logika.Zoom, poziomDla(yMiedzy));
    // Taken after the press, so that the redraw caused by the press is not counted.
    const int rysowania = okno->LiczbaRysowan;
    // Built by hand to say that the left button is held during the move: no button caused the
    // event, but the left one is down.
    QMouseEvent ruch(QEvent::MouseMove, QPointF(x, yMiedzy + 1), QPointF(x, yMiedzy + 1), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(okno->ZoomSlider, &ruch);
    EXPECT_EQ(okno->LiczbaRysowan, rysowania) << "the same step, the same level";
    // Four steps from the top; with the 400-pixel scale above that is 80 pixels and level 16.
    const int yGora = skala.top() + int(std::lround(4 * krok));
    QMouseEvent ruch2(QEvent::MouseMove, QPointF(x, yGora), QPointF(x, yGora), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(okno->ZoomSlider, &ruch2);
    EXPECT_EQ(okno->Logika.Zoom, poziomDla(yGora));
    QTest::mouseRelease(okno->ZoomSlider, Qt::LeftButton, {}, QPoint(x, yGora));
}
