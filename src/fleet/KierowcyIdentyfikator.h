#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// How "Wprowadź kierowcę" turns what the user has into a driver identifier: the iButton code and
// the keys of the identifier field, where the USB card reader types like a keyboard. The
// identifier readers of the vehicle editor are meant to take over here; until then these are the
// plain rules.
namespace KierowcyIdentyfikator {

// An iButton serial typed as at most 12 hexadecimal digits (padded on the left with "0"): the
// CRC-16 over its three words (polynomial 0x9914, from bit 0). Nothing for more than 12 digits,
// an empty text or a character that is not a hexadecimal digit.
std::optional<std::uint16_t> DekodujKodPastylki(const QString &kod);

// The identifier field's key rule. Enter with exactly 10 characters: the card number converted
// into an identifier (the new text, or nothing when Enter changes nothing). A main-row digit
// empties the field first when its text is longer than 9 characters or when it is the first
// digit typed since the field was entered; keypad digits never do.
std::optional<QString> TekstPoEnter(const QString &tekst);
bool CyfraCzysciPole(const QString &tekst, bool pierwszaCyfra, bool klawiaturaNumeryczna);

} // namespace KierowcyIdentyfikator
