/*
 * A modal dialog that asks for a repeat interval as a number and a unit. The caller shows it,
 * checks Wynik, and then reads Liczba() and Jednostka(), which evaluate the controls at the moment
 * of the call. Only the flag is reset at a new showing; the typed number and the chosen unit stay
 * as they were left.
 */
#include "planning/ui/Zlec24_DefCykl.h"

#include "core/ui/DialogLayout.h"
#include "planning/Zlec24_DefCykl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_DefCykl::TOZlec24_DefCykl(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_DefCykl"));
    setWindowTitle(QStringLiteral("Generacja cyklicznych zleceń"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    auto *wiersz = new QHBoxLayout;
    wiersz->addWidget(new QLabel(QStringLiteral("Powtarzaj co:"), panel));
    Edit1 = new QLineEdit(QStringLiteral("1"), panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(60);
    Edit1->setAlignment(Qt::AlignRight);
    wiersz->addWidget(Edit1);
    wiersz->addStretch(1);
    lay->addLayout(wiersz);

    auto *jednostki = new QHBoxLayout;
    // The three buttons exclude each other only because they share one parent, so all must stay on
    // panel.
    RadioButton1 = new QRadioButton(QStringLiteral("Dni"), panel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Tygodni"), panel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("Miesięcy"), panel);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        jednostki->addWidget(r);
    jednostki->addStretch(1);
    lay->addLayout(jednostki);
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TOZlec24_DefCykl::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, 130);
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored, and must not clear the flag. A showing by the program does, so leaving by "Anuluj"
// reports false even after an earlier "OK".
void TOZlec24_DefCykl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Wynik = false;
}

void TOZlec24_DefCykl::Button1Click()
{
    // Set before accept(), whose signals may already lead a receiver to read it.
    Wynik = true;
    accept();
}

int TOZlec24_DefCykl::Liczba() const
{
    return Zlec24_DefCykl::LiczbaZTekstu(Edit1->text());
}

// Months are the fallback, returned when neither of the first two buttons is checked.
int TOZlec24_DefCykl::Jednostka() const
{
    if (RadioButton1->isChecked())
        return Zlec24_DefCykl::kDni;
    return RadioButton2->isChecked() ? Zlec24_DefCykl::kTygodnie : Zlec24_DefCykl::kMiesiace;
}
