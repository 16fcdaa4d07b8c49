#include "tacho/ddd_stream.h"

#include <algorithm>

TDDDStream::TDDDStream(const QByteArray &data)
    : m_bytes(data)
    , m_data(m_bytes.constData())
    , m_size(m_bytes.size())
    , m_end(m_size)
{}

void TDDDStream::SetPosition(qint64 position)
{
    m_pos = std::clamp<qint64>(position, 0, m_end);
}

TDDDStream::Limit TDDDStream::PushLimit(qint64 end)
{
    const Limit previous{m_end, m_limited};
    m_end = std::clamp<qint64>(end, 0, m_size);
    m_pos = std::min(m_pos, m_end);
    m_limited = true;
    return previous;
}

void TDDDStream::PopLimit(const Limit &previous)
{
    m_end = previous.end;
    m_limited = previous.limited;
}

QByteArray TDDDStream::ReadString(int count)
{
    if (count <= 0)
        return {};
    QByteArray text(count, '\0');
    ReadRaw(text.data(), count);
    return text;
}

void TDDDStream::ReadShort(void *target, qint64 count)
{
    const qint64 have = std::max<qint64>(0, m_end - m_pos);
    if (have > 0)
        std::memcpy(target, m_data + m_pos, size_t(have));
    std::memset(static_cast<char *>(target) + have, 0, size_t(count - have));
    NoteShort(count);
    m_pos += have;
}

void TDDDStream::Skip(qint64 count)
{
    if (count <= 0)
        return;
    NoteShort(count);
    m_pos = std::min(m_end, m_pos + count);
}

QByteArray TDDDStream::Bytes(qint64 from, qint64 to) const
{
    from = std::clamp<qint64>(from, 0, m_size);
    to = std::clamp<qint64>(to, from, m_size);
    return QByteArray(m_data + from, to - from);
}

bool TDDDStream::ReadSignature(int tag, QByteArray &buffer)
{
    // The length test (fewer than 129 bytes: none looked for) is kept, and a record cut short by
    // the end of the data is not taken either: its missing bytes would be made up.
    constexpr qint64 kRecord = 5 + 128;
    if (Remaining() < 128 || BytesLeft() < kRecord)
        return false;
    const int fid = (PeekByte(m_pos) << 8) | PeekByte(m_pos + 1);
    if (fid != tag || PeekByte(m_pos + 2) != 1)
        return false;
    m_pos += 5; // the stored length is not looked at: a first-generation signature is 128 bytes
    buffer.resize(128);
    ReadRaw(buffer.data(), 128);
    return true;
}
