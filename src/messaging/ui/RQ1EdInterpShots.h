#pragma once

namespace velmo {
// The interpretation editor of a terminal menu with informations and actions, and its highlights
// dialog, for `./x shots`.
void registerRQ1EdInterpShots();
} // namespace velmo
