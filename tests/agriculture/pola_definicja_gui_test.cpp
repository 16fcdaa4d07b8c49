// "Rolnictwo - definicja obszaru" over the map: a field and a cut-out drawn by mouse presses on
// the paint area, their vertices from the map's own conversion of those pixels, the translucent
// fill over the map picture, the popup's disabled stage items, the colour boxes and "OK".
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "maps/MapaWektorowa.h"
#include "support/TestSupport.h"
#include "tables/TablesTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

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
    klik(103, 102); // near the first vertex: finished
    ASSERT_TRUE(okno->Logika.JestPole);
    EXPECT_FALSE(okno->btnWielokat->isChecked());
    std::vector<velmo::MicroPoint> oczekiwane;
    for (const QPoint p : pole)
        oczekiwane.push_back(mikro(p.x(), p.y()));
    EXPECT_EQ(okno->Logika.Obrysy[0], oczekiwane);
    ASSERT_TRUE(okno->btnGumkaProstokat->isEnabled());

    okno->btnGumkaProstokat->click();
    QTest::mousePress(okno->PoleMapy(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(okno->PoleMapy(), QPoint(200, 200));
    QTest::mouseRelease(okno->PoleMapy(), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_EQ(okno->Logika.Obrysy.size(), 2u);
    EXPECT_EQ(okno->Logika.Obrysy[1][2], mikro(200, 200));
    EXPECT_TRUE(okno->lblPowierzchnia->text().startsWith(QStringLiteral("Powierzchnia: ")));
    EXPECT_NE(okno->lblPowierzchnia->text(), QStringLiteral("Powierzchnia: 0.00 ha"));

    okno->Logika.KolorPola = 0x80ff0000u;
    okno->Rysuj();
    const QImage &n = okno->Nakladka();
    const QColor mapa = okno->Widok.Obraz.pixelColor(300, 300);
    const QColor pole1 = n.pixelColor(300, 300);
    EXPECT_NEAR(pole1.red(), (255 * 128 + mapa.red() * 127) / 255, 2) << "translucent red over the map";
    EXPECT_NEAR(pole1.green(), mapa.green() * 127 / 255, 2);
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
    QList<QAction *> a = okno->MenuRysowania->actions();
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a[0]->text(), QStringLiteral("Wczytaj etap"));
    EXPECT_FALSE(a[0]->isEnabled());
    EXPECT_FALSE(a[1]->isEnabled());
    klik(200, 100);
    klik(100, 100); // closed with two vertices: a field that cannot be edited
    EXPECT_TRUE(okno->Logika.JestPole);
    EXPECT_FALSE(okno->btnEdycja->isEnabled());

    okno->cbKolorNeonu->click();
    EXPECT_TRUE(okno->cbKolorNeonu->isChecked());
    EXPECT_FALSE(okno->cbKolorWypelnienia->isChecked());
    TKoloryDefinicjiPola zapisane;
    zapisane.Wczytaj(TOQarn_DefinicjaObszaruVuzIvivor::FolderOkna() + QStringLiteral("cfg/Roln_DefObszaru_Kolory1"),
                     QString());
    EXPECT_TRUE(zapisane.NeonWl);
    EXPECT_FALSE(zapisane.WypelnienieWl);

    okno->btnAnuluj->click();
    EXPECT_EQ(okno->Wynik, 0);
}
