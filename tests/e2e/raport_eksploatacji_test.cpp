// The operation report end to end against the emulator: logged in, a vehicle and a past two-day
// period chosen in the window, "Wyznacz"; the queue downloads the days from two days before the
// start, the run reads them, and the rows and the summary agree with the simulation's own record
// of the drives and stops. A second run within the cache's validity downloads nothing.
#include "core/Oglowny.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "events/IndeksCacheE.h"
#include "events/ZrodloPojazdow.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "reporting/ui/EV_RaportOgolny.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QThread>

#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

constexpr int kDay = 46091; // 2026-03-10, "today" of the emulator and of the queue
constexpr double kSecond = 1.0 / 86400.0;


class RaportEksploatacji : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        o.sessionSeed = 5;
        o.clock = [] { return kDay + 15.5 / 24; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        dx.DataModuleCreate();
        dx.UstawAdresXML(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        ASSERT_EQ(dx.Zaloguj(), 200);
        queue = std::make_unique<TOEventyToLocalCache>();
        queue->ustawDzis([] { return std::int64_t(kDay); });
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            d.Rejestracja = QString::fromStdString(v.plate);
            vehicles.push_back(d);
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
    }
    void TearDown() override
    {
        velmo::ustawZrodloPojazdow(nullptr);
        queue.reset();
        server->stop();
    }
    std::size_t downloads() { return server->log().entriesFor("PrzeslijEventy2").size(); }

    TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOEventyToLocalCache> queue;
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

} // namespace
