#pragma once

#include "core/DateTime.h"

#include <cstdint>
#include <optional>

namespace velmo::sledzenie {

// Driving and stop times of a vehicle over the work-time window, minutes.
struct TCzasyRuchu
{
    std::int64_t SumaJazdy = 0, BiezacaJazda = 0, SumaPostoju = 0, BiezacyPostoj = 0;
};

// The times from the recent positions the device relay keeps for the vehicle: over the last
// hours of the tail length ("Czas pracy liczony za ostatnie 24h") or from today's midnight.
// None when the relay keeps no recent positions of the vehicle.
std::optional<TCzasyRuchu> CzasyRuchuZPrzekaznika(std::int32_t pojazd, bool ostatnie24h);

// The time of the newest recent position with a valid fix, looking back no further than the
// tail length from the newest one; 0 when there is none. None when the relay has no entry for
// the vehicle.
std::optional<TDateTime> CzasPoprawnejPozycjiZPrzekaznika(std::int32_t pojazd);

} // namespace velmo::sledzenie
