#pragma once

// The readers of the binary answers shared by the transfer modules: zlib inflation in chunks fed
// to a record reader as the bytes come out, length-prefixed records and fixed-size records. A
// record type has `kRozmiar` and a byte array `bajty` of that size.

#include <QByteArrayView>
#include <QtGlobal>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace velmo::rekordy {

constexpr std::size_t kPorcja = 262144; // inflation moves 256 KiB at a time

// Records kept from one answer at most: about 2 GiB of records, whatever the server sends.
template<class Rec>
constexpr std::size_t limitRekordow()
{
    return std::max<std::size_t>(1, (std::size_t(1) << 31) / Rec::kRozmiar);
}

inline std::int32_t le32(const std::uint8_t *p)
{
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8
                                     | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

// Length-prefixed records, fed in pieces: [int32 LE length][body]. A body up to the record size is
// zero-filled to it; of a longer one the first kRozmiar bytes are kept and the rest skipped
// without being stored; a negative length ends the reading. A record the data end cuts short is
// dropped and the reading counts as done. Nothing is allocated from a length the server sent.
template<class Rec>
class CzytnikLP
{
public:
    CzytnikLP(std::vector<Rec> &out, std::size_t limit = limitRekordow<Rec>())
        : m_out(out)
        , m_limit(limit)
    {}

    void feed(const std::uint8_t *p, std::size_t n)
    {
        constexpr std::size_t size = Rec::kRozmiar;
        while (n > 0 && m_state != State::Done) {
            switch (m_state) {
            case State::Length: {
                // the common case: a whole record of at most the record size in the piece
                if (m_lenHave == 0 && n >= 4) {
                    const std::int32_t len = le32(p);
                    if (len >= 0 && static_cast<std::size_t>(len) <= size
                        && n >= 4 + static_cast<std::size_t>(len)) {
                        if (!room())
                            return;
                        std::memcpy(m_out.emplace_back().bajty.data(), p + 4,
                                    static_cast<std::size_t>(len));
                        p += 4 + len;
                        n -= 4 + static_cast<std::size_t>(len);
                        continue;
                    }
                }
                const std::size_t take = std::min<std::size_t>(4 - m_lenHave, n);
                std::memcpy(m_len + m_lenHave, p, take);
                m_lenHave += take;
                p += take;
                n -= take;
                if (m_lenHave == 4)
                    startRecord(le32(m_len));
                break;
            }
            case State::Body: {
                const std::size_t take = std::min(m_bodyNeed - m_bodyHave, n);
                std::memcpy(m_out.back().bajty.data() + m_bodyHave, p, take);
                m_bodyHave += take;
                p += take;
                n -= take;
                if (m_bodyHave == m_bodyNeed)
                    m_state = m_skip > 0 ? State::Skip : State::Length;
                break;
            }
            case State::Skip: {
                const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(m_skip, n));
                m_skip -= take;
                p += take;
                n -= take;
                if (m_skip == 0)
                    m_state = State::Length;
                break;
            }
            case State::Done:
                break;
            }
        }
    }

    // The data ended: a record still incomplete is dropped. False when the record limit stopped
    // the reading.
    bool finish()
    {
        if (m_state == State::Body || m_state == State::Skip)
            m_out.pop_back();
        m_state = State::Done;
        return !m_overflow;
    }

private:
    enum class State { Length, Body, Skip, Done };

    bool room()
    {
        if (m_out.size() < m_limit)
            return true;
        m_overflow = true;
        m_state = State::Done;
        return false;
    }

    void startRecord(std::int32_t len)
    {
        m_lenHave = 0;
        if (len < 0) {
            m_state = State::Done;
            return;
        }
        if (!room())
            return;
        m_out.emplace_back(); // zero-filled; the body is written into it in place
        m_bodyNeed = std::min<std::size_t>(static_cast<std::size_t>(len), Rec::kRozmiar);
        m_bodyHave = 0;
        m_skip = static_cast<std::uint64_t>(len) - m_bodyNeed;
        m_state = m_bodyNeed > 0 ? State::Body : (m_skip > 0 ? State::Skip : State::Length);
    }

    std::vector<Rec> &m_out;
    std::size_t m_limit;
    State m_state = State::Length;
    std::uint8_t m_len[4] = {};
    std::size_t m_lenHave = 0;
    std::size_t m_bodyNeed = 0;
    std::size_t m_bodyHave = 0;
    std::uint64_t m_skip = 0;
    bool m_overflow = false;
};

// Fixed-size records, fed in pieces; a trailing part shorter than one record is ignored.
template<class Rec>
class CzytnikStaly
{
public:
    CzytnikStaly(std::vector<Rec> &out, std::size_t limit = limitRekordow<Rec>())
        : m_out(out)
        , m_limit(limit)
    {}

    void feed(const std::uint8_t *p, std::size_t n)
    {
        while (n > 0 && !m_overflow) {
            const std::size_t take = std::min(Rec::kRozmiar - m_have, n);
            std::memcpy(m_part.bajty.data() + m_have, p, take);
            m_have += take;
            p += take;
            n -= take;
            if (m_have == Rec::kRozmiar) {
                if (m_out.size() >= m_limit) {
                    m_overflow = true;
                    return;
                }
                m_out.push_back(m_part);
                m_have = 0;
            }
        }
    }
    bool finish() { return !m_overflow; }

private:
    std::vector<Rec> &m_out;
    std::size_t m_limit;
    Rec m_part{};
    std::size_t m_have = 0;
    bool m_overflow = false;
};

// Inflates a zlib stream and feeds what comes out to the reader; false when the stream is damaged
// or cut before its end. `inflatedSize` gets the number of bytes that came out.
template<class Reader>
bool inflateInto(QByteArrayView compressed, Reader &reader, qint64 *inflatedSize = nullptr)
{
    if (inflatedSize)
        *inflatedSize = 0;
    if (compressed.isEmpty())
        return true; // an empty answer holds no records
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kPorcja]);
    qsizetype inPos = 0;
    qint64 total = 0;
    int ret = Z_OK;
    for (;;) {
        if (z.avail_in == 0 && inPos < compressed.size()) {
            const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(kPorcja),
                                                    compressed.size() - inPos);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.data() + inPos));
            z.avail_in = static_cast<uInt>(n);
            inPos += n;
        }
        z.next_out = out.get();
        z.avail_out = static_cast<uInt>(kPorcja);
        ret = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = kPorcja - z.avail_out;
        total += static_cast<qint64>(produced);
        reader.feed(out.get(), produced);
        if (ret == Z_STREAM_END)
            break;
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            break;
        // no input left and nothing more came out: the stream was cut before its end
        if (z.avail_in == 0 && inPos >= compressed.size() && produced == 0)
            break;
    }
    inflateEnd(&z);
    if (inflatedSize)
        *inflatedSize = total;
    return ret == Z_STREAM_END;
}

enum class Wynik { OK, BladZlib, BladOdczytu };

// A zlib answer of length-prefixed (LP) or fixed records into the list; on a damaged stream the
// records of this answer are taken back out of the list.
template<template<class> class Reader, class Rec>
Wynik dekoduj(QByteArrayView compressed, std::vector<Rec> &records, qint64 *inflatedSize = nullptr,
              std::size_t limit = limitRekordow<Rec>())
{
    const std::size_t before = records.size();
    Reader<Rec> reader(records, limit);
    if (!inflateInto(compressed, reader, inflatedSize)) {
        reader.finish();
        records.resize(before);
        return Wynik::BladZlib;
    }
    return reader.finish() ? Wynik::OK : Wynik::BladOdczytu;
}

} // namespace velmo::rekordy
