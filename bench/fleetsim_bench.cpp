// The emulator under load: the event stream of 20 vehicles x 7 days and the current events of
// 10,000 vehicles over loopback HTTP, and the cost of simulating a vehicle-day against encoding the
// same records from a prepared array (measured side by side in one run).
#include "CpuRatio.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <httplib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

const double kNow = fleetsim::dateTimeFrom(2026, 3, 13, 18, 0, 0); // a Friday evening

struct Served
{
    std::unique_ptr<fleetsim::FleetServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string session;

    explicit Served(int vehicles)
    {
        fleetsim::Options o;
        o.vehicles = vehicles;
        o.clock = [] {
            return kNow;
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
        client->set_keep_alive(true);
        client->set_read_timeout(120, 0);
        auto r = client->Post(
                "/",
                "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo</HASLO>",
                "text/html");
        session = r ? std::string(fleetsim::tagValue(r->body, "IDSESJI").value_or("")) : "";
    }
    std::string post(const std::string &command, const std::string &params, int &status)
    {
        auto r = client->Post("/",
                              "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command
                                      + "</ROZKAZ>" + params,
                              "text/html");
        status = r ? r->status : -1;
        return r ? r->body : std::string{};
    }
};

std::string twentySerials()
{
    std::string s;
    for (int i = 1; i <= 20; ++i)
        s.append(i > 1 ? "," : "").append(std::to_string(100000 + i));
    return s;
}

void BM_FleetsimEventStream20x7(benchmark::State &state)
{
    Served srv(40);
    const std::string params
            = "\r\n<SNPOJAZD>" + twentySerials()
              + "</SNPOJAZD>\r\n<TRYB>0</TRYB>"
                "\r\n<OKRESOD>260307000000</OKRESOD>\r\n<OKRESDO>260313000000</OKRESDO>";
    std::size_t compressed = 0, inflated = 0;
    for (auto _ : state) {
        int status = 0;
        const std::string body = srv.post("PrzeslijEventy2", params, status);
        if (status != 200) {
            state.SkipWithError("PrzeslijEventy2 failed");
            break;
        }
        compressed += body.size();
        state.PauseTiming();
        inflated += fleetsim::inflateBytes(body).value_or("").size();
        state.ResumeTiming();
    }
    state.counters["requests/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["MB/s sent"] = benchmark::Counter(static_cast<double>(compressed) / 1e6,
                                                     benchmark::Counter::kIsRate);
    state.counters["MB/s records"]
            = benchmark::Counter(static_cast<double>(inflated) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FleetsimEventStream20x7)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_FleetsimCurrentEvents10k(benchmark::State &state)
{
    Served srv(10000);
    const std::string params
            = "\r\n<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>"
              "\r\n<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>\r\n<POMIARY07></POMIARY07>";
    int status = 0;
    // the first poll builds the day plans and the odometer anchors of every vehicle
    const auto t0 = std::chrono::steady_clock::now();
    srv.post("PrzeslijAktualneZdarzenia", params, status);
    const double firstPoll
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string body = srv.post("PrzeslijAktualneZdarzenia", params, status);
        if (status != 200) {
            state.SkipWithError("PrzeslijAktualneZdarzenia failed");
            break;
        }
        bytes += body.size();
    }
    state.counters["requests/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["MB/s"]
            = benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
    state.counters["first poll ms"] = firstPoll;
}
BENCHMARK(BM_FleetsimCurrentEvents10k)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// Simulating a vehicle-day (never cached: each one is new) against encoding its records from the
// prepared array, and against encoding plus deflating them as an answer does.
void BM_FleetsimGenerateVsEncode(benchmark::State &state)
{
    fleetsim::FleetModel model(1, 40);
    const int firstDay = fleetsim::dayNumber(kNow) - 300;
    // the odometer anchors are made once per vehicle; keep that out of the per-day figure
    for (int v = 0; v < 40; ++v)
        model.odometerAtDayStart(v, firstDay + 300);
    // the thread's own CPU time: the machine is shared, and preemption must not land on one
    // side of the ratio only
    using velmo::bench::cpuSeconds;
    double gen = 0, enc = 0, def = 0;
    std::size_t records = 0;
    int v = 0, d = firstDay;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        auto day = model.day(v, d);
        const double t1 = cpuSeconds();
        std::string stream = fleetsim::encodeEventStream(day->events);
        benchmark::DoNotOptimize(stream.data());
        const double t2 = cpuSeconds();
        std::string packed = fleetsim::deflateBytes(stream, 1); // as the answer is packed
        benchmark::DoNotOptimize(packed.data());
        const double t3 = cpuSeconds();
        gen += t1 - t0;
        enc += t2 - t1;
        def += t3 - t1;
        records += day->events.size();
        if (++v == 40) {
            v = 0;
            ++d;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["records/day"] = static_cast<double>(records) / n;
    state.counters["generate us"] = gen / n * 1e6;
    state.counters["encode us"] = enc / n * 1e6;
    state.counters["encode+deflate us"] = def / n * 1e6;
    state.counters["generate/encode"] = enc > 0 ? gen / enc : 0;
    state.counters["generate/(encode+deflate)"] = def > 0 ? gen / def : 0;
}
BENCHMARK(BM_FleetsimGenerateVsEncode)->Iterations(4000);

} // namespace
