/*
 * Passes focus and key events to the rules in m_reguly and acts on their answers before QLineEdit
 * handles the event itself.
 */
#include "fleet/ui/PoleIdentyfikatora.h"

#include <QFocusEvent>
#include <QKeyEvent>

TOPoleIdentyfikatora::TOPoleIdentyfikatora(QWidget *parent)
    : QLineEdit(parent)
{}

void TOPoleIdentyfikatora::focusInEvent(QFocusEvent *event)
{
    m_reguly.Wejscie();
    QLineEdit::focusInEvent(event);
}

void TOPoleIdentyfikatora::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
        if (m_reguly.OproznijPrzedCyfra(static_cast<int>(text().size()), keypad))
            clear();
    } else if (ZamienNaId && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        if (const auto id
            = IdentyfikatoryKierowcow::TRegulyPolaIdentyfikatora::Enter(text(), LiczbaBajtow)) {
            setText(QString::number(*id));
            selectAll();
            Q_EMIT kartaOdczytana(*id);
        }
    }
    // The base class runs last, so a digit lands in a field already cleared, and Enter is handled
    // with the identifier already in place.
    QLineEdit::keyPressEvent(event);
}
