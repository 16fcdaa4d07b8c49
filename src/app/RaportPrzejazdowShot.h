#pragma once

namespace velmo {
// The shot of the older trips report: a working day of made-up positions (drives, a customer
// stop in an area, a halt in traffic, a refuelling) computed into rows, sums and area visits.
void registerOlderTripsReportShot();
} // namespace velmo
