#pragma once

#include "core/StartupSequence.h"

#include <QDialog>

#include <cstdint>

class QRadioButton;
class TOPoleIdentyfikatora;

// "Odczyt kart Unique": a card read with a desktop USB reader, which types the card's number and
// Enter into the focused field. Enter turns the text into the driver identifier with the chosen
// number of code bytes (3 by default or 4) and closes the dialog; the result is 0 when it was
// closed otherwise. Showing resets the result and focuses the field, and either choice puts the
// focus back into it, so the reader always types there. One instance is made at start-up.
class TOOdczytKartUniqueUSB : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOOdczytKartUniqueUSB(QWidget *parent = nullptr);
    ~TOOdczytKartUniqueUSB() override;

    QRadioButton *rb3Bajty = nullptr;
    QRadioButton *rb4Bajty = nullptr;
    TOPoleIdentyfikatora *eKod = nullptr;
    std::uint16_t Wynik = 0;

    // The start-up instance shown modally (a dialog of its own when there is none): the read
    // identifier, 0 when none.
    static std::uint16_t Odczytaj(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enter();
};

extern TOOdczytKartUniqueUSB *OOdczytKartUniqueUSB;
