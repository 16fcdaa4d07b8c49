#pragma once

namespace velmo {
// "Ewidencja kodów" with its dialog "Ewidencja", and "Raport RFID" with linked and unlinked rows
// and with its recalculation panel.
void registerCodeRegisterShots();
} // namespace velmo
