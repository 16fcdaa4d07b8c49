#pragma once
// Writing the binary records of the raw-data answers: little-endian by default, big-endian for
// the two loggers' logs, each at its offset of a fixed-size record.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fleetsim {

class RecordWriter
{
public:
    explicit RecordWriter(std::size_t size)
        : m_bytes(size, '\0')
    {}
    RecordWriter &u8(std::size_t at, unsigned v)
    {
        m_bytes[at] = static_cast<char>(v & 0xFF);
        return *this;
    }
    RecordWriter &le16(std::size_t at, std::int32_t v) { return le(at, std::uint64_t(v), 2); }
    RecordWriter &le32(std::size_t at, std::int64_t v) { return le(at, std::uint64_t(v), 4); }
    RecordWriter &be16(std::size_t at, std::int32_t v) { return be(at, std::uint64_t(v), 2); }
    RecordWriter &be32(std::size_t at, std::int64_t v) { return be(at, std::uint64_t(v), 4); }
    RecordWriter &f64(std::size_t at, double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return le(at, bits, 8);
    }
    // A length byte and at most `capacity` bytes.
    RecordWriter &shortString(std::size_t at, std::string_view s, std::size_t capacity)
    {
        const std::size_t n = std::min(s.size(), capacity);
        m_bytes[at] = static_cast<char>(n);
        m_bytes.replace(at + 1, n, s.substr(0, n));
        return *this;
    }
    // year - 2000, month, day, hour, minute, second
    RecordWriter &time6(std::size_t at, int y, int mo, int d, int h, int mi, int s)
    {
        const int v[6] = {y - 2000, mo, d, h, mi, s};
        for (int i = 0; i < 6; ++i)
            m_bytes[at + std::size_t(i)] = static_cast<char>(v[i]);
        return *this;
    }
    const std::string &bytes() const { return m_bytes; }

private:
    RecordWriter &le(std::size_t at, std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes[at + std::size_t(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordWriter &be(std::size_t at, std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes[at + std::size_t(i)] = static_cast<char>((v >> (8 * (n - 1 - i))) & 0xFF);
        return *this;
    }
    std::string m_bytes;
};

// [int32 LE length][bytes]
inline void appendLengthPrefixed(std::string &out, const std::string &record)
{
    const auto n = static_cast<std::uint32_t>(record.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out += record;
}

// A coordinate as the devices give it: degrees * 100 + whole minutes, and the minute fraction
// in 1/10000; both negative west or south.
struct DeviceWords
{
    std::int32_t ddmm = 0, fraction = 0;
};
inline DeviceWords deviceWords(double degrees)
{
    const double a = std::fabs(degrees);
    const int whole = static_cast<int>(a);
    const double minutes = (a - whole) * 60.0;
    const int m = static_cast<int>(minutes);
    const int frac = static_cast<int>((minutes - m) * 10000.0);
    const int sign = degrees < 0 ? -1 : 1;
    return {sign * (whole * 100 + m), sign * frac};
}

} // namespace fleetsim
