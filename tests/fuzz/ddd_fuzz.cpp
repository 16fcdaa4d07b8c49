// The fuzz target of the tachograph reader: any bytes, loaded and described.
#include "fuzz/ddd_exercise.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ExerciseDdd(reinterpret_cast<const char *>(data), size);
    return 0;
}
