#pragma once

// A logged-in client beside the emulator's live simulation on a weekday morning: the device relay
// polls current events and hands every new state to the live window registry, exactly as the
// program wires them after the login. Tests of the live windows derive from it.
#include "core/Oglowny.h"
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

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <cmath>

namespace velmo::test {

class LiveFleetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a weekday morning: vehicles are driving
        simNow = fleetsim::dateTimeFrom(2025, 3, 11, 10, 0, 0);
        fleetsim::Options o;
        o.vehicles = 12;
        o.clock = [this] { return simNow.load(); };
        opcjeEmulatora(o);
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
        zarejestrujOkna();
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
    // The live window factories the test needs, before the registry is made.
    virtual void zarejestrujOkna() {}
    // What a test changes of the emulator before it starts (its map server, ...).
    virtual void opcjeEmulatora(fleetsim::Options &) {}
    // One poll of current events, the states handed on.
    void odpytaj()
    {
        const int przed = kontakt.LiczbaOdpytan.load();
        kontakt.OdpytajWkrotce();
        for (int i = 0; i < 5 && kontakt.LiczbaOdpytan.load() == przed; ++i)
            kontakt.Krok();
        ASSERT_EQ(kontakt.LiczbaOdpytan.load(), przed + 1);
    }
    // A vehicle driving faster than this at the simulation's time, whose drive (as the
    // simulation's truth has it) goes on for a quarter of an hour more: the tests follow it for
    // a few minutes.
    const fleetsim::VehicleSpec *jadacy(int predkosc = 30) const
    {
        const auto &fleet = server->fleet();
        const double now = simNow.load();
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            const auto e = fleet.currentEvent(v.index, now);
            if (!e || e->Predkosc <= predkosc)
                continue;
            for (const fleetsim::DriveTruth &d :
                 fleet.truth(v.index, static_cast<int>(std::floor(now))).drives)
                if (d.start <= now && d.end >= now + 15.0 / 1440)
                    return &v;
        }
        return nullptr;
    }

    std::atomic<double> simNow{0};
    TempProgramFolder dir;
    Toglowny g;
    TOAdresySerwerow adresy;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    TOWarstwaBaz baza;
    TOTransmisjaDev dev;
    TOKontaktXML kontakt{dx};
    std::unique_ptr<TOZarzadzanieSledzeniem> z;
};

} // namespace velmo::test
