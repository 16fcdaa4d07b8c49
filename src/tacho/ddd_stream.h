#pragma once
// The in-memory stream the tachograph reader walks: the whole file is held here and every field
// is read big-endian. Reading never fails: past the end of the data (or of the limit an EF sets
// on its own bytes) a read yields zero bytes and the position stays at that end, so that no list
// and no loop of the reader can run on without advancing.
#include "core/DateTime.h"

#include <QByteArray>

#include <bit>
#include <cstdint>
#include <cstring>

class TDDDStream
{
public:
    TDDDStream() = default;
    explicit TDDDStream(const QByteArray &data);

    // The readable end: the end of the data, or the limit set by PushLimit.
    qint64 Size() const { return m_end; }
    // The end of the whole data, whatever the limit.
    qint64 DataSize() const { return m_size; }
    qint64 Position() const { return m_pos; }
    // Clamped to 0 .. Size().
    void SetPosition(qint64 position);
    // One less than the bytes left (the form the signature test has always used).
    qint64 Remaining() const { return m_end - m_pos - 1; }
    qint64 BytesLeft() const { return m_end - m_pos; }
    bool AtEnd() const { return m_pos >= m_end; }

    // Reads stop at `end` (clamped to the data) until PopLimit: an EF's own bytes. Reading
    // beyond a limit is the layout's business, never an overrun of the file.
    struct Limit
    {
        qint64 end;
        bool limited;
    };
    Limit PushLimit(qint64 end);
    void PopLimit(const Limit &previous);
    // True once a read wanted bytes beyond the end of the data outside any limit, or a block
    // said its data ran past the end: the block being read was cut short by the end of the file.
    bool Overrun() const { return m_overrun; }
    void MarkOverrun() { m_overrun = true; }
    void ClearOverrun() { m_overrun = false; }

    quint8 ReadByte()
    {
        if (m_pos < m_end)
            return quint8(m_data[m_pos++]);
        NoteShort(1);
        return 0;
    }
    quint16 ReadWord()
    {
        quint16 value = 0;
        ReadRaw(&value, 2);
        return std::endian::native == std::endian::little ? SwapWord(value) : value;
    }
    quint32 ReadDWord()
    {
        quint32 value = 0;
        ReadRaw(&value, 4);
        return std::endian::native == std::endian::little ? SwapDWord(value) : value;
    }
    // Seconds since 1970-01-01 00:00 as they are stored: card and unit times stay in UTC.
    TDateTime ReadTimeReal() { return 25569.0 + double(ReadDWord()) / 86400.0; }
    // Exactly `count` bytes as stored (code-page byte and fill kept), zeros past the end.
    QByteArray ReadString(int count);
    // `count` bytes into `target`; the part past the end is zero-filled.
    // A fixed-width field read in place: exactly `width` bytes as stored.
    void ReadField(QByteArray &field, int width)
    {
        field.resize(width);
        ReadRaw(field.data(), width);
    }

    void ReadRaw(void *target, qint64 count)
    {
        if (count <= 0)
            return;
        const qint64 have = m_end - m_pos;
        if (count <= have) {
            std::memcpy(target, m_data + m_pos, size_t(count));
            m_pos += count;
            return;
        }
        ReadShort(target, count);
    }
    void Skip(qint64 count);
    // The stored bytes between two positions of the whole data (clamped to it).
    QByteArray Bytes(qint64 from, qint64 to) const;
    // The byte at a position, 0 outside the readable part; the position does not move.
    quint8 PeekByte(qint64 position) const
    {
        return position >= 0 && position < m_end ? quint8(m_data[position]) : 0;
    }

    // Takes the signature record of a card EF when one follows: the same FID, type 1, and the
    // whole record (5 header bytes and 128 signature bytes) before the end of the data. Otherwise
    // false with the position unchanged.
    bool ReadSignature(int tag, QByteArray &buffer);

    static constexpr quint16 SwapWord(quint16 value)
    {
        return quint16((value >> 8) | (value << 8));
    }
    static constexpr quint32 SwapDWord(quint32 value)
    {
        return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u)
               | (value << 24);
    }

    // Notes that `wanted` more bytes were due here: an overrun when they lie beyond the data.
    void NoteShort(qint64 wanted)
    {
        if (!m_limited && m_pos + wanted > m_size)
            m_overrun = true;
    }

private:
    void ReadShort(void *target, qint64 count);

    QByteArray m_bytes; // keeps the data alive; m_data points into it
    const char *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_end = 0;
    qint64 m_pos = 0;
    bool m_overrun = false;
    bool m_limited = false;
};
