#include "fleetsim/FleetServer.h"

#include <httplib.h>

namespace fleetsim {

FleetServer::FleetServer(Options options)
    : m_options(std::move(options))
    , m_server(std::make_unique<httplib::Server>())
{
    // Until the commands exist every request gets the protocol's exception status with a
    // tag-text reason.
    auto answer = [](const httplib::Request &, httplib::Response &res) {
        res.status = 211;
        res.set_content("\r\n<BLAD>Nieobslugiwany rozkaz</BLAD>", "text/html");
    };
    m_server->Post(".*", answer);
    m_server->Get(".*", answer);
}

FleetServer::~FleetServer() { stop(); }

bool FleetServer::start()
{
    if (m_options.port == 0) {
        const int p = m_server->bind_to_any_port("127.0.0.1");
        if (p <= 0)
            return false;
        m_port = static_cast<std::uint16_t>(p);
    } else {
        if (!m_server->bind_to_port("127.0.0.1", m_options.port))
            return false;
        m_port = m_options.port;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // the socket already listens after the bind, so a client may connect at once
    return true;
}

void FleetServer::stop()
{
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace fleetsim
