#pragma once

#include "shell/ui/MaskedField.h"

// The time field of the program: a masked edit "hh:mm" (a position not typed shows "_" and reads
// as a blank, so an empty field reads "  :  "). Values are date-time values whose fraction is
// the time of day; -1 means no time. Leaving the field gives its text the normal form (10:75 is
// 11:15, anything past the day's end 23:59).
class TWprowadzCzas : public velmo::MaskedField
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

    QSize sizeHint() const override { return {48, 26}; }
    // never squeezed below it, as the date field
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void WyjscieZPola() override;

private:
    void ustawTekst(const QString &text);
};
