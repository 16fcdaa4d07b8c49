// The devices' data items and the drivers' raw tachograph data against the emulator: after the
// polling a vehicle's gauges show the engine hours and the supply voltage of its simulated data
// items and its driver is read from them; the raw tachograph viewer shows the simulated driver's
// remaining times, and only the card line when the data are old.
#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeLiczby.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEVDane.h"
#include "fleetsim/Backend.h"
#include "fleetsim/DataItems.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ShowDaneTacho3.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

using velmo::test::TempProgramFolder;

namespace {

class DeviceData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0); // a Tuesday morning
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] {
            return simNow;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
        g.UstawOpcjeZaawDomyslne();
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        kontakt.Teraz = [this] {
            return simNow;
        };
        kontakt.PlikKierowcow = dir.path() + QStringLiteral("dbg12_kier.txt");
        kontakt.PauzaPoBledzieMs = 0;
        kontakt.PobierzSumyTacho = [](std::vector<TRekSumaTacho> &) {
            return 0;
        };
        dev.Teraz = [this] {
            return simNow;
        };
        dev.PlikLogu = dir.path() + QStringLiteral("logwyss.log");
        QString reason;
        ASSERT_TRUE(baza.Zaloguj(reason, nullptr, &dx)) << reason.toStdString();
        dev.ZbudujStany();
    }
    void TearDown() override
    {
        glowny::PytajOZdarzenia = false;
        velmo::ustawZrodloPojazdow(nullptr);
        server->stop();
    }

    void poll()
    {
        glowny::PytajOZdarzenia = true;
        kontakt.WlaczOdpytywanie();
        kontakt.Krok();
        ASSERT_EQ(kontakt.LiczbaOdpytan.load(), 1);
    }

    double simNow = 0;
    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
};

} // namespace

TEST_F(DeviceData, GaugesAndTheDriverComeFromTheSimulatedDataItems)
{
    poll();
    int withDriver = 0;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
        SCOPED_TRACE(v.sn);
        const TStanPojazdu *e = dev.StanPojazdu(v.id);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->Stan.BlokDanych.has_value()) << "the state keeps its data block";
        const auto sim = server->fleet().currentEvent(v.index, simNow);
        ASSERT_TRUE(sim.has_value());

        // engine hours: the device counts seconds; the gauge shows hours and hundredths
        const std::int64_t engine = fleetsim::engineSeconds(v, *sim);
        EXPECT_GT(engine, 3600);
        EXPECT_EQ(glowny::WartoscZegara(11, e->Stan, v.sn),
                  QString::fromLatin1(Robocze::SekundyNaMinutyDziesietne(engine)));
        // the supply voltage of item 56 in tenths of a volt, not the record's own byte
        const double volts = std::round(sim->NapiecieVM * 10) / 10;
        EXPECT_EQ(glowny::WartoscZegara(6, e->Stan, v.sn), QString::number(volts, 'g', 3));

        // the driver of slot 1: from the data items, the record's own field being empty
        EXPECT_EQ(e->Stan.czytaj<std::uint16_t>(TRekZdarzenieStare::kOffsetS), 0);
        EXPECT_EQ(PomoceEV::WartoscKanalu(e->Stan, 1), std::int64_t(sim->Id[0]));
        // slot 2 likewise; a newer device (the engine-hours and terminal vehicles') fills the
        // record's field at 166 with its engine-time counter, so there only the data items name a
        // second driver, as the tables take it
        if (fleetsim::newerDevice(v))
            EXPECT_EQ(PomoceEV::ZnajdzIDekodujDana(PomoceEV::ObszarDanych(*e->Stan.BlokDanych), 2),
                      std::int64_t(sim->Id[1]));
        else
            EXPECT_EQ(PomoceEV::WartoscKanalu(e->Stan, 2), std::int64_t(sim->Id[1]));
        withDriver += sim->Id[0] > 0;

        // the refrigerated ones report their thermometer as a data item
        if (v.temperature1) {
            const std::int64_t raw
                    = PomoceEV::DanaZBloku(PomoceEV::ObszarDanych(*e->Stan.BlokDanych), 9);
            EXPECT_EQ(PomoceEV::WartoscZeZnakiem(int(raw), v.sn), sim->Temperatura1);
        }
    }
    EXPECT_GT(withDriver, 0) << "nobody drives on a Tuesday morning: the test shows nothing";
}

TEST_F(DeviceData, TheRawTachographViewerShowsTheSimulatedRemainingTimes)
{
    velmo::test::ustawPojazdyEmulatora(*server);
    TOCacheDanychB names;

    // a vehicle that has driven this morning
    const fleetsim::VehicleSpec *v = nullptr;
    fleetsim::DrivingTally tally;
    for (const fleetsim::VehicleSpec &c : server->fleet().vehicles()) {
        tally = server->fleet().drivingTally(c.index, simNow);
        if (tally.todaySeconds > 0 && tally.sinceBreakSeconds > 0) {
            v = &c;
            break;
        }
    }
    ASSERT_NE(v, nullptr);
    const fleetsim::DriverSpec &driver = v->drivers.front();

    velmo::RawTachoViewer viewer(&names);
    viewer.setClock([this] { return simNow; });
    viewer.IdPojazdu = v->id;
    viewer.IdKierowcy = driver.id;
    viewer.FormShow();
    EXPECT_FALSE(viewer.caption().isEmpty());
    EXPECT_EQ(server->log().entriesFor("GetRAWDaneTacho3").size(), 1u);

    auto hm = [](std::int64_t limitMinutes, std::int64_t seconds) -> QString {
        const std::int64_t m = std::max<std::int64_t>(0, limitMinutes - seconds / 60);
        return QString::number(m / 60) + QStringLiteral("h ") + QString::number(m % 60) + u'm';
    };
    const QStringList expected = {
            QStringLiteral("Karta kierowcy;") + QString::fromStdString(driver.card) + u';',
            QString::fromUtf8("Pozostały czas jazdy;") + hm(9 * 60, tally.todaySeconds) + u';',
            QString::fromUtf8("Pozostały tygodniowy czas jazdy;") + hm(56 * 60, tally.weekSeconds)
                    + u';',
            QString::fromUtf8("Pozostały czas jazdy w okresie dwóch tygodni;")
                    + hm(90 * 60, tally.twoWeeksSeconds) + u';',
            QString::fromUtf8("Pozostały czas do następnej przerwy lub odpoczynku;")
                    + hm(4 * 60 + 30, tally.sinceBreakSeconds) + u';',
            QString::fromUtf8("Maksymalny dzienny czas jazdy;9h;"),
    };
    EXPECT_EQ(viewer.lines(), expected);
    EXPECT_EQ(viewer.model().rowCount(), expected.size());
    EXPECT_EQ(viewer.model().index(1, 1).data().toString(), hm(9 * 60, tally.todaySeconds));

    // another driver in this vehicle is not in the answer: nothing shown
    velmo::RawTachoViewer stranger(&names);
    stranger.setClock([this] { return simNow; });
    stranger.IdPojazdu = v->id;
    stranger.IdKierowcy = driver.id + 1000;
    stranger.FormShow();
    EXPECT_TRUE(stranger.lines().isEmpty());

    // the devices last reported 61 minutes ago: the card line only
    server->backend().setRawTachoStale(true);
    viewer.FormShow();
    EXPECT_EQ(viewer.lines(), QStringList{expected[0]});

    // a failed request leaves the grid empty, without a message
    server->answerStatus("GetRAWDaneTacho3", 255);
    viewer.FormShow();
    EXPECT_TRUE(viewer.lines().isEmpty());
    EXPECT_EQ(viewer.model().rowCount(), 0);
}
