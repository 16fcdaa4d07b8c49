#include "platform/DesktopControl.h"

#include <atomic>

namespace velmo {

namespace {

std::atomic<DesktopControl *> g_installed{nullptr};

NullDesktopControl &nullControl()
{
    static NullDesktopControl n;
    return n;
}

} // namespace

DesktopControl &desktopControl()
{
    DesktopControl *c = g_installed.load();
    return c ? *c : nullControl();
}

void setDesktopControl(DesktopControl *control)
{
    g_installed.store(control);
}

} // namespace velmo
