#pragma once

namespace velmo {
// The machine-operation report's "Opcje" on each page, its column chooser and "Parametry", for
// `./x shots`.
void registerFarmReportOptionsShots();
} // namespace velmo
