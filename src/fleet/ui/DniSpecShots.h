#pragma once

namespace velmo {
// "Dni wolne - kalendarz" with coloured types, "Dzień specjalny", "Import z pliku CSV" with a
// sample line tested, and "Synchronizacja" with marked rows.
void registerSpecialDaysShots();
} // namespace velmo
