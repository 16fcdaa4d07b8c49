/*
 * Packs driving-style data into fixed-size binary records: one with a vehicle's limits, then one
 * for each ride that starts in the asked period. All have the vehicle id at offset 0 and the
 * record kind at offset 4.
 */
#include "fleetsim/StyleRecords.h"

#include "fleetsim/Bytes.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

std::string styleRideRecord(std::int32_t vehicleId, const RideTruth &r)
{
    RecordWriter w(kStyleRecordSize);
    w.le32(0, vehicleId).le32(4, kStyleRideKind).f64(8, r.start).f64(16, r.end);
    // Metres become whole kilometres, halves rounded up: 12499 gives 12 and 12500 gives 13.
    w.le32(56, std::llround(double(r.distanceM) / 1000.0));
    w.le32(60, r.maxSpeedKmh).le32(64, r.maxRpm);
    // alarm, high, optimal, low, idle: classes 5 down to 1
    for (std::size_t k = 5, at = 72; k >= 1; --k, at += 8)
        w.f64(at, double(r.rpmClassSeconds[k]));
    // The loop ends with class 1 at offset 104, so this eight-byte value follows directly; index 0
    // of the classes is not written.
    w.f64(112, double(r.rpmDataSeconds));
    w.le32(120, r.speedings).le32(124, r.brakeUses);
    w.le32(128, r.aggressiveBrakings).le32(132, r.normalBrakings);
    w.le32(136, r.aggressiveAccelerations).le32(140, r.normalAccelerations);
    w.le32(144, r.absActivations);
    return w.bytes();
}

// Offsets from 120 on mean something else than in a ride record: 120 holds the speed limit here
// but the number of speedings there, so the kind must be read first.
std::string styleParametersRecord(std::int32_t vehicleId, const VehicleLimits &lim)
{
    RecordWriter w(kStyleRecordSize);
    w.le32(0, vehicleId).le32(4, kStyleParametersKind).le32(120, lim.maxKmh);
    w.le32(124, lim.maxRpm).le32(128, lim.idleRpm).le32(132, lim.lowRpm).le32(136, lim.highRpm);
    return w.bytes();
}

// Adds to count without resetting it, so one counter can run over several vehicles. A vehicle
// without rides still yields its parameters record.
std::string styleRecordsOfVehicle(const FleetModel &fleet, const VehicleSpec &v, double from,
                                  double to, std::size_t &count)
{
    std::string out = styleParametersRecord(v.id, FleetModel::limits(v));
    ++count;
    for (int d = std::max(dayNumber(from), FleetModel::kStartDay); d <= dayNumber(to); ++d) {
        const auto day = fleet.day(v.index, d);
        if (!day)
            continue;
        for (const RideTruth &r : day->truth.rides)
            if (r.start >= from && r.start <= to) {
                out += styleRideRecord(v.id, r);
                ++count;
            }
    }
    return out;
}

} // namespace fleetsim
