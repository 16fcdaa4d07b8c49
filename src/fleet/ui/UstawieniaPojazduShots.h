#pragma once

namespace velmo {
// The vehicle device settings dialogs: the trailer door alarm, "Parametry" and "Adres email".
void registerVehicleSettingsShots();
} // namespace velmo
