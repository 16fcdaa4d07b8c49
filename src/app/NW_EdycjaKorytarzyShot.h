#pragma once

namespace velmo {
// "Edycja korytarzy" with a corridor on our page over the stand-in's tiles, and "Tworzenie
// korytarza" with areas and addresses chosen.
void registerWebCorridorShots();
} // namespace velmo
