#pragma once

namespace velmo {
// The daily order editor "Zlecenie" with a route, vehicle, driver, trailer and load lines, and its
// "Dodaj ładunek" dialog with the names the orders carry.
void registerDailyOrderEditorShots();
} // namespace velmo
