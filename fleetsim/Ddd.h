#pragma once
// The remote tachograph download as the server relays it: the 544-byte control records the
// client and the vehicle's device exchange, the frames of the vehicle unit's authentication
// against the company card, and the tachograph files finished downloads leave on the server.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fleetsim {

class CommandTable;

// A control record: SN at 0, 12 bytes the client never reads, TYP at 16, TRANS at 20, KOD at 24,
// 512 data bytes at 28 of which the first IL (at 540) are valid; all little-endian 32-bit.
struct ControlRecord
{
    static constexpr std::size_t kSize = 544;
    static constexpr std::size_t kDataSize = 512;

    std::int32_t sn = 0;
    std::array<std::uint8_t, 12> reserved{};
    std::int32_t typ = 0;
    std::int32_t trans = 0;
    std::int32_t kod = 0;
    std::string data; // at most 512 bytes; IL is its length
};

// Kinds of records, the result codes (KOD) of the kind-102 records the emulator sends, and the
// frames its vehicle units send for the company card.
namespace ddd {
inline constexpr std::int32_t CardAnswer = 1;  // client: the company card's answer to a frame
inline constexpr std::int32_t Start = 2;       // client: start a download (TRANS = request mask)
inline constexpr std::int32_t Stop = 3;        // client: stop the vehicle's download
inline constexpr std::int32_t SwitchAck = 4;   // client: the protocol switch is acknowledged
inline constexpr std::int32_t CardFrame = 101; // server: a frame from the tachograph for the card
inline constexpr std::int32_t State = 102;     // server: the state of the vehicle's transfer

inline constexpr std::int32_t CodeNoData = 1;       // nothing in the period (or its byte order),
                                                    // no card in the slot asked for
inline constexpr std::int32_t CodeStartLength = 6;  // the start's data is not 8 period bytes
inline constexpr std::int32_t CodeCardRefused = 13; // an answer the expected card never gives
inline constexpr std::int32_t CodeTachoTimeout = 15;
inline constexpr std::int32_t CodeNoTachograph = 16;   // the vehicle has no tachograph
inline constexpr std::int32_t CodeLinkConfirmed = 255; // the device confirms the link by a state

// The request mask's data bits: the vehicle unit's blocks (bit n asks for TREP n + 1: overview,
// activities, events and faults, detailed speed, technical data) and the driver cards in slots 1
// and 2.
inline constexpr std::int32_t MaskVuBlocks = 0x1F;
inline constexpr std::int32_t MaskCard1 = 1 << 5;
inline constexpr std::int32_t MaskCard2 = 1 << 6;

// The polls that carry a transmission's growing state before its end (the first one gives
// kFirstBlock); the next one gives the end.
inline constexpr int kTransferSteps = 4;

// TRANS of the state once the transmission has begun (the authentication passed).
inline constexpr std::int32_t kFirstBlock = 4096;
// How far back a vehicle unit holds data: a period ending earlier holds nothing.
inline constexpr double kHeldDays = 366;

// The protocol of a vehicle's simulated tachograph (0 T=0, 1 T=1), and whether it asks for a
// protocol switch before its first card frame; both fixed by the serial number.
int tachographProtocol(std::int32_t sn);
bool asksProtocolSwitch(std::int32_t sn);

// A card frame: C5, FC when it tells the protocol (else 00), N = the command's length + 1, the
// flags (10 for T=1), the command.
std::string cardFrame(const std::vector<std::uint8_t> &command, int protocol, bool tellsProtocol);
// A protocol switch request asking for the protocol: 80 F1 00 03 00 00 <protocol>.
std::string switchRequest(int protocol);
// What the client acknowledges a switch request with: its first 6 bytes, the 4th set to 02.
std::string switchAcknowledgement(const std::string &request);

// True when the 8 period bytes of a start, read in the order the serial number's range uses
// (least significant first for 110001..199998, else most significant first), name a period the
// vehicle unit holds data for at `now` (local date-time): start not after end, start not after
// now, end not before now - kHeldDays. "Everything" (00 00 00 00 FF FF FF FF) always fits.
bool periodFits(std::int32_t sn, std::string_view period, double now);

// The two counts of the 8 period bytes in the serial number's byte order; `everything` for
// 00 00 00 00 FF FF FF FF. nullopt for another length.
struct PeriodCounts
{
    bool everything = false;
    std::uint32_t from = 0, to = 0; // seconds since 1970 of the client's local date-times
};
std::optional<PeriodCounts> decodePeriod(std::int32_t sn, std::string_view period);

// How a vehicle's device answers a start, fixed by the vehicle (what a test download of the
// client shows in brackets):
// - a vehicle that is not a truck has no tachograph: the state gives TRANS 0, KOD 16 at once
//   ("Tacho BAD"), whatever the start asks;
// - a truck whose serial number's hash says so (linkConfirmedByState) confirms a start for
//   "everything" of its vehicle unit (a mask with any of bits 0..4, RemoteDownload.h) with the
//   state TRANS 0, KOD 255 ("TEST OK") instead of
//   beginning the authentication: such a truck's vehicle unit cannot be downloaded with that
//   period (a download job of "everything" ends with code 255), only with a period of days;
// - every other truck begins the authentication with its first frame ("TEST OK" by the frame).
bool linkConfirmedByState(std::int32_t sn);
} // namespace ddd

std::string encodeControlRecord(const ControlRecord &r);
// The record of 544 bytes; nullopt for any other size. IL outside 0..512 is clamped.
std::optional<ControlRecord> decodeControlRecord(std::string_view bytes);

// The bytes of a tachograph file an account's finished download left on the server (for the
// command that delivers files); nullopt when there is none of that name.
std::optional<std::string> dddFile(const CommandTable &commands, const std::string &login,
                                   const std::string &name);

} // namespace fleetsim
