#pragma once

#include <QString>

#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace velmo {

class GradientPanel;

// The client area of the program's small dialogs: a gradient panel in the program's colours that
// fills the window; the dialog lays its controls out on it.
GradientPanel *gradientBackground(QWidget *window);
// A row of buttons at the right edge, the given ones in order.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);
// A push button with the program's minimum width.
QPushButton *dialogButton(const QString &caption, QWidget *parent, bool isDefault = false);

} // namespace velmo
