#pragma once
// Who is in a truck's two card slots, and doing what, as the driver-activity timeline
// (FleetModel::activityTimeline) has it: slot 1 holds the day's driver while his card is in
// (from the day's first ignition to its last switching off; the relief driver on a truck he
// relieves), slot 2 its co-driver on a crew truck, available beside him. The ground truth of the
// current states' IDD, of the drivers the working-time states list and of the card a remote
// download fetches.

#include "fleetsim/Simulation.h"

namespace fleetsim {

// The driver whose card is in the slot (0 slot 1, 1 slot 2) at the moment (local date-time);
// nullptr when the slot is empty, the vehicle is not a truck or has no such driver.
const DriverSpec *driverInSlot(const FleetModel &fleet, int vehicleIndex, int slot, double when);

// The activity of the slot's driver at the moment and since when it lasts (0 rest, 1 available,
// 2 work, 3 driving; rest while his card is out). Slot 1 is FleetModel::driverActivityAt.
DriverActivity slotActivityAt(const FleetModel &fleet, int vehicleIndex, int slot, double when);

// The seconds of the slot's driver's activities over a period, rest for the time without his
// card. Slot 1 is FleetModel::driverActivitySeconds.
ActivitySeconds slotActivitySeconds(const FleetModel &fleet, int vehicleIndex, int slot,
                                    double from, double to);

} // namespace fleetsim
