#pragma once
// The emulator on a free loopback port with a fixed clock, the global state and the server access
// logged in as the demo account: what the catalogue, raw-data and builder tests start from.

#include "core/Oglowny.h"
#include "fleetsim/FleetServer.h"
#include "maps/MapaWektorowa.h"
#include "server/DostepXML.h"
#include "server/ZrodloPojazdow.h"

#include "fleetsim/Terminals.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace velmo::test {

// The emulator of the e2e tests: `vehicles` vehicles, a fixed session seed and a clock fixed at
// `now`.
inline fleetsim::Options opcjeEmulatora(int vehicles, std::uint64_t sessionSeed, double now)
{
    fleetsim::Options o;
    o.vehicles = vehicles;
    o.sessionSeed = sessionSeed;
    o.clock = [now] { return now; };
    return o;
}

// Creates the server access and points it at the emulator with the demo account's credentials;
// the address is "http://127.0.0.1:<port>" followed by `tail`. Not logged in yet.
inline void wskazEmulator(TODostepXML &dx, const fleetsim::FleetServer &server,
                          const char *tail = "")
{
    dx.DataModuleCreate();
    dx.UstawAdresXML(QStringLiteral("http://127.0.0.1:%1").arg(server.port()) + QLatin1String(tail));
    dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
}

// The map source of the emulator's map server, asked directly (not through the fleet server) with
// the demo account's credentials; a test sets what it varies and installs it with
// mapy::ustawZrodlo.
inline mapy::ZrodloMap zrodloMapEmulatora(const fleetsim::FleetServer &server)
{
    mapy::ZrodloMap z;
    z.adresSerweraMapy = QStringLiteral("http://127.0.0.1:%1").arg(server.mapPort());
    z.przezSerwer = false;
    z.adresSerwera = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
    z.poswiadczenia = "<LG>demo</LG><HS>demo</HS>";
    z.idInstalacji = "12345";
    return z;
}

// The emulator's fleet as the client's vehicle source (id, serial number and name of each vehicle),
// so that the name caches and the reports know the simulated vehicles. The test clears it again
// with ustawZrodloPojazdow(nullptr).
inline void ustawPojazdyEmulatora(fleetsim::FleetServer &server)
{
    std::vector<TDanePojazdu> vehicles;
    for (const fleetsim::VehicleSpec &v : server.fleet().vehicles()) {
        TDanePojazdu d;
        d.Id = v.id;
        d.SN = v.sn;
        d.Nazwa = QString::fromStdString(v.name);
        d.KST11 = fleetsim::terminalSettingsWord(v); // the vehicle list's terminal form bit
        vehicles.push_back(d);
    }
    ustawZrodloPojazdow(std::make_shared<ListaPojazdowZrodlo>(vehicles));
}

// For a test that stops something while the emulator holds an answer: the held answers are
// released after `seconds` at the latest, so that a stop which waits for them fails the test
// instead of hanging it, and at the end of the scope.
class ReleaseHeldAnswers
{
public:
    explicit ReleaseHeldAnswers(fleetsim::FleetServer &server, int seconds = 30)
        : m_server(server)
        , m_thread([this, seconds] {
            for (int i = 0; i < seconds * 10 && !m_done && m_server.stalledNow() > 0; ++i)
                QThread::msleep(100);
            m_server.releaseStalled();
        })
    {}
    ~ReleaseHeldAnswers()
    {
        m_done = true;
        m_server.releaseStalled();
        m_thread.join();
    }
    ReleaseHeldAnswers(const ReleaseHeldAnswers &) = delete;
    ReleaseHeldAnswers &operator=(const ReleaseHeldAnswers &) = delete;

private:
    fleetsim::FleetServer &m_server;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

class LoggedInServerTest : public ::testing::Test
{
protected:
    static constexpr int kDay = 46091; // 2026-03-10
    static constexpr double kNow = kDay + 15.5 / 24;

    void SetUp() override
    {
        server = std::make_unique<fleetsim::FleetServer>(opcjeEmulatora(6, 7, kNow));
        ASSERT_TRUE(server->start());
        wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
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
