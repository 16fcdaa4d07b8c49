// The operation report end to end against the emulator: logged in, a vehicle and a past two-day
// period chosen in the window, "Wyznacz"; the queue downloads the days from two days before the
// start, the run reads them, and the rows and the summary agree with the simulation's own record
// of the drives and stops. A second run within the cache's validity downloads nothing.
#include "core/Oglowny.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/WprowadzDate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;


class RaportEksploatacji : public velmo::test::RaportEmulatoraTest
{
protected:
    void TearDown() override
    {
        names.reset();
        RaportEmulatoraTest::TearDown();
    }

    std::unique_ptr<TOCacheDanychB> names;
};

TEST_F(RaportEksploatacji, TwoPastDaysAgreeWithTheSimulation)
{
    // a van or truck that works on both days
    const int first = kDay - 5, last = kDay - 4;
    int vi = -1;
    for (int i = 0; i < 4 && vi < 0; ++i)
        if (server->fleet().day(i, first)->truth.working && server->fleet().day(i, last)->truth.working)
            vi = i;
    ASSERT_GE(vi, 0) << "some vehicle works on both days";
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];

    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    ASSERT_EQ(w.IdPojazdu(), v.id);
    w.UstawOkres(first, last + 86399 * kSecond);
    w.bWyznacz()->click();
    EXPECT_FALSE(w.bWyznacz()->isEnabled()) << "disabled while the request is on its way";
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("; ").toStdString();

    // the day files from two days before the start to the end
    for (int d = first - 2; d <= last; ++d)
        EXPECT_TRUE(QFile::exists(dir.path() + "CacheE/" + EV_Odczyt::NazwaPlikuDnia(v.sn, d))) << d;

    // every simulated drive and stop of the two days is a row at its own time, a drive with its
    // end and distance
    std::vector<const TRekWierszSzczegolow *> drives, stops;
    for (const TRekWierszSzczegolow *r : w.raport().Wiersze.Widoczne) {
        if (r->Rodzaj == RodzajWiersza::Jazda)
            drives.push_back(r);
        else if (r->Rodzaj == RodzajWiersza::Postoj)
            stops.push_back(r);
    }
    std::int64_t distance = 0, driving = 0;
    std::size_t truthDrives = 0, truthStops = 0;
    const auto near = [](double a, double b) { return std::abs(a - b) < 1.5 * kSecond; };
    for (int d = first; d <= last; ++d) {
        const fleetsim::DayTruth &t = server->fleet().day(vi, d)->truth;
        distance += t.distanceM;
        driving += t.drivingSeconds;
        truthDrives += t.drives.size();
        truthStops += t.stops.size();
        for (const fleetsim::DriveTruth &dr : t.drives) {
            const auto it = std::find_if(drives.begin(), drives.end(),
                                         [&](auto *r) { return near(r->Czas, dr.start); });
            ASSERT_NE(it, drives.end()) << "drive at " << dr.start;
            EXPECT_TRUE(near((*it)->CzasKonca, dr.end)) << dr.start;
            EXPECT_NEAR(EV_ROgol_Wiersze::DystansWiersza(**it, w.raport().Opcje.ZrodloLicznika()),
                        dr.distanceM, 1000)
                    << dr.start;
        }
        for (const fleetsim::StopTruth &st : t.stops)
            EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                                    [&](auto *r) { return near(r->Czas, st.start); }))
                    << "stop at " << st.start;
    }
    ASSERT_GT(truthDrives, 2u);
    EXPECT_EQ(drives.size(), truthDrives);
    EXPECT_GE(stops.size(), truthStops) << "the stop after the day's last drive comes too";

    // the summary: the simulated distance (whole kilometres of the counter) and driving time
    // (whole seconds of the events)
    const TRekEV_PodsumowanieOgolne &s = w.raport().Podsumowanie;
    EXPECT_NEAR(s.Dystans(), distance, 1000);
    EXPECT_NEAR(s.CzasJazdy() * 86400.0, double(driving), 2.0 * double(truthDrives));
    EXPECT_FALSE(w.WierszePodsumowania().empty());
    // the summary page shows that distance in kilometres and the driving time as a duration
    const std::vector<TWierszPodsumowania> &rows = w.WierszePodsumowania();
    const auto row = [&rows](const char *caption) {
        const auto it = std::find_if(rows.begin(), rows.end(), [caption](const auto &r) {
            return r.Nazwa == QString::fromUtf8(caption);
        });
        return it == rows.end() ? QString() : it->Wartosc;
    };
    const QString km = row("Przejechany dystans");
    ASSERT_TRUE(km.endsWith(QStringLiteral("km   "))) << km.toStdString();
    EXPECT_NEAR(km.chopped(5).toDouble() * 1000, double(distance), 1100) << km.toStdString();
    EXPECT_FALSE(row("Łączny czas jazdy").isEmpty());

    // a second run within the cache's validity downloads nothing
    const std::size_t widoczne = w.raport().Wiersze.Widoczne.size();
    const std::size_t before = downloads();
    ASSERT_GT(before, 0u);
    w.KasujZakonczono();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_EQ(downloads(), before);
    EXPECT_EQ(w.raport().Wiersze.Widoczne.size(), widoczne);
}

TEST_F(RaportEksploatacji, ChecksStopTheRunWithTheirMessages)
{
    struct Case
    {
        bool vehicle;
        double from, to;
        const char *message;
    } cases[] = {
            {false, kDay - 5, kDay - 4, "Proszę wybrać pojazd"},
            {true, kDay - 4, kDay - 5 + 0.9, "Niepoprawny zakres dat"},
    };
    for (const Case &c : cases) {
        TOEV_RaportOgolny w;
        if (c.vehicle)
            w.UstawPojazd(server->fleet().vehicles()[0].id);
        w.UstawOkres(c.from, c.to);
        const std::size_t before = downloads();
        ui->clear();
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return !ui->messages().isEmpty(); }, 10000)) << c.message;
        EXPECT_EQ(ui->messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(w.bWyznacz()->isEnabled());
        EXPECT_FALSE(w.ZakonczonoObliczenia());
        EXPECT_EQ(downloads(), before) << "nothing asked of the server";
    }
    // start and end on one day, the start time after the end time: the dates alone are compared
    TOEV_RaportOgolny w;
    w.UstawPojazd(server->fleet().vehicles()[0].id);
    w.UstawOkres(kDay - 4 + 0.7, kDay - 4 + 0.2);
    ui->clear();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 30000));
    EXPECT_TRUE(ui->messages().isEmpty());
}

// --- the run's services: limits, check boxes, data from abroad, the period fit -----------------

// The emulator's switch that places a vehicle's latest reports abroad (Berlin).
void placeAbroad(fleetsim::FleetServer &server, std::int32_t sn)
{
    server.state().shared([&](fleetsim::SharedState &s) {
        s.vehicles[sn].values["~ZAGRANICA"] = "52.520000;13.405000";
        return 0;
    });
}

// The vehicle source again, the given vehicle with its KST6 mode.
void setKst6(fleetsim::FleetServer &server, std::int32_t id, std::int32_t kst6)
{
    std::vector<velmo::TDanePojazdu> vehicles;
    for (const fleetsim::VehicleSpec &v : server.fleet().vehicles()) {
        velmo::TDanePojazdu d;
        d.Id = v.id;
        d.SN = v.sn;
        d.Nazwa = QString::fromStdString(v.name);
        d.KST6 = v.id == id ? kst6 : 0;
        vehicles.push_back(d);
    }
    velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
}

std::size_t requestsOf(fleetsim::FleetServer &server, const char *command)
{
    return server.log().entriesFor(command).size();
}

TEST_F(RaportEksploatacji, LimitsComeFromTheServerAndAreZeroWhenItFails)
{
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[1];
    server->state().shared([&](fleetsim::SharedState &s) {
        s.vehicles[v.sn].values["MAXV"] = "85";
        s.vehicles[v.sn].values["MAXRPM"] = "2700";
        return 0;
    });
    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    w.UstawOkres(kDay - 4, kDay - 4 + 0.5);
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_EQ(w.raport().Limity, (EV_RaportOgolny::TLimitySerwera{85, 2700}));

    // a vehicle nobody saved settings for: the emulator's limits of its kind
    w.raport().PrzygotujRun(server->fleet().vehicles()[0].id, server->fleet().vehicles()[0].sn);
    EXPECT_GT(w.raport().Limity.MaxV, 0);
    EXPECT_GT(w.raport().Limity.MaxRPM, 0);

    server->answerStatus("PobierzUstawieniaPojazdu", 207);
    w.raport().PrzygotujRun(v.id, v.sn);
    EXPECT_EQ(w.raport().Limity, (EV_RaportOgolny::TLimitySerwera{}));

    // no vehicle: nothing is asked
    const std::size_t asked = requestsOf(*server, "PobierzUstawieniaPojazdu");
    w.raport().PrzygotujRun(-1, 0);
    EXPECT_EQ(requestsOf(*server, "PobierzUstawieniaPojazdu"), asked);
}

TEST_F(RaportEksploatacji, WhileTheLimitsAreAskedTheWindowPaintsAndTheChoiceStaysPut)
{
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[1];
    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    w.UstawOkres(kDay - 4, kDay - 4 + 0.5);
    auto *pojazd = w.findChild<QLineEdit *>(QStringLiteral("ePojazd"));
    ASSERT_NE(pojazd, nullptr);
    server->stallAnswer("PobierzUstawieniaPojazdu");
    // the request waits in a local event loop further up the stack, so the controls are looked
    // at from a timer that this loop serves, and the answer is released from there
    bool seen = false, pojazdOn = true, odOn = true, wyznaczOn = true;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen || server->stalledNow() != 1)
            return;
        seen = true;
        pojazdOn = pojazd->isEnabled();
        odOn = w.eOdD()->isEnabled();
        wyznaczOn = w.bWyznacz()->isEnabled();
        server->releaseStalled();
    });
    poll.start();
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(pojazdOn);
    EXPECT_FALSE(odOn);
    EXPECT_FALSE(wyznaczOn);
    EXPECT_TRUE(pojazd->isEnabled());
    EXPECT_TRUE(w.eOdD()->isEnabled());
    EXPECT_TRUE(w.bWyznacz()->isEnabled());
    EXPECT_EQ(w.IdPojazdu(), v.id);
}

TEST_F(RaportEksploatacji, CheckBoxesThroughARun)
{
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[0];
    {
        // "Z serwera" and "Automatycznie" are there only while the metadata cache is used
        g.OpcjeZaaw.setBrakCacheEV(true);
        TOEV_RaportOgolny hidden;
        EXPECT_TRUE(hidden.cbPominCache()->isHidden());
        EXPECT_FALSE(hidden.cbPominCache()->isEnabled());
        EXPECT_TRUE(hidden.cbAutoPrzelicz()->isHidden());
        g.OpcjeZaaw.setBrakCacheEV(false);
    }
    TOEV_RaportOgolny w;
    EXPECT_FALSE(w.cbPominCache()->isHidden());
    EXPECT_FALSE(w.PolaWyboru().IgnorujBraki);
    w.cbPominCache()->setChecked(true);
    w.UstawPrzelicz(true);
    EXPECT_FALSE(w.cbPominCache()->isChecked()) << "at most one recompute box";

    // "Ignoruj braki" acts as "Przelicz" and is kept in igbrk.cfg; the run ends with the
    // recompute boxes clear
    EV_RaportOgolny::TPolaWyboru p = w.PolaWyboru();
    p.IgnorujBraki = true;
    p.Przelicz = false;
    p.Automatycznie = true;
    w.UstawPolaWyboru(p);
    w.UstawPojazd(v.id);
    w.UstawOkres(kDay - 4, kDay - 4 + 0.5);
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_EQ(w.PolaWyboru(), (EV_RaportOgolny::TPolaWyboru{true, false, false, false}));
    EXPECT_TRUE(QFile::exists(dir.path() + "igbrk.cfg"));
    TOEV_RaportOgolny second;
    EXPECT_TRUE(second.PolaWyboru().IgnorujBraki) << "read back at creation";
    EXPECT_TRUE(ui->callsOf("yesno").isEmpty()) << "the run went as with \"Przelicz\"";
}

TEST_F(RaportEksploatacji, AnEndInTheFutureAndAStartTodayRecomputeAndCheckAbroad)
{
    velmo::test::awayFromMidnight();
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[0];
    setKst6(*server, v.id, 1);
    TOCacheDanychB cache;
    queue->ustawOkresPrzeliczania(20);
    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    const TDateTime now = velmo::now();
    w.UstawOkres(std::floor(now) + 1.0 / 86400, now + 1.5);
    const std::size_t nearest = requestsOf(*server, "PodajNajblizszeZdarzeniaDoZakresu");
    w.bWyznaczClick();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    EXPECT_LE(w.Do(), velmo::now() + kSecond) << "the end pulled back to the moment of the run";
    EXPECT_GE(w.Do(), now - kSecond);
    // "Przelicz" was on during the run: the abroad check asked the server, the fit question
    // was not asked, and the box is clear again
    EXPECT_GT(requestsOf(*server, "PodajNajblizszeZdarzeniaDoZakresu"), nearest);
    EXPECT_TRUE(ui->callsOf("yesno").isEmpty());
    EXPECT_FALSE(w.PolaWyboru().Przelicz);
}

TEST_F(RaportEksploatacji, ARowOnATollRoadNamesTheRoad)
{
    // a vehicle-day of the simulation with reports on a toll road
    int vi = -1, day = 0;
    for (int d = kDay - 8; d < kDay && vi < 0; ++d)
        for (int i = 0; i < 4 && vi < 0; ++i) {
            std::vector<fleetsim::EventRecord> ev;
            server->fleet().events(i, d, d + 1 - kSecond, kDay + 15.5 / 24, ev);
            if (std::any_of(ev.begin(), ev.end(), [](const auto &e) { return e.IdKorytarza < -99999; })) {
                vi = i;
                day = d;
            }
        }
    ASSERT_GE(vi, 0) << "some long leg runs on a toll road";
    if (!OCacheDanychB)
        names = std::make_unique<TOCacheDanychB>();
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    TOEV_RaportOgolny w;
    w.UstawPojazd(v.id);
    w.UstawOkres(day, day + 86399 * kSecond);
    w.bWyznacz()->click();
    ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
    const QStringList roads = {QStringLiteral("A1 Gdańsk – Toruń"), QStringLiteral("A2 Konin – Stryków"),
                               QStringLiteral("A4 Katowice – Kraków"), QStringLiteral("S8 Wrocław – Syców")};
    const auto &rows = w.raport().Wiersze.Widoczne;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const TRekWierszSzczegolow *r) {
        return roads.contains(r->NazwaKorytarza());
    }));
    EXPECT_EQ(server->log().entriesFor("DrogiPlatneNazwy").size(), 1u) << "the names asked once";
}

TEST_F(RaportEksploatacji, DataFromAbroadCompleteTheSummary)
{
    int vi = 0;
    while (vi < 3 && !server->fleet().day(vi, kDay - 4)->truth.working)
        ++vi;
    ASSERT_TRUE(server->fleet().day(vi, kDay - 4)->truth.working);
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[std::size_t(vi)];
    TOCacheDanychB cache;
    const TDateTime od = kDay - 4, end = kDay - 4 + 0.75;
    // the details end with "no data" 61 minutes before the end
    std::vector<TRekWierszSzczegolow> rows(2);
    rows[0].Rodzaj = RodzajWiersza::Jazda;
    rows[0].Czas = od + 0.3;
    rows[1].Rodzaj = RodzajWiersza::BrakDanych;
    rows[1].Czas = end - 61.0 / 1440;

    // what the emulator will answer: its last event at the start and its first after the end
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(v.index, od - 7, od, kDay + 15.5 / 24, ev);
    ASSERT_FALSE(ev.empty());
    const fleetsim::EventRecord earlier = ev.back();
    ev.clear();
    server->fleet().events(v.index, end, end + 7, kDay + 15.5 / 24, ev);
    ASSERT_FALSE(ev.empty());
    const fleetsim::EventRecord later = ev.front();

    struct Case
    {
        std::int32_t kst6;
        bool abroad;
        bool unattended;
        bool completed;
    } cases[] = {
            {1, true, false, true},
            {3, true, true, true},
            {0, true, false, false},  // a vehicle without the abroad mode: nothing is asked
            {2, false, false, false}, // at home
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.kst6 << c.abroad << c.unattended);
        setKst6(*server, v.id, c.kst6);
        server->state().shared([&](fleetsim::SharedState &s) {
            s.vehicles[v.sn].values.erase("~ZAGRANICA");
            return 0;
        });
        if (c.abroad)
            placeAbroad(*server, v.sn);
        g.TrybAutoRaporty = c.unattended;
        ui->clear();

        EV_RaportOgolny::TRaport r;
        r.Wiersze.Widoczne = {&rows[0], &rows[1]};
        r.Podsumowanie.UstawDystans(1000);
        r.Podsumowanie.UstawCzasOkresu(0.5);
        r.Podsumowanie.UstawCzasWKraju(0.5);
        EV_RaportOgolny::TParametryRun p;
        p.IdPojazdu = v.id;
        p.SN = v.sn;
        p.Od = od;
        p.Do = end;
        const std::size_t asked = requestsOf(*server, "PodajNajblizszeZdarzeniaDoZakresu");
        EXPECT_EQ(r.UzupelnijDanymiZZagranicy(p), c.completed);
        EXPECT_EQ(r.Zagranica, c.completed);
        EXPECT_EQ(requestsOf(*server, "PodajNajblizszeZdarzeniaDoZakresu") - asked,
                  c.kst6 >= 1 ? 1u : 0u);
        r.Wiersze.Widoczne.clear();
        if (!c.completed) {
            EXPECT_EQ(r.Podsumowanie.Dystans(), 1000);
            EXPECT_TRUE(ui->messages().isEmpty());
            continue;
        }
        // the older records' counter (kilometres) and the span from the gap to the later record
        const std::int64_t km = later.Licznik2 / 1000 - earlier.Licznik2 / 1000;
        EXPECT_EQ(r.Podsumowanie.Dystans(), km * 1000);
        const double span = std::min(0.5 + (later.Czas - rows[1].Czas), later.Czas - earlier.Czas);
        EXPECT_NEAR(r.Podsumowanie.CzasOkresu(), span, 1.5 * kSecond);
        EXPECT_NEAR(r.Podsumowanie.CzasZaGranica(), span - 0.5, 1.5 * kSecond);
        if (c.unattended) {
            EXPECT_FALSE(p.KoniecZmieniony);
            EXPECT_EQ(p.Do, end);
            EXPECT_TRUE(ui->messages().isEmpty());
        } else {
            EXPECT_TRUE(p.KoniecZmieniony);
            EXPECT_NEAR(p.Do, later.Czas, 1.5 * kSecond);
            ASSERT_EQ(ui->messages().size(), 1);
            EXPECT_TRUE(ui->messages()[0].startsWith(EV_RaportOgolny::kKomunikatZagranica1));
            EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("\n\rDo dnia: ")));
        }
    }
    g.TrybAutoRaporty = false;
}

TEST_F(RaportEksploatacji, AnEventElevenMinutesFromThePeriodsEdgeAsksForABetterFit)
{
    // the emulator's data end at its "now", taken while the vehicle drives (at a stop the data
    // of a parked vehicle cover the period up to its end): the period ends 10 or 11 minutes after
    // the vehicle's last event
    const fleetsim::VehicleSpec &v = server->fleet().vehicles()[0];
    const fleetsim::DayTruth truth = server->fleet().truth(v.index, kDay);
    const fleetsim::DriveTruth *drive = nullptr;
    for (const auto &d : truth.drives)
        if (d.start < kDay + 15.5 / 24 && d.end - d.start > 0.75 / 24)
            drive = &d;
    ASSERT_NE(drive, nullptr);
    const double now = std::min(kDay + 15.5 / 24, drive->start + 0.5 / 24);
    server->setClock([now] { return now; });
    std::vector<fleetsim::EventRecord> ev;
    server->fleet().events(v.index, kDay, kDay + 1, now, ev);
    ASSERT_FALSE(ev.empty());
    const TDateTime last = ev.back().Czas;
    // the start at an event of the same drive, so that only the end may diverge
    const auto from = std::find_if(ev.begin(), ev.end(),
                                   [&](const auto &e) { return e.Czas >= std::max(last - 2.0 / 24, drive->start); });
    ASSERT_NE(from, ev.end());
    const TDateTime start = from->Czas;
    queue->ustawOkresPrzeliczania(20);
    struct Case
    {
        int minutesAfterLast;
        bool asked;
    } cases[] = {{11, true}, {10, false}};
    for (const Case &c : cases) {
        TOEV_RaportOgolny w;
        w.UstawPojazd(v.id);
        w.UstawOkres(start, last + c.minutesAfterLast / 1440.0);
        ui->clear();
        ui->queueYesNo(true);
        const std::size_t recalculations = requestsOf(*server, "WyznaczEventyDlaWieluPojazdow");
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
        ASSERT_NEAR(w.raport().Podsumowanie.Koniec(), last, kSecond);
        ASSERT_LE(w.raport().Podsumowanie.Poczatek() - start, 10.0 / 1440);
        EXPECT_EQ(ui->callsOf("yesno").size(), c.asked ? 1 : 0) << c.minutesAfterLast;
        if (!c.asked)
            continue;
        EXPECT_EQ(ui->callsOf("yesno")[0].text, EV_RaportOgolny::kPytanieDopasowania);
        // Yes: a new request with "Przelicz" is on its way
        EXPECT_FALSE(w.bWyznacz()->isEnabled());
        w.KasujZakonczono();
        ASSERT_TRUE(velmo::test::waitPumping([&] { return w.ZakonczonoObliczenia(); }, 60000));
        EXPECT_GT(requestsOf(*server, "WyznaczEventyDlaWieluPojazdow"), recalculations);
        // the emulator's recalculation changes nothing, so the period still does not fit: the
        // recomputed run (its request cleared "Przelicz") asks again, and No ends it
        EXPECT_EQ(ui->callsOf("yesno").size(), 2);
        EXPECT_TRUE(w.bWyznacz()->isEnabled());
    }
}

} // namespace
