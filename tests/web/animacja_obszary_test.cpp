// Areas drawn on the route animation page reach the emulator: the window's logic drives our page
// in the browser, a rectangle and a polygon drawn with the map's clicks are saved through the
// area menu and the new-area dialog as server areas, and a second workstation downloads them with
// the drawn corners and vertices.
#include "maps/EdycjaObszarow.h"
#include "maps/NW_MapaGoogle.h"
#include "platform/ScriptedUiServices.h"
#include "reporting/animation/NW_AnimacjaTrasy.h"
#include "reporting/animation/RAWDataSource.h"
#include "shell/NW_Suwak.h"
#include "support/PageHarness.h"
#include "web/WebSupport.h"

#include <QDir>

namespace {

using velmo::animacja::TNW_AnimacjaTrasyLogika;

class AnimationPageAreas : public velmo::test::WebServerTest
{
protected:
    void SetUp() override
    {
        WebServerTest::SetUp();
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        velmo::setUi(&ui_);
    }
    void TearDown() override
    {
        velmo::setUi(nullptr);
        WebServerTest::TearDown();
    }
    velmo::ScriptedUiServices ui_;
};

} // namespace

TEST_F(AnimationPageAreas, ARectangleAndAPolygonDrawnOnThePageAreHeldByTheServerAsDrawn)
{
    TOEdycjaObszarow edytor;
    edytor.CzasyTransmisji = {2, 2, 2, 10};
    QStringList nazwy{QStringLiteral("Plac"), QStringLiteral("Magazyn")};
    edytor.Dialog = [&] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = nazwy.takeFirst();
        d.Serwerowy = true; // "Obszar serwerowy"
        return d;
    };

    velmo::test::PageHarness h(false);
    TRAWDataSource zrodlo;
    TNW_SkalaCzasu suwak;
    TNW_AnimacjaTrasyLogika::TUslugi u;
    u.limitStron = [] {
        return std::pair<std::int32_t, std::int32_t>{100, 0};
    };
    u.opcjeMapy = [] {
        return QStringList();
    };
    QStringList menu;
    u.otworzMenu = [&](int t, int x, int y) {
        menu << QStringLiteral("%1|%2|%3").arg(t).arg(x).arg(y);
    };
    int wczytania = 0;
    u.obszaryZmienione = [&] {
        ++wczytania;
    };
    TNW_AnimacjaTrasyLogika l(h.container(), zrodlo, suwak, std::move(u));
    l.FormCreate({});
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/animacja_trasy_bostravo.html"))));
    l.DocumentComplete();
    ASSERT_TRUE(h.waitFor([&] { return l.MapaZainicjowana; }));

    const auto klik = [&](double lat, double lng) {
        h.js(QStringLiteral("mapa.fire('click', {latlng: L.latLng(%1, %2)})")
                     .arg(lat, 0, 'f', 6)
                     .arg(lng, 0, 'f', 6));
    };
    const auto menuObszaru = [&] {
        menu.clear();
        h.js(QStringLiteral("mapa.fire('contextmenu', {latlng: mapa.getCenter(), containerPoint: "
                            "L.point(30, 40), originalEvent: new MouseEvent('contextmenu')})"));
        return h.waitFor([&] { return !menu.isEmpty(); });
    };

    // the map menu's "Twórz obszar" items start the drawing; the area menu's "Zapisz" ends it
    l.MapCreateRectBarBtnClick();
    klik(52.412345, 16.901234);
    klik(52.398765, 16.934567);
    ASSERT_TRUE(menuObszaru());
    EXPECT_EQ(menu, QStringList{QStringLiteral("3|30|40")});
    EXPECT_EQ(l.DaneMenuMapy, -1);
    l.AreaSaveBarBtnClick();
    ASSERT_TRUE(
            h.waitFor([&] { return server->tables().snapshot("demo").areas.size() == 1; }, 10000));

    l.MapCreatePolyBarBtnClick();
    const double wielokat[][2] = {{52.25, 21.0}, {52.3, 21.05}, {52.28, 21.12}, {52.21, 21.09}};
    for (const auto &p : wielokat)
        klik(p[0], p[1]);
    ASSERT_TRUE(menuObszaru());
    l.AreaSaveBarBtnClick();
    ASSERT_TRUE(
            h.waitFor([&] { return server->tables().snapshot("demo").areas.size() == 2; }, 10000));
    EXPECT_EQ(wczytania, 2) << "the areas read again and sent to the page after each";
    EXPECT_TRUE(nazwy.isEmpty());

    // a second workstation downloads both as the server holds them
    const QString folder = dir.path() + QStringLiteral("BazyXML/druga/");
    QDir().mkpath(folder);
    TOEdycjaObszarow druga(nullptr, folder);
    druga.CzasyTransmisji = {2, 2, 2, 10};
    ui_.queueYesNo(true);
    ASSERT_TRUE(druga.PobierzObszaryZSerwera(false));
    const TRekObszary *plac = druga.TabelaObszarow->ObszarWgNazwy(QStringLiteral("Plac"));
    ASSERT_NE(plac, nullptr);
    // the corners come from the page in single precision: within half a metre
    EXPECT_NEAR(std::min(plac->X1, plac->X2), 16.901234, 4e-6);
    EXPECT_NEAR(std::max(plac->X1, plac->X2), 16.934567, 4e-6);
    EXPECT_NEAR(std::max(plac->Y1, plac->Y2), 52.412345, 4e-6);
    EXPECT_NEAR(std::min(plac->Y1, plac->Y2), 52.398765, 4e-6);
    const TRekObszary *magazyn = druga.TabelaObszarow->ObszarWgNazwy(QStringLiteral("Magazyn"));
    ASSERT_NE(magazyn, nullptr);
    // the vertices as text: exact, longitude first
    ASSERT_EQ(magazyn->WW.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(magazyn->WW[i].x, std::lround(wielokat[i][1] * 1e6)) << i;
        EXPECT_EQ(magazyn->WW[i].y, std::lround(wielokat[i][0] * 1e6)) << i;
    }
}
