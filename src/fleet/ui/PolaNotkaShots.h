#pragma once

namespace velmo {
// "Konfiguracja pól informacyjnych" and "Notatka pojazdu".
void registerVehicleFieldsAndNoteShots();
} // namespace velmo
