#pragma once

#include "core/DateTime.h"
#include "core/ZdarzenieStare.h"
#include "server/SterowanieDDD.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Tachograph and acceleration texts: the packed tachograph state of two driver slots, the errors
// of a remote card download, the remaining driving and rest times newer devices report, the
// strength of impacts, and the small pieces of the card-download dialogue.
namespace PomoceEV {

// --- the packed tachograph state word --------------------------------------------------------

// One slot's state: the card code (0 none, 1 in the slot, 2 other), the activity (0 rest,
// 1 availability, 2 work, 3 driving, 4 other, 5 unknown) and the time band (0..7, 8 unknown).
struct TStanSlotuTacho
{
    std::uint8_t Karta = 2;
    std::uint8_t Czynnosc = 5;
    std::uint8_t Przedzial = 8;
    friend bool operator==(const TStanSlotuTacho &, const TStanSlotuTacho &) = default;
};
// The three codes of slot 1 or 2 of a word; 2, 5, 8 for another slot or a word without bit 24.
TStanSlotuTacho StanTachografuKierowcy(std::uint32_t slowo, int slot);
// The text of a slot's state: card, activity and band, each ending in a blank ("Karta w slocie
// Jazda  <9h "); nothing for activity 5 and band 8.
QString OpisStanuTachografu(std::uint32_t slowo, int slot);
// The word of two slot states (slot 2 first, as the callers hand them): card states above 2 as 2,
// activities of 5 and more as 7, bands of 8 and more as 15; bits 6, 7, 14, 15, 22..24 and 31 set.
std::uint32_t SpakujStanTachografu(const TStanSlotuTacho &slot2, const TStanSlotuTacho &slot1);

// --- the remote card download ---------------------------------------------------------------

// The text of a card download error 1..16; any other code as its decimal number.
QString TekstBleduPobraniaKarty(int kod);
// Four bytes 0 then four bytes 255: the dialogue's marker.
QByteArray OsiemBajtowZnacznika();
// Two times as whole seconds since 1970-01-01 (rounded), four bytes each, the first time first;
// least significant byte first when `littleEndian`, else most significant first.
QByteArray OkresUnixNaBajty(bool littleEndian, TDateTime pierwszy, TDateTime drugi);
// The text of a 544-byte control record (data from offset 28, its length at 540).
inline void ZapiszTekstWRekordzie(QByteArrayView tekst, TRekSterowanieDDD &rekord)
{
    rekord.UstawDane(tekst);
}
inline QByteArray CzytajTekstZRekordu(const TRekSterowanieDDD &rekord)
{
    return rekord.Dane();
}
// True with `bit` = bit 0 of byte 34 when byte 29 of the record is F1 hex and byte 31 is 3.
bool BitOdpowiedziF1(const TRekSterowanieDDD &rekord, bool &bit);
// Bit 4 of the 4th character when the text is longer than 3 characters and its 2nd is FC hex;
// 255 otherwise.
int BitOdpowiedziFC(QByteArrayView tekst);

// --- remaining driving and rest times -------------------------------------------------------

// A driver's record of the raw tachograph data (GetRAWDaneTacho3), 104 bytes, little-endian: 0
// the driver id, 4 the vehicle's serial number, 8 the time of the data, 16 the card number
// (string[16]), 33 the hexadecimal text of the remaining-time bytes (string[70]).
struct TRekDaneTacho3 : velmo::le::Obraz<104>
{
    std::int32_t IdKierowcy() const { return czytaj<std::int32_t>(0); }
    std::int32_t SN() const { return czytaj<std::int32_t>(4); }
    TDateTime Czas() const { return czytaj<double>(8); }
    QByteArray NumerKarty() const; // cp1250
    QByteArray TekstHex() const;

    static TRekDaneTacho3 zBajtow(QByteArrayView bytes); // the first 104 (zero-filled)
};
// The display lines ("label;value;") of a record: "Karta kierowcy;<card>;" when it names a card;
// then, only when the data are less than 60 minutes older than `teraz`, one line per remaining
// time present in its text (FFFF and FF mark one that is not).
void PozostaleCzasyKierowcy(const TRekDaneTacho3 &rekord, QStringList &linie, TDateTime teraz);
void PozostaleCzasyKierowcy(const TRekDaneTacho3 &rekord, QStringList &linie);

// --- impacts --------------------------------------------------------------------------------

// The strength of an acceleration reading: |raw * 16| thousandths of g as "1.60G".
QString TekstPrzeciazenia(int surowa);
// The impact of direction 1 (along the vehicle: class in bits 0..1 of the classes) or 2 (across:
// bits 2..3): "Przód: "/"Tył: " or "Prawo: "/"Lewo: " by the reading's sign, then "słabe(",
// "średnie(" or "silne(", the strength and ")"; empty for class 0.
QString OpisPrzeciazenia(int klasy, int wzdluz, int wpoprzek, int kierunek);

} // namespace PomoceEV
