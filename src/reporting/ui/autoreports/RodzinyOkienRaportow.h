#pragma once

// The report windows as families of the unattended run, registered under the report type texts
// of the definition folders. Each adapter owns its window (made by its first call that needs
// it), hands over what the run gives and calls the window's own unattended entries; it clears
// nothing global (the runner clears the automatic-report output path after each entry).
#include <QStringList>

namespace velmo {

// The eight "Eksploatacja ..." types in the order of their table.
QStringList typyAutoraportuEksploatacji();

// Registers "Eksploatacja ..." (eight types), "Przejazdy", "Wizyty", "Statystyka1",
// "Przeliczenie" and "Przedzialy"; and the copies of settings of the definition writer for the
// eight "Eksploatacja ..." types, "Przejazdy", "Wizyty", "Statystyka1", "Przedzialy" and
// "Tabele przestawne".
void registerReportWindowFamilies();

} // namespace velmo
