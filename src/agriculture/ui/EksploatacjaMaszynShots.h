#pragma once

namespace velmo {
// "Eksploatacja maszyn - raport" after a tractor's week on its pages, and the run's progress
// window, for `./x shots`.
void registerMachineOperationReportShots();
} // namespace velmo
