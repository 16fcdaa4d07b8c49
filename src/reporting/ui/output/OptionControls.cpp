/*
 * Builds the named controls of an option dialog and carries their state to and from an OptionForm.
 * The dodaj... builders give a control its object name and register it in one of three hashes
 * under that name; Formularz and UstawFormularz walk those hashes, so a control takes part in the
 * state only once it is registered. The free functions at the end only lay out boxes, grids and
 * pages and register nothing.
 */
#include "reporting/ui/output/OptionControls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmo {

OptionForm OptionControls::Formularz() const
{
    OptionForm f;
    for (auto it = Przelaczniki.begin(); it != Przelaczniki.end(); ++it)
        f.przelaczniki.insert(it.key(), it.value()->isChecked());
    // Radio buttons share the switch map with the check boxes. Names must therefore differ between
    // the two hashes: on a clash the radio button's value, inserted later, would replace the check
    // box's.
    for (auto it = Radia.begin(); it != Radia.end(); ++it)
        f.przelaczniki.insert(it.key(), it.value()->isChecked());
    for (auto it = Pola.begin(); it != Pola.end(); ++it)
        f.teksty.insert(it.key(), it.value()->text());
    return f;
}

void OptionControls::UstawFormularz(const OptionForm &f)
{
    for (auto it = Przelaczniki.begin(); it != Przelaczniki.end(); ++it)
        it.value()->setChecked(f.przelacznik(it.key()));
    // an exclusive group lets no button be cleared by itself: drop the exclusivity for a moment
    QSet<QButtonGroup *> groups;
    // All buttons are cleared before any is set. A group saved as 0, 1, 0 thus ends with its
    // second button checked, and one saved as 0, 0, 0 ends with none, whatever was selected
    // before.
    for (QRadioButton *r : std::as_const(Radia)) {
        if (QButtonGroup *g = r->group(); g && g->exclusive()) {
            groups.insert(g);
            g->setExclusive(false);
        }
        // Qt also makes radio buttons with the same parent exclusive without a QButtonGroup, so
        // this second mechanism has to be off too before a checked button can be cleared.
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    for (auto it = Radia.begin(); it != Radia.end(); ++it)
        it.value()->setChecked(f.przelacznik(it.key()));
    // Exclusivity comes back only after the values are in, so that it cannot interfere while they
    // are set; true is QRadioButton's default.
    for (QRadioButton *r : std::as_const(Radia))
        r->setAutoExclusive(true);
    for (QButtonGroup *g : std::as_const(groups))
        g->setExclusive(true);
    for (auto it = Pola.begin(); it != Pola.end(); ++it)
        it.value()->setText(f.tekst(it.key()));
}

// The template can stay in this source file because both of its instantiations, check box and
// radio button, are made here. The owner widget deletes the button, the hash only points to it.
// Reusing a name replaces the hash entry, while the earlier button stays in the window outside the
// saved state.
template<class Button>
Button *OptionControls::dodajPrzycisk(QWidget *owner, const QString &name, const QString &caption,
                                      QHash<QString, Button *> &named)
{
    auto *b = new Button(caption, owner);
    b->setObjectName(name);
    named.insert(name, b);
    return b;
}

QCheckBox *OptionControls::dodajPrzelacznik(QWidget *owner, const QString &name,
                                            const QString &caption)
{
    return dodajPrzycisk(owner, name, caption, Przelaczniki);
}

QRadioButton *OptionControls::dodajRadio(QWidget *owner, const QString &name,
                                         const QString &caption)
{
    return dodajPrzycisk(owner, name, caption, Radia);
}

QGroupBox *OptionControls::dodajLicznikKilometrow(QWidget *owner)
{
    auto *licznik = new QGroupBox(QStringLiteral("Licznik kilometrów: "), owner);
    auto *row = new QHBoxLayout(licznik);
    // QButtonGroup is exclusive by default and is a child of the box, so it is deleted with it.
    auto *lkm = new QButtonGroup(licznik);
    for (auto [name, caption] :
         {std::pair{"rbLKM1", "GPS-programowy"}, std::pair{"rbLKM2", "Licznik Samochodu"},
          std::pair{"rbLKM3", "Tacho analogowe"}}) {
        QRadioButton *r
                = dodajRadio(licznik, QString::fromLatin1(name), QString::fromUtf8(caption));
        lkm->addButton(r);
        row->addWidget(r);
    }
    row->addStretch(1);
    return licznik;
}

// Caption, field and unit take columns 0, 1 and 2, which leaves column 3 free for the spare width
// that fieldGroup and fieldGrid stretch by default.
QLineEdit *OptionControls::dodajPole(QWidget *owner, QGridLayout *grid, int row,
                                     const QString &name, const QString &caption,
                                     const QString &unit, int width)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    edit->setAlignment(Qt::AlignRight);
    Pola.insert(name, edit);
    auto *label = new QLabel(caption, owner);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, owner), row, 2);
    return edit;
}

QCheckBox *OptionControls::dodajPrzelacznik(QWidget *owner, const std::vector<OptionField> &fields,
                                            const char *name)
{
    const QString n = QString::fromLatin1(name);
    // A name absent from the table is no error: the control is still made and registered, with the
    // name itself as its caption.
    const OptionField *p = findOptionField(fields, n);
    return dodajPrzelacznik(owner, n, p ? QString::fromUtf8(p->podpis) : n);
}

QLineEdit *OptionControls::dodajPole(QWidget *owner, QGridLayout *grid, int row,
                                     const std::vector<OptionField> &fields, const char *name)
{
    const QString n = QString::fromLatin1(name);
    const OptionField *p = findOptionField(fields, n);
    // A missing table entry gives an empty unit, and then no unit label is added. The width stays
    // at the default 64.
    return dodajPole(owner, grid, row, n, p ? QString::fromUtf8(p->podpis) : n,
                     p ? QString::fromUtf8(p->jednostka) : QString());
}

QLabel *columnTitle(const QString &text, QWidget *owner)
{
    auto *t = new QLabel(text, owner);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    return t;
}

FieldGroup fieldGroup(QBoxLayout *column, const QString &title, QWidget *owner, int rowSpacing,
                      int stretchColumn)
{
    auto *box = new QGroupBox(title, owner);
    auto *grid = new QGridLayout(box);
    if (rowSpacing >= 0)
        grid->setVerticalSpacing(rowSpacing);
    grid->setColumnStretch(stretchColumn, 1);
    column->addWidget(box);
    return {box, grid};
}

QGridLayout *fieldGrid(QBoxLayout *lay, int rowSpacing, int stretchColumn)
{
    // The grid starts without a parent; addLayout below hands it to the enclosing layout.
    auto *grid = new QGridLayout();
    grid->setVerticalSpacing(rowSpacing);
    grid->setColumnStretch(stretchColumn, 1);
    lay->addLayout(grid);
    return grid;
}

QVBoxLayout *optionPage(QTabWidget *pages, const QString &title)
{
    // The page has no parent until addTab, which gives it to the tab widget.
    auto *w = new QWidget;
    w->setAutoFillBackground(false);
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(10, 10, 10, 10);
    lay->setSpacing(8);
    pages->addTab(w, title);
    return lay;
}

} // namespace velmo
