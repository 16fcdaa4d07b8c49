#pragma once
// The whole-vehicle daily sum (GetEVSumyDzienne3) of a day's events: the 1520-byte record
// without its length, [40-byte head][summary bytes 0..1143][summary bytes 6920..7255].

#include "fleetsim/EventRecord.h"

#include <string>
#include <vector>

namespace fleetsim {

struct VehicleSpec;

std::string wholeDaySum(const VehicleSpec &v, int day, const std::vector<EventRecord> &events);

} // namespace fleetsim
