/*
 * Decides from the serial number alone how a simulated vehicle unit behaves, builds the frames it
 * exchanges for the company card, and checks the period a download asks for. Nothing is stored:
 * the traits are all drawn from one hash of the number, so repeated calls agree. The period check
 * decodes the eight bytes first and then compares them with the current time.
 */
#include "fleetsim/Ddd.h"

#include <cmath>

namespace fleetsim::ddd {

namespace {

std::uint32_t vehicleHash(std::int32_t sn)
{
    // Unsigned arithmetic wraps modulo 2^32, so a negative serial number also gives a defined,
    // repeatable value.
    std::uint32_t h = static_cast<std::uint32_t>(sn) * 2654435761u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h ^ (h >> 12);
}

bool leastSignificantFirst(std::int32_t sn)
{
    return sn >= 110001 && sn <= 199998;
}

std::uint32_t word(std::string_view b, std::size_t at, bool littleEndian)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
        v |= littleEndian ? byte << (8 * i) : byte << (8 * (3 - i));
    }
    return v;
}

} // namespace

int tachographProtocol(std::int32_t sn)
{
    return static_cast<int>((vehicleHash(sn) >> 7) & 1u);
}

bool asksProtocolSwitch(std::int32_t sn)
{
    return (vehicleHash(sn) >> 20) % 3 == 0;
}

std::string cardFrame(const std::vector<std::uint8_t> &command, int protocol, bool tellsProtocol)
{
    std::string f;
    f.push_back(static_cast<char>(0xC5));
    f.push_back(static_cast<char>(tellsProtocol ? 0xFC : 0x00));
    // The count takes one byte, so a command may have at most 254 bytes.
    f.push_back(static_cast<char>(command.size() + 1));
    f.push_back(static_cast<char>(protocol == 1 ? 0x10 : 0x00));
    f.append(command.begin(), command.end());
    return f;
}

std::string switchRequest(int protocol)
{
    // The explicit length 6 is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    return std::string("\x80\xF1\x00\x03\x00\x00", 6) + static_cast<char>(protocol == 1 ? 1 : 0);
}

std::string switchAcknowledgement(const std::string &request)
{
    std::string ack = request.substr(0, 6);
    if (ack.size() >= 4)
        ack[3] = '\x02';
    return ack;
}

bool linkConfirmedByState(std::int32_t sn)
{
    return (vehicleHash(sn) >> 3) % 5 == 4;
}

std::optional<PeriodCounts> decodePeriod(std::int32_t sn, std::string_view period)
{
    if (period.size() != 8)
        return std::nullopt;
    PeriodCounts c;
    if (period == std::string_view("\0\0\0\0\xFF\xFF\xFF\xFF", 8)) {
        c.everything = true;
        return c;
    }
    const bool le = leastSignificantFirst(sn);
    c.from = word(period, 0, le);
    c.to = word(period, 4, le);
    return c;
}

bool periodFits(std::int32_t sn, std::string_view period, double now)
{
    const std::optional<PeriodCounts> c = decodePeriod(sn, period);
    if (!c)
        return false;
    if (c->everything)
        return true;
    const auto from = static_cast<double>(c->from);
    const auto to = static_cast<double>(c->to);
    // 25569 is 1 January 1970 as a day number, so 25570.5 becomes 129600 seconds; rounding removes
    // the error of the day fraction.
    const double nowSeconds = std::round((now - 25569) * 86400);
    return from <= to && from <= nowSeconds && to >= nowSeconds - kHeldDays * 86400;
}

} // namespace fleetsim::ddd
