#pragma once
// The emulator on a free loopback port with a fixed clock, the global state and the server access
// logged in as the demo account: what the catalogue, raw-data and builder tests start from.

#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "server/DostepXML.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmo::test {

class LoggedInServerTest : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    static constexpr double kNow = kDay + 15.5 / 24;

    void SetUp() override
    {
        fleetsim::Options o;
        o.vehicles = 6;
        o.sessionSeed = 7;
        o.clock = [] { return kNow; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        dx.DataModuleCreate();
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server->port());
        dx.UstawAdresXML(url);
        g.AdresSerwera = url;
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override { server->stop(); }

    const fleetsim::VehicleSpec &vehicle(int i) const
    {
        return server->fleet().vehicles()[std::size_t(i)];
    }
    const fleetsim::VehicleSpec &truck() const
    {
        for (const auto &v : server->fleet().vehicles())
            if (v.kind == fleetsim::VehicleKind::Truck)
                return v;
        return vehicle(0);
    }
    std::size_t seen(const std::string &command) { return server->log().entriesFor(command).size(); }
    // The parameters of the last request of a command, in their order.
    std::vector<std::pair<std::string, std::string>> lastTags(const std::string &command)
    {
        const auto e = server->log().entriesFor(command);
        return e.empty() ? std::vector<std::pair<std::string, std::string>>{} : e.back().tags;
    }
    std::string lastTag(const std::string &command, const std::string &name)
    {
        for (const auto &[t, v] : lastTags(command))
            if (t == name)
                return v;
        return "<none>";
    }

    TempProgramFolder dir;
    Toglowny g;
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace velmo::test
