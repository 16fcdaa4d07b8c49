#pragma once
// The fleet-server emulator's HTTP front: listens on 127.0.0.1 only (one port or a range with
// dead ports for the client's port rotation), answers every request through the Backend, and
// offers switches that make it misbehave on purpose for tests.

#include "fleetsim/Backend.h"
#include "fleetsim/KursyNBP.h"
#include "fleetsim/WebPages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace fleetsim {

enum class FaultKind {
    Status,         // answer `status` with an empty body instead of running the command
    SessionLost,    // forget the request's session and answer 201
    Delay,          // answer after `delay`
    Stall,          // hold the answer until releaseStalled() (or stop)
    TruncateBody,   // answer with the first half of the body
    CorruptBody,    // answer with a body that is not a zlib stream any more
    DropConnection, // close the connection without an answer
    DropMidAnswer,  // send the head and half of the answer's body, then close the connection
    DropTag,        // answer without the first element named `tag` (its line included)
};

struct Fault
{
    FaultKind kind = FaultKind::Status;
    std::string command; // empty or "*": any command (the login included)
    int status = 0;
    std::chrono::milliseconds delay{0};
    int times = 1; // requests it acts on; -1 = until cleared
    int skip = 0;  // matching requests it lets through untouched before it acts
    std::string tag; // of DropTag
};

class FleetServer
{
public:
    explicit FleetServer(Options options);
    ~FleetServer();
    FleetServer(const FleetServer &) = delete;
    FleetServer &operator=(const FleetServer &) = delete;

    // Loads the accounts, binds and starts serving on background threads; false (with a reason)
    // when a port cannot be bound or the data folder cannot be used.
    bool start(std::string *error = nullptr);
    // Stops at once, also with keep-alive connections open and answers held by a switch.
    void stop();
    bool running() const { return m_running; }

    // The first port that answers (the chosen one when the options asked for port 0).
    std::uint16_t port() const { return m_port; }
    std::vector<std::uint16_t> livePorts() const;
    // The map server stand-in's own listener (Options::mapPort), 0 when there is none.
    std::uint16_t mapPort() const { return m_mapPort; }
    MapService &map() { return m_backend->map(); }
    // The speed the routing of the web pages (/trasa) times its routes at, km/h.
    static constexpr double kPageRouteKmh = 60;

    Backend &backend() { return *m_backend; }
    FleetModel &fleet() { return m_backend->fleet(); }
    AccountStore &accounts() { return m_backend->accounts(); }
    RequestLog &log() { return m_backend->log(); }
    TableStore &tables() { return m_backend->tables(); }
    ServerState &state() { return m_backend->state(); }
    void setClock(std::function<double()> clock) { m_backend->setClock(std::move(clock)); }

    // --- switches for tests ---
    void addFault(Fault fault);
    void answer201Once(std::string command = {});
    void answerStatus(std::string command, int status, int times = 1);
    void delayAnswer(std::string command, std::chrono::milliseconds delay, int times = 1);
    void stallAnswer(std::string command, int times = 1);
    void releaseStalled();
    int stalledNow() const;
    void truncateBody(std::string command, int times = 1);
    void corruptBody(std::string command, int times = 1);
    void dropConnection(std::string command, int times = 1);
    // The answer breaks off halfway: its head announces the whole length, half the body follows.
    void dropMidAnswer(std::string command, int times = 1);
    // The command runs, but its answer lacks the first element of that tag.
    void dropTag(std::string command, std::string tag, int times = 1);
    void clearFaults();
    // The national bank's rate files served under "/Kursy/xml/", with their own switches.
    KursyNBP &kursy() { return m_kursy; }
    void forgetAllSessions() { m_backend->forgetAllSessions(); }

    // A run of `count` consecutive loopback ports that were free a moment ago.
    static std::optional<std::uint16_t> findFreePortRange(int count);

private:
    void serve(const httplib::Request &req, httplib::Response &res);
    void serveMap(const httplib::Request &req, httplib::Response &res);
    void serveRoute(const httplib::Request &req, httplib::Response &res);
    void serveAddressSearch(const httplib::Request &req, httplib::Response &res);
    void serveAddressLookup(const httplib::Request &req, httplib::Response &res);
    bool startMapListener(std::string *error);
    std::optional<Fault> takeFault(std::string_view command);
    bool waitOrStop(std::chrono::milliseconds delay);
    void shutdownClientSockets();
    static void dropClient(int localPort, int remotePort);

    struct Listener
    {
        std::uint16_t port = 0;
        std::unique_ptr<httplib::Server> server;
        std::thread thread;
        int deadFd = -1;
        bool map = false; // the map server stand-in's listener
    };

    Options m_options;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<WebPages> m_pages;
    KursyNBP m_kursy;
    std::vector<Listener> m_listeners;
    std::uint16_t m_port = 0;
    std::uint16_t m_mapPort = 0;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};

    mutable std::mutex m_faultMutex;
    std::condition_variable m_faultCv;
    std::deque<Fault> m_faults;
    std::uint64_t m_releaseGeneration = 0;
    int m_stalled = 0;
};

} // namespace fleetsim
