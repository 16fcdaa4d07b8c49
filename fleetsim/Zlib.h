#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fleetsim {

// An RFC 1950 zlib stream of the bytes (what the client inflates directly).
std::string deflateBytes(std::string_view data, int level = 6);
// Inflates a zlib stream; nullopt when it is not one, is cut short or exceeds `limit` bytes.
std::optional<std::string> inflateBytes(std::string_view data, std::size_t limit = 256u << 20);

// Deflates a stream piece by piece, so a long answer never sits in memory uncompressed.
class Deflater
{
public:
    explicit Deflater(int level = 6);
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    void add(std::string_view data);
    std::string finish();
    std::size_t inputBytes() const { return m_in; }

private:
    void run(int flush);
    void *m_zs;
    std::string m_out;
    std::size_t m_in = 0;
};

} // namespace fleetsim
