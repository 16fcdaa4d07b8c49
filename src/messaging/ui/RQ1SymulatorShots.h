#pragma once

namespace velmo {
// The terminal simulator on a menu screen, in its message viewer and in its composer, for
// `./x shots`.
void registerRQ1SymulatorShots();
} // namespace velmo
