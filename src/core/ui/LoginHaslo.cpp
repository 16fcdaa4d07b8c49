#include "core/ui/LoginHaslo.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

TOLoginHaslo::TOLoginHaslo(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TOLoginHaslo"));
    setWindowTitle(QStringLiteral("Logowanie"));
    setModal(true);

    auto *form = new QFormLayout(this);
    form->setContentsMargins(16, 14, 16, 14);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(190);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Login:"), Edit1);
    form->addRow(QStringLiteral("Hasło:"), Edit2);

    connect(Edit1, &QLineEdit::returnPressed, this,
            [this] { Edit2->setFocus(Qt::TabFocusReason); });
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        if (!Edit1->text().isEmpty() && !Edit2->text().isEmpty())
            accept();
    });
    setFixedSize(sizeHint());
}

void TOLoginHaslo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    Edit1->setFocus(Qt::OtherFocusReason);
}
