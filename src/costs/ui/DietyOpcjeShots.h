#pragma once

namespace velmo {
// "Opcje obliczania diet" on each of its pages and inner pages, for `./x shots`.
void registerPerDiemOptionsShots();
} // namespace velmo
