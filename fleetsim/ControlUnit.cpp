/*
 * Plays each device's commands against a simulated memory of driver identifiers and a VIP card,
 * without a timer: queueing and the state queries first complete whatever has fallen due by the
 * caller's clock. A command moves from queue, which checks and numbers it, through completeUpTo,
 * which picks the due ones, to apply, which changes the memory and stores the answer that check
 * hands out later. One mutex guards commands, memories and switches; completeUpTo and apply take
 * no lock, so their caller must already hold it.
 */
#include "fleetsim/ControlUnit.h"

#include "fleetsim/Backend.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace fleetsim {

namespace {

// Times here are in days, so one second is 1/86400 of the unit.
constexpr double kCuSecond = 1.0 / 86400;

std::uint16_t cuIdAt(std::string_view bytes, std::size_t i)
{
    // Plain char may be signed; without the casts a byte from 0x80 up would turn negative and
    // spoil the other half.
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[i]) << 8)
                                      | static_cast<unsigned char>(bytes[i + 1]));
}

std::string cuHexOf(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace

ControlUnits &ControlUnits::of(Backend &backend)
{
    return backend.controlUnits();
}

bool ControlUnits::validPayload(std::string_view bytes)
{
    if (bytes.empty())
        return false;
    const auto code = static_cast<unsigned char>(bytes[0]);
    const std::size_t n = bytes.size();
    switch (code) {
    case Write:
    case Remove:
        // The length is odd because one code byte precedes two-byte identifiers: 91 bytes carry 45
        // and pass, 93 carry 46 and fail.
        return n >= 3 && n % 2 == 1 && (n - 1) / 2 <= kMaxIdsPerCommand;
    case Erase:
        return n == 1;
    case SetVip:
        return n == 3;
    default:
        return false;
    }
}

std::optional<std::uint16_t> ControlUnits::queue(std::int32_t sn, std::string_view bytes,
                                                 double now)
{
    if (!validPayload(bytes))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    completeUpTo(now);
    // Number 0 is never handed out: after 65535 the counter wraps to 0 and the next value, 1, is
    // taken.
    std::uint16_t id = m_next++;
    if (id == 0)
        id = m_next++;
    m_commands[id] = Command{sn, std::string(bytes), now, false, {}};
    return id;
}

ControlUnits::State ControlUnits::check(std::int32_t sn, std::uint16_t id, double now,
                                        std::string &answerHex)
{
    std::lock_guard lock(m_mutex);
    completeUpTo(now);
    auto it = m_commands.find(id);
    // Another device's number counts as unknown, and answerHex is written only for a done command.
    if (it == m_commands.end() || it->second.sn != sn)
        return State::Unknown;
    if (!it->second.done)
        return State::Pending;
    answerHex = it->second.answerHex;
    return State::Done;
}

ControlUnitMemory ControlUnits::memory(std::int32_t sn, double now)
{
    std::lock_guard lock(m_mutex);
    completeUpTo(now);
    auto it = m_units.find(sn);
    // Asking about a device without any completed command returns an empty memory and creates no
    // entry.
    return it == m_units.end() ? ControlUnitMemory{} : it->second;
}

std::size_t ControlUnits::pending(std::int32_t sn, double now)
{
    std::lock_guard lock(m_mutex);
    completeUpTo(now);
    std::size_t n = 0;
    for (const auto &[id, c] : m_commands)
        n += c.sn == sn && !c.done;
    return n;
}

std::vector<std::string> ControlUnits::commands(std::int32_t sn)
{
    // Nothing is completed here: the list holds done and pending commands alike, and equal queue
    // times keep number order.
    std::lock_guard lock(m_mutex);
    std::vector<std::pair<double, std::string>> list;
    for (const auto &[id, c] : m_commands)
        if (c.sn == sn)
            list.emplace_back(c.queued, cuHexOf(c.bytes));
    std::stable_sort(list.begin(), list.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto &[t, h] : list)
        out.push_back(std::move(h));
    return out;
}

void ControlUnits::setDelaySeconds(double seconds)
{
    std::lock_guard lock(m_mutex);
    m_delaySeconds = seconds;
}

void ControlUnits::setNeverCompletes(bool never)
{
    std::lock_guard lock(m_mutex);
    m_neverCompletes = never;
}

// A device works through its commands in the order they came.
void ControlUnits::completeUpTo(double now)
{
    if (m_neverCompletes)
        return;
    std::vector<Command *> due;
    // The slack of a thousandth of a second absorbs rounding in the day fractions, so a query
    // exactly the delay later finds the command done.
    for (auto &[id, c] : m_commands)
        if (!c.done && c.queued + m_delaySeconds * kCuSecond <= now + kCuSecond / 1000)
            due.push_back(&c);
    // The map runs by number, which stops matching the queue order once the counter wraps, hence
    // the sort by time.
    std::stable_sort(due.begin(), due.end(),
                     [](const Command *a, const Command *b) { return a->queued < b->queued; });
    for (Command *c : due)
        apply(*c);
}

// The answer: the command's code with bit 7 set, then the number of identifiers now held.
void ControlUnits::apply(Command &c)
{
    ControlUnitMemory &m = m_units[c.sn];
    const auto code = static_cast<unsigned char>(c.bytes[0]);
    if (code == Write) {
        // Identifiers start after the code byte. At 100 held the rest are passed over, yet the
        // command still completes.
        for (std::size_t i = 1; i + 1 < c.bytes.size(); i += 2)
            if (m.drivers.size() < kMaxDrivers)
                m.drivers.insert(cuIdAt(c.bytes, i));
    } else if (code == Remove) {
        for (std::size_t i = 1; i + 1 < c.bytes.size(); i += 2)
            m.drivers.erase(cuIdAt(c.bytes, i));
    } else if (code == Erase) {
        m.drivers.clear();
    } else if (code == SetVip) {
        m.vip = cuIdAt(c.bytes, 1);
    }
    c.done = true;
    std::string answer;
    // A write that leaves three identifiers held answers "8103"; the count stays within 100 and so
    // fits its byte.
    answer += static_cast<char>(code | 0x80);
    answer += static_cast<char>(m.drivers.size());
    c.answerHex = cuHexOf(answer);
}

} // namespace fleetsim
