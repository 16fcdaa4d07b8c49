#pragma once

namespace velmo {
// "Ovrum - zlecenia" for `./x shots`: a vehicle's partner plans of a week, the first one shown
// with its visited areas, the areas not visited and one not kept in the areas table.
void registerPartnerPlansShots();
} // namespace velmo
