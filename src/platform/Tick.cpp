/*
 * Reads the steady clock and keeps the low 32 bits of its milliseconds.
 */
#include "platform/Tick.h"

#include <chrono>

namespace velmo {

std::uint32_t tickMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace velmo
