#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

namespace velmo {

// Control of other programs' windows and of the screen itself, for driving an outside desktop map
// program: its windows are found by their exact title, moved, raised and asked to close; it is
// started by its command line; what it shows is read from the screen and drawn over. The
// program's own windows never go through this: they stay Qt's.
//
// No implementation of it exists on this platform: foreign windows cannot be driven portably (an
// X11-only backend would not work under Wayland, and there is no outside program here to try it
// against). The installed one by default is the null implementation, which says it is not
// available; callers check available() and disable what needs it. Tests and the screenshots
// install a scripted desktop with an outside map program of its own.
class DesktopControl
{
public:
    // A top-level window of another program; 0 is none.
    using Window = std::uint64_t;

    virtual ~DesktopControl() = default;

    virtual bool available() const = 0;

    // The top-level window whose title is exactly this text; 0 when there is none.
    virtual Window findWindow(const QString &title) = 0;
    // Its frame rectangle in screen pixels (empty when the window is gone).
    virtual QRect windowRect(Window w) = 0;
    virtual bool moveWindow(Window w, const QRect &frame) = 0;
    virtual bool raiseWindow(Window w) = 0;
    // Asks the window to close (the window may refuse or take its time).
    virtual bool closeWindow(Window w) = 0;
    // Starts a program by its command line (split into program and arguments, no shell).
    virtual bool startProgram(const QString &commandLine) = 0;

    // A copy of a screen rectangle, 24 bits per pixel (QImage::Format_RGB888); a null image when
    // the screen cannot be read. Parts outside the screen read black.
    virtual QImage capture(const QRect &area) = 0;
    // Draws the image onto the screen with its top-left corner at the point; transparent pixels of
    // an image with alpha leave the screen as it was.
    virtual bool paint(const QImage &image, const QPoint &topLeft) = 0;
    // The colour of the screen pixel under the mouse cursor.
    virtual std::optional<QRgb> pixelUnderCursor() = 0;
};

// What this platform has: nothing is found, started, read or drawn.
class NullDesktopControl : public DesktopControl
{
public:
    bool available() const override { return false; }
    Window findWindow(const QString &) override { return 0; }
    QRect windowRect(Window) override { return {}; }
    bool moveWindow(Window, const QRect &) override { return false; }
    bool raiseWindow(Window) override { return false; }
    bool closeWindow(Window) override { return false; }
    bool startProgram(const QString &) override { return false; }
    QImage capture(const QRect &) override { return {}; }
    bool paint(const QImage &, const QPoint &) override { return false; }
    std::optional<QRgb> pixelUnderCursor() override { return std::nullopt; }
};

// The installed implementation (the process-wide null one when none is installed).
DesktopControl &desktopControl();
// Installs an implementation (not owned; nullptr restores the null one).
void setDesktopControl(DesktopControl *control);

} // namespace velmo
