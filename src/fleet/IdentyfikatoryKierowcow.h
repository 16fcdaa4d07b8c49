#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class TStanyPojazdow;

// How a driver identifier (a 16-bit number, 0 none) is obtained from an iButton serial number, a
// card number or a card read by a desktop USB reader (a keyboard that types the code and Enter),
// the payloads of the control unit's commands, and the contact check before programming a unit.
namespace IdentyfikatoryKierowcow {

// iButton: up to 12 hexadecimal digits, padded on the left with "0"; the identifier is the CRC-16
// over three words built from the six bytes. Empty when the code is not 12 hexadecimal digits at
// most ("Niepoprawny kod", caption "Warning").
std::optional<std::uint16_t> IdZKoduPastylki(QStringView kod);
inline constexpr char16_t kNiepoprawnyKod[] = u"Niepoprawny kod";
inline constexpr char16_t kNiepoprawnyKodTytul[] = u"Warning";

// A card number (a decimal text; 0 when it does not read as a 32-bit number) with 3 or 4 code
// bytes.
std::uint16_t IdZNumeruKarty(QStringView numer, int liczbaBajtow = 3);
inline constexpr int kDlugoscNumeruKarty = 10;

// The key rules of an identifier field, shared by every field a card reader types into. The
// widget tells what happened; the rules say what to do with the text.
class TRegulyPolaIdentyfikatora
{
public:
    // The field got the focus: the next main-row digit starts a new text.
    void Wejscie() { m_pierwszaCyfra = true; }
    // A digit key: true when the field must be emptied before the digit goes in. Keypad digits
    // never empty it.
    bool OproznijPrzedCyfra(int dlugoscTekstu, bool klawiaturaNumeryczna);
    // Enter: the identifier that replaces a text of exactly ten characters, else nothing.
    static std::optional<std::uint16_t> Enter(QStringView tekst, int liczbaBajtow = 3);

private:
    bool m_pierwszaCyfra = false;
};

// The control unit's commands (bytes; sent as upper-case hex).
inline constexpr std::uint8_t kRozkazZapisz = 1, kRozkazUsun = 2, kRozkazKasuj = 3, kRozkazVIP = 4;
inline constexpr int kMaksWRozkazie = 45;
inline constexpr int kMaksWCentralce = 100;
// One command with its identifiers, each high byte first.
QByteArray Rozkaz(std::uint8_t kod, std::span<const std::uint16_t> identyfikatory = {});
// Commands 1 or 2 for the identifiers in consecutive slices of at most 45.
QList<QByteArray> RozkazyWPlastrach(std::uint8_t kod,
                                    std::span<const std::uint16_t> identyfikatory);
QByteArray RozkazVIP(std::uint16_t identyfikator);

// The contact check before a control unit is programmed: the vehicle's current state exists and
// its last event is less than 180 seconds old.
inline constexpr int kMaksWiekStanuSekund = 180;
bool JestKontakt(const TStanyPojazdow *stany, std::int32_t idPojazdu, TDateTime teraz);
inline constexpr char16_t kBrakKontaktu[]
        = u"Obecnie nie ma kontaktu z pojazdem.\rNie można edytować w nim kierowców.";
inline constexpr char16_t kBrakKontaktuTytul[] = u"Uwaga";
// The check for a vehicle by SN against the program's current states and name cache; shows the
// message when it fails.
bool SprawdzKontakt(std::int32_t sn, TDateTime teraz);

} // namespace IdentyfikatoryKierowcow
