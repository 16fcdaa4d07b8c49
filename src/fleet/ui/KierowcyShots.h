#pragma once

namespace velmo {
// "Kierowcy" over a haulier's drivers in the four synchronisation colours, with "Wprowadź
// kierowcę", "Konwersja nazw kierowców" and "Podsumowanie"; "Podaj nowy login i hasło" in its
// sub-account and driver modes, for `./x shots`.
void registerDriversEditorShots();
} // namespace velmo
