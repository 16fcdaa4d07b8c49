// The tracking window's logic handing its page's routes to the real order editor through the
// program's hooks: a new editor builds the route when its order map becomes ready; an editor of
// the tracking window's map kind parks its order and builds at once; one of the other kind is
// freed and made anew.
#include "core/DateTime.h"
#include "maps/KontenerNagrywajacy.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ZlecenieZOknaSledzeniaTestSupport.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tracking/NW_OknoSledzenia.h"

#include <QPointer>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>

using namespace velmo::sledzenie;

namespace {

// Runs the real tracking-window logic against the real order editor, with recording map containers
// in place of web pages. A test feeds a route reply into the tracking page's Google map. The
// installed hooks then make, reuse or free an editor, which the test reaches through Instancja().
// A new editor holds its route until gotowa() reports its map ready, while one whose map already
// stands builds at once. The in-memory store is shared by the editors, so drafts outlive the
// editor that parked them.
class HakiEdytoraZlecen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::setUi(&ui);
        // Noon is set before any service is built. The lambdas capture the fixture and read teraz
        // at each call, so a test may move the clock later.
        velmo::tryEncodeDateTime({2026, 3, 10, 12, 0, 0, 0}, teraz);
        magazyn.files["ZleceniaZestawy\\7-a.xml"]
                = "<ZLECENIE_ZESTAW><ZALADUNEK _TAG=\"Załadunek\"/></ZLECENIE_ZESTAW>";
        uslugi = velmo::test::edycja::uslugiEdytora([this] { return teraz; });
        // The listing names the one file put into the store above, and other folders come back
        // without entries.
        uslugi.listaPlikow = [](const QByteArray &f, const QByteArray &, QList<QByteArray> &l) {
            if (f == "ZleceniaZestawy")
                l = {"ZleceniaZestawy;7-a.xml"};
            return 0;
        };
        velmo::installOrderEditorHooks([this] {
            // The count separates reuse from replacement: a route that goes to the existing editor
            // leaves it unchanged.
            ++utworzonych;
            return new TONW_EdycjaZlecenia(nullptr, std::make_unique<TKontenerNagrywajacy>(),
                                           std::make_unique<TKontenerNagrywajacy>(), uslugi,
                                           &magazyn);
        });

        sledzenie = std::make_unique<TNW_OknoSledzeniaLogika>(
                strona, velmo::test::edycja::uslugiSledzeniaDoZlecen([this] { return teraz; }));
        sledzenie->FormCreate(true, false);
        // Vehicle 7 has the serial 1007 and the driver 507, three different numbers, so a mixed-up
        // field shows in the order's VehicleId or DriverId.
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = 7;
        r->SN = 1007;
        r->Kierowca1 = 507;
        sledzenie->FVehicles.Dodaj(std::move(r));
        sledzenie->FVehicles.Sortuj();
        // Must match the Id of the vehicle added above, since the tests expect the order to carry
        // vehicle 7 and its driver.
        sledzenie->FLastClickedVehicle = 7;
        sledzenie->UstawSzablonPTV(QStringLiteral("NAME=Ciężki&NAV=ptv"));
    }
    void TearDown() override
    {
        // The editor goes first, while the store and the scripted UI it uses still exist. Deleting
        // a null instance does nothing, so a test that made no editor also ends well.
        delete TONW_EdycjaZlecenia::Instancja();
        hakiOkienNW().edytorZlecenia = nullptr;
        // The factory captures this fixture, so leaving it installed would let a later test call
        // into a destroyed object.
        hakiOkienNW().nowyEdytorZlecenia = nullptr;
        hakiOkienNW().zwolnijEdytorZlecenia = nullptr;
        sledzenie.reset();
        velmo::setUi(nullptr);
    }

    static TONW_EdycjaZlecenia *edytor() { return TONW_EdycjaZlecenia::Instancja(); }
    static TKontenerNagrywajacy &mapaZlecenia()
    {
        // The downcast holds because the factory above gives the editor recording containers. A
        // factory with another container type would break it.
        return static_cast<TKontenerNagrywajacy &>(edytor()->MostMapy());
    }
    // The order page loaded, then reporting that its map stands.
    static void gotowa()
    {
        edytor()->Logika().Mapy().InicjujStrone(TNW_EdycjaZleceniaMapy::kMapaZlecenia);
        edytor()->Logika().Mapy().UstawWartoscLiczbowa(QStringLiteral("mapInitialized"), 1);
    }
    void trasaZEtapami(const QByteArray &punkty, const QByteArray &etapy)
    {
        // The last two numbers are fixed because no test here checks what becomes of them.
        strona.MapaGoogle().OnGetCommRoute(punkty, etapy, 60, 140);
    }
    // The stages' longitudes of the editor's order.
    static std::vector<float> dlugosciEtapow()
    {
        std::vector<float> d;
        // Longitude alone identifies a stage, because the staged routes keep latitude 52 and give
        // each point its own longitude.
        for (const auto &s : edytor()->Logika().Zlecenie.Stages)
            d.push_back(s->Lon);
        return d;
    }

    velmo::test::TempProgramFolder folder;
    velmo::ScriptedUiServices ui;
    velmo::test::edycja::MagazynWPamieci magazyn;
    TNW_EdycjaZleceniaLogika::Uslugi uslugi;
    TKontenerNagrywajacy strona;
    // Declared after the page it works on, so it is destroyed before it.
    std::unique_ptr<TNW_OknoSledzeniaLogika> sledzenie;
    TDateTime teraz = 0;
    int utworzonych = 0;
};

} // namespace

TEST_F(HakiEdytoraZlecen, RoutesWithStagesReachTheEditorInTheTrackingWindowsOrder)
{
    // no editor: a new one of the tracking window's map kind, built when its order map is ready
    sledzenie->FMapKind = velmo::zlecenia::kMapaPTV;
    // Each point reads latitude, longitude, minutes. The second text holds zero-based point
    // indexes, so "1;2" puts stages at longitudes 20 and 21 and leaves point 0 as the start.
    trasaZEtapami("52,19,0;52,20,30;52,21,60", "1;2");
    ASSERT_EQ(utworzonych, 1);
    ASSERT_TRUE(edytor());
    // A QPointer turns null when its object is deleted, which later proves that this editor was
    // freed.
    QPointer<TONW_EdycjaZlecenia> pierwszy = edytor();
    EXPECT_TRUE(pierwszy->isVisible());
    EXPECT_EQ(pierwszy->RodzajMapy(), velmo::zlecenia::kMapaPTV);
    TNW_EdycjaZleceniaLogika &l = pierwszy->Logika();
    EXPECT_EQ(l.SzablonPojazdu, QStringLiteral("Ciężki"));
    // The template is already set, but the route waits and no stage exists until the map reports
    // ready.
    EXPECT_TRUE(l.TrasaOczekuje);
    EXPECT_EQ(l.Zlecenie.StageCount(), 0);
    gotowa();
    EXPECT_FALSE(l.TrasaOczekuje);
    EXPECT_GT(l.Zlecenie.Uid, 0);
    EXPECT_EQ(dlugosciEtapow(), (std::vector<float>{20, 21}));
    EXPECT_EQ(l.Zlecenie.VehicleId, 7);
    EXPECT_EQ(l.Zlecenie.DriverId, 507);
    EXPECT_TRUE(mapaZlecenia().Skrypty().contains(
            QStringLiteral("g_markers.vehicleOption(\"TEMPLATE\",\"Ciężki\")")));
    const QString pierwszeZlecenie = l.Zlecenie.CommisionNo;

    // the same map kind: that editor, its order parked, its first page, the route built at once
    pierwszy->CommisionPageControl->setCurrentIndex(1);
    // Stages at points 2 and 3 give longitudes 23 and 24. Point 1, at 22, lies before the first
    // stage and becomes its waypoint, while the start at 19 does not.
    trasaZEtapami("52,19,0;52,22,30;52,23,60;52,24,90", "2;3");
    EXPECT_EQ(utworzonych, 1);
    ASSERT_EQ(edytor(), pierwszy.data());
    EXPECT_EQ(pierwszy->CommisionPageControl->currentIndex(), 0);
    EXPECT_EQ(l.PozycjeNiewyslanych, QStringList{pierwszeZlecenie});
    EXPECT_NE(l.Zlecenie.CommisionNo, pierwszeZlecenie);
    EXPECT_EQ(dlugosciEtapow(), (std::vector<float>{23, 24}));
    ASSERT_EQ(l.Zlecenie.Stage(0)->Waypoints.size(), 1u);
    EXPECT_DOUBLE_EQ(l.Zlecenie.Stage(0)->Waypoints[0].X, 22);
    const QString drugieZlecenie = l.Zlecenie.CommisionNo;

    // the other map kind: that editor freed (its order parked in the drafts file), a new one made
    sledzenie->FMapKind = velmo::zlecenia::kMapaGoogle;
    // This call frees the first editor, so l must not be used after it. Only the order numbers
    // copied earlier are still valid.
    trasaZEtapami("52,19,0;52,25,30", "1");
    EXPECT_TRUE(pierwszy.isNull());
    EXPECT_EQ(utworzonych, 2);
    ASSERT_TRUE(edytor());
    EXPECT_EQ(edytor()->RodzajMapy(), velmo::zlecenia::kMapaGoogle);
    TNW_EdycjaZleceniaLogika &n = edytor()->Logika();
    // Both drafts are listed before the map is ready, the older one first, so the new editor read
    // them from the shared store.
    EXPECT_EQ(n.PozycjeNiewyslanych, QStringList({pierwszeZlecenie, drugieZlecenie}));
    EXPECT_EQ(n.Zlecenie.StageCount(), 0);
    gotowa();
    EXPECT_EQ(dlugosciEtapow(), (std::vector<float>{25}));
    EXPECT_FALSE(n.Zlecenie.CommisionNo == pierwszeZlecenie
                 || n.Zlecenie.CommisionNo == drugieZlecenie)
            << "a new order, not a draft";
    EXPECT_TRUE(mapaZlecenia().Skrypty().filter(QStringLiteral("vehicleOption")).isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
}

TEST_F(HakiEdytoraZlecen, ASingleDestinationReachesANewEditorAtItsReadinessAndAnExistingOneAtOnce)
{
    // The points carry 0 minutes here. The travel time comes from the separate 75, the distance
    // from 62, and the stage's place from the last two arguments.
    strona.MapaGoogle().OnGetCommisionRoute("52.000000,19.000000,0;52.500000,19.500000,0", "Cel",
                                            62, 75, 52.5f, 19.5f);
    ASSERT_EQ(utworzonych, 1);
    ASSERT_TRUE(edytor());
    TNW_EdycjaZleceniaLogika &l = edytor()->Logika();
    EXPECT_TRUE(edytor()->isVisible());
    EXPECT_EQ(l.Zlecenie.StageCount(), 0);
    gotowa();
    ASSERT_EQ(l.Zlecenie.StageCount(), 1);
    EXPECT_FLOAT_EQ(l.Zlecenie.Stage(0)->Lon, 19.5f);
    // Dates count in days, so 75 minutes is 75/1440 and noon becomes 13:15.
    EXPECT_DOUBLE_EQ(l.Zlecenie.Stage(0)->Arrival, teraz + 75 / 1440.0);
    EXPECT_EQ(l.Zlecenie.DriverId, 507);
    EXPECT_EQ(l.Zlecenie.RouteDistance, 62);
    EXPECT_FALSE(l.Zlecenie.RoutePoints.empty());
    EXPECT_EQ(edytor()->DriverTextEdit->text(), QStringLiteral("Kierowca 507"));
    const QString pierwsze = l.Zlecenie.CommisionNo;

    // No gotowa() follows: the map already stands, so the second destination replaces the first
    // within this call. The reference l stays valid because the editor is kept.
    strona.MapaGoogle().OnGetCommisionRoute("52.000000,19.000000,0;52.100000,19.100000,0", "Cel",
                                            15, 20, 52.1f, 19.1f);
    EXPECT_EQ(utworzonych, 1);
    EXPECT_EQ(l.PozycjeNiewyslanych, QStringList{pierwsze});
    ASSERT_EQ(l.Zlecenie.StageCount(), 1);
    EXPECT_FLOAT_EQ(l.Zlecenie.Stage(0)->Lon, 19.1f);
    // The arrival is counted afresh from the clock, 12:20, and does not add to the first order's
    // 75 minutes.
    EXPECT_DOUBLE_EQ(l.Zlecenie.Stage(0)->Arrival, teraz + 20 / 1440.0);
}
