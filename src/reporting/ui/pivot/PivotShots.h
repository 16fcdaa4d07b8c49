#pragma once

namespace velmo {
// A small pivot (two row fields, a column field, totals) and the same with its field chooser
// open, for `./x shots`.
void registerPivotShots();
} // namespace velmo
