/*
 * Paints menu items with the program's own gradients, frames and black captions and leaves other
 * elements to the base style. useDrawnMenus gives one shared style object to a menu and its
 * submenus; Qt then asks that object for sizes through sizeFromContents and pixelMetric and for
 * painting through drawPrimitive and drawControl. Sizes and painting must be changed together,
 * since drawControl places icon, caption and arrow at fixed offsets inside the item.
 */
#include "core/ui/DrawnMenuStyle.h"

#include "core/PomoceVL.h"
#include "core/TColor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace velmo {

namespace {

const QColor kGray(128, 128, 128);

void frame(QPainter *p, const QRect &r, const QColor &c)
{
    // With a one-pixel pen drawRect covers one pixel more than the given width and height, so a
    // 100 x 32 area is drawn as 99 x 31 to keep the outline inside.
    p->save();
    p->setPen(c);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    p->restore();
}

} // namespace

DrawnMenuStyle::DrawnMenuStyle() = default;

DrawnMenuStyle *DrawnMenuStyle::shared()
{
    // QWidget::setStyle takes no ownership, so the application object owns the style. Once that
    // deletes it, the QPointer is null and the next call creates a new style instead of returning
    // a dangling pointer.
    static QPointer<DrawnMenuStyle> style;
    if (!style) {
        style = new DrawnMenuStyle();
        if (QCoreApplication::instance())
            style->setParent(QCoreApplication::instance());
    }
    return style;
}

void DrawnMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // the menu's own panel: the first menu colour in a thin gray frame around the items
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, toQColor(PomoceVL::KolorMenuA));
        return;
    }
    if (element == PE_FrameMenu) {
        frame(painter, option->rect, QColor(150, 150, 150));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DrawnMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !mi) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect item = mi->rect;
    const QFontMetrics fm(mi->font);
    painter->save();
    painter->setFont(mi->font);

    if (mi->menuItemType == QStyleOptionMenuItem::Separator) {
        PomoceVL::RysujGradient(*painter, item, PomoceVL::KolorMenuA, PomoceVL::KolorMenuB,
                                PomoceVL::GradientOdLewej);
        const QString hint = mi->text;
        const int hintWidth = hint.isEmpty() ? 0 : fm.horizontalAdvance(hint);
        if (!hint.isEmpty()) {
            painter->setPen(Qt::black);
            const QRect hr(item.right() - hintWidth - 15, item.top(), hintWidth + 15,
                           item.height());
            painter->drawText(hr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, hint);
        }
        // For an item spanning x 0 to 199 and a hint 40 px wide, the text box starts at 144 and
        // the line stops before 139. Without a hint the line still ends about 20 px short of the
        // edge.
        const int lineEnd = item.right() - (hintWidth + 20);
        if (lineEnd > item.left())
            painter->fillRect(
                    QRect(item.left(), item.top() + item.height() / 2, lineEnd - item.left(), 1),
                    kGray);
        painter->restore();
        return;
    }

    const bool selected = mi->state & State_Selected;
    const bool checked = mi->checkType != QStyleOptionMenuItem::NotCheckable && mi->checked;
    QRect r = item;
    if (selected) {
        frame(painter, r, kGray);
        // The caption is placed from the shrunken r, so it moves 2 px to the right on highlight,
        // while the icon, placed from item, stays put.
        r.adjust(2, 2, -2, -2);
        PomoceVL::ZapiszPodswietlenieMenu();
        PomoceVL::RysujGradient(*painter, r, PomoceVL::KolorMenuB, PomoceVL::KolorMenuA,
                                PomoceVL::GradientUkosny);
        if (checked)
            frame(painter, r, Qt::black);
    } else {
        PomoceVL::RysujGradient(*painter, r, PomoceVL::KolorMenuA, PomoceVL::KolorMenuB,
                                PomoceVL::GradientOdLewej);
        if (checked)
            frame(painter, r.adjusted(2, 2, -2, -2), Qt::black);
    }
    // the drawn menus write every caption in black, disabled ones too
    painter->setPen(Qt::black);

    if (!mi->icon.isNull()) {
        const int size = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
        const QPixmap pm
                = mi->icon.pixmap(QSize(size, size), painter->device()->devicePixelRatioF());
        // At a pixel ratio of 2 a 16 px icon comes as a 32 px pixmap; centring needs the logical
        // 16, which puts it 8 px down in a 32 px item.
        const QSize logical = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(item.left() + 11, item.top() + (item.height() - logical.height()) / 2,
                            pm);
    }

    QString caption = mi->text;
    QString shortcut;
    if (const qsizetype tab = caption.indexOf(u'\t'); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    const int textHeight = fm.height();
    // With a text height of 16, a 32 px item gives inset 7; a selected one, 28 px inside its
    // frame, gives 5 plus the 2 already cut off, so the caption doesn't jump vertically. The bound
    // of 0 keeps a tall font from pushing the box outside r.
    const int inset = std::max(0, (r.height() - textHeight - 1) / 2);
    QRect text(r.left() + 38, r.top() + inset, r.width() - 38, r.height() - 2 * inset);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter->drawText(text.adjusted(5, 0, 0, 0), Qt::AlignLeft | flags, caption);
    const int arrowSpace = 20;
    if (!shortcut.isEmpty())
        painter->drawText(text.adjusted(0, 0, -arrowSpace, 0), Qt::AlignRight | flags, shortcut);
    if (mi->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow(*option);
        const int a = 8;
        arrow.rect = QRect(item.right() - arrowSpace + (arrowSpace - a) / 2,
                           item.top() + (item.height() - a) / 2, a, a);
        arrow.palette.setColor(QPalette::ButtonText, Qt::black);
        arrow.palette.setColor(QPalette::WindowText, Qt::black);
        // Replaces the item's own state, so a disabled or selected entry gets the same arrow as
        // the others.
        arrow.state = State_Enabled;
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}

int DrawnMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    if (metric == PM_MenuPanelWidth)
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize DrawnMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                       const QSize &size, const QWidget *widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        const auto *mi = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (mi && mi->menuItemType != QStyleOptionMenuItem::Separator) {
            // The width grows because drawControl starts the caption 43 px in, past the icon;
            // separators keep the base size.
            s.setHeight(32);
            s.setWidth(s.width() + 32);
        }
    }
    return s;
}

void useDrawnMenus(QMenu *menu)
{
    // Without this return a submenu would gain another aboutToShow handler each time its parent
    // opens. It also ends the recursion if menus contain each other, which is why the style is set
    // before the submenus are visited.
    if (!menu || menu->style() == DrawnMenuStyle::shared())
        return;
    menu->setStyle(DrawnMenuStyle::shared());
    for (QAction *a : menu->actions())
        if (a->menu())
            useDrawnMenus(a->menu());
    // submenus added after this call get the look when their parent opens
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (QAction *a : menu->actions())
            if (a->menu())
                useDrawnMenus(a->menu());
    });
}

void useDrawnMenus(QMenuBar *bar)
{
    if (!bar)
        return;
    // No signal is connected here, so a menu added to the bar later needs another call; menus
    // already styled are then skipped.
    for (QAction *a : bar->actions())
        if (a->menu())
            useDrawnMenus(a->menu());
}

} // namespace velmo
