#pragma once

namespace velmo {
// The fuel dispenser report for `./x shots`: its "Opcje" (TOEVRaportDystrybutorow_Opcje).
void registerDispenserReportShots();
} // namespace velmo
