#pragma once

namespace velmo {
// "Baza rolniczych komponentów" with a tractor's implements and their widths, for `./x shots`.
void registerFarmImplementsShots();
} // namespace velmo
