#pragma once

namespace velmo {
// The shots of the corridor editor: a corridor with its band on the map server stand-in's tiles,
// its two popup menus, "Wstaw przed", and "Synchronizacja" with marked and not synchronised rows
// (the shots program only: it draws the stand-in's tiles).
void registerCorridorShots();
} // namespace velmo
