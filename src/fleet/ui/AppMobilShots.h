#pragma once

namespace velmo {
// The shots of "Mobile - Lista aktywności": the activities with the filter row in use, the
// actions, and the test page "Dane z serwera" with a few reports.
void registerAppMobilShots();
} // namespace velmo
