// fleetsim: the fleet-server emulator that stands in for the provider's servers.
#include "fleetsim/FleetServer.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

void usage(FILE *to)
{
    std::fprintf(to,
                 "usage: fleetsim --port N [--data DIR] [--seed S] [--vehicles K]\n"
                 "\n"
                 "The fleet-server emulator: answers the fleet protocol on 127.0.0.1:N.\n"
                 "  --port N       loopback port to listen on (required; 0 picks a free one)\n"
                 "  --data DIR     folder where uploaded data is kept between runs\n"
                 "  --seed S       seed of the simulated demo fleet (default 1)\n"
                 "  --vehicles K   number of simulated vehicles (default 40)\n"
                 "  --help         this text\n");
}

bool readNumber(const char *text, long min, long max, long &out)
{
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < min || v > max)
        return false;
    out = v;
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    fleetsim::Options opt;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char *name) -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fleetsim: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--port") {
            if (!readNumber(value("--port"), 0, 65535, n)) {
                std::fprintf(stderr, "fleetsim: bad port\n");
                return 2;
            }
            opt.port = static_cast<std::uint16_t>(n);
            havePort = true;
        } else if (a == "--data") {
            opt.dataDir = value("--data");
        } else if (a == "--seed") {
            if (!readNumber(value("--seed"), 0, 4294967295L, n)) {
                std::fprintf(stderr, "fleetsim: bad seed\n");
                return 2;
            }
            opt.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--vehicles") {
            if (!readNumber(value("--vehicles"), 1, 10000, n)) {
                std::fprintf(stderr, "fleetsim: --vehicles takes 1..10000\n");
                return 2;
            }
            opt.vehicles = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "fleetsim: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (!havePort) {
        usage(stderr);
        return 2;
    }
    fleetsim::FleetServer server(opt);
    if (!server.start()) {
        std::fprintf(stderr, "fleetsim: cannot listen on 127.0.0.1:%u\n", unsigned(opt.port));
        return 1;
    }
    std::printf("fleetsim: listening on 127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
