#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace fleetsim {

struct Options
{
    std::uint16_t port = 0;  // 0: a free port chosen by the system
    std::string dataDir;     // where uploaded data is kept between runs
    std::uint32_t seed = 1;  // the demo fleet's seed
    int vehicles = 40;       // size of the demo fleet
};

// The fleet-server emulator: one HTTP endpoint on 127.0.0.1 that answers the protocol's commands.
class FleetServer
{
public:
    explicit FleetServer(Options options);
    ~FleetServer();
    FleetServer(const FleetServer &) = delete;
    FleetServer &operator=(const FleetServer &) = delete;

    // Binds and starts serving on a background thread; false when the port cannot be bound.
    bool start();
    void stop();
    std::uint16_t port() const { return m_port; }

private:
    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::uint16_t m_port = 0;
};

} // namespace fleetsim
