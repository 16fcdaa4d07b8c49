#pragma once

namespace velmo {
// "Śledzenie" with the page and a few hundred vehicles, "Lista najbliższych pojazdów" and
// "Parametry dodatkowe" for `./x shots`.
void registerNWTrackingShots();
} // namespace velmo
