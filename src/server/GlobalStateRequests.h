#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The global state's helpers that ask the server: the driver-card list, the component states and
// the web-map page counters. What they keep lives in the global state (`oglowny`), where windows
// of every area read it; without a global state they do nothing.
namespace glowny {

// The driver-card list of GetKierTacho into Toglowny::ListaKierTacho, asked again when 16 minutes
// have passed.
void OdswiezKierTacho();
// Copies of the component states (48-byte records) appended to `lista`, fetched again after 75
// seconds into Toglowny::ListaStanowKomponentow; a failed fetch keeps the previous ones.
void StanyKomponentow(std::vector<std::array<std::uint8_t, 48>> &lista);
// The web-map page counters: a load reported (answer and errors ignored), the day's limit read
// into glowny::GGLimit and GGWyk.
void WyslijGGNoweOdpalenie(std::int32_t ile);
void PobierzGGDziennyLimit();

} // namespace glowny

namespace velmo {
// The component-state fetch of the global state's cache (GetStanKomponentow by default); tests
// install their own. Returns 0 on success.
using ComponentStateFetch = std::function<int(std::vector<std::array<std::uint8_t, 48>> &)>;
void setComponentStateFetch(ComponentStateFetch fetch);
} // namespace velmo
