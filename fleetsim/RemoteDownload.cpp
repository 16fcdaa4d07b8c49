/*
 * Works out what a download request yields for a vehicle at a moment: first the reasons for
 * refusing it, then the days covered, then the file's bytes and name. The mask decides between a
 * driver's card and the vehicle unit, and each branch fills firstDay and lastDay before any file
 * is made. remoteDownloadDays later reads the same fields, so the listed days match the file's.
 */
#include "fleetsim/RemoteDownload.h"

#include "fleetsim/CardHistory.h"
#include "fleetsim/CardSlots.h"
#include "fleetsim/Ddd.h"
#include "fleetsim/Simulation.h"
#include "fleetsim/Text.h"

#include <algorithm>
#include <cmath>

namespace fleetsim {

namespace {

constexpr int kUnixDay = 25569; // 1970-01-01 as a day number
// The days of detailed speed a download holds (the last of the period's).
constexpr int kSpeedDays = 2;

int dayOfCount(std::uint32_t seconds)
{
    // Whole days since 1970: 86400 seconds give 25570, and the time within the day is dropped.
    return kUnixDay + int(seconds / 86400u);
}

} // namespace

int requestedCardSlot(std::int32_t mask)
{
    // One vehicle unit bit outweighs both card bits. An empty mask also gives -1 and is refused
    // later.
    if (mask & ddd::MaskVuBlocks)
        return -1;
    if (mask & ddd::MaskCard1)
        return 0;
    return mask & ddd::MaskCard2 ? 1 : -1;
}

RemoteDownload remoteDownload(const FleetModel &fleet, int vi, std::int32_t mask,
                              std::string_view period, double now, bool makeFile)
{
    RemoteDownload d;
    d.vehicleIndex = vi;
    const VehicleSpec &v = fleet.vehicles()[std::size_t(vi)];
    if (v.kind != VehicleKind::Truck || v.drivers.empty()) {
        d.kod = ddd::CodeNoTachograph;
        return d;
    }
    // The tiny addition keeps a moment that rounding left just under a full minute from falling
    // into the minute before.
    const std::int64_t utcMinute = std::llround(std::floor(utcFromPolishTime(now) * 1440.0 + 1e-6));
    d.downloadDay = int(utcMinute / 1440);
    d.downloadMinute = int(utcMinute % 1440);

    if (requestedCardSlot(mask) >= 0) {
        d.slot = requestedCardSlot(mask);
        const DriverSpec *driver = driverInSlot(fleet, vi, d.slot, now);
        if (!driver) {
            d.kod = ddd::CodeNoData;
            return d;
        }
        d.driverId = driver->id;
        CardHistoryFile f;
        f.vehicleIndex = vi;
        f.driver = d.slot;
        f.sn = v.sn;
        f.vehicleId = v.id;
        f.downloadDay = d.downloadDay;
        f.firstDay = std::max(FleetModel::kStartDay, d.downloadDay - kCardHistoryDays);
        f.lastDay = d.downloadDay - 1;
        d.firstDay = f.firstDay;
        d.lastDay = f.lastDay;
        if (!makeFile)
            return d;
        d.bytes = cardHistoryBytes(fleet, f);
        d.name = tachoCardFileName(v, d.slot, d.downloadDay, d.downloadMinute, 1);
        return d;
    }

    const std::optional<ddd::PeriodCounts> counts = ddd::decodePeriod(v.sn, period);
    // The download day counts as one of the held days, so at most kHeldDays - 1 complete days
    // remain before it.
    const int heldFirst = std::max(FleetModel::kStartDay, d.downloadDay - int(ddd::kHeldDays) + 1);
    const int heldLast = d.downloadDay - 1;
    d.firstDay = heldFirst;
    d.lastDay = heldLast;
    if (counts && !counts->everything) {
        // The asked period is cut to the held days. If they do not overlap, firstDay ends up after
        // lastDay and the check below refuses.
        d.firstDay = std::max(heldFirst, dayOfCount(counts->from));
        d.lastDay = std::min(heldLast, dayOfCount(counts->to));
    }
    if (!counts || (mask & ddd::MaskVuBlocks) == 0 || d.firstDay > d.lastDay) {
        d.kod = ddd::CodeNoData;
        return d;
    }
    if (!makeFile)
        return d;
    // The last argument is the first day with detailed speed: for a lastDay of 100 that is day 99.
    std::optional<TachoVehicleUnit> vu
            = simulatedVehicleUnit(fleet, vi, d.firstDay, d.lastDay, d.lastDay - kSpeedDays + 1);
    if (!vu) {
        d.kod = ddd::CodeNoTachograph;
        return d;
    }
    vu->overview.currentTime = vu->overview.downloadingTime
            = tachoTimeOfUtc(double(utcMinute) / 1440.0);
    std::vector<TachoVuBlock> blocks;
    // Block n belongs to bit n - 1, so block 3 needs mask value 4. The range test comes first to
    // keep the shift within the five bits.
    for (TachoVuBlock &b : tachoVehicleUnitBlocks(*vu))
        if (b.trep >= 1 && b.trep <= 5 && (mask & (1 << (b.trep - 1))))
            blocks.push_back(std::move(b));
    d.bytes = tachoVuFile(blocks);
    d.name = tachoVuFileName(v, simulatedVin(fleet, vi), d.downloadDay, d.downloadMinute);
    return d;
}

std::vector<TachoDayTruth> remoteDownloadDays(const FleetModel &fleet, const RemoteDownload &d)
{
    if (d.kod != 0)
        return {};
    if (d.slot >= 0)
        return tachoCardDays(fleet, d.vehicleIndex, d.slot, d.firstDay, d.lastDay);
    return tachoVuDays(fleet, d.vehicleIndex, d.firstDay, d.lastDay);
}

} // namespace fleetsim
