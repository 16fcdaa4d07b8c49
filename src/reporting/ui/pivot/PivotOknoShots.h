#pragma once

namespace velmo {
// "Tabele przestawne" filled with a fleet's week of daily figures.
void registerPivotTablesWindowShots();
} // namespace velmo
