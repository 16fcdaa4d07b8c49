#pragma once

#include "core/DateTime.h"

#include <QWidget>

class QLineEdit;

// The time field of the program: a masked edit "hh:mm" (a position not typed shows "_" and reads
// as a blank, so an empty field reads "  :  "). Values are date-time values whose fraction is
// the time of day; -1 means no time. OnClick fires on every change of the text, OnExit once
// after changes when the field is left (the text then takes its normal form: 10:75 is 11:15,
// anything past the day's end 23:59).
class TWprowadzCzas : public QWidget
{
    Q_OBJECT
public:
    explicit TWprowadzCzas(QWidget *parent = nullptr);
    ~TWprowadzCzas() override;

    void UstawCzas(TDateTime value);
    TDateTime PobierzCzas();
    void UstawCzasTekst(const QString &text);
    QString PobierzCzasTekst();
    void UstawAktywny(bool active);
    // The edit's text with untyped places as blanks.
    QString Tekst() const;

    virtual void WywolajOnClick();
    virtual void WywolajOnExit();

    QLineEdit *edit() const { return m_edit; }
    TDateTime wartosc() const { return m_wartosc; }
    bool zmieniony() const { return m_zmieniony; }

    QSize sizeHint() const override { return {48, 26}; }

Q_SIGNALS:
    void OnClick();
    void OnExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ZmianaTekstu();
    void WyjscieZPola();
    void ustawTekst(const QString &text);

    QLineEdit *m_edit;
    TDateTime m_wartosc = -1;
    bool m_zmieniony = false;
};
