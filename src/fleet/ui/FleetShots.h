#pragma once

namespace velmo {
// "Programowanie identyfikatorów" while the unit's confirmation is awaited, and "Odczyt kart
// Unique" with a card being read, for `./x shots`.
void registerFleetShots();
} // namespace velmo
