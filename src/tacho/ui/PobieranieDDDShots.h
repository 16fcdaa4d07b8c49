#pragma once

namespace velmo {
// The download console, its driver list page, the new job dialog of both families and the
// "DDD" mode's tray menu, for `./x shots`.
void registerPobieranieDDDShots();
} // namespace velmo
