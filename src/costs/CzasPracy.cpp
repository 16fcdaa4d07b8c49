#include "costs/CzasPracy.h"

#include "events/PomoceEVTacho.h"

#include <algorithm>
#include <cstddef>

namespace velmo {

namespace {

// Whole seconds between two moments, each taken to the millisecond first so that a span of whole
// seconds never loses one to the floating-point days.
std::int32_t czpSecondsBetween(TDateTime start, TDateTime end)
{
    const std::int64_t ms = roundHalfEvenToInt64(end * static_cast<double>(kMsPerDay))
                            - roundHalfEvenToInt64(start * static_cast<double>(kMsPerDay));
    return static_cast<std::int32_t>(ms / 1000);
}

TWorkInterval czpInterval(std::int32_t state, TDateTime start, TDateTime end, std::uint8_t crew)
{
    return TWorkInterval{state, start, end, czpSecondsBetween(start, end), crew};
}

} // namespace

std::int32_t TWorkIntervals::TachoState(std::uint32_t word, int slot)
{
    return PomoceEV::StanTachografuKierowcy(word, slot).Czynnosc;
}

void TWorkIntervals::MarkDriverStates(std::span<TRekZdarzenie> events, std::int32_t driverId)
{
    for (TRekZdarzenie &e : events) {
        const int slot = e.Id(1) == driverId ? 1 : 2;
        e.UstawKodCzynnosci(TachoState(static_cast<std::uint32_t>(e.IdSpecjalny()), slot));
    }
}

void TWorkIntervals::BuildWorkIntervals(std::span<TRekZdarzenie> events, std::int32_t driverId,
                                        TDateTime periodEnd, int first, int last,
                                        TWorkIntervalList &out)
{
    MarkDriverStates(events, driverId);
    buildOfMarked(events, periodEnd, first, last, out);
}

void TWorkIntervals::buildOfMarked(std::span<const TRekZdarzenie> events, TDateTime periodEnd,
                                   int first, int last, TWorkIntervalList &out)
{
    // The state points of the range. A separator is a rest carrying the crew mark of the event
    // before it; an event is a point of its state and marks a crew when a second driver is in.
    FPoints.clear();
    FIntervals.clear();
    if (first < 0)
        first = 0;
    if (last < 0)
        last = 0;
    const int n = static_cast<int>(events.size());
    last = std::min(last, n - 1);
    std::uint8_t crewMark = 0;
    for (int i = first; i <= last; ++i) {
        const TRekZdarzenie &e = events[static_cast<std::size_t>(i)];
        if (e.SN() == kWorkIntervalSeparator) {
            FPoints.push_back({e.Czas(), DriverRest, crewMark});
        } else {
            FPoints.push_back({e.Czas(), e.KodCzynnosci(), 0});
            crewMark = e.Id(2) != 0 ? 1 : 0;
        }
    }
    if (FPoints.empty())
        return;

    // Runs of one state; an unknown state neither ends the run nor starts one.
    bool open = false;
    std::int32_t runState = DriverRest;
    TDateTime runStart = 0;
    for (std::size_t k = 0; k < FPoints.size(); ++k) {
        const StatePoint &p = FPoints[k];
        if (p.State == DriverUnknown)
            continue;
        if (!open) {
            open = true;
        } else if (p.State != runState) {
            FIntervals.push_back(czpInterval(runState, runStart, p.Time, FPoints[k - 1].Crew));
        } else {
            continue;
        }
        runState = p.State;
        runStart = p.Time;
    }
    // The open run is closed at the last point even when the range ends in unknown states: they
    // continue the run as they do inside it, and dropping the run would lose its minutes.
    const StatePoint &lastPoint = FPoints.back();
    if (open)
        FIntervals.push_back(czpInterval(runState, runStart, lastPoint.Time, lastPoint.Crew));
    FIntervals.push_back(czpInterval(DriverRest, lastPoint.Time, periodEnd, lastPoint.Crew));

    out.insert(out.end(), FIntervals.begin(), FIntervals.end());
}

void TWorkIntervals::FreeIntervals(TWorkIntervalList &list)
{
    list.clear();
}

TWorkIntervals::WorkAndDrive TWorkIntervals::WorkAndDriveOfMarked(
        std::span<const TRekZdarzenie> events, TDateTime periodEnd, int first, int last)
{
    FOut.clear();
    buildOfMarked(events, periodEnd, first, last, FOut);
    std::int64_t work = 0, drive = 0;
    for (const TWorkInterval &iv : FOut) {
        if (iv.State == DriverRest)
            continue;
        work += iv.Length;
        if (iv.State == DriverDriving || (iv.State == DriverWork && iv.Length < 60))
            drive += iv.Length;
    }
    return {work / 60, drive / 60};
}

} // namespace velmo
