#pragma once

#include <cstdint>

namespace velmo {

// Milliseconds of a monotonic clock as a 32-bit count that wraps like the system tick counter;
// differences are taken in unsigned arithmetic (tickMs() - start), which stays right across a wrap.
std::uint32_t tickMs();

// Milliseconds elapsed since a value of tickMs().
inline std::uint32_t ticksSince(std::uint32_t start) { return tickMs() - start; }

} // namespace velmo
