/*
 * Builds a vehicle's thermometer model in two steps: names and default ranges from its
 * specification, then any saved ranges, looked up by its sn in the shared state.
 */
#include "fleetsim/Thermometers.h"

namespace fleetsim {

ThermometerModel thermometerModel(ServerState &state, const VehicleSpec &v)
{
    ThermometerModel m;
    if (v.temperature1)
        m.names[0] = "Chłodnia";
    if (v.temperature2)
        m.names[1] = "Kabina";
    const int setPoints[2] = {v.setpoint1, v.setpoint2};
    for (std::size_t n = 0; n < 2; ++n)
        if (!m.names[n].empty()) {
            m.ranges[n * 2] = setPoints[n] - kThermometerSetPointBand;
            m.ranges[n * 2 + 1] = setPoints[n] + kThermometerSetPointBand;
        }
    // Saved ranges replace all twelve values at once, so the default 3 and 5 around a set point of
    // 4 hold only until a save.
    state.shared([&](SharedState &s) {
        const auto it = s.vehicles.find(v.sn);
        if (it != s.vehicles.end() && it->second.thermometerRanges)
            m.ranges = *it->second.thermometerRanges;
        return 0;
    });
    return m;
}

} // namespace fleetsim
