/*
 * Builds the small form that asks for a sub-licence and an area, and records an OK. It neither
 * fills the two combo boxes nor reads them: the window that opens it does both, and takes the
 * values only when Wynik is 1. Cancelling goes straight to reject and leaves Wynik as it was.
 */
#include "planning/ui/Zlec24_EdSubl_Add.h"

#include "core/ui/DialogLayout.h"
#include "planning/Zlec24_EdSubl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_EdSubl_Add::TOZlec24_EdSubl_Add(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_EdSubl_Add"));
    setWindowTitle(QStringLiteral("Dodaj sublicencję"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this);
    QWidget *panel = lay->parentWidget();

    lay->addWidget(new QLabel(QStringLiteral("Sublicencja:"), panel));
    eSubl = new QComboBox(panel);
    eSubl->setObjectName(QStringLiteral("eSubl"));
    eSubl->setMinimumWidth(320);
    lay->addWidget(eSubl);
    lay->addSpacing(4);
    lay->addWidget(new QLabel(QStringLiteral("Obszar w którym licencja wygasa:"), panel));
    eObs = new QComboBox(panel);
    eObs->setObjectName(QStringLiteral("eObs"));
    // Must come before the next line, since lineEdit() is null while a combo box is not editable.
    eObs->setEditable(true);
    eObs->lineEdit()->setMaxLength(TZlec24EdSublLogika::kNazwaObszaru);
    lay->addWidget(eObs);
    lay->addStretch(1);

    Button1 = dialogButton(QStringLiteral("OK"), panel, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = dialogButton(QStringLiteral("Anuluj"), panel);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(buttonRow({Button1, Button2}));
    connect(Button1, &QPushButton::clicked, this, &TOZlec24_EdSubl_Add::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 170);
}

void TOZlec24_EdSubl_Add::Button1Click()
{
    // Set before accept, which ends exec; the opener looks at this field and not at the dialog's
    // result code.
    Wynik = 1;
    accept();
}
