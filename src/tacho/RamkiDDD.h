#pragma once

#include "core/DateTime.h"
#include "server/SterowanieDDD.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The remote download's control records as the download console builds and reads them: the
// request mask and the period of a start, the frames a tachograph sends for the company card,
// the acknowledgement of a protocol switch, and the texts of the transfer's result codes.
//
// Frame bytes are counted from 1 in the comments below (byte 1 = index 0).
namespace RamkiDDD {

// --- the request mask (TRANS of a start record, the data mask of a job) ------------------------

inline constexpr std::int32_t BitPrzeglad = 1 << 0;   // vehicle unit: overview
inline constexpr std::int32_t BitCzynnosci = 1 << 1;  // vehicle unit: activities
inline constexpr std::int32_t BitZdarzenia = 1 << 2;  // vehicle unit: events and faults
inline constexpr std::int32_t BitPredkosc = 1 << 3;   // vehicle unit: detailed speed
inline constexpr std::int32_t BitTechniczne = 1 << 4; // vehicle unit: technical data
inline constexpr std::int32_t BitKartaSlot1 = 1 << 5; // the driver card in slot 1
inline constexpr std::int32_t BitKartaSlot2 = 1 << 6; // the driver card in slot 2
inline constexpr std::int32_t MaskaDanych = 0x7F;     // bits 0..6
inline constexpr std::int32_t BitZakresuSN = 1 << 29; // only in the sent value, SN 110001..199998
inline constexpr std::int32_t BitZawsze = 1 << 30;    // in every mask

// A job's mask: its data bits 0..6 (anything else dropped) and bit 30.
std::int32_t MaskaZadania(std::int32_t bityDanych);
// The value a start record carries: the mask with bit 29 for a device in 110001..199998.
std::int32_t MaskaWysylana(std::int32_t maska, std::int32_t sn);

// --- the period (data of a start record, 8 bytes) ----------------------------------------------

// The period's start and end as seconds since 1970, most significant byte first; least
// significant first for a device in 110001..199998.
QByteArray Okres(std::int32_t sn, TDateTime od, TDateTime doCzasu);
// Everything the tachograph holds: 00 00 00 00 FF FF FF FF for every device.
QByteArray OkresWszystko();

// --- the frames of a kind-101 record -----------------------------------------------------------

enum class Ramka {
    Karty,           // byte 1 = C5: a command for the card, maybe telling the protocol
    ZmianaProtokolu, // byte 1 not C5, byte 2 = F1, byte 4 = 3: connect the card anew
    Zwykla,          // any other: a plain command for the card
};
Ramka RodzajRamki(QByteArrayView ramka);

// What a received record is to the console: a frame of one of the three forms, a transfer
// state, or nothing (any other kind is ignored).
enum class Odebrany { Pomin, RamkaKarty, ZmianaProtokolu, RamkaZwykla, Stan };
Odebrany RodzajOdebranego(const TRekSterowanieDDD &rekord);

// The protocol flag of a card frame: bit 0x10 of byte 4 (T=1 when set); clear for a frame
// shorter than 4 bytes.
bool FlagaT1(QByteArrayView ramka);
// The protocol a card frame tells (when byte 2 is FC and it has at least 4 bytes): 1 for T=1,
// 0 for T=0; 255 when it tells none.
int ProtokolRamki(QByteArrayView ramka);
// The command of a card frame: bytes 5.. of N - 1 bytes, N = byte 3; only the bytes the frame
// holds when it announces more.
QByteArray RozkazRamkiKarty(QByteArrayView ramka);
// The command of a plain frame: bytes 7.. of M - 2 bytes, M = byte 4; empty for M below 3; only
// the bytes the frame holds when it announces more.
QByteArray RozkazRamkiZwyklej(QByteArrayView ramka);
// The protocol a switch request asks for (bit 0 of byte 7: 1 = T=1, 0 = T=0); false for a frame
// that is no switch request.
bool ProtokolZmiany(QByteArrayView ramka, int &protokol);
// The acknowledgement of a switch request: its first 6 bytes (fewer when it is shorter) with
// byte 4 set to 02.
QByteArray Potwierdzenie(QByteArrayView zadanieZmiany);

// --- records the console writes ----------------------------------------------------------------

// A record of the kind for the vehicle with the data bytes (cut at 512), TRANS and KOD 0.
TRekSterowanieDDD Rekord(std::int32_t typ, std::int32_t sn, QByteArrayView dane = {});
// A start: TRANS = MaskaWysylana(maska, sn), the 8 period bytes.
TRekSterowanieDDD RekordStartu(std::int32_t sn, std::int32_t maska, QByteArrayView okres);

// --- the result codes (KOD of a transfer state) ------------------------------------------------

inline constexpr int KodTestOK = 255;  // a test download: the tachograph answered
inline constexpr int KodTachoBAD = 16; // a test download: no tachograph
// True when a state record says the transfer succeeded: KOD 0 together with TRANS 0.
bool CzyUdany(const TRekSterowanieDDD &stan);
// True when a state record says the transfer has ended (TRANS 0 or less).
bool CzyZakonczony(const TRekSterowanieDDD &stan);
// The text of a code: "TEST OK" and "Tacho BAD" for 255 and 16 of a test download, else the
// download error's text (the number itself for a code without one).
QString TekstKodu(int kod, bool test = false);

} // namespace RamkiDDD
