#pragma once

namespace velmo {
// The vehicle device settings dialogs: the trailer door alarm, "Parametry", "Adres email" and
// "Edycja ustawień pojazdu".
void registerVehicleSettingsShots();
} // namespace velmo
