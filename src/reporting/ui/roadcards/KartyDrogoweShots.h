#pragma once

namespace velmo {
// The road-card window with three vans' cards on "Lista" (one unfolded, one broken start),
// "Podsumowanie" and "Szczegóły karty", and a page of the list's PDF, for `./x shots`.
void registerRoadCardsShots();
} // namespace velmo
