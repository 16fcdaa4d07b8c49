#pragma once

#include "core/TColor.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velmo {

class GradientPanel;

// The client area of the program's small dialogs: a gradient panel in the program's colours that
// fills the window; the dialog lays its controls out on it.
GradientPanel *gradientBackground(QWidget *window);
// The same with a vertical layout on the panel: its margins all round and its spacing.
QVBoxLayout *dialogBody(QWidget *window, int margin = 12, int spacing = 8);
// A row of buttons at the right edge, the given ones in order.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// A row of buttons at the left edge (the marking buttons under a list).
QHBoxLayout *buttonRowLeft(std::initializer_list<QPushButton *> buttons);
// Two columns of equal width side by side, added to `lay`: the left and the right one.
std::pair<QVBoxLayout *, QVBoxLayout *> twoColumns(QBoxLayout *lay, int spacing = 10);
// A push button with the program's minimum width.
QPushButton *dialogButton(const QString &caption, QWidget *parent, bool isDefault = false);
// The colour dialog starting at a colour: the chosen one, nothing when it was cancelled.
std::optional<TColor> chooseColour(QWidget *parent, TColor start);

} // namespace velmo
