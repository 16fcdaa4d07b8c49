#pragma once

namespace velmo {
// The windows of the messaging area for `./x shots`.
void registerMessagingShots();
} // namespace velmo
