#pragma once

namespace velmo {

// The page "Graficznie" of the working-time report from device events: a driver's working week
// of day charts (a night drive across midnight, private driving, a day without data) with the
// colour samples and the page's buttons.
void registerEvWykresyCzasuPracyShots();

} // namespace velmo
