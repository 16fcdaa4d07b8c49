#pragma once

namespace velmo {
// "Terminarz pojazdów" in its five views with coloured labels, and "Edycja zdarzenia" for a single
// and a recurring event.
void registerSchedulerShots();
} // namespace velmo
