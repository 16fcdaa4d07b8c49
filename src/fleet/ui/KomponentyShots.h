#pragma once

namespace velmo {
// "Edycja komponentów" with trailers and implements, local and server ones, and "Podgląd
// komponentów" with their last vehicles, times and places, for `./x shots`.
void registerComponentsShots();
} // namespace velmo
