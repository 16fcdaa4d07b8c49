#pragma once

namespace velmo {
// "Rolnicza baza cena paliwa" with a season's fuel purchases, for `./x shots`.
void registerFarmFuelPriceShots();
} // namespace velmo
