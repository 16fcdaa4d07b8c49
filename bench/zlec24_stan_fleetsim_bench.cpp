// The emulator's state of 1,000 daily orders (100 vehicles x 10 days, each order through server
// areas around the day's simulated customer stops, today's still under way) against generating
// those vehicle-days' events, in the same run. Only the state request is measured: it simulates
// the days itself, on a fleet none of whose days were made yet.
#include "CpuRatio.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Roads.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Each iteration prepares a new backend with server areas and orders, then times one state request
// for the whole period. The baseline then generates the events of the same vehicles and days on a
// separate fleet model. The stops used for the areas come from a third model, so preparing the
// orders leaves the backend's own days unmade. All three must share the seed and the vehicle
// count, or the areas would not lie around the stops that the backend simulates.
constexpr int kVehicles = 100, kDays = 10;
// Mid-afternoon of the tenth day: the period runs from 1 to 10 March, and the last day is only
// partly over.
const double kNow = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);

std::string request(const std::string &session, const std::string &command,
                    const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
}

fleetsim::Options options()
{
    fleetsim::Options o;
    o.vehicles = kVehicles;
    // The same 7 is written out in prepared() and in the baseline; change all of them together.
    o.seed = 7;
    o.sessionSeed = 42;
    // A fixed clock keeps the backend's idea of today equal to the period computed from kNow, on
    // whatever date the benchmark runs.
    o.clock = [] {
        return kNow;
    };
    return o;
}

// A backend with the areas and the orders in place, none of its days simulated.
std::unique_ptr<fleetsim::Backend> prepared(std::string &session, int &orders)
{
    auto b = std::make_unique<fleetsim::Backend>(options());
    b->init();
    const fleetsim::Answer in = b->process(
            "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo"
            "</HASLO>\r\n <UNIK>-12345</UNIK>\r\n  <LSTZNEV>0</LSTZNEV>\r\n  <VR>v2.44</VR>");
    session = std::string(fleetsim::tagValue(in.body, "IDSESJI").value_or(""));
    const int last = fleetsim::dayNumber(kNow);
    std::string records;
    orders = 0;
    // Counts across all vehicles and days, so each area gets a name of its own; the orders refer
    // to areas by that name.
    int areaNumber = 0;
    // the stops from a fleet of its own with the same seed: the backend's fleet has made nothing
    const fleetsim::FleetModel plans(7, kVehicles);
    for (const fleetsim::VehicleSpec &v : plans.vehicles())
        for (int d = last - kDays + 1; d <= last; ++d) {
            const fleetsim::DayTruth t = plans.truth(v.index, d);
            std::string points;
            int i = 0;
            for (const fleetsim::StopTruth &s : t.stops) {
                // At most four customer stops go into an order, which also keeps the point number
                // below to a single digit after its zero.
                if (s.kind != fleetsim::StopKind::Customer || i >= 4)
                    continue;
                const std::string name = "K" + std::to_string(++areaNumber);
                // The area is a box around the stop. At 52 degrees north its edges lie about 290 m
                // east and west and 300 m north and south of it.
                b->process(request(
                        session, "SynchronizacjaObszaru2",
                        "\r\n<OBSZAR>\r\n\t<ID>1</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>" + name
                                + "</NZ>\r\n\t<X1>" + fleetsim::realText(s.lon - 0.0042, 6)
                                + "</X1>\r\n\t<Y1>" + fleetsim::realText(s.lat - 0.0027, 6)
                                + "</Y1>\r\n\t<X2>" + fleetsim::realText(s.lon + 0.0042, 6)
                                + "</X2>\r\n\t<Y2>" + fleetsim::realText(s.lat + 0.0027, 6)
                                + "</Y2>\r\n</OBSZAR>"));
                // i is raised here already, so the test i == 2 below is true for the second point,
                // the one numbered 01.
                const std::string ii = "0" + std::to_string(i++);
                points += "\r\n\t<S_PA" + ii + ">" + name + "</S_PA" + ii + ">\r\n\t<D_PB" + ii
                          + ">1899-12-30 10:00:00</D_PB" + ii + ">\r\n\t<I_PD" + ii + ">"
                          + (i == 2 ? "1" : "0") + "</I_PD" + ii + ">\r\n\t<I_PE" + ii + ">12</I_PE"
                          + ii + ">";
            }
            records += "\r\n<RK>\r\n\t<SN>" + std::to_string(v.sn) + "</SN>\r\n\t<DATA>"
                       + fleetsim::tableDate(d + 0.25)
                       + "</DATA>\r\n\t<XDATA></XDATA>\r\n\t<XID>0</XID>\r\n\t<XMODDATA>"
                         "2026-03-01 10:00:00</XMODDATA>\r\n\t<NAZWA>"
                       + std::to_string(++orders) + "/2026</NAZWA>" + points + "\r\n</RK>";
        }
    // The orders go in last and in a single request, after the areas that their points name.
    b->process(request(session, "EksportujNaSerwer", "\r\n<TYP>10</TYP>" + records));
    return b;
}

void BM_Zlec24Stan_StatesOf1000OrdersAgainstGeneratingTheirDays(benchmark::State &state)
{
    const int last = fleetsim::dayNumber(kNow);
    // the road network is built once per process, whoever asks first
    fleetsim::RoadNetwork::instance();
    std::size_t blocks = 0, events = 0;
    int orders = 0;
    double a = 0, z = 0;
    for (auto _ : state) {
        std::string session;
        // Built anew for each iteration, because the request below makes the days. This falls
        // outside t0 to t1, but the benchmark's own printed time includes it, so the counters are
        // the figures to read.
        const auto b = prepared(session, orders);
        const double t0 = velmo::bench::cpuSeconds();
        const fleetsim::Answer h = b->process(
                request(session, "Zlec24StanAkt",
                        "\r\n<DOD>" + fleetsim::protocolDate(last - kDays + 1) + "</DOD>\r\n<DDO>"
                                + fleetsim::protocolDate(kNow) + "</DDO>"));
        const double t1 = velmo::bench::cpuSeconds();
        blocks = 0;
        for (std::size_t at = h.body.find("<Z24>"); at != std::string::npos;
             at = h.body.find("<Z24>", at + 1))
            ++blocks;
        // Taken again after counting the blocks, so the search through the answer belongs to
        // neither side.
        const double t2 = velmo::bench::cpuSeconds();
        {
            // The inner block ends before t3, so the baseline includes both building and
            // destroying this model.
            const fleetsim::FleetModel fleet(7, kVehicles);
            events = 0;
            for (int vi = 0; vi < kVehicles; ++vi)
                for (int d = last - kDays + 1; d <= last; ++d)
                    events += fleet.day(vi, d)->events.size();
            benchmark::DoNotOptimize(events);
        }
        const double t3 = velmo::bench::cpuSeconds();
        a += t1 - t0;
        z += t3 - t2;
    }
    const double it = double(state.iterations());
    state.counters["ratio"] = z > 0 ? a / z : 0;
    state.counters["measured_ms"] = 1000 * a / it;
    state.counters["baseline_ms"] = 1000 * z / it;
    state.counters["orders"] = double(orders);
    state.counters["states"] = double(blocks);
    state.counters["events"] = double(events);
}
BENCHMARK(BM_Zlec24Stan_StatesOf1000OrdersAgainstGeneratingTheirDays)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);

} // namespace
