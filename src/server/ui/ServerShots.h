#pragma once

namespace velmo {
// Registers the windows of the server access for `./x shots`.
void registerServerShots();
} // namespace velmo
