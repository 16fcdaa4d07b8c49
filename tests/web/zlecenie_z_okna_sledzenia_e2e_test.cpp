// Orders planned on the tracking page and handed to the order editor over loopback: the tracking
// page from fleetsim's page server in the web engine with the tracking window's logic on its
// bridge, the order editor with both of its map pages made through the program's hooks. A route
// through a terminal vehicle's stops of a simulated day becomes an order whose stages stand at
// the page's points and arrive at the page's minutes; a single destination becomes an order with
// the page's path stored as its route. Both are sent to the simulated terminal.
#include "core/DateTime.h"
#include "e2e/ZlecenieE2eSupport.h"
#include "fleetsim/OrderTerminal.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "planning/ZlecenieZOknaSledzeniaTestSupport.h"
#include "planning/ui/NW_EdycjaZlecenia.h"
#include "platform/ScriptedUiServices.h"
#include "server/XMLDataBin.h"
#include "support/PageHarness.h"
#include "tracking/NW_OknoSledzenia.h"
#include "web/WebSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

struct PunktStrony
{
    double lat, lon;
};

class ZlecenieZOknaSledzeniaE2e : public velmo::test::EmulatorZDniemTerminala
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(uruchomEmulatorZDniem(velmo::test::buildWebFolder()));
        const auto d = server->fleet().day(pojazd->index, fleetsim::dayNumber(teraz));
        ASSERT_TRUE(d && !d->events.empty());
        start = {d->events.front().Szerokosc, d->events.front().Dlugosc};

        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.ConfigCfg.AdresStronMap = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
        velmo::setUi(&ui);

        // the order editor as the program makes it, through the tracking window's hooks
        bin = std::make_unique<TOXMLDataBin>();
        magazyn = std::make_unique<TMagazynXMLDataBin>(*bin);
        velmo::installOrderEditorHooks([this] {
            TNW_EdycjaZleceniaLogika::Uslugi u
                    = velmo::test::uslugiEdytoraE2e([this] { return teraz; });
            u.nazwaKierowcy = [](std::int32_t id) {
                return QStringLiteral("Kierowca %1").arg(id);
            };
            TONW_EdycjaZlecenia *e = TONW_EdycjaZlecenia::ZMapami(nullptr, u, magazyn.get());
            TWysylanieZlecenia::Uslugi w = velmo::test::uslugiWysylaniaE2e(*server);
            w.wyslijAlarmy = [e] {
                return e->Alarmy().WyslijAlarmy().Status;
            };
            e->Logika().UstawUslugiWysylania(w);
            e->resize(1200, 800);
            return e;
        });

        // the tracking page, its map standing, then the tracking window's logic on its bridge
        ASSERT_TRUE(strona.load(QUrl(QStringLiteral("http://127.0.0.1:%1/stary_velmo_mapy/"
                                                    "okno-sledzenia-bostravo.html")
                                             .arg(server->port()))));
        strona.container().WykonajSkrypty(
                {velmo::sledzenie::nw::FullInitialize(start.lat, start.lon, 9)});
        ASSERT_TRUE(strona.waitFor(
                [this] { return strona.js(QStringLiteral("mapa !== null")).toBool(); }));
        sledzenie = std::make_unique<velmo::sledzenie::TNW_OknoSledzeniaLogika>(
                strona.container(),
                velmo::test::edycja::uslugiSledzeniaDoZlecen([this] { return teraz; }));
        sledzenie->FormCreate(true, false);
        sledzenie->FMapKind = velmo::zlecenia::kMapaPTV;
        auto r = std::make_unique<TRekPodgladuPojazdu>();
        r->Id = pojazd->id;
        r->SN = pojazd->sn;
        r->Kierowca1 = kKierowca;
        sledzenie->FVehicles.Dodaj(std::move(r));
        sledzenie->FVehicles.Sortuj();
        sledzenie->FLastClickedVehicle = pojazd->id;
    }
    void TearDown() override
    {
        delete TONW_EdycjaZlecenia::Instancja();
        velmo::sledzenie::THakiOkienNW &h = velmo::sledzenie::hakiOkienNW();
        h.edytorZlecenia = nullptr;
        h.nowyEdytorZlecenia = nullptr;
        h.zwolnijEdytorZlecenia = nullptr;
        sledzenie.reset();
        velmo::setUi(nullptr);
        if (server)
            server->stop();
    }

    // The route tool's points: the vehicle's position first, then the given points.
    std::vector<PunktStrony> zaplanuj(const std::vector<PunktStrony> &cele)
    {
        std::vector<PunktStrony> p{start};
        p.insert(p.end(), cele.begin(), cele.end());
        QStringList s{QStringLiteral("routeComp.init()")};
        for (PunktStrony &x : p) {
            // the page gets the positions as written here
            x = {QString::number(x.lat, 'f', 6).toDouble(),
                 QString::number(x.lon, 'f', 6).toDouble()};
            s << QStringLiteral("routeComp.dodaj(%1, %2)")
                            .arg(QString::number(x.lat, 'f', 6), QString::number(x.lon, 'f', 6));
        }
        strona.container().WykonajSkrypty(s);
        EXPECT_TRUE(strona.waitFor([&] {
            return strona.js(QStringLiteral("routeComp.punkty.length")).toInt() == int(p.size());
        }));
        return p;
    }
    // The tool's minutes from the first point to each point: straight legs on the map's sphere
    // at its 60 km/h.
    static std::vector<int> minuty(const std::vector<PunktStrony> &p)
    {
        std::vector<int> m{0};
        double s = 0;
        for (std::size_t i = 1; i < p.size(); ++i) {
            const double r = M_PI / 180, a = std::sin((p[i].lat - p[i - 1].lat) * r / 2),
                         b = std::sin((p[i].lon - p[i - 1].lon) * r / 2);
            const double h = a * a + std::cos(p[i - 1].lat * r) * std::cos(p[i].lat * r) * b * b;
            s += 6371000 * 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) / (60 / 3.6);
            m.push_back(int(std::lround(s / 60)));
        }
        return m;
    }
    static TONW_EdycjaZlecenia *edytor() { return TONW_EdycjaZlecenia::Instancja(); }
    // The editor's order map ready and the route built, every stage's address back from the page.
    void czekajNaZlecenie(int etapow)
    {
        ASSERT_TRUE(velmo::test::waitPumping(
                [&] {
                    TONW_EdycjaZlecenia *e = edytor();
                    if (!e || !e->Logika().MapaGotowa || e->Logika().TrasaOczekuje
                        || e->Logika().Zlecenie.StageCount() != etapow)
                        return false;
                    for (const auto &s : e->Logika().Zlecenie.Stages)
                        if (s->Address.isEmpty())
                            return false;
                    return e->Logika().MapaEtapowGotowa;
                },
                30000))
                << "the order built";
    }
    // "Wyślij" and what the terminal took.
    std::vector<fleetsim::ReceivedFile> wyslij()
    {
        ui.clear();
        edytor()->SendBtn->click();
        EXPECT_TRUE(velmo::test::waitPumping(
                [&] { return ui.messages().contains(QStringLiteral("Zlecenie wysłane.")); }, 30000))
                << ui.messages().join(u'|').toStdString();
        EXPECT_TRUE(edytor()->Logika().Zlecenie.SentToRQ);
        const auto uploads = server->backend().state().account(
                "demo", [](fleetsim::AccountState &a) { return a.terminalUploads; });
        return fleetsim::receivedFiles(server->fleet(), uploads, pojazd->sn);
    }
    // The stages of the stages document the terminal took.
    std::vector<fleetsim::TerminalStage> etapyTerminala(const fleetsim::ReceivedFile &f)
    {
        QByteArray dokument;
        EXPECT_EQ(bin->PobierzPlik(QByteArray::number(pojazd->sn) + '\\'
                                           + QByteArray::fromStdString(f.name),
                                   3, dokument),
                  200);
        const auto etapy = fleetsim::parseStagesDocument(dokument.toStdString());
        EXPECT_TRUE(etapy);
        return etapy ? *etapy : std::vector<fleetsim::TerminalStage>{};
    }

    static constexpr std::int32_t kKierowca = 4711;
    velmo::test::TempProgramFolder folder;
    Toglowny g;
    PunktStrony start{};
    TODostepXML dx;
    velmo::ScriptedUiServices ui;
    std::unique_ptr<TOXMLDataBin> bin;
    std::unique_ptr<TMagazynXMLDataBin> magazyn;
    velmo::test::PageHarness strona{false};
    std::unique_ptr<velmo::sledzenie::TNW_OknoSledzeniaLogika> sledzenie;
};

} // namespace

TEST_F(ZlecenieZOknaSledzeniaE2e, ARouteWithStagesBecomesAnOrderAtThePagesPointsAndArrivals)
{
    const std::vector<PunktStrony> p = zaplanuj({{postoje[0].lat, postoje[0].lon},
                                                 {postoje[1].lat, postoje[1].lon},
                                                 {postoje[2].lat, postoje[2].lon}});
    ASSERT_TRUE(strona.js(QStringLiteral("trasaNarzedzie.trasaZlecenia()")).toBool());
    czekajNaZlecenie(3);
    const std::vector<int> m = minuty(p);
    const TNW_Commision &z = edytor()->Logika().Zlecenie;
    EXPECT_EQ(edytor()->RodzajMapy(), velmo::zlecenia::kMapaPTV);
    EXPECT_EQ(z.VehicleId, pojazd->id);
    EXPECT_EQ(z.DriverId, kKierowca);
    EXPECT_TRUE(z.RouteForFirstStage) << "from the vehicle to the first stop";
    for (int i = 0; i < 3; ++i) {
        const TNW_CommisionStage &s = *z.Stage(i);
        EXPECT_NEAR(s.Lat, p[std::size_t(i) + 1].lat, 1e-5) << i;
        EXPECT_NEAR(s.Lon, p[std::size_t(i) + 1].lon, 1e-5) << i;
        EXPECT_NEAR(s.Arrival, teraz + m[std::size_t(i) + 1] / 1440.0, 1e-9) << i;
        EXPECT_TRUE(s.Waypoints.empty());
        EXPECT_EQ(s.Name, QStringLiteral("Załadunek")) << "the first type of the server's set";
    }
    EXPECT_LT(m[1], m[2]);

    const auto pliki = wyslij();
    ASSERT_FALSE(pliki.empty());
    EXPECT_EQ(pliki[0].kind, 4u);
    EXPECT_EQ(QString::fromStdString(pliki[0].base), QStringLiteral("z") + z.OrderId);
    const auto etapy = etapyTerminala(pliki[0]);
    ASSERT_EQ(etapy.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QString::fromStdString(etapy[std::size_t(i)].stageId), z.Stage(i)->StageId);
}

TEST_F(ZlecenieZOknaSledzeniaE2e, ASingleDestinationBecomesAnOrderWithThePagesPath)
{
    const std::vector<PunktStrony> p
            = zaplanuj({{postoje[0].lat, postoje[0].lon}, {postoje[1].lat, postoje[1].lon}});
    ASSERT_TRUE(strona.js(QStringLiteral("trasaNarzedzie.noweZlecenie('Dostawa')")).toBool());
    czekajNaZlecenie(1);
    TNW_Commision &z = edytor()->Logika().Zlecenie;
    const std::vector<int> m = minuty(p);
    const TNW_CommisionStage &cel = *z.Stage(0);
    EXPECT_NEAR(cel.Lat, p[2].lat, 1e-5);
    EXPECT_NEAR(cel.Lon, p[2].lon, 1e-5);
    EXPECT_NEAR(cel.Arrival, teraz + m[2] / 1440.0, 1e-9);
    EXPECT_EQ(z.RouteTime, m[2]);
    EXPECT_EQ(z.VehicleId, pojazd->id);
    EXPECT_EQ(z.DriverId, kKierowca);
    EXPECT_TRUE(z.RouteForFirstStage);
    // the path through the page's points, stored in the server's route folder under the order
    ASSERT_FALSE(z.RoutePoints.empty());
    TOXMLDataBin drugi;
    QByteArray punkty;
    ASSERT_EQ(drugi.SynchroPobierzPlik(z.RouteFolder(), z.RouteFileName(), punkty), 0);
    const auto zapisane = TNW_Commision::ReadRoutePoints(punkty);
    ASSERT_EQ(zapisane.size(), z.RoutePoints.size());
    for (std::size_t i = 0; i < zapisane.size(); ++i) {
        EXPECT_DOUBLE_EQ(zapisane[i].X, z.RoutePoints[i].X);
        EXPECT_DOUBLE_EQ(zapisane[i].Y, z.RoutePoints[i].Y);
    }
    // its segments run between the page's points: each one's middle within their bounds
    double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
    for (const PunktStrony &q : p) {
        minLat = std::min(minLat, q.lat);
        maxLat = std::max(maxLat, q.lat);
        minLon = std::min(minLon, q.lon);
        maxLon = std::max(maxLon, q.lon);
    }
    for (const auto &q : zapisane) {
        EXPECT_TRUE(q.Y >= minLat - 1e-5 && q.Y <= maxLat + 1e-5) << q.Y;
        EXPECT_TRUE(q.X >= minLon - 1e-5 && q.X <= maxLon + 1e-5) << q.X;
    }

    // an order of one stage is not sent (sending needs two stages to route): the dispatcher
    // adds the next stop, and the order goes to the terminal with the destination first
    ui.clear();
    edytor()->SendBtn->click();
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] {
                return ui.messages().contains(QStringLiteral("Za mało etapów aby utworzyć trasę"));
            },
            30000))
            << ui.messages().join(u'|').toStdString();
    EXPECT_FALSE(z.SentToRQ);
    TNW_EdycjaZleceniaLogika &l = edytor()->Logika();
    l.WysylanieOczekuje = false;
    TNW_CommisionStage *s = z.AddStage(QStringLiteral("Rozładunek"));
    s->IntName = QStringLiteral("ROZLADUNEK");
    s->Title = QStringLiteral("Rozładunek");
    s->Arrival = cel.Arrival + 2.0 / 24;
    l.Mapy().DodajZnacznik();
    l.Mapy().ZnacznikZPozycji(1, postoje[2].lat, postoje[2].lon);
    ASSERT_TRUE(velmo::test::waitPumping([s] { return !s->Address.isEmpty(); }, 10000));
    const auto pliki = wyslij();
    ASSERT_FALSE(pliki.empty());
    const auto etapy = etapyTerminala(pliki[0]);
    ASSERT_EQ(etapy.size(), 2u);
    EXPECT_EQ(QString::fromStdString(etapy[0].stageId), z.Stage(0)->StageId);
}
