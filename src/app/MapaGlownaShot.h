#pragma once

class QWidget;

namespace velmo {
// The main map window with a simulated vehicle's day on the map server stand-in's map of Poland,
// at a region zoom and at a town zoom.
void registerMainMapShots();
// The window of those shots (a town zoom or a region zoom, the chart page shown), for the shots of
// the window's other parts.
QWidget *mainMapShotWindow(bool town, int page);
// The position balloon and a planned route.
void registerMainMapPlanningShots();
} // namespace velmo
