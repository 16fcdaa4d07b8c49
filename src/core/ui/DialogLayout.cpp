/*
 * Small builders that dialogs combine into one common look: gradientBackground fills the window
 * with a panel, dialogBody puts a vertical layout on it, and the row, column and button helpers
 * supply what goes inside.
 */
#include "core/ui/DialogLayout.h"

#include "core/ui/GradientPanel.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmo {

GradientPanel *gradientBackground(QWidget *window)
{
    // This becomes the window's own layout, and Qt refuses a second one, so the window must come
    // without a layout and pass through here or dialogBody only once.
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *panel = new GradientPanel(window);
    panel->setObjectName(QStringLiteral("GradientPanel1"));
    outer->addWidget(panel);
    Robocze::UstawGradientyFormy(window);
    return panel;
}

QVBoxLayout *dialogBody(QWidget *window, int margin, int spacing)
{
    auto *lay = new QVBoxLayout(gradientBackground(window));
    lay->setContentsMargins(margin, margin, margin, margin);
    lay->setSpacing(spacing);
    return lay;
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    // The row has no parent yet; the caller must add it to a layout, which then owns it.
    auto *row = new QHBoxLayout();
    row->setSpacing(8);
    row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

QHBoxLayout *buttonRowLeft(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout();
    row->setSpacing(6);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch(1);
    return row;
}

std::pair<QVBoxLayout *, QVBoxLayout *> twoColumns(QBoxLayout *lay, int spacing)
{
    auto *columns = new QHBoxLayout();
    columns->setSpacing(spacing);
    auto *left = new QVBoxLayout();
    auto *right = new QVBoxLayout();
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    lay->addLayout(columns);
    return {left, right};
}

QPushButton *dialogButton(const QString &caption, QWidget *parent, bool isDefault)
{
    auto *b = new QPushButton(caption, parent);
    b->setMinimumWidth(86);
    // Qt makes buttons in a dialog auto-default, so Enter would press whichever has the focus;
    // ordinary buttons have this turned off.
    b->setAutoDefault(isDefault);
    b->setDefault(isDefault);
    return b;
}

std::optional<TColor> chooseColour(QWidget *parent, TColor start)
{
    const QColor c = QColorDialog::getColor(toQColor(start), parent);
    // A cancelled dialog returns an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}

} // namespace velmo
