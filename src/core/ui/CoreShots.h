#pragma once

namespace velmo {
// Registers the shared dialogs and the drawn menu for `./x shots`.
void registerCoreShots();
} // namespace velmo
