#pragma once

#include "core/TColor.h"
#include "messaging/RQ1Menu.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

// The interpretation of a terminal menu, apart from any window: which of the menu's field numbers
// make up which named information, how the system treats each information, and the keywords the
// live view highlights. Kept in an interpretation file (".vli") of tag lines, one block per
// information. The interpretation editor owns one TInterpretacjaRQ1 and calls it at every change.

// One field of an information: a field number of the menu and how its value is taken.
struct TRekAkcjaRQ1
{
    std::int32_t ID = 0;  // the menu's field number
    std::uint8_t Typ = 0; // 0 text, 1 integer
    QString Opis;         // at most 32 characters, never ";" (it would split when read back)
    QString KodXML;       // at most 16 characters
};

// A keyword the live view highlights, and how.
struct TRekWyroznienieRQ1
{
    QString Slowo; // at most 20 characters
    velmo::TColor KolorTla = velmo::kolorRGB(241, 242, 195);
    velmo::TColor KolorNapisu = velmo::kKolorCzarny;
    std::uint32_t Flagi = 0; // RQ1Interp::kPogrubiony ...
};

// A named information made of menu fields.
struct TRekInformacjaRQ1
{
    QString Nazwa;                     // at most 40 characters
    std::uint8_t Komplet = 0;          // 1: every action must arrive
    std::int32_t CzasKompletacji = 60; // seconds
    std::uint32_t Wykorzystanie = 0;   // RQ1Interp::kRaportEksploatacji ...
    std::vector<TRekAkcjaRQ1> Akcje;
    std::vector<TRekWyroznienieRQ1> Wyroznienia;
};

namespace RQ1Interp {

inline constexpr int kDlugoscNazwy = 40;
inline constexpr int kDlugoscOpisu = 32;
inline constexpr int kDlugoscKoduXML = 16;
inline constexpr int kDlugoscSlowa = 20;
inline constexpr std::int32_t kDomyslnyCzas = 60;

// Action types.
enum : std::uint8_t { kTekst = 0, kInt = 1 };
// The usage bits ("Wykorzystanie:").
inline constexpr std::uint32_t kRaportEksploatacji = 1u << 0;
inline constexpr std::uint32_t kKomunikator = 1u << 1;
inline constexpr std::uint32_t kPodgladBiezacy = 1u << 2;
inline constexpr std::uint32_t kStatusZlecenia = 1u << 3;
// The highlight flags.
inline constexpr std::uint32_t kPogrubiony = 1u << 0;
inline constexpr std::uint32_t kDuzeLitery = 1u << 1;
inline constexpr std::uint32_t kMigajacy = 1u << 2;
inline constexpr std::uint32_t kSygnal = 1u << 3;

// "tekst" or "int", as the action grid shows the type.
QString NazwaTypu(std::uint8_t typ);
// The usage entries in bit order.
const std::vector<QString> &NazwyWykorzystania();

// The value of an AKC line back into an action (description cut to 32, XML code to 16): the field
// number before the first ";"; the type up to the second ";" (the whole rest when there is none);
// then the description up to a third ";" and the XML code after it, or with no third ";" the XML
// code alone. A ";" that is missing gives 0 for the field it would have closed.
TRekAkcjaRQ1 RozbierzAkcje(QByteArrayView wartosc);
// The value of an ALI line: background, text colour and flags before the first three ";" (0 when
// unreadable or not cut out), the rest the keyword (cut to 20).
TRekWyroznienieRQ1 RozbierzWyroznienie(QByteArrayView wartosc);
// The values as the file writes them.
QByteArray WartoscAkcji(const TRekAkcjaRQ1 &a);
QByteArray WartoscWyroznienia(const TRekWyroznienieRQ1 &w);

// A description as it may be stored: ";" dropped (it would split the line when read back), cut to
// 32 characters.
QString PoprawnyOpis(const QString &tekst);

// A new information: the name cut to 40, not complete, 60 seconds, no usage, no actions.
TRekInformacjaRQ1 NowaInformacja(const QString &nazwa);

} // namespace RQ1Interp

// The outcome of reading or writing an interpretation file; on failure the interpretation is as
// it was and Komunikat is the text the window shows.
using TWynikPlikuInterpretacji = TWynikPlikuRQ1;

// The interpretation: the informations in list and file order.
class TInterpretacjaRQ1
{
public:
    std::vector<TRekInformacjaRQ1> Informacje;

    // --- the file ---
    QByteArray TrescPliku() const; // one RQI block per information, lines ended by CR LF
    // Empties the list and takes each RQI block in order (lines end with LF, a CR before it
    // dropped); a block left open at the end of the text is not taken.
    void CzytajTresc(QByteArrayView tresc);
    // Writes the file through a temporary file; a failure keeps the old file and the list, adds a
    // line to the error log and gives "Błąd zapisu pliku. ...".
    TWynikPlikuInterpretacji Zapisz(const QString &plik) const;
    // Reads the file; one that cannot be opened or read leaves the list as it was and gives
    // "Nie mogę wczytać pliku %s. ...".
    TWynikPlikuInterpretacji Czytaj(const QString &plik);

    // --- the actions ---
    // The field numbers of the menu (ascending, distinct) that no information holds yet.
    std::vector<std::uint16_t> WolnePola(const std::vector<std::uint16_t> &polaMenu) const;
    // A new text action for the field, inserted so that the information's actions stay in
    // ascending order of field number; false (nothing added) for 0, a field the information holds
    // already, or an information that does not exist.
    bool DodajAkcje(int informacja, std::int32_t pole);
};
