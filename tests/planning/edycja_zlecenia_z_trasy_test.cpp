// The order editor building new orders from the routes the tracking window hands over: the stages
// at their points with the waypoints between them, the arrivals from the points' minutes, the
// single destination with its routed path, a route that waits for the order map, the texts that
// do not read, and the current order parked among the drafts.
#include "core/DateTime.h"
#include "maps/KontenerNagrywajacy.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "platform/ScriptedUiServices.h"
#include "platform/UiServices.h"
#include "support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

namespace {

// Drives the editor's logic without its window, over an in-memory store and two recording
// containers, one for the order map and one for the stages. A route handed in before gotowa() is
// kept as waiting and built on readiness, while one handed in afterwards is built within the call.
// Tests read the result from the current order, from the drafts and from the scripts the order map
// recorded. Parking with OdlozIWyczysc() moves the current order to the drafts and leaves an empty
// one.
class ZlecenieZTrasy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::setUi(&ui);
        // Half a day past midnight is noon. The services read teraz through the fixture, so
        // changing it moves the editor's clock.
        teraz = velmo::fromQDate(QDate(2026, 3, 10)) + 0.5;
        const TNW_EdycjaZleceniaLogika::Uslugi u
                = velmo::test::edycja::uslugiEdytora([this] { return teraz; });
        logika = std::make_unique<TNW_EdycjaZleceniaLogika>(magazyn, u, &mapa, &etapy);
        // The first pair is the one that route stages take: the tests expect Odbiór and ODBIOR on
        // every stage, the last included.
        logika->TypyEtapow = {{QStringLiteral("Odbiór"), QStringLiteral("ODBIOR")},
                              {QStringLiteral("Dostawa"), QStringLiteral("DOSTAWA")}};
        logika->UtworzFolderEdycji();
        // The driver text is caught here in place of a window's field, so tests can tell which
        // name the logic sent to the view.
        logika->widok.tekstKierowcy = [this](const QString &t) {
            kierowca = t;
        };
        mapa.PobierzOknoStrony();
        etapy.PobierzOknoStrony();
    }
    void TearDown() override
    {
        // The logic holds pointers to both containers and uses the store, so it is destroyed
        // before them and before the scripted UI is withdrawn.
        logika.reset();
        velmo::setUi(nullptr);
    }
    void gotowa() { logika->Mapy().UstawWartoscLiczbowa(QStringLiteral("mapInitialized"), 1); }
    // The order map's marker calls, in order.
    QStringList znaczniki() const
    {
        // Other scripts, such as clearMarkers, are left out, so a comparison covers the marker
        // calls and their order without depending on the rest of the map's traffic.
        QStringList z;
        for (const QString &s : mapa.Skrypty())
            if (s.startsWith(u"g_markers.addMarker") || s.startsWith(u"g_markers.markerFromLatLng"))
                z << s;
        return z;
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    velmo::test::edycja::MagazynWPamieci magazyn;
    TKontenerNagrywajacy mapa, etapy;
    std::unique_ptr<TNW_EdycjaZleceniaLogika> logika;
    TDateTime teraz = 0;
    QString kierowca;
};

// Five points a degree of longitude apart, point k arriving after 30 k minutes.
const char *const kPiecPunktow = "52.000000,19.000000,0;52.000000,20.000000,30;"
                                 "52.000000,21.000000,60;52.000000,22.000000,90;"
                                 "52.000000,23.000000,120";

} // namespace

TEST_F(ZlecenieZTrasy, StagesStandAtTheirPointsWithThePointsBetweenAsWaypoints)
{
    // One expected stage. Its minutes count from the start of the route, not from the stage before
    // it.
    struct Etap
    {
        float lon;
        int minuty;
        std::vector<float> punkty; // the waypoints' longitudes
    };
    struct Przypadek
    {
        const char *etapy;
        // Whether the order has a leg leading to its first stage. It is false when that stage
        // stands on point 0, where the route begins.
        bool trasaDoPierwszego;
        std::vector<Etap> oczekiwane;
    };
    // For "2;4" the stages stand at points 2 and 4, longitudes 21 and 23 after 60 and 120 minutes,
    // with points 1 and 3 (20 and 22) as their waypoints. For "0;3" the first stage is the start
    // itself, so it has no waypoints, and points 1 and 2 belong to the second. The start never
    // appears as a waypoint.
    const Przypadek przypadki[] = {
            {"2;4", true, {{21, 60, {20}}, {23, 120, {22}}}},
            {"0;3", false, {{19, 0, {}}, {22, 90, {20, 21}}}},
            {"1;2;3;4", true, {{20, 30, {}}, {21, 60, {}}, {22, 90, {}}, {23, 120, {}}}},
            {"4", true, {{23, 120, {20, 21, 22}}}},
    };
    // Ready before the first case, so each route below is built inside the call and nothing is
    // left waiting.
    gotowa();
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.etapy);
        // Parks the order of the case before, so that this one starts from an empty order.
        logika->OdlozIWyczysc();
        // Without this the marker list would still hold the calls of earlier cases and the exact
        // comparison below would fail.
        mapa.WyczyscSkrypty();
        ASSERT_TRUE(logika->ZlecenieZTrasy(QString::fromLatin1(kPiecPunktow),
                                           QString::fromLatin1(p.etapy), 4, 120, 7, 507,
                                           QStringLiteral("Ciężki")));
        const TNW_Commision &z = logika->Zlecenie;
        EXPECT_FALSE(logika->TrasaOczekuje);
        EXPECT_EQ(z.RouteForFirstStage, p.trasaDoPierwszego);
        EXPECT_EQ(z.VehicleId, 7);
        EXPECT_EQ(z.DriverId, 507);
        EXPECT_EQ(kierowca, QStringLiteral("Kierowca 507"));
        // An order built from stages carries no path yet, unlike a single destination, which
        // arrives with its routed points.
        EXPECT_TRUE(z.RoutePoints.empty()) << "sending routes the order";
        ASSERT_EQ(z.StageCount(), int(p.oczekiwane.size()));
        QStringList markery;
        for (int i = 0; i < z.StageCount(); ++i) {
            const TNW_CommisionStage &s = *z.Stage(i);
            const Etap &o = p.oczekiwane[std::size_t(i)];
            EXPECT_EQ(s.Name, QStringLiteral("Odbiór"));
            EXPECT_EQ(s.IntName, QStringLiteral("ODBIOR"));
            EXPECT_EQ(s.Title, QStringLiteral("Odbiór"));
            EXPECT_FLOAT_EQ(s.Lat, 52);
            EXPECT_FLOAT_EQ(s.Lon, o.lon);
            // Minutes become a fraction of a day: the stage at point 4 arrives 120/1440 after
            // noon, at 14:00.
            EXPECT_DOUBLE_EQ(s.Arrival, teraz + o.minuty / 1440.0);
            // The size is asserted first because the loop below indexes the waypoints by the
            // expected count.
            ASSERT_EQ(s.Waypoints.size(), o.punkty.size()) << "stage " << i;
            for (std::size_t k = 0; k < o.punkty.size(); ++k) {
                // X is the longitude and Y the latitude, the reverse of the order in the route
                // text.
                EXPECT_DOUBLE_EQ(s.Waypoints[k].X, o.punkty[k]);
                EXPECT_DOUBLE_EQ(s.Waypoints[k].Y, 52);
            }
            // each stage's own marker, placed at its point
            markery << QStringLiteral("g_markers.addMarker()")
                    << QStringLiteral("g_markers.markerFromLatLng(%1,52.000000, %2.000000)")
                               .arg(i)
                               .arg(int(o.lon));
        }
        // Comparing whole lists also catches a marker too many, one missing, or a stage placed
        // before its marker is added.
        EXPECT_EQ(znaczniki(), markery);
    }
}

TEST_F(ZlecenieZTrasy, ArrivalsCountFromTheMomentTheOrderIsBuilt)
{
    // handed over at noon, built when the map is ready an hour later
    ASSERT_TRUE(logika->ZlecenieZTrasy(QStringLiteral("52,19,0;52.5,19.5,90"), QStringLiteral("1"),
                                       50, 90, 7, 0, QString()));
    // No readiness has been reported yet, so the call succeeds by storing the route and the order
    // stays empty.
    EXPECT_TRUE(logika->TrasaOczekuje);
    EXPECT_EQ(logika->Zlecenie.StageCount(), 0);
    teraz += 1.0 / 24;
    // Asks the logic to begin a new order when the map becomes ready. It has to be set before
    // gotowa(), which acts on it.
    logika->NoweZleceniePrzyGotowosci = true;
    gotowa();
    ASSERT_EQ(logika->Zlecenie.StageCount(), 1);
    // The 90 minutes run from 13:00, giving 14:30. Counting from the handover at noon would give
    // 13:30.
    EXPECT_DOUBLE_EQ(logika->Zlecenie.Stage(0)->Arrival, teraz + 1.5 / 24);
    EXPECT_EQ(kierowca, QString()) << "no driver";
    EXPECT_EQ(logika->Zlecenie.DriverId, 0);
}

TEST_F(ZlecenieZTrasy, TextsThatDoNotReadLeaveNoRouteAndBuildNothing)
{
    // Each row spoils one thing. Stage indexes must be whole, strictly increasing and within the
    // five points, 0 to 4. Each point needs two usable coordinates and whole minutes.
    const struct
    {
        const char *punkty, *etapy, *why;
    } zle[] = {
            {kPiecPunktow, "4;2", "decreasing"},
            {kPiecPunktow, "2;2", "not increasing"},
            {kPiecPunktow, "2;5", "beyond the points"},
            {kPiecPunktow, "-1;2", "negative"},
            {kPiecPunktow, "2;;4", "an empty piece between separators"},
            {kPiecPunktow, "2;4;", "an empty piece at the end"},
            {kPiecPunktow, "", "no stage"},
            {kPiecPunktow, "2;x", "not a number"},
            {kPiecPunktow, "2.5", "not an integer"},
            {"52.0,19.0,0;52.1,x,10", "1", "a coordinate that is no number"},
            {"52.0,19.0,0;52.1,19.1", "1", "a point without minutes"},
            {"52.0,19.0,0;52.1,19.1,1.5", "1", "minutes that are no integer"},
            {"52.0,19.0,0;nan,19.1,10", "1", "a coordinate off the map"},
            {"", "0", "no points"},
    };
    // The map is not ready during this loop, so a good route can only wait and TrasaOczekuje shows
    // whether one was kept.
    for (const auto &c : zle) {
        SCOPED_TRACE(c.why);
        // a route waiting from before is replaced by the failed one: nothing waits
        ASSERT_TRUE(logika->ZlecenieZTrasy(QString::fromLatin1(kPiecPunktow), QStringLiteral("2"),
                                           1, 1, 7, 0, QString()));
        EXPECT_TRUE(logika->TrasaOczekuje);
        EXPECT_FALSE(logika->ZlecenieZTrasy(QString::fromLatin1(c.punkty),
                                            QString::fromLatin1(c.etapy), 1, 1, 7, 0, QString()));
        EXPECT_FALSE(logika->TrasaOczekuje);
    }
    // With nothing waiting, neither the direct call nor the map's readiness may build a stage or
    // place a marker.
    logika->ZbudujOczekujacaTrase();
    gotowa();
    EXPECT_EQ(logika->Zlecenie.StageCount(), 0);
    EXPECT_TRUE(znaczniki().isEmpty());
    // and once the map is ready a bad text builds nothing at once either
    EXPECT_FALSE(logika->ZlecenieZTrasy(QString::fromLatin1(kPiecPunktow), QStringLiteral("3;1"), 1,
                                        1, 7, 0, QString()));
    EXPECT_EQ(logika->Zlecenie.StageCount(), 0);
    EXPECT_TRUE(znaczniki().isEmpty());
    // The false result is the only sign of a bad text; the user is shown no message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ZlecenieZTrasy, TheTemplateGoesToThePtvOrderMapOnly)
{
    for (const std::int32_t rodzaj : {velmo::zlecenia::kMapaPTV, velmo::zlecenia::kMapaGoogle}) {
        SCOPED_TRACE(rodzaj);
        logika->RodzajMapy = rodzaj;
        gotowa();
        // Cleared after readiness, so the scripts checked below come from building this route and
        // not from setting up the map or from the other map kind.
        mapa.WyczyscSkrypty();
        // The quotes in the template name test the escaping: they must reach the script as \" or
        // they would end its string argument early.
        ASSERT_TRUE(logika->ZlecenieZTrasy(QString::fromLatin1(kPiecPunktow), QStringLiteral("2;4"),
                                           4, 120, 7, 0, QStringLiteral("Ciężki \"A\"")));
        const QStringList opcje = mapa.Skrypty().filter(QStringLiteral("vehicleOption"));
        if (rodzaj == velmo::zlecenia::kMapaPTV)
            EXPECT_EQ(opcje,
                      QStringList{QStringLiteral(
                              "g_markers.vehicleOption(\"TEMPLATE\",\"Ciężki \\\"A\\\"\")")});
        else
            EXPECT_TRUE(opcje.isEmpty()) << opcje.join(u'\n').toStdString();
        // The template is meant for the order map, so the stages' container gets no such call
        // under either kind.
        EXPECT_TRUE(etapy.Skrypty().filter(QStringLiteral("vehicleOption")).isEmpty());
    }
}

TEST_F(ZlecenieZTrasy, ASingleDestinationWaitsForTheNewEditorsMapAndGetsItsRoutedPath)
{
    // a draft stands: the editor the tracking window made begins a new order all the same
    logika->NoweZlecenie(true);
    // The stage gives the draft content. The draft is saved and its Uid remembered, so the check
    // below can tell a new order from this one reopened.
    logika->Zlecenie.AddStage(QStringLiteral("Szkic"));
    ASSERT_TRUE(logika->ZapiszNiewyslane());
    ASSERT_EQ(logika->Niewyslane.Count(), 1);
    const std::int32_t szkic = logika->Zlecenie.Uid;
    // Emptying the current order makes the zero stage count before readiness mean that nothing was
    // built.
    logika->Zlecenie.ClearStages();
    logika->NoweZleceniePrzyGotowosci = true;

    const QString trasa = QStringLiteral("52.000000,19.000000,0;52.200000,19.300000,0;"
                                         "52.500000,19.500000,0");
    // The numbers are distance 62, time 75 minutes, vehicle 7 and driver 507, then the
    // destination's latitude and longitude. The path text serves only as the drawn route.
    logika->ZlecenieDoCelu(trasa, QStringLiteral("Dokąd"), 62, 75, 7, 507, 52.5f, 19.5f);
    EXPECT_TRUE(logika->TrasaOczekuje);
    EXPECT_EQ(logika->Zlecenie.StageCount(), 0) << "the map is not ready";

    gotowa();
    const TNW_Commision &z = logika->Zlecenie;
    EXPECT_NE(z.Uid, szkic) << "a new order, not the first draft";
    EXPECT_FALSE(logika->TrasaOczekuje);
    ASSERT_EQ(z.StageCount(), 1);
    const TNW_CommisionStage &s = *z.Stage(0);
    EXPECT_EQ(s.Name, QStringLiteral("Odbiór"));
    EXPECT_EQ(s.IntName, QStringLiteral("ODBIOR"));
    EXPECT_FLOAT_EQ(s.Lat, 52.5f);
    EXPECT_FLOAT_EQ(s.Lon, 19.5f);
    // The arrival follows from the 75 minutes, 13:15, since the points of the path all say 0.
    EXPECT_DOUBLE_EQ(s.Arrival, teraz + 75 / 1440.0);
    EXPECT_EQ(z.VehicleId, 7);
    EXPECT_EQ(z.DriverId, 507);
    EXPECT_EQ(kierowca, QStringLiteral("Kierowca 507"));
    EXPECT_TRUE(z.RouteForFirstStage);
    EXPECT_EQ(z.RouteDistance, 62);
    EXPECT_EQ(z.RouteTime, 75);
    ASSERT_FALSE(z.RoutePoints.empty());
    // the path stored with the order reads back as the same points
    const auto plik = magazyn.files.find(z.RouteFolder() + '\\' + z.RouteFileName());
    ASSERT_NE(plik, magazyn.files.end());
    // Reading the stored text with the order's own reader checks that writing and reading agree,
    // by the number of points and the first longitude.
    const auto zapisane = TNW_Commision::ReadRoutePoints(plik->second);
    ASSERT_EQ(zapisane.size(), z.RoutePoints.size());
    EXPECT_DOUBLE_EQ(zapisane.front().X, z.RoutePoints.front().X);
    // One destination gives one marker, however many points the path has.
    EXPECT_EQ(znaczniki(), QStringList({QStringLiteral("g_markers.addMarker()"),
                                        QStringLiteral("g_markers.markerFromLatLng(0,52.500000, "
                                                       "19.500000)")}));
    // a path that does not read leaves the order without one, the stage stands
    logika->OdlozIWyczysc();
    // The map is ready by now, so this builds at once. The stage takes its place from the two
    // coordinates, which is why it survives an unreadable path.
    logika->ZlecenieDoCelu(QStringLiteral("52,x,0"), QString(), 1, 10, 7, 0, 52.5f, 19.5f);
    EXPECT_EQ(logika->Zlecenie.StageCount(), 1);
    EXPECT_TRUE(logika->Zlecenie.RoutePoints.empty());
}

TEST_F(ZlecenieZTrasy, ParkingKeepsTheUnsentOrderAmongTheDraftsAndBeginsAnEmptyOne)
{
    // The three view callbacks write to one list, so the test can check their order as well as
    // that they were called.
    QStringList zdarzenia;
    logika->widok.wyczyscPolaEtapu = [&] {
        zdarzenia << QStringLiteral("pola");
    };
    logika->widok.wlaczEdycje = [&](bool on) {
        zdarzenia << QStringLiteral("edycja %1").arg(on);
    };
    logika->widok.odswiezListeEtapow = [&] {
        zdarzenia << QStringLiteral("lista");
    };
    gotowa();
    logika->Zlecenie.AddStage(QStringLiteral("Pierwszy"));
    const QString numer = logika->Zlecenie.CommisionNo;
    mapa.WyczyscSkrypty();
    // Drops the events from readiness, so that the list holds those of parking alone.
    zdarzenia.clear();
    logika->OdlozIWyczysc();
    EXPECT_EQ(logika->PozycjeNiewyslanych, QStringList{numer});
    ASSERT_EQ(logika->Niewyslane.Count(), 1);
    EXPECT_NE(logika->Zlecenie.CommisionNo, numer);
    EXPECT_EQ(logika->Zlecenie.StageCount(), 0);
    // An index of -1 means that no draft is open, so the emptied order is not tied to the one just
    // parked.
    EXPECT_EQ(logika->IndeksNiewyslanego, -1);
    // The fields are cleared, editing is switched off (false prints as 0), and the stage list is
    // refreshed last.
    EXPECT_EQ(zdarzenia, QStringList({QStringLiteral("pola"), QStringLiteral("edycja 0"),
                                      QStringLiteral("lista")}));
    EXPECT_TRUE(mapa.Skrypty().contains(QStringLiteral("g_markers.clearMarkers()")));
    // the drafts file holds it: a new editor reads it back
    TNW_EdycjaZleceniaLogika drugi(magazyn, logika->UslugiEdytora());
    // The second logic has no map containers and shares nothing of the first one's draft list, so
    // what it reads can come only from the store.
    drugi.UtworzFolderEdycji();
    drugi.WczytajNiewyslane();
    EXPECT_EQ(drugi.PozycjeNiewyslanych, QStringList{numer});

    // an opened draft is updated in place, not added again
    logika->OtworzNiewyslane(0);
    logika->Zlecenie.AddStage(QStringLiteral("Drugi"));
    logika->OdlozIWyczysc();
    // Still one entry under the same number: the opened draft keeps its place in the list, and
    // parking writes back to it.
    ASSERT_EQ(logika->Niewyslane.Count(), 1);
    EXPECT_EQ(logika->PozycjeNiewyslanych, QStringList{numer});
}

TEST_F(ZlecenieZTrasy, AnEditorWhoseMapStillLoadsBuildsTheRouteIntoANewOrderNotIntoADraft)
{
    // an order with a stage, kept among the drafts, then parked while the map is not ready
    logika->NoweZlecenie(true);
    logika->Zlecenie.AddStage(QStringLiteral("Szkic"));
    ASSERT_TRUE(logika->ZapiszZlecenie());
    ASSERT_TRUE(logika->ZapiszNiewyslane());
    // The order was already saved as a draft, so parking it leaves one entry and not two.
    logika->OdlozIWyczysc();
    ASSERT_EQ(logika->Niewyslane.Count(), 1);
    // Remembered to prove below that readiness did not reopen this draft and build the route into
    // it.
    const std::int32_t szkic = logika->Niewyslane.Draft(0).Uid;
    // The map is still loading, so the route waits. Unlike the tests above, this one does not set
    // NoweZleceniePrzyGotowosci itself.
    ASSERT_TRUE(logika->ZlecenieZTrasy(QString::fromLatin1(kPiecPunktow), QStringLiteral("2;4"), 4,
                                       120, 7, 0, QString()));
    gotowa();
    EXPECT_NE(logika->Zlecenie.Uid, szkic);
    EXPECT_EQ(logika->IndeksNiewyslanego, -1);
    // Two stages, from points 2 and 4, and not three: the draft's own stage is not mixed in.
    EXPECT_EQ(logika->Zlecenie.StageCount(), 2);
    // the draft as it was stored
    const QString tekst = logika->Niewyslane.DownloadOrderText(0, magazyn);
    // Loaded into a separate order, so the check reads the stored text and not the editor's state.
    // One stage means that the route's two did not reach the draft.
    TNW_Commision d;
    d.LoadFromText(tekst);
    EXPECT_EQ(d.StageCount(), 1);
}
