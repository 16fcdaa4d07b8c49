// Our order pages served by fleetsim at the paths of the order editor: every call of the editor's
// tables is taken in both maps of all three pages; markers report their point with the address
// the page server's reverse lookup gives; suggestions come joined by "|"; the route handed back
// follows the road network leg by leg with its distance and time; the pages report their
// readiness per map; the truck-route bar with its callbacks stands on the truck-route pages only.
#include "fleetsim/FleetServer.h"
#include "fleetsim/Gazetteer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"
#include "maps/SkryptStrony.h"
#include "support/PageHarness.h"
#include "web/WebSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QVariantMap>

#include <cmath>

namespace {

// Loads the order pages from the test's fleet server, runs the editor's script texts in them and
// compares the events they raise and the state they report with values computed from the server's
// own gazetteer and road network. The fixture supplies the common path: start() brings a page to
// the point where its map is ready, filled() turns a format and its values into a script, run()
// executes it, and calls() and state() read the outcome. Events pile up in the harness until they
// are cleared, so tests clear them before a step whose reports they count.
constexpr const char *kPtv = "/google/ptv_zlecenia_mod3.html";
constexpr const char *kPtvTest = "/google/ptv_zlecenia_test.html";
constexpr const char *kGoogle = "/google/gm_zlecenia_mod3.html";

// One row of the order table: a format, the map it is meant for, the values that fill it and the
// callback it must raise.
struct ContractRow
{
    int map = 0;
    QString format;
    QStringList values;
    QString callback; // empty: none
};

class OrderPage : public velmo::test::WebServerTest
{
protected:
    // loads the page and runs the editor's start-up texts of the map up to "mapInitialized"
    bool start(velmo::test::PageHarness &h, const char *path, int map)
    {
        // False here means the page did not load; false from the wait below means that it loaded
        // but did not report its map within ten seconds.
        if (!h.load(QUrl(pageUrl(path))))
            return false;
        // The map number is set before fullInitialize, because the readiness report awaited below
        // has to carry that same number.
        h.container().WykonajSkrypty({QStringLiteral("mapMode = %1;").arg(map),
                                      QStringLiteral("useAutocomplete = false;"),
                                      QStringLiteral("fullInitialize(52.259,21.020,8)")});
        const QString ready = QStringLiteral("OnSetIntValue(mapInitialized|%1)").arg(map);
        return h.waitFor([&] { return h.events().contains(ready); }, 10000);
    }
    // the text run in the page: "ok" or what it raised
    QString run(velmo::test::PageHarness &h, const QString &t)
    {
        // The wrapper function keeps var declarations local, so later texts can reuse a name,
        // while plain assignments still reach the page's globals. A text must not end in a line
        // comment, since that would hide the return and the catch. A syntax error in the text is
        // not caught either, because then the wrapper itself does not parse.
        return h.js(QStringLiteral("(function(){try{") + t
                    + QStringLiteral(";return 'ok'}catch(e){return String(e)}})()"))
                .toString();
    }
    // a format with its values as the editor writes it
    static QString filled(const QString &format, const QStringList &v)
    {
        static const QRegularExpression item(QStringLiteral("%(\\.\\d+f|[dsf])"));
        // The type of an argument follows its placeholder, not the look of its value: "0" becomes
        // an integer for %d and "50.061400" a double for %.6f.
        std::vector<velmo::web::ArgSkryptu> args;
        auto it = item.globalMatch(format);
        for (int i = 0; it.hasNext(); ++i) {
            const QString kind = it.next().captured(1);
            // value() gives an empty string when the row has fewer values than the format has
            // placeholders, which then turns into 0 for a number.
            const QString value = v.value(i);
            if (kind == QLatin1String("d"))
                args.emplace_back(value.toInt());
            else if (kind == QLatin1String("s"))
                args.emplace_back(value);
            else
                args.emplace_back(value.toDouble());
        }
        using velmo::web::FormatujSkrypt;
        // The formatter is called with a braced list, whose length is fixed at compile time, so
        // each count needs its own case. Formats passed here may have at most three placeholders.
        switch (args.size()) {
        case 0:
            return FormatujSkrypt(format, {});
        case 1:
            return FormatujSkrypt(format, {args[0]});
        case 2:
            return FormatujSkrypt(format, {args[0], args[1]});
        default:
            return FormatujSkrypt(format, {args[0], args[1], args[2]});
        }
    }
    // Reads the table in file order, which the caller relies on. A row has four columns separated
    // by tabs: map, format, values separated by bars, and callback; a single "-" stands for no
    // values or no callback.
    static QList<ContractRow> contract()
    {
        QList<ContractRow> rows;
        QFile f(QStringLiteral(VELMO_TEST_DATA_DIR "/web/kontrakt_zlecen.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return rows;
        for (const QString &line :
             QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const QStringList p = line.split(u'\t');
            // One malformed row empties the whole result, so the caller's check on the number of
            // rows fails instead of the row being skipped unnoticed.
            if (p.size() != 4)
                return {};
            rows.append({p[0].toInt(), p[1],
                         p[2] == QLatin1String("-") ? QStringList() : p[2].split(u'|'),
                         p[3] == QLatin1String("-") ? QString() : p[3]});
        }
        return rows;
    }
    // the events of one callback, their arguments split at "|"
    static QList<QStringList> calls(const velmo::test::PageHarness &h, const QString &name)
    {
        // The opening bracket belongs to the prefix, so a longer callback name that starts the
        // same way does not match. For "OnSetIntValue(mapInitialized|1)" the name has 13
        // characters, so the 16 characters from position 14 are taken and split into
        // "mapInitialized" and "1". Empty arguments are kept as empty strings.
        QList<QStringList> out;
        for (const QString &e : h.events())
            if (e.startsWith(name + u'(') && e.endsWith(u')'))
                out.append(e.mid(name.size() + 1, e.size() - name.size() - 2).split(u'|'));
        return out;
    }
    // Expected addresses come from the gazetteer of the running server, so the tests hold no fixed
    // address list that would have to follow its data.
    const fleetsim::Gazetteer &gazetteer() { return *server->map().gazetteer(); }
    QString addressOf(double lat, double lon)
    {
        return QString::fromStdString(
                fleetsim::Gazetteer::addressLine(gazetteer().reverse(lat, lon)));
    }
    // Asks the page for a snapshot of its state. A key the page does not give reads as 0, false or
    // empty, so a misspelt key does not fail by itself.
    QVariantMap state(velmo::test::PageHarness &h)
    {
        return h.js(QStringLiteral("stanZlecen()")).toMap();
    }
};

TEST_F(OrderPage, EveryCallOfTheEditorsTablesIsTakenOnBothMapsOfEveryPage)
{
    const QList<ContractRow> rows = contract();
    // Also catches a table that could not be opened or had a malformed row, since contract()
    // answers both with an empty list.
    ASSERT_GT(rows.size(), 30);
    // the table holds every order-editor format the windows' table lists
    QSet<QString> ours;
    for (const ContractRow &r : rows)
        ours.insert(r.format);
    QFile f(QStringLiteral(VELMO_TEST_DATA_DIR "/web/kontrakt_stron.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int editors = 0;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList p = line.split(u'\t');
        // Formats are compared as exact text, so a script row added for the order windows in the
        // other table needs a row with the same format in this one, down to the spaces.
        if (p.size() == 3 && p[0].startsWith(QLatin1String("zlecenia"))
            && p[1] == QLatin1String("skrypt")) {
            ++editors;
            EXPECT_TRUE(ours.contains(p[2])) << qPrintable(p[2]);
        }
    }
    // Without this, a renamed prefix or kind in the other table would leave nothing to compare and
    // the loop would still pass.
    ASSERT_GT(editors, 25);

    for (const char *path : {kPtv, kPtvTest, kGoogle}) {
        for (int map : {1, 2}) {
            velmo::test::PageHarness h;
            // start() is not used here: the start-up calls have to come from the table's own rows,
            // as everything else run in this page does.
            ASSERT_TRUE(h.load(QUrl(pageUrl(path)))) << path;
            // The rows of one map run in the same page one after another, so each builds on what
            // the earlier ones left and their order in the table matters.
            for (const ContractRow &r : rows) {
                if (r.map != map)
                    continue;
                // Counted before the call, so that an earlier report of the same callback cannot
                // satisfy the wait below.
                const int before = int(calls(h, r.callback).size());
                const QString text = filled(r.format, r.values);
                ASSERT_EQ(run(h, text), QStringLiteral("ok")) << path << ": " << qPrintable(text);
                if (!r.callback.isEmpty()) {
                    EXPECT_TRUE(
                            h.waitFor([&] { return calls(h, r.callback).size() > before; }, 10000))
                            << path << ": " << qPrintable(text) << " gives no "
                            << qPrintable(r.callback);
                }
            }
            // value(0) gives an empty list when there was no such call, so a missing report fails
            // the comparison instead of reading past the end.
            EXPECT_EQ(calls(h, QStringLiteral("OnSetIntValue")).value(0),
                      (QStringList{QStringLiteral("mapInitialized"), QString::number(map)}))
                    << path;
            // the program's own choices are shown, never reported back
            for (const QString &e : h.events())
                EXPECT_FALSE(e.contains(QLatin1String("ptv"))) << path << ": " << qPrintable(e);
            // The checks from here on look at the state after the last row for this map. The
            // values expected, such as 70 and 30, follow from the table, so a change to its rows
            // may need a change here.
            const QVariantMap s = state(h);
            EXPECT_EQ(s.value(QStringLiteral("mapMode")).toInt(), map);
            if (QLatin1String(path) != QLatin1String(kGoogle)) {
                EXPECT_EQ(s.value(QStringLiteral("szablon")).toString(), QStringLiteral("T1"))
                        << path;
                EXPECT_EQ(s.value(QStringLiteral("optymalizacja")).toInt(), map == 1 ? 70 : 30)
                        << path;
            }
            if (map == 2) {
                // the stages map: two stages drawn with their short addresses, the route's panel
                EXPECT_EQ(s.value(QStringLiteral("etykiety")).toStringList(),
                          (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
                EXPECT_TRUE(s.value(QStringLiteral("panel"))
                                    .toString()
                                    .contains(QLatin1String("Dystans:")));
                EXPECT_FALSE(s.value(QStringLiteral("opcje"))
                                     .toMap()
                                     .value(QStringLiteral("dragMarkers"))
                                     .toBool());
            } else {
                // On the first map the rows must leave no marker behind.
                EXPECT_TRUE(s.value(QStringLiteral("znaczniki")).toList().isEmpty());
            }
        }
    }
}

TEST_F(OrderPage, EveryPlacedOrMovedMarkerReportsItsPointWithItsAddress)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h, kGoogle, 1));
    const fleetsim::Gazetteer &g = gazetteer();
    // Two hits are asked for because the second one is used: its full address is later given to
    // the page as the chosen text, and its coordinates are where the marker must land.
    const std::vector<fleetsim::GazetteerHit> found = g.search("Kraków, ", 2);
    ASSERT_EQ(found.size(), 2u);
    const QString wanted = QString::fromStdString(found[1].address);

    // The steps share one page and run in order: the first two create markers 0 and 1, and the
    // later ones move them by those numbers.
    struct Step
    {
        const char *what;
        QString text;    // run in the page
        int id;          // the marker that reports
        double lat, lon; // where it stands then (NaN: wherever the page put it)
    };
    const double any = std::nan("");
    const Step steps[] = {
            {"a new marker", QStringLiteral("g_markers.addMarker()"), 0, any, any},
            {"a second one", QStringLiteral("g_markers.addMarker()"), 1, any, any},
            {"a point given",
             filled(QStringLiteral("g_markers.markerFromLatLng(%d,%.6f, %.6f)"),
                    {QStringLiteral("0"), QStringLiteral("50.061400"),
                     QStringLiteral("19.936600")}),
             0, 50.0614, 19.9366},
            {"an address chosen",
             filled(QStringLiteral("g_markers.markerFromAddress(%d,\"%s\")"),
                    {QStringLiteral("1"), wanted}),
             1, found[1].lat, found[1].lon},
            {"a marker dragged",
             QStringLiteral("var m = g_markers.znaczniki[0].marker; "
                            "m.setLatLng([50.0475, 19.9512]); m.fire('dragend')"),
             0, 50.0475, 19.9512},
            {"a click with the second chosen",
             QStringLiteral("g_markers.selectedMarker(1); "
                            "mapa.fire('click', {latlng: L.latLng(50.07, 19.91)})"),
             1, 50.07, 19.91},
    };
    for (const Step &s : steps) {
        // Each step starts from an empty list, so the report found below and the count of one
        // belong to this step alone.
        h.clearEvents();
        ASSERT_EQ(run(h, s.text), QStringLiteral("ok")) << s.what;
        ASSERT_TRUE(h.waitFor(
                [&] { return !calls(h, QStringLiteral("OnSetMarkerData")).isEmpty(); }, 10000))
                << s.what;
        const QStringList c = calls(h, QStringLiteral("OnSetMarkerData")).value(0);
        // The arguments are the marker's number, latitude, longitude and address; the size is
        // asserted first because they are read by index.
        ASSERT_EQ(c.size(), 4) << s.what;
        EXPECT_EQ(c[0].toInt(), s.id) << s.what;
        const QVariantMap marker
                = state(h).value(QStringLiteral("znaczniki")).toList().value(s.id).toMap();
        const double lat = marker.value(QStringLiteral("lat")).toDouble();
        const double lon = marker.value(QStringLiteral("lon")).toDouble();
        // NaN never compares equal, not even to itself, so the open position has to be recognised
        // with isnan.
        if (!std::isnan(s.lat)) {
            EXPECT_NEAR(lat, s.lat, 1e-6) << s.what;
            EXPECT_NEAR(lon, s.lon, 1e-6) << s.what;
        }
        // The reported numbers are held to a looser limit than the page's own state: 1e-4 of a
        // degree of latitude is about 11 metres, 1e-6 about 11 centimetres.
        EXPECT_NEAR(c[1].toDouble(), lat, 1e-4) << s.what;
        EXPECT_NEAR(c[2].toDouble(), lon, 1e-4) << s.what;
        // the address of the point as the page server names it (the page asks for six decimals)
        const QString address = addressOf(QString::number(lat, 'f', 6).toDouble(),
                                          QString::number(lon, 'f', 6).toDouble());
        // Two empty addresses would also be equal, so the expected one must hold something before
        // it is compared.
        EXPECT_FALSE(address.isEmpty());
        EXPECT_EQ(c[3], address) << s.what;
        EXPECT_EQ(marker.value(QStringLiteral("adres")).toString(), address) << s.what;
        // Exactly one report per step: choosing marker 1 before the click, for instance, must not
        // add one of its own.
        EXPECT_EQ(h.events().size(), 1) << s.what << ": " << h.events().join(u' ').toStdString();
    }
    EXPECT_TRUE(addressOf(found[1].lat, found[1].lon).contains(QStringLiteral("Kraków")))
            << addressOf(found[1].lat, found[1].lon).toStdString() << " / " << found[1].address;

    // calls for markers that are not there change nothing and report nothing
    h.clearEvents();
    // Only markers 0 and 1 exist, so 2, -1, 5 and 7 are all out of range, on both sides. The calls
    // must return without raising.
    for (const char *t :
         {"g_markers.markerFromLatLng(2,50.0, 20.0)", "g_markers.markerFromAddress(-1,\"Kraków\")",
          "g_markers.removeMarker(5)", "g_markers.moveMarkers(0, 7)"})
        EXPECT_EQ(run(h, QLatin1String(t)), QStringLiteral("ok")) << t;
    EXPECT_EQ(state(h).value(QStringLiteral("znaczniki")).toList().size(), 2);
    // moved and removed markers keep the stage numbering
    ASSERT_EQ(run(h, QStringLiteral("g_markers.moveMarkers(0, 1)")), QStringLiteral("ok"));
    QVariantMap s = state(h);
    // The last steps left marker 0 at latitude 50.0475 and marker 1 at 50.07. After the move the
    // first of them stands at index 1.
    EXPECT_NEAR(s.value(QStringLiteral("znaczniki"))
                        .toList()
                        .value(1)
                        .toMap()
                        .value(QStringLiteral("lat"))
                        .toDouble(),
                50.0475, 1e-6);
    // Marker 1 was chosen by the click step and slid to index 0 when the other one moved behind
    // it.
    EXPECT_EQ(s.value(QStringLiteral("wybrany")).toInt(), 0)
            << "the chosen stage moves with its marker";
    // This removes the chosen marker, so the choice becomes -1, and the marker that is left is
    // labelled "1" again.
    ASSERT_EQ(run(h, QStringLiteral("g_markers.removeMarker(0)")), QStringLiteral("ok"));
    s = state(h);
    EXPECT_EQ(s.value(QStringLiteral("etykiety")).toStringList(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(s.value(QStringLiteral("wybrany")).toInt(), -1);
    h.js(QStringLiteral("0"));
    // The events were last cleared before the out-of-range calls, so this covers those as well as
    // the move and the removal.
    EXPECT_TRUE(h.events().isEmpty()) << h.events().join(u' ').toStdString();
}

TEST_F(OrderPage, SuggestionsComeJoinedByBars)
{
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h, kPtv, 1));
    struct Case
    {
        QString typed;
    };
    // The third text holds a quote and a backslash, which must reach the search unchanged through
    // the %s escaping. The last must stay the one without hits, because the check after the loop
    // reads its event.
    const Case cases[] = {{QStringLiteral("Kraków, ")},
                          {QStringLiteral("Krak")},
                          {QStringLiteral("Kra\"ków\\ </script>")},
                          {QStringLiteral("Qqqxyz")}};
    for (const Case &c : cases) {
        h.clearEvents();
        const QString text = filled(QStringLiteral("getPredictions(\"%s\")"), {c.typed});
        ASSERT_EQ(run(h, text), QStringLiteral("ok")) << qPrintable(text);
        ASSERT_TRUE(h.waitEvents(1, 10000)) << qPrintable(c.typed);
        QStringList addresses, ids;
        // The same search with the same limit of ten gives the expected list; the ids are simply
        // the positions of the hits, counted from 0.
        const std::vector<fleetsim::GazetteerHit> hits
                = gazetteer().search(c.typed.toStdString(), 10);
        for (std::size_t i = 0; i < hits.size(); ++i) {
            addresses << QString::fromStdString(hits[i].address);
            ids << QString::number(i);
        }
        // Addresses come first, then the ids: two hits A and B give "OnSetPredictions(A|B|0|1)".
        // Both parts are put in by one arg call, so a percent sequence inside an address is not
        // taken for a placeholder.
        EXPECT_EQ(
                h.events().value(0),
                QStringLiteral("OnSetPredictions(%1|%2)").arg(addresses.join(u'|'), ids.join(u'|')))
                << qPrintable(c.typed);
    }
    EXPECT_EQ(h.events().value(0), QStringLiteral("OnSetPredictions(|)"))
            << "nothing found is an empty list";
}

TEST_F(OrderPage, TheRouteHandedBackFollowsTheRoadNetworkLegByLeg)
{
    // stations: stage 1, a waypoint of stage 2, stage 2, stage 3 (as the editor adds them)
    const QList<QPair<double, double>> stations = {{50.061400, 19.936600},
                                                   {50.012100, 20.985800},
                                                   {50.041200, 21.999100},
                                                   {49.822300, 19.044600}};
    const fleetsim::RoadNetwork &net = fleetsim::RoadNetwork::instance();
    QStringList path, stationTexts;
    long long metres = 0, seconds = 0;
    // Four stations make three legs, numbered 0 to 2, and each is routed on its own so that its
    // points can carry its number.
    for (int k = 0; k + 1 < stations.size(); ++k) {
        const fleetsim::RoadPath w
                = net.routeThrough({{stations[k].first, stations[k].second},
                                    {stations[k + 1].first, stations[k + 1].second}});
        // Length and time are rounded for each leg and then added. Rounding the sum instead could
        // differ: two legs of 0.4 metres count as 0 here but would give 1.
        metres += std::llround(w.lengthM);
        // Dividing by 3.6 turns kilometres per hour into metres per second; at 72 km/h, for
        // example, a leg of 1000 metres would take 50 seconds.
        seconds += std::llround(w.lengthM / (fleetsim::FleetServer::kPageRouteKmh / 3.6));
        // Every leg after the first skips its first point, which is the end of the leg before;
        // otherwise the joints would stand twice in the path.
        for (std::size_t j = k > 0 ? 1 : 0; j < w.points.size(); ++j)
            path << QString::fromStdString(fleetsim::realText(w.points[j].lat, 6) + ","
                                           + fleetsim::realText(w.points[j].lon, 6) + ","
                                           + std::to_string(k));
    }
    for (const auto &s : stations)
        stationTexts << QStringLiteral("%1,%2").arg(s.first, 0, 'f', 6).arg(s.second, 0, 'f', 6);
    // Makes sure the network found a real route of over 300 kilometres, so that two empty results
    // cannot agree.
    ASSERT_GT(metres, 300000);
    // The first five callback arguments: points, stations, name, kilometres and minutes. Both
    // totals are rounded to whole units with halves going up, so 90 seconds count as 2 minutes.
    const QStringList expected{path.join(u';'), stationTexts.join(u';'),
                               QStringLiteral("Trasa zlecenia"),
                               QString::number(std::llround(double(metres) / 1000)),
                               QString::number(std::llround(double(seconds) / 60))};

    struct Case
    {
        const char *page;
        int map;
        const char *ask; // the call after the stations
    };
    // The same stations must give the same answer on either page and map, whether the route is
    // calculated directly, searched first and then asked for, or only asked for.
    const Case cases[] = {{kPtv, 1, "g_markers.calculateRoute(true)"},
                          {kGoogle, 1, "g_markers.calculateRoute(true)"},
                          {kGoogle, 2, "g_markers.findRoute(); getRoutePath()"},
                          {kPtv, 2, "getRoutePath()"}};
    for (const Case &c : cases) {
        velmo::test::PageHarness h;
        ASSERT_TRUE(start(h, c.page, c.map)) << c.page;
        // The stations are replaced, not added to, so nothing already in the page can lengthen the
        // route.
        QStringList texts{QStringLiteral("g_markers.clearWaypoints()")};
        for (const auto &s : stations)
            texts << filled(QStringLiteral("g_markers.addWaypoint(%.6f, %.6f)"),
                            {QString::number(s.first, 'f', 6), QString::number(s.second, 'f', 6)});
        texts << QLatin1String(c.ask);
        // Drops the readiness report of start(), which would otherwise break the count of one
        // event below.
        h.clearEvents();
        for (const QString &t : texts)
            ASSERT_EQ(run(h, t), QStringLiteral("ok")) << qPrintable(t);
        ASSERT_TRUE(h.waitFor([&] { return !calls(h, QStringLiteral("OnGetRouteEx")).isEmpty(); },
                              20000))
                << c.page << " " << c.map;
        const QStringList got = calls(h, QStringLiteral("OnGetRouteEx")).value(0);
        ASSERT_EQ(got.size(), 6);
        EXPECT_EQ(got.mid(0, 5), expected) << c.page << " " << c.map;
        // The last argument names the map that answers, so it is checked apart from the five that
        // are the same in each case.
        EXPECT_EQ(got[5], QString::number(c.map));
        EXPECT_EQ(h.events().size(), 1) << h.events().join(u' ').toStdString();
        // the route is drawn as handed back
        const QVariantMap t = state(h).value(QStringLiteral("trasa")).toMap();
        EXPECT_EQ(t.value(QStringLiteral("odcinki")).toInt(), stations.size() - 1);
        // The drawn points are counted like the path above, with each joint between two legs only
        // once.
        EXPECT_EQ(t.value(QStringLiteral("punkty")).toInt(), path.size());
    }

    // one station: the path is that point; none: an empty path
    velmo::test::PageHarness h;
    ASSERT_TRUE(start(h, kGoogle, 1));
    h.clearEvents();
    // The route is asked for twice without clearing in between, first with no stations and then
    // with one, so the two answers are told apart by their order.
    ASSERT_EQ(run(h, QStringLiteral("g_markers.clearWaypoints(); g_markers.calculateRoute(true)")),
              QStringLiteral("ok"));
    ASSERT_EQ(run(h, QStringLiteral("g_markers.addWaypoint(50.061400, 19.936600); "
                                    "g_markers.calculateRoute(true)")),
              QStringLiteral("ok"));
    ASSERT_TRUE(h.waitEvents(2, 10000));
    // Empty path and empty stations still take their places in the report, so the split gives two
    // empty strings before the name and the count of six holds.
    EXPECT_EQ(calls(h, QStringLiteral("OnGetRouteEx")).value(0),
              (QStringList{QString(), QString(), QStringLiteral("Trasa zlecenia"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
    // A single station has no leg to travel, yet its point carries leg number 0 and the distance
    // and time are both 0.
    EXPECT_EQ(calls(h, QStringLiteral("OnGetRouteEx")).value(1),
              (QStringList{QStringLiteral("50.061400,19.936600,0"),
                           QStringLiteral("50.061400,19.936600"), QStringLiteral("Trasa zlecenia"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(OrderPage, ReadinessPerMapAndTheTruckRouteBarOnItsPagesOnly)
{
    struct Case
    {
        const char *page;
        bool bar;
    };
    for (const Case &c : {Case{kPtv, true}, Case{kPtvTest, true}, Case{kGoogle, false}}) {
        for (int map : {1, 2}) {
            velmo::test::PageHarness h;
            ASSERT_TRUE(start(h, c.page, map)) << c.page << " " << map;
            // a repeated start-up (every document completion of a page not yet ready) makes no
            // second map and no second report
            h.container().WykonajSkrypty({QStringLiteral("fullInitialize(52.259,21.020,8)")});
            // One more round trip to the page before the events are compared, so that a second
            // report would have a chance to show up.
            h.js(QStringLiteral("0"));
            EXPECT_EQ(h.events(),
                      QStringList{QStringLiteral("OnSetIntValue(mapInitialized|%1)").arg(map)});
            EXPECT_EQ(h.js(QStringLiteral("document.querySelectorAll('.leaflet-container').length"))
                              .toInt(),
                      1);
            EXPECT_EQ(state(h).value(QStringLiteral("pasek")).toBool(), c.bar) << c.page;
            // Looks for the bar's controls in the document itself, so the page's own statement
            // about the bar is not the only evidence.
            EXPECT_EQ(h.js(QStringLiteral("!!document.getElementById('optymalizacja') && "
                                          "!!document.getElementById('trasa')"))
                              .toBool(),
                      c.bar);
            h.clearEvents();
            // Two templates are loaded, each a list of KEY=VALUE pairs with FILE as its id and
            // NAME as its label. The program then chooses one by name, while the page's state
            // gives the id: "Bus" becomes T2.
            const QStringList load{
                    QStringLiteral("setOptionValue(\"ptv-vt-load\",\"FILE=T2&NAME=Bus&PROFILE=van&"
                                   "HEIGHT=280\")"),
                    QStringLiteral(
                            "setOptionValue(\"ptv-vt-load\",\"FILE=T1&NAME=Ciężarowy "
                            "12t&PROFILE=truck&"
                            "NAV=ptv&TOTAL_WEIGHT=12000&WIDTH=250&LENGTH=1000&HEIGHT=350\")"),
                    QStringLiteral("setOptionValue(\"ptv-vt-init\",\"Bus\")"),
                    QStringLiteral("setOptionValue(\"ptv-optimization\",\"40\")")};
            for (const QString &t : load)
                ASSERT_EQ(run(h, t), QStringLiteral("ok")) << qPrintable(t);
            // The page without the bar must still accept all four calls, but quietly; there is
            // nothing more to test on it.
            if (!c.bar) {
                h.js(QStringLiteral("0"));
                EXPECT_TRUE(h.events().isEmpty());
                continue;
            }
            QVariantMap s = state(h);
            // The templates stay in the order they were loaded, T2 before T1, not sorted by id.
            EXPECT_EQ(s.value(QStringLiteral("szablony")).toStringList(),
                      (QStringList{QStringLiteral("T2"), QStringLiteral("T1")}));
            EXPECT_EQ(s.value(QStringLiteral("szablon")).toString(), QStringLiteral("T2"));
            EXPECT_EQ(s.value(QStringLiteral("optymalizacja")).toInt(), 40);
            // the user's choices on the bar, each reported
            struct Act
            {
                const char *js;
                QStringList events;
            };
            // Setting a value from a script raises no change event, so each choice dispatches one
            // by hand. A template is reported twice, first its name and then its content, where
            // NAME comes before FILE although it was loaded the other way round. The two clicks
            // depend on their order: the first switches addRoute to 1, the second back to 0.
            const Act acts[] = {
                    {"var e = el('szablon'); e.value = 'T1'; e.dispatchEvent(new Event('change'))",
                     {QStringLiteral("OnSetStringValue(ptvVehicleTemplate|Ciężarowy 12t)"),
                      QStringLiteral(
                              "OnSetStringValue(ptvVehicleTemplateContent|NAME=Ciężarowy "
                              "12t&FILE=T1&"
                              "PROFILE=truck&NAV=ptv&TOTAL_WEIGHT=12000&WIDTH=250&LENGTH=1000&"
                              "HEIGHT=350)")}},
                    {"var e = el('szablon'); e.value = 'T2'; e.dispatchEvent(new Event('change'))",
                     {QStringLiteral("OnSetStringValue(ptvVehicleTemplate|Bus)"),
                      QStringLiteral("OnSetStringValue(ptvVehicleTemplateContent|NAME=Bus&FILE=T2&"
                                     "PROFILE=van&"
                                     "HEIGHT=280)")}},
                    {"var e = el('optymalizacja'); e.value = '80'; e.dispatchEvent(new "
                     "Event('change'))",
                     {QStringLiteral("OnSetIntValue(ptvOptimization|80)")}},
                    {"el('trasa').click()", {QStringLiteral("OnSetIntValue(addRoute|1)")}},
                    {"el('trasa').click()", {QStringLiteral("OnSetIntValue(addRoute|0)")}},
            };
            for (const Act &a : acts) {
                h.clearEvents();
                ASSERT_EQ(run(h, QLatin1String(a.js)), QStringLiteral("ok")) << a.js;
                // Waits for as many events as the act should give; the comparison that follows
                // then also fixes their order and text.
                ASSERT_TRUE(h.waitEvents(int(a.events.size())));
                EXPECT_EQ(h.events(), a.events) << a.js;
            }
            // an unknown template chosen by the program shows the default one, quietly
            h.clearEvents();
            // No loaded template is named "0", so the list falls back to its default entry, whose
            // value is "0".
            ASSERT_EQ(run(h, QStringLiteral("setOptionValue(\"ptv-vt-init\",\"0\")")),
                      QStringLiteral("ok"));
            EXPECT_EQ(state(h).value(QStringLiteral("szablon")).toString(), QStringLiteral("0"));
            h.js(QStringLiteral("0"));
            EXPECT_TRUE(h.events().isEmpty());
        }
    }
}

} // namespace
