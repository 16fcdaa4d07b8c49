#pragma once

namespace velmo {
// The road-card detail page with a working day's card: two drivers, the parameters, a
// refuelling and the communicator informations, for `./x shots`.
void registerRoadCardDetailShots();
} // namespace velmo
