#pragma once

#include "reporting/output/OptionRecord.h"

#include <QHash>
#include <QString>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

class QTabWidget;
class QVBoxLayout;

namespace velmo {

// The controls of an option dialog by control name, and the dialog's state (OptionForm) read from
// them and shown in them. The option dialogs derive from it beside QDialog, so that their
// controls are found by name by the dialog itself, its logic and the tests alike.
class OptionControls
{
public:
    QHash<QString, QCheckBox *> Przelaczniki;
    QHash<QString, QLineEdit *> Pola;
    QHash<QString, QRadioButton *> Radia;

    OptionForm Formularz() const;
    // Every named control from the state: a control the state does not name is cleared. Radio
    // buttons are set one by one, so that two zeros leave a group with none selected.
    void UstawFormularz(const OptionForm &f);

    // A named check box with its caption.
    QCheckBox *dodajPrzelacznik(QWidget *owner, const QString &name, const QString &caption);
    // A named radio button.
    QRadioButton *dodajRadio(QWidget *owner, const QString &name, const QString &caption);
    // A right-aligned edit field of the given width in a grid row: the caption, the field, the
    // unit after it (when given).
    QLineEdit *dodajPole(QWidget *owner, QGridLayout *grid, int row, const QString &name,
                         const QString &caption, const QString &unit = QString(), int width = 64);
    // The same, the caption and the unit taken from the field table.
    QCheckBox *dodajPrzelacznik(QWidget *owner, const std::vector<OptionField> &fields,
                                const char *name);
    QLineEdit *dodajPole(QWidget *owner, QGridLayout *grid, int row,
                         const std::vector<OptionField> &fields, const char *name);
    // "Licznik kilometrów: ": the odometer source as the radio group "rbLKM1" .. "rbLKM3".
    QGroupBox *dodajLicznikKilometrow(QWidget *owner);

private:
    template<class Button>
    Button *dodajPrzycisk(QWidget *owner, const QString &name, const QString &caption,
                          QHash<QString, Button *> &named);
};

// A bold caption over a column of controls.
QLabel *columnTitle(const QString &text, QWidget *owner);

// A titled group of edit rows at the end of `column`: the box (the owner of its controls) and its
// grid, rows `rowSpacing` apart (-1: the style's spacing), the spare width going to
// `stretchColumn` (after caption, field and unit).
struct FieldGroup
{
    QGroupBox *box;
    QGridLayout *grid;
};
FieldGroup fieldGroup(QBoxLayout *column, const QString &title, QWidget *owner, int rowSpacing = 3,
                      int stretchColumn = 3);
// The same without a frame: a grid of edit rows at the end of `lay`.
QGridLayout *fieldGrid(QBoxLayout *lay, int rowSpacing, int stretchColumn = 3);

// A tab page of an option dialog without a background of its own (the window's gradient shows
// through), added to `pages` under `title`: its column layout, 10 px margins, 8 px apart.
QVBoxLayout *optionPage(QTabWidget *pages, const QString &title);

} // namespace velmo
