#pragma once

namespace velmo {
// The terminal menu editor with a haulier's menu, its type dialog and both row parameter
// dialogs, for `./x shots`.
void registerRQ1EdMenuShots();
} // namespace velmo
