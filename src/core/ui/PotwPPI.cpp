#include "core/ui/PotwPPI.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

TOPotwPPI::TOPotwPPI(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOPotwPPI"));
    setWindowTitle(QStringLiteral("Podaj PIN"));
    setModal(true);

    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(8);
    auto *label = new QLabel(QStringLiteral("PIN:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMinimumWidth(150);
    label->setBuddy(Edit1);
    lay->addWidget(label);
    lay->addWidget(Edit1, 1);

    // Enter confirms; Escape is the dialog's own reject, which leaves Potwierdzono false
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        Potwierdzono = true;
        accept();
    });
    setFixedSize(sizeHint());
}

void TOPotwPPI::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TOPotwPPI::FormShow()
{
    Potwierdzono = false;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll(); // the first key typed replaces what is there
}
