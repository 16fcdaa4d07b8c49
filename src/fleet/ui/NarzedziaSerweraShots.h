#pragma once

namespace velmo {
// The shots of the server tools: "Przeliczanie danych" after a run, its list window "Lista",
// "Zaufane okresy zdarzeń" and its table "Okresy zaufane".
void registerServerToolsShots();
} // namespace velmo
