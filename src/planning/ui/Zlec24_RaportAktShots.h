#pragma once

namespace velmo {
// "Podgląd zleceń dobowych" for `./x shots`: orders under way and carried out with the countdown,
// the same view after a refresh the server refused, and the point list of an order.
void registerDailyOrderStateShots();
} // namespace velmo
