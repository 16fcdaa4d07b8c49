/*
 * Turns the drives of one vehicle into the reports its driver makes during them. The vehicle's
 * days are walked one by one, and each drive that qualifies gives one report, filled from three
 * places: the drive itself, the day's events and the fleet's driver lookup. Nothing is stored
 * between calls.
 */
#include "fleetsim/Activities.h"

#include "fleetsim/AreaMarks.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fleetsim {

std::vector<ActivityTruth> driverActivities(const FleetModel &fleet, int vi, double from,
                                            double to, double now, const AreaMarker *areas)
{
    std::vector<ActivityTruth> r;
    const VehicleSpec &v = fleet.vehicles()[static_cast<std::size_t>(vi)];
    if (v.drivers.empty())
        return r;
    // Days before the simulation's first day are cut off, and so are days after `now`.
    const int first = std::max(dayNumber(from), FleetModel::kStartDay);
    const int last = dayNumber(std::min(to, now));
    for (int d = first; d <= last; ++d) {
        const std::shared_ptr<const VehicleDay> day = fleet.day(vi, d);
        const std::vector<DriveTruth> &drives = day->truth.drives;
        for (std::size_t k = 0; k < drives.size(); ++k) {
            const DriveTruth &dr = drives[k];
            // A drive starting at 8:00 is reported at 8:03; one that ended at 8:02 gives no
            // report, and neither does one whose 8:03 is still ahead of `now`.
            const double t = dr.start + kActivityDelayDays;
            if (dr.start < from || dr.start > to || t > now || t > dr.end)
                continue;
            const DriverSpec *driver = fleet.driverAt(vi, t);
            ActivityTruth a;
            a.time = std::round(t * 86400) / 86400; // the protocol's whole seconds
            a.driver = driver ? driver->id : v.drivers.front().id;
            a.business = dr.business;
            a.text = a.business ? kBusinessActivity : kPrivateActivity;
            a.driveStart = dr.start;
            a.driveEnd = dr.end;
            // the place: the last event at or before the report
            const auto &ev = day->events;
            // The search uses the rounded time, so an event in the same second as the report still
            // counts as its place.
            const auto it = std::upper_bound(ev.begin(), ev.end(), a.time,
                                             [](double c, const EventRecord &e) { return c < e.Czas; });
            // the country the drive ends in: its stop-begin event (on the next day after a
            // drive through midnight)
            if (const std::optional<EventRecord> end = fleet.currentEvent(vi, dr.end))
                a.country = end->CKR;
            if (it != ev.begin()) {
                a.countryAhead = a.country != std::prev(it)->CKR;
                a.lat = std::prev(it)->Szerokosc;
                a.lon = std::prev(it)->Dlugosc;
                if (areas)
                    a.area = areas->areasAt(a.lat, a.lon, a.time,
                                            (std::prev(it)->Flagi1 & flag1::HomeCountry) != 0)[0];
            }
            r.push_back(std::move(a));
        }
    }
    return r;
}

} // namespace fleetsim
