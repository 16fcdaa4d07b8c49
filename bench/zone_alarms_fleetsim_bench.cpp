// The emulator's zone alarm history of 100 vehicles over 98 days with 5 rules each (areas around
// the vehicles' own stops, a mandatory zone, a stay limit, a refuel and a GPRS-loss zone),
// against generating those vehicle-days' events, in the same run.
#include "CpuRatio.h"
#include "fleetsim/Backend.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kVehicles = 100, kDays = 98;
// A fixed moment in place of the system clock keeps the period, and with it the work, the same in
// every run.
const double kNow = fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);

// Wraps a command for the emulator: session, command name, then `lines` exactly as given, so the
// caller's text has to bring its own leading line break and tags.
std::string request(const std::string &session, const std::string &command,
                    const std::string &lines)
{
    return "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>" + lines;
}

// One zone rule as an RK record. Only the vehicle, the area id (I_IDO), I_B1 and I_TP differ
// between the rules; the dates, the name and the other fields are the same for all.
std::string zone(std::int32_t sn, std::int32_t ido, std::int32_t b1, std::int32_t tp)
{
    return "\r\n<RK>\r\n\t<SN>" + std::to_string(sn)
           + "</SN>\r\n\t<DATA>2026-03-01 08:00:00</DATA>\r\n\t<XDATA></XDATA>\r\n\t<XID>0</XID>"
             "\r\n\t<XMODDATA>2026-03-09 10:00:00</XMODDATA>\r\n\t<NAZWA>z</NAZWA>\r\n\t<I_IDO>"
           + std::to_string(ido) + "</I_IDO>\r\n\t<I_TPP>0</I_TPP>\r\n\t<I_B1>" + std::to_string(b1)
           + "</I_B1>\r\n\t<I_TP>" + std::to_string(tp)
           + "</I_TP>\r\n\t<I_DTG>127</I_DTG>\r\n\t<S_OP0>Strefa</S_OP0>\r\n</RK>";
}

void BM_ZoneAlarms_HistoryAgainstGeneratingTheEvents(benchmark::State &state)
{
    // The day of kNow is only partly over at 15:30, so the stops below are taken from the day
    // before, last - 1.
    const int last = fleetsim::dayNumber(kNow);
    std::size_t blocks = 0, events = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The backend is built inside the measured part, so its start, the login and the
                // upload of the zones count along with the history request.
                fleetsim::Options o;
                o.vehicles = kVehicles;
                // The same seed and vehicle count go to the FleetModel on the other side of the
                // ratio; change them together, or the two sides no longer work on the same fleet.
                o.seed = 7;
                o.sessionSeed = 42;
                o.clock = [] { return kNow; };
                fleetsim::Backend b(o);
                b.init();
                const fleetsim::Answer in = b.process(
                        "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>demo</LOGIN>\r\n\t<HASLO>demo"
                        "</HASLO>\r\n <UNIK>-12345</UNIK>\r\n  <LSTZNEV>0</LSTZNEV>\r\n  <VR>v2.44</VR>");
                const std::string s(fleetsim::tagValue(in.body, "IDSESJI").value_or(""));
                std::string zones;
                for (const fleetsim::VehicleSpec &v : b.fleet().vehicles()) {
                    // The vehicle's first stop of that day is the centre of its area; a vehicle
                    // without stops gets the fixed point 19, 52.
                    const auto stops = b.fleet().truth(v.index, last - 1).stops;
                    const double lon = stops.empty() ? 19 : stops.front().lon;
                    const double lat = stops.empty() ? 52 : stops.front().lat;
                    // The box reaches 0.003 degrees to each side and 0.002 up and down: around 19,
                    // 52 it runs from 18.997 to 19.003 and from 51.998 to 52.002.
                    const fleetsim::Answer a = b.process(request(
                            s, "SynchronizacjaObszaru2",
                            "\r\n<OBSZAR>\r\n\t<ID>1</ID>\r\n\t<IDSRV>0</IDSRV>\r\n\t<NZ>a</NZ>\r\n\t<X1>"
                                    + fleetsim::realText(lon - 0.003, 6) + "</X1>\r\n\t<Y1>"
                                    + fleetsim::realText(lat - 0.002, 6) + "</Y1>\r\n\t<X2>"
                                    + fleetsim::realText(lon + 0.003, 6) + "</X2>\r\n\t<Y2>"
                                    + fleetsim::realText(lat + 0.002, 6) + "</Y2>\r\n</OBSZAR>"));
                    // The answer's IDSRV is the id the rules must refer to, so each area is sent
                    // before its rules are written; a missing or unreadable id becomes 0.
                    const auto area = fleetsim::parseInt32(
                                              fleetsim::tagValue(a.body, "IDSRV").value_or("0"))
                                              .value_or(0);
                    // The first three rules share the new area, the last two carry fixed negative
                    // ids instead. With 100 vehicles this makes 500 records, exported in one
                    // request after the loop.
                    zones += zone(v.sn, area, 0, 0) + zone(v.sn, area, 1, 0)
                             + zone(v.sn, area, 4, 30) + zone(v.sn, -100126, 0, 20)
                             + zone(v.sn, -100124, 0, 5);
                }
                b.process(request(s, "EksportujNaSerwer", "\r\n<TYP>2</TYP>" + zones));
                // The period starts at last - 97, so with today it spans 98 days.
                const fleetsim::Answer h = b.process(request(
                        s, "PrzeslijHistoryczneAlarmyStref",
                        "\r\n<OKRESOD>" + fleetsim::protocolDate(last - kDays + 1)
                                + "</OKRESOD>\r\n<OKRESDO>" + fleetsim::protocolDate(kNow)
                                + "</OKRESDO>"));
                // Both counters are set outside the lambdas and cleared in them, so they report
                // one run and not a sum.
                blocks = 0;
                // Counts the opening tags; searching on from at + 1 keeps the same tag from being
                // found twice.
                for (std::size_t at = h.body.find("<HALS>"); at != std::string::npos;
                     at = h.body.find("<HALS>", at + 1))
                    ++blocks;
            },
            [&] {
                const fleetsim::FleetModel fleet(7, kVehicles);
                events = 0;
                for (int vi = 0; vi < kVehicles; ++vi)
                    for (int d = last - kDays; d <= last; ++d)
                        events += fleet.day(vi, d)->events.size();
                benchmark::DoNotOptimize(events);
            });
    state.counters["alarms"] = double(blocks);
    state.counters["events"] = double(events);
}
BENCHMARK(BM_ZoneAlarms_HistoryAgainstGeneratingTheEvents)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
