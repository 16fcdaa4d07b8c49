/*
 * Runs the emulator's HTTP servers on the loopback address and bends their answers when a test
 * asks for it. start() opens a listener with its own thread for each live port, holds the dead
 * ports with bare sockets and may add a map listener; stop() takes it all down again, also after a
 * start that failed halfway. A fleet request goes through serve(), which takes at most one queued
 * fault, lets the backend answer unless the fault forbids it, damages the answer if told to and
 * logs the exchange. Plain GETs on the same ports give pages, routes and addresses. The fault
 * queue, the stall count and the release generation are shared by the worker threads under
 * m_faultMutex, and m_faultCv wakes the held ones.
 */
#include "fleetsim/FleetServer.h"

#include "fleetsim/Gazetteer.h"
#include "fleetsim/MapService.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Text.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <random>

namespace fleetsim {

namespace {
// The names go into the note of the exchange log, which serve() builds before it acts on the
// fault.
std::string faultName(FaultKind k)
{
    switch (k) {
    case FaultKind::Status:
        return "status";
    case FaultKind::SessionLost:
        return "201";
    case FaultKind::Delay:
        return "opóźnienie";
    case FaultKind::Stall:
        return "wstrzymanie";
    case FaultKind::TruncateBody:
        return "obcięta odpowiedź";
    case FaultKind::CorruptBody:
        return "uszkodzona odpowiedź";
    case FaultKind::DropConnection:
        return "zerwane połączenie";
    case FaultKind::DropMidAnswer:
        return "połączenie zerwane w trakcie odpowiedzi";
    case FaultKind::DropTag:
        return "odpowiedź bez znacznika";
    }
    return "?";
}

// Gives the port in host byte order, or -1 when the call fails or the socket is not IPv4. Asking
// for the peer of a listening socket fails too, which is how shutdownClientSockets() tells it from
// a connection.
int socketPort(int fd, bool peer, std::uint32_t *addr = nullptr)
{
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    const int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr *>(&sa), &len)
                        : getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len);
    if (rc != 0 || sa.sin_family != AF_INET)
        return -1;
    if (addr)
        *addr = ntohl(sa.sin_addr.s_addr);
    return ntohs(sa.sin_port);
}

// Calls f(fd) for every open socket of this process.
template<class F>
void forEachSocket(F f)
{
    DIR *d = opendir("/proc/self/fd");
    if (!d)
        return;
    // The open directory has a descriptor of its own, which shows up in its own listing.
    const int self = dirfd(d);
    while (dirent *e = readdir(d)) {
        char *end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        // Drops "." and "..", which are not numbers, besides the directory's own descriptor.
        if (end == e->d_name || *end || fd == self)
            continue;
        struct stat st
        {
        };
        // Other threads may close a descriptor after it was listed; fstat then fails and the entry
        // is passed over.
        if (fstat(static_cast<int>(fd), &st) == 0 && S_ISSOCK(st.st_mode))
            f(static_cast<int>(fd));
    }
    closedir(d);
}

bool ensureFolder(const std::string &dir, std::string *error)
{
    // An empty name means that no folder is asked for and counts as success.
    if (dir.empty())
        return true;
    std::string path;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Creates the path one level at a time: "/a/b" gives "/a", then "/a/b". Searching from pos
        // + 1 skips a leading slash, and the last round, with pos at npos, takes the whole name.
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty())
            continue;
        // A level that exists is fine. EEXIST also comes for a plain file of that name, hence the
        // check of the whole path after the loop.
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = "cannot create " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st
    {
    };
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error)
            *error = dir + " is not a folder";
        return false;
    }
    return true;
}

// A loopback server of the emulator's: a pool of worker threads (at least two, so that a held
// answer never blocks the next request), kept-alive connections and a bound on the body size.
std::unique_ptr<httplib::Server> newServer(int threads, std::size_t maxBody)
{
    auto server = std::make_unique<httplib::Server>();
    const int n = std::max(2, threads);
    // httplib calls this when it starts listening and owns the pool it gets; n is captured by
    // value because the call comes after this function has returned.
    server->new_task_queue = [n] { return new httplib::ThreadPool(static_cast<std::size_t>(n)); };
    server->set_keep_alive_max_count(100);
    server->set_read_timeout(30);
    server->set_payload_max_length(maxBody);
    return server;
}

} // namespace

// The backend is built from m_options, not from the parameter, which has been moved from by then.
// This needs m_options declared before m_backend, since members are initialised in the order of
// their declaration.
FleetServer::FleetServer(Options options)
    : m_options(std::move(options))
    , m_backend(std::make_unique<Backend>(m_options))
{}

// The listener threads and their handlers use this object, and destroying a std::thread that is
// still joinable ends the program.
FleetServer::~FleetServer()
{
    stop();
}

// Binds everything on the calling thread, so that a port in use is reported here through error and
// not lost in a listener's thread. Once a listener may exist, each failure calls stop() to undo
// the ports opened before it.
bool FleetServer::start(std::string *error)
{
    if (m_running)
        return true;
    if (!ensureFolder(m_options.dataDir, error) || !m_backend->init(error))
        return false;
    // Left true by an earlier stop(); if it stayed so, every delay or stall after a restart would
    // turn into a dropped connection.
    m_stopping = false;
    m_pages = std::make_unique<WebPages>(m_options.webDir.empty() ? WebPages::defaultFolder()
                                                                   : m_options.webDir);
    const std::uint16_t first = m_options.port;
    // A last port below the first, such as 0, means a single port.
    const std::uint16_t last = std::max(m_options.portLast, first);
    // Port 0 asks the system for a free port, which makes no sense as the start of a range.
    if (first == 0 && last != 0) {
        if (error)
            *error = "a port range needs a first port";
        return false;
    }
    // The counter is wider than a port: a 16-bit one would wrap from 65535 to 0 and never pass a
    // last port of 65535.
    for (std::uint32_t p = first; p <= last; ++p) {
        Listener l;
        l.port = static_cast<std::uint16_t>(p);
        const bool dead = std::find(m_options.deadPorts.begin(), m_options.deadPorts.end(), p)
                          != m_options.deadPorts.end();
        if (dead) {
            // bound but not listening refuses connections; listening but never accepting
            // leaves them hanging
            l.deadFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in sa{};
            sa.sin_family = AF_INET;
            sa.sin_port = htons(l.port);
            sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (l.deadFd < 0 || bind(l.deadFd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) != 0
                || (m_options.deadPortsSilent && listen(l.deadFd, 16) != 0)) {
                if (error)
                    *error = "cannot bind 127.0.0.1:" + std::to_string(p);
                // This listener is not in m_listeners yet, so stop() would not close its socket.
                if (l.deadFd >= 0)
                    close(l.deadFd);
                stop();
                return false;
            }
            m_listeners.push_back(std::move(l));
            continue;
        }
        // Bodies up to 64 MiB are taken; httplib refuses longer ones before a handler runs.
        l.server = newServer(m_options.threads, 64u << 20);
        auto handler = [this](const httplib::Request &req, httplib::Response &res) {
            serve(req, res);
        };
        l.server->Post(".*", handler);
        // a GET of a page path is the provider's web server of the map pages
        l.server->Get(".*", [this, handler](const httplib::Request &req, httplib::Response &res) {
            // Every special GET requires an empty body. A GET that carries one is a fleet request
            // and falls through to the common handler at the end.
            if (req.body.empty() && req.path.rfind(KursyNBP::kFolder, 0) == 0) {
                if (auto file = m_kursy.find(req.path, fleetsim::today())) {
                    res.status = 200;
                    res.set_content(std::move(file->body), file->contentType);
                } else {
                    res.status = 404;
                    res.set_content("Not Found", "text/plain");
                }
                return;
            }
            if (req.body.empty() && req.path == "/trasa") {
                serveRoute(req, res);
                return;
            }
            if (req.body.empty() && req.path == "/szukaj") {
                serveAddressSearch(req, res);
                return;
            }
            if (req.body.empty() && req.path == "/adres") {
                serveAddressLookup(req, res);
                return;
            }
            if (req.body.empty()) {
                // Comes after the fixed paths, so a page file of the same name cannot hide them.
                if (auto page = m_pages->find(req.path)) {
                    res.status = 200;
                    res.set_content(std::move(page->body), page->contentType);
                    return;
                }
                // a file of a page's kind that is not there (or may not be given out)
                if (!WebPages::contentType(req.path).empty()) {
                    res.status = 404;
                    res.set_content("Not Found", "text/plain");
                    return;
                }
            }
            handler(req, res);
        });
        bool bound;
        // The system picks the port, so the listener's number is known only after the bind;
        // httplib reports a failure as a negative number.
        if (p == 0) {
            const int chosen = l.server->bind_to_any_port("127.0.0.1");
            bound = chosen > 0;
            l.port = static_cast<std::uint16_t>(chosen > 0 ? chosen : 0);
        } else {
            bound = l.server->bind_to_port("127.0.0.1", static_cast<int>(p));
        }
        if (!bound) {
            if (error)
                *error = "cannot listen on 127.0.0.1:" + std::to_string(p);
            stop();
            return false;
        }
        // The main port is the first live one: with a range 5000 to 5002 and 5000 dead it is 5001.
        if (m_port == 0)
            m_port = l.port;
        // The thread gets the bare pointer because l is moved into the vector next. The server
        // itself lies on the heap and stays where it is, also when the vector grows.
        httplib::Server *srv = l.server.get();
        l.thread = std::thread([srv] { srv->listen_after_bind(); });
        m_listeners.push_back(std::move(l));
    }
    // Still 0 when no listener was made, since dead ports do not set it.
    if (m_port == 0) {
        if (error)
            *error = "every port of the range is dead";
        stop();
        return false;
    }
    // A negative map port means no map server, and 0 lets the system choose one.
    if (m_options.mapPort >= 0 && !startMapListener(error)) {
        stop();
        return false;
    }
    m_running = true;
    return true;
}

// Can be called at any time, also twice or after a failed start. It must not be called from a
// request handler: it waits for the listener threads, which in turn wait for their workers, so the
// handler would wait for itself.
void FleetServer::stop()
{
    {
        // Set under the mutex although the flag is atomic: a worker that has just tested it and is
        // about to sleep would otherwise miss the notification.
        std::lock_guard lock(m_faultMutex);
        m_stopping = true;
    }
    m_faultCv.notify_all();
    for (Listener &l : m_listeners)
        if (l.server)
            l.server->stop();
    m_backend->map().stop();
    // httplib keeps a worker on every keep-alive connection until the client speaks or a timeout
    // passes; closing our ends of those connections lets the workers finish now
    for (Listener &l : m_listeners) {
        // Dead ports have no thread to wait for.
        if (!l.thread.joinable())
            continue;
        std::atomic<bool> joined{false};
        // A join cannot time out, so a helper thread does it, and this one goes on stopping the
        // server and closing connections every 10 ms until the helper is through.
        std::thread joiner([&] {
            l.thread.join();
            joined = true;
        });
        while (!joined) {
            // a stop that came before the listener's loop began is lost (the loop starts
            // running afterwards), so it is asked again until the thread ends
            if (l.server)
                l.server->stop();
            shutdownClientSockets();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        joiner.join();
    }
    for (Listener &l : m_listeners)
        if (l.deadFd >= 0)
            close(l.deadFd);
    // Destroys the servers, which must wait until their threads have ended.
    m_listeners.clear();
    m_running = false;
    m_port = 0;
    m_mapPort = 0;
}

// Finds the connections by their local port among all sockets of the process, since httplib does
// not hand them out. The client end of a connection made within the same process has our port as
// its peer, not as its own, and is left alone.
void FleetServer::shutdownClientSockets()
{
    std::vector<int> ports;
    for (const Listener &l : m_listeners)
        if (l.server)
            ports.push_back(l.port);
    forEachSocket([&](int fd) {
        std::uint32_t addr = 0;
        const int local = socketPort(fd, false, &addr);
        if (local < 0 || std::find(ports.begin(), ports.end(), local) == ports.end())
            return;
        if (socketPort(fd, true) < 0)
            return; // the listening socket itself (already closed by stop())
        // Wakes a worker blocked in a read but leaves the descriptor open, because httplib owns it
        // and closes it itself. Closing it here could hit an unrelated file that has got the same
        // number meanwhile.
        shutdown(fd, SHUT_RDWR);
    });
}

// The pair of ports picks out one connection. A client in the same process holds them the other
// way round, so its own end does not match.
void FleetServer::dropClient(int localPort, int remotePort)
{
    forEachSocket([&](int fd) {
        if (socketPort(fd, false) == localPort && socketPort(fd, true) == remotePort) {
            linger lg{1, 0}; // a reset, not an orderly close
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
            shutdown(fd, SHUT_RDWR);
        }
    });
}

// The ports that answer fleet commands: dead ports have no server, and the map listener is marked
// by its flag.
std::vector<std::uint16_t> FleetServer::livePorts() const
{
    std::vector<std::uint16_t> v;
    for (const Listener &l : m_listeners)
        if (l.server && !l.map)
            v.push_back(l.port);
    return v;
}

bool FleetServer::startMapListener(std::string *error)
{
    Listener l;
    l.map = true;
    // Map queries are small, so the body bound is 1 MiB against the 64 MiB of the fleet ports.
    l.server = newServer(m_options.threads, 1u << 20);
    l.server->Post(".*", [this](const httplib::Request &req, httplib::Response &res) { serveMap(req, res); });
    bool bound;
    if (m_options.mapPort == 0) {
        const int chosen = l.server->bind_to_any_port("127.0.0.1");
        bound = chosen > 0;
        l.port = static_cast<std::uint16_t>(chosen > 0 ? chosen : 0);
    } else {
        l.port = static_cast<std::uint16_t>(m_options.mapPort);
        // The option is a plain int, so it is checked before use: 70000 cast to 16 bits would
        // become port 4464.
        bound = m_options.mapPort <= 65535 && l.server->bind_to_port("127.0.0.1", m_options.mapPort);
    }
    if (!bound) {
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(m_options.mapPort) + " (map server)";
        return false;
    }
    m_mapPort = l.port;
    httplib::Server *srv = l.server.get();
    l.thread = std::thread([srv] { srv->listen_after_bind(); });
    m_listeners.push_back(std::move(l));
    return true;
}

// The routing of our own web pages: GET /trasa?pkt=lon,lat;lon,lat;... answered with the road
// route through the points as JSON {"metres": m, "seconds": s, "points": [[lat, lon], ...]}, the
// same route the fleet server's ROUTE gives, timed at kPageRouteKmh.
void FleetServer::serveRoute(const httplib::Request &req, httplib::Response &res)
{
    std::vector<GeoPoint> pts;
    const std::string list = req.has_param("pkt") ? req.get_param_value("pkt") : std::string();
    std::size_t at = 0;
    bool bad = list.empty();
    // The <= lets a trailing ";" give one more, empty item, which is then refused; "21,52;" is
    // therefore an error and not a single point.
    while (!bad && at <= list.size()) {
        std::size_t end = list.find(';', at);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(at, end - at);
        const auto comma = item.find(',');
        const auto lon = comma == std::string::npos ? std::nullopt : parseReal(item.substr(0, comma));
        const auto lat = comma == std::string::npos ? std::nullopt : parseReal(item.substr(comma + 1));
        // The limit is tested before the point is added, so 200 points pass and the 201st fails
        // the whole request.
        if (!lon || !lat || std::abs(*lat) > 90 || std::abs(*lon) > 180 || pts.size() >= 200)
            bad = true;
        else
            pts.push_back({*lat, *lon});
        // After the last item end is the list's size, so at goes one past it and the loop ends.
        at = end + 1;
    }
    if (bad || pts.size() < 2) {
        res.status = 400;
        res.set_content("{\"error\": \"pkt: two to 200 points lon,lat separated by ;\"}", "application/json");
        return;
    }
    const RoadPath way = RoadNetwork::instance().routeThrough(pts);
    // Dividing by 3.6 turns km/h into metres per second: 90 km/h would be 25 m/s.
    const double seconds = way.lengthM / (kPageRouteKmh / 3.6);
    std::string json = "{\"metres\": " + std::to_string(static_cast<long long>(std::llround(way.lengthM)))
                       + ", \"seconds\": " + std::to_string(static_cast<long long>(std::llround(seconds)))
                       + ", \"points\": [";
    // The points leave as lat, lon, the reverse of the order in the request.
    for (std::size_t i = 0; i < way.points.size(); ++i)
        json += (i ? ", [" : "[") + realText(way.points[i].lat, 6) + ", " + realText(way.points[i].lon, 6) + "]";
    json += "]}";
    res.status = 200;
    // Lets a page loaded from another origin, which a different port already is, read the answer.
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content(json, "application/json");
}

namespace {

// A UTF-8 text as a JSON string literal.
std::string pageJsonText(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // A plain char may be signed, and the bytes of a UTF-8 letter would then be negative and
        // pass for control characters below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Used for errors too, so that a page from another origin can read the reason of a refusal.
void pageJsonAnswer(httplib::Response &res, int status, const std::string &json)
{
    res.status = status;
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content(json, "application/json; charset=utf-8");
}

} // namespace

// The address search of our own web pages: GET /szukaj?q=text[&max=n] answered with the places
// of the map server's gazetteer the text names (Gazetteer::search, at most 20, 10 unless asked)
// as JSON {"results": [{"address": "...", "lat": la, "lon": lo}, ...]}.
void FleetServer::serveAddressSearch(const httplib::Request &req, httplib::Response &res)
{
    // A missing q is searched as an empty text and is not an error.
    const std::string text = req.has_param("q") ? req.get_param_value("q") : std::string();
    int max = 10;
    if (req.has_param("max")) {
        const auto m = parseReal(req.get_param_value("max"));
        // The number is parsed as a real, so the floor test is what refuses a fraction such as
        // 2.5.
        if (!m || *m < 1 || *m > 20 || *m != std::floor(*m)) {
            pageJsonAnswer(res, 400, "{\"error\": \"max: 1 to 20\"}");
            return;
        }
        max = static_cast<int>(*m);
    }
    // Counts bytes, and a Polish letter with a diacritic takes two in UTF-8.
    if (text.size() > 200) {
        pageJsonAnswer(res, 400, "{\"error\": \"q: at most 200 bytes\"}");
        return;
    }
    const std::vector<GazetteerHit> hits = m_backend->map().gazetteer()->search(text, max);
    std::string json = "{\"results\": [";
    for (std::size_t i = 0; i < hits.size(); ++i)
        json += std::string(i ? ", " : "") + "{\"address\": " + pageJsonText(hits[i].address)
                + ", \"lat\": " + realText(hits[i].lat, 6) + ", \"lon\": " + realText(hits[i].lon, 6) + "}";
    json += "]}";
    pageJsonAnswer(res, 200, json);
}

// The reverse lookup of our own web pages: GET /adres?lat=la&lon=lo answered with the address of
// the position as the map server's gazetteer names it, as JSON {"address": "..."} (empty where no
// town is known).
void FleetServer::serveAddressLookup(const httplib::Request &req, httplib::Response &res)
{
    // plain doubles: optionals read after the check are taken for uninitialised by the optimiser
    double lat = 0, lon = 0;
    bool given = false;
    if (req.has_param("lat") && req.has_param("lon")) {
        const std::optional<double> la = parseReal(req.get_param_value("lat"));
        const std::optional<double> lo = parseReal(req.get_param_value("lon"));
        // Both must be numbers; one missing or malformed value leaves given false and ends in the
        // 400 below.
        given = la.has_value() && lo.has_value();
        if (given) {
            lat = *la;
            lon = *lo;
        }
    }
    if (!given || std::abs(lat) > 90 || std::abs(lon) > 180) {
        pageJsonAnswer(res, 400, "{\"error\": \"lat, lon: degrees\"}");
        return;
    }
    const GazetteerAddress a = m_backend->map().gazetteer()->reverse(lat, lon);
    pageJsonAnswer(res, 200, "{\"address\": " + pageJsonText(Gazetteer::addressLine(a)) + "}");
}

// The direct mode: the first query set at "/", the version 2.0 set at "/xml?version=2.0".
void FleetServer::serveMap(const httplib::Request &req, httplib::Response &res)
{
    const bool version2 = req.path == "/xml" && req.has_param("version")
                          && req.get_param_value("version") == "2.0";
    // httplib keeps the query string out of the path, so "/xml" without version=2.0 is refused
    // here while "/" passes with any parameters.
    if (req.path != "/" && !version2) {
        res.status = 404;
        res.set_content("Not Found", "text/plain");
        return;
    }
    MapAnswer m = m_backend->map().query(req.body, false, version2);
    Backend::Exchange ex;
    ex.command = m.query;
    // Wrapped as an Answer so that the log receives the very body that was sent.
    Answer a;
    a.body = std::move(m.body);
    res.status = 200;
    res.set_content(a.body, "text/xml; charset=utf-8");
    m_backend->logExchange(ex, a, 200, "serwer map" + (m.note.empty() ? std::string() : ": " + m.note));
}

void FleetServer::addFault(Fault fault)
{
    // Stored as an empty name, the one form takeFault() takes as matching every command.
    if (fault.command == "*")
        fault.command.clear();
    std::lock_guard lock(m_faultMutex);
    m_faults.push_back(std::move(fault));
}

// serve() answers this kind with status::SessionUnknown and does not read the status given here.
void FleetServer::answer201Once(std::string command)
{
    addFault({FaultKind::SessionLost, std::move(command), 201, {}, 1});
}

// The count works alike for all faults: takeFault() counts down positive numbers, so with times 0
// the fault stays until clearFaults().
void FleetServer::answerStatus(std::string command, int status, int times)
{
    addFault({FaultKind::Status, std::move(command), status, {}, times});
}

void FleetServer::dropTag(std::string command, std::string tag, int times)
{
    Fault f{FaultKind::DropTag, std::move(command), 0, {}, times};
    f.tag = std::move(tag);
    addFault(std::move(f));
}

void FleetServer::delayAnswer(std::string command, std::chrono::milliseconds delay, int times)
{
    addFault({FaultKind::Delay, std::move(command), 0, delay, times});
}

void FleetServer::stallAnswer(std::string command, int times)
{
    addFault({FaultKind::Stall, std::move(command), 0, {}, times});
}

// Raising a generation number, rather than setting a flag, frees the requests waiting now and
// nothing else: a later stall notes the new number and waits for the next release.
void FleetServer::releaseStalled()
{
    {
        std::lock_guard lock(m_faultMutex);
        ++m_releaseGeneration;
    }
    m_faultCv.notify_all();
}

int FleetServer::stalledNow() const
{
    std::lock_guard lock(m_faultMutex);
    return m_stalled;
}

void FleetServer::truncateBody(std::string command, int times)
{
    addFault({FaultKind::TruncateBody, std::move(command), 0, {}, times});
}

void FleetServer::corruptBody(std::string command, int times)
{
    addFault({FaultKind::CorruptBody, std::move(command), 0, {}, times});
}

void FleetServer::dropConnection(std::string command, int times)
{
    addFault({FaultKind::DropConnection, std::move(command), 0, {}, times});
}

void FleetServer::dropMidAnswer(std::string command, int times)
{
    addFault({FaultKind::DropMidAnswer, std::move(command), 0, {}, times});
}

// Empties the queue alone. A request already delayed or stalled has its own copy of the fault and
// goes on waiting; releaseStalled() frees the stalled ones.
void FleetServer::clearFaults()
{
    std::lock_guard lock(m_faultMutex);
    m_faults.clear();
}

// Takes the oldest fault that fits the command, so the order of adding decides between several.
std::optional<Fault> FleetServer::takeFault(std::string_view command)
{
    std::lock_guard lock(m_faultMutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!it->command.empty() && it->command != command)
            continue;
        // a lost session makes sense only where a session is checked
        if (it->kind == FaultKind::SessionLost && command == "Logowanie")
            continue;
        // A skipped request goes through unharmed even if a later fault would fit it. With skip 2
        // the third matching request is the first one hit.
        if (it->skip > 0) {
            --it->skip;
            return std::nullopt;
        }
        // Copied first, because the erase below destroys the entry. With times 2 it serves two
        // requests and goes at the second.
        Fault f = *it;
        if (it->times > 0 && --it->times == 0)
            m_faults.erase(it);
        return f;
    }
    return std::nullopt;
}

// True when the whole delay has passed, false when the server began to stop; a delay that starts
// during a stop returns at once.
bool FleetServer::waitOrStop(std::chrono::milliseconds delay)
{
    std::unique_lock lock(m_faultMutex);
    return !m_faultCv.wait_for(lock, delay, [&] { return m_stopping.load(); });
}

// Tries up to 100 random starts for a run of neighbouring free ports. The ports are free again on
// return, not reserved, so the start() that uses them must still check its bind.
std::optional<std::uint16_t> FleetServer::findFreePortRange(int count)
{
    std::mt19937 rng(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Starts at 20000 to 59999, which leaves room below 65536 for a count of up to 5537.
        const auto base = static_cast<std::uint16_t>(20000 + rng() % 40000);
        bool ok = true;
        std::vector<int> fds;
        for (int i = 0; i < count && ok; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in sa{};
            sa.sin_family = AF_INET;
            sa.sin_port = htons(static_cast<std::uint16_t>(base + i));
            sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The sockets stay open until the whole run is tested and are then closed on success
            // and failure alike.
            ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof sa) == 0;
            if (fd >= 0)
                fds.push_back(fd);
        }
        for (int fd : fds)
            close(fd);
        if (ok)
            return base;
    }
    return std::nullopt;
}

void FleetServer::serve(const httplib::Request &req, httplib::Response &res)
{
    const std::string_view body = req.body;
    const auto cmdTag = tagValue(body, "ROZKAZ");
    // Without the tag the command is empty, and just the faults meant for every command can match.
    const std::string command = cmdTag ? std::string(*cmdTag) : std::string{};
    // Taken before the backend sees the request, since some faults must keep it from being carried
    // out.
    std::optional<Fault> fault = takeFault(command);
    Backend::Exchange ex;
    std::string note = fault ? "przełącznik: " + faultName(fault->kind) : std::string{};
    // Shared by the ordinary way out and the faults that send a status. It holds ex by reference,
    // so what the backend fills in later reaches the log, and a fault's note takes the place of
    // the answer's own.
    auto reply = [&](const Answer &a, int statusSent) {
        res.status = statusSent;
        // Judged by the first byte: an empty body or one starting with a line break or a tag is
        // text, anything else goes out as binary.
        const bool text = a.body.empty() || a.body[0] == '\r' || a.body[0] == '<';
        res.set_content(a.body,
                        text ? "text/html; charset=windows-1250" : "application/octet-stream");
        m_backend->logExchange(ex, a, statusSent, note.empty() ? a.note : note);
    };
    if (fault) {
        switch (fault->kind) {
        case FaultKind::Status: {
            // The backend is not called for this fault, so the fields of the log line are filled
            // here, the command turned from windows-1250 into UTF-8.
            ex.command = fromCp1250(command);
            ex.tags = Backend::tagsOf(body);
            Answer a;
            reply(a, fault->status);
            return;
        }
        case FaultKind::SessionLost: {
            ex.command = fromCp1250(command);
            ex.tags = Backend::tagsOf(body);
            if (auto s = tagValue(body, "IDSESJI")) {
                ex.session = std::string(*s);
                // The session is really dropped, so repeating the request with the same id does
                // not help and the client has to log in again.
                m_backend->forgetSession(*s);
            }
            Answer a;
            reply(a, status::SessionUnknown);
            return;
        }
        case FaultKind::Delay:
            // A delay cut short by stop() becomes a dropped connection; after a full one the
            // request is handled as usual.
            if (!waitOrStop(fault->delay))
                fault->kind = FaultKind::DropConnection;
            break;
        case FaultKind::Stall: {
            std::unique_lock lock(m_faultMutex);
            // Read under the same lock the wait gives up, so a release cannot slip in between the
            // reading and the waiting.
            const std::uint64_t gen = m_releaseGeneration;
            ++m_stalled;
            // bounded, so that a forgotten switch cannot hold a thread for ever
            m_faultCv.wait_for(lock, std::chrono::minutes(10),
                               [&] { return m_stopping.load() || m_releaseGeneration != gen; });
            // The wait has taken the mutex again, so the count that stalledNow() reads stays
            // right.
            --m_stalled;
            if (m_stopping)
                fault->kind = FaultKind::DropConnection;
            break;
        }
        default:
            break;
        }
        // Reached by a drop that was asked for and by a delay or stall that stop() broke off; in
        // all three the backend never carries out the request.
        if (fault->kind == FaultKind::DropConnection) {
            ex.command = fromCp1250(command);
            ex.tags = Backend::tagsOf(body);
            // logged before the socket goes, so that whoever sees the drop also sees its line
            m_backend->logExchange(ex, Answer{}, 0, note);
            dropClient(req.local_port, req.remote_port);
            // Gives httplib a finished response; the client's connection is already shut down by
            // now.
            res.status = 500;
            return;
        }
    }
    // From here on the command has been carried out, and the remaining faults spoil the answer
    // alone. A client that repeats the request makes the backend handle it a second time.
    Answer a = m_backend->handle(body, &ex);
    // Cut before the response is built, so the announced length fits the half and the HTTP message
    // stays well formed, unlike DropMidAnswer below.
    if (fault && fault->kind == FaultKind::TruncateBody)
        a.body.resize(a.body.size() / 2);
    if (fault && fault->kind == FaultKind::DropTag) {
        const std::string open = "<" + fault->tag + ">";
        const std::string close = "</" + fault->tag + ">";
        const std::size_t from = a.body.find(open);
        // Takes the first occurrence; without an opening or a closing tag the body stays as it is.
        const std::size_t to = from == std::string::npos ? from : a.body.find(close, from);
        if (to != std::string::npos) {
            std::size_t end = to + close.size();
            // The line break goes with the tag, so no blank line is left: dropping A from
            // "<A>1</A>\r\n<B>" leaves "<B>". At the very end of the body the comparison simply
            // finds nothing.
            if (a.body.compare(end, 2, "\r\n") == 0)
                end += 2;
            a.body.erase(from, end - from);
        }
    }
    if (fault && fault->kind == FaultKind::CorruptBody) {
        // Makes sure the two bytes set next exist, also for an empty answer.
        if (a.body.size() < 2)
            a.body = "XX";
        a.body[0] = 'X';
        a.body[1] = 'X';
        // Spoils bytes 2, 9, 16 and so on; the XOR with a non-zero value changes each of them
        // while the length stays. The leading X also makes reply() send the body as binary.
        for (std::size_t i = 2; i < a.body.size(); i += 7)
            a.body[i] = static_cast<char>(a.body[i] ^ 0x5A);
    }
    if (fault && fault->kind == FaultKind::DropMidAnswer) {
        // the head promises the whole body; the provider stops halfway, and httplib closes the
        // connection when a provider gives up
        res.status = a.status;
        // The provider runs after serve() has returned and httplib stores it as a copyable
        // function, so the body is held by a shared pointer.
        auto whole = std::make_shared<std::string>(std::move(a.body));
        const std::size_t half = whole->size() / 2;
        res.set_content_provider(
                whole->size(), "application/octet-stream",
                [whole, half](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                    if (offset >= half)
                        return false;
                    // Never goes past the half: of a 1001-byte body 500 bytes are sent, and the
                    // next call, with offset 500, gives up.
                    return sink.write(whole->data() + offset, std::min(length, half - offset));
                });
        // The body has moved into the provider, so the log line carries the status without it.
        Answer logged;
        logged.status = a.status;
        m_backend->logExchange(ex, logged, a.status, note);
        return;
    }
    // The way out for requests without a fault, for waits that ended normally and for bodies
    // damaged above.
    reply(a, a.status);
}

} // namespace fleetsim
