#pragma once

namespace velmo {
// Registers the progress windows and the incomplete-cache question for `./x shots`.
void registerEventsShots();
} // namespace velmo
