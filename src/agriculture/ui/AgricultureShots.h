#pragma once

namespace velmo {

// The farm windows: "Szczegółowy wybór pojazdów" in both modes (a filter, grouping by a category,
// the chooser of hidden columns).
void registerAgricultureShots();

} // namespace velmo
