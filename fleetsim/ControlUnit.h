#pragma once
// The control units of the vehicles: the memory of allowed driver identifiers (at most 100) and
// the one VIP card that each device keeps, and the device commands the server relays to them
// (RozkazPLK queues, CheckPLK follows). A command is applied to the memory when the device
// completes it, a delay after it was queued (by the emulator's clock); a switch stops every
// device from completing anything. Tests read each unit's memory as the ground truth.

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <map>

namespace fleetsim {

class Backend;

struct ControlUnitMemory
{
    std::set<std::uint16_t> drivers;
    std::uint16_t vip = 0; // 0: none
};

class ControlUnits
{
public:
    static constexpr std::size_t kMaxDrivers = 100;
    static constexpr std::size_t kMaxIdsPerCommand = 45;
    enum Code : unsigned char { Write = 1, Remove = 2, Erase = 3, SetVip = 4 };

    // The units of the backend's vehicles (one set per backend).
    static ControlUnits &of(Backend &backend);

    // A payload the devices understand: 1 or 2 with 1 to 45 identifiers (two bytes each, high
    // byte first), 3 alone, 4 with one identifier.
    static bool validPayload(std::string_view bytes);

    // Queues a valid payload for the device; its command number (1..65535). Empty when malformed.
    std::optional<std::uint16_t> queue(std::int32_t sn, std::string_view bytes, double now);

    enum class State { Unknown, Pending, Done };
    // The state of a command of this device; a done command gives the device's answer (hex).
    State check(std::int32_t sn, std::uint16_t id, double now, std::string &answerHex);

    // The memory of a device after everything completed by `now`.
    ControlUnitMemory memory(std::int32_t sn, double now);
    std::size_t pending(std::int32_t sn, double now);
    // The commands of a device as queued (payload hex), oldest first.
    std::vector<std::string> commands(std::int32_t sn);

    // How long a device takes for a command, in seconds of the emulator's clock (2 by default).
    void setDelaySeconds(double seconds);
    // While set no command completes (a device that never answers).
    void setNeverCompletes(bool never);

private:
    struct Command
    {
        std::int32_t sn = 0;
        std::string bytes;
        double queued = 0;
        bool done = false;
        std::string answerHex;
    };
    void completeUpTo(double now);
    void apply(Command &c);

    std::mutex m_mutex;
    std::map<std::int32_t, ControlUnitMemory> m_units;
    std::map<std::uint16_t, Command> m_commands; // in queue order by number
    std::uint16_t m_next = 1;
    double m_delaySeconds = 2;
    bool m_neverCompletes = false;
};

} // namespace fleetsim
