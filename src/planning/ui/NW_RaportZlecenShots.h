#pragma once

namespace velmo {
// "Raport zleceń" for `./x shots`: a month of orders in every state, each expanded to its stages.
void registerOrdersReportShots();
} // namespace velmo
