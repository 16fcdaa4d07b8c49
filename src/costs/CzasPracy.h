#pragma once

// Working-time intervals of the per-diem settlement: a range of one driver's events turned into
// rest, availability, work and driving intervals from the tachograph states the events carry.
// The driver journeys give every per-diem row and every country stay its working and driving
// minutes from them.
//
// The events are the driver's list as the journeys build it: 528-byte event records of several
// vehicles in time order, with separators (first word -1) fencing the runs of each vehicle. The
// driver's state is written into each event of that list (the per-diem's own copies, never the
// day files of the cache).

#include "core/DateTime.h"
#include "core/Zdarzenie.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velmo {

// The driver's state of an event (kept in the event record's KodCzynnosci).
enum TDriverState : std::int32_t {
    DriverRest = 0,
    DriverAvailability = 1,
    DriverWork = 2,
    DriverDriving = 3,
    DriverOther = 4, // tachograph codes 4 and 5
    DriverUnknown = 5,
};

// The first word of a separator in the driver's event list.
inline constexpr std::int32_t kWorkIntervalSeparator = -1;

// One interval of one state.
struct TWorkInterval
{
    std::int32_t State = DriverRest;
    TDateTime Start = 0;
    TDateTime End = 0;
    std::int32_t Length = 0; // whole seconds from Start to End
    std::uint8_t Crew = 0;   // crew flag of the interval's end
    friend bool operator==(const TWorkInterval &, const TWorkInterval &) = default;
};

// The caller's list of intervals; it owns its records.
using TWorkIntervalList = std::vector<TWorkInterval>;

// Builds the intervals. The object keeps its working arrays between builds, so one object serves
// a whole computation; builds on one object do not overlap.
class TWorkIntervals
{
public:
    // The state of a driver slot (1 or 2) in the packed tachograph word: without its valid bit
    // (24), or for another slot, unknown; else the slot's 3-bit activity code, 4 and 5 read as
    // "other" and 6 and 7 as unknown.
    static std::int32_t TachoState(std::uint32_t word, int slot);

    // The driver's state of every event of the list: slot 1 when the event's first identifier
    // word is the driver, else slot 2.
    static void MarkDriverStates(std::span<TRekZdarzenie> events, std::int32_t driverId);

    // Marks the states of the whole list, then appends to `out` the intervals of events
    // first..last (-1 read as 0; indices past the list end at its last event), closed by a rest
    // up to periodEnd. A range without events gives no intervals. States unknown to the
    // tachograph neither start nor break a run.
    void BuildWorkIntervals(std::span<TRekZdarzenie> events, std::int32_t driverId,
                            TDateTime periodEnd, int first, int last, TWorkIntervalList &out);

private:
    // BuildWorkIntervals without the marking: the intervals of a list already marked.
    void buildOfMarked(std::span<const TRekZdarzenie> events, TDateTime periodEnd, int first,
                       int last, TWorkIntervalList &out);

public:

    // Empties the list.
    static void FreeIntervals(TWorkIntervalList &list);

    // The working and driving minutes of events first..last of a list whose states are already
    // marked (MarkDriverStates once for the driver's whole list, not once per range): every
    // interval but rest works; driving, and work shorter than a minute, drives.
    struct WorkAndDrive
    {
        std::int64_t WorkMinutes = 0;
        std::int64_t DriveMinutes = 0;
    };
    WorkAndDrive WorkAndDriveOfMarked(std::span<const TRekZdarzenie> events, TDateTime periodEnd,
                                      int first, int last);

private:
    struct StatePoint
    {
        TDateTime Time = 0;
        std::int32_t State = DriverRest;
        std::uint8_t Crew = 0;
    };

    std::vector<StatePoint> FPoints;
    TWorkIntervalList FOut; // the intervals WorkAndDriveOfMarked sums
    std::vector<TWorkInterval> FIntervals;
};

} // namespace velmo
