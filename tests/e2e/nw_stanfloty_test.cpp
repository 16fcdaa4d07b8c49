// The fleet state window's logic against the emulator: every vehicle with its simulated state,
// the drivers on the road 6 s after showing with the day times of their working-time states, and
// their previous week's driving and weekly rest from the trucks' simulated activity timeline;
// CacheDT holding each vehicle's days, and a second request within 8 minutes sending nothing.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"
#include "tracking/NW_StanFloty.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

using velmo::test::TempProgramFolder;
using namespace velmo::sledzenie;

namespace {

class StanFloty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2026, 3, 12, 11, 0, 0); // a Thursday morning
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] { return simNow; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        kontakt.Teraz = [this] { return simNow; };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        dev.Teraz = [this] { return simNow; };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
        auto zrodlo = std::make_shared<velmo::ZrodloPojazdowWB>(&baza);
        zrodlo->Odswiez();
        velmo::ustawZrodloPojazdow(zrodlo);
        names.OdswiezPojazdy();
        names.PrzejmijKTCHSerwera();
    }
    void TearDown() override
    {
        glowny::PytajOZdarzenia = false;
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }

    double simNow = 0;
    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
    TOCacheDanychB names;
};

} // namespace

TEST_F(StanFloty, VehiclesDriversAndTheirWeekFromTheSimulation)
{
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok(); // the current states
    kontakt.Krok(); // the drivers' working-time states
    ASSERT_FALSE(kontakt.StanyKierowcow.empty());

    TStanFlotyLogika::TUslugi u;
    u.teraz = [this] { return simNow; };
    TStanFlotyLogika l(u);
    l.FormCreate(velmo::zrodloPojazdow()->Pojazdy());
    ASSERT_EQ(l.Pojazdy.Liczba(), int(server->fleet().vehicles().size()));
    EXPECT_EQ(l.OstatniePomiary.size(), server->fleet().vehicles().size());
    l.FormShow();
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        const TRekPojazdStanu *w = l.Pojazdy.WgId(v.id);
        ASSERT_NE(w, nullptr);
        const auto sim = server->fleet().currentEvent(v.index, simNow);
        ASSERT_TRUE(sim);
        EXPECT_TRUE(w->Zgloszony());
        EXPECT_EQ(w->Stan.LL(), sim->Licznik2 / 1000);
    }

    for (int s = 0; s < 6; ++s)
        l.RefreshTimerTimer({false, false});
    ASSERT_FALSE(l.Kierowcy.empty()) << "the drivers on the road after 6 s";
    QElapsedTimer t;
    t.start();
    while (l.ZapytanieTacho && t.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    ASSERT_FALSE(l.ZapytanieTacho);
    EXPECT_EQ(server->log().entriesFor("GetTachoDaneKierowcow").size(), 1u);

    const int dzis = fleetsim::dayNumber(simNow);
    const int poniedzialek = dzis - (fleetsim::dayOfWeekMonday1(dzis) - 1);
    int ciezarowki = 0;
    for (const TRekSumaTacho &s : kontakt.StanyKierowcow) {
        const TDriverInfo *d = l.Kierowca(s.Identyfikator());
        if (s.StartDnia() < std::floor(simNow) - 1) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr) << s.Identyfikator();
        EXPECT_DOUBLE_EQ(d->Jazda, s.Okres(3));
        EXPECT_DOUBLE_EQ(d->Praca, s.Okres(2));
        EXPECT_DOUBLE_EQ(d->StartDnia, s.StartDnia());
        EXPECT_EQ(d->Czynnosc, s.Stan());
        EXPECT_EQ(d->Przeanalizowany, 1);
        const fleetsim::VehicleSpec *v = server->fleet().bySn(s.SN());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(d->IdPojazdu, v->id);
        if (v->kind != fleetsim::VehicleKind::Truck || v->drivers[0].id != s.Identyfikator()) {
            EXPECT_EQ(d->JazdaPoprzedniegoTygodnia, 0) << "no tachograph records";
            continue;
        }
        ++ciezarowki;
        std::int64_t sekundy = 0;
        for (int day = poniedzialek - 7; day < poniedzialek; ++day)
            sekundy += server->fleet().truth(v->index, day).drivingSeconds;
        EXPECT_EQ(d->JazdaPoprzedniegoTygodnia, sekundy / 60);
        // the weekly rest is a rest of the timeline of more than 24 h
        if (d->OdpoczynekTygodniowy > 0) {
            EXPECT_GT(d->OdpoczynekTygodniowy, 24 * 60);
            bool znaleziony = false;
            for (int day = poniedzialek - 8; day <= dzis; ++day)
                for (const auto &c : server->fleet().activityTimeline(v->index, day))
                    if (std::abs(c.time - d->StartOdpoczynkuTygodniowego) < 1e-9)
                        znaleziony = c.activity1 == 0;
            EXPECT_TRUE(znaleziony);
        }
        EXPECT_EQ(d->DniWydluzone + d->DniWydluzonePozostalo >= 2, true);
        // the cache holds every day of the period for the truck
        const int dni = dzis - (poniedzialek - 7) + 1;
        int pliki = 0;
        for (int day = poniedzialek - 7; day <= dzis; ++day)
            pliki += QFile::exists(velmo::tacho::PlikDnia(dir.path(), v->sn, day));
        EXPECT_EQ(pliki, dni);
    }
    EXPECT_GT(ciezarowki, 0);

    // a second request within 8 minutes sends nothing
    for (auto &d : l.Kierowcy)
        d->WKolejce = 0;
    l.PobierzDaneTacho();
    EXPECT_FALSE(l.ZapytanieTacho) << "every vehicle fresh: finished at once";
    EXPECT_EQ(server->log().entriesFor("GetTachoDaneKierowcow").size(), 1u);
}
