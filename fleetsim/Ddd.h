#pragma once
// The remote tachograph download as the server relays it: the 544-byte control records the
// client and the vehicle's device exchange, and the tachograph files the finished downloads leave
// on the server.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Kinds of records and the state codes (KOD) of the kind-102 records the emulator sends.
namespace ddd {
inline constexpr std::int32_t CardAnswer = 1;  // client: an answer of the company card
inline constexpr std::int32_t Start = 2;       // client: start a download (TRANS = request)
inline constexpr std::int32_t Close = 3;       // client: close the vehicle's exchange
inline constexpr std::int32_t SwitchAck = 4;   // client: the device may switch its protocol
inline constexpr std::int32_t Finished = 101;  // server: the exchange has ended (data = file)
inline constexpr std::int32_t CardFrame = 101; // server: a frame for the company card
inline constexpr std::int32_t State = 102;     // server: the device's state

inline constexpr std::int32_t StateDone = 0;     // TRANS 0, data = the file's name
inline constexpr std::int32_t StateCard = 1;     // the device waits for company-card answers
inline constexpr std::int32_t StateSwitch = 2;   // the device waits for the protocol switch
inline constexpr std::int32_t StateTransfer = 3; // TRANS = bytes read so far

inline constexpr int kCardFrames = 2;                // card answers a download needs
inline constexpr std::int32_t kFileSize = 90000;     // bytes of a downloaded vehicle-unit file
inline constexpr std::int32_t kBytesPerRead = 40000; // what the device reads between two polls
} // namespace ddd

std::string encodeControlRecord(const ControlRecord &r);
// The record of 544 bytes; nullopt for any other size. IL outside 0..512 is clamped.
std::optional<ControlRecord> decodeControlRecord(std::string_view bytes);

// The bytes of a tachograph file an account's finished download left on the server (for the
// command that delivers files); nullopt when there is none of that name.
std::optional<std::string> dddFile(const CommandTable &commands, const std::string &login,
                                   const std::string &name);

} // namespace fleetsim
