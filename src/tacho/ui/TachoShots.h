#pragma once

namespace velmo {

// The tachograph windows for `./x shots`.
void registerTachoShots();

} // namespace velmo
