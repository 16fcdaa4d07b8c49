#include "shell/ui/MaskedField.h"

#include <QEvent>
#include <QLineEdit>

namespace velmo {

MaskedField::MaskedField(const QString &inputMask, QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setInputMask(inputMask);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &MaskedField::ZmianaTekstu);
}

MaskedField::~MaskedField() = default;

void MaskedField::ZmianaTekstu()
{
    m_zmieniony = true;
    WywolajOnClick();
}

void MaskedField::WywolajOnClick()
{
    Q_EMIT OnClick();
}

void MaskedField::WywolajOnExit()
{
    if (!m_zmieniony)
        return;
    m_zmieniony = false;
    Q_EMIT OnExit();
}

void MaskedField::WyjscieZPola()
{
    WywolajOnExit();
}

bool MaskedField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        WyjscieZPola();
    return QWidget::eventFilter(watched, event);
}

} // namespace velmo
