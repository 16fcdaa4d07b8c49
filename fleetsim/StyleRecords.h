// The 160-byte driving-style records of RAWOdczytajStyleJazdyPoj: one per ride (RideTruth) and one
// parameters record (kind 200) per vehicle with its speed limit and engine-speed thresholds.
#pragma once

#include "fleetsim/Simulation.h"

#include <cstddef>
#include <string>

namespace fleetsim {

inline constexpr std::size_t kStyleRecordSize = 160;
inline constexpr std::int32_t kStyleRideKind = 1, kStyleParametersKind = 200;

// A ride's record; the class times are seconds.
std::string styleRideRecord(std::int32_t vehicleId, const RideTruth &r);
std::string styleParametersRecord(std::int32_t vehicleId, const VehicleLimits &lim);
// A vehicle's parameters record, then the records of the rides begun in [from, to] in time order.
std::string styleRecordsOfVehicle(const FleetModel &fleet, const VehicleSpec &v, double from,
                                  double to, std::size_t &count);

} // namespace fleetsim
