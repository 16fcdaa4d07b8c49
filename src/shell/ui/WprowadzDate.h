#pragma once

#include "shell/ui/MaskedField.h"

#include <functional>

class QToolButton;
class TWprowadzCzas;
class TOKalendarz;

// The date field of the program: a masked edit "yy-mm-dd" (an empty field reads "  -  -  ") and
// a button that drops down the calendar. Values are date-time values; -1 means no date. Report
// windows link two of them with two time fields into a period, so that the calendar can fill the
// whole period from a template.
class TWprowadzDate : public velmo::MaskedField
{
    Q_OBJECT
public:
    explicit TWprowadzDate(QWidget *parent = nullptr);
    ~TWprowadzDate() override;

    void UstawDate(TDateTime value);
    TDateTime PobierzDate();
    void UstawDateTekst(const QString &text);
    QString PobierzDateTekst() const;
    void OdswiezPrzycisk();
    // The edit's text with untyped places as blanks ("  -  -  " when empty).
    QString Tekst() const;

    TWprowadzCzas *CzasPowiazany = nullptr;
    TWprowadzCzas *CzasOkresuOd = nullptr;
    TWprowadzCzas *CzasOkresuDo = nullptr;
    TWprowadzDate *DataOkresuOd = nullptr;
    TWprowadzDate *DataOkresuDo = nullptr;
    char RodzajDaty = 'x'; // 'p' on the start date of a period

    // Links two date and two time fields into one period: each date with its time, and both
    // dates told the whole range, so that the calendar of either fills all four.
    static void PowiazOkres(TWprowadzDate *od, TWprowadzCzas *odT, TWprowadzDate *do_,
                            TWprowadzCzas *doT);

    // The calendar button's click.
    void PokazKalendarz();
    // Prepares the calendar before it is shown modally (tests answer it in place).
    std::function<void(TOKalendarz &)> przygotujKalendarz;
    // The present moment the templates and "Dziś" take (tests set it).
    std::function<TDateTime()> teraz;

    QToolButton *przycisk() const { return m_button; }

    QSize sizeHint() const override { return {92, 26}; }
    // never squeezed below it: a layout short of room cut the field's lower half off
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void WyjscieZPola() override;

private:
    void ustawTekst(const QString &text);
    bool maOkres() const;

    QToolButton *m_button;
};
