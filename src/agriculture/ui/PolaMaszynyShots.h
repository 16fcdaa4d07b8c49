#pragma once

namespace velmo {
// "Pola i maszyny - zestawienie" with a week of three farm machines, its field chooser, "Opcje",
// the skipped-vehicle alert and the print preview, for `./x shots`.
void registerFieldsAndMachinesShots();
} // namespace velmo
