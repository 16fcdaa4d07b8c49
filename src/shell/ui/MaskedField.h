#pragma once

#include "core/DateTime.h"

#include <QWidget>

class QLineEdit;

namespace velmo {

// What the program's masked date and time fields share: the edit, the value last read and the
// two events. OnClick fires on every change of the text, OnExit once after changes when the
// field is left (the field first brings its text to normal form).
class MaskedField : public QWidget
{
    Q_OBJECT
public:
    ~MaskedField() override;

    virtual void WywolajOnClick();
    virtual void WywolajOnExit();

    QLineEdit *edit() const { return m_edit; }
    TDateTime wartosc() const { return m_wartosc; }
    bool zmieniony() const { return m_zmieniony; }

Q_SIGNALS:
    void OnClick();
    void OnExit();

protected:
    // The mask is set before the edit's changes are watched: setting it is no change.
    MaskedField(const QString &inputMask, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The edit lost the focus.
    virtual void WyjscieZPola();

    QLineEdit *const m_edit;
    TDateTime m_wartosc = -1;
    bool m_zmieniony = false;

private:
    void ZmianaTekstu();
};

} // namespace velmo
