#pragma once

#include "fleet/IdentyfikatoryKierowcow.h"

#include <QLineEdit>

#include <cstdint>

// A driver identifier field that a USB card reader (a keyboard typing the card number and Enter)
// can type into: a main-row digit empties the field first when it is the first digit since the
// field was entered or the text is longer than nine characters; keypad digits never do. With
// `ZamienNaId` Enter replaces a ten-character card number by its identifier and selects it.
class TOPoleIdentyfikatora : public QLineEdit
{
    Q_OBJECT
public:
    explicit TOPoleIdentyfikatora(QWidget *parent = nullptr);

    int LiczbaBajtow = 3;
    bool ZamienNaId = true;

Q_SIGNALS:
    // Enter turned a card number into this identifier.
    void kartaOdczytana(std::uint16_t id);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    IdentyfikatoryKierowcow::TRegulyPolaIdentyfikatora m_reguly;
};
