#pragma once

#include <cstdint>
#include <functional>

// Whether the login has a vehicle of a serial number: the vehicle base answers it once it
// exists; until one is installed no vehicle is known.
namespace velmo {
void ustawCzyJestPojazdSN(std::function<bool(std::int32_t sn)> lookup);
bool czyJestPojazdSN(std::int32_t sn);
} // namespace velmo
