#include "fleetsim/TollRoads.h"

#include <array>

namespace fleetsim {

namespace {
constexpr std::array<TollRoad, 4> kRoads{{
        {-100001, "A1 Gdańsk – Toruń"},
        {-100002, "A2 Konin – Stryków"},
        {-100003, "A4 Katowice – Kraków"},
        {-100004, "S8 Wrocław – Syców"},
}};
constexpr std::int64_t kMinLegM = 60000;
} // namespace

std::span<const TollRoad> tollRoads()
{
    return kRoads;
}

TollStretch tollStretchOf(std::int64_t legM, std::uint64_t legSeed)
{
    TollStretch t;
    if (legM < kMinLegM)
        return t;
    t.fromM = legM * 3 / 10;
    t.toM = legM * 7 / 10;
    t.id = kRoads[(legSeed >> 17) % kRoads.size()].id;
    return t;
}

} // namespace fleetsim
