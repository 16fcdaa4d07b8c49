// The web-map tracking window's logic end to end against fleetsim over loopback, with the real
// tracking page served by it: the page reports mapInitialized, every vehicle is chosen, one marker
// stands per vehicle at the relay's position and moved vehicles move after the next poll; a grid
// double click selects and centres; a trail follows the relay's tail; a right-click on a marker
// opens the vehicle menu for that vehicle.
#include "core/RoboczeGeometria.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "server/AdresySerwerow.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "support/PageHarness.h"
#include "tracking/NW_OknoSledzenia.h"
#include "web/WebSupport.h"

#include <QVariantMap>

#include <atomic>

using namespace velmo::sledzenie;

namespace {

// Runs the tracking window's logic against a simulated fleet server and the real map page, and
// compares the page's markers with the vehicle states held by dev. SetUp starts the server, logs
// in, builds the states and runs one polling step. The test then joins the logic to these objects
// through the callbacks in TUslugi and stands in for the window's controls, calling the timer,
// grid and page handlers directly. The server, the polling, the states and the logic get their
// time from simNow, so a test decides when it moves on.
class NWOknoE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] { return simNow.load(); };
        o.webDir = velmo::test::buildWebFolder().toStdString();
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        // The port is read after start(), and the one address then serves for both the map pages
        // and the data.
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        g.ConfigCfg.AdresStronMap = url;
        adresy.Aktywny.AdresDanych = url.toLatin1();
        dx.DataModuleCreate();
        dx.UstawAdresXML(url);
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        kontakt.Teraz = [this] { return simNow.load(); };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) { return 0; };
        dev.Teraz = [this] { return simNow.load(); };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
        glowny::PytajOZdarzenia = true;
        kontakt.WlaczOdpytywanie();
        // This step runs before a test sets dev.ZarzadzanieSledzeniem, so the logic is not told of
        // these first states and has to ask for them through stanPojazdu.
        kontakt.Krok();
    }
    void TearDown() override
    {
        // The flag lives outside the fixture and would otherwise stay on for the next test in the
        // process.
        glowny::PytajOZdarzenia = false;
        server->stop();
    }
    QVariantMap markery() { return h.js(QStringLiteral("stanPojazdow()")).toMap(); }
    static std::pair<double, double> pozycja(const TRekZdarzenieStare &s)
    {
        // Each coordinate is held as degrees and minutes in one integer plus a fraction: 5204 with
        // no fraction is 52 degrees 4 minutes, or 52.0667.
        return {Robocze::DDMMNaStopnie(s.SzerokoscDDMM(), s.SzerokoscUlamek()),
                Robocze::DDMMNaStopnie(s.DlugoscDDMM(), s.DlugoscUlamek())};
    }

    // Members are destroyed in reverse order. simNow stands first so that it outlives the objects
    // whose callbacks read it, and dx stands before kontakt, which is built from it.
    std::atomic<double> simNow{0};
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
    velmo::test::PageHarness h{false};
};

} // namespace

TEST_F(NWOknoE2e, TheWindowChoosesEveryVehicleAndFollowsThePolls)
{
    // Only the menu's target number is kept; the position is dropped and the second value is a
    // constant 0.
    std::vector<std::pair<int, int>> menu;
    TNW_OknoSledzeniaLogika::TUslugi u;
    u.teraz = [this] { return simNow.load(); };
    u.stanPojazdu = [this](std::int32_t id) -> const TStanPojazdu * { return dev.StanPojazdu(id); };
    u.wybierz = [this](bool wszystkie) -> std::optional<std::vector<std::int32_t>> {
        EXPECT_TRUE(wszystkie) << "the first filling chooses silently";
        std::vector<std::int32_t> ids;
        for (const auto &p : baza.Pojazdy())
            ids.push_back(p->Id);
        return ids;
    };
    // A vehicle that baza does not hold still gets a record, with only its Id filled in. Names are
    // cut to 40.
    u.nowyRekord = [this](std::int32_t id) {
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = id;
        for (const auto &p : baza.Pojazdy())
            if (p->Id == id) {
                r->SN = p->SN;
                r->Nazwa = p->Nazwa.left(40);
            }
        return r;
    };
    u.otworzMenu = [&](int target, int, int) { menu.emplace_back(target, 0); };
    u.otworzStrone = [this](const QString &a) { h.view().load(QUrl(a)); };
    TNW_OknoSledzeniaLogika l(h.container(), std::move(u));
    // The callback refers to the local l, so no polling step may run once the test body has ended.
    // TearDown runs none.
    dev.ZarzadzanieSledzeniem = [&l](std::int32_t id, const TStanPojazdu &s) { l.NowyStanPojazdu(id, s); };
    l.FormCreate(true, false);
    ASSERT_TRUE(h.load(QUrl(l.AdresStrony())));
    // The page is loaded through the harness, so the test itself tells the logic that the document
    // is complete. FPageReady follows later, when the page reports back, hence the wait.
    l.DocumentComplete();
    ASSERT_TRUE(h.waitFor([&] { return l.FPageReady; }, 15000)) << "mapInitialized";
    const std::size_t n = server->fleet().vehicles().size();
    ASSERT_EQ(std::size_t(l.FVehicles.Liczba()), n);
    ASSERT_TRUE(h.waitFor([&] { return std::size_t(markery().size()) == n; }));
    // A vehicle with no marker gives an empty map, whose coordinates read as 0 and so miss the
    // expected position. The ASSERT inside leaves only this lambda, not the test.
    const auto sprawdz = [&](const char *kiedy) {
        const QVariantMap m = markery();
        for (const auto &p : baza.Pojazdy()) {
            const TStanPojazdu *w = dev.StanPojazdu(p->Id);
            ASSERT_NE(w, nullptr);
            const auto [szer, dl] = pozycja(w->Stan);
            const QVariantMap v = m.value(QString::number(p->Id)).toMap();
            EXPECT_NEAR(v.value(QStringLiteral("lat")).toDouble(), szer, 1e-6) << kiedy << p->Id;
            EXPECT_NEAR(v.value(QStringLiteral("lng")).toDouble(), dl, 1e-6) << kiedy << p->Id;
        }
    };
    // The timer handler and the page's own refresh are both run by hand before the markers are
    // read, so the check does not depend on real timers.
    l.RefreshTimerTimer();
    h.js(QStringLiteral("vehicleComp.refresh()"));
    sprawdz("after the choice");

    // a poll later the moved vehicles stand at their new places
    std::map<std::int32_t, std::pair<double, double>> przed;
    // The positions are copied as values before the clock moves, because the next poll changes the
    // states they are read from.
    for (const auto &p : baza.Pojazdy())
        przed[p->Id] = pozycja(dev.StanPojazdu(p->Id)->Stan);
    // Time is counted in days of 1440 minutes, so this moves the clock from 10:00 to 10:05.
    simNow = simNow + 5.0 / 1440;
    const int odpytan = kontakt.LiczbaOdpytan.load();
    kontakt.OdpytajWkrotce();
    // One step need not complete a poll, so up to five are tried. The loop stops as soon as the
    // counter changes, and the check after it wants exactly one more poll.
    for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == odpytan; ++i)
        kontakt.Krok();
    ASSERT_EQ(kontakt.LiczbaOdpytan.load(), odpytan + 1);
    l.RefreshTimerTimer();
    h.js(QStringLiteral("vehicleComp.refresh()"));
    int ruszone = 0;
    // Each comparison adds 0 or 1, so the sum is the number of vehicles that moved. Without it the
    // marker check could pass with nothing having changed.
    for (const auto &p : baza.Pojazdy())
        ruszone += przed[p->Id] != pozycja(dev.StanPojazdu(p->Id)->Stan);
    EXPECT_GT(ruszone, 0) << "some vehicles drive";
    sprawdz("after the next poll");

    // a grid double click selects and centres
    l.SiatkaDblClick(1);
    const std::int32_t id = l.FVehicles.Rekord(1).Id;
    ASSERT_TRUE(h.waitFor([&] { return h.js(QStringLiteral("vehicleComp.wybrany")).toInt() == id; }));
    EXPECT_EQ(l.FSelectedVehicle, id);

    // the trail of the selected vehicle is the relay's tail with a position
    TStanPojazdu *w = dev.StanPojazdu(id);
    // The points gathered by polling are removed first, so the trail can hold just the five made
    // here.
    w->OgonPozycji.clear();
    for (int k = 0; k < 5; ++k) {
        TRekZdarzenieLite pt{};
        // The points run from oldest to newest: k = 0 lies 10 minutes back and k = 4 lies 6
        // minutes back.
        pt.UstawCzas(simNow - (10 - k) / 1440.0);
        // Offset 0 takes the latitude and offset 2 the longitude, both as degrees and minutes. For
        // k = 4 they are 5204 and 2104, which the page must show as 52 + 4/60 and 21 + 4/60.
        pt.UstawPozycje(0, std::int16_t(5200 + k));
        pt.UstawPozycje(2, std::int16_t(2100 + k));
        pt.UstawFlagi(1);
        w->OgonPozycji.push_back(pt);
    }
    l.Wyswietlanie.Ogony = true;
    l.RysujSlad(id);
    const QVariantMap s = h.js(QStringLiteral("stanSladu(%1)").arg(id)).toMap();
    const QVariantList punkty = s.value(QStringLiteral("punkty")).toList();
    ASSERT_EQ(punkty.size(), 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(punkty[k].toMap().value(QStringLiteral("lat")).toDouble(), 52 + k / 60.0, 1e-6);
        EXPECT_NEAR(punkty[k].toMap().value(QStringLiteral("lng")).toDouble(), 21 + k / 60.0, 1e-6);
    }

    // a right-click on a marker opens the vehicle menu for that vehicle
    h.js(QStringLiteral("vehicleComp.pojazdy[%1].marker.fire('contextmenu', {originalEvent: new "
                        "MouseEvent('contextmenu'), containerPoint: L.point(40, 50)})")
             .arg(id));
    // The event is fired on the marker inside the page and reaches the logic through the page's
    // messages, so the menu may open only after the script call has returned.
    ASSERT_TRUE(h.waitFor([&] { return !menu.empty(); }));
    EXPECT_EQ(menu.front().first, 2);
    // The menu callback is not given a vehicle, so the choice is read from the logic's own field.
    EXPECT_EQ(l.FMenuVehicle, id);
}
