#pragma once
// The emulator on a free loopback port, the global state and the server access logged in as the
// demo account: what the tables' end-to-end tests start from.

#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "maps/EdycjaObszarow.h"
#include "server/DostepXML.h"
#include "e2e/ServerE2eSupport.h"
#include "support/TestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace velmo::test {

// A server area over the polygon made through the area editor, as the user saves one: its server
// id, 0 when the editor stored none. The editor works on the tables of `folder` (empty: the global
// state's), another workstation's when given.
inline std::int32_t obszarSerwerowy(const QString &name, const std::vector<MicroPoint> &poly,
                                    const QString &folder = QString())
{
    TOEdycjaObszarow e(nullptr, folder);
    e.CzasyTransmisji = {2, 2, 2, 10};
    e.Dialog = [=] {
        TWynikNowegoObszaru d;
        d.Wynik = 1;
        d.Nazwa = name;
        d.Serwerowy = true;
        return d;
    };
    e.NowyObszar(&poly, 0, 0, 0, 0);
    const TRekObszary *a = e.TabelaObszarow->ObszarWgNazwy(name);
    return a ? a->IDSRV : 0;
}

class TablesServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 4;
        opcjeEmulatora(o);
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
        QDir().mkpath(g.KatalogBaz);
    }
    void TearDown() override { server->stop(); }
    // What a test changes of the emulator before it starts (its map server, ...).
    virtual void opcjeEmulatora(fleetsim::Options &) {}

    // requests of a command the emulator has seen
    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

// Two workstations of one customer: two table folders, "A/" and "B/" in the program folder. The
// tables that drop records of vehicles the vehicle base does not know ask `knowVehicles`' list.
class TwoWorkstationsTest : public TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        workstationA = workstation("A");
        workstationB = workstation("B");
    }
    void TearDown() override
    {
        ustawCzyJestPojazdSN({});
        TablesServerTest::TearDown();
    }
    // Another workstation's table folder, made.
    QString workstation(const char *name)
    {
        const QString folder = dir.path() + QString::fromLatin1(name) + QStringLiteral("/BazyXML/demo/");
        QDir().mkpath(folder);
        return folder;
    }
    void knowVehicles(std::vector<std::int32_t> sns)
    {
        ustawCzyJestPojazdSN([sns = std::move(sns)](std::int32_t sn) {
            return std::find(sns.begin(), sns.end(), sn) != sns.end();
        });
    }

    QString workstationA, workstationB;
};

} // namespace velmo::test
