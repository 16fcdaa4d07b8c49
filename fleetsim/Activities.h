#pragma once
// The activities the drivers report on their terminals, and which of the drives they make
// business drives: a few minutes into every drive of a vehicle with a terminal the driver reports
// the drive's purpose, a customer (a business drive) or a private errand, at the vehicle's place,
// and the country the drive takes him to.

#include <cstdint>
#include <string>
#include <vector>

namespace fleetsim {

class AreaMarker;
class FleetModel;

inline constexpr char kBusinessActivity[] = "Wyjazd do klienta";  // UTF-8
inline constexpr char kPrivateActivity[] = "Sprawy prywatne";
inline constexpr char kBusinessKeyword[] = "KLIENT"; // what a client's keyword file holds
inline constexpr double kActivityDelayDays = 3.0 / 1440;

struct ActivityTruth
{
    double time = 0;
    std::int32_t driver = 0; // DriverSpec::id, also the driver's server id (XID) here
    std::string text;        // UTF-8
    double lat = 0, lon = 0;
    std::int32_t area = 0; // the first of the account's areas holding the place (IDOBS), 0 none
    bool business = false;
    double driveStart = 0, driveEnd = 0; // the drive it was reported in
    // The country the driver names (KR, a number of Countries.h): the one the drive ends in. On a
    // drive over a border that is the country entered, named ahead of the vehicle's events, which
    // show it only from the crossing on (`countryAhead`).
    std::uint8_t country = 0;
    bool countryAhead = false;
};

// The activities of the vehicle's drives that start within [from, to] and before `now`, in time
// order. A business drive is reported as one (DriveTruth::business, isBusinessDrive).
// With the account's area marks each activity names the area its place lies in, as the events
// there are marked.
std::vector<ActivityTruth> driverActivities(const FleetModel &fleet, int vehicleIndex, double from,
                                            double to, double now,
                                            const AreaMarker *areas = nullptr);

} // namespace fleetsim
