#pragma once

namespace velmo {
// The shared time chart and time scroll bar in a demonstration host window.
void registerChartPanelShots();
} // namespace velmo
