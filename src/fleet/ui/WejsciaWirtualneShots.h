#pragma once

namespace velmo {
// "Wejścia wirtualne" with its kind dialog, the archive of older names and the date dialog.
void registerVirtualInputsShots();
} // namespace velmo
