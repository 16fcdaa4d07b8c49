#pragma once

#include <QProxyStyle>

class QMenu;
class QMenuBar;

namespace velmo {

// The program's drawn menus: every item of a drop-down or popup menu is 32 pixels high on a
// gradient from the first to the second menu colour, a selected item framed in gray on a diagonal
// gradient, a checked item framed in black, the picture 11 pixels and the caption 43 pixels from
// the left edge; a separator is the gradient with a gray line and its caption (the hint) at the
// right. The items of the menu bar itself keep the platform's look.
class DrawnMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    DrawnMenuStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;

    // The one instance the program's menus share (lives as long as the application).
    static DrawnMenuStyle *shared();
};

// Draws the menu and its submenus (present and added later) in the program's way.
void useDrawnMenus(QMenu *menu);
// The same for every menu of a menu bar; the bar's own items stay as they are.
void useDrawnMenus(QMenuBar *bar);

} // namespace velmo
