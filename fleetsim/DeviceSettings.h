#pragma once
// The device settings the vehicle editor saves (ZapiszUstawieniaPojazdu) as the vehicle list
// answers them, and the SN lists its group saves send.
#include "fleetsim/Backend.h"
#include "fleetsim/ServerState.h"
#include "fleetsim/Simulation.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fleetsim {

// The vehicles the SN parameter names, one serial number or several joined by ","; each must be
// one the account sees, and at least one must be named (status 207 otherwise).
std::vector<const VehicleSpec *> visibleVehicles(CommandContext &ctx, std::string_view tag);

// The vehicle's limits as the vehicle list gives them: the simulation's own, with the speed limit
// (MAXV) and the idle, low and high engine speeds (RPMJAL, RPML, RPMH) replaced by those saved for
// the vehicle. The simulated driving keeps the vehicle's own limits.
VehicleLimits limitsAsSaved(ServerState &state, const VehicleSpec &v);

// Word 21 of the vehicle list: the KS21 saved for the vehicle (the fuel counter scale in bytes
// 1..3), else the given word.
std::int32_t word21AsSaved(ServerState &state, const VehicleSpec &v, std::int32_t word);

} // namespace fleetsim
