// The fleet state window's logic against the emulator: every vehicle with its simulated state,
// the drivers on the road 6 s after showing with the day times of their working-time states, and
// their previous week's driving, weekly rest and extended days from the trucks' simulated activity
// timeline; CacheDT holding each vehicle's days, and a second request within 8 minutes sending
// nothing.
#include "core/Oglowny.h"
#include "e2e/FleetStateE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/CardSlots.h"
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

#include <algorithm>
#include <cmath>

using velmo::test::TempProgramFolder;
using namespace velmo::sledzenie;

namespace {

class StanFloty : public velmo::test::StanFlotyEmulatoraTest
{
};

// What the weekly analysis must find for a truck's driver in the simulated activity timeline
// from the period start until now: his activity at each change until yesterday 23:59 (resting
// while his card is out), runs of one activity as segments, the last one lasting until the
// request; the weekly rest is the last rest above 24 h; from the first activity on or after
// Monday a day ends at a rest of 9 h or more or once 24 h have passed since it began, and a day
// with more than 9 h of driving is an extended one.
struct TydzienZOsi
{
    double startOdpoczynku = 0;
    std::int64_t odpoczynek = 0; // seconds
    int wydluzone = 0;
};

TydzienZOsi tydzienZOsi(const fleetsim::FleetModel &fleet, std::int32_t kierowca, double od,
                        double teraz, double poniedzialek)
{
    // his timeline on whichever truck he drove (the relief driver's on both of his)
    std::vector<fleetsim::ActivityChange> os;
    for (int d = fleetsim::dayNumber(od) - 1; d <= fleetsim::dayNumber(teraz); ++d)
        for (const auto &c : fleet.activityTimelineOfDriver(kierowca, d))
            if (os.empty() || c.time > os.back().time)
                os.push_back(c);
    const auto s = [](double a, double b) {
        return std::int64_t(std::llround((b - a) * 86400.0));
    };
    const double wczoraj = std::floor(teraz) - 1 + 1439.0 / 1440.0;
    struct Odcinek
    {
        int kod;
        double od, do_;
    };
    std::vector<Odcinek> odcinki;
    for (const auto &c : os) {
        if (c.time < od || c.time > teraz)
            continue;
        if (c.time > wczoraj)
            break;
        const int kod = c.driverOn ? c.activity1 : 0;
        if (!odcinki.empty() && odcinki.back().kod == kod)
            continue;
        if (!odcinki.empty())
            odcinki.back().do_ = c.time;
        odcinki.push_back({kod, c.time, teraz});
    }
    TydzienZOsi w;
    for (const Odcinek &o : odcinki)
        if (o.kod == 0 && s(o.od, o.do_) > 86400) {
            w.startOdpoczynku = o.od;
            w.odpoczynek = s(o.od, o.do_);
        }
    std::size_t i = 0;
    while (i < odcinki.size() && (odcinki[i].od < poniedzialek || odcinki[i].kod == 0))
        ++i;
    if (i == odcinki.size())
        return w;
    double dzien = odcinki[i].od;
    std::int64_t jazda = 0, odpoczynek = 0;
    for (; i < odcinki.size(); ++i) {
        const Odcinek &o = odcinki[i];
        if (o.kod == 3)
            jazda += s(o.od, o.do_);
        else if (o.kod == 0)
            odpoczynek = s(o.od, o.do_);
        if (odpoczynek >= 32400 || s(dzien, o.do_) >= 86400) {
            w.wydluzone += jazda > 32400;
            jazda = 0;
            dzien = o.do_;
        }
    }
    w.wydluzone += jazda > 32400;
    return w;
}

} // namespace

TEST_F(StanFloty, VehiclesDriversAndTheirWeekFromTheSimulation)
{
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok(); // the current states
    kontakt.Krok(); // the drivers' working-time states
    ASSERT_FALSE(kontakt.StanyKierowcow.empty());

    TStanFlotyLogika::TUslugi u;
    u.teraz = [this] {
        return simNow;
    };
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
    int ciezarowki = 0, odpoczynki = 0, wydluzone = 0;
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
        // his driving on whichever truck he drove (the relief driver's Friday on the other one)
        std::int64_t sekundy = 0;
        for (const fleetsim::DriverStint &st :
             server->fleet().driverStints(s.Identyfikator(), poniedzialek - 7, poniedzialek - 1))
            sekundy += server->fleet().truth(st.vehicleIndex, st.day).drivingSeconds;
        EXPECT_EQ(d->JazdaPoprzedniegoTygodnia, sekundy / 60);
        // the weekly rest is a rest of the timeline of more than 24 h
        if (d->OdpoczynekTygodniowy > 0) {
            EXPECT_GT(d->OdpoczynekTygodniowy, 24 * 60);
            bool znaleziony = false;
            for (int day = poniedzialek - 8; day <= dzis; ++day)
                for (const auto &c :
                     server->fleet().activityTimelineOfDriver(s.Identyfikator(), day))
                    if (std::abs(c.time - d->StartOdpoczynkuTygodniowego) < 1e-9)
                        znaleziony = c.activity1 == 0;
            EXPECT_TRUE(znaleziony);
        }
        EXPECT_EQ(d->DniWydluzone + d->DniWydluzonePozostalo >= 2, true);
        // the weekly rest and the extended days are those of the timeline
        const TydzienZOsi tydzien = tydzienZOsi(server->fleet(), s.Identyfikator(),
                                                poniedzialek - 7, simNow, poniedzialek);
        EXPECT_DOUBLE_EQ(d->StartOdpoczynkuTygodniowego, tydzien.startOdpoczynku);
        EXPECT_EQ(d->OdpoczynekTygodniowy, tydzien.odpoczynek / 60);
        EXPECT_EQ(d->DniWydluzone, tydzien.wydluzone);
        EXPECT_EQ(d->DniWydluzonePozostalo, std::max(2 - tydzien.wydluzone, 0));
        odpoczynki += tydzien.odpoczynek > 0;
        wydluzone += tydzien.wydluzone;
        // the cache holds every day of the period for the truck
        const int dni = dzis - (poniedzialek - 7) + 1;
        int pliki = 0;
        for (int day = poniedzialek - 7; day <= dzis; ++day)
            pliki += QFile::exists(velmo::tacho::PlikDnia(dir.path(), v->sn, day));
        EXPECT_EQ(pliki, dni);
    }
    EXPECT_GT(ciezarowki, 0);
    // the comparison holds something: the simulated weeks have weekly rests (extended days are
    // rare now that the simulated drivers keep their days within the rules)
    EXPECT_GT(odpoczynki, 0);
    (void)wydluzone;

    // a second request within 8 minutes sends nothing
    for (auto &d : l.Kierowcy)
        d->WKolejce = 0;
    l.PobierzDaneTacho();
    EXPECT_FALSE(l.ZapytanieTacho) << "every vehicle fresh: finished at once";
    EXPECT_EQ(server->log().entriesFor("GetTachoDaneKierowcow").size(), 1u);
}

// The driver grid's day and continuous driving against the simulation: the day's parts are the
// driver's activities from the start of his day until now (a van's driver's too), adding up to
// the time since the start and never to more than a day; the continuous driving is the truck's
// logger reading's, and a driver whose vehicle has no logger (a van) has none, not 0 minutes.
TEST_F(StanFloty, TheDriversDayAddsUpToTheTimeSinceItsStartAndNoReadingIsNoFigure)
{
    glowny::PytajOZdarzenia = true;
    kontakt.WlaczOdpytywanie();
    kontakt.Krok(); // the current states
    kontakt.Krok(); // the drivers' working-time states
    TStanFlotyLogika::TUslugi u;
    u.teraz = [this] {
        return simNow;
    };
    TStanFlotyLogika l(u);
    l.FormCreate(velmo::zrodloPojazdow()->Pojazdy());
    l.FormShow();
    for (int s = 0; s < 6; ++s)
        l.RefreshTimerTimer({false, false});
    ASSERT_FALSE(l.Kierowcy.empty());
    TModelKierowcowStanu model(l);
    model.odswiez();
    ASSERT_EQ(model.rowCount(), int(l.Kierowcy.size()));
    const fleetsim::FleetModel &fleet = server->fleet();
    using M = TModelKierowcowStanu;
    int vany = 0, ciezarowki = 0, jazdaCiagla = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const TDriverInfo &d = *l.Kierowcy[std::size_t(row)];
        const fleetsim::VehicleSpec *v = fleet.byId(d.IdPojazdu);
        ASSERT_NE(v, nullptr);
        SCOPED_TRACE(v->name);
        ASSERT_GT(d.StartDnia, 0);
        // the server's state stands at the vehicle's last event; a resting driver's rest grows
        // from there in the program, into what is left of his day
        const auto ostatnie = fleet.currentEvent(v->index, simNow);
        ASSERT_TRUE(ostatnie);
        const double stan = ostatnie->Czas;
        const double od = d.StartDnia, do_ = std::min(stan, od + 1.0);
        // a crew truck's co-driver (slot 2) has a row of his own
        const int slot = v->drivers.size() > 1 && d.IdKierowcy == v->drivers[1].id ? 1 : 0;
        const fleetsim::ActivitySeconds prawda
                = fleetsim::slotActivitySeconds(fleet, v->index, slot, od, do_);
        const fleetsim::DriverActivity czynnosc
                = fleetsim::slotActivityAt(fleet, v->index, slot, stan);
        double jazda = double(prawda.driving) / 86400, praca = double(prawda.work) / 86400;
        double dysp = double(prawda.availability) / 86400, odpoczynek = double(prawda.rest) / 86400;
        if (czynnosc.activity == 0) {
            if ((simNow - czynnosc.since) * 1440 > 540)
                jazda = praca = dysp = 0; // a new day after nine hours of rest
            odpoczynek = std::max(std::min(odpoczynek + simNow - stan, 1 - jazda - praca - dysp),
                                  odpoczynek);
        }
        EXPECT_NEAR(d.Jazda, jazda, 1.0 / 86400);
        EXPECT_NEAR(d.Praca, praca, 1.0 / 86400);
        EXPECT_NEAR(d.Dyspozycyjnosc, dysp, 1.0 / 86400);
        EXPECT_NEAR(d.Odpoczynek, odpoczynek, 1.0 / 86400);
        const double dzien = d.Jazda + d.Praca + d.Odpoczynek + d.Dyspozycyjnosc;
        EXPECT_LE(dzien, 1.0 + 1e-9);
        EXPECT_LE(dzien, simNow - od + 1e-9);
        EXPECT_LE(d.Jazda, simNow - od);
        EXPECT_EQ(d.Czynnosc, czynnosc.activity);
        // the logger's continuous driving: a truck's with its driver's card in, else none; the
        // co-driver never drives
        bool karta = false;
        for (int day = fleetsim::dayNumber(simNow) - 1; day <= fleetsim::dayNumber(simNow); ++day)
            for (const fleetsim::ActivityChange &c : fleet.activityTimeline(v->index, day))
                if (c.time <= simNow)
                    karta = slot == 0 ? c.driverOn : c.driverOn && c.coDriverOn;
        const QString ciagla = model.displayText(row, M::CID_CONT_RIDE);
        const QString pozostalo = model.displayText(row, M::CID_CONT_RIDE_LEFT);
        if (karta && slot == 1) {
            EXPECT_EQ(ciagla, QStringLiteral("0h00m"));
            EXPECT_EQ(pozostalo, QStringLiteral("4h30m"));
        } else if (karta) {
            const std::int64_t minuty = fleet.drivingTally(v->index, simNow).sinceBreakSeconds / 60;
            EXPECT_EQ(ciagla, QString::asprintf("%dh%.2dm", int(minuty / 60), int(minuty % 60)));
            const std::int64_t zostalo = 270 - minuty;
            EXPECT_EQ(pozostalo, zostalo < 0 ? QStringLiteral("----")
                                             : QString::asprintf("%dh%.2dm", int(zostalo / 60),
                                                                 int(zostalo % 60)));
            jazdaCiagla += minuty > 0;
        } else {
            EXPECT_EQ(ciagla, QStringLiteral("-----"));
            EXPECT_EQ(pozostalo, QStringLiteral("-----"));
        }
        (v->kind == fleetsim::VehicleKind::Van ? vany : ciezarowki) += prawda.driving > 0;
    }
    // the comparison holds something: vans and trucks have driven this morning
    EXPECT_GT(vany, 0);
    EXPECT_GT(ciezarowki, 0);
    EXPECT_GT(jazdaCiagla, 0);
}
