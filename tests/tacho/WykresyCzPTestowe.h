#pragma once

// What the day-chart tests share: minutes of a day, a colour set told apart by its green, and a
// day of March 2024.
#include "core/DateTime.h"
#include "tacho/ui/WykresyCzP_DDD.h"

namespace wykresyczptestowe {

constexpr int h(int godz, int min = 0)
{
    return godz * 60 + min;
}

inline TKoloryCzP_DDD kolory(int zielony)
{
    TKoloryCzP_DDD k;
    for (int i = 0; i < TKoloryCzP_DDD::kLiczba; ++i)
        k.Biezace[std::size_t(i)] = {velmo::kKolorCzarny, velmo::kolorRGB(40 + 20 * i, zielony, 0)};
    return k;
}

inline TDateTime dzien(int d)
{
    TDateTime v = 0;
    velmo::tryEncodeDate(2024, 3, d, v);
    return v;
}

} // namespace wykresyczptestowe
