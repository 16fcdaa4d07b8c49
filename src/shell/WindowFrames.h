#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

// Where the program's windows go on the desktop, counted in their frames, without a window.
namespace velmo {

// The frame a window is placed by: its own margins once the window manager has framed it, else
// those of a window it has framed (the main window's). A window placed in its show event has no
// frame yet on a real desktop, and the manager frames the program's windows alike; a window whose
// own margins are known, or that nothing can stand in for, keeps its own.
QMargins effectiveFrameMargins(const QMargins &own, const QMargins &framed);

// The client area of a window whose frame is to fill `frame`.
QRect clientRectOfFrame(const QRect &frame, const QMargins &margins);

// The frame of a window docked under the main window: directly below the main window's frame,
// with its left edge and width, down to the bottom of the work area, or `frameHeight` high when
// the windows keep their heights. None when less than 200 pixels remain below the main window.
std::optional<QRect> dockedFrame(const QRect &mainFrame, const QRect &workArea, bool keepHeight,
                                 int frameHeight);

} // namespace velmo
