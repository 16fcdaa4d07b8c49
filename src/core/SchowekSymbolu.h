#pragma once

#include <cstdint>

namespace glowny {
// The symbol clipboard of the program: the two coded symbol words that "Zapamiętaj" of the
// vehicle symbol dialog stores and "Przywróć" takes back, for the whole run.
inline std::int32_t SchowekSymbolu1 = 0;
inline std::int32_t SchowekSymbolu2 = 0;
} // namespace glowny
