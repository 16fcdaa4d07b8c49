#pragma once
// What the order-sending end-to-end tests share: the terminal vehicle's simulated day they place
// an order's stages on.

#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"
#include "fleetsim/Towns.h"

#include <optional>
#include <vector>

namespace velmo::test {

struct DzienTerminala
{
    const fleetsim::VehicleSpec *pojazd = nullptr;
    std::vector<fleetsim::StopTruth> postoje; // the day's first three stops
    double przedJazda = 0;                    // an hour before the day's first drive
};

// A terminal vehicle's working day of the last week with three stops well apart from each other
// and from where the day begins.
inline std::optional<DzienTerminala> dzienTerminala(const fleetsim::FleetModel &fleet)
{
    const int dzis = fleetsim::dayNumber(fleetsim::localNow());
    const auto daleko = [](double la1, double lo1, double la2, double lo2) {
        return fleetsim::greatCircleKm(la1, lo1, la2, lo2) > 5;
    };
    for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
        for (int d = dzis - 8; d < dzis && v.terminal; ++d) {
            const auto dzien = fleet.day(v.index, d);
            const fleetsim::DayTruth &t = dzien->truth;
            if (t.stops.size() < 3 || t.drives.empty() || dzien->events.empty())
                continue;
            const fleetsim::EventRecord &start = dzien->events.front();
            bool ok = daleko(start.Szerokosc, start.Dlugosc, t.stops[0].lat, t.stops[0].lon);
            for (int i = 1; i < 3; ++i)
                ok = ok
                     && daleko(t.stops[i - 1].lat, t.stops[i - 1].lon, t.stops[i].lat,
                               t.stops[i].lon);
            if (ok)
                return DzienTerminala{&v,
                                      {t.stops.begin(), t.stops.begin() + 3},
                                      t.drives.front().start - 1.0 / 24};
        }
    }
    return std::nullopt;
}

} // namespace velmo::test
