#pragma once
// The toll roads of the demo fleet: the names DrogiPlatneNazwy answers and the ids the simulated
// reports on them carry in IdKorytarza. Toll roads have ids below -99999, which is how the client
// tells them from corridors.

#include <cstdint>
#include <span>

namespace fleetsim {

struct TollRoad
{
    std::int32_t id;
    const char *name;      // UTF-8
    const char *from, *to; // the towns at the stretch's ends (UTF-8), as the name says
};

std::span<const TollRoad> tollRoads();

// The toll road a position of the road network lies on, 0 for none: the stretch is the network's
// road between its two towns, from the edge of one town's zone to the edge of the other's (Syców,
// not a fleet town, ends the S8 stretch at the point of the road nearest to it).
std::int32_t tollRoadAt(double lat, double lon);

} // namespace fleetsim
