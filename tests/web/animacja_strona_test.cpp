// The route animation page served by fleetsim at its two paths: every text the animation window
// runs is taken, the route is drawn as the display options say, playback and the user's clicks,
// switches and menus come back as the window's callbacks, and area texts stay text.
#include "maps/SkryptStrony.h"
#include "reporting/animation/TrasaAnimacji.h"
#include "support/PageHarness.h"
#include "tables/BXML_Obszary.h"
#include "web/WebSupport.h"

#include <QVariantMap>

using velmo::web::FormatujSkrypt;

namespace {

// The animation page is served under both addresses. The first one is the default of start(), so a
// test that names no path runs against it; the first test below goes through both.
constexpr const char *kSciezki[] = {"/stary_velmo_mapy/animacja_trasy_bostravo.html",
                                    "/google/gm_animacja_trasy3_mod3.html"};

// Adds to the running emulator the steps for driving the animation page. Each test makes its own
// PageHarness and must get true from start() before anything else, since the other helpers call
// functions of the loaded page. Texts meant as the window's own go through
// container().WykonajSkrypty, while the test's questions and simulated user actions go through
// h.js, and the page's callbacks are read back from h.events().
class AnimationPage : public velmo::test::WebServerTest
{
protected:
    // loads the page and runs the window's start-up up to "mapInitialized"
    bool start(velmo::test::PageHarness &h, const char *sciezka = kSciezki[0])
    {
        // Nothing may be run before the page has loaded, because the functions called below are
        // defined by it. A failed load ends the start here, so the caller's ASSERT stops the test
        // at once instead of after the wait for the ready event.
        if (!h.load(QUrl(pageUrl(sciezka))))
            return false;
        // The three settings come before fullInitialize, so they are already in place when the map
        // is made. The first test reads them back: autocomplete off, a limit of 40 and "hybrid" as
        // one of the two page options.
        h.container().WykonajSkrypty({QStringLiteral("useAutocomplete = false"),
                                      QStringLiteral("googleDisplayLimit(40)"),
                                      QStringLiteral("setmapsWQAnimOption(\"hybrid\",1)"),
                                      QStringLiteral("fullInitialize(52.100000,19.200000,9);")});
        // The map counts as ready only when its callback has arrived, not when fullInitialize has
        // been sent. If the event does not come before the harness gives up waiting, the result is
        // false.
        return h.waitFor([&] { return h.events().contains(kGotowa); });
    }
    // Runs the text inside a function with try/catch and is true only if it reached its end. An
    // exception comes back as its message, which differs from 'ok'; a text that does not parse
    // yields no 'ok' either. The text may hold several statements separated by semicolons, but
    // must not end in a // comment, which would swallow the return that follows it. Variables it
    // declares with var stay local to that function.
    bool ok(velmo::test::PageHarness &h, const QString &t)
    {
        return h.js(QStringLiteral("(function(){try{") + t
                    + QStringLiteral(";return 'ok'}catch(e){return String(e)}})()"))
                       .toString()
               == QLatin1String("ok");
    }
    // A snapshot of the page's state at the time of the call; it does not follow later changes, so
    // tests take a new one after each step. A key the page does not give reads as 0, false or an
    // empty list through QVariant's conversions.
    QVariantMap stan(velmo::test::PageHarness &h)
    {
        return h.js(QStringLiteral("stanAnimacji()")).toMap();
    }
    // Counts only events equal to the whole text, arguments included.
    int ile(velmo::test::PageHarness &h, const QString &e) { return int(h.events().count(e)); }
    // Point i lies i thousandths of a degree north and east of 52, 19 and i * 15 seconds after the
    // first one: point 3 is at 52.003, 19.003, 45 s in. Other tests count on both steps, to find
    // the position nearest to a click and to turn 30 s of playback into two positions.
    static QString punkt(int i, int v)
    {
        return FormatujSkrypt(u"vehicleRouteComp.addRoutePoint(%.6f,%.6f,%d, %d, %d)",
                              {52.0 + i * 0.001, 19.0 + i * 0.001, v, 1200, 1767000000 + i * 15});
    }
    // a route of `n` points at the given speeds (repeated), created over its whole range
    static QStringList trasa(int n, const std::vector<int> &predkosci)
    {
        // The window's order: clear the old route, add the points, create the route, set its
        // range. createRoute and setRouteRange must stay the last two texts, because the first
        // test inserts its stops and refuels at size() - 2, just before them.
        QStringList t{QStringLiteral("vehicleRouteComp.clear()")};
        // The speeds repeat in turn, so {0, 40, 90} with six points gives 0, 40, 90, 0, 40, 90.
        // The list must not be empty, as its size is the divisor.
        for (int i = 0; i < n; ++i)
            t << punkt(i, predkosci[std::size_t(i) % predkosci.size()]);
        t << QStringLiteral("vehicleRouteComp.createRoute()")
          << FormatujSkrypt(u"vehicleRouteComp.setRouteRange(%d, %d)", {0, n - 1});
        return t;
    }

    // Events are kept as text: the callback's name, then its arguments in brackets, separated by
    // '|'. They are compared whole, so this must match the page's callback to the character.
    const QString kGotowa = QStringLiteral("OnSetIntValue(mapInitialized|1)");
};

} // namespace

// Sends the window's texts one at a time through ok(), so a text the page does not take is
// reported by itself and the others still run. The state read afterwards shows that the texts had
// their effect and did not merely pass without an exception.
TEST_F(AnimationPage, EveryCallOfTheWindowRunsAtBothPathsAndTheMapReportsReadyOnce)
{
    for (const char *sciezka : kSciezki) {
        SCOPED_TRACE(sciezka);
        velmo::test::PageHarness h;
        ASSERT_TRUE(start(h, sciezka)) << h.events().join(u' ').toStdString();
        // a second document-complete set-up does not make a second map
        h.container().WykonajSkrypty({QStringLiteral("fullInitialize(50.000000,20.000000,5);")});
        // Collects the texts first and runs them in one loop further down. The order matters where
        // a later text overrides an earlier one, as with the range, the mode and the position.
        QStringList t;
        for (const char *n :
             {"stops", "halts", "fuel", "route-start", "route-end", "areas", "loss"})
            t << QStringLiteral("setToolbarOption(\"%1\")").arg(QLatin1String(n));
        t << QStringLiteral("setOptionValue(\"routeWeight\", 5)")
          << QStringLiteral("setOptionValue(\"routeColor\", \"blue\")")
          << QStringLiteral("setOptionValue(\"routeOpacity\", 8)");
        // Five colours go with four thresholds, here 25, 50, 75 and 100: the thresholds separate
        // the bands, so there is one colour more than there are limits.
        for (int i = 0; i < 5; ++i)
            t << QStringLiteral("setOptionValue(\"color-%1\",\"1DE26F\")").arg(i);
        for (int i = 0; i < 4; ++i)
            t << QStringLiteral("setOptionValue(\"speed-%1\",%2)").arg(i).arg(25 * (i + 1));
        for (const char *n :
             {"routeMode", "stops", "halts", "fuel", "routeStart", "routeEnd", "areas", "loss"})
            t << QStringLiteral("setOptionValue(\"%1\",1)").arg(QLatin1String(n));
        t << QStringLiteral("setOptionValue(\"minStopTime\",0)")
          << QStringLiteral("setOptionValue(\"minHaltTime\",0)")
          << QStringLiteral("setmapsWQAnimOption(\"traffic\",1)")
          << QStringLiteral("areaComp.addPoly(3,\"A\",\"#00FF00\", [\"x\", \"y\", \"z\"])");
        // Integer division and remainder give four different points: (52.0, 19.0), (52.0, 19.1),
        // (52.1, 19.0) and (52.1, 19.1). Only their number is checked later, so their order round
        // the shape does not matter.
        for (int i = 0; i < 4; ++i)
            t << FormatujSkrypt(u"areaComp.addPointToPoly(%.6f,%.6f)",
                                {52.0 + (i / 2) * 0.1, 19.0 + (i % 2) * 0.1});
        // The area texts also occur without the list of categories, and an area may have a single
        // point so far. Neither may raise an exception.
        t << QStringLiteral("areaComp.addPoly(4,\"B\",\"#0000FF\")")
          << QStringLiteral("areaComp.addPointToPoly(52.000000,19.000000)")
          << QStringLiteral("vehicleRouteComp.setVehicleIcon(\"src=gfx/pojazdy/"
                            "ciezarowka.png&fcolor=255&bcolor=0\")");
        t << trasa(6, {0, 40, 90});
        // size() - 2 is the place of createRoute, so each insertion lands after the previous one
        // and before the route is created. The argument after the point's index tells a stop (0)
        // from a halt (1), and the next one is the duration in seconds.
        t.insert(t.size() - 2, QStringLiteral("vehicleRouteComp.addRouteStop(52.000000,19.000000,"
                                              "\"Postój: x\",0, 0, 300, 1767000000)"));
        t.insert(t.size() - 2, QStringLiteral("vehicleRouteComp.addRouteStop(52.001000,19.001000,"
                                              "\"Zatrzymanie: y\",1, 1, 90, 1767000015)"));
        t.insert(t.size() - 2,
                 QStringLiteral(
                         "vehicleRouteComp.addRouteFuel(52.002000, 19.002000,\"t - 40.0\", 2)"));
        t.insert(t.size() - 2,
                 QStringLiteral(
                         "vehicleRouteComp.addRouteFuelLoss(52.003000, 19.003000,\"u - 8.5\", 3)"));
        // Narrows the range that trasa() set to 0..5, so the state must show 1 and 4. Start, pause
        // and stop follow each other at once: here they only have to be accepted, and playback
        // itself is checked in a test of its own.
        t << QStringLiteral("vehicleRouteComp.setRouteRange(1, 4)")
          << QStringLiteral("vehicleRouteComp.startAnimation()")
          << QStringLiteral("vehicleRouteComp.pauseAnimation()")
          << QStringLiteral("vehicleRouteComp.stopAnimation()")
          << QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(1)")
          << QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(-1)");
        // Every mode is tried, and the last one, 2, is the one the state must show.
        for (int m = 0; m < 3; ++m)
            t << QStringLiteral("vehicleRouteComp.setAnimMode(%1)").arg(m);
        t << QStringLiteral("vehicleRouteComp.setAnimIndex(3)")
          << QStringLiteral("vehicleRouteComp.showVehicle(true,2)");
        for (const QString &s : t)
            EXPECT_TRUE(ok(h, s)) << s.toStdString();

        const QVariantMap s = stan(h);
        EXPECT_EQ(s.value(QStringLiteral("punkty")).toInt(), 6);
        // Stops and halts are counted together here: one of each was added.
        EXPECT_EQ(s.value(QStringLiteral("postoje")).toInt(), 2);
        EXPECT_EQ(s.value(QStringLiteral("tankowania")).toInt(), 1);
        EXPECT_EQ(s.value(QStringLiteral("ubytki")).toInt(), 1);
        EXPECT_EQ(s.value(QStringLiteral("od")).toInt(), 1);
        EXPECT_EQ(s.value(QStringLiteral("do")).toInt(), 4);
        // showVehicle(true,2) came after setAnimIndex(3), so it also moves the current position
        // and the last call wins.
        EXPECT_EQ(s.value(QStringLiteral("indeks")).toInt(), 2);
        EXPECT_EQ(s.value(QStringLiteral("tryb")).toInt(), 2);
        EXPECT_EQ(s.value(QStringLiteral("pasek")).toStringList().size(), 7);
        EXPECT_EQ(s.value(QStringLiteral("limit")).toInt(), 40);
        EXPECT_FALSE(s.value(QStringLiteral("autocomplete")).toBool());
        // "hybrid" from start() and "traffic" from the list above.
        EXPECT_EQ(s.value(QStringLiteral("opcjeStrony")).toMap().size(), 2);
        EXPECT_EQ(s.value(QStringLiteral("opcje"))
                          .toMap()
                          .value(QStringLiteral("routeWeight"))
                          .toInt(),
                  5);
        EXPECT_EQ(s.value(QStringLiteral("obszary"))
                          .toMap()
                          .value(QStringLiteral("3"))
                          .toMap()
                          .value(QStringLiteral("punkty"))
                          .toInt(),
                  4);
        EXPECT_TRUE(s.value(QStringLiteral("ikona"))
                            .toString()
                            .startsWith(QStringLiteral("src=gfx/pojazdy/")));
        // A callback caused by the second fullInitialize could still be on its way. One more round
        // trip to the page lets it arrive, so the count of exactly one is not taken too early.
        h.js(QStringLiteral("0")); // let queued callbacks arrive
        EXPECT_EQ(ile(h, kGotowa), 1) << h.events().join(u' ').toStdString();
        // the map tools stand in the toolbar, ready
        EXPECT_EQ(h.js(QStringLiteral("document.querySelectorAll('#narzedzia button').length"))
                          .toInt(),
                  4);
        EXPECT_EQ(h.js(QStringLiteral(
                               "document.querySelectorAll('#narzedzia button:disabled').length"))
                          .toInt(),
                  0);
    }
}

// Draws one route three times: coloured by speed with some marks switched off, in a single colour
// over part of its range with other marks on, and empty. Each part starts from the options the
// previous one left, so the order of the parts matters.
TEST_F(AnimationPage, TheRouteIsDrawnAsTheDisplayOptionsSay)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    QStringList t;
    // The colours differ only in their last digit, which equals the band's number, so the list
    // read back shows directly which band each run was drawn in.
    for (int i = 0; i < 5; ++i)
        t << QStringLiteral("setOptionValue(\"color-%1\",\"%2\")")
                        .arg(i)
                        .arg(QStringLiteral("00000%1").arg(i));
    // The thresholds are 20, 40, 60 and 80. The speeds below therefore fall into bands 0 (19), 1
    // (20), 2 (40), 3 (79) and 4 (80 and 80).
    for (int i = 0; i < 4; ++i)
        t << QStringLiteral("setOptionValue(\"speed-%1\",%2)").arg(i).arg(20 * (i + 1));
    t << QStringLiteral("setOptionValue(\"stops\",1)")
      << QStringLiteral("setOptionValue(\"halts\",0)")
      << QStringLiteral("setOptionValue(\"minStopTime\",120)");
    // five points in the five bands (the thresholds themselves belong to the band above), then the
    // same speed twice: five runs of colour
    t << QStringLiteral("vehicleRouteComp.clear()");
    int i = 0;
    for (int v : {19, 20, 40, 79, 80, 80})
        t << punkt(i++, v);
    // The limit of 120 s is inclusive: 119 is dropped and 120 is drawn. The halt lasts long enough
    // for any such limit, so only its switch can keep it off the map. The argument after the text
    // is the route position, which decides below whether a mark lies in the range; for the refuel
    // it is the last argument, 5.
    t << QStringLiteral("vehicleRouteComp.addRouteStop(52.0,19.0,\"Postój: krótki\",0, 0, 119, 1)")
      << QStringLiteral("vehicleRouteComp.addRouteStop(52.0,19.0,\"Postój: długi\",1, 0, 120, 1)")
      << QStringLiteral("vehicleRouteComp.addRouteStop(52.0,19.0,\"Zatrzymanie: z\",2, 1, 900, 1)")
      << QStringLiteral("vehicleRouteComp.addRouteFuel(52.0, 19.0,\"t\", 5)")
      << QStringLiteral("vehicleRouteComp.createRoute()")
      << QStringLiteral("vehicleRouteComp.setRouteRange(0, 5)");
    h.container().WykonajSkrypty(t);
    QVariantMap s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("kolory")).toStringList(),
              QStringList({QStringLiteral("#000000"), QStringLiteral("#000001"),
                           QStringLiteral("#000002"), QStringLiteral("#000003"),
                           QStringLiteral("#000004")}));
    // Maps a kind of mark to the number drawn. A kind with nothing drawn has no entry, hence the
    // contains() checks in place of a comparison with 0.
    const QVariantMap znaki = s.value(QStringLiteral("znaki")).toMap();
    EXPECT_EQ(znaki.value(QStringLiteral("postoj")).toInt(), 1)
            << "the stop under the minimum time is left out";
    EXPECT_FALSE(znaki.contains(QStringLiteral("zatrzymanie"))) << "halts are off";
    EXPECT_FALSE(znaki.contains(QStringLiteral("tankowanie"))) << "refuels are off";
    EXPECT_FALSE(znaki.contains(QStringLiteral("poczatek")));

    // one colour, route start and end, refuels on; a part of the route leaves the marks outside it
    h.container().WykonajSkrypty({QStringLiteral("setOptionValue(\"routeMode\",0)"),
                                  QStringLiteral("setOptionValue(\"routeColor\", \"12ab34\")"),
                                  QStringLiteral("setOptionValue(\"routeWeight\", 7)"),
                                  QStringLiteral("setOptionValue(\"routeStart\",1)"),
                                  QStringLiteral("setOptionValue(\"routeEnd\",1)"),
                                  QStringLiteral("setOptionValue(\"fuel\",1)"),
                                  QStringLiteral("vehicleRouteComp.setRouteRange(2, 4)")});
    // The list of colours going from five to one is the sign that the page has drawn the route
    // again; the snapshot for the checks below is taken only after that.
    ASSERT_TRUE(h.waitFor(
            [&] { return stan(h).value(QStringLiteral("kolory")).toStringList().size() == 1; }));
    s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("kolory")).toStringList(),
              QStringList{QStringLiteral("#12ab34")});
    EXPECT_EQ(h.js(QStringLiteral("vehicleRouteComp.linie[0].options.weight")).toInt(), 7);
    // Both ends of the range belong to it: 2..4 gives the three positions 2, 3 and 4.
    EXPECT_EQ(h.js(QStringLiteral("vehicleRouteComp.linie[0].getLatLngs().length")).toInt(), 3);
    const QVariantMap z2 = s.value(QStringLiteral("znaki")).toMap();
    EXPECT_EQ(z2.value(QStringLiteral("poczatek")).toInt(), 1);
    EXPECT_EQ(z2.value(QStringLiteral("koniec")).toInt(), 1);
    EXPECT_FALSE(z2.contains(QStringLiteral("postoj"))) << "the stop at 1 is outside 2..4";
    EXPECT_FALSE(z2.contains(QStringLiteral("tankowanie"))) << "the refuel at 5 is outside 2..4";

    // an empty period: cleared, created, range 0..-1, nothing drawn and nothing breaks
    h.container().WykonajSkrypty({QStringLiteral("vehicleRouteComp.clear()"),
                                  QStringLiteral("vehicleRouteComp.createRoute()"),
                                  QStringLiteral("vehicleRouteComp.setRouteRange(0, -1)"),
                                  QStringLiteral("vehicleRouteComp.startAnimation()"),
                                  QStringLiteral("vehicleRouteComp.setAnimIndex(4)")});
    // Starting the playback and asking for position 4 on a route without points must leave the
    // page idle, with no lines and no playback running.
    s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("punkty")).toInt(), 0);
    EXPECT_EQ(s.value(QStringLiteral("linie")).toInt(), 0);
    EXPECT_FALSE(s.value(QStringLiteral("trwa")).toBool());
}

// Plays a route forwards and backwards, then acts as the user on the line, the map and the page's
// controls. The events are compared in order, so a callback that is missing, doubled or out of
// turn fails the test.
TEST_F(AnimationPage, PlaybackClicksSwitchesAndMenusComeBackToTheWindow)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    // A single speed for all twelve points keeps the whole route in one colour and so in one line.
    // The clicks on linie[0] below rely on that to reach any position.
    h.container().WykonajSkrypty(QStringList{QStringLiteral("setToolbarOption(\"stops\")"),
                                             QStringLiteral("setOptionValue(\"stops\",1)")}
                                 + trasa(12, {50}));
    EXPECT_TRUE(h.js(QStringLiteral("document.getElementById('tb-stops').checked")).toBool());
    h.clearEvents();

    // forward at double speed from the start: the positions go up by two until the end
    h.container().WykonajSkrypty({QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(1)"),
                                  QStringLiteral("vehicleRouteComp.startAnimation()")});
    ASSERT_TRUE(h.waitFor(
            [&] { return h.events().contains(QStringLiteral("OnSetIntValue(stopAnim|1)")); }, 8000))
            << h.events().join(u' ').toStdString();
    // Keeps just the number: 27 is the length of "OnSetIntValue(currentIndex|", and the closing
    // bracket is cut off. From 10 a step of two would pass the last position, 11, so playback
    // stops on 11 and reports it.
    QStringList indeksy;
    for (const QString &e : h.events())
        if (e.startsWith(QStringLiteral("OnSetIntValue(currentIndex|")))
            indeksy << e.mid(27).chopped(1);
    EXPECT_EQ(indeksy, QString(QStringLiteral("2 4 6 8 10 11")).split(u' '));
    // back in the time mode, one press against the direction turns round at 1x
    h.clearEvents();
    // Playback resumes from position 11, where the forward run ended. The positions have to be
    // reported down to 0, the event just before the final stopAnim.
    h.container().WykonajSkrypty({QStringLiteral("vehicleRouteComp.setAnimMode(2)"),
                                  QStringLiteral("vehicleRouteComp.setAnimSpeedMulti(-1)"),
                                  QStringLiteral("vehicleRouteComp.startAnimation()")});
    ASSERT_TRUE(h.waitFor(
            [&] { return h.events().contains(QStringLiteral("OnSetIntValue(stopAnim|1)")); },
            8000));
    EXPECT_EQ(h.events().value(0), QStringLiteral("OnSetIntValue(currentIndex|9)"))
            << "30 s back: two 15 s steps";
    EXPECT_EQ(h.events().value(h.events().size() - 2),
              QStringLiteral("OnSetIntValue(currentIndex|0)"));

    // a click on the line selects its nearest position; a right-click asks for the route menu
    h.clearEvents();
    // The clicked place lies slightly off the route: position 7 is at 52.007, 19.007, so that is
    // the one reported. The right-click near 52.003, 19.003 gives position 3 as the last argument
    // of its menu event.
    h.js(QStringLiteral(
            "vehicleRouteComp.linie[0].fire('click', {latlng: L.latLng(52.0071, 19.0069)})"));
    h.js(QStringLiteral(
            "vehicleRouteComp.linie[0].fire('contextmenu', {latlng: L.latLng(52.0031, 19.003),"
            " containerPoint: L.point(30, 40), originalEvent: new MouseEvent('contextmenu')})"));
    h.js(QStringLiteral(
            "mapa.fire('contextmenu', {latlng: L.latLng(50, 20), containerPoint: L.point(5, 6),"
            " originalEvent: new MouseEvent('contextmenu')})"));
    // the toolbar switch, the toolbar choice of the options panel, the time bar length, the map
    // position
    h.js(QStringLiteral("document.getElementById('tb-stops').click()"));
    h.js(QStringLiteral("document.getElementById('pasek-fuel').click()"));
    // Setting a value from a script does not raise a change event in the browser, so it is
    // dispatched by hand here and for the fields below.
    h.js(QStringLiteral("var s = document.getElementById('zakres-osi'); s.value = '72'; "
                        "s.dispatchEvent(new Event('change'))"));
    h.js(QStringLiteral("var e = document.getElementById('opcja-speed-2'); e.value = '70'; "
                        "e.dispatchEvent(new Event('change'))"));
    h.js(QStringLiteral("var e = document.getElementById('opcja-minStopTime'); e.value = '300'; "
                        "e.dispatchEvent(new Event('change'))"));
    // The browser's colour field holds "#a0b0c0", while the window gets "A0B0C0": no '#', capital
    // letters, and the callback for texts instead of the one for numbers.
    h.js(QStringLiteral("var e = document.getElementById('opcja-color-1'); e.value = '#a0b0c0'; "
                        "e.dispatchEvent(new Event('change'))"));
    h.js(QStringLiteral("document.getElementById('pozycja-mapy').click()"));
    // Ten events: the nine listed below and the map settings. The last one is checked only by its
    // name, as its arguments depend on the map's view.
    ASSERT_TRUE(h.waitEvents(10)) << h.events().join(u' ').toStdString();
    const QStringList oczekiwane{QStringLiteral("OnSetIntValue(selectedPointIndex|7)"),
                                 QStringLiteral("OnShowPopupMenu(2|30|40|3)"),
                                 QStringLiteral("OnShowPopupMenu(1|5|6|0)"),
                                 QStringLiteral("OnSetIntValue(stops|0)"),
                                 QStringLiteral("OnSetIntValue(tb-fuel|1)"),
                                 QStringLiteral("OnSetIntValue(displayRange|72)"),
                                 QStringLiteral("OnSetIntValue(speed-2|70)"),
                                 QStringLiteral("OnSetIntValue(min-stop-time|300)"),
                                 QStringLiteral("OnSetStringValue(color-1|A0B0C0)")};
    EXPECT_EQ(h.events().mid(0, oczekiwane.size()), oczekiwane)
            << h.events().join(u' ').toStdString();
    EXPECT_TRUE(
            h.events().value(oczekiwane.size()).startsWith(QStringLiteral("OnGetMapSettings(")));
    // The left click moved the current position to 7, and the right-click at 3 did not change it.
    EXPECT_EQ(stan(h).value(QStringLiteral("indeks")).toInt(), 7);
}

// First sends area names and categories full of characters that mean something in a script or in
// HTML, then a week of positions, to show that neither the content nor the amount of the texts
// breaks the page.
TEST_F(AnimationPage, AreaTextsStayTextAndAVehicleWeekArrivesInBatches)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    std::vector<TRekObszary> obszary(2);
    obszary[0].ID = 5;
    // Holds a quote, a backslash and a line break, then the characters that would close the string
    // and the call. If one of them were passed on unescaped, the rest would run as script and set
    // window.$zle, which is looked up below.
    obszary[0].NZ = QStringLiteral("Baza \"Północ\" \\ magazyn\nbrama\");window.$zle=1;//");
    obszary[0].K1 = QStringLiteral("k\"1\\");
    obszary[0].K2 = QStringLiteral("k2\n\");window.$zle=2;//");
    obszary[0].K3 = QStringLiteral("k3");
    // The bytes are 33, 66 and 99 from the top, and the low one is red, so the page must show
    // #996633.
    obszary[0].KL = 0x336699; // red in the low byte
    // X is the longitude and Y the latitude, in degrees. Two opposite corners are given, and the
    // page must hold four points for them.
    obszary[0].X1 = 19.0;
    obszary[0].Y1 = 52.0;
    obszary[0].X2 = 19.5;
    obszary[0].Y2 = 52.5;
    obszary[1].ID = 6;
    obszary[1].NZ = QStringLiteral("</script><b>'x'</b>");
    // The vertices are whole millionths of a degree with the longitude first: 19000000, 52000000
    // is 52.0 north, 19.0 east.
    obszary[1].WW = {{19000000, 52000000}, {19100000, 52000000}, {19100000, 52100000}};
    // The switch for areas comes after the areas themselves, so it must also put on the map those
    // already added; naMapie below shows it.
    h.container().WykonajSkrypty(TrasaAnimacji::TekstyObszarow(obszary)
                                 << QStringLiteral("setOptionValue(\"areas\",1)"));
    const QVariantMap ob = stan(h).value(QStringLiteral("obszary")).toMap();
    const QVariantMap a = ob.value(QStringLiteral("5")).toMap();
    EXPECT_EQ(a.value(QStringLiteral("nazwa")).toString(), obszary[0].NZ);
    EXPECT_EQ(a.value(QStringLiteral("kategorie")).toStringList(),
              QStringList({obszary[0].K1, obszary[0].K2.trimmed(), obszary[0].K3}));
    EXPECT_EQ(a.value(QStringLiteral("kolor")).toString(), QStringLiteral("#996633"));
    EXPECT_EQ(a.value(QStringLiteral("punkty")).toInt(), 4);
    EXPECT_TRUE(a.value(QStringLiteral("naMapie")).toBool());
    EXPECT_EQ(ob.value(QStringLiteral("6")).toMap().value(QStringLiteral("nazwa")).toString(),
              obszary[1].NZ);
    EXPECT_EQ(ob.value(QStringLiteral("6")).toMap().value(QStringLiteral("punkty")).toInt(), 3);
    EXPECT_EQ(h.js(QStringLiteral("typeof window.$zle")).toString(), QStringLiteral("undefined"));
    // The name with the <b> tag must appear as plain characters. Had it been put in as HTML, the
    // page would now contain a b element.
    EXPECT_EQ(h.js(QStringLiteral("document.querySelectorAll('b').length")).toInt(), 0);

    // seven days at 15 s, sent in one batch of texts as the window sends them
    const int n = 7 * 24 * 240;
    h.container().WykonajSkrypty(trasa(n, {0, 30, 60, 90, 120, 45}));
    ASSERT_TRUE(
            h.waitFor([&] { return stan(h).value(QStringLiteral("punkty")).toInt() == n; }, 30000));
    const QVariantMap s = stan(h);
    EXPECT_EQ(s.value(QStringLiteral("do")).toInt(), n - 1);
    // Only a lower bound, because this test sets no thresholds and the page's own decide where the
    // colour changes.
    EXPECT_GT(s.value(QStringLiteral("linie")).toInt(), 1000);
}

// Draws a rectangle, a polygon and a circle by clicks and saves each, then tries the cases with
// nothing to save. The events are checked at the end in one go, so every step adds to one list
// whose order and length both count.
TEST_F(AnimationPage, AreasDrawnOnThePageComeBackThroughTheAreaMenuAsTheirShapes)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    h.clearEvents();
    const auto klik = [&](double lat, double lng) {
        EXPECT_TRUE(ok(h, QStringLiteral("mapa.fire('click', {latlng: L.latLng(%1, %2)})")
                                  .arg(lat, 0, 'f', 6)
                                  .arg(lng, 0, 'f', 6)));
    };
    // The place on the map is worked out from the same pixel that is sent as containerPoint, so
    // the event is consistent as a real click would be. Both arg() calls fill their number at each
    // place where it occurs.
    const auto prawy = [&](int x, int y) {
        EXPECT_TRUE(ok(h, QStringLiteral("mapa.fire('contextmenu', {latlng: "
                                         "mapa.containerPointToLatLng([%1, %2]), containerPoint: "
                                         "L.point(%1, %2), originalEvent: new "
                                         "MouseEvent('contextmenu')})")
                                  .arg(x)
                                  .arg(y)));
    };
    // the window's texts, as its menus run them
    h.container().WykonajSkrypty({QStringLiteral("startAreaDraw(1)")});
    klik(52.5, 19.5);
    klik(52.0, 20.0);
    prawy(40, 50); // while drawing: the area menu, for a new area
    h.container().WykonajSkrypty({QStringLiteral("saveAreaDraw(-1)")});
    h.container().WykonajSkrypty({QStringLiteral("startAreaDraw(2)")});
    // The first pair spells out its type, from which the type of the whole list is deduced; the
    // plain braces after it rely on that.
    for (const auto &[a, b] : {std::pair{52.0, 19.0}, {52.5, 19.25}, {52.0, 19.5}})
        klik(a, b);
    h.container().WykonajSkrypty({QStringLiteral("saveAreaDraw(-1)")});
    h.container().WykonajSkrypty({QStringLiteral("startAreaDraw(3)")});
    // The first click is the centre and the second a point on the rim. A tenth of a degree of
    // longitude at 52 north is about 11.1 km * 0.616, or 6.8 km, which is why the radius below is
    // checked only by its leading digits, 68.
    klik(52.0, 19.0);
    klik(52.0, 19.1);
    h.container().WykonajSkrypty({QStringLiteral("saveAreaDraw(-1)")});
    // cancelled, and a polygon of two vertices: nothing to save
    h.container().WykonajSkrypty({QStringLiteral("startAreaDraw(2)")});
    klik(51.0, 18.0);
    // After the cancel the save has no shape to send, so it must cause no event; the drawing is
    // then started again from nothing.
    h.container().WykonajSkrypty(
            {QStringLiteral("cancelAreaDraw()"), QStringLiteral("saveAreaDraw(-1)"),
             QStringLiteral("startAreaDraw(2)")});
    klik(51.0, 18.0);
    klik(51.5, 18.0);
    h.container().WykonajSkrypty({QStringLiteral("saveAreaDraw(-1)")});
    prawy(7, 8); // a map menu again: the drawing is still open, so the area menu
    h.container().WykonajSkrypty({QStringLiteral("cancelAreaDraw()")});
    prawy(9, 10);
    ASSERT_TRUE(h.waitEvents(6)) << h.events().join(u' ').toStdString();
    QStringList zdarzenia = h.events();
    // The exact number matters: it shows that saving after a cancel and saving two vertices sent
    // nothing.
    ASSERT_EQ(zdarzenia.size(), 6) << zdarzenia.join(u' ').toStdString();
    // The first argument is the menu, 3 for areas and 1 for the map; the last one is -1 for an
    // area not yet saved. The same -1 leads the shape events.
    EXPECT_EQ(zdarzenia[0], QStringLiteral("OnShowPopupMenu(3|40|50|-1)"));
    EXPECT_EQ(zdarzenia[1], QStringLiteral("OnAreaBounds(-1|52.5|19.5|52|20)"));
    EXPECT_EQ(zdarzenia[2], QStringLiteral(
                                    "OnAreaPoly(-1|52.000000,19.000000;52.500000,19.250000;"
                                    "52.000000,19.500000)"));
    EXPECT_TRUE(zdarzenia[3].startsWith(QStringLiteral("OnAreaCircle(-1|68"))) << zdarzenia[3].toStdString();
    EXPECT_TRUE(zdarzenia[3].endsWith(QStringLiteral("|52|19)")));
    EXPECT_EQ(zdarzenia[4], QStringLiteral("OnShowPopupMenu(3|7|8|-1)"));
    EXPECT_EQ(zdarzenia[5], QStringLiteral("OnShowPopupMenu(1|9|10|0)"));
    const QVariantMap n = h.js(QStringLiteral("stanNarzedzi()")).toMap();
    EXPECT_EQ(n.value(QStringLiteral("rysowanie")).toInt(), 0);
    EXPECT_FALSE(n.value(QStringLiteral("ksztalt")).toBool());

    // the toolbar's area list starts the same drawing
    EXPECT_TRUE(ok(h, QStringLiteral("document.getElementById('narz-obszar').click();"
                                     "document.getElementById('narz-obszar-1').click()")));
    // The same number that startAreaDraw(1) takes for a rectangle.
    EXPECT_EQ(h.js(QStringLiteral("stanNarzedzi().rysowanie")).toInt(), 1);
}

// Uses the map tools both through the window's texts and through the toolbar. The markers left by
// one step are the start of the next, so the counts and the expected events depend on the whole
// sequence.
TEST_F(AnimationPage, MeasuringCoordinatesAndARouteOfMarkersGoBackToTheWindow)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h));
    h.clearEvents();
    // Gives the result back instead of checking it inside, so that ASSERT_TRUE in the test body
    // can end the test; within a lambda it would leave only the lambda.
    const auto prawyW = [&](double lat, double lng) {
        return ok(h, QStringLiteral("mapa.fire('contextmenu', {latlng: L.latLng(%1, %2), "
                                    "containerPoint: L.point(1, 2), originalEvent: new "
                                    "MouseEvent('contextmenu')})")
                             .arg(lat, 0, 'f', 6)
                             .arg(lng, 0, 'f', 6));
    };
    const auto klik = [&](double lat, double lng) {
        return ok(h, QStringLiteral("mapa.fire('click', {latlng: L.latLng(%1, %2)})")
                             .arg(lat, 0, 'f', 6)
                             .arg(lng, 0, 'f', 6));
    };
    // measuring: two legs of a degree of latitude each, then cleared with the route tool reset
    h.container().WykonajSkrypty({QStringLiteral("distComp.init()")});
    ASSERT_TRUE(klik(52.0, 19.0) && klik(53.0, 19.0) && klik(54.0, 19.0));
    QVariantMap n = h.js(QStringLiteral("stanNarzedzi()")).toMap();
    EXPECT_TRUE(n.value(QStringLiteral("pomiar")).toBool());
    EXPECT_EQ(n.value(QStringLiteral("punktyPomiaru")).toInt(), 3);
    // A degree of latitude on a sphere of radius 6371 km is about 111195 m, so two legs make
    // 222390 m.
    EXPECT_NEAR(n.value(QStringLiteral("metry")).toDouble(), 2 * 111195, 500);
    h.container().WykonajSkrypty({QStringLiteral("distComp.clear()"), QStringLiteral("routeComp.init()")});
    EXPECT_FALSE(h.js(QStringLiteral("stanNarzedzi().pomiar")).toBool());

    // "Kopiuj współrzędne" takes the right-clicked point; three points added to the route
    ASSERT_TRUE(prawyW(52.25, 21.0));
    // These texts carry no coordinates: they work on the place of the last right-click, so each of
    // them needs its prawyW before it. That right-click also reports the map menu, which accounts
    // for the OnShowPopupMenu events in the expected list.
    h.container().WykonajSkrypty({QStringLiteral("getCoordinates()"), QStringLiteral("addPointToRoute()")});
    ASSERT_TRUE(prawyW(52.5, 21.25));
    h.container().WykonajSkrypty({QStringLiteral("addPointToRoute()")});
    ASSERT_TRUE(prawyW(52.75, 21.5));
    h.container().WykonajSkrypty({QStringLiteral("addPointToRoute()")});
    EXPECT_EQ(h.js(QStringLiteral("routeComp.punkty.map(function(m){return m.getElement().textContent}).join()"))
                      .toString(),
              QStringLiteral("1,2,3"));
    // the route's own menu: saved as a corridor and sent to the vehicle, under its title
    EXPECT_TRUE(ok(h, QStringLiteral("document.getElementById('trasa-tytul').value = 'Do \"bazy\"';"
                                     "document.getElementById('trasa-korytarz').click();"
                                     "document.getElementById('trasa-pojazd').click()")));
    // a right-click on the middle marker removes it, and the rest are numbered again
    EXPECT_TRUE(ok(h, QStringLiteral("routeComp.punkty[1].fire('contextmenu', {originalEvent: new "
                                     "MouseEvent('contextmenu')})")));
    EXPECT_EQ(h.js(QStringLiteral("routeComp.punkty.map(function(m){return m.getElement().textContent}).join()"))
                      .toString(),
              QStringLiteral("1,2"));
    // Sent after the removal, so it must hold only the two remaining points. The title comes from
    // the argument here and not from the title field.
    EXPECT_TRUE(ok(h, QStringLiteral("routeComp.wyslij(1, 'x')")));
    // the toolbar: the coordinates tool copies the next clicked point; the route tool adds markers
    EXPECT_TRUE(ok(h, QStringLiteral("document.getElementById('narz-wspolrzedne').click()")));
    // The first click is reported as coordinates and the second causes no event. It adds no marker
    // either: two were left, and the route tool's click makes the three expected below.
    ASSERT_TRUE(klik(50.5, 20.5));
    ASSERT_TRUE(klik(50.5, 20.75)); // the tool ends with its one point
    EXPECT_TRUE(ok(h, QStringLiteral("document.getElementById('narz-trasa').click()")));
    ASSERT_TRUE(klik(50.0, 20.0));
    EXPECT_EQ(h.js(QStringLiteral("stanNarzedzi().znaczniki")).toInt(), 3);

    ASSERT_TRUE(h.waitEvents(7)) << h.events().join(u' ').toStdString();
    // Within this test the name hides the fixture's function trasa().
    const QString trasa = QStringLiteral("52.250000,21.000000,0;52.500000,21.250000,1;"
                                         "52.750000,21.500000,1");
    const QString punkty = QStringLiteral("52.250000,21.000000;52.500000,21.250000;52.750000,21.500000");
    const QStringList oczekiwane{
            QStringLiteral("OnShowPopupMenu(1|1|2|0)"),
            QStringLiteral("OnGetCoords(52.25|21)"),
            QStringLiteral("OnShowPopupMenu(1|1|2|0)"),
            QStringLiteral("OnShowPopupMenu(1|1|2|0)"),
            QStringLiteral("OnGetRoute(%1|%2|1|Do \"bazy\")").arg(trasa, punkty),
            QStringLiteral("OnGetRoute(%1|%2|2|Do \"bazy\")").arg(trasa, punkty),
            QStringLiteral("OnGetRoute(52.250000,21.000000,0;52.750000,21.500000,0|"
                           "52.250000,21.000000;52.750000,21.500000|1|x)"),
            QStringLiteral("OnGetCoords(50.5|20.5)")};
    ASSERT_TRUE(h.waitEvents(oczekiwane.size())) << h.events().join(u' ').toStdString();
    // Compares the whole list, so an extra event would fail as well, such as a map menu raised by
    // the right-click that removed the marker.
    EXPECT_EQ(h.events(), oczekiwane) << h.events().join(u'\n').toStdString();
}
