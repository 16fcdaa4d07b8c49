#pragma once
// Each vehicle's thermometers as one model behind TermometryPojazdu (the names),
// TermometryPojazdy (for one vehicle "name;min;max") and ZakresyTermometrowPojazdu (the ranges,
// read and saved): the names of the sensors the vehicle has, and the ranges kept for its six
// places, by default the band its refrigerated body keeps around each set point.
#include "fleetsim/ServerState.h"
#include "fleetsim/Simulation.h"

#include <array>
#include <cstdint>
#include <string>

namespace fleetsim {

struct ThermometerModel
{
    std::array<std::string, 6> names;      // UTF-8, empty for a place without a sensor
    std::array<std::int32_t, 12> ranges{}; // T1MIN, T1MAX .. T6MIN, T6MAX
};

// The band a closed body keeps around its set point: the readings the simulation gives while the
// door is shut never leave it.
inline constexpr int kThermometerSetPointBand = 1;

// The vehicle's model: the names from its fitted sensors, the ranges saved for it or, before any
// save, set point ∓ the band for a fitted sensor and 0 for the other places.
ThermometerModel thermometerModel(ServerState &state, const VehicleSpec &v);

} // namespace fleetsim
