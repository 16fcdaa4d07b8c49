/*
 * Wraps zlib for whole buffers and for streams fed in pieces. The free functions set up and end a
 * z_stream within one call. A Deflater keeps its own across calls: add feeds input, run drains the
 * compressed bytes into m_out, and finish ends the stream and moves m_out away, so it must be the
 * last call.
 */
#include "fleetsim/Zlib.h"

#include <zlib.h>

namespace fleetsim {

std::string deflateBytes(std::string_view data, int level)
{
    z_stream zs{};
    if (deflateInit(&zs, level) != Z_OK)
        return {};
    std::string out;
    // deflateBound gives the largest size this input can need, so a single Z_FINISH call completes
    // the stream; the string is cut to total_out afterwards.
    out.resize(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : std::string{};
}

std::optional<std::string> inflateBytes(std::string_view data, std::size_t limit)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return std::nullopt;
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buf[1 << 16];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef *>(buf);
        zs.avail_out = sizeof buf;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.append(buf, sizeof buf - zs.avail_out);
        // Checked after each append, so the output passes the limit by at most one buffer before
        // it is discarded.
        if (out.size() > limit) {
            // Any code other than Z_STREAM_END turns into nullopt below.
            rc = Z_MEM_ERROR;
            break;
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR; // input ended inside the stream
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

Deflater::Deflater(int level)
    : m_zs(new z_stream{})
{
    deflateInit(static_cast<z_stream *>(m_zs), level);
}

Deflater::~Deflater()
{
    deflateEnd(static_cast<z_stream *>(m_zs));
    delete static_cast<z_stream *>(m_zs);
}

void Deflater::run(int flush)
{
    auto *zs = static_cast<z_stream *>(m_zs);
    char buf[1 << 16];
    // A completely filled buffer may mean that more output is waiting, so deflate runs again. With
    // Z_FINISH the loop goes on until the stream's end is written.
    do {
        zs->next_out = reinterpret_cast<Bytef *>(buf);
        zs->avail_out = sizeof buf;
        const int rc = deflate(zs, flush);
        m_out.append(buf, sizeof buf - zs->avail_out);
        if (rc == Z_STREAM_END || rc == Z_STREAM_ERROR)
            break;
    } while (zs->avail_out == 0 || (flush == Z_FINISH));
}

void Deflater::add(std::string_view data)
{
    auto *zs = static_cast<z_stream *>(m_zs);
    m_in += data.size();
    zs->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs->avail_in = static_cast<uInt>(data.size());
    run(Z_NO_FLUSH);
}

std::string Deflater::finish()
{
    auto *zs = static_cast<z_stream *>(m_zs);
    zs->next_in = nullptr;
    zs->avail_in = 0;
    run(Z_FINISH);
    return std::move(m_out);
}

} // namespace fleetsim
