// The one-vehicle window against the emulator's live simulation: opened through the registry for
// a driving vehicle, it shows the position, counter, status and contact time the relay received,
// and follows each new state the polling brings.
#include "core/Oglowny.h"
#include "core/RoboczeGeometria.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/AdresySerwerow.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/PojazdVL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLCDNumber>
#include <QLabel>

#include <atomic>

using namespace velmo::sledzenie;

namespace {

class PojazdVLLiveE2e : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a weekday morning: vehicles are driving
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] { return simNow.load(); };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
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
        TOZarzadzanieSledzeniem::UstawFabryke(kPodgladPojazdu, [] { return new TOPojazdVL(); });
        TOZarzadzanieSledzeniem::TUslugi u;
        u.funkcjaAktywna = [](int) { return true; };
        u.utworzPrzypomnienie = [](std::int32_t, std::int32_t, bool) -> QObject * { return new QObject; };
        z = std::make_unique<TOZarzadzanieSledzeniem>(u, nullptr);
        dev.ZarzadzanieSledzeniem = [this](std::int32_t id, const TStanPojazdu &stan) {
            z->NowyStanPojazdu(id, stan);
        };
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        // the vehicle base as the program installs it after the login
        std::vector<velmo::TDanePojazdu> pojazdy;
        for (const auto &p : baza.Pojazdy()) {
            velmo::TDanePojazdu d;
            d.Id = p->Id;
            d.SN = p->SN;
            d.Nazwa = p->Nazwa;
            pojazdy.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        dev.ZbudujStany();
        z->DataModuleCreate();
        glowny::PytajOZdarzenia = true;
        kontakt.WlaczOdpytywanie();
        kontakt.Krok();
    }
    void TearDown() override
    {
        z.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        glowny::PytajOZdarzenia = false;
        server->stop();
    }
    void odpytaj()
    {
        const int przed = kontakt.LiczbaOdpytan.load();
        kontakt.OdpytajWkrotce();
        for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == przed; ++i)
            kontakt.Krok();
        ASSERT_EQ(kontakt.LiczbaOdpytan.load(), przed + 1);
    }
    // "DDMM.ffff" of the window back to degrees
    static double stopnie(const QString &t)
    {
        const double v = t.toDouble();
        const double st = std::trunc(v / 100);
        return st + (v - st * 100) / 60;
    }

    std::atomic<double> simNow{0};
    velmo::test::TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
};

} // namespace

TEST_F(PojazdVLLiveE2e, TheWindowShowsTheSimulatedStateAndFollowsItsStates)
{
    const auto &fleet = server->fleet();
    const fleetsim::VehicleSpec *jadacy = nullptr;
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        const auto e = fleet.currentEvent(v.index, simNow);
        if (e && e->Predkosc > 30) {
            jadacy = &v;
            break;
        }
    }
    ASSERT_NE(jadacy, nullptr);
    OknoSledzenia *o = z->NowyPodgladPojazdu();
    ASSERT_NE(o, nullptr);
    auto *w = dynamic_cast<TOPojazdVL *>(o);
    ASSERT_NE(w, nullptr);
    o->UstawPojazd(jadacy->id);
    o->Pokaz();
    EXPECT_EQ(w->Logika().SNPojazdu, jadacy->sn);

    QString poprzednia;
    int zmian = 0;
    for (int krok = 0; krok < 4; ++krok) {
        SCOPED_TRACE(krok);
        if (krok > 0) {
            simNow = simNow + 3.0 / 1440;
            odpytaj();
        }
        w->Tim500msTimer();
        const TStanPojazdu *s = dev.StanPojazdu(jadacy->id);
        ASSERT_NE(s, nullptr);
        const auto e = fleet.currentEvent(jadacy->index, simNow);
        ASSERT_TRUE(e);
        // the relay's state, as the simulation reported it, in the window's fields
        EXPECT_NEAR(stopnie(w->lSzer->text()), e->Szerokosc, 2e-4) << w->lSzer->text().toStdString();
        EXPECT_NEAR(stopnie(w->lDlug->text()), e->Dlugosc, 2e-4) << w->lDlug->text().toStdString();
        EXPECT_EQ(w->lcdkm->intValue(), s->Stan.LL());
        EXPECT_EQ(w->lDataRam->text(), velmo::toQDateTime(w->Logika().CzasKontaktu).toString(QStringLiteral("yy-MM-dd")));
        EXPECT_FALSE(w->lStatus->text().isEmpty());
        zmian += w->lSzer->text() + w->lDlug->text() != poprzednia;
        poprzednia = w->lSzer->text() + w->lDlug->text();
    }
    EXPECT_GE(zmian, 3) << "a driving vehicle's position follows the states";

    // another vehicle's state changes nothing in the window
    const QString przed = w->lSzer->text();
    for (const fleetsim::VehicleSpec &v : fleet.vehicles())
        if (v.id != jadacy->id)
            if (const TStanPojazdu *s = dev.StanPojazdu(v.id))
                o->NowyStanPojazdu(v.id, *s);
    w->Tim500msTimer();
    EXPECT_EQ(w->lSzer->text(), przed);
    w->close();
}
