#pragma once

namespace velmo {
class ColumnChoice;
class ColumnOrder;
class OptionTemplates;
class TripsReportOptions;
} // namespace velmo

// The trips report's settings in an option template (set 1): the options' controls, the column
// choice and the column order as "KKol0".."KKol21".
namespace EV_PrzejazdySzablony {

// Saving, after the choice of the template: its values emptied, then the three parts.
void ZapiszDoSzablonu(velmo::OptionTemplates &szablony, const velmo::TripsReportOptions &opcje,
                      const velmo::ColumnChoice &wybor, const velmo::ColumnOrder &kolejnosc);

// Reading, after the choice: the options (saved and read again), the column choice (its file
// rewritten) and the order completed with the columns it lacks and written to its file; a
// template holding no "KKol" entry leaves the order and its file as they were. False when a file
// could not be written.
bool WczytajZSzablonu(velmo::OptionTemplates &szablony, velmo::TripsReportOptions &opcje,
                      velmo::ColumnChoice &wybor, velmo::ColumnOrder &kolejnosc);

} // namespace EV_PrzejazdySzablony
