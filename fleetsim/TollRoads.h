#pragma once
// The toll roads of the demo fleet: the names DrogiPlatneNazwy answers and the ids the simulated
// motorway stretches carry in IdKorytarza. Toll roads have ids below -99999, which is how the
// client tells them from corridors.

#include <cstdint>
#include <span>

namespace fleetsim {

struct TollRoad
{
    std::int32_t id;
    const char *name; // UTF-8
};

std::span<const TollRoad> tollRoads();

// The stretch of a leg that runs on a toll road: legs of 60 km or more have one from 30 % to 70 %
// of their length, on the road the leg's seed picks; none on shorter legs.
struct TollStretch
{
    std::int64_t fromM = -1, toM = -1;
    std::int32_t id = 0;
    std::int32_t at(std::int64_t s) const { return id != 0 && s >= fromM && s <= toM ? id : 0; }
};
TollStretch tollStretchOf(std::int64_t legM, std::uint64_t legSeed);

} // namespace fleetsim
