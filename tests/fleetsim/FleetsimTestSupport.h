#pragma once
// Helpers of the emulator's own tests. They know nothing of the client: requests are built and
// answers read here from the protocol's description.

#include "fleetsim/Backend.h"
#include "fleetsim/Text.h"
#include "fleetsim/Zlib.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fstest {

// CR LF before every line, none after the last, as the client sends it.
inline std::string request(const std::string &session, const std::string &command,
                           std::initializer_list<std::pair<std::string, std::string>> params = {})
{
    std::string r = "\r\n<IDSESJI>" + session + "</IDSESJI>\r\n<ROZKAZ>" + command + "</ROZKAZ>";
    for (const auto &[k, v] : params)
        r += "\r\n<" + k + ">" + v + "</" + k + ">";
    return r;
}

inline std::string loginRequest(const std::string &login, const std::string &password,
                                int handled = 0)
{
    return "\r\n<ROZKAZ>Logowanie</ROZKAZ>\r\n\t<LOGIN>" + login + "</LOGIN>\r\n\t<HASLO>"
           + password + "</HASLO>\r\n <UNIK>-12345</UNIK>\r\n  <LSTZNEV>" + std::to_string(handled)
           + "</LSTZNEV>\r\n  <VR>v2.44</VR>";
}

inline std::string value(const std::string &text, const std::string &tag)
{
    return std::string(fleetsim::tagValue(text, tag).value_or(""));
}

// 2026-03-10 (a Tuesday) 15:30:00 unless told otherwise
inline double fixedNow()
{
    return fleetsim::dateTimeFrom(2026, 3, 10, 15, 30, 0);
}

inline fleetsim::Options options(int vehicles = 6, std::uint32_t seed = 7)
{
    fleetsim::Options o;
    o.vehicles = vehicles;
    o.seed = seed;
    o.sessionSeed = 42;
    o.clock = [] {
        return fixedNow();
    };
    return o;
}

inline std::string login(fleetsim::Backend &b, const std::string &user = "demo",
                         const std::string &password = "demo")
{
    return value(b.process(loginRequest(user, password)).body, "IDSESJI");
}

inline std::string readFixture(const std::string &name)
{
    std::ifstream f(std::string(FLEETSIM_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Reads a sparse fixture of fixed-size records: "record N" starts a record of recordSize bytes
// (after a length prefix of prefixBytes, zero unless a "len b b b b" line gives it), "OFFSET b b ..."
// sets bytes from an offset of the record; # starts a comment; bytes not listed are zero.
inline std::string expandHexRecords(const std::string &text, std::size_t recordSize,
                                    std::size_t prefixBytes)
{
    std::string out;
    std::size_t recordStart = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream ls(line);
        std::string first;
        if (!(ls >> first))
            continue;
        if (first == "record") {
            recordStart = out.size();
            out.resize(out.size() + prefixBytes + recordSize, '\0');
            continue;
        }
        std::size_t at = first == "len" ? recordStart : recordStart + prefixBytes + std::stoul(first);
        std::string byte;
        while (ls >> byte)
            out.at(at++) = static_cast<char>(std::stoi(byte, nullptr, 16));
    }
    return out;
}

struct Record
{
    std::int32_t length = 0;
    std::string bytes; // as sent
};

// Splits an inflated stream of [int32 LE length][bytes] entries.
inline std::vector<Record> splitStream(const std::string &data)
{
    std::vector<Record> out;
    std::size_t pos = 0;
    while (pos + 4 <= data.size()) {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(
                         static_cast<unsigned char>(data[pos + static_cast<std::size_t>(i)]))
                 << (8 * i);
        const auto l = static_cast<std::int32_t>(u);
        pos += 4;
        if (l < 0 || pos + static_cast<std::size_t>(l) > data.size())
            break;
        out.push_back({l, data.substr(pos, static_cast<std::size_t>(l))});
        pos += static_cast<std::size_t>(l);
    }
    return out;
}

inline std::int32_t i32At(const std::string &r, std::size_t off)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(
                     static_cast<unsigned char>(r[off + static_cast<std::size_t>(i)]))
             << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline double f64At(const std::string &r, std::size_t off)
{
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(
                     static_cast<unsigned char>(r[off + static_cast<std::size_t>(i)]))
             << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

} // namespace fstest
