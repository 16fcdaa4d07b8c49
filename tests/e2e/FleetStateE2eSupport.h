#pragma once

// A logged-in client beside the emulator on a Thursday morning with the vehicle base, the current
// states, the vehicle source and the name cache (with the card sightings) built as after the
// login: the fleet state windows' tests against the emulator derive from it.
#include "core/Oglowny.h"
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "server/DostepXML.h"
#include "server/OdswiezanieBiezacych.h"
#include "server/TransmisjaDev.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "server/ZrodloPojazdowWB.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

namespace velmo::test {

class StanFlotyEmulatoraTest : public ::testing::Test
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

} // namespace velmo::test
