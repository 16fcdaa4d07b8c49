// The tracking page served by fleetsim at the provider's paths: every script text the window
// sends runs in it, and it raises its callbacks in the forms the window takes.
#include "maps/KontenerNagrywajacy.h"
#include "maps/Obsl_Obszary.h"
#include "maps/ZasobyStron.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "support/PageHarness.h"
#include "tables/BXML_Korytarze.h"
#include "tracking/NW_OknoSledzenia.h"
#include "web/WebSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QVariantMap>

#include <cmath>

using namespace velmo::sledzenie;

namespace {
// Each test builds its own PageHarness, so the recorded events and the page's script state start
// afresh and no test depends on another having run.
class TrackingPage : public velmo::test::WebServerTest
{};
} // namespace

// Two of the pages are only loaded and asked for vehicleComp.update; the third receives a whole
// session. It is initialised, then gets the option, vehicle, trail and query texts one at a time,
// and the resulting state is read back through the page's own stan... functions, while its answers
// are read from the harness's recorded events.
TEST_F(TrackingPage, EveryTextTheWindowSendsRunsAndTheCallbacksComeBack)
{
    // The harness is made inside the loop, so the second page loads into a fresh one and nothing
    // defined by the first can satisfy the check on vehicleComp.update.
    for (const char *sciezka : {"/google/ptv_sledzenie_mod3.html", "/google/gm_sledzenie2_mod3.html"}) {
        velmo::test::PageHarness h;
        ASSERT_TRUE(h.load(QUrl(pageUrl(sciezka)))) << sciezka;
        EXPECT_EQ(h.js(QStringLiteral("typeof vehicleComp.update")).toString(), QStringLiteral("function"));
    }
    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))));
    TExternalContainer &c = h.container();
    TOpcjeWyswietlaniaNW opcje;
    // The options are switched on before the texts are built, because DisplayOptions and
    // ToolbarOptions both read this same record when dalej is put together.
    opcje.Mapa.OpcjeWOknie.fill(true);
    QStringList start{nw::UseAutocomplete(false), nw::GoogleDisplayLimit(100, 10),
                      nw::MapsWQSledzOption(QStringLiteral("roadmap"), 1),
                      nw::FullInitialize(52.1, 19.2, 7)};
    c.WykonajSkrypty(start);
    // The page reports the end of its initialisation through a callback, which arrives some time
    // after the scripts were handed over. The vehicle texts need the map, so nothing more is sent
    // until this event has been recorded.
    ASSERT_TRUE(h.waitFor([&] { return h.events().contains(QStringLiteral("OnSetIntValue(mapInitialized|1)")); }))
        << h.events().join(u' ').toStdString();
    QStringList dalej = nw::DisplayOptions(opcje) + nw::ToolbarOptions(opcje) + nw::OptionValues(TOptionsEx{});
    nw::TDanePopupu d;
    // The name holds a double quote, a tag, an apostrophe and a backslash, which could end a
    // script string or turn into markup. It travels two ways: as a script argument in VehicleAdd
    // and as popup content through PopupHtml.
    d.Nazwa = QStringLiteral("Ala \"<script>\" ' \\");
    d.Notatki = true;
    d.Notatka = QStringLiteral("a & b");
    // The order matters. Both vehicles are added before anything refers to them, setCurrent(1)
    // comes before the trail texts because those carry no vehicle id, and toggleAllVehicles(false)
    // comes before toggleVehicle(2, true), so that vehicle 2 ends up visible and vehicle 1 hidden.
    dalej << nw::VehicleAdd(1, d.Nazwa, 52.25, 21.05, QStringLiteral("src=gfx/pojazdy/a.png&fcolor=1&bcolor=2"),
                            QStringLiteral("WX 1"), 1, true)
          << nw::VehicleAdd(2, QStringLiteral("B"), 50.06, 19.94, QString(), QString(), 3, true)
          << nw::VehicleUpdate(1, nw::PopupHtml(d), 52.30, 21.10, QStringLiteral("WX 1"), 5, 1, 1, true)
          << QStringLiteral("vehicleComp.refresh()") << QStringLiteral("vehicleComp.setCurrent(1)")
          << QStringLiteral("vehicleComp.addTrailPoint(52.250000,21.050000, \"2025-12-09 11:50:00\")")
          << QStringLiteral("vehicleComp.addTrailStop(52.260000, 21.060000, \"2025-12-09 11:52:00 2m:00s\")")
          << QStringLiteral("vehicleComp.onSelect(1)") << QStringLiteral("vehicleComp.centerOnVehicle(2)")
          << QStringLiteral("vehicleComp.toggleAllVehicles(false)")
          << QStringLiteral("vehicleComp.toggleVehicle(2, true)") << QStringLiteral("vehicleComp.getVehicleLocation(2)")
          << QStringLiteral("getCoordinates()") << QStringLiteral("getMapSettings()")
          << QStringLiteral("window.$bledy = 0");
    // every text on its own, so that one that raised shows which
    for (const QString &t : dalej) {
        // The wrapper turns an exception into the function's result, so a failing text shows its
        // error next to the text itself. A text that does not even parse breaks the whole wrapper,
        // and then the result is not 'ok' either.
        const QVariant r = h.js(QStringLiteral("(function(){try{") + t + QStringLiteral(";return 'ok'}catch(e){return String(e)}})()"));
        EXPECT_EQ(r.toString(), QStringLiteral("ok")) << t.toStdString();
    }
    // The events have not been cleared since the page was loaded, so mapInitialized is already
    // among the four; the location, coordinates and settings queries raise the others that are
    // looked for below.
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 4; }));
    const QVariantMap p = h.js(QStringLiteral("stanPojazdow()")).toMap();
    ASSERT_EQ(p.size(), 2);
    const QVariantMap v1 = p.value(QStringLiteral("1")).toMap();
    // VehicleAdd placed vehicle 1 at 52.25 and VehicleUpdate moved it to 52.30, so this value
    // shows that the update reached the existing entry. The map size of 2 above shows that it did
    // not create another one.
    EXPECT_DOUBLE_EQ(v1.value(QStringLiteral("lat")).toDouble(), 52.30);
    // The tag in the name has to arrive as character entities; if PopupHtml passed it on
    // unchanged, the popup would contain a real script element.
    EXPECT_TRUE(v1.value(QStringLiteral("popup")).toString().contains(QStringLiteral("&lt;script&gt;")));
    EXPECT_FALSE(v1.value(QStringLiteral("widoczny")).toBool());
    EXPECT_TRUE(p.value(QStringLiteral("2")).toMap().value(QStringLiteral("widoczny")).toBool());
    const QVariantMap s = h.js(QStringLiteral("stanSladu(1)")).toMap();
    EXPECT_EQ(s.value(QStringLiteral("punkty")).toList().size(), 1);
    EXPECT_EQ(s.value(QStringLiteral("postoje")).toList().size(), 1);
    // The position comes back as one text, latitude and longitude with six decimals joined by a
    // comma and a space, in the argument that otherwise carries an address.
    EXPECT_TRUE(h.events().contains(QStringLiteral("OnGetVehicleLocation(2|50.060000, 19.940000)")))
        << h.events().join(u' ').toStdString();
    bool coords = false, settings = false;
    // These two answers are matched by event name alone; their arguments are left open, and so is
    // their place in the list.
    for (const QString &e : h.events()) {
        coords = coords || e.startsWith(QStringLiteral("OnGetCoords("));
        settings = settings || e.startsWith(QStringLiteral("OnGetMapSettings("));
    }
    EXPECT_TRUE(coords);
    EXPECT_TRUE(settings);
    EXPECT_EQ(h.js(QStringLiteral("document.querySelectorAll('#pasek input').length")).toInt(), 12);

    // the toolbar's switches and a right-click on a marker reach the program
    h.clearEvents();
    h.js(QStringLiteral("document.getElementById('tb-trail').click()"));
    // The event is fired on the Leaflet marker itself, with the two fields the page's handler
    // needs supplied by hand. The container point 10, 20 returns as the menu's x and y, and the
    // final 2 in the expected event is the vehicle's id.
    h.js(QStringLiteral("vehicleComp.pojazdy[2].marker.fire('contextmenu', {originalEvent: new MouseEvent('contextmenu'), containerPoint: L.point(10, 20)})"));
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 2; }));
    EXPECT_TRUE(h.events().contains(QStringLiteral("OnShowTrail(1)"))) << h.events().join(u' ').toStdString();
    EXPECT_TRUE(h.events().contains(QStringLiteral("OnShowPopupMenu(2|10|20|2)")))
        << h.events().join(u' ').toStdString();
}

// The picture is registered before the page is loaded, so that it can be served when the marker
// asks for it. Vehicle 1 has an icon text and vehicle 2 has none, and the marker's radius tells
// which of the two drawings the page uses.
TEST_F(TrackingPage, AMarkerDrawsItsVehicleSymbolOnceThePictureHasLoaded)
{
    // the symbol as the window registers it under the icon text's path
    QImage obraz(40, 40, QImage::Format_ARGB32);
    obraz.fill(Qt::transparent);
    // The painted square is 24 pixels wide inside a 40 pixel picture with a transparent border.
    // The radius expected below is 20, half of the whole picture; half of the painted part would
    // give 12. The painter is a temporary, so it has finished with the image before save() reads
    // it.
    QPainter(&obraz).fillRect(8, 8, 24, 24, Qt::darkGreen);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(obraz.save(&b, "PNG"));
    // The first eight characters, "src=gfx/", are not part of the registration key. What mid(8)
    // leaves is the path together with the colour parameters, so the same picture with other
    // colours has a different key.
    const QString ikona = QStringLiteral("src=gfx/pojazdy/symbol_testu.png&fcolor=1&bcolor=2");
    // The look-up comes first and short-circuits: if the key is already registered, that entry is
    // accepted and no second registration is attempted.
    ASSERT_TRUE(velmo::web::ObrazZarejestrowany(ikona.mid(8))
                || velmo::web::RejestrujObraz(ikona.mid(8), png, "image/png"));

    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))));
    h.container().WykonajSkrypty({nw::FullInitialize(52.1, 19.2, 13)});
    ASSERT_TRUE(h.waitFor([&] { return h.events().contains(QStringLiteral("OnSetIntValue(mapInitialized|1)")); }));
    h.container().WykonajSkrypty({nw::VehicleAdd(1, QStringLiteral("A"), 52.1, 19.2, ikona, QString(), 1, true),
                                  nw::VehicleAdd(2, QStringLiteral("B"), 52.11, 19.21, QString(), QString(), 2, true),
                                  QStringLiteral("vehicleComp.refresh()")});
    const QString promien = QStringLiteral("vehicleComp.pojazdy[%1].marker.getRadius()");
    // The picture loads asynchronously, so the radius is polled until it changes; reading it once
    // straight after refresh() could still find the marker without its symbol.
    ASSERT_TRUE(h.waitFor([&] { return h.js(promien.arg(1)).toInt() == 20; }))
        << "the marker takes the picture's square once it has loaded: " << h.js(promien.arg(1)).toInt();
    EXPECT_EQ(h.js(promien.arg(2)).toInt(), 7) << "without a symbol a circle in the state's colour";
    // an update without an icon keeps the symbol; a click on the picture's corner still selects
    h.container().WykonajSkrypty({nw::VehicleUpdate(1, QString(), 52.1, 19.2, QString(), 0, 1, 1, true)});
    // No wait is needed here, because the picture is already loaded. A radius other than 20 would
    // mean that the update with its empty icon text had thrown the symbol away.
    EXPECT_EQ(h.js(promien.arg(1)).toInt(), 20);
    EXPECT_TRUE(h.js(QStringLiteral("symbolGotowy(vehicleComp.pojazdy[1].marker.symbol)")).toBool());
}

// One page is used for the whole sequence, and later steps rely on what earlier ones left: the
// vehicles supply the route points, and the route stays until routeComp.init() empties it.
// clearEvents() separates the stages, so the indexes into the event list count from the start of a
// stage.
TEST_F(TrackingPage, TheCommandsRouteAreaMeasuringAndFilterFunctions)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))));
    TExternalContainer &c = h.container();
    c.WykonajSkrypty({nw::FullInitialize(52.1, 19.2, 10)});
    ASSERT_TRUE(h.waitFor([&] { return h.events().contains(QStringLiteral("OnSetIntValue(mapInitialized|1)")); }));
    QStringList dodaj;
    // Steps of an eighth of a degree have an exact binary form, so they survive the bridge's
    // single-precision floats unchanged: vehicle 3 stands at 52 + 3/8 = 52.375 and is reported as
    // exactly that. A value such as 52.26 would come back as 52.2599983215332.
    for (int id = 1; id <= 4; ++id)
        dodaj << nw::VehicleAdd(id, QStringLiteral("P%1").arg(id), 52.0 + id / 8.0, 19.0, QString(),
                                QString(), 1, true);
    dodaj << QStringLiteral("vehicleComp.refresh()");
    c.WykonajSkrypty(dodaj);
    h.clearEvents();

    // the grid's filter down to two vehicles: only those two stay on the page
    c.WykonajSkrypty({QStringLiteral("vehicleComp.toggleAllVehicles(false)"),
                      QStringLiteral("vehicleComp.toggleVehicle(2, true)"),
                      QStringLiteral("vehicleComp.toggleVehicle(4, true)")});
    const QVariantMap p = h.js(QStringLiteral("stanPojazdow()")).toMap();
    // The map's keys are the ids as text and iteration follows key order, so "2" comes before "4"
    // and the list can be compared as it stands.
    QStringList naMapie;
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it.value().toMap().value(QStringLiteral("naMapie")).toBool())
            naMapie << it.key();
    EXPECT_EQ(naMapie, QStringList({QStringLiteral("2"), QStringLiteral("4")}));

    // a vehicle's position for the clipboard, route points from the menu and a vehicle, a route
    // point sent to the terminal through the marker menu
    c.WykonajSkrypty({QStringLiteral("getVehiclePosition(3)"), QStringLiteral("addVehiclePosToRoute(1)"),
                      QStringLiteral("addVehiclePosToRoute(99)"), QStringLiteral("addPointToRoute()"),
                      QStringLiteral("getMarkerCoordsAndAddress(0)"),
                      QStringLiteral("getMarkerCoordsAndAddress(5)")});
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 2; }));
    // Vehicle 3 gives the first event. The second is the route point with index 0, which
    // addVehiclePosToRoute(1) made from vehicle 1 at 52.125; its address field is empty.
    EXPECT_EQ(h.events().value(0), QStringLiteral("OnGetCoords(52.375|19)")) << h.events().join(u' ').toStdString();
    EXPECT_EQ(h.events().value(1), QStringLiteral("OnGetCoordsAndAddress(52.125|19|)"))
        << h.events().join(u' ').toStdString();
    // The two points are vehicle 1's position and the one from addPointToRoute(); id 99 left no
    // entry, not even an empty one.
    EXPECT_EQ(h.js(QStringLiteral("stanTrasy().length")).toInt(), 2) << "an unknown vehicle adds no point";

    // a rectangle and a three-point polygon drawn and saved as new areas, a cancelled drawing
    h.clearEvents();
    // Mode 1 draws a rectangle from two clicks and mode 2 a polygon with a point per click. The id
    // -1 passed to saveAreaDraw marks a new area and comes back in the event. The third drawing is
    // cancelled before its save, so that save has nothing to report.
    const QVariant wynik = h.js(QStringLiteral("(function(){try{startAreaDraw(1); areaDraw.klik(L.latLng(52.5, 19.5)); areaDraw.klik(L.latLng(52.0, 20.0));"
                        "saveAreaDraw(-1);"
                        "startAreaDraw(2); [[52,19],[52.5,19.25],[52,19.5]].forEach(function(p){areaDraw.klik(L.latLng(p[0],p[1]))});"
                        "saveAreaDraw(-1);"
                        "startAreaDraw(2); areaDraw.klik(L.latLng(51, 18)); cancelAreaDraw(); saveAreaDraw(-1); return 'ok'}catch(e){return String(e.stack)}})()"));
    EXPECT_EQ(wynik.toString(), QStringLiteral("ok"));
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 2; })) << h.events().join(u' ').toStdString();
    // A rectangle is reported as its two corners in clicking order, latitude first: 52.5, 19.5 and
    // then 52, 20. A polygon becomes a single text of "lat,lng" pairs with six decimals, separated
    // by semicolons.
    EXPECT_EQ(h.events(), QStringList({QStringLiteral("OnAreaBounds(-1|52.5|19.5|52|20)"),
                                       QStringLiteral("OnAreaPoly(-1|52.000000,19.000000;52.500000,19.250000;52.000000,19.500000)")}))
        << h.events().join(u' ').toStdString();
    // a right-click on a drawing opens the area menu, one on a route point the marker menu
    h.js(QStringLiteral("startAreaDraw(2); areaDraw.klik(L.latLng(52, 19)); areaDraw.klik(L.latLng(52.2, 19));"));
    // Leaflet's listens() tells whether a handler is attached without firing it, so no menu event
    // is raised. The shape already has its handler after two clicks, while the drawing is still
    // open.
    EXPECT_TRUE(h.js(QStringLiteral("areaDraw.ksztalt.listens('contextmenu')")).toBool());
    EXPECT_TRUE(h.js(QStringLiteral("routeComp.punkty.length === 2 && routeComp.punkty[1].marker.listens('contextmenu')")).toBool());
    // The drawing opened for the menu check has to be closed, or it would stay active through the
    // remaining steps.
    h.js(QStringLiteral("cancelAreaDraw()"));

    // the fixed areas as the window sends them: names and categories stay text
    std::vector<std::unique_ptr<TRekObszar>> obszary;
    auto a = std::make_unique<TRekObszar>();
    a->Id = 7;
    a->Nazwa = QStringLiteral("Baza \"</script><b>\" '");
    // Put into the script unescaped, this text would close the string, the list and the call, set
    // window.$zle and comment out the rest. The later check that $zle is not 1 therefore shows
    // that the category stayed inside its string.
    a->Kategoria1 = QStringLiteral("\"]); window.$zle = 1; //");
    a->X1 = 19.0;
    a->Y1 = 52.0;
    a->X2 = 19.5;
    a->Y2 = 52.25;
    c.WykonajSkrypty(nw::TekstyObszaru(*a) << nw::NotatkaObszaru(a->Nazwa));
    const QVariantMap ob = h.js(QStringLiteral("stanObszarow()")).toMap().value(QStringLiteral("7")).toMap();
    EXPECT_EQ(ob.value(QStringLiteral("nazwa")).toString(), a->Nazwa);
    EXPECT_EQ(ob.value(QStringLiteral("kategorie")).toList().value(0).toString(), a->Kategoria1);
    // The record gives only two opposite corners, X as longitude and Y as latitude; the page
    // receives the rectangle as four points.
    EXPECT_EQ(ob.value(QStringLiteral("punkty")).toInt(), 4);
    EXPECT_FALSE(h.js(QStringLiteral("window.$zle === 1")).toBool());
    // The note is limited to 58 characters including its heading. Here the heading takes 18 and
    // the name 21, together 39, so the text arrives uncut.
    EXPECT_EQ(h.js(QStringLiteral("areaComp.ostatniaNotatka")).toString(),
              QString(QStringLiteral("Opis dla obszaru: ") + a->Nazwa).left(58));

    // distance measuring: clicks count only while it is on (the map's click hands its point to
    // the drawing first, then to the measuring)
    EXPECT_FALSE(h.js(QStringLiteral("distComp.klik(L.latLng(52, 19))")).toBool());
    // The click before init() was refused and must not be remembered: the two clicks that follow
    // have to give exactly two points.
    h.js(QStringLiteral("distComp.init()"));
    h.js(QStringLiteral("distComp.klik(L.latLng(52, 19)); distComp.klik(L.latLng(52, 20))"));
    QVariantMap m = h.js(QStringLiteral("stanPomiaru()")).toMap();
    EXPECT_TRUE(m.value(QStringLiteral("wlaczony")).toBool());
    EXPECT_EQ(m.value(QStringLiteral("punkty")).toInt(), 2);
    // One degree of longitude at latitude 52 is about 111.2 km times cos 52°, roughly 68.5 km on a
    // sphere of 6371 km, which lies well within the 500 m margin.
    EXPECT_NEAR(m.value(QStringLiteral("metry")).toDouble(), 68600, 500);
    // clear() also switches measuring off, which the next check reads. routeComp.init() drops the
    // two route points left from the earlier stage.
    h.js(QStringLiteral("distComp.clear(); routeComp.init()"));
    m = h.js(QStringLiteral("stanPomiaru()")).toMap();
    EXPECT_FALSE(m.value(QStringLiteral("wlaczony")).toBool());
    EXPECT_EQ(h.js(QStringLiteral("stanTrasy().length")).toInt(), 0);

    // corridors and paid roads as the window sends them, an entry per run: a hostile name stays
    // text, an entry sent again replaces its line, the two components keep their own entries
    TRekBXML_Korytarz k;
    // The same record is filled twice: first as corridor 4 with three points, then changed into
    // paid road 8 with two. Each call of TekstySciezki has to come before the next change to the
    // record.
    k.XID = 4;
    k.NAZWA = QStringLiteral("S8 \"</script>\"); window.$zle = 2; //");
    k.I_KK = velmo::kolorRGB(255, 0, 0);
    // Coordinates are whole millionths of a degree with the longitude first, so {19000000,
    // 52000000} is longitude 19, latitude 52.
    k.Trasa = {{19000000, 52000000}, {19500000, 52100000}, {20000000, 52200000}};
    c.WykonajSkrypty(nw::TekstySciezki(u"corridorsComp", k));
    c.WykonajSkrypty(nw::TekstySciezki(u"corridorsComp", k));
    k.XID = 8;
    k.NAZWA = QStringLiteral("A4");
    k.Trasa.resize(2);
    c.WykonajSkrypty(nw::TekstySciezki(u"paidRoadsComp", k));
    const QVariantMap kor = h.js(QStringLiteral("stanSciezek(corridorsComp)")).toMap();
    // Corridor 4 was sent twice and must still be one entry, and road 8 must not appear here, as
    // it went to the other component.
    ASSERT_EQ(kor.size(), 1);
    const QVariantMap s4 = kor.value(QStringLiteral("4")).toMap();
    EXPECT_EQ(s4.value(QStringLiteral("nazwa")).toString(), QStringLiteral("S8 \"</script>\"); window.$zle = 2; //"));
    EXPECT_EQ(s4.value(QStringLiteral("kolor")).toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(s4.value(QStringLiteral("punkty")).toInt(), 3);
    EXPECT_FALSE(h.js(QStringLiteral("window.$zle === 2")).toBool());
    const QVariantMap dp = h.js(QStringLiteral("stanSciezek(paidRoadsComp)")).toMap();
    ASSERT_EQ(dp.size(), 1);
    EXPECT_EQ(dp.value(QStringLiteral("8")).toMap().value(QStringLiteral("punkty")).toInt(), 2);
    // The entry list alone would not show a line left behind on the map; the layer count confirms
    // that the first line was removed when its replacement was drawn.
    EXPECT_EQ(h.js(QStringLiteral("corridorsComp.warstwa.getLayers().length")).toInt(), 1);
    // the page's switch off takes the lines away (the program sends them again when it is on)
    h.clearEvents();
    // The switch's handler is called directly. It has to empty its own component at once, leave
    // paidRoadsComp alone and report the new state to the program as option 4 with "no".
    h.js(QStringLiteral("przelaczniki['corridors'](false)"));
    EXPECT_TRUE(h.js(QStringLiteral("stanSciezek(corridorsComp)")).toMap().isEmpty());
    EXPECT_EQ(h.js(QStringLiteral("stanSciezek(paidRoadsComp)")).toMap().size(), 1);
    ASSERT_TRUE(h.waitFor([&] { return !h.events().isEmpty(); }));
    EXPECT_EQ(h.events().value(0), QStringLiteral("OnSetOption(4|no)")) << h.events().join(u' ').toStdString();
}

// The exchange runs in both directions: the page asks through OnSetStringValue with a name and a
// value, and the program answers with setOptionValue texts. The events are cleared before the list
// is requested, so the request itself is the first one in the expected list.
TEST_F(TrackingPage, TheVehicleTemplateExchangeAndTheRates)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))));
    TExternalContainer &c = h.container();
    c.WykonajSkrypty({nw::FullInitialize(52.1, 19.2, 10)});
    ASSERT_TRUE(h.waitFor([&] { return h.events().contains(QStringLiteral("OnSetIntValue(mapInitialized|1)")); }));
    h.clearEvents();

    // the list asked for, then the window's answers as it formats them: a hostile name stays a
    // value, a file sent again replaces its entry, the list is ready at "ptv-vt-init"
    h.js(QStringLiteral("ptvSzablony.odswiez()"));
    // Asking for the list is not enough: it counts as ready when the "ptv-vt-init" answer arrives,
    // after the last file.
    EXPECT_FALSE(h.js(QStringLiteral("ptvSzablony.gotowe")).toBool());
    const QString zly = QStringLiteral("Ciężki\"); window.$zle = 3; //");
    // Each answer carries one file as KEY=value pairs joined by "&". The text goes through
    // FormatujSkrypt as an argument, so the quote in zly cannot end the script string.
    const auto wczytaj = [](const QString &t) {
        return velmo::web::FormatujSkrypt(u"setOptionValue(\"ptv-vt-load\",\"%s\")", {t});
    };
    c.WykonajSkrypty({wczytaj(QStringLiteral("FILE=a.txt&NAME=") + zly + QStringLiteral("&WIDTH=255")),
                      wczytaj(QStringLiteral("FILE=b.txt&NAME=B")), wczytaj(QStringLiteral("FILE=b.txt&NAME=B2")),
                      QStringLiteral("setOptionValue(\"ptv-vt-init\",\"\")")});
    EXPECT_TRUE(h.js(QStringLiteral("ptvSzablony.gotowe")).toBool());
    EXPECT_EQ(h.js(QStringLiteral("ptvSzablony.szablony.length")).toInt(), 2);
    EXPECT_EQ(h.js(QStringLiteral("ptvSzablony.szablony[0].NAME")).toString(), zly);
    // The second text for b.txt replaced the entry in place: there are still two templates, b.txt
    // keeps index 1 and its name is now B2.
    EXPECT_EQ(h.js(QStringLiteral("ptvSzablony.szablony[1].NAME")).toString(), QStringLiteral("B2"));
    EXPECT_FALSE(h.js(QStringLiteral("window.$zle === 3")).toBool());

    // choosing, storing and the rates reach the window by name
    EXPECT_TRUE(h.js(QStringLiteral("ptvSzablony.wybierz('b.txt')")).toBool());
    // Choosing an unknown file returns false and raises nothing, which is why c.txt does not
    // appear in the expected events.
    EXPECT_FALSE(h.js(QStringLiteral("ptvSzablony.wybierz('c.txt')")).toBool());
    // The optional time is joined to the currency list with "@" and loses its fraction,
    // 1700000000000.4 becoming 1700000000000. Without a time the "@" is left out as well.
    h.js(QStringLiteral("ptvSzablony.zapisz({NAME: 'N', PROFILE: 'truck'}); ptvSzablony.pobierzKursy(['EUR', 'USD'], 1700000000000.4); ptvSzablony.pobierzKursy(['EUR'])"));
    // One choice raises two events, first the template's name and then its content rebuilt from
    // the stored entry, so it already carries the replaced name B2.
    const QStringList oczekiwane{QStringLiteral("OnSetStringValue(ptvVTrefresh|)"),
                                 QStringLiteral("OnSetStringValue(ptvVehicleTemplate|B2)"),
                                 QStringLiteral("OnSetStringValue(ptvVehicleTemplateContent|FILE=b.txt&NAME=B2)"),
                                 QStringLiteral("OnSetStringValue(ptvVTsave|NAME=N&PROFILE=truck)"),
                                 QStringLiteral("OnSetStringValue(ptvGetRates|EUR,USD@1700000000000)"),
                                 QStringLiteral("OnSetStringValue(ptvGetRates|EUR)")};
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= oczekiwane.size(); })) << h.events().join(u' ').toStdString();
    EXPECT_EQ(h.events(), oczekiwane) << h.events().join(u' ').toStdString();

    c.WykonajSkrypty({QStringLiteral("setOptionValue(\"ptv-vt-file\", \"N=ptv-vt-3.txt\")"),
                      QStringLiteral("setOptionValue(\"ptv-rates-load\",\"EUR=4.3513&USD=3.9000\")")});
    EXPECT_EQ(h.js(QStringLiteral("ptvSzablony.zapisane[0]")).toString(), QStringLiteral("N=ptv-vt-3.txt"));
    // The rates come as text and are kept per currency under its code; "3.9000" has to read as the
    // number 3.9.
    EXPECT_DOUBLE_EQ(h.js(QStringLiteral("ptvSzablony.kursy.EUR")).toDouble(), 4.3513);
    EXPECT_DOUBLE_EQ(h.js(QStringLiteral("ptvSzablony.kursy.USD")).toDouble(), 3.9);
}

namespace {

// What a terminal messaging panel is handed of a route block.
struct PanelTrasy : IPanelKomunikacjiRQ
{
    // Copies of the two lists from the latest WstawTrase call. The vectors are passed by reference
    // and belong to the caller, so they are copied to remain readable after GetRoute has returned.
    std::vector<TPunktXY> trasa, posrednie;
    QString tytul;
    void Pokaz() override {}
    void WybierzPojazd(std::int32_t) override {}
    int LiczbaZalacznikow() const override { return 0; }
    void WyczyscZalaczniki() override {}
    void DodajZalacznik(const QString &) override {}
    void UstawTytul(const QString &t) override { tytul = t; }
    void UstawTekst(const QString &) override {}
    void WstawPunkt(double, double) override {}
    void WstawTrase(const TPunktXY &, const TPunktXY &, const std::vector<TPunktXY> &t,
                    const std::vector<TPunktXY> &p) override
    {
        trasa = t;
        posrednie = p;
    }
};

} // namespace

// First the route tool sends one three-point route in four forms, then the same text is fed to the
// window's logic to see that it can be read back, and last the links of the vehicle popup are
// clicked. The expected distances and times are computed here independently of the page.
TEST_F(TrackingPage, TheRouteToolAndTheVehiclePopupRaiseTheirCallbacks)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(h.load(QUrl(pageUrl("/stary_velmo_mapy/okno-sledzenia-bostravo.html"))));
    TExternalContainer &c = h.container();
    c.WykonajSkrypty({nw::FullInitialize(52.1, 19.2, 10)});
    ASSERT_TRUE(h.waitFor([&] { return h.events().contains(QStringLiteral("OnSetIntValue(mapInitialized|1)")); }));
    h.clearEvents();

    // the tool stands on the map only while the route has two points
    EXPECT_FALSE(h.js(QStringLiteral("trasaNarzedzie.wyslij(2, 'x')")).toBool());
    c.WykonajSkrypty({QStringLiteral("routeComp.dodaj(52, 19)")});
    EXPECT_FALSE(h.js(QStringLiteral("!!document.querySelector('.trasa-panel')")).toBool());
    // One point did not bring the panel up; from the second it must be there. The third point
    // gives the route an intermediate stop, which the forms below treat differently.
    c.WykonajSkrypty({QStringLiteral("routeComp.dodaj(52.5, 19)"), QStringLiteral("routeComp.dodaj(52.5, 19.5)")});
    EXPECT_TRUE(h.js(QStringLiteral("!!document.querySelector('.trasa-panel')")).toBool());
    // The four calls raise their events in this order, and the checks below pick them by index: 0
    // and 1 are route blocks for targets 2 and 1, 2 is the new order and 3 is the route for an
    // order.
    h.js(QStringLiteral("trasaNarzedzie.wyslij(2, 'Kurs \"A\"'); trasaNarzedzie.wyslij(1, 'Korytarz');"
                        "trasaNarzedzie.noweZlecenie('Zlecenie'); trasaNarzedzie.trasaZlecenia()"));
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 4; })) << h.events().join(u' ').toStdString();
    const QString trasa = QStringLiteral("52.000000,19.000000,0;52.500000,19.000000,1;52.500000,19.500000,1");
    const QString punkty = QStringLiteral("52.000000,19.000000;52.500000,19.000000;52.500000,19.500000");
    const QStringList e = h.events();
    EXPECT_EQ(e.value(0), QStringLiteral("OnGetRoute(%1|%2|2|Kurs \"A\")").arg(trasa, punkty));
    EXPECT_EQ(e.value(1), QStringLiteral("OnGetRoute(%1|%2|1|Korytarz)").arg(trasa, punkty));
    // an order takes whole km and minutes: the legs' great-circle lengths (the map's sphere of
    // 6371 km) and their times at 60 km/h, counted from the first point (the vehicle's)
    const auto metry = [](double la1, double lo1, double la2, double lo2) {
        // This is the haversine formula: a and b are the sines of half the latitude and half the
        // longitude difference, both in radians.
        const double r = M_PI / 180, a = std::sin((la2 - la1) * r / 2), b = std::sin((lo2 - lo1) * r / 2);
        return 2 * 6371000 * std::asin(std::sqrt(a * a + std::cos(la1 * r) * std::cos(la2 * r) * b * b));
    };
    const double m1 = metry(52, 19, 52.5, 19), m2 = metry(52.5, 19, 52.5, 19.5);
    // 60 / 3.6 is the speed in metres per second and the second 60 turns seconds into minutes, so
    // at 60 km/h a kilometre takes a minute. The legs are about 55.6 km and 33.8 km: 56 minutes to
    // the second point and 89 to the third. Rounding each leg before adding would give 56 + 34 =
    // 90.
    const auto minuty = [](double m) { return QString::number(std::lround(m / (60 / 3.6) / 60)); };
    const QString km = QString::number(std::lround((m1 + m2) / 1000));
    // If both times rounded to the same number, the later checks could not tell a time counted
    // from the start from the time of the first leg.
    ASSERT_NE(minuty(m1), minuty(m1 + m2));
    // The first 20 characters are the event's name with its opening bracket, and chopped(1)
    // removes the closing one. Six fields remain: path, title, kilometres, minutes and the
    // destination's latitude and longitude.
    const QStringList z = e.value(2).mid(20).chopped(1).split(u'|');
    ASSERT_EQ(z.size(), 6) << e.value(2).toStdString();
    // the new order's path runs from the vehicle to its one destination: one leg
    EXPECT_EQ(z[0], QStringLiteral("52.000000,19.000000,0;52.500000,19.000000,0;52.500000,19.500000,0"));
    EXPECT_EQ(z[1], QStringLiteral("Zlecenie"));
    EXPECT_EQ(z[2], km);
    EXPECT_EQ(z[3], minuty(m1 + m2));
    EXPECT_EQ(z[4], QStringLiteral("52.5"));
    EXPECT_EQ(z[5], QStringLiteral("19.5"));
    // the order's route: each point with its minutes from now, every point after the vehicle's a
    // stage
    const QString punktyZlecenia = QStringLiteral("52.000000,19.000000,0;52.500000,19.000000,%1;52.500000,19.500000,%2")
                                           .arg(minuty(m1), minuty(m1 + m2));
    // The fields are the points with their minutes, the stages as zero-based point indexes, the
    // total minutes and the total kilometres. Point 0 is the vehicle, so the stages are 1 and 2.
    EXPECT_EQ(e.value(3), QStringLiteral("OnGetCommRoute(%1|1;2|%2|%3)").arg(punktyZlecenia, minuty(m1 + m2), km));
    // and both read as the order editor reads them
    const auto p = velmo::zlecenia::CzytajPunktyTrasy(punktyZlecenia);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->size(), 3u);
    EXPECT_EQ((*p)[2].Minuty, minuty(m1 + m2).toInt());
    EXPECT_EQ(velmo::zlecenia::CzytajEtapyTrasy(QStringLiteral("1;2"), 3), (std::vector<std::int32_t>{1, 2}));

    // what the page sent reads back as a route block of three points through three waypoints
    PanelTrasy panel;
    // The logic runs against a recording container instead of the page, so this part checks only
    // how the text is read.
    TKontenerNagrywajacy strona;
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.funkcja = [](int) { return true; };
    u.rodzajNawigacji = [](std::int32_t) { return 0; };
    // The logic gets a pointer to the local panel, which is declared before the logic object and
    // therefore outlives it.
    u.okna.panelKomunikacjiRQ = [&]() -> IPanelKomunikacjiRQ * { return &panel; };
    u.otworzStrone = [](const QString &) {};
    TNW_OknoSledzeniaLogika l(strona, std::move(u));
    l.FormCreate(true, false);
    auto r = std::make_unique<TRekPodgladuPojazdu>();
    r->Id = 3;
    r->SN = 1003;
    l.FVehicles.Dodaj(std::move(r));
    // GetRoute has no argument for the vehicle, so the one just added is set as the last clicked
    // before the call.
    l.FLastClickedVehicle = 3;
    l.GetRoute(trasa.toLatin1(), punkty.toLatin1(), 2, "Kurs");
    ASSERT_EQ(panel.trasa.size(), 3u);
    // X is the longitude, while the text puts the latitude first: the last point
    // "52.500000,19.500000" has to give X = 19.5.
    EXPECT_DOUBLE_EQ(panel.trasa[2].X, 19.5);
    EXPECT_EQ(panel.posrednie.size(), 3u);

    // the vehicle popup's commands
    c.WykonajSkrypty({nw::VehicleAdd(7, QStringLiteral("P7"), 52.25, 19.25, QString(), QString(), 1, true),
                      QStringLiteral("vehicleComp.refresh()")});
    h.clearEvents();
    // The links are clicked in document order, so the expected list also fixes the order of the
    // popup's commands. The position 52.25, 19.25 is exact in single precision and comes back
    // unrounded.
    h.js(QStringLiteral("vehicleComp.pokazDymek(vehicleComp.pojazdy[7]);"
                        "document.querySelectorAll('.vehicle-actions a').forEach(function (a) { a.click(); })"));
    ASSERT_TRUE(h.waitFor([&] { return h.events().size() >= 6; })) << h.events().join(u' ').toStdString();
    EXPECT_EQ(h.events(), QStringList({QStringLiteral("OnShowAnimationRaport(7|1)"),
                                       QStringLiteral("OnShowAnimationRaport(7|2)"),
                                       QStringLiteral("OnShowAnimationRaport(7|3)"),
                                       QStringLiteral("OnShowVehicleNote(7)"),
                                       QStringLiteral("OnSendSMSMessageToVehicle(7)"),
                                       QStringLiteral("OnShowNearestVehicles(52.25|19.25)")}));
}
