#pragma once

#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_Obszary.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_SygnalyPoj.h"

#include <memory>

// The tables the global state shares with the whole program, loaded when the server template has
// been chosen. They are used on the GUI thread; a reload (the background import) puts a new
// object in place, and whoever holds the old one keeps a whole, consistent copy until it lets go.
namespace glowny {
inline std::shared_ptr<TOBXML_SygnalyPoj> TabelaSygnalowPoj;
inline std::shared_ptr<TOBXML_Kierowcy> TabelaKierowcow;
inline std::shared_ptr<TOBXML_Obszary> TabelaObszarow;
inline std::shared_ptr<TOBXML_NotkiPoj> TabelaNotekPojazdow;
inline std::shared_ptr<TOBXML_Komponenty> TabelaKomponentow;
inline std::shared_ptr<TOBXML_OpisyPoj> TabelaOpisowPojazdow;
// The read-only toll roads of "DrogiPlatne.xml" in the program folder (TabeleWspolne::
// WczytajDrogiPlatne).
inline std::shared_ptr<TOBXML_Korytarze> TabelaDrogPlatnych;
} // namespace glowny

namespace TabeleWspolne {
// Toglowny.WczytajTabeleWspolne: creates and loads the shared tables from the table folder, in
// this order: signal names, drivers (with repairs), areas (with bounding rectangles), vehicle
// notes (their own table, added with it), components (with the identifier index), vehicle
// descriptions (newest only).
void Wczytaj();
// Lets go of every shared table (the global state's destruction).
void Zwolnij();
// Creates and loads the toll-road table, with bounding rectangles (the global state at start).
void WczytajDrogiPlatne();
} // namespace TabeleWspolne
