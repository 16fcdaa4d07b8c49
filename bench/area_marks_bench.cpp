// The emulator's marking of a vehicle-month of events against an account of 5,000 areas
// (polygons of 24 corners, some around the vehicle's own stops) and 50 corridors, against a plain
// scan of the areas' bounding rectangles for every event, in the same run.
#include "CpuRatio.h"
#include "fleetsim/AreaMarks.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Tables.h"
#include "fleetsim/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Times AreaMarker::mark on simulated events against a rectangle test of each event with each
// area's box. The constructor works in a fixed order: the events come first because some areas
// take their centre from them, then areas and corridors are written as tagged text lines into the
// tables, then the marker is built from those tables and the boxes are copied out of the marker.
// fixture() makes the one shared instance and hands it out const, so both timed sides read the
// same input.
struct Fixture
{
    std::vector<fleetsim::EventRecord> events;
    fleetsim::AreaMarker marker;
    std::vector<std::array<double, 4>> boxes; // minLon, minLat, maxLon, maxLat

    Fixture()
    {
        const fleetsim::FleetModel fleet(1, 1);
        const int first = fleetsim::dayNumber(fleetsim::dateTimeFrom(2026, 2, 1));
        // Thirty day numbers in a row from 1 February 2026, a month of 28 days, so the last two
        // days simulated are 1 and 2 March.
        for (int d = first; d < first + 30; ++d) {
            const auto day = fleet.day(0, d);
            events.insert(events.end(), day->events.begin(), day->events.end());
        }
        std::mt19937 rnd(44);
        std::uniform_real_distribution<double> u(0, 1);
        fleetsim::AccountTables t;
        for (int id = 1; id <= 5000; ++id) {
            // every tenth area around a place the vehicle stood or drove, the rest anywhere
            double lon = 14.5 + 9 * u(rnd), lat = 49.5 + 5 * u(rnd);
            if (id % 10 == 0) {
                // u stays below 1, so the truncated index falls inside the list; the list must not
                // be empty here.
                const fleetsim::EventRecord &e
                        = events[std::size_t(u(rnd) * double(events.size()))];
                lon = e.Dlugosc;
                lat = e.Szerokosc;
            }
            const double r = 0.001 + 0.01 * u(rnd);
            std::vector<std::string> lines = {"<ID>" + std::to_string(id) + "</ID>"};
            for (int k = 0; k < 24; ++k) {
                // The angle grows by 15 degrees a corner while the radius varies between 0.6 r and
                // r, so the outline is uneven but does not cross itself.
                const double a = 6.283185307 * k / 24, rr = r * (0.6 + 0.4 * u(rnd));
                // Corners are whole millionths of a degree, 19.5 becoming 19500000. The factor 1.6
                // widens the longitude, as a degree of it spans only about 0.62 of a degree of
                // latitude at 52 degrees north.
                lines.push_back("<WW>"
                                + std::to_string(std::lround((lon + rr * std::cos(a) * 1.6) * 1e6))
                                + "," + std::to_string(std::lround((lat + rr * std::sin(a)) * 1e6))
                                + "</WW>");
            }
            t.areas[id] = lines;
        }
        for (int xid = 1; xid <= 50; ++xid) {
            fleetsim::StoredRecord c;
            c.xid = xid;
            c.lines = {"<XID>" + std::to_string(xid) + "</XID>", "<I_ML>300</I_ML>"};
            double lon = 14.5 + 9 * u(rnd), lat = 49.5 + 5 * u(rnd);
            for (int k = 0; k < 40; ++k) {
                char pos[16];
                std::snprintf(pos, sizeof pos, "%04d", k);
                c.lines.push_back("<I_O" + std::string(pos) + ">"
                                  + std::to_string(std::lround(lon * 1e6)) + "</I_O" + pos + ">");
                c.lines.push_back("<I_A" + std::string(pos) + ">"
                                  + std::to_string(std::lround(lat * 1e6)) + "</I_A" + pos + ">");
                // The corridor is a random walk: the next point lies at most 0.025 degrees of
                // longitude and 0.015 of latitude away.
                lon += (u(rnd) - 0.5) * 0.05;
                lat += (u(rnd) - 0.5) * 0.03;
            }
            t.kinds[12][xid] = c;
        }
        marker = fleetsim::AreaMarker::fromTables(t);
        for (const fleetsim::MarkArea &a : marker.areas())
            boxes.push_back({a.minLon, a.minLat, a.maxLon, a.maxLat});
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

void BM_AreaMarks_VehicleMonthAgainstBoxScan(benchmark::State &state)
{
    const Fixture &f = fixture();
    std::vector<fleetsim::EventRecord> work;
    long inside = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // The marking works on a fresh copy in each run, and the copying counts towards
                // its measured time.
                work = f.events;
                // Made anew so that no marks carry over from the run before.
                fleetsim::PositionMarks previous;
                f.marker.mark(work, previous);
                benchmark::DoNotOptimize(work.data());
            },
            [&] {
                for (const fleetsim::EventRecord &e : f.events)
                    for (const auto &b : f.boxes)
                        inside += e.Dlugosc >= b[0] && e.Dlugosc <= b[2] && e.Szerokosc >= b[1]
                                  && e.Szerokosc <= b[3];
                benchmark::DoNotOptimize(inside);
            });
    state.counters["events"] = double(f.events.size());
}
BENCHMARK(BM_AreaMarks_VehicleMonthAgainstBoxScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
