#pragma once

#include "core/DateTime.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct TRekWierszSzczegolow;

// The details page's commands that hand a stretch of the report to the maps and the detailed
// report: which period they take and where it goes. The window calls them with what its controls
// hold; tests drive them directly.
namespace EV_ROgol_Polecenia {

using TOkres = std::pair<TDateTime, TDateTime>;

// The period of the page-menu route commands: the computed period, or, on the driver page, the
// day a current line begins with ("yyyy-mm-dd", from 00:00:00 to 23:59:59).
TOkres OkresRaportuTrasy(TDateTime od, TDateTime doKonca, bool stronaKierowcy, const QString &linia);

// The period of a valid selection (0 <= od < do < rows): from the start of its first row to the
// start of its last row; none otherwise.
std::optional<TOkres> OkresZaznaczenia(const std::vector<TRekWierszSzczegolow *> &widoczne,
                                        std::pair<int, int> zaznaczenie);

// What a route command may do, as the program's settings decide it.
struct TWarunki
{
    bool Funkcja12 = true;       // the map functions
    bool Funkcja11 = true;       // showing the detailed report
    bool MapaZewnetrzna = false; // map buttons use the outside map ("GuzikiMapyZew")
};
TWarunki WarunkiProgramu();

// Where the commands hand their period; the window fills them from the program's neighbours and
// tests record them.
struct TCele
{
    // the route on the vector map, with or without the analysis of fuel, rpm and the like
    std::function<void(std::int32_t id, TDateTime od, TDateTime doKonca, bool zAnaliza)> Mapa;
    // the detailed report: its fields always, shown and computed when `pokaz`
    std::function<void(std::int32_t id, TDateTime od, TDateTime doKonca, bool pokaz)> Szczegolowy;
};
// The program's own: the show-on-map request and the detailed report hook.
TCele CeleProgramu();

// "Szybko pokaż trasę zaznaczenia" (zAnaliza false) and "Pokaż trasę zaznaczenia (z analizą ...)":
// with feature 12; the detailed report instead in the outside-map configuration. True when
// something was handed on.
bool TrasaOkresu(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres, bool zAnaliza);
// "Szybko pokaż raport trasy": nothing with the outside-map option on.
bool SzybkiRaportTrasy(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres);
// "Pokaż raport szczegółowy zaznaczenia" / "... zdarzeń": the fields always, shown with feature 11.
void RaportSzczegolowy(const TCele &cele, const TWarunki &w, std::int32_t id, const TOkres &okres);

} // namespace EV_ROgol_Polecenia
