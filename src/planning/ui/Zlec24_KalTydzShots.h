#pragma once

namespace velmo {
// The week view of daily orders: a week with today's column, a selected slot, orders of several
// colours, the add prompt and the empty slots.
void registerDailyOrdersWeekShots();
} // namespace velmo
